/*
 * Builds, reads and compares the site info record. writeRecord() takes the current list from
 * producedFiles() and passes it to encode() together with headerFolder(). removeStaleLocalFiles()
 * reads the old record, lets stalePaths() pick the paths no longer produced, and deletes those
 * that existingFileBelow() resolves inside the canonical site folder. decode() checks the header
 * word, the version and the entry count against the input size before reading any entry, so a
 * damaged file yields a message rather than a partial record. The path helpers accept both "\" and
 * "/" as separators.
 */
#include "builder/files/SiteInfoFile.h"

#include "builder/files/ContainedFiles.h"
#include "model/CheckedArithmetic.h"
#include "storage/StringReaderWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace fs = std::filesystem;

namespace brevora {
namespace {

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Splits a record path into its levels; "\" and "/" both separate.
std::vector<std::string> levels(const std::string& path)
{
    // Every separator closes a level, so "a\\b" gives an empty middle level and "a\" an empty last
    // one; an empty path gives a single empty level.
    std::vector<std::string> out;
    std::string level;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            out.push_back(level);
            level.clear();
        } else {
            level += c;
        }
    }
    out.push_back(level);
    return out;
}

} // namespace

bool containedPath(const std::string& recordPath)
{
    if (recordPath.empty() || recordPath[0] == '\\' || recordPath[0] == '/')
        return false;
    const std::vector<std::string> parts = levels(recordPath);
    // Only the first level is checked for ":", so "C:x" and "C:\x" are both refused while a colon
    // in a later level is allowed.
    if (parts.front().find(':') != std::string::npos)
        return false; // a drive name such as "C:"
    for (const auto& part : parts)
        if (part == "..")
            return false;
    // Nothing left to name, such as "." or "a\.".
    return !(parts.back().empty() || parts.back() == ".");
}

std::string folderWithSlash(std::string folder)
{
    // All trailing "\" and "/" are stripped before one "/" is added: "site\\" and "site/" both
    // give "site/".
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + "/";
}

std::string withSlashes(std::string recordPath)
{
    std::replace(recordPath.begin(), recordPath.end(), '\\', '/');
    return recordPath;
}

SiteInfoFile::SiteInfoFile(const ListManager<PageHeaderList>& pages, std::string siteFolder,
                           const SiteLayout& layout)
    : pages_(pages), folder_(folderWithSlash(std::move(siteFolder))), layout_(layout)
{
}

std::string SiteInfoFile::headerFolder() const
{
    std::string field = folder_;
    // Example: a 300-byte folder whose byte 255 continues a UTF-8 sequence that starts at byte 254
    // is cut to 254 bytes, which drops the whole character.
    if (field.size() >= SiteFileHeader::kFolderFieldSize) {
        size_t cut = SiteFileHeader::kFolderFieldSize - 1;
        while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        field.resize(cut);
    }
    return field;
}

std::string SiteInfoFile::encode(const std::vector<ProducedFile>& files,
                                 const std::string& headerFolder)
{
    std::string out;
    StringReaderWriter::writeInt32(out, SiteFileHeader::kHeaderWord);
    StringReaderWriter::writeInt32(out, SiteFileHeader::kVersion);
    StringReaderWriter::writeInt32(out, static_cast<std::int32_t>(files.size()));
    // At most 255 bytes are kept and the rest is padded with zeros, so the 256-byte field always
    // ends with a zero byte and the header comes to 268 bytes.
    std::string field = headerFolder.substr(0, SiteFileHeader::kFolderFieldSize - 1);
    field.resize(SiteFileHeader::kFolderFieldSize, '\0');
    out += field;
    for (const auto& file : files) {
        StringReaderWriter::writeInt32(out, file.owner);
        // The owner id comes before each path; decode() reads it back only to step past it, since
        // the record keeps paths alone.
        StringReaderWriter::writeString(out, file.path);
    }
    return out;
}

std::optional<SiteInfoRecord> SiteInfoFile::decode(std::string_view bytes, std::string* error)
{
    ByteReader in(bytes);
    SiteInfoRecord record;
    SiteFileHeader& h = record.header;
    std::string field;
    if (!in.readInt32(h.headerWord) || !in.readInt32(h.version) || !in.readInt32(h.entryCount) ||
        !in.readBytes(SiteFileHeader::kFolderFieldSize, field)) {
        setError(error, "The site info record is too short.");
        return std::nullopt;
    }
    if (h.headerWord != SiteFileHeader::kHeaderWord || h.version != SiteFileHeader::kVersion) {
        setError(error, "The file is not a site info record of a known version.");
        return std::nullopt;
    }
    // Every entry takes at least 12 bytes.
    const std::optional<size_t> least = checkedProduct<size_t>(h.entryCount, 12);
    // An overflowing product also fails. The bound caps reserve() below at what the input can
    // hold, so a damaged count cannot ask for a huge allocation.
    if (!least || *least > in.remaining()) {
        setError(error, "The site info record's entry count does not match its size.");
        return std::nullopt;
    }
    // Only the text before the first zero byte counts, and it is then trimmed; it is compared with
    // headerFolder() through folderWithSlash().
    if (const size_t zero = field.find('\0'); zero != std::string::npos)
        field.resize(zero);
    h.siteFolder = StringReaderWriter::trimmed(field);
    record.paths.reserve(size_t(h.entryCount));
    for (std::int32_t i = 0; i < h.entryCount; ++i) {
        std::int32_t owner = 0;
        std::optional<std::string> path;
        // A short read or a bad string stops at that entry, numbered from 1 in the message, and no
        // partial record is returned.
        if (!in.readInt32(owner) || !(path = StringReaderWriter::readString(in))) {
            setError(error, "The site info record is damaged at entry " + std::to_string(i + 1) + ".");
            return std::nullopt;
        }
        record.paths.push_back(std::move(*path));
    }
    return record;
}

std::optional<SiteInfoRecord> SiteInfoFile::readRecord(const std::string& file, std::string* error)
{
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, "Could not read " + file + ".");
        return std::nullopt;
    }
    // The size is checked before readAll(), so an oversized file is never loaded.
    if (in.size() > SiteInfoFile::kMaxRecordSize) {
        setError(error, file + " is too large for a site info record.");
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    return decode(std::string_view(bytes.constData(), size_t(bytes.size())), error);
}

bool SiteInfoFile::writeRecord(std::string* error) const
{
    // The list is rebuilt from the pages at write time, so the record states what the current
    // document produces, not which writes succeeded.
    const std::string bytes = encode(producedFiles(pages_, layout_), headerFolder());
    QSaveFile out(QString::fromStdString(folder_ + kLocalName));
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the previous record in place.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
        setError(error, "Could not write " + folder_ + kLocalName + ".");
        return false;
    }
    return true;
}

std::vector<std::string> SiteInfoFile::stalePaths(const std::vector<std::string>& recorded,
                                                  bool renderedPicturesCount) const
{
    std::unordered_set<std::string> produced;
    for (const auto& file : producedFiles(pages_, layout_))
        if (renderedPicturesCount || file.kind != ProducedKind::RenderedPicture)
            produced.insert(file.path);
    std::vector<std::string> stale;
    for (const auto& path : recorded)
        if (!produced.count(path))
            stale.push_back(path);
    return stale;
}

std::vector<std::string> SiteInfoFile::removeStaleLocalFiles() const
{
    const std::string recordFile = folder_ + kLocalName;
    std::error_code ec;
    // With no record yet, nothing is deleted.
    if (!fs::exists(recordFile, ec))
        return {};
    const auto record = readRecord(recordFile);
    if (!record)
        return {}; // an unreadable record deletes nothing
    const fs::path site = fs::canonical(folder_, ec);
    if (ec)
        return {};
    // When the record was written for another site folder, rendered pictures do not count as
    // produced, so their recorded files are deleted as well.
    const bool samePlace = folderWithSlash(record->header.siteFolder) == folderWithSlash(headerFolder());
    std::vector<std::string> deleted;
    for (const auto& path : stalePaths(record->paths, samePlace)) {
        // Only paths that existingFileBelow() resolves to an existing file are removed; a failed
        // remove is skipped and left out of the result.
        const auto file = existingFileBelow(site, path);
        if (file && fs::remove(*file, ec))
            deleted.push_back(path);
    }
    return deleted;
}

} // namespace brevora

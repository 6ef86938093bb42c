// Fuzzes the site info record as a server sends it: every upload fetches "_r-siteinfo"
// from a server nobody here controls and deletes from that server what the record lists
// and the document no longer produces. Whatever the bytes, decoding ends in a record or
// a refusal, never a crash, hang or oversized allocation; no path the upload would
// delete lies outside the site; and a record written again decodes to the same record.
#include "builder/files/SiteInfoFile.h"
#include "sample_document.h"
#include "storage/StringReaderWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace brevora;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "site record fuzz: %s\n", what);
    std::abort();
}

// The paths the upload deletes, as it does: stale and contained.
void checkDeletions(const SiteInfoRecord& record)
{
    static const Document doc = test::sampleDocument();
    const SiteInfoFile current(doc.pages, "/srv/site", SiteLayout{1, 0});
    const std::filesystem::path root = "/srv/site";
    for (const std::string& path : current.stalePaths(record.paths, true)) {
        if (!containedPath(path))
            continue;
        const std::filesystem::path target = (root / withSlashes(path)).lexically_normal();
        const auto [end, inside] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (end != root.end() || inside == target.end())
            fail("a path the upload accepts lies outside the site");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<SiteInfoRecord> record = SiteInfoFile::decode(bytes);
    if (!record)
        return 0;
    if (record->paths.size() != std::size_t(record->header.entryCount))
        fail("the record holds another number of paths than its count");
    checkDeletions(*record);

    std::vector<ProducedFile> files;
    for (const std::string& path : record->paths)
        files.push_back({0, path});
    const std::string folder = record->header.siteFolder.substr(0, SiteFileHeader::kFolderFieldSize - 1);
    const std::optional<SiteInfoRecord> again = SiteInfoFile::decode(SiteInfoFile::encode(files, folder));
    if (!again)
        fail("a written record was refused");
    if (again->paths != record->paths || again->header.siteFolder != StringReaderWriter::trimmed(folder))
        fail("writing and reading changed the record");
    return 0;
}

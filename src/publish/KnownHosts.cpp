/*
 * Reads the known-hosts lines for one server once, at construction, and keeps only the lines whose
 * host field matches the server's name and whose stated type equals the type inside the decoded
 * key. check() and plainEntries() then work on that list alone. append() writes one line straight
 * to a file and does not touch any KnownHosts object. Host names are lowered once in the
 * constructor, and each pattern is lowered as it is compared, so matching ignores ASCII case.
 */
#include "publish/KnownHosts.h"

#include "builder/notation/IgnoringCase.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMessageAuthenticationCode>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace brevora {
namespace {

// Known-hosts files are small; one larger than this is not read.
constexpr qint64 kMaxFileSize = 16 << 20;

// The key types a connection can ask the server for, strongest first.
const char* const kPreferredTypes[] = {"ssh-ed25519", "ecdsa-sha2-nistp521", "ecdsa-sha2-nistp384",
                                       "ecdsa-sha2-nistp256", "ssh-rsa", "ssh-dss"};

// AbortOnBase64DecodingErrors yields no value on any bad character, so a damaged key or salt field
// makes its line be skipped rather than half-decoded.
std::optional<QByteArray> decodeBase64(const std::string& text)
{
    auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

// Glob matching with "*" (any run) and "?" (any one character).
bool wildcardMatch(const std::string& text, const std::string& pattern)
{
    // starP and starT remember the last "*" and where its run began; on a mismatch the star takes
    // one more character. Example: "abc" against "a*c": "a" matches, the star starts at t=1, "c"
    // fails on "b", the star takes "b", and "c" then matches.
    size_t t = 0, p = 0, starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run, so "host*" matches "host".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// "|1|salt|hash": the name's HMAC-SHA1 under the salt.
bool hashedMatch(const std::string& field, const std::string& name)
{
    // The caller has checked the "|1|" prefix, so the salt starts at offset 3 and runs to the next
    // bar.
    const size_t bar = field.find('|', 3);
    if (bar == std::string::npos)
        return false;
    const auto salt = decodeBase64(field.substr(3, bar - 3));
    const auto hash = decodeBase64(field.substr(bar + 1));
    if (!salt || !hash || salt->isEmpty())
        return false;
    // The hash is taken over the full known-hosts name, so "[host]:2222" hashes differently from
    // "host".
    return QMessageAuthenticationCode::hash(QByteArray::fromStdString(name), *salt, QCryptographicHash::Sha1) == *hash;
}

// A comma-separated list of patterns; one negated pattern that matches rules the
// line out.
bool patternsMatch(const std::string& field, const std::string& name)
{
    // A hashed field holds a single name and is never a comma list.
    if (field.rfind("|1|", 0) == 0)
        return hashedMatch(field, name);
    bool matched = false;
    std::stringstream list(field);
    for (std::string pattern; std::getline(list, pattern, ',');) {
        const bool negated = !pattern.empty() && pattern[0] == '!';
        // A negated pattern rules the line out at once, even when an earlier pattern in the list
        // matched.
        if (!wildcardMatch(name, asciiLower(negated ? pattern.substr(1) : pattern)))
            continue;
        if (negated)
            return false;
        matched = true;
    }
    return matched;
}

// Gives the index in kPreferredTypes; any type not listed gets the array's size (6), which sorts
// it last and lets plainEntries() drop it.
int typeRank(const std::string& type)
{
    const auto* end = std::end(kPreferredTypes);
    return int(std::find(std::begin(kPreferredTypes), end, type) - std::begin(kPreferredTypes));
}

// A missing or empty file counts as ending with a newline, so append() adds no blank first line;
// otherwise a file whose last line is unterminated gets a newline before the new entry.
bool endsWithNewline(const std::string& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
        return true;
    in.seekg(-1, std::ios::end);
    return in.get() == '\n';
}

} // namespace

// The blob is kept whole in every case; only the type depends on it being well formed.
SshHostKey SshHostKey::fromBlob(std::string blob)
{
    SshHostKey key;
    key.blob = std::move(blob);
    if (key.blob.size() < 4)
        return key;
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.blob.data());
    // The blob starts with a 4-byte big-endian length and the type name: bytes 00 00 00 0b
    // followed by "ssh-ed25519" give length 11.
    const size_t length = size_t(bytes[0]) << 24 | size_t(bytes[1]) << 16 | size_t(bytes[2]) << 8 | bytes[3];
    // The size was checked to be at least 4 above, so size() - 4 cannot wrap. Lengths of 0 or
    // above 64 leave the type empty.
    if (length == 0 || length > 64 || length > key.blob.size() - 4)
        return key;
    std::string type = key.blob.substr(4, length);
    if (std::all_of(type.begin(), type.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)); }))
        key.type = std::move(type);
    return key;
}

std::string SshHostKey::fingerprint() const
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(blob), QCryptographicHash::Sha256);
    return "SHA256:" + digest.toBase64(QByteArray::OmitTrailingEquals).toStdString();
}

std::string SshHostKey::base64() const { return QByteArray::fromStdString(blob).toBase64().toStdString(); }

std::string knownHostsName(const std::string& host, int port)
{
    return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
}

// The host is lowered before it is named, so "Example.org" on port 2222 becomes
// "[example.org]:2222".
KnownHosts::KnownHosts(const std::vector<std::string>& files, const std::string& host, int port)
    : name_(knownHostsName(asciiLower(host), port))
{
    for (const std::string& file : files) {
        const QFileInfo info(QString::fromStdString(file));
        if (file.empty() || !info.isFile() || info.size() > kMaxFileSize)
            continue;
        std::ifstream in(file, std::ios::binary);
        // Every line is counted, comments and skipped lines included, so the number is the line's
        // place in the file.
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::istringstream fields(line);
            std::string first, patterns, type, data;
            fields >> first;
            if (first.empty() || first[0] == '#')
                continue;
            bool revoked = false;
            // Of the marker lines, only "@revoked" is kept; its patterns are the second field.
            if (first[0] == '@') {
                if (first != "@revoked")
                    continue; // "@cert-authority": certificates are not used
                revoked = true;
                fields >> patterns;
            } else {
                patterns = first;
            }
            fields >> type >> data;
            // An empty data field means the line has too few fields.
            if (data.empty() || !patternsMatch(patterns, name_))
                continue;
            const auto blob = decodeBase64(data);
            if (!blob)
                continue;
            SshHostKey key = SshHostKey::fromBlob(blob->toStdString());
            // A line whose named type differs from the key's own type is dropped, and so is a
            // malformed blob, since it has an empty type.
            if (key.type != type)
                continue;
            entries_.push_back({std::move(key), revoked, file, number});
        }
    }
}

HostKeyCheck KnownHosts::check(const SshHostKey& key) const
{
    for (const Entry& e : entries_)
        if (e.revoked && e.key.blob == key.blob)
            return {HostKeyStatus::Revoked, e.file, e.line};
    for (const Entry& e : entries_)
        if (!e.revoked && e.key.blob == key.blob)
            return {HostKeyStatus::Known, e.file, e.line};
    for (const Entry& e : entries_)
        if (!e.revoked && e.key.type == key.type)
            return {HostKeyStatus::Changed, e.file, e.line};
    return {};
}

std::string KnownHosts::plainEntries() const
{
    // The lines are written under name_, not under the original patterns, so hashed or wildcard
    // entries come out naming the server plainly.
    std::vector<const Entry*> usable;
    for (const Entry& e : entries_)
        if (!e.revoked && typeRank(e.key.type) < int(std::size(kPreferredTypes)))
            usable.push_back(&e);
    // The stable sort keeps file order among keys of the same type.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const Entry* a, const Entry* b) { return typeRank(a->key.type) < typeRank(b->key.type); });
    std::string out;
    for (const Entry* e : usable)
        out += name_ + " " + e->key.type + " " + e->key.base64() + "\n";
    return out;
}

bool KnownHosts::append(const std::string& file, const std::string& name, const SshHostKey& key, std::string* error)
{
    const auto failed = [&](const std::string& why) {
        if (error)
            *error = "The key could not be added to " + file + " (" + why + ").";
        return false;
    };
    const QString folder = QFileInfo(QString::fromStdString(file)).absolutePath();
    // The mode 0700 is set only on a folder made here; an existing folder is left as it is.
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return failed("its folder could not be made");
        ::chmod(folder.toLocal8Bit().constData(), 0700);
    }
    const std::string line = (endsWithNewline(file) ? "" : "\n") + name + " " + key.type + " " + key.base64() + "\n";
    // With O_APPEND the line goes to the end even when the file has grown since endsWithNewline()
    // looked at it. The mode 0600 applies only when the file is created.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(std::strerror(errno));
    const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    // errno is saved because close() may change it; when the write did succeed, the close's errno
    // is the one reported.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        return failed(std::strerror(written ? errno : savedErrno));
    return true;
}

// The Unknown text does not use where, since such a check has no file and its line is 0.
std::string refusedHostKeyText(const HostKeyCheck& check, const std::string& server, const SshHostKey& presented)
{
    const std::string shown = presented.type + " key " + presented.fingerprint();
    const std::string where = check.file + " line " + std::to_string(check.line);
    switch (check.status) {
    case HostKeyStatus::Changed:
        return "The server's host key has changed: " + server + " showed the " + shown + ", but " + where
               + " holds another " + presented.type
               + " key for it. Someone may be intercepting the connection, so none was made. If the "
                 "server's key was really replaced, remove the old one (ssh-keygen -R \""
               + server + "\") and connect again.";
    case HostKeyStatus::Revoked:
        return "The server's host key (" + shown + ") is marked as revoked in " + where
               + ", so no connection was made.";
    default:
        return "The server's host key is not known: " + server + " showed the " + shown
               + ", which is in no known-hosts file. It was not trusted, so no connection was made.";
    }
}

} // namespace brevora

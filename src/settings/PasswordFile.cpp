/*
 * Keeps upload passwords in one text file below the user's data folder, keyed by server and login
 * name. Each public call reads the whole file into a sorted map with readEntries, changes the map,
 * and writes the whole map back with writeEntries. A read that fails stops store and remove before
 * any write, so a file that cannot be read is never replaced. Reading refuses links, files of
 * other users and files over the size limit. Writing goes through a temporary file renamed over
 * the old one.
 */
#include "settings/PasswordFile.h"

#include <QByteArray>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <utility>

namespace brevora::passwordfile {
namespace {

constexpr const char* kFileName = "upload-passwords";
constexpr const char* kHeader =
    "# Brevora upload passwords. Readable only by you (mode 0600); not encrypted.\n";
// The largest file that is read, 1 MiB; a larger file is refused rather than read in part.
constexpr off_t kMaxFileSize = 1 << 20;

using Key = std::pair<std::string, std::string>;
using Entries = std::map<Key, std::string>;

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

std::string homeFolder()
{
    // HOME comes first; when it is unset or empty, the passwd entry of the real user gives the
    // home folder.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

std::string folder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') // the XDG rule: relative values are ignored
        return std::string(xdg) + "/Brevora";
    return homeFolder() + "/.local/share/Brevora";
}

// Letters, digits, "-._~" and "@" stay; every other byte becomes %XX.
std::string percentEncode(const std::string& text)
{
    // Tab, newline and "%" are always encoded, so an encoded field never holds the separators that
    // readEntries splits on.
    return QByteArray::fromStdString(text).toPercentEncoding("@").toStdString();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> percentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A "%" needs two more characters: for "ab%4", i is 2 and i + 2 is 4, which is not below
        // the size 4, so the text is refused rather than read past its end.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Creates the folder and its missing parents with mode 0700.
bool makeFolders(const std::string& dir, std::string* error)
{
    // Each prefix that ends before a "/" is made in turn, then the whole path: for "/a/b", first
    // "/a", then "/a/b"; a level that exists already is accepted.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        const std::string part = dir.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            setError(error, "Could not create the folder " + part + ": " + std::strerror(errno));
            return false;
        }
    }
    struct stat st {};
    // lstat does not follow a link, so a link at the last level is refused even when it points to
    // a folder.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        setError(error, dir + " is not a folder.");
        return false;
    }
    return true;
}

// Reads every entry. A missing file is an empty store.
bool readEntries(Entries& entries, std::string* error)
{
    const std::string file = path();
    // O_NOFOLLOW makes the open fail when the file is a symbolic link.
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true;
        setError(error, "Could not open the password file " + file + ": " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    std::string text;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid();
    if (!ok) {
        setError(error, "The password file " + file + " is not a plain file of this user.");
    } else if (st.st_size > kMaxFileSize) {
        ok = false;
        setError(error, "The password file " + file + " is too large.");
    } else {
        if ((st.st_mode & 077) != 0)
            fchmod(fd, 0600); // keep it readable by the user alone
        char buf[4096];
        ssize_t n;
        // The loop also stops once the text passes the size limit, so what is read stays bounded
        // even if the file grows after fstat.
        while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() <= size_t(kMaxFileSize))
            text.append(buf, size_t(n));
        if (n < 0) {
            ok = false;
            setError(error, "Could not read the password file " + file + ".");
        }
    }
    close(fd);
    if (!ok)
        return false;

    size_t start = 0;
    // Lines are "server<TAB>login<TAB>password", and the password is everything after the second
    // tab. Blank lines, "#" comments, lines with fewer than two tabs and lines with a field that
    // does not decode are skipped. A later line for the same server and login replaces an earlier
    // one.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos)
            continue; // not an entry; skipped
        auto server = percentDecode(line.substr(0, t1));
        auto login = percentDecode(line.substr(t1 + 1, t2 - t1 - 1));
        auto password = percentDecode(line.substr(t2 + 1));
        if (server && login && password)
            entries[{*server, *login}] = *password;
    }
    return true;
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Replaces the file with the given entries (removes it when there are none).
bool writeEntries(const Entries& entries, std::string* error)
{
    const std::string dir = folder();
    const std::string file = path();
    // With no entries left, the file is deleted instead of written, and a file that is already
    // gone counts as done.
    if (entries.empty()) {
        if (unlink(file.c_str()) != 0 && errno != ENOENT) {
            setError(error, "Could not remove the password file " + file + ".");
            return false;
        }
        return true;
    }
    if (!makeFolders(dir, error))
        return false;

    std::string text = kHeader;
    for (const auto& [key, password] : entries)
        text += percentEncode(key.first) + '\t' + percentEncode(key.second) + '\t' +
                percentEncode(password) + '\n';

    // The temporary file lies in the same folder as the password file, so rename() replaces the
    // old file in one step. fsync puts the text on disk before that, and on any failure the
    // temporary file is removed and the old file stays.
    std::string temp = dir + "/.upload-passwords-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC); // created with mode 0600
    if (fd < 0) {
        setError(error, "Could not write in the folder " + dir + ": " + std::strerror(errno));
        return false;
    }
    const bool ok = fchmod(fd, 0600) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    close(fd);
    if (!ok || rename(temp.c_str(), file.c_str()) != 0) {
        unlink(temp.c_str());
        setError(error, "Could not write the password file " + file + ".");
        return false;
    }
    return true;
}

} // namespace

std::string path() { return folder() + "/" + kFileName; }

bool store(const std::string& server, const std::string& login, const std::string& password,
           std::string* error)
{
    Entries entries;
    if (!readEntries(entries, error))
        return false;
    entries[{server, login}] = password;
    return writeEntries(entries, error);
}

std::optional<std::string> lookup(const std::string& server, const std::string& login,
                                  std::string* error)
{
    Entries entries;
    if (!readEntries(entries, error))
        return std::nullopt;
    auto it = entries.find({server, login});
    if (it == entries.end())
        return std::nullopt;
    return it->second;
}

bool remove(const std::string& server, const std::string& login, std::string* error)
{
    Entries entries;
    if (!readEntries(entries, error))
        return false;
    // When there is nothing to remove, the file is left untouched and the call counts as a
    // success.
    if (entries.erase({server, login}) == 0)
        return true;
    return writeEntries(entries, error);
}

} // namespace brevora::passwordfile

/*
 * Reads, writes and checks a document's in-use lock file. thisMachine identifies the process by
 * host name, login name and a number hashed from the machine id. acquire compares only that number
 * with the one in an existing lock: a different number refuses the document, while an equal number
 * or an unreadable lock leads to a fresh lock being written. read parses key=value lines loosely,
 * and write replaces the file through QSaveFile.
 */
#include "storage/DocumentLock.h"

#include <QFile>
#include <QSaveFile>
#include <QSysInfo>

#include <cstdint>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace brevora {

namespace {

// Takes the passwd entry of the effective uid first, then $USER, and otherwise returns an empty
// name.
std::string loginName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return pw->pw_name;
    if (const char* user = std::getenv("USER"))
        return user;
    return {};
}

// Keeps a value on one line.
std::string oneLine(std::string s)
{
    // A newline inside a value would start a line that read parses as a separate key.
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

} // namespace

std::string DocumentLock::machineNumber(const std::string& machineId)
{
    // Only the first line counts, with trailing spaces, tabs and CRs removed, so "abc\r\n" and
    // "abc" give the same number; leading whitespace is kept.
    std::string id = machineId.substr(0, machineId.find('\n'));
    while (!id.empty() && (id.back() == ' ' || id.back() == '\r' || id.back() == '\t'))
        id.pop_back();
    // 32-bit FNV-1a with its standard offset basis and prime; unsigned arithmetic wraps modulo
    // 2^32, and an empty id gives "2166136261".
    std::uint32_t h = 2166136261u;
    for (unsigned char c : id) {
        h ^= c;
        h *= 16777619u;
    }
    return std::to_string(h);
}

LockOwner DocumentLock::thisMachine()
{
    LockOwner me;
    me.computername = QSysInfo::machineHostName().left(15).toStdString();
    me.username = loginName();
    std::string id;
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            // At most 256 bytes are read, and the first file that yields non-empty text wins.
            id = f.read(256).toStdString();
            if (!id.empty())
                break;
        }
    }
    // Without a machine id the host name has to serve.
    me.sn = machineNumber(id.empty() ? me.computername : id);
    return me;
}

bool DocumentLock::read(const std::string& lockFile, LockOwner& owner)
{
    QFile f(QString::fromStdString(lockFile));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // owner is reset only after the file opens, so keys missing from the file come back empty.
    owner = {};
    // A lock file is three short lines; anything longer is not read further.
    const QByteArray text = f.read(4096);
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int eq = line.indexOf('=');
        // Skips lines without '=' and lines whose key is empty; a value keeps any further '='
        // characters.
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const std::string value = line.mid(eq + 1).trimmed().toStdString();
        if (key == "computername")
            owner.computername = value;
        else if (key == "username")
            owner.username = value;
        else if (key == "sn")
            owner.sn = value;
    }
    return true;
}

bool DocumentLock::write(const std::string& lockFile, const LockOwner& owner)
{
    QSaveFile f(QString::fromStdString(lockFile));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // CRLF line endings; read still handles them because trimmed drops the CR.
    const std::string text = "computername=" + oneLine(owner.computername) + "\r\nusername="
        + oneLine(owner.username) + "\r\nsn=" + oneLine(owner.sn) + "\r\n";
    f.write(text.data(), qint64(text.size()));
    return f.commit();
}

bool DocumentLock::acquire(const std::string& document, Messenger& messenger, const LockOwner& me)
{
    const std::string lock = lockPath(document);
    LockOwner owner;
    if (read(lock, owner)) {
        // Only sn decides ownership: the same sn with a different user name counts as this
        // machine.
        if (owner.sn != me.sn) {
            messenger.message("File In Use",
                              "This file is currently in use by " + owner.username + " on computer "
                                  + owner.computername
                                  + " and can not be opened until it has been closed from that computer.",
                              MessageIcon::Warning);
            return false;
        }
        QFile::remove(QString::fromStdString(lock));
    }
    // A folder we cannot write to still lets the document be used; it is just not locked.
    write(lock, me);
    return true;
}

void DocumentLock::release(const std::string& document)
{
    QFile::remove(QString::fromStdString(lockPath(document)));
}

} // namespace brevora

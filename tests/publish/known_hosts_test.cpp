// Reading and extending OpenSSH known-hosts files, checked against what OpenSSH's own
// ssh-keygen makes of the same keys and files.
#include "publish/KnownHosts.h"

#include "ssh_server.h"
#include "test_support.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Checks KnownHosts and SshHostKey against OpenSSH's ssh-keygen by generating real keys into a
// TempDir and writing small known-hosts files around them. makeKey turns each generated .pub file
// into a KeyPair, keeping the text form and the key parsed from its binary blob, so each test
// compares the parser's view with ssh-keygen's. The tests cover type and fingerprint, which entry
// decides a host's status (plain, wildcard, negated, bracketed port, hashed, revoked,
// cert-authority, malformed), and the order plainEntries returns keys in. They also cover how
// append creates folders and files and joins onto existing text.
struct KeyPair {
    std::string publicLine; // "type base64"
    SshHostKey key;
};

// Runs ssh-keygen with an empty passphrase and splits the .pub text on spaces; the first two
// fields make publicLine, and the decoded second field goes to SshHostKey::fromBlob, so the key
// under test comes from the wire blob and not from the text.
KeyPair makeKey(const TempDir& dir, const std::string& name, const char* type)
{
    const std::string file = dir.file(name);
    EXPECT_TRUE(runTool("ssh-keygen", {"-q", "-t", type, "-N", "", "-f", QString::fromStdString(file)}));
    const QList<QByteArray> fields = QByteArray::fromStdString(readFile(file + ".pub")).trimmed().split(' ');
    KeyPair pair;
    pair.publicLine = (fields[0] + " " + fields[1]).toStdString();
    pair.key = SshHostKey::fromBlob(QByteArray::fromBase64(fields[1]).toStdString());
    return pair;
}

TEST(KnownHosts, KeyTypeAndFingerprintAsOpenSshShowsThem)
{
    TempDir dir;
    // For each type the key's own type and base64 must rebuild the .pub line, and its fingerprint
    // must equal the second field of ssh-keygen -l -E sha256 output, which comes after the bit
    // count.
    for (const char* type : {"ed25519", "ecdsa", "rsa"}) {
        const KeyPair pair = makeKey(dir, std::string("key_") + type, type);
        EXPECT_EQ(pair.key.type + " " + pair.key.base64(), pair.publicLine);
        const auto shown = runTool("ssh-keygen", {"-l", "-E", "sha256", "-f",
                                                  QString::fromStdString(dir.file(std::string("key_") + type + ".pub"))});
        ASSERT_TRUE(shown);
        EXPECT_EQ(QByteArray::fromStdString(*shown).split(' ').value(1).toStdString(), pair.key.fingerprint()) << type;
    }
    // The four-byte length prefix claims more bytes than the nine the blob holds; that blob and an
    // empty one must both give an empty type.
    EXPECT_EQ(SshHostKey::fromBlob(std::string("\0\0\0\x40short", 9)).type, ""); // length beyond the blob
    EXPECT_EQ(SshHostKey::fromBlob("").type, "");
}

TEST(KnownHosts, EntriesMatchByNamePatternPortAndHash)
{
    TempDir dir;
    const KeyPair ed = makeKey(dir, "ed", "ed25519");
    const KeyPair other = makeKey(dir, "other", "ed25519");
    const KeyPair rsa = makeKey(dir, "rsa", "rsa");
    // Each case is written alone as a known-hosts file and checked against the key ed for the
    // given host and port.
    struct Case {
        std::string line;
        std::string host;
        int port;
        HostKeyStatus status; // for the key "ed"
    };
    // Host names match without regard to case, a bare name matches only port 22, and the bracketed
    // form matches another port. The same name with another key of the same type is Changed, but a
    // key of another type is Unknown. A negated name beats the wildcard that also matches, and
    // comment, @cert-authority, bad base64 and mismatched type lines give no match.
    const Case cases[] = {
        {"example.org " + ed.publicLine, "Example.ORG", 22, HostKeyStatus::Known},
        {"example.org " + ed.publicLine, "example.org", 2222, HostKeyStatus::Unknown},
        {"[example.org]:2222 " + ed.publicLine, "example.org", 2222, HostKeyStatus::Known},
        {"other.org,example.org " + other.publicLine, "example.org", 22, HostKeyStatus::Changed},
        {"*.example.org " + ed.publicLine, "www.example.org", 22, HostKeyStatus::Known},
        {"*.example.org,!bad.example.org " + ed.publicLine, "bad.example.org", 22, HostKeyStatus::Unknown},
        {"www?.example.org " + ed.publicLine, "www2.example.org", 22, HostKeyStatus::Known},
        {"example.org " + rsa.publicLine, "example.org", 22, HostKeyStatus::Unknown}, // another type
        {"@revoked * " + ed.publicLine, "example.org", 22, HostKeyStatus::Revoked},
        {"@cert-authority *.example.org " + ed.publicLine, "www.example.org", 22, HostKeyStatus::Unknown},
        {"# example.org " + ed.publicLine, "example.org", 22, HostKeyStatus::Unknown},
        {"example.org ssh-ed25519 not-base64!", "example.org", 22, HostKeyStatus::Unknown},
        {"example.org ssh-rsa " + ed.publicLine.substr(12), "example.org", 22, HostKeyStatus::Unknown}, // wrong type
    };
    for (const Case& c : cases) {
        const std::string file = dir.file("known_hosts");
        writeFile(file, "\n" + c.line + "\n");
        const HostKeyCheck check = KnownHosts({file}, c.host, c.port).check(ed.key);
        EXPECT_EQ(int(check.status), int(c.status)) << c.line << " / " << c.host;
        // File and line are only checked when an entry decided the status; an Unknown result has
        // no entry to point to.
        if (c.status != HostKeyStatus::Unknown) {
            EXPECT_EQ(check.file, file);
            EXPECT_EQ(check.line, 2);
        }
    }

    // Hashed entries, hashed by ssh-keygen itself, for port 22 and another port.
    const std::string hashed = dir.file("hashed");
    writeFile(hashed, "example.org " + ed.publicLine + "\n[example.org]:2222 " + other.publicLine + "\n");
    // ssh-keygen -H replaces every name with a salted hash, and the next check proves no plain
    // name is left. The lookup must hash the queried name itself, including the bracketed form for
    // port 2222, whose entry holds the other key and so gives Changed.
    ASSERT_TRUE(runTool("ssh-keygen", {"-H", "-f", QString::fromStdString(hashed)}));
    ASSERT_EQ(readFile(hashed).find("example.org"), std::string::npos);
    EXPECT_EQ(KnownHosts({hashed}, "example.org", 22).check(ed.key).status, HostKeyStatus::Known);
    EXPECT_EQ(KnownHosts({hashed}, "example.org", 2222).check(ed.key).status, HostKeyStatus::Changed);
    EXPECT_EQ(KnownHosts({hashed}, "example.net", 22).check(ed.key).status, HostKeyStatus::Unknown);
}

TEST(KnownHosts, StrongestTypeFirstAndAppendKeepsWhatIsThere)
{
    TempDir dir;
    const KeyPair ed = makeKey(dir, "ed", "ed25519");
    const KeyPair rsa = makeKey(dir, "rsa", "rsa");
    const std::string first = dir.file("first"), second = dir.file("second");
    writeFile(first, "[h]:2200 " + rsa.publicLine + "\n");
    writeFile(second, "[h]:2200 " + ed.publicLine + "\n@revoked [h]:2200 " + ed.publicLine + "\n");
    // Only plain entries for [h]:2200 are gathered across all three files, with the @revoked line
    // and the missing file skipped. The ed25519 key comes first even though the rsa key's file is
    // listed first.
    EXPECT_EQ(KnownHosts({first, second, dir.file("missing")}, "h", 2200).plainEntries(),
              "[h]:2200 " + ed.publicLine + "\n[h]:2200 " + rsa.publicLine + "\n");
    // A host with no entries gives an empty string, not an empty line.
    EXPECT_EQ(KnownHosts({first}, "other", 2200).plainEntries(), "");

    // A file without a final line end, and one in a folder that does not exist yet.
    writeFile(first, "# mine, no line end");
    // The file ends without a line end, so append must add one before its entry and keep the
    // existing text byte for byte.
    ASSERT_TRUE(KnownHosts::append(first, "[h]:2200", ed.key, nullptr));
    EXPECT_EQ(readFile(first), "# mine, no line end\n[h]:2200 " + ed.publicLine + "\n");
    const std::string fresh = dir.file("home/.ssh/known_hosts");
    // Neither home nor .ssh exists yet; append must create them, write a port-22 name bare, and
    // leave the folder at mode 0700 and the file at 0600.
    ASSERT_TRUE(KnownHosts::append(fresh, "h", ed.key, nullptr));
    EXPECT_EQ(readFile(fresh), "h " + ed.publicLine + "\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.file("home/.ssh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(KnownHosts({fresh}, "h", 22).check(ed.key).status, HostKeyStatus::Known);

    std::string error;
    // The path passes through the regular file "first", so no folder can be made there; append
    // must return false and fill the error string.
    EXPECT_FALSE(KnownHosts::append(dir.file("first/not-a-folder/known_hosts"), "h", ed.key, &error));
    EXPECT_NE(error.find("could not be added"), std::string::npos) << error;
}

} // namespace

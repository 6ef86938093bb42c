/*
 * Tests PasswordStore in its two backends. The file backend keeps entries under XDG_DATA_HOME in
 * Brevora/upload-passwords, readable only by the user, keyed by host (case and surrounding blanks
 * ignored) and case-kept login. The default backend falls back to the file with no session bus, a
 * bus that never answers, or a bus without a Secret Service. When a Secret Service runs it is
 * used, and a password stored there leaves the file. PrivateBus and PrivateKeyring start throwaway
 * dbus-daemon and gnome-keyring-daemon processes, and the tests that need them skip when they
 * cannot start.
 */
#include "settings/PasswordStore.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using brevora::PasswordStore;
using namespace brevora::test;

namespace {

// Uses lstat, so a symbolic link reports its own mode rather than its target's. The mask keeps
// only the permission bits, and a failed lstat is recorded as a test failure and yields 0 from the
// zeroed struct.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

// Each test gets a fresh temporary folder with XDG_DATA_HOME pointed at its "data" subfolder.
// data_ is declared first because members are initialized in declaration order and xdg_ uses its
// path.
class PasswordFileStore : public testing::Test {
protected:
    TempDir data_;
    EnvVar xdg_{"XDG_DATA_HOME", data_.path() + "/data"};
};

TEST_F(PasswordFileStore, RoundTripInAFileOnlyTheUserCanRead)
{
    PasswordStore store(PasswordStore::Backend::File);
    const std::string file = PasswordStore::filePath();
    EXPECT_EQ(file, data_.path() + "/data/Brevora/upload-passwords");
    // A lookup before any store finds nothing and creates no file.
    EXPECT_FALSE(store.lookup("ftp.example.com", "anna").has_value());
    EXPECT_FALSE(fs::exists(file));

    std::string error;
    ASSERT_TRUE(store.store("ftp.example.com", "anna", "first", &error)) << error;
    // The first store creates the file with mode 0600 and the Brevora folder with 0700.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(data_.path() + "/data/Brevora"), 0700u);
    EXPECT_EQ(store.lookup("ftp.example.com", "anna"), "first");

    // Replacing, a second login on the same server, the same login elsewhere.
    ASSERT_TRUE(store.store("ftp.example.com", "anna", "second"));
    ASSERT_TRUE(store.store("ftp.example.com", "ben", "bens"));
    ASSERT_TRUE(store.store("other.example.com", "anna", "elsewhere"));
    EXPECT_EQ(store.lookup("ftp.example.com", "anna"), "second");
    EXPECT_EQ(store.lookup("ftp.example.com", "ben"), "bens");
    EXPECT_EQ(store.lookup("other.example.com", "anna"), "elsewhere");
    // Host names ignore case and surrounding blanks; login names keep case.
    EXPECT_EQ(store.lookup(" FTP.Example.COM ", "anna"), "second");
    EXPECT_FALSE(store.lookup("ftp.example.com", "Anna").has_value());
    EXPECT_EQ(modeOf(file), 0600u);

    ASSERT_TRUE(store.remove("ftp.example.com", "anna"));
    EXPECT_FALSE(store.lookup("ftp.example.com", "anna").has_value());
    EXPECT_EQ(store.lookup("ftp.example.com", "ben"), "bens");
    // Removing an entry that does not exist still reports success.
    EXPECT_TRUE(store.remove("ftp.example.com", "nobody"));
}

TEST_F(PasswordFileStore, KeepsAnyBytesOfAPassword)
{
    PasswordStore store(PasswordStore::Backend::File);
    // Tabs, line breaks, percent signs, a leading '#', UTF-8, an embedded NUL (the length 10 keeps
    // it in the string), an empty password and surrounding blanks each round-trip unchanged under
    // their own login.
    const std::vector<std::string> passwords = {
        "tab\there", "line\nbreak\r\n", "100% sure", "#not a comment", "caf\xC3\xA9",
        std::string("nul\0inside", 10), "", "   blanks   "};
    for (size_t i = 0; i < passwords.size(); ++i)
        ASSERT_TRUE(store.store("host", "user" + std::to_string(i), passwords[i]));
    for (size_t i = 0; i < passwords.size(); ++i)
        EXPECT_EQ(store.lookup("host", "user" + std::to_string(i)), passwords[i]) << i;
}

TEST_F(PasswordFileStore, TightensLoosePermissionsAndRefusesASymlink)
{
    PasswordStore store(PasswordStore::Backend::File);
    ASSERT_TRUE(store.store("host", "me", "pw"));
    const std::string file = PasswordStore::filePath();
    // Loosened to 0644 from outside; the next lookup still works and puts the mode back to 0600.
    chmod(file.c_str(), 0644);
    EXPECT_EQ(store.lookup("host", "me"), "pw");
    EXPECT_EQ(modeOf(file), 0600u);

    // A symbolic link put in place of the file is not followed.
    writeFile(data_.file("elsewhere"), "host\tme\tplanted\n");
    fs::remove(file);
    fs::create_symlink(data_.file("elsewhere"), file);
    std::string error;
    EXPECT_FALSE(store.lookup("host", "me", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(store.store("host", "me", "new", &error));
    EXPECT_EQ(readFile(data_.file("elsewhere")), "host\tme\tplanted\n");
}

TEST_F(PasswordFileStore, ErrorsNeverShowThePassword)
{
    PasswordStore store(PasswordStore::Backend::File);
    // The data folder is a file: nothing can be stored there.
    writeFile(data_.path() + "/data", "not a folder");
    std::string error;
    EXPECT_FALSE(store.store("host", "me", "Very-Secret-1", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("Very-Secret-1"), std::string::npos);
}

TEST_F(PasswordFileStore, WithoutASessionBusTheFileServes)
{
    // No bus address, no runtime folder and no forcing variable, so the default store resolves to
    // the file; the free storeUploadPassword and lookupUploadPassword functions then use that
    // file.
    EnvVar bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    EnvVar runtime("XDG_RUNTIME_DIR", std::nullopt);
    EnvVar forced("BREVORA_PASSWORD_STORE", std::nullopt);
    PasswordStore store;
    EXPECT_EQ(store.resolvedBackend(), PasswordStore::Backend::File);
    ASSERT_TRUE(brevora::storeUploadPassword("host", "me", "pw"));
    EXPECT_EQ(modeOf(PasswordStore::filePath()), 0600u);
    EXPECT_EQ(brevora::lookupUploadPassword("host", "me"), "pw");
}

TEST_F(PasswordFileStore, ABusThatNeverAnswersDoesNotHang)
{
    // A socket that takes connections and never speaks.
    const std::string path = data_.file("silent-bus");
    // A Unix socket that listens but never accepts: clients queue in its backlog of 4 and get no
    // reply. snprintf truncates the path to fit sun_path.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    EnvVar bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
    EnvVar forced("BREVORA_PASSWORD_STORE", std::nullopt);

    const auto start = std::chrono::steady_clock::now();
    PasswordStore store;
    ASSERT_TRUE(store.store("host", "me", "pw"));
    EXPECT_EQ(store.lookup("host", "me"), "pw");
    // Store and lookup together must finish within 10 seconds and end up in the file, so waiting
    // on the silent bus cannot block them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(modeOf(PasswordStore::filePath()), 0600u);
    close(listener);
}

// A private session bus with no activatable services, for one test.
class PrivateBus {
public:
    // Writes a session-bus config (listening under /tmp, EXTERNAL authentication, a policy that
    // allows everything) and starts dbus-daemon in the foreground, printing its address to
    // standard output. The address stays empty if the daemon does not start or print within 5
    // seconds, which the tests use to skip.
    explicit PrivateBus(const TempDir& dir)
    {
        const std::string config = dir.file("bus.conf");
        writeFile(config, R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        daemon_.start("dbus-daemon", {QString::fromStdString("--config-file=" + config), "--nofork",
                                      "--print-address=1"});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = daemon_.readAllStandardOutput().trimmed().toStdString();
    }
    ~PrivateBus()
    {
        // The daemon is killed, then waited for, so no process outlives the test.
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    const std::string& address() const { return address_; }

    // Asks the private bus through dbus-send whether a name is owned, and is true only if the
    // reply arrives within 5 seconds and contains "boolean true".
    bool nameHasOwner(const std::string& name)
    {
        QProcess send;
        send.start("dbus-send", {QString::fromStdString("--bus=" + address_), "--print-reply",
                                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.NameHasOwner",
                                 QString::fromStdString("string:" + name)});
        return send.waitForFinished(5000) && send.readAllStandardOutput().contains("boolean true");
    }

private:
    QProcess daemon_;
    std::string address_;
};

// gnome-keyring's Secret Service on a private bus, with an unlocked login
// keyring or with none at all.
class PrivateKeyring {
public:
    PrivateKeyring(PrivateBus& bus, const TempDir& dir, bool withLoginKeyring)
    {
        // The daemon's bus, HOME, data and runtime folders all point into the test's temporary
        // folder, so it uses the private bus and a keyring of its own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus.address()));
        env.insert("HOME", QString::fromStdString(dir.path()));
        env.insert("XDG_DATA_HOME", QString::fromStdString(dir.file("data")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.path()));
        daemon_.setProcessEnvironment(env);
        QStringList args{"--foreground", "--components=secrets"};
        // With --unlock the daemon reads the keyring password from standard input, so it is
        // written and the channel closed; without a login keyring stdin is simply closed.
        if (withLoginKeyring)
            args << "--unlock";
        daemon_.start("gnome-keyring-daemon", args);
        if (!daemon_.waitForStarted(5000))
            return;
        if (withLoginKeyring) {
            daemon_.write("keyring-password");
            daemon_.waitForBytesWritten(5000);
        }
        daemon_.closeWriteChannel();
        // Polls up to 100 times at 100 ms (about 10 seconds) for an owner of the Secret Service
        // name; ready_ stays false if none appears.
        for (int i = 0; i < 100 && !ready_; ++i) {
            ready_ = bus.nameHasOwner("org.freedesktop.secrets");
            if (!ready_)
                usleep(100000);
        }
    }
    ~PrivateKeyring()
    {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    bool ready() const { return ready_; }

private:
    QProcess daemon_;
    bool ready_ = false;
};

TEST_F(PasswordFileStore, ASessionBusWithoutSecretServiceFallsBackToTheFile)
{
    PrivateBus bus(data_);
    if (bus.address().empty())
        GTEST_SKIP() << "dbus-daemon is not available";
    EnvVar address("DBUS_SESSION_BUS_ADDRESS", bus.address());
    EnvVar forced("BREVORA_PASSWORD_STORE", std::nullopt);
    PasswordStore store;
    // A bus without a Secret Service resolves to the file backend.
    EXPECT_EQ(store.resolvedBackend(), PasswordStore::Backend::File);
    ASSERT_TRUE(store.store("host", "me", "pw"));
    EXPECT_EQ(store.lookup("host", "me"), "pw");
    EXPECT_EQ(modeOf(PasswordStore::filePath()), 0600u);
}

TEST_F(PasswordFileStore, ASecretServiceKeepsThePasswordOutOfTheFile)
{
    PrivateBus bus(data_);
    if (bus.address().empty())
        GTEST_SKIP() << "dbus-daemon is not available";
    PrivateKeyring keyring(bus, data_, true);
    if (!keyring.ready())
        GTEST_SKIP() << "gnome-keyring-daemon is not available";
    EnvVar address("DBUS_SESSION_BUS_ADDRESS", bus.address());
    EnvVar forced("BREVORA_PASSWORD_STORE", std::nullopt);

    // Kept in the file from a time without a Secret Service.
    PasswordStore file(PasswordStore::Backend::File);
    ASSERT_TRUE(file.store("host", "me", "old"));
    ASSERT_TRUE(file.store("legacy", "me", "from-file"));

    PasswordStore store;
    EXPECT_EQ(store.resolvedBackend(), PasswordStore::Backend::SecretService);
    std::string error;
    ASSERT_TRUE(store.store("host", "me", "in-keyring", &error)) << error;
    // Storing through the Secret Service deletes the file's copy of that entry, and a store forced
    // to the Secret Service backend then finds it there.
    EXPECT_FALSE(file.lookup("host", "me").has_value()) << "the file copy should be gone";
    EXPECT_EQ(PasswordStore(PasswordStore::Backend::SecretService).lookup("host", "me"),
              "in-keyring");
    EXPECT_EQ(store.lookup("HOST", "me"), "in-keyring");
    // Host case is ignored in the keyring as in the file, and an entry only in the file is still
    // found through the default store.
    EXPECT_EQ(store.lookup("legacy", "me"), "from-file");

    ASSERT_TRUE(store.remove("host", "me"));
    EXPECT_FALSE(store.lookup("host", "me").has_value());
}

TEST_F(PasswordFileStore, AKeyringThatCannotTakeThePasswordLeavesTheFile)
{
    PrivateBus bus(data_);
    if (bus.address().empty())
        GTEST_SKIP() << "dbus-daemon is not available";
    // A keyring daemon without a login keyring has nowhere to keep a password and no way to ask
    // for one.
    PrivateKeyring keyring(bus, data_, false); // no login keyring, no way to ask
    if (!keyring.ready())
        GTEST_SKIP() << "gnome-keyring-daemon is not available";
    EnvVar address("DBUS_SESSION_BUS_ADDRESS", bus.address());
    EnvVar forced("BREVORA_PASSWORD_STORE", std::nullopt);

    std::string error;
    // Forced to the Secret Service, store fails with an error that does not contain the password;
    // the default store then keeps it in the file instead.
    EXPECT_FALSE(PasswordStore(PasswordStore::Backend::SecretService).store("host", "me", "pw", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("pw"), std::string::npos);

    PasswordStore store;
    ASSERT_TRUE(store.store("host", "me", "pw"));
    EXPECT_EQ(store.lookup("host", "me"), "pw");
    EXPECT_EQ(modeOf(PasswordStore::filePath()), 0600u);
}

TEST_F(PasswordFileStore, TheEnvironmentCanForceTheFile)
{
    // The forcing variable set to "file" selects the file backend, whatever bus is present.
    EnvVar forced("BREVORA_PASSWORD_STORE", "file");
    EXPECT_EQ(PasswordStore().resolvedBackend(), PasswordStore::Backend::File);
}

} // namespace

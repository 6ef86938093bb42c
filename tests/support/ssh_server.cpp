/*
 * Runs throwaway OpenSSH servers, a connection-dropping relay and helper command-line tools for
 * tests. unavailable() checks once for sshd, root and mount namespaces. The SshTestServer
 * constructor calls prepare(), which makes keys, a random password and passphrase, and copies of
 * passwd and shadow with the test user. It then calls start(), which writes sshd_config, launches
 * sshd under unshare with those copies bind-mounted and waits for sshd's readiness line.
 * DroppingProxy launches a Python relay and reads the port it announces; runTool runs the helper
 * tools, feeding secrets on standard input.
 */
#include "ssh_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brevora::test {
namespace {

// Only its presence and executability are checked here; the start script names the same path
// itself.
const char* kSshd = "/usr/sbin/sshd";

// A random text of letters and digits.
std::string randomText(int length)
{
    // The bound is sizeof(alphabet) - 1, so the terminating NUL is never picked; the set leaves
    // out l, I, O, 0 and 1.
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    for (int i = 0; i < length; ++i)
        out += alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))];
    return out;
}

// A port on 127.0.0.1 that nothing listens on at the moment.
int freePort()
{
    // Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back;
    // any failure gives 0, which start() reports as an error.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Starts a helper that prints "PORT <n>" once it listens; the port, or 0.
int waitForPortLine(QProcess& process, std::string& error)
{
    // Reads until a newline arrives or 15 seconds pass with no output; for example "PORT 40123\n"
    // gives 40123.
    QByteArray out;
    while (!out.contains('\n')) {
        if (!process.waitForReadyRead(15000))
            break;
        out += process.readAllStandardOutput();
    }
    const QByteArray line = out.trimmed();
    if (line.startsWith("PORT "))
        return line.mid(5).toInt();
    // Anything other than a PORT line, including a timeout with no output, gives 0 and the
    // helper's standard error.
    error = "did not start: " + process.readAllStandardError().toStdString();
    return 0;
}

} // namespace

std::optional<std::string> runTool(const QString& program, const QStringList& args, const std::string& input,
                                   std::string* error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = "could not start " + program.toStdString();
        return std::nullopt;
    }
    // The write channel is closed even when there is no input, so a tool that reads standard input
    // sees its end instead of waiting.
    if (!input.empty())
        p.write(input.data(), qint64(input.size()));
    p.closeWriteChannel();
    // A crash, a timeout after 60 seconds or a nonzero exit code all count as failure.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program.toStdString() + " failed: " + p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput().toStdString();
}

std::optional<std::string> SshTestServer::unavailable()
{
    if (!QFileInfo(kSshd).isExecutable())
        return std::string("sshd (package openssh-server) is not installed");
    if (geteuid() != 0)
        return std::string("sshd needs root to check passwords; the SSH tests run as root only");
    // The static runs only on the first call that gets this far, so unshare is tried once per test
    // program; it runs "true" in a new private mount namespace.
    static const std::optional<std::string> namespaces = []() -> std::optional<std::string> {
        std::string error;
        if (!runTool("unshare", {"--mount", "--propagation", "private", "true"}, {}, &error))
            return "no private mount namespace can be made here (" + error + ")";
        return std::nullopt;
    }();
    return namespaces;
}

SshTestServer::SshTestServer(SshServerOptions options) : options_(options)
{
    // On every early return port_ stays 0, so running() is false and error() says why.
    if (const auto why = unavailable()) {
        error_ = *why;
        return;
    }
    if (!prepare())
        return;
    // A port that was free a moment ago may be taken by now; try a few.
    for (int attempt = 0; attempt < 3 && !running(); ++attempt)
        start();
}

SshTestServer::~SshTestServer()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // terminate() sends SIGTERM first; kill() follows only if sshd has not exited within 5
    // seconds.
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

bool SshTestServer::prepare()
{
    // A new password and passphrase for each server, so one test's secrets never work against
    // another server.
    password_ = "pw-" + randomText(16);
    passphrase_ = "pass phrase " + randomText(12);
    QDir().mkpath(QString::fromStdString(root()));
    std::string error;
    const auto keygen = [&](const std::string& file, const char* type) {
        // PEM, which openssl reads, for the key that it encrypts below.
        QStringList args{"-q", "-t", type, "-N", "", "-C", "brevora-test", "-f", QString::fromStdString(file)};
        if (std::string(type) == "ecdsa")
            args << "-m" << "PEM";
        // An empty -N gives a key with no passphrase; every keygen call writes its failure into
        // the shared error.
        return runTool("ssh-keygen", args, {}, &error).has_value();
    };
    // (An RSA key would do for openssl, but this libssh2 signs with RSA only by SHA-1,
    // which OpenSSH no longer accepts.)
    const std::string plainKey = dir_.file("client_ecdsa_plain");
    // The second host key is never given to sshd; it exists only for otherKnownHostsLine(). The
    // stranger key is left out of authorized_keys.
    if (!keygen(dir_.file("host_ed25519"), "ed25519") || !keygen(dir_.file("other_host_ed25519"), "ed25519")
        || !keygen(clientKey(), "ed25519") || !keygen(strangerKey(), "ed25519") || !keygen(plainKey, "ecdsa")) {
        error_ = error;
        return false;
    }
    // The protected key: the same key, encrypted by openssl with the passphrase
    // read from standard input.
    if (!runTool("openssl",
                 {"pkey", "-in", QString::fromStdString(plainKey), "-out", QString::fromStdString(protectedClientKey()),
                  "-aes-256-cbc", "-passout", "stdin"},
                 passphrase_ + "\n", &error)) {
        error_ = error;
        return false;
    }
    // The encrypted key file is made readable and writable by its owner only.
    QFile::setPermissions(QString::fromStdString(protectedClientKey()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The plain ECDSA key's public half is authorized, so its encrypted copy,
    // protectedClientKey(), is accepted too.
    writeFile(dir_.file("authorized_keys"), readFile(clientKey() + ".pub") + readFile(plainKey + ".pub"));

    // -6 asks for a SHA-512 crypt hash; its trailing newline is trimmed before it goes into
    // shadow.
    const auto hash = runTool("openssl", {"passwd", "-6", "-stdin"}, password_ + "\n", &error);
    if (!hash) {
        error_ = error;
        return false;
    }
    const std::string name = user();
    // The user gets uid and gid 0 and root() as home, appended to a copy of the real file; the
    // copy replaces /etc/passwd only inside sshd's namespace.
    writeFile(dir_.file("passwd"), readFile("/etc/passwd") + name + ":x:0:0:Upload test:" + root() + ":/bin/sh\n");
    writeFile(dir_.file("shadow"),
              readFile("/etc/shadow") + name + ":" + QByteArray::fromStdString(*hash).trimmed().toStdString()
                  + ":19000:0:99999:7:::\n");
    QFile::setPermissions(QString::fromStdString(dir_.file("shadow")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool SshTestServer::start()
{
    const int port = freePort();
    if (port <= 0) {
        error_ = "no free port on 127.0.0.1";
        return false;
    }
    const std::string config = dir_.file("sshd_config");
    // StrictModes no keeps sshd from refusing the temporary folder's ownership and modes;
    // internal-sftp serves SFTP without an external binary; AllowUsers limits logins to the test
    // user.
    writeFile(config, "ListenAddress 127.0.0.1\n"
                      "Port " + std::to_string(port) + "\n"
                      "HostKey " + dir_.file("host_ed25519") + "\n"
                      "PidFile none\n"
                      "UsePAM no\n"
                      "StrictModes no\n"
                      "UseDNS no\n"
                      "PrintMotd no\n"
                      "PermitRootLogin yes\n"
                      "AllowUsers " + user() + "\n"
                      "PasswordAuthentication " + (options_.passwordLogin ? "yes" : "no") + "\n"
                      "KbdInteractiveAuthentication no\n"
                      "PubkeyAuthentication yes\n"
                      "AuthorizedKeysFile " + dir_.file("authorized_keys") + "\n"
                      "MaxAuthTries 10\n"
                      "LoginGraceTime 60\n"
                      "Subsystem sftp internal-sftp\n"
                      "LogLevel VERBOSE\n");
    // sshd's privilege separation needs /run/sshd, as the package's service makes it.
    const QString script = "mkdir -p /run/sshd && chmod 755 /run/sshd && "
                           "mount --bind \"$1\" /etc/passwd && mount --bind \"$2\" /etc/shadow && "
                           "exec /usr/sbin/sshd -D -e -f \"$3\"";
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // The three paths reach the script as $1 to $3, with "sshd-test" as $0; exec makes sshd
    // replace the shell, so terminate() reaches sshd itself.
    process_->start("unshare", {"--mount", "--propagation", "private", "/bin/sh", "-c", script, "sshd-test",
                                QString::fromStdString(dir_.file("passwd")), QString::fromStdString(dir_.file("shadow")),
                                QString::fromStdString(config)});
    if (!process_->waitForStarted(10000)) {
        error_ = "could not start sshd";
        return false;
    }
    // With -e and merged channels, sshd's log arrives on this process's output; this line means it
    // is accepting connections.
    const std::string ready = "Server listening on 127.0.0.1 port " + std::to_string(port);
    while (log_.find(ready) == std::string::npos) {
        if (!process_->waitForReadyRead(15000))
            break;
        log_ += process_->readAll().toStdString();
    }
    // The failed attempt's log goes into error_ and log_ is cleared, so the next attempt's
    // readiness check starts from nothing.
    if (log_.find(ready) == std::string::npos) {
        process_->kill();
        process_->waitForFinished(5000);
        log_ += process_->readAll().toStdString();
        error_ = "sshd did not start: " + log_;
        log_.clear();
        return false;
    }
    // Setting port_ is what makes running() true and ends the constructor's retry loop.
    port_ = port;
    return true;
}

std::string SshTestServer::publicKeyOf(const std::string& file) const
{
    // "type base64 comment": the first two fields.
    const QList<QByteArray> fields = QByteArray::fromStdString(readFile(file + ".pub")).trimmed().split(' ');
    // For example "ssh-ed25519 AAAA... brevora-test" gives "ssh-ed25519 AAAA..."; a missing file
    // gives an empty string.
    return fields.size() >= 2 ? (fields[0] + " " + fields[1]).toStdString() : std::string();
}

std::string SshTestServer::knownHostsName() const { return "[" + host() + "]:" + std::to_string(port_); }

std::string SshTestServer::knownHostsLine() const
{
    return knownHostsName() + " " + publicKeyOf(dir_.file("host_ed25519")) + "\n";
}

std::string SshTestServer::otherKnownHostsLine() const
{
    return knownHostsName() + " " + publicKeyOf(dir_.file("other_host_ed25519")) + "\n";
}

std::string SshTestServer::hostKeyFingerprint() const
{
    // ssh-keygen -l prints the key size, the fingerprint and more, space-separated; the second
    // field is the fingerprint, or empty when the tool fails.
    const auto out = runTool("ssh-keygen", {"-l", "-E", "sha256", "-f", QString::fromStdString(dir_.file("host_ed25519.pub"))});
    const QList<QByteArray> fields = QByteArray::fromStdString(out.value_or("")).split(' ');
    return fields.size() >= 2 ? fields[1].toStdString() : std::string();
}

std::string SshTestServer::log() const
{
    // log_ is mutable so this const method can drain sshd's pending output into it; each call adds
    // to what earlier calls collected.
    if (process_)
        log_ += process_->readAll().toStdString();
    return log_;
}

DroppingProxy::DroppingProxy(int targetPort, long dropAfter)
{
    process_ = std::make_unique<QProcess>();
    process_->start("/usr/bin/python3", {QStringLiteral(BREVORA_SOURCE_DIR "/tests/support/tcp_drop_proxy.py"),
                                         "--target", QString::number(targetPort), "--drop-after",
                                         QString::number(dropAfter)});
    if (!process_->waitForStarted(10000)) {
        error_ = "could not start /usr/bin/python3";
        return;
    }
    // On failure waitForPortLine has already filled error_, which gets a prefix naming the proxy.
    port_ = waitForPortLine(*process_, error_);
    if (port_ <= 0)
        error_ = "the proxy " + error_;
}

DroppingProxy::~DroppingProxy()
{
    // The constructor always creates process_, so it is never null here, even when the start
    // failed.
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->closeWriteChannel(); // end of stdin stops the proxy
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

} // namespace brevora::test

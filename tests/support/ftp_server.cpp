/*
 * Runs a Python FTP server script as a child process. The command line carries the root folder and
 * the login, plus a certificate and a drop-after limit when set. The constructor then waits for
 * the port the script prints. A failed start leaves port_ at zero with a reason in error_. The
 * destructor stops the process by closing its stdin, and kills it if it has not exited after five
 * seconds. makeTestCertificate runs the openssl tool to make a self-signed key and certificate,
 * then joins them into one PEM file.
 */
#include "ftp_server.h"

#include <QStringList>

namespace brevora::test {
namespace {

const char* kPython = "/usr/bin/python3";

// BREVORA_SOURCE_DIR is pasted in at compile time, so the script is read from the source tree.
QString scriptPath() { return QStringLiteral(BREVORA_SOURCE_DIR "/tests/support/ftp_server.py"); }

} // namespace

FtpTestServer::FtpTestServer(FtpServerOptions options) : options_(std::move(options))
{
    QStringList args{scriptPath(),
                     "--root", QString::fromStdString(root_.path()),
                     "--user", QString::fromStdString(options_.user),
                     "--password", QString::fromStdString(options_.password)};
    if (!options_.certificate.empty())
        args << "--cert" << QString::fromStdString(options_.certificate);
    // The default of -1 adds no option; 0 is passed through.
    if (options_.dropAfter >= 0)
        args << "--drop-after" << QString::number(options_.dropAfter);

    process_ = std::make_unique<QProcess>();
    process_->setProgram(kPython);
    process_->setArguments(args);
    process_->start();
    if (!process_->waitForStarted(10000)) {
        error_ = "could not start " + std::string(kPython);
        return;
    }
    // The server prints "PORT <n>" once it listens.
    QByteArray out;
    // Output can arrive in pieces, so reading goes on until a newline appears or 15 seconds pass
    // with nothing new.
    while (!out.contains('\n')) {
        if (!process_->waitForReadyRead(15000))
            break;
        out += process_->readAllStandardOutput();
    }
    const QByteArray line = out.trimmed();
    // For "PORT 2121", mid(5) gives 2121. Any other first line, or a value toInt cannot parse,
    // leaves port_ at 0.
    if (line.startsWith("PORT "))
        port_ = line.mid(5).toInt();
    if (port_ <= 0)
        error_ = "FTP server did not start: " + process_->readAllStandardError().toStdString();
}

FtpTestServer::~FtpTestServer()
{
    // A server that failed to start or has already exited needs no shutdown.
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->closeWriteChannel(); // end of stdin stops the server
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

TestCertificate makeTestCertificate(const std::string& folder)
{
    TestCertificate result;
    const std::string key = folder + "/server-key.pem";
    const std::string cert = folder + "/server-cert.pem";
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", QString::fromStdString(key), "-out", QString::fromStdString(cert)});
    // A timeout or a nonzero exit code leaves certificate and pem empty.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        result.error = "openssl failed: " + openssl.readAllStandardError().toStdString();
        return result;
    }
    result.certificate = cert;
    result.pem = folder + "/server.pem";
    // Certificate first, then key, in the single file the server is given.
    writeFile(result.pem, readFile(cert) + readFile(key));
    return result;
}

} // namespace brevora::test

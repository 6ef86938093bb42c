#pragma once
// Runs the real brevora-cli for the command-line tests.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brevora::test {

struct CliRun {
    int exitCode = -1; // -1 when the program crashed or did not finish
    std::string out;
    std::string err;
};

// Runs brevora-cli with the arguments, extra environment variables and standard input.
// Under LeakSanitizer, fontconfig's own start-up blocks are not the program's.
inline CliRun runCli(const QStringList& args, const std::vector<std::pair<QString, QString>>& env = {},
                     const std::string& input = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("LSAN_OPTIONS", "suppressions=" BREVORA_SOURCE_DIR "/tests/lsan.supp");
    for (const auto& [name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(BREVORA_CLI_PATH), args);
    if (!input.empty())
        p.write(input.data(), qint64(input.size()));
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

} // namespace brevora::test

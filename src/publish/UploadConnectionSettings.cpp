/*
 * Reads and writes each server's upload connection options in an INI settings file, with one group
 * per server below "Upload". The group is named by serverKey, so loading and saving the same
 * server meet in one group whatever its case or surrounding spaces. Loading gives the default for
 * each value that is not stored. Saving writes every flag and the port, and writes or removes each
 * of the three paths. The overloads without a path use the preferences' default settings file.
 */
#include "publish/UploadConnectionSettings.h"

#include "settings/Preferences.h"

#include <QSettings>
#include <QUrl>

namespace brevora {
namespace {

// The key of a server: its name as typed, trimmed and in lower case, with everything
// that QSettings would read as a separator escaped.
QString serverKey(const std::string& server)
{
    // Example: " FTP.Example.org " becomes "ftp.example.org"; characters other than letters,
    // digits and ".-_:[]", such as "/", are percent-encoded, so a server name cannot open a
    // subgroup.
    const QString name = QString::fromStdString(server).trimmed().toLower();
    return "Upload/" + QString::fromLatin1(QUrl::toPercentEncoding(name, ".-_:[]"));
}

} // namespace

FtpConnectionOptions loadConnectionOptions(const std::string& server, const QString& settingsPath)
{
    FtpConnectionOptions options;
    QSettings s(settingsPath, QSettings::IniFormat);
    s.beginGroup(serverKey(server));
    options.explicitTls = s.value("ftps", false).toBool();
    options.passive = s.value("passive", false).toBool();
    options.caFile = s.value("caFile").toString().toStdString();
    options.sftp = s.value("sftp", false).toBool();
    bool isNumber = false;
    // A stored value that is not a number or lies outside 1 to 65535, such as "abc" or 70000,
    // gives port 22.
    const int port = s.value("sshPort", 22).toInt(&isNumber);
    options.sshPort = isNumber && port >= 1 && port <= 65535 ? port : 22;
    options.keyFile = s.value("keyFile").toString().toStdString();
    options.knownHostsFile = s.value("knownHostsFile").toString().toStdString();
    return options;
}

FtpConnectionOptions loadConnectionOptions(const std::string& server)
{
    return loadConnectionOptions(server, Preferences::defaultSettingsPath());
}

bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options,
                           const QString& settingsPath)
{
    QSettings s(settingsPath, QSettings::IniFormat);
    s.beginGroup(serverKey(server));
    s.setValue("ftps", options.explicitTls);
    s.setValue("passive", options.passive);
    s.setValue("sftp", options.sftp);
    s.setValue("sshPort", options.sshPort);
    // Paths are kept only while they are set.
    const std::pair<const char*, const std::string*> paths[] = {
        {"caFile", &options.caFile}, {"keyFile", &options.keyFile}, {"knownHostsFile", &options.knownHostsFile}};
    for (const auto& [name, value] : paths) {
        if (value->empty())
            s.remove(name);
        else
            s.setValue(name, QString::fromStdString(*value));
    }
    s.endGroup();
    // sync() writes the file now, so status() reports whether that write succeeded.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options)
{
    return saveConnectionOptions(server, options, Preferences::defaultSettingsPath());
}

} // namespace brevora

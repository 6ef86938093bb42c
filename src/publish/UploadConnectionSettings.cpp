#include "publish/UploadConnectionSettings.h"

#include "settings/PreferencesClass.h"

#include <QSettings>
#include <QUrl>

namespace brevora {
namespace {

// The key of a server: its name as typed, trimmed and in lower case, with everything
// that QSettings would read as a separator escaped.
QString serverKey(const std::string& server)
{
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
    return options;
}

FtpConnectionOptions loadConnectionOptions(const std::string& server)
{
    return loadConnectionOptions(server, PreferencesClass::defaultSettingsPath());
}

bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options,
                           const QString& settingsPath)
{
    QSettings s(settingsPath, QSettings::IniFormat);
    s.beginGroup(serverKey(server));
    s.setValue("ftps", options.explicitTls);
    s.setValue("passive", options.passive);
    if (options.caFile.empty())
        s.remove("caFile");
    else
        s.setValue("caFile", QString::fromStdString(options.caFile));
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
}

bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options)
{
    return saveConnectionOptions(server, options, PreferencesClass::defaultSettingsPath());
}

} // namespace brevora

// The launcher and the file types installed with the program agree with each other.
#include "test_support.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
const std::string kData = std::string(BREVORA_SOURCE_DIR) + "/data/";
}

TEST(DesktopEntry, LauncherOpensBothFileTypes)
{
    QSettings entry(QString::fromStdString(kData + "brevora.desktop"), QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    EXPECT_EQ(entry.value("Type").toString(), "Application");
    EXPECT_EQ(entry.value("Name").toString(), "Brevora");
    EXPECT_EQ(entry.value("Exec").toString(), "brevora %f");
    const QStringList types = entry.value("MimeType").toString().split(';', Qt::SkipEmptyParts);
    EXPECT_EQ(types, (QStringList{"application/x-brevora-document", "application/x-brevora-template"}));

    const std::string xml = brevora::test::readFile(kData + "brevora-mime.xml");
    ASSERT_FALSE(xml.empty());
    QStringList declared, globs;
    const QString text = QString::fromStdString(xml);
    QRegularExpression type("<mime-type type=\"([^\"]+)\">"), glob("<glob pattern=\"([^\"]+)\"/>");
    for (auto m = type.globalMatch(text); m.hasNext();)
        declared << m.next().captured(1);
    for (auto m = glob.globalMatch(text); m.hasNext();)
        globs << m.next().captured(1);
    EXPECT_EQ(declared, types);
    EXPECT_EQ(globs, (QStringList{"*.bvd", "*.bvt"}));
}

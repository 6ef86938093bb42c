// The launcher and the file types installed with the program agree with each other.
#include "test_support.h"

#include <QRegularExpression>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Paths are built from the source tree's data folder, so the files checked are the ones kept in
// the sources.
const std::string kData = std::string(BREVORA_SOURCE_DIR) + "/data/";
}

TEST(DesktopEntry, LauncherOpensBothFileTypes)
{
    // Key=value lines of the [Desktop Entry] group.
    QMap<QString, QString> entry;
    // Each line splits at its first '='; lines with no '=' or starting with one are skipped, so
    // the group header and blank lines drop out.
    for (const QString& line : QString::fromStdString(brevora::test::readFile(kData + "brevora.desktop")).split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            entry.insert(line.left(eq), line.mid(eq + 1));
    }
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "Brevora");
    EXPECT_EQ(entry.value("Exec"), "brevora %f");
    // SkipEmptyParts drops the empty piece after a trailing ';', so "a;b;" gives two types, not
    // three.
    const QStringList types = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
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
    // Both lists compare in order, so the MIME file must declare the types in the same order as
    // the launcher lists them.
    EXPECT_EQ(declared, types);
    EXPECT_EQ(globs, (QStringList{"*.bvd", "*.bvt"}));
}

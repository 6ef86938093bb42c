/*
 * Tests for Preferences: loading gives every default when the file is absent, save and load
 * round-trip through an INI file that QSettings can read, loading copes with bad or conflicting
 * values, and set changes a field named by a string.
 */
#include "settings/Preferences.h"
#include "test_support.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace brevora;

TEST(Preferences, FreshMachineGivesEveryDefault)
{
    test::TempDir dir;
    // The file is never created, so load must fall back to the default of every field.
    const QString path = QString::fromStdString(dir.file("Brevora.conf"));
    Preferences p = Preferences::load(path);
    EXPECT_EQ(p.defPageW, 640);
    EXPECT_EQ(p.defPageH, 480);
    EXPECT_TRUE(p.backups);
    EXPECT_EQ(p.defFont, "Arial");
    EXPECT_EQ(p.defJPGQuality, 75);
    EXPECT_TRUE(p.defJPGProgressive);
    EXPECT_EQ(p.browsers[0], "default browser");
    EXPECT_EQ(p.defExt, ".html");
    EXPECT_TRUE(p.ASPXcontrols);
    EXPECT_EQ(p.cssWriteMode, 0);
}

TEST(Preferences, SaveAndLoadRoundTrip)
{
    test::TempDir dir;
    // The sub folder does not exist yet, so a successful save shows that it creates the missing
    // directory.
    const QString path = QString::fromStdString(dir.file("sub/Brevora.conf"));
    Preferences p;
    p.biLinear = true;
    // The comma checks that an entry holding one comes back whole after the INI round trip.
    p.docs[0] = "/home/u/site, with comma.bvd";
    p.defEncoding = 26;
    p.mediaDirectory = "/srv/media";
    ASSERT_TRUE(p.save(path));
    Preferences q = Preferences::load(path);
    EXPECT_TRUE(q.biLinear);
    EXPECT_EQ(q.docs[0], p.docs[0]);
    EXPECT_EQ(q.defEncoding, 26);
    EXPECT_EQ(q.mediaDirectory, "/srv/media");
    // Read back raw: defEncoding is stored under the defHTMLEncode key, as the text 26.
    QSettings raw(path, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Preferences/defHTMLEncode").toString(), "26");
}

TEST(Preferences, ReadingRules)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Brevora.conf"));
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Preferences/nudge", "abc");
        s.setValue("Preferences/defHTMLEncode", "0");
        s.setValue("Preferences/defEncoding", "5");
        s.setValue("Preferences/welcome", "0");
    }
    // An unparsable nudge gives 1, and with defHTMLEncode at 0 the value of the defEncoding key,
    // 5, is what loads.
    Preferences p = Preferences::load(path);
    EXPECT_EQ(p.nudge, 1);
    EXPECT_EQ(p.defEncoding, 5);
    EXPECT_FALSE(p.welcome);
}

TEST(Preferences, SetByName)
{
    Preferences p;
    EXPECT_TRUE(p.set("cssWriteMode", "2"));
    EXPECT_EQ(p.cssWriteMode, 2);
    // Text that does not parse and a name with no field both make set return false.
    EXPECT_FALSE(p.set("cssWriteMode", "two"));
    EXPECT_FALSE(p.set("noSuchValue", "1"));
    EXPECT_TRUE(p.set("ASPXcontrols", "0"));
    EXPECT_FALSE(p.ASPXcontrols);
}

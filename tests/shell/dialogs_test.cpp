// The Preferences dialog, the welcome dialog and the splash steps.
#include "shell_fixture.h"

#include "settings/Preferences.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/window/SplashScreen.h"
#include "shell/dialogs/WelcomeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

using namespace brevora;
using brevora::test::TempDir;

TEST(PreferencesDialog, TextThatIsNotANumberStoresTheDefault)
{
    PreferencesDialog d;
    Preferences p;
    p.defPageW = 800;
    p.nudge = 5;
    d.loadFrom(p);
    EXPECT_EQ(d.edPageW->text(), "800");
    EXPECT_EQ(d.cbAfterDrawPic->currentText(), "Activate Content Tool");
    // Each case pairs an edit box with a pointer to the Preferences field it feeds and the value
    // storeInto is expected to write when the text is not a number.
    struct Case {
        QLineEdit* edit;
        int Preferences::*field;
        int fallback;
    } cases[] = {
        {d.edPageW, &Preferences::defPageW, 640},   {d.edPageH, &Preferences::defPageH, 480},
        {d.edNudge, &Preferences::nudge, 1},         {d.edPasteboard, &Preferences::pasteboardW, 100},
        {d.edGifColors, &Preferences::defGiffColors, 256}, {d.edJpgQuality, &Preferences::defJPGQuality, 75},
    };
    for (const Case& c : cases)
        c.edit->setText("abc");
    d.cbFontSize->setEditText("big");
    Preferences out;
    // Every field starts at -7, so a field that storeInto left alone would keep -7 and fail its
    // check.
    out.defPageW = out.defPageH = out.nudge = out.pasteboardW = out.defGiffColors = out.defJPGQuality = -7;
    d.storeInto(out);
    for (const Case& c : cases)
        EXPECT_EQ(out.*(c.field), c.fallback);
    // The font size combo's "big" does not parse either and falls back to 12.
    EXPECT_EQ(out.defFontSize, 12);
}

TEST(PreferencesDialog, UnknownFontsSizesAndColoursShowTheDefaults)
{
    PreferencesDialog d;
    Preferences p;
    p.defFont = "No Such Family 123";
    p.defFontSize = 13;
    p.defFontColor = 0x0000FF;
    p.biLinear = true;
    p.defGifDither = 8;
    p.defEncoding = 26;
    d.loadFrom(p);
    // An unknown family shows "Arial", size 13 is not offered so 12 shows, and colour 0x0000FF has
    // no entry, so "White" shows and storing writes 0xFFFFFF.
    EXPECT_EQ(d.cbFontName->currentText(), "Arial");
    EXPECT_EQ(d.cbFontSize->currentText(), "12");
    EXPECT_EQ(d.cbFontColor->currentText(), "White");
    EXPECT_EQ(d.cbGifDither->currentText(), "None");
    EXPECT_EQ(d.cbEncoding->currentText(), "Unicode (UTF-8)");
    // Encoding index 26 survives a load and a store unchanged; the combo offers 29 entries.
    EXPECT_EQ(d.cbEncoding->count(), 29);
    Preferences out;
    d.storeInto(out);
    EXPECT_EQ(out.defFontColor, 0xFFFFFF);
    EXPECT_TRUE(out.biLinear);
    EXPECT_EQ(out.defEncoding, 26);
    // The track bars write their position into the edit beside them.
    d.tbJpgQuality->setValue(40);
    EXPECT_EQ(d.edJpgQuality->text(), "40");
}

TEST(PreferencesDialog, BilinearSurvivesARestart)
{
    TempDir dir;
    const QString file = QString::fromStdString(dir.file("Brevora.conf"));
    PreferencesDialog d;
    // The settings file does not exist yet in the fresh folder, so the dialog starts from what
    // load returns for a missing file.
    d.loadFrom(Preferences::load(file));
    d.cbBilinear->setChecked(true);
    // Storing into the loaded settings rather than a default Preferences keeps the other values
    // read from the file.
    Preferences p = Preferences::load(file);
    d.storeInto(p);
    ASSERT_TRUE(p.save(file));
    EXPECT_TRUE(Preferences::load(file).biLinear);
}

TEST(WelcomeDialog, ListsOnlyRecentDocumentsThatExistAndSavesShowAtStartupAtOnce)
{
    TempDir dir;
    const QString file = QString::fromStdString(dir.file("Brevora.conf"));
    brevora::test::writeFile(dir.file("a.bvd"), "x");
    Preferences p;
    // Five slots: a missing file, an existing one and three empty ones; only the existing one is
    // expected in the list.
    p.docs = {dir.file("gone.bvd"), dir.file("a.bvd"), "", "", ""};
    ASSERT_TRUE(p.save(file));
    WelcomeDialog w(file);
    w.fillRecent();
    ASSERT_EQ(w.lbRecent->count(), 1);
    EXPECT_EQ(w.lbRecent->item(0)->text(), "a.bvd");
    // The list shows the bare file name, while recentPaths keeps the full path at the same index.
    EXPECT_EQ(w.recentPaths, QStringList{QString::fromStdString(dir.file("a.bvd"))});
    EXPECT_TRUE(w.cbShowAtStartup->isChecked());
    // Unchecking writes the setting to the file at once, with no OK press; the reload shows it.
    w.cbShowAtStartup->setChecked(false);
    EXPECT_FALSE(Preferences::load(file).welcome);
    // The other values were left alone.
    EXPECT_EQ(Preferences::load(file).docs[1], dir.file("a.bvd"));
}

TEST(Splash, StepsLightTheCirclesThenCloseAndShowTheWelcomeOnce)
{
    auto* splash = new SplashScreen;
    splash->show();
    int welcomes = 0;
    SplashSequence steps(splash, [&] { ++welcomes; });
    const int first = SplashSequence::counter();
    // counter() is expected to start at 0; a count left over from another sequence in the same run
    // would fail here.
    ASSERT_EQ(first, 0) << "the counter lives as long as the program";
    // Five steps light circles 0 to 3 and then clear them with -1; the sixth step closes the
    // splash.
    const int expected[] = {0, 1, 2, 3, -1};
    for (int circle : expected) {
        steps.step();
        EXPECT_EQ(splash->shownCircle(), circle);
    }
    QPointer<SplashScreen> watch(splash);
    steps.step();
    // The splash is expected to go through deferred deletion, so those events are flushed before
    // the guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(welcomes, 1);
    // A step after the close must not call the welcome callback a second time.
    steps.step();
    EXPECT_EQ(welcomes, 1);
    EXPECT_STREQ(SplashScreen::kVersion, "v 2.0.08.10.06u1");
}

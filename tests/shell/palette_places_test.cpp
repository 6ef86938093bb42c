// Where the palettes stand: beside the document windows' area when they first show, where
// the user put them (and at the size the user gave them) after tab switches and restarts,
// and hidden for good once the user hid them.
#include "shell_fixture.h"

#include "model/Pages.h"
#include "shell/palettes/Palette.h"
#include "shell/palettes/PropertyPalette.h"
#include "shell/palettes/StylePalette.h"

#include <QDir>
#include <QMdiArea>
#include <QScreen>
#include <QTabWidget>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

class PalettePlaces : public ShellTest {
protected:
    Palette* palette(const char* name) const { return form->palettes().palette(name); }
    // The main window ends and starts again with the same settings file.
    void restart()
    {
        for (DocumentWindow* c : form->children())
            c->setModified(false);
        form.reset();
        form = createMainWindow(paths);
        form->setMessenger(&ui);
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(PalettePlaces, APaletteFirstShowsBesideTheWorkAreaNotOverThePage)
{
    const QRect screen = form->screen()->availableGeometry();
    // With room on the screen right of the main window: there.
    form->setGeometry(screen.left(), screen.top() + 30, screen.width() / 2, screen.height() / 2);
    QApplication::processEvents();
    newDoc();
    Palette* props = palette("properties");
    ASSERT_TRUE(props->isVisible());
    EXPECT_GT(props->frameGeometry().left(), form->frameGeometry().right() - 1);
    EXPECT_LE(props->frameGeometry().right(), screen.right());
    // The style palette comes below it, not on top of it.
    Palette* styles = palette("styles");
    ASSERT_TRUE(styles->isVisible());
    EXPECT_FALSE(styles->frameGeometry().intersects(props->frameGeometry()));
}

TEST_F(PalettePlaces, WithoutRoomBesideTheWindowAPaletteKeepsToTheRightEdgeOfTheWorkArea)
{
    form->setGeometry(form->screen()->availableGeometry());
    QApplication::processEvents();
    newDoc();
    Palette* props = palette("properties");
    ASSERT_TRUE(props->isVisible());
    EXPECT_EQ(props->frameGeometry().right(), form->workArea().right());
}

TEST_F(PalettePlaces, PlaceSizeAndAHiddenPaletteAreKeptAcrossTabsPagesAndRestarts)
{
    DocumentWindow* c = newDoc();
    Palette* props = palette("properties");
    ASSERT_TRUE(props->isVisible());
    props->move(40, 50);
    props->resize(300, 420);
    QApplication::processEvents();
    const QRect kept = props->geometry();
    // The user hides the style palette.
    form->runCommand("WindowStyles1");
    ASSERT_FALSE(palette("styles")->isVisible());

    // Another page, the Preview tab and back, another new window: it stays hidden, the
    // properties stay where they were.
    QDir().mkpath(QString::fromStdString(dir.file("site")));
    c->doc.settings.siteFolder = dir.file("site");
    addPage(c->doc, false, c->prefs);
    c->showPageAt(1);
    c->tabs->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_FALSE(palette("properties")->isVisible()); // stepped aside for the built page
    c->showPageAt(0);
    c->tabs->setCurrentIndex(0);
    QApplication::processEvents();
    newDoc();
    EXPECT_FALSE(palette("styles")->isVisible());
    EXPECT_TRUE(palette("properties")->isVisible());
    EXPECT_EQ(palette("properties")->geometry(), kept);

    restart();
    newDoc();
    EXPECT_FALSE(palette("styles")->isVisible());
    ASSERT_TRUE(palette("properties")->isVisible());
    EXPECT_EQ(palette("properties")->geometry(), kept);
    // Shown again by the user, it comes with the next document again.
    form->runCommand("WindowStyles1");
    EXPECT_TRUE(palette("styles")->isVisible());
    restart();
    newDoc();
    EXPECT_TRUE(palette("styles")->isVisible());
}

TEST_F(PalettePlaces, AWindowClosedOnItsPreviewTabLeavesThePalettesToTheNextDocument)
{
    DocumentWindow* c = newDoc();
    QDir().mkpath(QString::fromStdString(dir.file("site")));
    c->doc.settings.siteFolder = dir.file("site");
    c->tabs->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_FALSE(palette("properties")->isVisible());
    c->setModified(false);
    form->runCommand("FileClose1");
    QApplication::processEvents();
    ASSERT_TRUE(form->children().empty());
    newDoc();
    EXPECT_TRUE(palette("properties")->isVisible());
    EXPECT_TRUE(palette("styles")->isVisible());
}

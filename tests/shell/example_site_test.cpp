// The example site that scripts/run.sh opens: made at build time from the files that
// ship in examples/site by the program's own import code and writer, it opens in a
// document window and holds several pages, a master page, every kind of box and stored
// pictures, and it builds without asking about imported files.
#include "shell_fixture.h"

#include "imports/ImportManager.h"
#include "model/PageObjects.h"

#include <QDir>

#include <set>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

class ExampleSite : public ShellTest {
protected:
    // Opens a copy of the example made by the build, so the lock and the backup land in
    // the temporary folder; the copy refers to the same imported files.
    DocumentWindow* openExample()
    {
        const QString copy = QString::fromStdString(dir.file("example.bvd"));
        if (!QFile::copy(QString(BREVORA_BINARY_DIR) + "/examples/site/example.bvd", copy) || !form->openDocument(copy))
            return nullptr;
        return form->activeChild();
    }
};

} // namespace

TEST_F(ExampleSite, OpensWithEveryKindOfBox)
{
    DocumentWindow* c = openExample();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "example.bvd");
    int masters = 0, pages = 0;
    std::set<std::int32_t> kinds;
    int pictures = 0;
    for (PageHeaderList* p : c->doc.pages) {
        (p->master ? masters : pages) += 1;
        for (PageObjectBase* o : p->objects) {
            kinds.insert(o->objType);
            if (auto* pic = as<PictureBox>(o); pic && pic->pictureID != 0) {
                QImage img;
                pictures += c->storePictures().readPicture(pic->pictureID, img) ? 1 : 0;
            }
        }
    }
    EXPECT_GE(masters, 1);
    EXPECT_GE(pages, 3);
    EXPECT_EQ(kinds, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14}));
    EXPECT_GE(pictures, 4);
    // Every page draws, master page included.
    for (int i = 0; i < c->doc.pages.count(); ++i) {
        ASSERT_TRUE(c->showPageAt(i));
        EXPECT_FALSE(c->pageBitmap.isNull());
    }
}

TEST_F(ExampleSite, BuildsWithoutAskingAboutImportedFiles)
{
    DocumentWindow* c = openExample();
    ASSERT_NE(c, nullptr);
    // The pictures, the background and the menu it imported are where it says, as they were.
    int imported = 0;
    for (PageHeaderList* p : c->doc.pages) {
        imported += p->bgImage.empty() ? 0 : 1;
        for (PageObjectBase* o : p->objects) {
            if (auto* pic = as<PictureBox>(o); pic && !pic->file.empty())
                imported += QFile::exists(QString::fromStdString(pic->file)) ? 1 : -100;
            if (auto* media = as<MediaBox>(o); media && !media->mediaFile.empty())
                imported += QFile::exists(QString::fromStdString(media->mediaFile)) ? 1 : -100;
        }
    }
    EXPECT_GE(imported, 8);
    ImportContext imports;
    imports.pages = &c->doc.pages;
    EXPECT_FALSE(needsAttention(imports));

    c->doc.settings.siteFolder = dir.file("public");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(c->doc.settings.siteFolder)));
    ASSERT_TRUE(c->showPageAt(1)); // the home page, not the master page
    ASSERT_TRUE(buildWindowSite(*form, c));
    EXPECT_TRUE(ui.questions.empty()) << ui.questions.front().text;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    for (const char* page : {"index.html", "gallery.html", "contact.html", "menu.pdf", "tile.png"})
        EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file(std::string("public/") + page)))) << page;
}

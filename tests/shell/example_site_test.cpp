// The example site that scripts/run.sh opens: written by the program's own writer, it
// opens in a document window and holds several pages, a master page, every kind of box
// and stored pictures.
#include "shell_fixture.h"

#include "model/PageObjects.h"

#include <set>

using namespace brevora;
using brevora::test::ShellTest;

TEST_F(ShellTest, ExampleSiteOpensWithEveryKindOfBox)
{
    const QString example = QString(BREVORA_SOURCE_DIR) + "/examples/site/example.bvd";
    // Work on a copy, so the lock and backup land in the temporary folder.
    const QString copy = QString::fromStdString(dir.file("example.bvd"));
    ASSERT_TRUE(QFile::copy(example, copy));
    ASSERT_TRUE(form->openDocument(copy));
    TMDIChild* c = form->activeChild();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "example.bvd");
    int masters = 0, pages = 0;
    std::set<std::int32_t> kinds;
    int pictures = 0;
    for (PageHeaderList* p : c->doc.pages) {
        (p->master ? masters : pages) += 1;
        for (PageObjectBase* o : p->objects) {
            kinds.insert(o->objType);
            if (auto* pic = as<PicObj>(o); pic && pic->pictureID != 0) {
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

// HTML boxes rendered by the HTML engine and drawn from the kept picture.
#include "canvas/DocumentWindow.h"
#include "canvas/WebEngineRenderer.h"
#include "model/PageObjects.h"
#include "model/Pages.h"

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brevora;

TEST(WebEngine, HTMLBoxIsRenderedOnceAndRedrawnFromTheKeptPicture)
{
    Preferences prefs;
    DocumentWindow child(prefs);
    child.doc.settings.pageW = 400;
    child.doc.settings.pageH = 300;
    // The renderer is attached before prepare(). The box is appended straight into the page's
    // objects, and redrawAll paints it at once.
    child.setHTMLRenderer(std::make_unique<WebEngineRenderer>());
    ASSERT_TRUE(child.prepare());
    addPage(child.doc, false, prefs);
    child.showPageAt(0);
    auto box = std::make_unique<HtmlTextBox>();
    box->objID = 77;
    box->bBoxL = 150;
    box->bBoxT = 150;
    box->bBoxW = 120;
    box->bBoxH = 60;
    box->bgclr = 0xFFFF00; // cyan
    box->html = "<html><body style=\"margin:0\"><div style=\"width:40px;height:20px;background:#ff0000\"></div>"
                "<img src=\"pic.gif\"></body></html>";
    HtmlTextBox* h = static_cast<HtmlTextBox*>(child.currentPage->objects.append(std::move(box)));
    child.showGuides = false;
    child.redrawAll();
    // Until the engine delivers, the box shows its colour.
    EXPECT_EQ(child.pageBitmap.pixelColor(160, 155), QColor(0, 255, 255));

    QElapsedTimer clock;
    clock.start();
    // Pumps events in 50 ms slices for up to 30 seconds, until no HTML picture is pending. The
    // ASSERT stops the test if the time ran out.
    while (child.htmlImages().waiting() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(child.htmlImages().waiting());
    // The box starts at (150, 150), so (160, 155) lies inside the 40 x 20 red div. (250, 200) lies
    // outside it and still shows the background colour. The image source named in the HTML is
    // recorded in the box's workList.
    EXPECT_EQ(child.pageBitmap.pixelColor(160, 155), QColor(255, 0, 0));
    EXPECT_EQ(child.pageBitmap.pixelColor(250, 200), QColor(0, 255, 255));
    EXPECT_EQ(h->workList, std::vector<std::string>{"pic.gif"});

    // Redrawing uses the kept picture without asking the engine again.
    clock.restart();
    // The second redraw leaves nothing pending and takes less than one second.
    child.redrawAll();
    EXPECT_FALSE(child.htmlImages().waiting());
    EXPECT_EQ(child.pageBitmap.pixelColor(160, 155), QColor(255, 0, 0));
    EXPECT_LT(clock.elapsed(), 1000);
}

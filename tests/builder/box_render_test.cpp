// The box renderer and the site picture renderer: where the picture comes
// from, how it is scaled, framed, rotated and keyed, and the files written.
#include <gtest/gtest.h>

#include "builder/drawing/Rotation.h"
#include "builder/drawing/Resampling.h"
#include "builder/drawing/BoxRenderer.h"
#include "builder/site/SitePictureRenderer.h"
#include "builder/notation/StoredColour.h"
#include "imports/JpegDecoder.h"
#include "picture_test_support.h"
#include "recording_messenger.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QFile>

using namespace brevora;

namespace {

constexpr int kGreen = 0x00FF00;  // Windows layout
// In this layout red sits in the low byte, so 0x0000FF is drawn red, as the border test checks,
// while 0x00FF00 is green in either order.
constexpr int kRed = 0x0000FF;

// Left half red, right half blue: at width 20, x 0..9 are red and x 10..19 are blue. This lets the
// tests see where the picture landed and how it was scaled.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

class BoxRender : public testing::Test {
protected:
    void SetUp() override
    {
        test::ensureGuiApplication();
        picturePath = dir.file("picture.png");
        // The fixture puts a 20 x 10 picture in a 40 x 30 box on a green background, so picture,
        // box and background each have a known, distinct colour.
        ASSERT_TRUE(halves(20, 10).save(QString::fromStdString(picturePath), "PNG"));
        box.bBoxW = 40;
        box.bBoxH = 30;
        box.file = picturePath;
        box.bgclr = kGreen;
    }

    QImage render(const PictureSources& sources = {}) { return renderedPictureBox(box, sources, ui); }

    test::TempDir dir;
    std::string picturePath;
    PictureBox box;
    test::RecordingMessenger ui;
};

QRgb green() { return qRgb(0, 255, 0); }
QRgb red() { return qRgb(255, 0, 0); }
QRgb blue() { return qRgb(0, 0, 255); }

} // namespace

TEST_F(BoxRender, PictureFromFileIsDrawnAtItsOffsetOnTheBackground)
{
    box.offsetX = 5;
    box.offsetY = 4;
    const QImage image = render();
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(box.storedWidth, 20);
    EXPECT_EQ(box.storedHeight, 10);
    // At offset (5,4) the 20 x 10 picture covers x 5..24 and y 4..13, with red at 5..14 and blue
    // at 15..24. The background shows to the left, to the right and below.
    EXPECT_EQ(image.pixel(5, 4), red());
    EXPECT_EQ(image.pixel(14, 13), red());
    EXPECT_EQ(image.pixel(15, 4), blue());
    EXPECT_EQ(image.pixel(24, 13), blue());
    EXPECT_EQ(image.pixel(25, 4), green());
    EXPECT_EQ(image.pixel(5, 14), green());
    EXPECT_EQ(image.pixel(4, 4), green());
}

TEST_F(BoxRender, ScalesStretchThePicture)
{
    box.scaleX = 2.0;
    box.scaleY = 1.5;
    const QImage image = render();
    // Scaled 2 x 1.5, the picture becomes 40 x 15: red for x 0..19, blue for x 20..39, and the
    // background from row 15 down.
    EXPECT_EQ(image.pixel(19, 14), red());
    EXPECT_EQ(image.pixel(20, 0), blue());
    EXPECT_EQ(image.pixel(39, 14), blue());
    EXPECT_EQ(image.pixel(0, 15), green());
}

TEST_F(BoxRender, StoredProxyIsScaledByThePictureFactorWhenTheFileIsMissing)
{
    const std::string store = dir.file("swap.tmp");
    const std::string document = dir.file("site.bvd");
    test::writeFile(document, "document");
    ASSERT_TRUE(PictureStore(ui).addPicture(store, "picture.png", halves(10, 5), 4242));
    box.pictureID = 4242;
    box.pictureFactor = 0.5;
    box.file = dir.file("moved-away.png");
    // The store copy is 10 x 5, and with factor 0.5 it is drawn 20 x 10: red to x 9, blue to x 19,
    // green from x 20 and from row 10. storedWidth records the copy's own 10.
    const QImage image = render({document, store});
    EXPECT_EQ(box.storedWidth, 10);
    EXPECT_EQ(image.pixel(9, 9), red());
    EXPECT_EQ(image.pixel(19, 9), blue());
    EXPECT_EQ(image.pixel(20, 0), green());
    EXPECT_EQ(image.pixel(0, 10), green());

    // With the file present the builder prefers it, unreduced.
    box.file = picturePath;
    const QImage fromFile = render({document, store});
    EXPECT_EQ(box.storedWidth, 20);
    // From the 20 x 10 file the factor is not applied: x 19 is still blue and row 10 is
    // background.
    EXPECT_EQ(fromFile.pixel(19, 9), blue());
    EXPECT_EQ(fromFile.pixel(0, 10), green());
}

TEST_F(BoxRender, UnreadablePictureLeavesTheBackgroundAndFactorZeroBecomesOne)
{
    box.file = dir.file("gone.png");
    box.pictureFactor = 0;
    box.storedWidth = 77;
    const QImage image = render();
    // Neither the file nor a store gives a picture, so only the background is drawn, and
    // storedWidth keeps its earlier 77 because nothing was loaded.
    EXPECT_EQ(image.pixel(0, 0), green());
    EXPECT_EQ(image.pixel(39, 29), green());
    // The factor of 0 is replaced by 1 even though no picture was read.
    EXPECT_EQ(box.pictureFactor, 1.0);
    EXPECT_EQ(box.storedWidth, 77);
    box.bgclr = kNoColour;
    EXPECT_EQ(render().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(BoxRender, BilinearReductionOfUnsavedDocumentsAveragesAreas)
{
    QImage stripes(8, 8, QImage::Format_RGB888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 100));
    // Alternating columns of (200,0,0) and (0,0,100): halving with area averaging turns each 2 x 2
    // block into (100,0,50).
    ASSERT_TRUE(stripes.save(QString::fromStdString(picturePath), "PNG"));
    box.scaleX = 0.5;
    box.scaleY = 0.5;
    box.bilinear = true;
    const QImage averaged = render();
    QImage expected(40, 30, QImage::Format_RGB888);
    expected.fill(green());
    // The expected image comes from calling downscaleAreaAverage directly on the same 4 x 4
    // corner, so the render must match it exactly over 6 x 6 pixels, including the green around
    // it.
    downscaleAreaAverage(stripes, expected, QRect(0, 0, 4, 4), stripes.rect());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(averaged.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(averaged.pixel(1, 1), qRgb(100, 0, 50));
    // A saved document stretches instead.
    test::writeFile(dir.file("saved.bvd"), "x");
    // A document file that exists counts as saved, and then the halving stretches instead of
    // averaging, so (1,1) differs.
    const QImage stretched = render({dir.file("saved.bvd"), dir.file("swap.tmp")});
    EXPECT_NE(stretched.pixel(1, 1), qRgb(100, 0, 50));
}

TEST_F(BoxRender, BordersFollowTheirWidth)
{
    box.file = dir.file("none.png");
    box.brdsize = 1;
    box.brdclr = kRed;
    QImage image = render();
    // A one-pixel border lies on the outermost pixels: every edge is red, and (1,1) is background
    // again.
    EXPECT_EQ(image.pixel(0, 0), red());
    EXPECT_EQ(image.pixel(39, 15), red());
    EXPECT_EQ(image.pixel(20, 29), red());
    EXPECT_EQ(image.pixel(1, 1), green());

    box.brdsize = 4;  // path through (2, 2) .. (38, 28), four pixels wide
    image = render();
    // A four-wide border centred on the path at x 2 and x 38 covers x 0..3 and x 36..39, so x 4
    // and x 35 remain background.
    for (int x : {0, 3, 36, 39})
        EXPECT_EQ(image.pixel(x, 15), red()) << x;
    EXPECT_EQ(image.pixel(4, 15), green());
    EXPECT_EQ(image.pixel(35, 15), green());
}

TEST_F(BoxRender, RotationKeepsTheBoxSizeAndFillsWithTheBackground)
{
    box.bBoxW = 40;
    box.bBoxH = 20;
    const QImage straight = render();
    box.rotation = 90;
    const QImage turned = render();
    ASSERT_EQ(turned.size(), QSize(40, 20));
    QImage expected;
    rotateBitmap(green(), straight, expected, 90, 20, 10);
    // The turned render must equal rotateBitmap applied to the straight render with a green fill,
    // so a change to either shows up here.
    EXPECT_EQ(turned, expected);
    EXPECT_EQ(turned.pixel(2, 10), green());
    box.bgclr = kNoColour;
    EXPECT_EQ(render().pixel(2, 10), qRgb(255, 255, 255));
}

TEST_F(BoxRender, TransparentColourIsLeftOutAndCanvasPlacementUsesTheBoxPosition)
{
    box.transparentColor = kRed;  // the picture's red half shows what lies below
    box.bBoxL = 100;
    box.bBoxT = 50;
    QImage page(200, 100, QImage::Format_RGB888);
    page.fill(qRgb(1, 2, 3));
    // Drawn into a 200 x 100 page at (100,50), the red half at x 100..109 is keyed out and blue
    // starts at x 110. Outside the 40 x 30 box, the page keeps its own colour.
    renderPictureBox(box, page, {}, false, true, ui);
    EXPECT_EQ(page.pixel(100, 50), qRgb(1, 2, 3));    // red: keyed out
    EXPECT_EQ(page.pixel(110, 50), blue());
    EXPECT_EQ(page.pixel(100, 70), qRgb(255, 255, 255));  // no background fill when keyed
    EXPECT_EQ(page.pixel(99, 50), qRgb(1, 2, 3));
    EXPECT_EQ(page.pixel(140, 50), qRgb(1, 2, 3));
}

TEST_F(BoxRender, SiteRendererWritesTextPictures)
{
    SitePictureRenderer renderer("");
    GraphicTextBox text;
    text.bBoxW = 100;
    text.bBoxH = 30;
    text.text = "Hello";
    text.bgclr = kNoColour;
    const std::string gifPath = dir.file("txt5.gif");
    // The 100 x 30 box is written as 99 x 29, and the transparent index is the one found at pixel
    // (1,1), row-major at 1*99+1.
    RenderResult result = renderer.writeTextBox(text, gifPath, true, PointXY{1, 1}, ui);
    ASSERT_TRUE(result.ok) << result.error;
    auto gif = test::decodeGifWithGiflib(QByteArray::fromStdString(test::readFile(gifPath)));
    ASSERT_TRUE(gif && gif->transparentIndex);
    EXPECT_EQ(gif->width, 99);
    EXPECT_EQ(gif->height, 29);
    EXPECT_EQ(*gif->transparentIndex, gif->indices[1 * 99 + 1]);

    text.bgclr = kGreen;
    ASSERT_TRUE(renderer.writeTextBox(text, gifPath, true, std::nullopt, ui).ok);
    gif = test::decodeGifWithGiflib(QByteArray::fromStdString(test::readFile(gifPath)));
    ASSERT_TRUE(gif);
    EXPECT_FALSE(gif->transparentIndex);
    EXPECT_EQ(gif->pixel(50, 20), green());

    const std::string jpgPath = dir.file("txt5.jpg");
    ASSERT_TRUE(renderer.writeTextBox(text, jpgPath, false, std::nullopt, ui).ok);
    QImage decoded;
    ASSERT_TRUE(decodeJpeg(QByteArray::fromStdString(test::readFile(jpgPath)), decoded));
    EXPECT_EQ(decoded.size(), QSize(99, 29));

    result = renderer.writeTextBox(text, dir.file("no-folder/txt5.jpg"), false, std::nullopt, ui);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no-folder"), std::string::npos);
}

TEST_F(BoxRender, SiteRendererWritesPictureBoxes)
{
    const std::string store = dir.file("swap.tmp");
    SitePictureRenderer renderer(store);
    box.bgclr = kNoColour;
    const std::string boxPath = dir.file("pic1.gif");
    // With no document and point (2,2), the colour there, the picture's red, becomes transparent.
    // The GIF takes the box width of 40, not the picture's 20.
    RenderResult result = renderer.writePictureBox(box, "", boxPath, true, PointXY{2, 2}, ui);
    ASSERT_TRUE(result.ok) << result.error;
    auto gif = test::decodeGifWithGiflib(QByteArray::fromStdString(test::readFile(boxPath)));
    ASSERT_TRUE(gif && gif->transparentIndex);
    EXPECT_EQ(gif->palette[std::size_t(*gif->transparentIndex)], red());  // (2, 2) is on the red half
    EXPECT_EQ(gif->width, 40);
    EXPECT_EQ(box.storedWidth, 20);

    // The store copy, when the file has gone, scaled by the picture factor.
    const std::string document = dir.file("site.bvd");
    test::writeFile(document, "document");
    ASSERT_TRUE(PictureStore(ui).addPicture(store, "picture.png", halves(10, 5), 99));
    box.pictureID = 99;
    box.pictureFactor = 0.5;
    box.file = dir.file("gone.png");
    box.bgclr = kGreen;
    ASSERT_TRUE(renderer.writePictureBox(box, document, dir.file("pic2.jpg"), false, std::nullopt, ui).ok);
    QImage decoded;
    ASSERT_TRUE(decodeJpeg(QByteArray::fromStdString(test::readFile(dir.file("pic2.jpg"))), decoded));
    EXPECT_EQ(decoded.size(), QSize(40, 30));
    // JPEG is lossy, so each colour is checked only as a channel above 200: red at (4,4), blue at
    // (15,4), and the green background at (30,20) past the 20 x 10 picture.
    EXPECT_GT(qRed(decoded.pixel(4, 4)), 200);
    EXPECT_GT(qBlue(decoded.pixel(15, 4)), 200);
    EXPECT_GT(qGreen(decoded.pixel(30, 20)), 200);

    box.bBoxW = 0;  // no area: still a file, one pixel
    ASSERT_TRUE(renderer.writePictureBox(box, document, dir.file("pic3.jpg"), false, std::nullopt, ui).ok);
    ASSERT_TRUE(decodeJpeg(QByteArray::fromStdString(test::readFile(dir.file("pic3.jpg"))), decoded));
    EXPECT_EQ(decoded.size(), QSize(1, 1));
}

// Rendering graphic text boxes: size, background, border, font aliases,
// alignment and word wrap.
#include <gtest/gtest.h>

#include "builder/encoding/GifWriter.h"
#include "builder/drawing/TextRender.h"
#include "builder/notation/StoredColour.h"
#include "picture_test_support.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace brevora;

namespace {

class TextRender : public testing::Test {
protected:
    // Rendering text needs fonts and a painter, so a GUI application must exist before each test.
    void SetUp() override { test::ensureGuiApplication(); }

    // Builds a 100×30 box of black 12-point Arial; align 0 is left, 1 centre and 2 right.
    static TextLook look(const QString& text, int align = 0)
    {
        TextLook box;
        box.width = 100;
        box.height = 30;
        box.fontName = "Arial";
        box.fontSize = 12;
        box.textColor = 0x000000;
        box.align = align;
        box.text = text;
        return box;
    }
};

// A pixel counts as ink when its grey level is below 128, the midpoint of 0 to 255.
bool dark(QRgb c) { return qGray(c) < 128; }

// Columns and rows holding dark (ink) pixels.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST_F(TextRender, PublishedTextPictureIsOnePixelSmaller)
{
    const QImage rendered = renderText(look("Hello"));
    ASSERT_EQ(rendered.size(), QSize(100, 30));
    // Publishing trims one pixel from the width and height, so 100×30 becomes 99×29, but a 1×1
    // image is kept as it is.
    EXPECT_EQ(publishedTextImage(rendered).size(), QSize(99, 29));
    QImage tiny(1, 1, QImage::Format_RGB888);
    EXPECT_EQ(publishedTextImage(tiny).size(), QSize(1, 1));
}

TEST_F(TextRender, BackgroundAndBorder)
{
    TextLook box = look("");
    EXPECT_EQ(renderText(box).pixel(50, 15), qRgb(255, 255, 255));
    box.bgclr = 0x0000FF;  // red in the Windows layout
    box.brdsize = 1;
    box.brdclr = 0xFF0000;  // blue
    const QImage image = renderText(box);
    EXPECT_EQ(image.pixel(50, 15), qRgb(255, 0, 0));
    // A one-pixel closed path through (0, 0), (W, 0), (W, H), (0, H): the
    // top and left edges fall inside the box.
    EXPECT_EQ(image.pixel(50, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 15), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(98, 15), qRgb(255, 0, 0));

    // A 4-pixel border covers columns 0 to 3, leaves column 4 to the fill and also reaches the
    // last column, 99.
    box.brdsize = 4;
    const QImage thick = renderText(box);
    for (int x : {0, 3})
        EXPECT_EQ(thick.pixel(x, 15), qRgb(0, 0, 255)) << x;
    EXPECT_EQ(thick.pixel(4, 15), qRgb(255, 0, 0));
    EXPECT_EQ(thick.pixel(99, 15), qRgb(0, 0, 255));
}

TEST_F(TextRender, ArialFallsBackToLiberationSans)
{
    const QFont font = boxFont("Arial", 12, true, false, false);
    // Point size 12 is expected to become pixel size 16; the third flag turns on bold.
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_TRUE(font.bold());
    if (!QFontDatabase::hasFamily("Arial")) {
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
    }
    // Courier New must resolve to a fixed-pitch face, whatever family stands in for it.
    EXPECT_EQ(QFontInfo(boxFont("Courier New", 10, false, false, false)).fixedPitch(), true);
}

TEST_F(TextRender, AlignmentPlacesTheText)
{
    const QRect left = inkBounds(renderText(look("Hi", 0)));
    const QRect centre = inkBounds(renderText(look("Hi", 1)));
    const QRect right = inkBounds(renderText(look("Hi", 2)));
    ASSERT_FALSE(left.isEmpty() || centre.isEmpty() || right.isEmpty());
    EXPECT_LT(left.left(), 5);
    EXPECT_GT(right.right(), 94);
    EXPECT_NEAR(centre.center().x(), 50, 4);
    EXPECT_LT(left.top(), 8);  // text starts at the top
}

TEST_F(TextRender, LongTextWrapsAtWordsAndLinesBreakAtCarriageReturns)
{
    TextLook box = look("one two three four five six seven");
    // The taller box leaves room for every wrapped line, so the ink height shows how many lines
    // were drawn.
    box.height = 200;
    const QRect wrapped = inkBounds(renderText(box));
    const QRect single = inkBounds(renderText(look("one")));
    EXPECT_GT(wrapped.height(), 2 * single.height());
    EXPECT_LE(wrapped.right(), 99);

    // A CR LF pair starts a new line even though the text is short enough to fit on one.
    box.text = "a\r\nb";
    const QRect twoLines = inkBounds(renderText(box));
    EXPECT_GT(twoLines.height(), single.height());
}

TEST_F(TextRender, TransparentTextBoxGifUsesThePixelAtOneOne)
{
    const QImage published = publishedTextImage(renderText(look("Transparent")));
    EncodingOptions options;
    // The pixel at (1, 1) of the published picture sets the transparent colour, here the white
    // background.
    const auto gif = test::decodeGifWithGiflib(encodeGif(options, published, QPoint(1, 1)));
    ASSERT_TRUE(gif && gif->transparentIndex);
    EXPECT_EQ(gif->palette[std::size_t(*gif->transparentIndex)], qRgb(255, 255, 255));
}

TEST(TextRenderWithoutFonts, EmptyBoxFailsWithAReason)
{
    test::ensureGuiApplication();
    std::string error;
    TextLook box;
    // A default TextLook cannot be drawn; the call returns a null image and fills in the error
    // text.
    EXPECT_TRUE(renderText(box, &error).isNull());
    EXPECT_FALSE(error.empty());
}

TEST(TextLook, StoredTextThatIsNotUtf8IsWindows1252)
{
    GraphicTextBox box;
    // Bytes that are not valid UTF-8 are read as Windows-1252, giving "café €"; valid UTF-8 passes
    // through unchanged.
    box.text = "caf\xe9 \x80";
    box.fontName = "Arial";
    EXPECT_EQ(textLookOf(box).text, QString::fromUtf8("café €"));
    box.text = "café";
    EXPECT_EQ(textLookOf(box).text, QString::fromUtf8("café"));
}

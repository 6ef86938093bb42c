// The GIF writer: files decode in giflib and GraphicsMagick, palettes,
// dither modes, colour counts, transparency and the two code streams.
#include <gtest/gtest.h>

#include "builder/encoding/GifCodeStream.h"
#include "builder/encoding/GifPalettes.h"
#include "builder/encoding/GifWriter.h"
#include "imports/MagickDecoder.h"
#include "picture_test_support.h"
#include "test_support.h"

#include <QFile>
#include <set>

using namespace brevora;
using brevora::test::decodeGifWithGiflib;

namespace {

// Sets only the four GIF fields. The defaults are an adaptive palette, Floyd–Steinberg, 256
// colours and LZW. Arguments override from the left, so a test that wants RLE must also pass the
// palette, dither and count before it.
EncodingOptions gifOptions(int palette = kGifAdaptive, int dither = GifDitherFloydSteinberg,
                           int colours = 256, int compression = kGifLZW)
{
    EncodingOptions options;
    options.gifPalette = palette;
    options.gifDither = dither;
    options.gifColors = colours;
    options.gifCompression = compression;
    return options;
}

// Maps each decoded index through the palette and keeps the distinct results. Palette entries that
// no pixel points at are not counted. This lets tests separate the colours a picture really shows
// from the table length, which the one-colour case shows can be larger.
std::set<QRgb> coloursUsed(const test::DecodedGif& gif)
{
    std::set<QRgb> used;
    for (std::uint8_t i : gif.indices)
        used.insert(gif.palette[i]);
    return used;
}

// Averages the green channel over every decoded pixel. On a flat grey source, a dithered result
// should average back to about the source level.
double meanGreen(const test::DecodedGif& gif)
{
    double sum = 0;
    for (std::uint8_t i : gif.indices)
        sum += qGreen(gif.palette[i]);
    return sum / double(gif.indices.size());
}

} // namespace

// Both code streams are tried on the same picture. The writer's adaptive 256-colour palette must
// hold the source's few colours exactly, so every pixel must equal the source in both giflib and
// GraphicsMagick, not merely be close.
TEST(GifWriter, PictureOfFewColoursRoundTripsExactlyInGiflibAndGraphicsMagick)
{
    const QImage source = test::runsImage(203, 61);
    for (int compression : {kGifLZW, kGifRLE}) {
        SCOPED_TRACE(compression);
        const QByteArray bytes = encodeGif(gifOptions(kGifAdaptive, GifDitherFloydSteinberg, 256, compression), source);
        ASSERT_TRUE(bytes.startsWith("GIF89a"));
        const auto gif = decodeGifWithGiflib(bytes);
        ASSERT_TRUE(gif);
        ASSERT_EQ(gif->width, 203);
        ASSERT_EQ(gif->height, 61);
        QImage magick;
        // A second, separate decoder must agree pixel by pixel, so the stream has to be readable
        // by more than one reader.
        ASSERT_TRUE(decodeWithMagick(bytes, "GIF", magick));
        ASSERT_EQ(magick.size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                ASSERT_EQ(gif->pixel(x, y), source.pixel(x, y)) << x << "," << y;
                ASSERT_EQ(magick.pixel(x, y), source.pixel(x, y)) << x << "," << y;
            }
    }
}

// Four pictures are each encoded with the adaptive and web palettes. The RLE and LZW streams must
// give identical palettes and index arrays. Only the bottom-right pixel is read back through
// GraphicsMagick, which still requires the RLE stream to be decodable through to its last pixel.
TEST(GifWriter, RleStreamDecodesToTheSamePixelsAsItsLzwTwin)
{
    const QImage sources[] = {test::photoLikeImage(317, 203), test::runsImage(640, 90),
                              test::noiseImage(150, 140, 256), test::noiseImage(77, 31, 2)};
    for (const QImage& source : sources) {
        for (int palette : {kGifAdaptive, kGifWeb216}) {
            const auto lzw = decodeGifWithGiflib(encodeGif(gifOptions(palette, GifDitherFloydSteinberg, 256, kGifLZW), source));
            const QByteArray rleBytes = encodeGif(gifOptions(palette, GifDitherFloydSteinberg, 256, kGifRLE), source);
            const auto rle = decodeGifWithGiflib(rleBytes);
            ASSERT_TRUE(lzw && rle);
            EXPECT_EQ(rle->palette, lzw->palette);
            EXPECT_EQ(rle->indices, lzw->indices);
            QImage magick;
            ASSERT_TRUE(decodeWithMagick(rleBytes, "GIF", magick));
            EXPECT_EQ(magick.pixel(magick.width() - 1, magick.height() - 1),
                      rle->pixel(rle->width - 1, rle->height - 1));
        }
    }
}

TEST(GifWriter, RleCompressesRunsAndLzwCompressesBetterStill)
{
    // Dither mode is passed as the bare value 1 here. The same input is encoded both ways so the
    // two sizes compare like with like.
    const QImage source = test::runsImage(640, 90);
    const QByteArray lzw = encodeGif(gifOptions(kGifAdaptive, 1, 256, kGifLZW), source);
    const QByteArray rle = encodeGif(gifOptions(kGifAdaptive, 1, 256, kGifRLE), source);
    // Four colours need 2 bits a pixel uncoded; runs of 37 must do far better.
    EXPECT_LT(rle.size(), 640 * 90 / 4 / 4);
    // Worked bound: 640 × 90 = 57600 pixels at 2 bits is 14400 bytes, and dividing by four again
    // leaves 3600 bytes that RLE must stay under. LZW must then come out smaller still.
    EXPECT_LT(lzw.size(), rle.size());
}

TEST(GifWriter, Web216PaletteUsesOnlyWebSafeColours)
{
    // The photo-like picture has many shades, so a web-palette result must spread over many cube
    // colours.
    const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(kGifWeb216), test::photoLikeImage(120, 80)));
    ASSERT_TRUE(gif);
    // In 0..255, v % 51 == 0 holds only for the six levels 0, 51, 102, 153, 204 and 255. These are
    // the six levels per channel of a 6 × 6 × 6 = 216-colour cube.
    const auto webSafe = [](int v) { return v % 51 == 0; };
    const std::set<QRgb> used = coloursUsed(*gif);
    // More than 20 distinct colours shows the photo was not collapsed to a handful of entries.
    EXPECT_GT(used.size(), 20u);
    for (QRgb c : used)
        EXPECT_TRUE(webSafe(qRed(c)) && webSafe(qGreen(c)) && webSafe(qBlue(c))) << std::hex << c;
}

// The fixed Windows table must have 256 distinct entries, with black first, white last and set
// colours at indices 1 and 8. It must also contain every web-palette colour. A GIF written with it
// must carry the table unchanged.
TEST(GifWriter, Windows256PaletteHoldsTheStaticColoursAndTheCube)
{
    const Palette& palette = windowsPalette();
    ASSERT_EQ(palette.size(), 256u);
    // Turning the entries into a set removes repeats, so a size of 256 means no colour appears
    // twice.
    EXPECT_EQ(std::set<QRgb>(palette.begin(), palette.end()).size(), 256u);
    EXPECT_EQ(palette.front(), qRgb(0, 0, 0));
    EXPECT_EQ(palette.back(), qRgb(255, 255, 255));
    EXPECT_EQ(palette[1], qRgb(0x80, 0, 0));
    EXPECT_EQ(palette[8], qRgb(0xC0, 0xDC, 0xC0));
    for (QRgb c : webPalette())
        EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end());
    const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(kGifWindows256), test::photoLikeImage(64, 64)));
    ASSERT_TRUE(gif);
    // The whole table is compared, so the writer may neither trim nor reorder it, even though a 64
    // × 64 picture uses fewer colours.
    EXPECT_EQ(gif->palette, palette);
}

TEST(GifWriter, AdaptivePaletteHonoursTheColourCount)
{
    const QImage photo = test::photoLikeImage(160, 120);
    // For each count, the colours in use must not exceed the count. The table must have between 2
    // and 2 × max(2, count) entries, which leaves room for padding. For example, a count of 100
    // allows up to 200 entries, and a count of 1 allows 2 to 4.
    for (int colours : {1, 2, 16, 100, 256}) {
        SCOPED_TRACE(colours);
        const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(kGifAdaptive, 1, colours), photo));
        ASSERT_TRUE(gif);
        EXPECT_LE(coloursUsed(*gif).size(), std::size_t(colours));
        EXPECT_GE(gif->palette.size(), 2u);
        EXPECT_LE(gif->palette.size(), std::size_t(std::max(2, colours)) * 2);
    }
    // More colours, closer to the picture.
    const auto error = [&](int colours) {
        const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(kGifAdaptive, GifDitherNearest, colours), photo));
        double sum = 0;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                sum += std::abs(qRed(gif->pixel(x, y)) - qRed(photo.pixel(x, y)))
                    + std::abs(qGreen(gif->pixel(x, y)) - qGreen(photo.pixel(x, y)))
                    + std::abs(qBlue(gif->pixel(x, y)) - qBlue(photo.pixel(x, y)));
        // Dividing by three times the pixel count gives the mean error per channel, in levels from
        // 0 to 255.
        return sum / (3.0 * photo.width() * photo.height());
    };
    EXPECT_LT(error(256), error(16));
    // GraphicsMagick's own 256-colour reduction of this picture is 5.2 off.
    EXPECT_LT(error(256), 5.5);
}

// Each case gives a dither mode and says whether the flat grey must come out as a mix of colours
// or as one nearest colour. The value 42 is no named mode, yet it is expected to dither.
TEST(GifWriter, DitherModesSpreadTheErrorOrKeepTheNearestColour)
{
    // Grey 128 lies between the web levels 102 and 153.
    QImage grey(48, 48, QImage::Format_RGB888);
    grey.fill(qRgb(128, 128, 128));
    struct Case {
        int mode;
        bool dithers;
    };
    const Case cases[] = {{GifDitherNearest, false},    {GifDitherFloydSteinberg, true},
                          {GifDitherStucki, true},      {GifDitherSierra, true},
                          {GifDitherJarvisJudiceNinke, true}, {GifDitherStevensonArce, true},
                          {GifDitherBurkes, true},      {GifDitherOrdered, true},
                          {GifDitherNone, false},       {42, true}};
    // Dithering modes must use at least two cube colours whose mean green stays within 4 of 128.
    // Nearest and None must use only 153, because 153 − 128 = 25 is smaller than 128 − 102 = 26.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(kGifWeb216, c.mode), grey));
        ASSERT_TRUE(gif);
        if (c.dithers) {
            EXPECT_GE(coloursUsed(*gif).size(), 2u);
            EXPECT_NEAR(meanGreen(*gif), 128.0, 4.0);
        } else {
            EXPECT_EQ(coloursUsed(*gif), std::set<QRgb>{qRgb(153, 153, 153)});
        }
    }
}

TEST(GifWriter, TransparentIndexIsTheColourAtThePoint)
{
    const QImage source = test::runsImage(100, 30);
    // For each point, the transparent index must equal the index of the pixel there, and its
    // palette entry must be the source colour there. The row-major offset is y × 100 + x, so (75,
    // 12) reads index 1275.
    for (const QPoint point : {QPoint(1, 1), QPoint(40, 3), QPoint(99, 29), QPoint(75, 12)}) {
        // The points all have distinct x values, so x alone names the failing case.
        SCOPED_TRACE(point.x());
        const auto gif = decodeGifWithGiflib(encodeGif(gifOptions(), source, point));
        ASSERT_TRUE(gif && gif->transparentIndex);
        EXPECT_EQ(*gif->transparentIndex, gif->indices[std::size_t(point.y() * 100 + point.x())]);
        EXPECT_EQ(gif->palette[std::size_t(*gif->transparentIndex)], source.pixel(point));
    }
    // Without a point, no transparent index is written.
    const auto opaque = decodeGifWithGiflib(encodeGif(gifOptions(), source));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->transparentIndex);
    // x = 100 lies just past the 100-pixel width. Such a point gives an opaque file, not a
    // failure.
    const auto outside = decodeGifWithGiflib(encodeGif(gifOptions(), source, QPoint(100, 5)));
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->transparentIndex);
}

// A successful write leaves a whole file that giflib decodes. A path in a folder that does not
// exist must fail, name that path in the error text and leave no file behind. A null QImage must
// also fail.
TEST(GifWriter, WritesWholeFilesAndReportsUnwritablePaths)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("txt1.gif"));
    std::string error;
    ASSERT_TRUE(writeGif(gifOptions(), path, test::runsImage(20, 10), QPoint(1, 1), &error)) << error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(decodeGifWithGiflib(file.readAll()));

    const QString unwritable = QString::fromStdString(dir.file("missing-folder/pic1.gif"));
    // std::nullopt asks for no transparent colour.
    EXPECT_FALSE(writeGif(gifOptions(), unwritable, test::runsImage(20, 10), std::nullopt, &error));
    EXPECT_NE(error.find("missing-folder/pic1.gif"), std::string::npos) << error;
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_FALSE(writeGif(gifOptions(), path, QImage(), std::nullopt, &error));
}

TEST(GifCodeStream, SmallestCodeSizeAndEmptyPicturesStayValid)
{
    // One-colour pictures still get a two-entry table and a 2-bit code size.
    QImage black(5, 3, QImage::Format_RGB888);
    black.fill(Qt::black);
    // A count of 1 with dither value 1 on a solid black picture.
    const QByteArray bytes = encodeGif(gifOptions(kGifAdaptive, 1, 1), black);
    const auto gif = decodeGifWithGiflib(bytes);
    ASSERT_TRUE(gif);
    // The table is still two entries long, although only black is in use.
    EXPECT_EQ(gif->palette.size(), 2u);
    EXPECT_EQ(coloursUsed(*gif), std::set<QRgb>{qRgb(0, 0, 0)});
    // Both coders must return a non-empty stream for an empty index list at the smallest code
    // size, 2.
    EXPECT_FALSE(lzwCodeStream({}, 2).empty());
    EXPECT_FALSE(rleCodeStream({}, 2).empty());
}

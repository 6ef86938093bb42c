// loadPicture and the decoder table: every supported format decodes to the
// fixture's pixels; damaged, hostile and unknown files fail as they must.
#include <gtest/gtest.h>

#include "imports/EpsPreview.h"
#include "imports/JpegDecoder.h"
#include "imports/PictureFormats.h"
#include "imports/PictureLimits.h"
#include "imports/PictureLoader.h"
#include "test_support.h"

#include <QFile>
#include <fstream>
#include <optional>
#include <string>

using namespace brevora;

namespace {

// Builds a path into the pictures folder of the test data directory fixed at build time.
QString fixture(const char* name)
{
    return QString::fromUtf8(BREVORA_TEST_DATA) + "/pictures/" + QString::fromUtf8(name);
}

// The 7 x 5 patterns written by tests/fixtures/pictures/make_pictures.py.
QRgb patternColour(int x, int y) { return qRgb(x * 40, y * 60, 255 - (x * 20 + y * 10)); }
// Grey rises 30 per column and 10 per row, reaching 220 at (6, 4).
QRgb greyColour(int x, int y) { return qRgb(x * 30 + y * 10, x * 30 + y * 10, x * 30 + y * 10); }
// A checkerboard with white at (0, 0).
QRgb bitonalColour(int x, int y) { return (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }
// Inks c = 30x, m = 40y, y = 100, k = 20 out of 255, printed on white.
QRgb inkColour(int x, int y)
{
    // Each ink leaves 255 - ink of white, then the fixed k of 20 scales that by 235/255 with
    // integer division: no cyan at x = 0 gives 255 * 235 / 255 = 235 red, and the yellow of 100
    // gives 155 * 235 / 255 = 142 blue everywhere.
    const auto paper = [](int ink) { return (255 - ink) * (255 - 20) / 255; };
    return qRgb(paper(x * 30), paper(y * 40), paper(100));
}

enum class Pattern { Colour, Grey, Bitonal, Inks };

// Gives the pixel a decoder should produce at (x, y) for a fixture's pattern; the return after the
// switch is reached only for a value outside the enum.
QRgb expected(Pattern pattern, int x, int y)
{
    switch (pattern) {
    case Pattern::Colour: return patternColour(x, y);
    case Pattern::Grey: return greyColour(x, y);
    case Pattern::Bitonal: return bitonalColour(x, y);
    case Pattern::Inks: return inkColour(x, y);
    }
    return 0;
}

// The largest difference over the three channels, so one tolerance bounds every channel: (10, 0,
// 0) and (0, 5, 0) are 10 apart.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Reads the VmHWM line of the Linux process status; stol skips the spaces and stops at the unit,
// giving kibibytes, or -1 when the line is absent.
long peakResidentKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Resets the peak that peakResidentKib reads; false when clear_refs cannot be written, so the
// memory test skips.
bool resetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

} // namespace

// A path and the decoder it should select, or nullopt when no row matches.
struct DecoderCase {
    const char* path;
    std::optional<PictureDecoder> decoder;
};

TEST(PictureFormats, ExtensionChoosesTheFirstMatchingRow)
{
    // Only the last extension after the final slash counts, in any letter case: archive.tar.gif is
    // a GIF, x.jpg.txt is not, a folder named .jpg does not count, and a trailing dot matches
    // nothing.
    const DecoderCase cases[] = {
        {"/p/photo.jpeg", PictureDecoder::Jpeg},
        {"/p/PHOTO.JPG", PictureDecoder::Jpeg},
        {"/p/scan.pbm", PictureDecoder::PortablePixmap},
        {"/p/scan.PGM", PictureDecoder::PortablePixmap},
        {"/p/fax.Fax", PictureDecoder::Tiff},
        {"/p/a.tiff", PictureDecoder::Tiff},
        {"/p/drawing.eps", PictureDecoder::EpsTiffPreview},
        {"/p/x.rgba", PictureDecoder::Sgi},
        {"/p/x.bw", PictureDecoder::Sgi},
        {"/p/x.pic", PictureDecoder::AnimatorCel},
        {"/p/x.win", PictureDecoder::Targa},
        {"/p/x.pcc", PictureDecoder::Pcx},
        {"/p/x.pcd", PictureDecoder::PhotoCd},
        {"/p/x.pal", PictureDecoder::DrHaloCut},
        {"/p/x.rpf", PictureDecoder::WavefrontRla},
        {"/p/x.pdd", PictureDecoder::Photoshop},
        {"/p/x.psp", PictureDecoder::PaintShopPro},
        {"/p/x.png", PictureDecoder::Png},
        {"/p/x.giff", PictureDecoder::Gif},
        {"/p/x.rle", PictureDecoder::WindowsBitmap},
        {"/p/x.dib", PictureDecoder::WindowsBitmap},
        {"/p/archive.tar.gif", PictureDecoder::Gif},
        {"/p/x.webp", std::nullopt},
        {"/p/x.jpg.txt", std::nullopt},
        {"/p/noextension", std::nullopt},
        {"/p/folder.jpg/file", std::nullopt},
        {"/p/x.", std::nullopt},
    };
    for (const DecoderCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(decoderForPath(QString::fromUtf8(c.path)), c.decoder);
        // isPictureFile agrees with the table: true exactly when a decoder is chosen.
        EXPECT_EQ(isPictureFile(QString::fromUtf8(c.path)), c.decoder.has_value());
    }
}

struct FixtureCase {
    const char* file;
    Pattern pattern;
    int tolerance;
};

TEST(LoadPicture, EverySupportedFormatGivesThePicturesPixels)
{
    // Lossless formats must match exactly; the two JPEG files may be off by up to 12 per channel.
    const FixtureCase cases[] = {
        {"pattern.tif", Pattern::Colour, 0},  {"pattern.jpg", Pattern::Colour, 12},
        {"cmyk.jpg", Pattern::Inks, 12},    {"pattern.eps", Pattern::Colour, 0},
        {"pattern.sgi", Pattern::Colour, 0},  {"pattern.rgb", Pattern::Colour, 0},
        {"pattern.bw", Pattern::Grey, 0},     {"pattern.tga", Pattern::Colour, 0},
        {"pattern.pcx", Pattern::Colour, 0},  {"pattern.ppm", Pattern::Colour, 0},
        {"pattern.pgm", Pattern::Grey, 0},    {"pattern.pbm", Pattern::Bitonal, 0},
        {"pattern.cut", Pattern::Grey, 0},    {"pattern.rla", Pattern::Colour, 0},
        {"pattern.png", Pattern::Colour, 0},  {"pattern.gif", Pattern::Colour, 0},
        {"pattern.bmp", Pattern::Colour, 0},  {"pattern.rle", Pattern::Colour, 0},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        QImage bitmap;
        // Preset so the test shows that success clears the message rather than leaving it alone.
        std::string message = "unchanged";
        ASSERT_TRUE(loadPicture(fixture(c.file), bitmap, &message));
        EXPECT_TRUE(message.empty());
        // Every format, grey and bitonal included, comes out as RGB888.
        EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
        ASSERT_EQ(bitmap.size(), QSize(7, 5));
        int worst = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                worst = std::max(worst, channelDistance(bitmap.pixel(x, y), expected(c.pattern, x, y)));
        EXPECT_LE(worst, c.tolerance);
    }
}

// A fully transparent pixel becomes white, while the opaque red one keeps its colour.
TEST(LoadPicture, TransparentPixelsComeOutWhite)
{
    QImage bitmap;
    ASSERT_TRUE(loadPicture(fixture("alpha.png"), bitmap));
    ASSERT_EQ(bitmap.size(), QSize(2, 1));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(LoadPicture, PhotoCdPictureHasItsFixedSize)
{
    QFile packed(fixture("quadrants.pcd.qz"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    // The Photo CD fixture is kept compressed and unpacked with qUncompress before use.
    const QByteArray pcd = qUncompress(packed.readAll());
    ASSERT_FALSE(pcd.isEmpty());
    test::TempDir dir;
    // The upper-case .PCD name also shows that the extension match ignores case.
    test::writeFile(dir.file("quadrants.PCD"), pcd.toStdString());
    QImage bitmap;
    ASSERT_TRUE(loadPicture(QString::fromStdString(dir.file("quadrants.PCD")), bitmap));
    ASSERT_EQ(bitmap.size(), QSize(768, 512));
    // Photo YCC keeps colours only roughly.
    EXPECT_LE(channelDistance(bitmap.pixel(100, 256), qRgb(200, 40, 40)), 24);
    EXPECT_LE(channelDistance(bitmap.pixel(668, 256), qRgb(40, 40, 200)), 24);
}

// The extension is checked before the file is opened: PNG bytes under .webp, an absent .xyz file
// and a name with no extension all give the same message and leave the 3 x 3 bitmap as it was.
TEST(LoadPicture, UnknownExtensionFailsWithTheMessage)
{
    test::TempDir dir;
    test::writeFile(dir.file("picture.webp"), test::readFile(fixture("pattern.png").toStdString()));
    for (const std::string& path : {dir.file("picture.webp"), dir.file("missing.xyz"), dir.file("README")}) {
        SCOPED_TRACE(path);
        QImage bitmap(3, 3, QImage::Format_RGB888);
        std::string message;
        EXPECT_FALSE(loadPicture(QString::fromStdString(path), bitmap, &message));
        EXPECT_EQ(message, "Could not recognize the file extension or file type.");
        EXPECT_EQ(bitmap.size(), QSize(3, 3));
    }
}

// Files with a known extension that cannot be decoded fail with an empty message, unlike an
// unknown extension, and leave the green 3 x 3 bitmap untouched.
TEST(LoadPicture, UnreadableFilesFailWithoutAMessageOfTheirOwn)
{
    test::TempDir dir;
    test::writeFile(dir.file("empty.jpg"), "");
    test::writeFile(dir.file("empty.tif"), "");
    const QString cases[] = {
        fixture("nodecoder.cel"),       // Autodesk Animator: no decoder here
        fixture("nodecoder.psp"),       // Paint Shop Pro: no decoder here
        fixture("pattern.psd"),         // Photoshop: no decoder here
        fixture("truncated.png"),
        fixture("truncated.jpg"),
        fixture("liar.jpg"),            // header says 4000 x 3000, data for 7 x 5
        fixture("liar.png"),            // header says 4000 x 3000, one row of data
        fixture("bomb.jpg"),            // header says 60000 x 60000
        fixture("bomb.png"),            // header says 100000 x 100000
        fixture("notapicture.png"),
        fixture("pattern-as-png.png"),  // a pixmap named .png: never sniffed
        fixture("pattern.ppm") + ".missing.png",
        QString::fromStdString(dir.file("empty.jpg")),
        QString::fromStdString(dir.file("empty.tif")),
        QString::fromStdString(dir.path()) + "/folder.png",
    };
    // The folder is made after the list is built but before the loop, so its case meets a
    // directory, not an absent file.
    QDir().mkpath(QString::fromStdString(dir.path()) + "/folder.png");
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        QImage bitmap(3, 3, QImage::Format_RGB888);
        bitmap.fill(Qt::green);
        std::string message = "unchanged";
        EXPECT_FALSE(loadPicture(path, bitmap, &message));
        EXPECT_TRUE(message.empty());
        EXPECT_EQ(bitmap.size(), QSize(3, 3));
        EXPECT_EQ(bitmap.pixel(1, 1), qRgb(0, 255, 0));
    }
}

// Each fixture is cut to the given share of its bytes, rounded down, and must then fail with an
// empty message.
TEST(LoadPicture, FilesCutShortInTheirPixelsFail)
{
    struct Cut {
        const char* file;
        double keep;  // share of the file kept
    };
    // PCX files end with a palette that 24-bit pictures do not use.
    const Cut cuts[] = {{"pattern.png", 0.66}, {"pattern.gif", 0.66}, {"pattern.bmp", 0.66},
                        {"pattern.rle", 0.66}, {"pattern.tga", 0.66}, {"pattern.pcx", 0.18},
                        {"pattern.sgi", 0.66}, {"pattern.bw", 0.66},  {"pattern.ppm", 0.66},
                        {"pattern.pbm", 0.66}, {"pattern.tif", 0.66}, {"pattern.rla", 0.66},
                        {"pattern.cut", 0.66}, {"pattern.eps", 0.66}, {"pattern.jpg", 0.66},
                        {"cmyk.jpg", 0.66}};
    test::TempDir dir;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.file);
        const std::string whole = test::readFile(fixture(cut.file).toStdString());
        const std::string path = dir.file(std::string("cut-") + cut.file);
        test::writeFile(path, whole.substr(0, std::size_t(whole.size() * cut.keep)));
        QImage bitmap;
        std::string message;
        EXPECT_FALSE(loadPicture(QString::fromStdString(path), bitmap, &message));
        EXPECT_TRUE(message.empty());
    }
}

// Four files whose headers claim huge sizes must be refused without allocating for those sizes:
// peak resident growth stays under 64 MiB.
TEST(LoadPicture, HostileHeadersAreRefusedWithBoundedMemory)
{
    // The peak is reset first so the growth measured comes from this test alone.
    if (!resetPeakResident())
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    const long before = peakResidentKib();
    QImage bitmap;
    EXPECT_FALSE(loadPicture(fixture("bomb.png"), bitmap));
    EXPECT_FALSE(loadPicture(fixture("bomb.jpg"), bitmap));
    EXPECT_FALSE(loadPicture(fixture("liar.jpg"), bitmap));
    EXPECT_FALSE(loadPicture(fixture("liar.png"), bitmap));
    const long growthKib = peakResidentKib() - before;
    EXPECT_LT(growthKib, 64 * 1024) << "the decoders allocated for the claimed sizes";
}

// For JPEG the smallest n/8 scale at or above the factor is used and sizes round up: 0.25 is 2/8,
// so 7 x 5 gives 2 x 2; 0.5 is 4/8, giving 4 x 3. fullSize reports the header size.
TEST(LoadPicture, ReducedJpegDecodeUsesTheSmallestSufficientEighth)
{
    QImage bitmap;
    QSize fullSize;
    ASSERT_TRUE(loadPictureReduced(fixture("pattern.jpg"), 0.25, bitmap, fullSize));
    EXPECT_EQ(fullSize, QSize(7, 5));
    EXPECT_EQ(bitmap.size(), QSize(2, 2));  // 7 x 5 at 2/8, rounded up
    ASSERT_TRUE(loadPictureReduced(fixture("pattern.jpg"), 0.5, bitmap, fullSize));
    EXPECT_EQ(bitmap.size(), QSize(4, 3));
    // A PNG comes back whole whatever factor is asked for.
    ASSERT_TRUE(loadPictureReduced(fixture("pattern.png"), 0.25, bitmap, fullSize));
    EXPECT_EQ(bitmap.size(), QSize(7, 5));  // other decoders give the whole picture
    EXPECT_EQ(fullSize, QSize(7, 5));
}

// readJpegSize reads only the header: it refuses bomb.jpg for its size and returns liar.jpg's
// claimed 4000 x 3000 though the pixel data is far smaller.
TEST(JpegDecoder, HeaderSizeIsReadWithoutDecoding)
{
    QFile file(fixture("bomb.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSize size;
    EXPECT_FALSE(readJpegSize(file.readAll(), size));  // beyond the limits
    QFile liar(fixture("liar.jpg"));
    ASSERT_TRUE(liar.open(QIODevice::ReadOnly));
    ASSERT_TRUE(readJpegSize(liar.readAll(), size));
    EXPECT_EQ(size, QSize(4000, 3000));
}

TEST(PictureLimits, HeaderSizesOfEveryIntegerTypeAreChecked)
{
    // The limits are 32767 per side and 50,000,000 pixels; zero and negative sides are refused.
    EXPECT_TRUE(pictureSizeAllowed(10000, 5000));  // exactly the pixel limit
    EXPECT_TRUE(pictureSizeAllowed(32767u, 1u));
    EXPECT_FALSE(pictureSizeAllowed(10000, 5001));
    EXPECT_FALSE(pictureSizeAllowed(32768, 1));
    EXPECT_FALSE(pictureSizeAllowed(0, 5));
    EXPECT_FALSE(pictureSizeAllowed(5, -5));
    // Sizes a decoder reports as unsigned long: none of them may wrap into range.
    EXPECT_FALSE(pictureSizeAllowed(~0UL, 1UL));
    EXPECT_FALSE(pictureSizeAllowed((1UL << 32) + 7, 7UL));
    EXPECT_FALSE(pictureSizeAllowed((1UL << 63) + 100, (1UL << 63) + 100));
}

TEST(EpsPreview, ThePreviewMustLieInsideTheFile)
{
    QFile file(fixture("pattern.eps"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // Reads the little-endian 32-bit field at byte at; bytes 20 and 24 hold the preview's offset
    // and length.
    const auto field = [&](int at) {
        const auto* p = reinterpret_cast<const unsigned char*>(good.constData()) + at;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    };
    const std::uint32_t offset = field(20);
    const std::uint32_t length = field(24);
    const std::optional<QByteArray> preview = epsTiffPreview(good);
    ASSERT_TRUE(preview);
    EXPECT_EQ(*preview, good.mid(offset, length));
    // In the fixture the preview runs exactly to the end of the file.
    EXPECT_EQ(qsizetype(offset + length), good.size());

    // Copies the good file with new offset and length fields written back little-endian, byte by
    // byte.
    const auto withFields = [&](std::uint32_t newOffset, std::uint32_t newLength) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i) {
            b[20 + i] = char(newOffset >> (8 * i));
            b[24 + i] = char(newLength >> (8 * i));
        }
        return b;
    };
    // Each variant must be refused: an offset inside the header, a zero length, a length one past
    // the end, an offset and length whose 32-bit sum wraps to 0x10, and the largest length.
    const struct {
        const char* what;
        std::uint32_t offset, length;
    } refused[] = {
        {"inside the header", 29, length},
        {"no preview", offset, 0},
        {"one byte past the end", offset, length + 1},
        {"offset and length wrap past 32 bits", 0xFFFFFFF0u, 0x20},
        {"largest length", offset, 0xFFFFFFFFu},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(epsTiffPreview(withFields(c.offset, c.length))) << c.what;
    // A file cut to 29 bytes, shorter than the header, is refused too.
    EXPECT_FALSE(epsTiffPreview(good.left(29)));
}

TEST(LoadPicture, DamagedFilesOfEveryFormatNeverCrash)
{
    // Deterministic damage: bytes flipped across the file and the file cut
    // short, for every fixture. Loading may succeed or fail; it must return.
    const char* names[] = {"pattern.tif", "pattern.jpg", "cmyk.jpg", "pattern.eps", "pattern.sgi",
                           "pattern.bw", "pattern.tga", "pattern.pcx", "pattern.ppm", "pattern.pbm",
                           "pattern.cut", "pattern.rla", "pattern.png", "pattern.gif", "pattern.bmp",
                           "pattern.rle", "alpha.png"};
    test::TempDir dir;
    // A fixed seed makes the linear congruential sequence, and so the damage, the same on every
    // run.
    std::uint32_t seed = 2004;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int loaded = 0;
    for (const char* name : names) {
        const std::string original = test::readFile(fixture(name).toStdString());
        ASSERT_FALSE(original.empty()) << name;
        const QString target = QString::fromStdString(dir.file(std::string("damaged-") + name));
        for (int round = 0; round < 40; ++round) {
            std::string damaged = original;
            // Every fourth round cuts the file to a random length below its size, possibly zero;
            // the others overwrite one to four random bytes.
            if (round % 4 == 3) {
                damaged.resize(next() % damaged.size());
            } else {
                for (int flips = 1 + int(next() % 4); flips > 0; --flips)
                    damaged[next() % damaged.size()] = char(next());
            }
            test::writeFile(target.toStdString(), damaged);
            QImage bitmap;
            // A damaged file that still loads must give a real picture within the 50,000,000-pixel
            // limit.
            if (loadPicture(target, bitmap)) {
                ++loaded;
                EXPECT_FALSE(bitmap.isNull());
                EXPECT_LE(qint64(bitmap.width()) * bitmap.height(), 50'000'000);
            }
        }
    }
    EXPECT_GT(loaded, 0);  // damage to pixel data alone still loads
}

// The JPEG writer: quality, baseline and progressive files that decode in
// GraphicsMagick and libjpeg, written whole.
#include <gtest/gtest.h>

#include "builder/encoding/JpegWriter.h"
#include "imports/JpegDecoder.h"
#include "imports/MagickDecoder.h"
#include "picture_test_support.h"
#include "test_support.h"

#include <QFile>

using namespace brevora;

namespace {

// Sets only quality and progressive mode, leaving every other option at its default.
EncodingOptions jpegOptions(int quality, bool progressive)
{
    EncodingOptions options;
    options.jpegQuality = quality;
    options.jpegProgressive = progressive;
    return options;
}

// The start-of-frame marker: C0 baseline, C2 progressive.
int frameMarker(const QByteArray& jpeg)
{
    // Scanning starts at byte 2, past the FF D8 start marker. It returns the first FF Cx pair,
    // skipping C4, C8 and CC, which share the C nibble but are table or reserved markers rather
    // than frame headers. It returns −1 if there is no such pair.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) & 0xF0) == 0xC0 && uchar(jpeg[i + 1]) != 0xC4
            && uchar(jpeg[i + 1]) != 0xCC && uchar(jpeg[i + 1]) != 0xC8)
            return uchar(jpeg[i + 1]);
    return -1;
}

// Returns the mean absolute per-channel difference, from 0 to 255. It reads b at a's coordinates,
// so b must be at least as large as a.
double meanError(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y)))
                + std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y)))
                + std::abs(qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y)));
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// In each mode at quality 90, the file must start with the FF D8 FF marker bytes, carry the
// matching frame marker and a JFIF segment, and decode in both GraphicsMagick and libjpeg. The
// decoded pixels must be within 3 levels of the source on average.
TEST(JpegWriter, BaselineAndProgressiveFilesDecodeInGraphicsMagickAndLibjpeg)
{
    const QImage source = test::photoLikeImage(123, 77);
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive);
        const QByteArray bytes = encodeJpeg(jpegOptions(90, progressive), source);
        ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
        EXPECT_EQ(frameMarker(bytes), progressive ? 0xC2 : 0xC0);
        EXPECT_TRUE(bytes.contains("JFIF"));
        QImage magick, libjpeg;
        ASSERT_TRUE(decodeWithMagick(bytes, "JPEG", magick));
        ASSERT_TRUE(decodeJpeg(bytes, libjpeg));
        ASSERT_EQ(magick.size(), source.size());
        EXPECT_LT(meanError(magick, source), 3.0);
        EXPECT_LT(meanError(libjpeg, source), 3.0);
    }
}

// Quality 5 must give a smaller but less faithful file than quality 95.
TEST(JpegWriter, QualityTradesSizeForFidelity)
{
    const QImage source = test::photoLikeImage(160, 120);
    const QByteArray low = encodeJpeg(jpegOptions(5, false), source);
    const QByteArray high = encodeJpeg(jpegOptions(95, false), source);
    const QByteArray clamped = encodeJpeg(jpegOptions(-20, false), source);
    const QByteArray zero = encodeJpeg(jpegOptions(0, false), source);
    ASSERT_FALSE(low.isEmpty() || high.isEmpty());
    EXPECT_LT(low.size(), high.size());
    // −20 must produce byte-for-byte the same file as 0, so a negative quality is treated as 0.
    EXPECT_EQ(clamped, zero);
    QImage lowDecoded, highDecoded;
    ASSERT_TRUE(decodeJpeg(low, lowDecoded));
    ASSERT_TRUE(decodeJpeg(high, highDecoded));
    EXPECT_LT(meanError(highDecoded, source), meanError(lowDecoded, source));
}

TEST(JpegWriter, WritesWholeFilesAndReportsUnwritablePaths)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("pic42.jpg"));
    std::string error;
    // Converting to RGB32 first checks that the writer accepts a 32-bit format, not only the
    // source's own.
    const QImage rgb32 = test::photoLikeImage(30, 20).convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(writeJpeg(jpegOptions(75, false), path, rgb32, &error)) << error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage decoded;
    ASSERT_TRUE(decodeJpeg(file.readAll(), decoded));
    EXPECT_EQ(decoded.size(), QSize(30, 20));

    // A path in a missing folder must fail, with the path in the error text. A null image must
    // fail as well.
    const QString unwritable = QString::fromStdString(dir.file("no-such-folder/pic42.jpg"));
    EXPECT_FALSE(writeJpeg(jpegOptions(75, false), unwritable, rgb32, &error));
    EXPECT_NE(error.find("no-such-folder/pic42.jpg"), std::string::npos) << error;
    EXPECT_FALSE(writeJpeg(jpegOptions(75, false), path, QImage(), &error));
}

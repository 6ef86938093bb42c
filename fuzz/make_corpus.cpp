// Writes the fuzz seeds: documents of every kind and format version, picture stores,
// site info records, JPEG and EPS files, and text files. Usage: make_fuzz_corpus DIR
#include "builder/encoding/JpegWriter.h"
#include "builder/files/SiteInfoFile.h"
#include "sample_document.h"
#include "storage/DocumentCodec.h"
#include "storage/PictureStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace brevora;

namespace {

// Returns true only when the file opens, is truncated and takes every byte; a short write counts
// as a failure. Callers fold results with &=, so every seed is still tried and one failure makes
// main return 1.
bool save(const QString& path, const std::string& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Stores v little-endian over four existing bytes starting at off, so v = 1 becomes 01 00 00 00.
// The string must already hold off + 4 bytes, because operator[] does not grow it. This byte order
// matches the le32 reader in the EPS fuzzer.
void put32(std::string& b, std::size_t off, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}

// Red grows by 40 per column and green by 40 per row, and qRgb masks each channel to a byte. For
// example, x = 7 gives 280 & 0xFF = 24, so neighbouring pixels always differ.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 40, 7));
    return img;
}

QByteArray fixture(const char* name)
{
    // A missing or unreadable fixture yields an empty array, which callers check with isEmpty and
    // count as a failure.
    QFile f(QStringLiteral(BREVORA_TEST_DATA "/pictures/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A binary EPS file: the 30-byte header, then a little PostScript and the TIFF preview
// in either order.
std::string epsWithPreview(const QByteArray& tiff, bool previewFirst)
{
    const std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 7 5\nshowpage\n%%EOF\n";
    // With previewFirst and a 100-byte TIFF, the TIFF starts at 30 and the PostScript at 130.
    // Otherwise the PostScript starts at 30 and the TIFF follows it.
    const std::int32_t psOffset = previewFirst ? 30 + std::int32_t(tiff.size()) : 30;
    const std::int32_t tiffOffset = previewFirst ? 30 : 30 + std::int32_t(ps.size());
    std::string b(30, '\0');
    b.replace(0, 4, "\xC5\xD0\xD3\xC6");
    // Header fields: PostScript offset and length at 4 and 8, TIFF offset and length at 20 and 24.
    // Bytes 12 to 19 stay zero.
    put32(b, 4, psOffset);
    put32(b, 8, std::int32_t(ps.size()));
    put32(b, 20, tiffOffset);
    put32(b, 24, std::int32_t(tiff.size()));
    b[28] = b[29] = '\xFF';
    return previewFirst ? b + tiff.toStdString() + ps : b + ps + tiff.toStdString();
}

bool writeSiteRecords(const QString& dir)
{
    const Document doc = test::sampleDocument();
    // These seeds cover both layouts, folders that end in a separator and an empty record, so the
    // fuzzer starts from records that decode.
    bool ok = save(dir + "/resources-folder", SiteInfoFile::encode(producedFiles(doc.pages, SiteLayout{1, 0}), "/srv/site/"));
    ok &= save(dir + "/same-folder", SiteInfoFile::encode(producedFiles(doc.pages, SiteLayout{0, 0}), "C:\\My Site\\"));
    ok &= save(dir + "/empty", SiteInfoFile::encode({}, ""));
    // Paths a hostile server might list: outside the site, absolute, with a drive.
    std::vector<ProducedFile> hostile;
    // These are listed with the same folder as a real site, so the fuzzer's containment check
    // starts from paths that try to leave it.
    for (const char* path : {"..\\outside.html", "news\\..\\..\\x", "/etc/passwd", "C:\\boot.ini",
                             "a\\.\\b.gif", "index.html"})
        hostile.push_back({7, path});
    ok &= save(dir + "/hostile", SiteInfoFile::encode(hostile, "/srv/site/"));
    return ok;
}

bool writeJpegs(const QString& dir)
{
    bool ok = true;
    // The first byte picks the scale: 0 full size, 1 a half, 2 a quarter, 3 an eighth.
    for (const char* name : {"pattern.jpg", "cmyk.jpg", "truncated.jpg", "liar.jpg", "bomb.jpg"}) {
        const QByteArray b = fixture(name);
        ok &= !b.isEmpty();
        // The leading byte is the fuzzer's scale index: 0 keeps full size and 2 asks for a
        // quarter.
        ok &= save(dir + "/full-" + name, std::string(1, '\0') + b.toStdString());
        ok &= save(dir + "/quarter-" + name, std::string(1, '\2') + b.toStdString());
    }
    EncodingOptions options;
    options.jpegQuality = 60;
    // A width of 19 at an eighth is 2.375, so odd sizes make the decoder round, which the fuzzer's
    // lower bound has to allow.
    ok &= save(dir + "/baseline-eighth", std::string(1, '\3') + encodeJpeg(options, pattern(19, 11)).toStdString());
    options.jpegProgressive = true;
    ok &= save(dir + "/progressive-half", std::string(1, '\1') + encodeJpeg(options, pattern(23, 9)).toStdString());
    return ok;
}

bool writeEps(const QString& dir)
{
    const QByteArray eps = fixture("pattern.eps");
    const QByteArray tiff = fixture("pattern.tif");
    return !eps.isEmpty() && !tiff.isEmpty() && save(dir + "/pattern.eps", eps.toStdString())
        && save(dir + "/preview-first.eps", epsWithPreview(tiff, true));
}

bool writeTexts(const QString& dir)
{
    // The fuzzer counts three line ends here plus the unterminated "four", so it expects four CR
    // LF lines.
    bool ok = save(dir + "/mixed-line-ends.txt", "one\r\ntwo\nthree\rfour");
    ok &= save(dir + "/rich.rtf", "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Hello\\par\r\n}\r\n");
    // These bytes are not valid UTF-8, so the box falls back to one character per byte.
    ok &= save(dir + "/windows-1252.txt", "caf\xE9 \x80 \x93quoted\x94\r\n\r\n");
    ok &= save(dir + "/utf8-bom.txt", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC\n");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 on wrong usage; otherwise it returns 1 when any seed failed.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make_fuzz_corpus DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString docs = root + "/document_reader";
    const QString pics = root + "/picture_store";
    QDir().mkpath(docs);
    QDir().mkpath(pics);
    bool ok = true;

    DocumentCodec writer;
    const std::string sample = writer.toBytes(test::sampleDocument());
    ok &= save(docs + "/sample.bvd", sample);
    std::string v1 = sample;
    // This is a copy of the sample whose 32-bit field at offset 4 is set to 1.
    put32(v1, 4, 1);
    ok &= save(docs + "/version1.bvd", v1);
    Document empty;
    empty.pages.append(std::make_unique<PageHeaderList>());
    ok &= save(docs + "/one-empty-page.bvd", writer.toBytes(empty));
    for (std::int32_t kind : test::kAllKinds) {
        Document one;
        PageHeaderList* p = one.pages.append(std::make_unique<PageHeaderList>());
        // Each kind gets a one-page document holding just one object of that kind.
        p->objects.append(makeObject(kind));
        ok &= save(docs + "/kind" + QString::number(kind) + ".bvd", writer.toBytes(one));
    }

    PictureStore mmi;
    // All three pictures go into one temporary store. The third has an empty name and ID -1.
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "/a.png", pattern(3, 2), 1);
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "/b.png", pattern(2, 3), 2);
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "", pattern(1, 1), -1);
    // The fuzz target takes a first byte that selects the variant (even: with header).
    for (const char* name : {"store.tmp"}) {
        QFile f(pics + "/" + name);
        ok &= f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        f.close();
        // The temporary store is deleted once its bytes are in memory, so only prefixed seeds
        // remain.
        f.remove();
        // An even first byte selects the variant with a header. The odd-prefixed seed drops the
        // store's first 16 bytes.
        ok &= save(pics + "/with-header", std::string(1, '\0') + b.toStdString());
        ok &= save(pics + "/pmt", std::string(1, '\1') + b.mid(16).toStdString());
    }

    const QString records = root + "/site_record";
    const QString jpegs = root + "/jpeg_decoder";
    const QString eps = root + "/eps_preview";
    const QString texts = root + "/text_import";
    for (const QString& dir : {records, jpegs, eps, texts})
        QDir().mkpath(dir);
    ok &= writeSiteRecords(records);
    ok &= writeJpegs(jpegs);
    ok &= writeEps(eps);
    ok &= writeTexts(texts);
    return ok ? 0 : 1;
}

// Writes the fuzz seeds: documents of every kind and format version, and picture
// stores. Usage: make_fuzz_corpus DIR
#include "sample_document.h"
#include "storage/MMFile1.h"
#include "storage/MMI.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace brevora;

namespace {

bool save(const QString& path, const std::string& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

void put32(std::string& b, std::size_t off, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 40, 7));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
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

    MMFile1 writer;
    const std::string sample = writer.toBytes(test::sampleDocument());
    ok &= save(docs + "/sample.bvd", sample);
    std::string v1 = sample;
    put32(v1, 4, 1);
    ok &= save(docs + "/version1.bvd", v1);
    Document empty;
    empty.pages.append(std::make_unique<PageHeaderList>());
    ok &= save(docs + "/one-empty-page.bvd", writer.toBytes(empty));
    for (std::int32_t kind : test::kAllKinds) {
        Document one;
        PageHeaderList* p = one.pages.append(std::make_unique<PageHeaderList>());
        p->objects.append(makeObject(kind));
        ok &= save(docs + "/kind" + QString::number(kind) + ".bvd", writer.toBytes(one));
    }

    MMI mmi;
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "/a.png", pattern(3, 2), 1);
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "/b.png", pattern(2, 3), 2);
    ok &= mmi.addPicture((pics + "/store.tmp").toStdString(), "", pattern(1, 1), -1);
    // The fuzz target takes a first byte that selects the variant (even: with header).
    for (const char* name : {"store.tmp"}) {
        QFile f(pics + "/" + name);
        ok &= f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        f.close();
        f.remove();
        ok &= save(pics + "/with-header", std::string(1, '\0') + b.toStdString());
        ok &= save(pics + "/pmt", std::string(1, '\1') + b.mid(16).toStdString());
    }
    return ok ? 0 : 1;
}

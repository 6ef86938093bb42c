// Fuzzes the picture store's readers: listing records, reading pictures and cleaning,
// with and without a file header. Nothing may crash, hang or allocate more than the
// store's bytes can back.
#include "storage/PictureStore.h"

#include <QBuffer>

#include <cstdint>

using namespace brevora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the variant: a store with a file header, or a ".pmt" one.
    const bool hasHeader = (data[0] & 1) == 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    std::vector<PictureRecord> records;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        PictureStore::listRecords(buf, hasHeader, records);
    }
    PictureStore mmi;
    std::size_t tried = 0;
    for (const PictureRecord& r : records) {
        if (++tried > 4)
            break;
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        QImage img;
        mmi.readPicture(buf, hasHeader, img, r.pictureID);
    }
    QBuffer rw(&bytes);
    rw.open(QIODevice::ReadWrite);
    std::unordered_set<std::int32_t> keep;
    if (!records.empty())
        keep.insert(records.front().pictureID);
    mmi.clean(rw, hasHeader, keep);
    return 0;
}

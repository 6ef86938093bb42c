/*
 * Reads and writes picture store files and moves their records into and out of a document file.
 * RecordScanner finds records by stepping from header to header, seeking over each record's data,
 * and stops at the end of the device or at a header that does not fit. listRecords, readPicture,
 * appendToDocument and clean all walk a store that way. addPicture appends one encoded record, and
 * clean overwrites the ID of unreferenced records with -1. appendToDocument copies the live
 * records after a fresh file header to the end of the document and stores where they begin;
 * extractFromDocument copies that tail back into a swap file, and damaged_ tells whether the last
 * scan stopped at a damaged record.
 */
#include "storage/PictureStore.h"

#include "model/CheckedArithmetic.h"
#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "storage/BinaryWriter.h"
#include "storage/BoundedReader.h"
#include "storage/DocumentRecords.h"
#include "storage/StringReaderWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace brevora {

namespace {

constexpr const char* kMsgNotValidAdd = "This is not a valid Multi Image File!";
constexpr const char* kMsgNotValid = "This is not a valid Multi Image File";
constexpr const char* kMsgCanNotOpen = "Can not open file";
constexpr const char* kMsgCouldNotOpen = "Could not open file";
constexpr const char* kMsgDiskFull = "Could not create swap file. Hard disk may be full";
constexpr const char* kMsgAddFailed =
    "An error occurred while adding images to the MMI file. One or more images may not have "
    "been appended to the file.";
constexpr const char* kMsgCMYK = "Sorry, this application does not support CMYK images";
constexpr const char* kMsgNoMemory = "Not enough memory to open image";
constexpr const char* kMsgAppendFailed =
    "An error occurred while adding images to the document. The document was not saved.";
constexpr const char* kMsgTooLarge = "The document is too large to hold its pictures.";

// Only these four bytes are compared when a header is read.
constexpr char kMagic[4] = {'M', 'M', 'I', '\0'};
constexpr std::size_t kCopyChunk = 1 << 20;

// Four magic bytes and the ints 1, 3 and 0 make the 16 bytes of kFileHeaderSize.
std::string fileHeader()
{
    BinaryWriter w;
    w.bytes({kMagic, 4});
    w.i32(1);
    w.i32(3);
    w.i32(0);
    return w.take();
}

// The name fills a fixed 56-byte field, so the five ints start at offsets 56, 60, 64, 68 and 72,
// giving the 76 bytes RecordScanner expects.
std::string recordHeader(const PictureRecord& r)
{
    BinaryWriter w;
    StringReaderWriter::writeFixed(w, r.name, PictureStore::kNameSize);
    w.i32(r.pictureID);
    w.i32(r.width);
    w.i32(r.height);
    w.i32(r.bytesPerPixel);
    w.i32(r.dataSize);
    return w.take();
}

// Reads the 16-byte header at the device's position; true when it names a store.
bool readFileHeader(QIODevice& dev)
{
    char head[PictureStore::kFileHeaderSize];
    // The three ints after the magic are read but not checked.
    return dev.read(head, sizeof head) == qint64(sizeof head) && std::memcmp(head, kMagic, 4) == 0;
}

// End only when the position is exactly at the file's size; a partial header or a record running
// past the end is Damaged.
enum class Scan { Record, End, Damaged };

// Walks record headers from the device's position, seeking over their data.
class RecordScanner {
public:
    explicit RecordScanner(QIODevice& dev) : dev_(dev), size_(dev.size()) {}

    // The device must stand at a record header, which holds after readFileHeader or after the
    // previous call's seek.
    Scan next(PictureRecord& r)
    {
        const qint64 pos = dev_.pos();
        const qint64 left = size_ - pos;
        if (left <= 0)
            return Scan::End;
        char h[PictureStore::kRecordHeaderSize];
        if (left < qint64(sizeof h) || dev_.read(h, sizeof h) != qint64(sizeof h))
            return Scan::Damaged;
        // A name without a NUL keeps all 56 bytes.
        const char* nameEnd = std::find(h, h + PictureStore::kNameSize, '\0');
        r.name.assign(static_cast<const char*>(h), nameEnd);
        r.pictureID = loadI32(h + 56);
        r.width = loadI32(h + 60);
        r.height = loadI32(h + 64);
        r.bytesPerPixel = loadI32(h + 68);
        r.dataSize = loadI32(h + 72);
        // offset points at the header, not the pixels; readers add kRecordHeaderSize.
        r.offset = pos;
        // A record never claims more data than the file holds.
        const std::optional<qint64> end = checkedSum<qint64>(pos, sizeof h, r.dataSize);
        // The seek past the data leaves the device at the next header for the following call. With
        // a 100-byte file and a header at 16 claiming 20 bytes, end is 112 and the record is
        // Damaged.
        if (r.dataSize < 0 || !end || *end > size_ || !dev_.seek(*end))
            return Scan::Damaged;
        return Scan::Record;
    }

private:
    QIODevice& dev_;
    qint64 size_;
};

// Writes all of bytes at the file offset pos.
bool writeAt(int fd, qint64 pos, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pwrite leaves the descriptor's file position alone, so writes at several offsets need no
        // seeking. A short write loops for the rest, and EINTR retries the same range.
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(pos + qint64(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Copies length bytes from offset fromPos of one file to offset toPos of another; in
// the kernel where the file systems allow it, through a buffer otherwise.
bool copyRange(int fromFd, qint64 fromPos, int toFd, qint64 toPos, qint64 length)
{
    off_t in = off_t(fromPos);
    off_t out = off_t(toPos);
    while (length > 0) {
        // Each call moves at most 1 GiB. copy_file_range advances in and out itself, so a fallback
        // after a partial kernel copy resumes where it stopped.
        const ssize_t n = ::copy_file_range(fromFd, &in, toFd, &out, std::size_t(std::min<qint64>(length, 1 << 30)), 0);
        if (n > 0) {
            length -= n;
            continue;
        }
        if (n == 0)
            return false; // the source ends early
        if (errno == EINTR)
            continue;
        // These errors mean the kernel cannot copy between these files, so the buffered loop takes
        // over; any other error fails.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
        break;
    }
    // The buffer holds min(length, 1 MiB) bytes and at least one, so it is never empty.
    std::vector<char> buf(std::size_t(std::min<qint64>(std::max<qint64>(length, 1), qint64(kCopyChunk))));
    while (length > 0) {
        const ssize_t n = ::pread(fromFd, buf.data(), std::size_t(std::min<qint64>(length, qint64(buf.size()))), in);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !writeAt(toFd, qint64(out), std::string(buf.data(), std::size_t(n))))
            return false;
        in += n;
        out += n;
        length -= n;
    }
    return true;
}

// What is drawn when a stored picture cannot be copied into a bitmap of its size.
QImage placeholder(int width, int height)
{
    // Each side is clamped to 1..2048, so the placeholder stays small even when the record claims
    // a huge or non-positive size.
    QImage img(std::clamp(width, 1, 2048), std::clamp(height, 1, 2048), QImage::Format_RGB888);
    if (img.isNull())
        return img;
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 4));
    p.drawLine(0, 0, img.width() - 1, img.height() - 1);
    p.drawLine(img.width() - 1, 0, 0, img.height() - 1);
    // Text needs the font system, which exists only in a running application.
    if (QGuiApplication::instance()) {
        p.setPen(Qt::black);
        p.drawText(3, img.height() / 2, QStringLiteral("Temporarily Unable to Render Image"));
    }
    return img;
}

} // namespace

void reserveStoredPictureIDs(UniqueIds& ids, const std::string& store)
{
    std::vector<PictureRecord> records;
    // A damaged store still reserves the IDs of the records before the damage, deleted records' -1
    // included.
    if (QFile::exists(QString::fromStdString(store)) && PictureStore::listRecords(store, records))
        for (const PictureRecord& record : records)
            ids.reserve(record.pictureID);
}

std::unordered_set<std::int32_t> referencedPictureIDs(const Document& doc)
{
    std::unordered_set<std::int32_t> ids;
    // 0 and kDeleted are filtered here, so no caller sees them as live.
    auto add = [&](std::int32_t id) {
        if (id != 0 && id != PictureStore::kDeleted)
            ids.insert(id);
    };
    for (const PageHeaderList* page : doc.pages) {
        add(page->bgPictureID);
        for (const PageObjectBase* o : page->objects)
            forEachPictureID(*o, add);
    }
    return ids;
}

PictureStore::PictureStore(Messenger& messenger) : messenger_(messenger) {}

bool PictureStore::isPmt(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().compare(QLatin1String("pmt"), Qt::CaseInsensitive) == 0;
}

bool PictureStore::addPicture(const std::string& store, const std::string& name, const QImage& image,
                     std::int32_t pictureID)
{
    const QString path = QString::fromStdString(store);
    // A .pmt store never gets a header, even when new; any other new or empty store gets one
    // before its first record.
    const bool hasHeader = !isPmt(store);
    QFile file(path);
    const bool isNew = !file.exists() || file.size() == 0;
    // An existing headed store is checked before anything is appended, so records are never added
    // to a file of another kind.
    if (!isNew && hasHeader) {
        if (!file.open(QIODevice::ReadOnly) || !readFileHeader(file)) {
            messenger_.message("Error", kMsgNotValidAdd, MessageIcon::Error);
            return false;
        }
        file.close();
    }
    // Append mode places the record after any existing data, whatever was read before.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        messenger_.message("Error", kMsgCanNotOpen, MessageIcon::Warning);
        return false;
    }
    const qint64 sizeBefore = file.size();

    // Rows are converted one at a time into the stored form (blue, green, red, padded to
    // four bytes, bottom-up), so that a large picture is never held twice more in memory.
    const bool rgb = image.format() == QImage::Format_RGB888;
    // The conversion is skipped when the image is already RGB888, so that picture is not copied.
    const QImage converted = rgb ? QImage() : image.convertToFormat(QImage::Format_RGB888);
    const QImage& source = rgb ? image : converted;
    if (source.isNull()) {
        messenger_.message("rGDIB error", "operation failed", MessageIcon::Error);
        return false;
    }
    const std::int64_t row = rowSize(source.width());
    // dataSize is a 32-bit field. Width 20000 and height 40000 give row 60000 and 2,400,000,000
    // bytes, which does not fit, so the picture is refused with the disk-full message.
    const std::optional<std::int32_t> size = checkedProduct<std::int32_t>(row, source.height());
    if (!size) {
        messenger_.message("error", kMsgDiskFull, MessageIcon::Error);
        return false;
    }

    PictureRecord r;
    r.name = name;
    r.pictureID = pictureID;
    r.width = source.width();
    r.height = source.height();
    r.bytesPerPixel = 3;
    r.dataSize = *size;
    std::string out = (isNew && hasHeader) ? fileHeader() : std::string();
    out += recordHeader(r);
    bool ok = file.write(out.data(), qint64(out.size())) == qint64(out.size());
    // Zero-filled once; only width x 3 bytes of each row are rewritten, so the padding stays zero.
    // Width 5 gives row 16 with byte 15 as padding.
    std::string line(std::size_t(row), '\0');
    // Rows go out bottom-up, and each pixel's red and blue are swapped into the stored blue,
    // green, red order.
    for (int y = source.height() - 1; ok && y >= 0; --y) {
        const uchar* from = source.constScanLine(y);
        char* to = line.data();
        for (int x = 0; x < source.width(); ++x, from += 3, to += 3) {
            to[0] = char(from[2]);
            to[1] = char(from[1]);
            to[2] = char(from[0]);
        }
        ok = file.write(line.data(), qint64(line.size())) == qint64(line.size());
    }
    ok = ok && file.flush();
    if (!ok) {
        // Leave the store as it was: no half-written record.
        file.resize(sizeBefore);
        messenger_.message("Error", kMsgAddFailed, MessageIcon::Error);
    }
    return ok;
}

bool PictureStore::readPicture(const std::string& store, QImage& image, std::int32_t pictureID)
{
    QFile file(QString::fromStdString(store));
    if (!file.open(QIODevice::ReadOnly)) {
        messenger_.message("Error", "Can not open image file: mmi->ReadMMIFile: " + store, MessageIcon::Error);
        return false;
    }
    return readPicture(file, !isPmt(store), image, pictureID);
}

bool PictureStore::readPicture(QIODevice& dev, bool hasHeader, QImage& image, std::int32_t pictureID)
{
    // Reset first, so damaged() only describes this call.
    damaged_ = false;
    if (hasHeader && !readFileHeader(dev)) {
        messenger_.message("Error", kMsgNotValid, MessageIcon::Error);
        return false;
    }
    RecordScanner scan(dev);
    PictureRecord r;
    for (;;) {
        const Scan s = scan.next(r);
        if (s == Scan::Damaged)
            damaged_ = true;
        if (s != Scan::Record)
            return false; // not in the store: no message
        if (r.pictureID == pictureID)
            break;
    }
    // Four bytes per pixel is reported as CMYK rather than as damage.
    if (r.bytesPerPixel == 4) {
        messenger_.message("ERROR", kMsgCMYK, MessageIcon::Error);
        return false;
    }
    // The record must describe exactly the data it carries; width and height are
    // anything a damaged file holds, so their product is checked.
    if (r.bytesPerPixel != 3 || r.width <= 0 || r.height <= 0
        || checkedProduct(rowSize(r.width), r.height) != std::int64_t(r.dataSize)) {
        damaged_ = true;
        messenger_.message("Error", "Picture " + std::to_string(pictureID) + " in the image file is damaged.",
                           MessageIcon::Error);
        return false;
    }
    std::vector<char> data;
    // dataSize is up to about 2 GiB, so the allocation can fail; that is reported instead of
    // ending the program.
    try {
        data.resize(std::size_t(r.dataSize));
    } catch (const std::bad_alloc&) {
        messenger_.message("Error", "bad_alloc exception occurred", MessageIcon::Error);
        messenger_.message("Error", kMsgNoMemory, MessageIcon::Error);
        return false;
    }
    if (!dev.seek(r.offset + qint64(kRecordHeaderSize)) || dev.read(data.data(), r.dataSize) != r.dataSize)
        return false;

    // Format_BGR888 has the stored byte order, so each row is copied whole; only the row order is
    // flipped, stored row height-1-y becoming row y.
    QImage img(r.width, r.height, QImage::Format_BGR888);
    // A null image means Qt could not allocate a bitmap this size; the placeholder stands in and
    // success depends on the placeholder alone.
    if (img.isNull()) {
        image = placeholder(r.width, r.height);
        return !image.isNull();
    }
    const std::int64_t row = rowSize(r.width);
    for (int y = 0; y < r.height; ++y)
        std::memcpy(img.scanLine(y), data.data() + (r.height - 1 - y) * row, std::size_t(r.width) * 3);
    image = std::move(img);
    return true;
}

// records is appended to, not cleared. A damaged record ends the list but still returns true with
// the records before it; only a bad file header returns false.
bool PictureStore::listRecords(QIODevice& dev, bool hasHeader, std::vector<PictureRecord>& records, bool* damaged)
{
    if (damaged)
        *damaged = false;
    if (hasHeader && !readFileHeader(dev))
        return false;
    RecordScanner scan(dev);
    PictureRecord r;
    Scan s;
    while ((s = scan.next(r)) == Scan::Record)
        records.push_back(r);
    if (damaged)
        *damaged = s == Scan::Damaged;
    return true;
}

bool PictureStore::listRecords(const std::string& store, std::vector<PictureRecord>& records, bool* damaged)
{
    QFile file(QString::fromStdString(store));
    return file.open(QIODevice::ReadOnly) && listRecords(file, !isPmt(store), records, damaged);
}

bool PictureStore::appendToDocument(const std::string& swap, const std::string& document,
                           const std::unordered_set<std::int32_t>& live, std::int32_t* picOffset)
{
    damaged_ = false;
    if (picOffset)
        *picOffset = 0;
    QFile in(QString::fromStdString(swap));
    QFile out(QString::fromStdString(document));
    // The document is opened unbuffered because its bytes are written through the raw handle, not
    // through QFile.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        messenger_.message("MMI", kMsgCouldNotOpen, MessageIcon::Warning);
        return false;
    }
    std::vector<PictureRecord> records;
    // Records before a damaged one are still copied; damaged_ tells the caller the rest was lost.
    if (!listRecords(in, !isPmt(swap), records, &damaged_)) {
        messenger_.message("Error", kMsgNotValid, MessageIcon::Error);
        return false;
    }
    std::erase_if(records, [&](const PictureRecord& r) { return r.pictureID == kDeleted || !live.count(r.pictureID); });
    if (records.empty())
        return true;

    // The pictures start at the document's current end, and that offset becomes picoffset.
    const qint64 start = out.size();
    // picoffset is a 32-bit field.
    const std::optional<std::int32_t> offsetField = checkedCast<std::int32_t>(start);
    if (!offsetField) {
        messenger_.message("MMI", kMsgTooLarge, MessageIcon::Warning);
        return false;
    }
    const int inFd = in.handle();
    const int outFd = out.handle();
    qint64 pos = start;
    // The copied section starts with its own file header, so a later extraction yields a headed
    // store.
    bool ok = writeAt(outFd, pos, fileHeader());
    pos += qint64(kFileHeaderSize);
    for (const PictureRecord& r : records) {
        const qint64 length = qint64(kRecordHeaderSize) + r.dataSize;
        // Each record moves as its 76-byte header plus its data, found by the offset RecordScanner
        // recorded.
        ok = ok && copyRange(inFd, r.offset, outFd, pos, length);
        pos += length;
    }
    // The document header's picoffset tells where the pictures start.
    BinaryWriter offset;
    offset.i32(*offsetField);
    // picoffset is written only after every record is copied. On any failure the document is cut
    // back to start, dropping the partial section.
    ok = ok && writeAt(outFd, qint64(records::kPicOffsetOffset), offset.buffer());
    if (!ok) {
        out.resize(start);
        messenger_.message("MMI", kMsgAppendFailed, MessageIcon::Warning);
        return false;
    }
    if (picOffset)
        *picOffset = *offsetField;
    return true;
}

bool PictureStore::extractFromDocument(const std::string& document, std::int64_t picOffset, const std::string& swap)
{
    QFile in(QString::fromStdString(document));
    QFile out(QString::fromStdString(swap));
    // picOffset must lie inside the document; an offset equal to its size yields an empty swap
    // file.
    if (!in.open(QIODevice::ReadOnly) || picOffset <= 0 || picOffset > in.size()
        || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        messenger_.message("MMI", kMsgCouldNotOpen, MessageIcon::Warning);
        return false;
    }
    // The swap file gets everything from picOffset to the end, including the section's file
    // header.
    if (!copyRange(in.handle(), picOffset, out.handle(), 0, in.size() - picOffset)) {
        out.close();
        // A partial swap file is removed rather than left as a damaged store.
        out.remove();
        messenger_.message("MMI", kMsgCouldNotOpen, MessageIcon::Warning);
        return false;
    }
    return true;
}

bool PictureStore::clean(const std::string& swap, const Document& doc)
{
    QFile file(QString::fromStdString(swap));
    if (!file.open(QIODevice::ReadWrite)) {
        messenger_.message("MMI", kMsgCouldNotOpen, MessageIcon::Warning);
        return false;
    }
    return clean(file, !isPmt(swap), referencedPictureIDs(doc));
}

bool PictureStore::clean(QIODevice& dev, bool hasHeader, const std::unordered_set<std::int32_t>& live)
{
    std::vector<PictureRecord> records;
    if (!listRecords(dev, hasHeader, records, &damaged_)) {
        messenger_.message("Error", kMsgNotValid, MessageIcon::Error);
        return false;
    }
    BinaryWriter deleted;
    // The ID field is the int at offset 56 of each record header; only it is overwritten, so pixel
    // data stays and the file keeps its size, while later reads and appendToDocument skip these
    // records.
    deleted.i32(kDeleted);
    for (const PictureRecord& r : records) {
        if (r.pictureID == kDeleted || live.count(r.pictureID))
            continue;
        // A failed seek or write returns false with no message, leaving the records before it
        // already marked.
        if (!dev.seek(r.offset + 56) || dev.write(deleted.buffer().data(), 4) != 4)
            return false;
    }
    return true;
}

} // namespace brevora

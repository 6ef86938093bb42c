#pragma once
// The multi-image picture store: a file of raw 24-bit bitmaps, each under a picture ID.
// Every open document has one (its swap file); saving appends the pictures the document
// still refers to to the document file as its picture section, opening copies that
// section back into a new swap file.
//
// File: a 16-byte header ("PictureStore" and a NUL, then the ints 1, 3, 0), then records. A store
// whose name ends in ".pmt" (any case) has no header. Record: a 76-byte header (char[56]
// source path, int picture ID (-1: deleted), int width, int height, int bytes per pixel
// (3), int data size), then the pixels: blue, green, red, rows bottom-up, each row
// padded with zeros to a multiple of 4 bytes.
#include "model/Document.h"
#include "model/Messenger.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class QIODevice;

namespace brevora {

class UniqueIds;

// Counts the IDs of the pictures in a store as taken (a store that does not exist holds
// none), and -1, which marks a deleted record.
void reserveStoredPictureIDs(UniqueIds& ids, const std::string& store);

// The IDs of the pictures a document refers to: page backgrounds, picture boxes (their
// picture ID and second picture ID) and the pictures of table cells. 0 and -1 are never
// IDs.
std::unordered_set<std::int32_t> referencedPictureIDs(const Document& doc);

struct PictureRecord {
    std::string name;
    std::int32_t pictureID = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerPixel = 0;
    std::int32_t dataSize = 0;
    std::int64_t offset = 0; // of the record header
};

class PictureStore {
public:
    static constexpr std::size_t kFileHeaderSize = 16;
    static constexpr std::size_t kRecordHeaderSize = 76;
    static constexpr std::size_t kNameSize = 56;
    static constexpr std::int32_t kDeleted = -1;

    explicit PictureStore(Messenger& messenger = silentMessenger());

    // Bytes of one stored row of a picture this wide: width x 3 rounded up to 4. Any
    // 32-bit width fits; the size of a whole picture needs checkedProduct.
    static std::int64_t rowSize(std::int32_t width) { return (std::int64_t(width) * 3 + 3) & ~std::int64_t(3); }
    // True for a store without a file header (".pmt").
    static bool isPmt(const std::string& path);

    // Appends the picture as one record (the store is created when missing).
    bool addPicture(const std::string& store, const std::string& name, const QImage& image,
                    std::int32_t pictureID);

    // Fills image with the picture of this ID. An ID not in the store fails silently.
    bool readPicture(const std::string& store, QImage& image, std::int32_t pictureID);
    // The same from the device's position.
    bool readPicture(QIODevice& store, bool hasHeader, QImage& image, std::int32_t pictureID);

    // Appends the live pictures of the swap file (those whose ID is in live) to the end of
    // the document file and sets its picoffset to where they start. When no record is
    // live nothing is appended and picoffset stays 0. *picOffset receives the offset.
    bool appendToDocument(const std::string& swap, const std::string& document,
                          const std::unordered_set<std::int32_t>& live,
                          std::int32_t* picOffset = nullptr);

    // Creates the swap file from the document's picture section (picoffset to the end).
    bool extractFromDocument(const std::string& document, std::int64_t picOffset,
                             const std::string& swap);

    // Marks every record the document does not refer to as deleted, in place.
    bool clean(const std::string& swap, const Document& doc);
    bool clean(QIODevice& swap, bool hasHeader, const std::unordered_set<std::int32_t>& live);

    // The records of a store; false when it is not a valid store. A record header that
    // claims more data than the file holds ends the list and sets damaged.
    static bool listRecords(QIODevice& store, bool hasHeader, std::vector<PictureRecord>& records,
                            bool* damaged = nullptr);
    static bool listRecords(const std::string& store, std::vector<PictureRecord>& records,
                            bool* damaged = nullptr);

    // The last scan met a damaged record; the records before it were used.
    bool damaged() const { return damaged_; }

private:
    Messenger& messenger_;
    bool damaged_ = false;
};

} // namespace brevora

#pragma once
// Where the canvas gets the pixels of stored pictures: the document's picture store.
#include <QImage>
#include <cstdint>

namespace brevora {

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture stored under the ID; false (and `out` unchanged) when it cannot be read.
    virtual bool readPicture(std::int32_t pictureID, QImage& out) const = 0;
};

} // namespace brevora

#include "builder/drawing/StorePictures.h"

#include "storage/PictureStore.h"

#include <QFileInfo>

namespace brevora {

void StorePictures::setStore(const std::string& swapPath)
{
    if (swapPath == store_)
        return;
    store_ = swapPath;
    clear();
}

void StorePictures::clear() const
{
    kept_.clear();
    missing_.clear();
    keptBytes_ = 0;
}

bool StorePictures::readPicture(std::int32_t pictureID, QImage& out) const
{
    if (pictureID == 0 || pictureID == -1 || store_.empty())
        return false;
    if (auto it = kept_.find(pictureID); it != kept_.end()) {
        out = it->second;
        return true;
    }
    if (missing_.count(pictureID))
        return false;
    // A document without pictures has no store yet; that is no error.
    if (!QFileInfo::exists(QString::fromStdString(store_)))
        return false;
    QImage image;
    PictureStore mmi(*messenger_);
    if (!mmi.readPicture(store_, image, pictureID) || image.isNull()) {
        // Reported once by the store, then drawn as an empty box.
        missing_.insert(pictureID);
        return false;
    }
    const qint64 bytes = image.sizeInBytes();
    if (keptBytes_ + bytes > kBudgetBytes)
        clear();
    kept_[pictureID] = image;
    keptBytes_ += bytes;
    out = image;
    return true;
}

} // namespace brevora

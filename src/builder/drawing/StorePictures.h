#pragma once
// The pictures of a document's swap file, as the canvas draws them. Each picture is read
// from the store once and kept in memory while it is used, up to a memory budget.
#include "builder/drawing/PictureSource.h"
#include "model/Messenger.h"

#include <QImage>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace brevora {

class StorePictures : public PictureSource {
public:
    explicit StorePictures(Messenger& messenger = silentMessenger()) : messenger_(&messenger) {}

    void setStore(const std::string& swapPath);
    const std::string& store() const { return store_; }
    void setMessenger(Messenger& m) { messenger_ = &m; }

    bool readPicture(std::int32_t pictureID, QImage& out) const override;

    // Forgets what was read (after the store has been replaced).
    void clear() const;

    static constexpr qint64 kBudgetBytes = 256ll * 1024 * 1024;

private:
    Messenger* messenger_;
    std::string store_;
    mutable std::unordered_map<std::int32_t, QImage> kept_;
    mutable std::unordered_set<std::int32_t> missing_; // asked once, not found
    mutable qint64 keptBytes_ = 0;
};

} // namespace brevora

#pragma once
// A renderer that writes nothing and reports that it cannot: used where no picture
// machinery is available, so that a build with pictures ends with a clear message.
#include "builder/PictureRenderer.h"

namespace brevora {

class NullPictureRenderer final : public PictureRenderer {
public:
    bool writeTextPicture(const TextObj& box, const std::string& path, std::string& error) override;
    bool writeBoxPicture(PicObj& box, const std::string& path, std::string& error) override;
    bool writeCellPicture(PicObj& picture, int cellWidth, int cellHeight, bool tableHasBackground,
                          const std::string& path, std::string& error) override;
};

} // namespace brevora

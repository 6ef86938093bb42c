/*
 * Every call fails at once and puts the target path in the error message. A build that needs any
 * rendered picture therefore stops with that message instead of writing a file.
 */
#include "builder/NullPictureRenderer.h"

namespace brevora {

namespace {
bool unavailable(const std::string& path, std::string& error)
{
    error = "No picture renderer is available to write " + path + ".";
    return false;
}
} // namespace

bool NullPictureRenderer::writeTextPicture(const TextObj&, const std::string& path, std::string& error)
{
    return unavailable(path, error);
}

bool NullPictureRenderer::writeBoxPicture(PicObj&, const std::string& path, std::string& error)
{
    return unavailable(path, error);
}

bool NullPictureRenderer::writeCellPicture(PicObj&, int, int, bool, const std::string& path, std::string& error)
{
    return unavailable(path, error);
}

} // namespace brevora

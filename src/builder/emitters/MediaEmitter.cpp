// Media boxes: Flash, downloads, PDF, plug-ins, movies, sound, SVG and applets.
#include "builder/emitters/Emitters.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/files/SiteFiles.h"
#include "model/PageObjects.h"

namespace brevora {

namespace {
// Fixed texts of the Flash markup: the player's installer cabinet (version 4,0,2,0)
// and its download page.
constexpr const char* kFlashCodebase =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,2,0";
constexpr const char* kFlashPluginPage =
    "http://www.macromedia.com/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash";
} // namespace

// Returns nothing when the media type copies no file or the file may not be copied. Otherwise the
// file is copied before any markup is built, and each case below refers to that copy through f.
std::string mediaContent(BuildState& state, PageObjectBase& box)
{
    auto& media = *as<MediaBox>(&box);
    if (!mediaTypeCopiesFile(media.mediaType))
        return {}; // "Unknown", "Director"
    if (copyRefusal(media.mediaFile, CopiedFileKind::Media))
        return {};

    // The copy takes only the file's own name and sits directly in the site folder. f is that name
    // as referred to from the current page.
    const std::string name = fileNameOf(media.mediaFile);
    copyFileInto(media.mediaFile, state.settings.siteFolder, name);
    const std::string f = state.siteRef(name);
    // Width and height are the box's bounding size, written as decimal text.
    const std::string w = std::to_string(media.bBoxW), h = std::to_string(media.bBoxH);
    // Shared opening of the plug-in, movie, sound and SVG tags. Each of those cases adds its own
    // type attributes and closes the tag.
    const std::string sized = "<embed src=\"" + f + "\" width=\"" + w + "\" height=\"" + h + "\"";

    switch (media.mediaType) {
    case kMediaFlash:
        return "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\""
            + std::string(kFlashCodebase) + "\" width=\"" + w + " \" height=\"" + h + "\">"
            + "<param name=\"movie\" value=\"" + f + "\">" + "<param name=\"quality\" value=\"best\">"
            + "<param name=\"play\" value=\"true\">" + "<embed src=\"" + f
            + "\" type=\"application/x-shockwave-flash\" width=\"" + w + "\" height=\"" + h
            + "\" pluginspage=\"" + kFlashPluginPage + "\" quality=\"best\" play=\"true\">" + "</object>";
    case kMediaDownload:
    case kMediaMP3: // offered for download: the page has no player of its own for it
        // The link text is the caption, or for an empty caption "Download file: " plus the file
        // name, e.g. "Download file: song.mp3".
        return "<a href=\"" + f + "\" " + controlStyle(state, media) + ">"
            + (media.caption.empty() ? "Download file: " + name : media.caption) + "</a>";
    case kMediaPDF:
        return "<embed src=\"" + f + "\" width=" + w + " height=" + h + " ></embed>";
    case kMediaPlugIn:
        return sized + ">";
    case kMediaMovie:
        return sized + "  type=\"video/quicktime\" controller=\"false\" autoplay=\"true\">";
    case kMediaRealAudio:
        return sized + "  type=\"audio/x-pn-realaudio-plugin\">";
    case kMediaSVG:
        return sized + "  type=\"image/svg-xml\">";
    case kMediaJava:
        return "<applet code=\"" + f + "\" width=\"" + w + "\" height=\"" + h + "\"></applet>";
    // A type that passes mediaTypeCopiesFile but has no case here still has its file copied, yet
    // gives no markup.
    default:
        return {};
    }
}

} // namespace brevora

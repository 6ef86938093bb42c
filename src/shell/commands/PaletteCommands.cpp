// The Window menu's "Page Layout", "Site" and "Media": each shows its palette, made the
// first time it is asked for, or hides it. A hidden site manager or media browser is
// kept and set up afresh when it shows again.
#include "canvas/DocumentWindow.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/MediaPalette.h"
#include "shell/palettes/PageLayoutPalette.h"
#include "shell/palettes/SitePalette.h"

namespace brevora {

namespace {

template <class T>
CommandHandler togglePalette(const char* name)
{
    return [name](MainWindow& f) {
        if (!f.palettes().palette(name))
            f.palettes().add(name, new T(f));
        f.palettes().toggle(name);
    };
}

} // namespace

void registerPagePaletteCommands(CommandRegistry& r)
{
    r.add("WindowPageLayout1", togglePalette<PageLayoutPalette>("pageLayout"));
    r.add("WindowSite1", togglePalette<SitePalette>("site"));
    r.add("WindowMedia1", togglePalette<MediaPalette>("media"));
}

} // namespace brevora

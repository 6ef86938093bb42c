// The Window menu's "Page Layout", "Site" and "Media": each shows its palette, made the
// first time it is asked for, or hides it. A hidden site manager or media browser is
// kept and set up afresh when it shows again.
#include "canvas/ChildWin.h"
#include "shell/CommandList.h"
#include "shell/MainForm.h"
#include "shell/MediaPalette.h"
#include "shell/PageLayoutPalette.h"
#include "shell/SitePalette.h"

namespace brevora {

namespace {

template <class T>
CommandHandler togglePalette(const char* name)
{
    return [name](TMainForm& f) {
        if (!f.palettes().palette(name))
            f.palettes().add(name, new T(f));
        f.palettes().toggle(name);
    };
}

} // namespace

void registerPagePaletteCommands(CommandRegistry& r)
{
    r.add("WindowPageLayout1", togglePalette<TPageLayout>("pageLayout"));
    r.add("WindowSite1", togglePalette<TfrmSite>("site"));
    r.add("WindowMedia1", togglePalette<TfrmMedia>("media"));
}

} // namespace brevora

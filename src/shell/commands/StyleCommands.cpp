// The Style menu's colour and style-sheet commands and the Window menu's "Styles" and
// "Colors": they run what the style palette's buttons run.
#include "canvas/DocumentWindow.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/Palette.h"
#include "shell/palettes/StylePalette.h"

namespace brevora {

namespace {

// Runs f on the style palette.
CommandHandler onPalette(void (StylePalette::*f)())
{
    return [f](MainWindow& form) {
        if (StylePalette* p = form.palettes().find<StylePalette>())
            (p->*f)();
    };
}

// "Styles" and "Colors" hide the palette whichever page it shows, or show it on theirs.
CommandHandler showPalette(int page)
{
    return [page](MainWindow& form) {
        StylePalette* p = form.palettes().find<StylePalette>();
        if (!p)
            return;
        if (p->isVisible()) {
            form.palettes().hide(p->objectName());
        } else {
            form.palettes().show(p->objectName());
            p->showPage(page);
        }
        form.updateActions();
    };
}

} // namespace

void registerStyleCommands(CommandRegistry& r)
{
    r.add("NewColor1", onPalette(&StylePalette::addColour));
    r.add("EditColor1", onPalette(&StylePalette::editColour));
    r.add("DeleteColor1", onPalette(&StylePalette::deleteColour));
    r.add("NewStyleSheet1", onPalette(&StylePalette::addStyle));
    r.add("EditStyleSheet1", onPalette(&StylePalette::editStyle));
    r.add("DeleteStyleSheet1", onPalette(&StylePalette::deleteStyle));
    r.add("WindowStyles1", showPalette(1));
    r.add("WindowColors1", showPalette(0));
}

} // namespace brevora

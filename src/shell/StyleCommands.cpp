// The Style menu's colour and style-sheet commands and the Window menu's "Styles" and
// "Colors": they run what the style palette's buttons run.
#include "canvas/ChildWin.h"
#include "shell/CommandList.h"
#include "shell/MainForm.h"
#include "shell/Palette.h"
#include "shell/StylePalette.h"

namespace brevora {

namespace {

// Runs f on the style palette.
CommandHandler onPalette(void (TfrmStyle::*f)())
{
    return [f](TMainForm& form) {
        if (TfrmStyle* p = form.palettes().find<TfrmStyle>())
            (p->*f)();
    };
}

// "Styles" and "Colors" hide the palette whichever page it shows, or show it on theirs.
CommandHandler showPalette(int page)
{
    return [page](TMainForm& form) {
        TfrmStyle* p = form.palettes().find<TfrmStyle>();
        if (!p)
            return;
        if (p->isVisible()) {
            p->hide();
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
    r.add("NewColor1", onPalette(&TfrmStyle::addColour));
    r.add("EditColor1", onPalette(&TfrmStyle::editColour));
    r.add("DeleteColor1", onPalette(&TfrmStyle::deleteColour));
    r.add("NewStyleSheet1", onPalette(&TfrmStyle::addStyle));
    r.add("EditStyleSheet1", onPalette(&TfrmStyle::editStyle));
    r.add("DeleteStyleSheet1", onPalette(&TfrmStyle::deleteStyle));
    r.add("WindowStyles1", showPalette(1));
    r.add("WindowColors1", showPalette(0));
}

} // namespace brevora

// The View menu and the guide commands of the Page menu.
#include "canvas/DocumentWindow.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

namespace brevora {

namespace {

// A command on the active document window; nothing without one.
CommandHandler onChild(void (*f)(DocumentWindow&))
{
    return [f](MainWindow& form) {
        if (DocumentWindow* c = form.activeChild())
            f(*c);
    };
}

CommandHandler zoomTo(double z)
{
    return [z](MainWindow& form) {
        if (DocumentWindow* c = form.activeChild())
            c->setZoom(z);
    };
}

} // namespace

void registerViewCommands(CommandRegistry& r)
{
    r.add("ViewFitInWindow1", onChild([](DocumentWindow& c) { c.fitInWindow(); }));
    r.add("View50Percent1", zoomTo(0.5));
    r.add("View75Percent1", zoomTo(0.75));
    r.add("View200Percent1", zoomTo(2.0));
    r.add("ViewActualSize1", zoomTo(1.0));
    r.add("ViewGuides1", onChild([](DocumentWindow& c) { c.toggleGuides(); }));
    r.add("ViewRulers1", onChild([](DocumentWindow& c) { c.toggleRulers(); }));
    r.add("AddXGude1", onChild([](DocumentWindow& c) { c.addGuide(30, 0); }));
    r.add("AddYGuide1", onChild([](DocumentWindow& c) { c.addGuide(0, 30); }));
}

} // namespace brevora

// The View menu, the guide commands of the Page menu and Delete.
#include "canvas/ChildWin.h"
#include "shell/MainForm.h"

namespace brevora {

// Each view command acts on the active child and does nothing when no document window is open.
void TMainForm::ViewFitInWindowExecute()
{
    if (TMDIChild* c = activeChild())
        c->fitInWindow();
}

void TMainForm::ViewZoom50Execute()
{
    if (TMDIChild* c = activeChild())
        c->setZoom(0.5);
}

void TMainForm::ViewZoom75Execute()
{
    if (TMDIChild* c = activeChild())
        c->setZoom(0.75);
}

void TMainForm::ViewZoom200Execute()
{
    if (TMDIChild* c = activeChild())
        c->setZoom(2.0);
}

void TMainForm::ViewActualSizeExecute()
{
    if (TMDIChild* c = activeChild())
        c->setZoom(1.0);
}

void TMainForm::ViewGuidesExecute()
{
    if (TMDIChild* c = activeChild())
        c->toggleGuides();
    // Runs even without a child, so the menu's checked states follow the toggle.
    updateActions();
}

void TMainForm::ViewRulersExecute()
{
    if (TMDIChild* c = activeChild())
        c->toggleRulers();
    updateActions();
}

void TMainForm::PageAddXGuideExecute()
{
    if (TMDIChild* c = activeChild())
        c->addGuide(30, 0);
}

void TMainForm::PageAddYGuideExecute()
{
    if (TMDIChild* c = activeChild())
        c->addGuide(0, 30);
}

void TMainForm::EditDelete1Execute()
{
    TMDIChild* c = activeChild();
    // Delete acts only on a single selected item: with a multi-selection or nothing selected,
    // nothing is deleted, but the actions are still refreshed.
    if (c && c->selectedItem && c->multiSelection.empty())
        c->deleteSelected();
    updateActions();
}

} // namespace brevora

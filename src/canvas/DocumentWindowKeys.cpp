// The keys that reach the document window: Alt for panning, Shift for adding to the
// selection, Tab, Escape and Enter for keyboard work on the boxes, and the tool's keys.
#include "canvas/DocumentWindow.h"

#include "builder/drawing/Drawers.h"
#include "canvas/EditorHost.h"
#include "canvas/PageCanvas.h"
#include "model/PageObjects.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <algorithm>
#include <utility>

namespace brevora {

void DocumentWindow::keyPressEvent(QKeyEvent* e)
{
    if (!canvasKey(*e))
        QWidget::keyPressEvent(e);
}

void DocumentWindow::keyReleaseEvent(QKeyEvent* e)
{
    pressesBlocked_ = false;
    selection_.addToSelection = false;
    if (e->key() == Qt::Key_Alt)
        updateCursor(Qt::NoModifier);
    QWidget::keyReleaseEvent(e);
}

bool DocumentWindow::canvasKey(QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Alt:
        if (pointer.buttonDown)
            pressesBlocked_ = true;
        updateCursor(e.modifiers() | Qt::AltModifier);
        return true;
    case Qt::Key_Shift: selection_.addToSelection = true; break;
    case Qt::Key_Escape:
        // A key the HTML editor's page did not use comes back while the engine waits for
        // the answer: the editor is closed (and asked for its text) once that is over.
        if (htmlEditor()) {
            QMetaObject::invokeMethod(this, [this] { escape(); }, Qt::QueuedConnection);
            return true;
        }
        return escape();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((e.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        return openSelectedInEditor();
    default: break;
    }
    return toolHandler_ && toolHandler_->key(e);
}

bool DocumentWindow::escape()
{
    // Escape leaves an in-place editor with its box still selected; otherwise it lets the
    // selection go.
    EditorHost* host = EditorHost::of(*this);
    if (host && host->target()) {
        host->close();
        setFocus();
        return true;
    }
    if (!selectedItem() && !selection_.hasMulti())
        return false;
    selectObject(nullptr);
    return true;
}

void DocumentWindow::selectNextBox(bool forward)
{
    if (!currentPage)
        return;
    std::vector<PageObjectBase*> boxes;
    for (PageObjectBase* o : currentPage->objects)
        if (o->objType != kGuide)
            boxes.push_back(o);
    if (boxes.empty())
        return;
    const auto n = std::ptrdiff_t(boxes.size());
    const auto at = std::find(boxes.begin(), boxes.end(), selectedItem()) - boxes.begin();
    const std::ptrdiff_t next = at == n ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    // Shift is held for Shift+Tab: the box is selected alone all the same.
    const bool adding = std::exchange(selection_.addToSelection, false);
    if (selection_.hasMulti())
        selectObject(nullptr);
    selectObject(boxes[std::size_t(next)]);
    selection_.addToSelection = adding;
    const QRect box = pageToBand(objectRect(*boxes[std::size_t(next)]));
    scrollArea->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 20, box.height() / 2 + 20);
}

bool DocumentWindow::openSelectedInEditor()
{
    EditorHost* host = EditorHost::of(*this);
    PageObjectBase* box = selectedItem();
    return host && box && host->openOn(*box);
}

} // namespace brevora

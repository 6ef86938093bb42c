/*
 * Presents the page canvas and its selected boxes to assistive tools through Qt's accessibility
 * framework. A factory, installed once per process, answers for a PageCanvas whose owner has a
 * CanvasAccessibility as a direct child. It returns a CanvasInterface whose children are the
 * selected boxes followed by the canvas's own child widgets. Each selected box gets a BoxInterface
 * on first request, registered with Qt and with its id kept in ids_. selectionChanged drops the
 * interfaces of boxes that left the selection and announces the current one, and a focus-in on the
 * canvas repeats that announcement one event-loop turn later.
 */
#include "canvas/CanvasAccessibility.h"

#include "builder/drawing/Drawers.h"
#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"
#include "model/PageObjects.h"
#include "model/StoredText.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace brevora {

namespace {

// One row of the kind table: the box kind code, the word that starts the accessible name, and the
// role reported for it.
struct KindLabel {
    std::int32_t kind;
    const char* label;
    QAccessible::Role role;
};

const KindLabel kKinds[] = {
    {kGraphicTextBox, "Graphic text", QAccessible::StaticText},
    {kHtmlTextBox, "HTML text", QAccessible::StaticText},
    {kPictureBox, "Picture", QAccessible::Graphic},
    {kFormButton, "Button", QAccessible::Button},
    {kFormCheckBox, "Check box", QAccessible::CheckBox},
    {kTableBox, "Table", QAccessible::Graphic},
    {kFormTextField, "Text field", QAccessible::EditableText},
    {kFormTextArea, "Text area", QAccessible::EditableText},
    {kFormList, "List", QAccessible::List},
    {kGuide, "Guide", QAccessible::Separator},
    {kMediaBox, "Media", QAccessible::Graphic},
    {kHotSpot, "Hot spot", QAccessible::Link},
    {kLineBox, "Line", QAccessible::Separator},
};

const KindLabel& kindLabel(const PageObjectBase& box)
{
    static const KindLabel unknown{0, "Box", QAccessible::Graphic};
    // The kind table is searched linearly by objType and holds thirteen rows.
    const auto* it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindLabel& k) { return k.kind == box.objType; });
    // Radio buttons share the check-box kind code, so a check box whose checkKind is kRadioButton
    // takes this label ahead of the table row.
    if (const auto* check = as<FormCheckBox>(&box); check && check->checkKind == kRadioButton) {
        static const KindLabel radio{kFormCheckBox, "Radio button", QAccessible::RadioButton};
        return radio;
    }
    // Kinds missing from the table are named "Box" with the Graphic role.
    return it == std::end(kKinds) ? unknown : *it;
}

// What the box says: its text, or a picture's Alt-Text.
QString boxContent(const PageObjectBase& box)
{
    if (const auto* t = as<GraphicTextBox>(&box))
        return fromStoredLines(t->text);
    if (const auto* h = as<HtmlTextBox>(&box))
        return QTextDocumentFragment::fromHtml(fromStored(h->html)).toPlainText();
    if (const auto* p = as<PictureBox>(&box))
        return fromStored(p->altText);
    if (const auto* b = as<FormButton>(&box))
        return fromStored(b->value);
    if (const auto* c = as<FormCheckBox>(&box))
        return fromStored(c->text);
    if (const auto* f = as<FormTextField>(&box))
        return fromStored(f->value);
    if (const auto* a = as<FormTextArea>(&box))
        return fromStored(a->text);
    // Kinds with no branch here, such as tables, lines and media, get an empty string, so their
    // name is the kind word alone.
    return {};
}

constexpr int kLongestContent = 80;

// A selected box as assistive tools see it. It lives in Qt's registry of interfaces
// while its box is selected.
class BoxInterface : public QAccessibleInterface {
public:
    // window_ is a QPointer, so it reads null once the window is destroyed, and every member
    // checks it before use.
    BoxInterface(DocumentWindow& window, PageObjectBase* box) : window_(&window), box_(box) {}

    PageObjectBase* box() const { return box_; }
    bool isValid() const override
    {
        // The check compares box_ against the page's object list without reading the box, so a
        // deleted box or a change of page makes every getter below return empty values.
        return window_ && window_->currentPage && window_->currentPage->objects.indexOf(box_) >= 0;
    }
    // No QObject stands behind a box; Qt knows the interface only by the id it was registered
    // under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return window_ ? QAccessible::queryAccessibleInterface(window_->canvas) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: return boxAccessibleName(*box_);
        // The description gives the position relative to the page margins, matching what the user
        // sees on the page.
        case QAccessible::Description: return boxAccessibleDescription(*box_, window_->marginX, window_->marginY);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The page rectangle is converted to canvas coordinates, then its top-left corner is
        // mapped to the screen, since tools expect global coordinates.
        const QRect r = window_->pageToBand(objectRect(*box_));
        return QRect(window_->canvas->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return isValid() ? kindLabel(*box_).role : QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Interfaces are made only for boxes in the selection, so selectable and selected are
        // always set.
        s.selectable = true;
        s.focusable = true;
        s.selected = true;
        // Of several selected boxes, only the primary selected item is reported as focused, and
        // only while the canvas has keyboard focus.
        s.focused = isValid() && window_->canvas->hasFocus() && window_->selectedItem() == box_;
        s.invisible = !isValid() || !window_->canvas->isVisible();
        return s;
    }

private:
    QPointer<DocumentWindow> window_;
    PageObjectBase* box_;
};

// The canvas: its children are the selected boxes, then its own child widgets (the
// in-place editors).
class CanvasInterface : public QAccessibleWidget {
public:
    CanvasInterface(PageCanvas* canvas, CanvasAccessibility& boxes)
        : QAccessibleWidget(canvas, QAccessible::Canvas), boxes_(&boxes)
    {
    }

    // Children are counted as the selected boxes first, followed by the widgets that
    // QAccessibleWidget knows.
    int childCount() const override { return int(selected().size()) + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<PageObjectBase*> boxes = selected();
        if (index >= 0 && index < int(boxes.size()))
            return boxes_->boxInterface(boxes[std::size_t(index)]);
        // Widget indices follow the boxes. With two boxes selected, index 2 is the widget child 0.
        return QAccessibleWidget::child(index - int(boxes.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<PageObjectBase*> boxes = selected();
        // This loop asks boxInterface for each selected box, so it also creates interfaces for any
        // box that had none yet.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes_->boxInterface(boxes[i]) == child)
                return int(i);
        const int widget = QAccessibleWidget::indexOfChild(child);
        // A widget's own index is shifted past the boxes, and a child that is not found stays -1.
        return widget < 0 ? -1 : widget + int(boxes.size());
    }
    QAccessibleInterface* focusChild() const override
    {
        // While the canvas has focus, the primary selected box is the focus child; otherwise the
        // widget's own answer applies.
        if (boxes_ && widget()->hasFocus())
            if (PageObjectBase* s = boxes_->window().selectedItem())
                return boxes_->boxInterface(s);
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates; the first selected box whose rectangle contains the
        // point is returned, ahead of any child widget.
        for (PageObjectBase* box : selected())
            if (QAccessibleInterface* i = boxes_->boxInterface(box); i && i->rect().contains(x, y))
                return i;
        return QAccessibleWidget::childAt(x, y);
    }
    QString text(QAccessible::Text t) const override
    {
        // The canvas is named after the current page's title, for example "Page 'Contact'".
        if (t == QAccessible::Name && boxes_ && boxes_->window().currentPage)
            return QString("Page '%1'").arg(fromStored(boxes_->window().currentPage->title));
        return QAccessibleWidget::text(t);
    }

private:
    // After the CanvasAccessibility is destroyed, the QPointer reads null and the canvas reports
    // no boxes.
    std::vector<PageObjectBase*> selected() const { return boxes_ ? boxes_->boxes() : std::vector<PageObjectBase*>{}; }
    QPointer<CanvasAccessibility> boxes_;
};

QAccessibleInterface* canvasInterfaceFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(PageCanvas::staticMetaObject.className()))
        return nullptr;
    auto* canvas = static_cast<PageCanvas*>(object);
    // Without a CanvasAccessibility directly under the canvas's owner, null is returned and Qt
    // falls back to its other factories.
    CanvasAccessibility* boxes = canvas->owner()->findChild<CanvasAccessibility*>(QString(), Qt::FindDirectChildrenOnly);
    return boxes ? new CanvasInterface(canvas, *boxes) : nullptr;
}

} // namespace

QString boxAccessibleName(const PageObjectBase& box)
{
    // simplified collapses runs of whitespace. A 100-character text becomes its first 77
    // characters plus "...", which is 80 in all.
    QString content = boxContent(box).simplified();
    if (content.size() > kLongestContent)
        content = content.left(kLongestContent - 3) + "...";
    const QString kind = QString::fromLatin1(kindLabel(box).label);
    // This gives, for example, "Picture 'Logo'", or just "Picture" when the Alt-Text is empty.
    return content.isEmpty() ? kind : QString("%1 '%2'").arg(kind, content);
}

QString boxAccessibleDescription(const PageObjectBase& box, int marginX, int marginY)
{
    // A 200 by 100 box at 120, 60 with margins of 20 and 20 reads "200 by 100 at 100, 40".
    return QString("%1 by %2 at %3, %4").arg(box.bBoxW).arg(box.bBoxH).arg(box.bBoxL - marginX).arg(box.bBoxT - marginY);
}

CanvasAccessibility::CanvasAccessibility(DocumentWindow& window) : QObject(&window), window_(window)
{
    setObjectName("canvasAccessibility");
    // The function-local static installs the factory only once, however many windows are opened.
    static const bool installed = [] {
        QAccessible::installFactory(canvasInterfaceFactory);
        return true;
    }();
    (void)installed;
    connect(&window.selection(), &Selection::changed, this, &CanvasAccessibility::selectionChanged);
    // The filter on the canvas catches its focus-in, so the selected box can be announced after
    // it.
    window.canvas->installEventFilter(this);
}

CanvasAccessibility::~CanvasAccessibility()
{
    // Every interface this object registered is deleted with it.
    for (const auto& [box, id] : ids_)
        QAccessible::deleteAccessibleInterface(id);
}

std::vector<PageObjectBase*> CanvasAccessibility::boxes() const
{
    std::vector<PageObjectBase*> boxes;
    if (PageObjectBase* s = window_.selectedItem())
        boxes.push_back(s);
    // The primary selected item comes first, followed by the multi-selection with that item
    // skipped.
    for (PageObjectBase* m : window_.selection().multiSelection())
        if (std::find(boxes.begin(), boxes.end(), m) == boxes.end())
            boxes.push_back(m);
    return boxes;
}

QAccessibleInterface* CanvasAccessibility::boxInterface(PageObjectBase* box)
{
    // A box already registered gets back its existing interface, looked up by id.
    if (auto it = ids_.find(box); it != ids_.end())
        return QAccessible::accessibleInterface(it->second);
    const std::vector<PageObjectBase*> now = boxes();
    // Only boxes in the selection get a new interface; any other pointer, including null, gets
    // nothing.
    if (!box || std::find(now.begin(), now.end(), box) == now.end())
        return nullptr;
    auto* made = new BoxInterface(window_, box);
    ids_[box] = QAccessible::registerAccessibleInterface(made);
    return made;
}

void CanvasAccessibility::forget(PageObjectBase* box)
{
    auto it = ids_.find(box);
    if (it == ids_.end())
        return;
    const QAccessible::Id id = it->second;
    ids_.erase(it);
    // The destroyed event is sent while the interface still exists, so tools can read it before it
    // is deleted.
    QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(id);
}

void CanvasAccessibility::selectionChanged()
{
    // Boxes no longer selected (or gone from the page) leave the canvas's children.
    const std::vector<PageObjectBase*> now = boxes();
    // Stale boxes are collected first and forgotten afterwards, because forget erases from ids_
    // and would disturb the loop.
    std::vector<PageObjectBase*> stale;
    for (const auto& [box, id] : ids_)
        if (std::find(now.begin(), now.end(), box) == now.end())
            stale.push_back(box);
    for (PageObjectBase* box : stale)
        forget(box);
    // The Focus event goes out only while the canvas has focus; the Selection event goes out
    // regardless.
    announce(window_.canvas->hasFocus());
}

void CanvasAccessibility::announce(bool focus)
{
    PageObjectBase* selected = window_.selectedItem();
    if (!selected)
        return;
    QAccessibleInterface* iface = boxInterface(selected);
    for (QAccessible::Event type : {QAccessible::Selection, QAccessible::Focus}) {
        // Focus is the last event in the list, so breaking here skips only that one.
        if (type == QAccessible::Focus && !focus)
            break;
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
        // announced carries every event that was sent, in the order it was sent.
        emit announced(iface, type);
    }
}

bool CanvasAccessibility::eventFilter(QObject* watched, QEvent* e)
{
    // The canvas's own focus event goes out after its focus-in: the box's follows it.
    if (watched == window_.canvas && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] {
            // Focus may have moved on during the delay, so it is checked again before announcing.
            if (window_.canvas->hasFocus())
                announce(true);
        });
    return QObject::eventFilter(watched, e);
}

} // namespace brevora

/*
 * Runs the Properties palette: a PropertyTarget names the document window, page, selected box and
 * table cell shown, above a common panel and a tab widget of PropertyTab pages. refill builds a
 * new target from a window, first writes any pending typing to the old target if the target
 * differs, then fill shows the tabs that suit the selection and refreshes each visible one. Tabs
 * register their text fields with watch, and a field is written when editing finishes, when a memo
 * loses focus, when the palette is deactivated or when the window's edit session asks for pending
 * commits. editTarget wraps each write to a box in one committed edit.
 */
#include "shell/palettes/PropertyPalette.h"

#include "canvas/DocumentWindow.h"
#include "model/PageObjects.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/palettes/PropertyTabs.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brevora {

// --- the target -----------------------------------------------------------------------------

PictureBox* PropertyTarget::picture() const { return cell ? &cell->picture : as<PictureBox>(box); }
// A table cell's own text takes precedence over the selected box; without a cell the box is used
// only if it is a GraphicTextBox.
GraphicTextBox* PropertyTarget::text() const { return cell ? &cell->text : as<GraphicTextBox>(box); }
TableBox* PropertyTarget::table() const { return as<TableBox>(box); }
int PropertyTarget::pageWidth() const { return page ? page->pageW : 0; }
int PropertyTarget::pageHeight() const { return page ? page->pageH : 0; }

// A target is alive only while its page is still in its window's document and its box, if any, is
// still on that page; a target without a box lives as long as its page.
bool PropertyTarget::alive() const
{
    if (!child || !page || child->doc.pages.indexOf(page) < 0)
        return false;
    return !box || page->objects.indexOf(box) >= 0;
}

// Does nothing for a target without a box or no longer alive. The optional capture comes before
// touch and f, and the whole change is committed as one edit.
void editTarget(const PropertyTarget& target, const std::function<void(EditSession::Edit&)>& f, bool capture)
{
    if (!target.child || !target.box || !target.alive())
        return;
    auto edit = target.child->edits().begin();
    if (capture)
        edit.capture(target.box);
    edit.touch(target.box, target.page);
    f(edit);
    edit.commit();
}

// --- the tab base ----------------------------------------------------------------------------

PropertyTab::PropertyTab(PropertyPalette& palette, const QString& caption)
    : QWidget(&palette), palette_(palette), caption_(caption)
{
    // The object name is "ts" plus the caption without spaces, so "List Box" gives "tsListBox"; an
    // empty caption gives "CommonPanel".
    setObjectName(caption.isEmpty() ? QString("CommonPanel") : "ts" + QString(caption).remove(' '));
}

PaletteHost& PropertyTab::host() const { return palette_.host(); }

// sameTarget_ is set before fill so show() knows whether to keep modified text, and filledFor_ is
// updated only after fill.
void PropertyTab::refresh(const PropertyTarget& t)
{
    sameTarget_ = t == filledFor_;
    fill(t);
    filledFor_ = t;
}

void PropertyTab::watch(QLineEdit* edit, std::function<void()> write)
{
    watched_.push_back({edit, [edit] { return edit->isModified(); }, [edit] { edit->setModified(false); },
                        std::move(write)});
    // The index is captured, not a reference, because a later push_back can move the elements of
    // watched_.
    const std::size_t i = watched_.size() - 1;
    connect(edit, &QLineEdit::editingFinished, this, [this, i] { writeIfModified(watched_[i]); });
}

void PropertyTab::watch(QPlainTextEdit* memo, std::function<void()> write)
{
    QTextDocument* d = memo->document();
    watched_.push_back({memo, [d] { return d->isModified(); }, [d] { d->setModified(false); }, std::move(write)});
    // A memo has no Enter of its own: it is written when it loses the focus.
    memo->installEventFilter(this);
}

// Nothing is written while the palette fills. The modified flag is cleared before the liveness
// check, so text typed for a removed object is dropped instead of being written anywhere.
void PropertyTab::writeIfModified(Watched& w)
{
    if (!w.modified() || palette_.filling())
        return;
    w.clear();
    if (!palette_.target().alive())
        return;
    w.write();
    // The field shows what was stored: the old value for text that was refused.
    palette_.refill(palette_.target().child);
}

void PropertyTab::commitPending()
{
    for (Watched& w : watched_)
        writeIfModified(w);
}

// Only FocusOut on a watched memo triggers a write, and the event is still passed on.
bool PropertyTab::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut)
        for (Watched& w : watched_)
            if (w.field == watched)
                writeIfModified(w);
    return QWidget::eventFilter(watched, e);
}

// On the same target, a field with modified text is left alone, so a refill while typing keeps the
// typed text; the text is set only if it differs, then marked unmodified.
void PropertyTab::show(QLineEdit* edit, const QString& text)
{
    if (sameTarget_ && edit->isModified())
        return;
    if (edit->text() != text)
        edit->setText(text);
    edit->setModified(false);
}

void PropertyTab::show(QPlainTextEdit* memo, const QString& text)
{
    if (sameTarget_ && memo->document()->isModified())
        return;
    if (memo->toPlainText() != text)
        memo->setPlainText(text);
    memo->document()->setModified(false);
}

// --- the palette -----------------------------------------------------------------------------

const char* const PropertyPalette::kTabCaptions[15] = {
    "Picture", "Text", "Build Settings", "Page", "Button", "Check", "List Box", "Text Area",
    "Table",   "Cell", "Media", "Text Field", "Line", "Page Style", "HTML Box",
};

PropertyPalette::PropertyPalette(PaletteHost& host) : Palette(host, "Properties")
{
    setObjectName("frmProperty");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(2, 2, 2, 2);
    PageControl = new QTabWidget;
    PageControl->setObjectName("PageControl1");
    PageControl->setUsesScrollButtons(true);
    col->addWidget(PageControl, 1);
    // Tabs are added in the order makePropertyTabs returns them; showTabs moves and hides them for
    // each selection.
    tabs_ = makePropertyTabs(*this);
    for (PropertyTab* t : tabs_)
        PageControl->addTab(t, t->caption());
    common = new PropertyCommonPanel(*this);
    col->addWidget(common);
    // The screen's fonts are read as the palette shows.
    refill(nullptr);
}

PropertyPalette::~PropertyPalette() = default;

// Linear search by caption; returns null when no tab has that caption.
PropertyTab* PropertyPalette::tab(const QString& caption) const
{
    for (PropertyTab* t : tabs_)
        if (t->caption() == caption)
            return t;
    return nullptr;
}

bool PropertyPalette::tabShown(const QString& caption) const
{
    PropertyTab* t = tab(caption);
    return t && PageControl->isTabVisible(PageControl->indexOf(t));
}

QString PropertyPalette::frontTab() const
{
    auto* t = qobject_cast<PropertyTab*>(PageControl->currentWidget());
    return t ? t->caption() : QString();
}

void PropertyPalette::watchWindow(DocumentWindow* child)
{
    // Windows already destroyed are dropped from the list, and a window already in it is not
    // connected again, so each window's signals are connected once.
    std::erase_if(watched_, [](const QPointer<DocumentWindow>& c) { return !c; });
    for (const QPointer<DocumentWindow>& c : watched_)
        if (c == child)
            return;
    watched_.emplace_back(child);
    // A drag on the canvas shows where the box (or its picture) would land as it goes;
    // the fields stay unmodified, so nothing is written back until the drag commits.
    connect(&child->selection(), &Selection::geometryPreview, this, [this, child](const QRect& box) {
        if (target_.child == child)
            common->showGeometryPreview(box);
    });
    connect(&child->selection(), &Selection::offsetPreview, this, [this, child](const QPoint& offset) {
        if (target_.child == child)
            if (auto* picture = tab<PropertyPictureTab>())
                picture->showOffsetPreview(offset);
    });
    child->edits().addPendingCommitter(this, [this, child] {
        if (target_.child == child)
            commitPending();
    });
}

// Refused while filling, while a commit is already running, or when the target no longer exists. A
// refill requested during the commit runs once at the end, with the document's current window.
void PropertyPalette::commitPending()
{
    if (filling_ || committing_ || !target_.alive())
        return;
    // Each field written is an edit that refills the palettes; this palette refills once
    // every field has gone to the object it was filled from.
    committing_ = true;
    for (PropertyTab* t : tabs_)
        t->commitPending();
    common->commitPending();
    committing_ = false;
    if (std::exchange(refillAfterCommit_, false))
        refill(document());
}

void PropertyPalette::refill(DocumentWindow* child)
{
    // During a commit a refill is only recorded; commitPending performs it afterwards.
    if (committing_) {
        refillAfterCommit_ = true;
        return;
    }
    PropertyTarget now;
    now.child = child;
    if (child) {
        watchWindow(child);
        now.page = child->currentPage;
        now.box = child->selectedItem();
        now.cell = now.box ? child->selection().currentCell() : nullptr;
    }
    // Typing meant for the object the palette shows goes to that object, not the next.
    if (!(now == target_))
        commitPending();
    target_ = now;
    fill();
}

// filling_ stays set for the whole fill, so writes started by the widgets' own changes are
// skipped. A guide or hot spot leaves the tabs as they were and only refreshes the common panel;
// otherwise only visible tabs are refreshed.
void PropertyPalette::fill()
{
    filling_ = true;
    setEnabled(target_.child && target_.page);
    const PageObjectBase* box = target_.box;
    const bool keepTabs = box && (box->objType == kGuide || box->objType == kHotSpot);
    if (!keepTabs) {
        showTabs(box, target_.cell != nullptr);
        for (PropertyTab* t : tabs_)
            if (PageControl->isTabVisible(PageControl->indexOf(t)))
                t->refresh(target_);
    }
    common->setVisible(box != nullptr);
    if (box)
        common->refresh(target_);
    filling_ = false;
}

void PropertyPalette::showTabs(const PageObjectBase* box, bool cell)
{
    // The tabs of each selection in their order, the object's own first, and the one
    // brought to the front.
    QStringList shown;
    QString front;
    if (!box) {
        shown = {"Page", "Page Style"};
        front = "Page";
    } else if (cell) {
        shown = {"Cell", "Picture", "Text", "Table", "Build Settings"};
        front = "Cell";
    } else {
        switch (box->objType) {
        case kGraphicTextBox: shown = {"Text", "Build Settings"}; front = "Text"; break;
        case kPictureBox: shown = {"Picture", "Build Settings"}; front = "Picture"; break;
        case kFormButton: shown = {"Button", "Build Settings"}; front = "Button"; break;
        case kFormCheckBox: shown = {"Check", "Build Settings"}; front = "Check"; break;
        case kTableBox: shown = {"Table", "Build Settings"}; front = "Table"; break;
        case kFormTextField: shown = {"Text Field", "Build Settings"}; front = "Text Field"; break;
        case kFormTextArea: shown = {"Text Area", "Build Settings"}; front = "Text Area"; break;
        case kFormList: shown = {"List Box", "Build Settings"}; front = "List Box"; break;
        case kMediaBox: shown = {"Media"}; front = "Media"; break;
        case kLineBox: shown = {"Line", "Build Settings"}; front = "Line"; break;
        case kHtmlTextBox: shown = {"HTML Box"}; front = "HTML Box"; break;
        default: break;
        }
    }
    // Each shown tab is moved to its position in the list: for a cell, "Cell" goes to index 0,
    // "Picture" to 1 and so on. Then every tab is hidden unless its caption is in the list, so an
    // unknown object type shows no tabs.
    for (int i = 0; i < int(shown.size()); ++i)
        if (const int at = PageControl->indexOf(tab(shown[i])); at >= 0 && at != i)
            PageControl->tabBar()->moveTab(at, i);
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, shown.contains(PageControl->tabText(i)));
    if (PropertyTab* t = tab(front))
        PageControl->setCurrentWidget(t);
}

void PropertyPalette::showEvent(QShowEvent* e)
{
    Palette::showEvent(e);
    // The screen's fonts are read again.
    fonts_ = screenFonts();
    emit fontsChanged();
    fill();
}

void PropertyPalette::changeEvent(QEvent* e)
{
    // Leaving the palette writes what was typed in it (the page title among others).
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        commitPending();
    Palette::changeEvent(e);
}

} // namespace brevora

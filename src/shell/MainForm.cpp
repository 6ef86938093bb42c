// The main window's creation, showing, closing and its document windows.
#include "shell/MainForm.h"

#include "builder/PhotoGallery.h"
#include "canvas/ChildWin.h"
#include "canvas/TextFocus.h"
#include "canvas/WebEngineRenderer.h"
#include "model/ObjectId.h"
#include "model/PageObjects.h"
#include "shell/ActionRegistry.h"
#include "shell/BottomPanel.h"
#include "shell/CommandList.h"
#include "shell/Palette.h"
#include "shell/DocSetupDialog.h"
#include "shell/GuiMessenger.h"
#include "shell/ImportHooks.h"
#include "shell/PreferencesDialog.h"
#include "shell/PropertyPalette.h"
#include "shell/StylePalette.h"
#include "shell/StatusWindow.h"
#include "shell/Welcome.h"
#include "storage/RecentDocuments.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brevora {

namespace {

// Swallows tool tips while the preference "tooltips" is off.
class ToolTipSwitch : public QObject {
public:
    // Set from the "tooltips" preference by `applyToolTipSwitch`.
    bool enabled = true;
    // Returning true consumes only ToolTip events, and only while `enabled` is false; every other
    // event passes through.
    bool eventFilter(QObject*, QEvent* e) override { return !enabled && e->type() == QEvent::ToolTip; }
};

ToolTipSwitch& toolTipSwitch()
{
    // The filter is made and installed on the application only on the first call, so `qApp` must
    // already exist by then.
    static ToolTipSwitch* s = [] {
        auto* f = new ToolTipSwitch;
        qApp->installEventFilter(f);
        return f;
    }();
    return *s;
}

// The kinds the internal clipboard keeps one holder for, a table cell last.
constexpr std::int32_t kClipboardKinds[] = {kTextObj, kPicObj, kButtonObj, kCheckOpObj, kTableObj,
                                            kTxtFieldOB, kTxtAreaOB, kFormSelectOB, kGuideOB,
                                            kMediaBox, kImageMapOB, kLineObj, kHTMLboxObj};

} // namespace

TMainForm::TMainForm(AppPaths paths, QWidget* parent) : QMainWindow(parent), paths_(std::move(paths))
{
    setObjectName("MainForm");
    setWindowTitle("Brevora");
    setAcceptDrops(true);
    // `messenger_` starts out pointing at the window's own GUI messenger; `setMessenger` can
    // replace it.
    guiMessenger_ = std::make_unique<GuiMessenger>(this);
    messenger_ = guiMessenger_.get();

    // Creation: preferences, recent documents, clipboard holders.
    prefs = PreferencesClass::load(paths_.settingsFile);
    recentDocs = recentFromPreferences(prefs.docs);
    // One holder per entry of `kClipboardKinds`, at indices 0 to 12, in the same order.
    for (std::int32_t kind : kClipboardKinds)
        clipboardHolders.push_back(makeObject(kind));
    // Index 13 holds the table cell's holder, so `clipboardHolders` has one more entry than there
    // are kinds.
    clipboardHolders.push_back(nullptr); // the table cell's holder, filled when a cell is copied
    clipboardCurrent = -1;

    auto* central = new QWidget;
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    mdiArea_ = new QMdiArea;
    mdiArea_->setObjectName("MDIArea");
    col->addWidget(mdiArea_, 1);
    bottom_ = new BottomPanel;
    col->addWidget(bottom_);
    setCentralWidget(central);

    auto* status = new QStatusBar;
    auto* panel = new QLabel;
    panel->setFixedWidth(50);
    status->addWidget(panel);
    setStatusBar(status);

    commands_ = std::make_unique<CommandRegistry>();
    registerCommands(*commands_);
    registry_ = std::make_unique<ActionRegistry>();
    buildMenus();
    buildToolBars();
    buildBottomPanel();
    // The palette manager is made after `buildToolBars`, because it takes the tools bar as a
    // companion.
    palettes_ = std::make_unique<PaletteManager>(*this);
    palettes_->addCompanion(tbTools_);
    addPropertyPalette(*this);
    addStylePalette(*this);
    connect(this, &TMainForm::activeChildChanged, palettes_.get(), &PaletteManager::activeChildChanged);
    installTextEditing(*this);

    frmStatus = new TfrmStatus(this);
    frmWelcome = new TfrmWelcome(paths_.settingsFile, this);
    frmPreferences = new TfrmPreferences(this);
    frmDocSetup = new TfrmDocSetup(this);
    // The welcome screen's buttons go through `runCommand`, so a disabled command is refused here
    // as it is from the menu.
    connect(frmWelcome, &TfrmWelcome::newRequested, this, [this] { runCommand("FileNew1"); });
    connect(frmWelcome, &TfrmWelcome::introRequested, this, [this] { runCommand("HelpContents1"); });
    connect(frmWelcome, &TfrmWelcome::openRequested, this, [this](const QString& p) { openDocument(p); });

    // A single-shot 3-second timer, started by `showEvent` only when a command-line document was
    // given.
    cmdLineTimer_ = new QTimer(this);
    cmdLineTimer_->setSingleShot(true);
    cmdLineTimer_->setInterval(3000);
    connect(cmdLineTimer_, &QTimer::timeout, this, &TMainForm::openCommandLineDocument);

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::childActivated);
    // Sets the first enabled state of the menus while no document is open.
    updateActions();
}

TMainForm::~TMainForm()
{
    // Document windows go first: they use the messenger and the preferences.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        delete sub;
    // Members are destroyed in reverse order of declaration, which would destroy the GUI messenger
    // before the palettes. The explicit reset removes the palettes first, while the messenger and
    // both registries still exist.
    palettes_.reset();
}

bool TMainForm::runCommand(const QString& actionName)
{
    // The actions are refreshed before the check, so the enabled state tested is the current one.
    // An action name with no menu item does not block its command; an unknown command or a
    // disabled item gives false.
    const CommandHandler* handler = commands_->find(actionName);
    updateActions();
    QAction* a = registry_->action(actionName);
    if (!handler || (a && !a->isEnabled()))
        return false;
    (*handler)(*this);
    updateActions();
    return true;
}

void TMainForm::addMenuStateSource(std::function<void(MenuState&)> source)
{
    menuStateSources_.push_back(std::move(source));
}

Messenger& TMainForm::messenger() { return *messenger_; }

void TMainForm::setMessenger(Messenger* m)
{
    // A null argument restores the GUI messenger; every open document window is given the new one.
    messenger_ = m ? m : guiMessenger_.get();
    for (TMDIChild* c : children())
        c->setMessenger(messenger_);
}

void TMainForm::applyToolTipSwitch() { toolTipSwitch().enabled = prefs.tooltips; }

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Later shows return here; only the first one reloads the preferences, applies the tooltip
    // switch and starts the command-line timer.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    prefs = PreferencesClass::load(paths_.settingsFile);
    applyToolTipSwitch();
    if (!commandLine.isEmpty())
        cmdLineTimer_->start();
}

TMDIChild* TMainForm::activeChild() const
{
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    // With no active window, the last entry of the activation history, the most recently active
    // window, is used.
    if (!sub) {
        // Without window focus (tests, a palette in front) the top window still counts.
        const auto list = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        sub = list.isEmpty() ? nullptr : list.back();
    }
    // qobject_cast yields null when the sub-window holds anything other than a TMDIChild.
    return sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr;
}

std::vector<TMDIChild*> TMainForm::children() const
{
    std::vector<TMDIChild*> out;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<TMDIChild*>(sub->widget()))
            out.push_back(c);
    return out;
}

TMDIChild* TMainForm::findChildByFile(const QString& fileName) const
{
    // Both sides are compared as absolute paths, so "a.bvd" and "./a.bvd" match; windows with no
    // file name are skipped.
    const QString wanted = QFileInfo(fileName).absoluteFilePath();
    for (TMDIChild* c : children())
        if (!c->fileName.isEmpty() && QFileInfo(c->fileName).absoluteFilePath() == wanted)
            return c;
    return nullptr;
}

TMDIChild* TMainForm::createMDIChild()
{
    // Counted before the new window is added: with two windows open, the new one is captioned
    // "Untitled3".
    const int count = int(children().size());
    auto* child = new TMDIChild(prefs);
    child->setWindowTitle("Untitled" + QString::number(count + 1));
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    // Closing the sub-window deletes it together with its document window.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connectChild(child, sub);
    // Document windows open filling the area; "Cascade" and "Tile" arrange them.
    sub->showMaximized();
    mdiArea_->setActiveSubWindow(sub);
    return child;
}

void TMainForm::connectChild(TMDIChild* child, QMdiSubWindow* sub)
{
    child->setMessenger(messenger_);
    auto renderer = std::make_unique<WebEngineRenderer>();
    child->setHTMLRenderer(std::move(renderer));
    child->setTool(tool_);
    // The window's close request is decided by `closeQuery`.
    child->canClose = [this, child] { return closeQuery(child); };
    connect(child, &TMDIChild::closing, this, &TMainForm::childClosed);
    connect(child, &TMDIChild::zoomTextChanged, this, [this, child](const QString& t) {
        // A zoom change in a background window does not touch the bottom panel.
        if (activeChild() == child)
            bottom_->showZoom(t);
    });
    connect(child, &TMDIChild::pagesChanged, this, [this, child] {
        if (activeChild() == child)
            refreshPageSelector();
    });
    connect(child, &TMDIChild::selectionChangedSignal, this, &TMainForm::updateActions);
    connect(child, &TMDIChild::documentEdited, this, &TMainForm::updateActions);
    connect(child, &TMDIChild::toolRequested, this, &TMainForm::selectTool);
    connect(child, &TMDIChild::designShown, palettes_.get(), &PaletteManager::designShown);
    child->setBuildHook([this, child] { return buildSite(child); });
    child->dropFiles = [this, child](const QStringList& files, QPoint at) { dropFilesOnCanvas(*this, *child, files, at); };
    // Keeps the sub-window's caption equal to the document window's title.
    connect(child, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    // Emitted before any document is loaded into the window.
    emit childCreated(child);
}

void TMainForm::childActivated(QMdiSubWindow* sub)
{
    TMDIChild* child = sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr;
    if (!child) {
        // The bottom panel is cleared, and `lastActive_` reset, only when no sub-window remains at
        // all.
        if (mdiArea_->subWindowList().isEmpty()) {
            bottom_->clearDocument();
            lastActive_ = nullptr;
        }
        updateActions();
        return;
    }
    // `activeChildChanged` fires only when a different window becomes active, not when the same
    // one is activated again.
    if (lastActive_ != child) {
        lastActive_ = child;
        emit activeChildChanged(child);
    }
    child->setTool(tool_);
    // A zoom of 0 leaves the box empty. Otherwise it shows a percentage with up to 15 significant
    // digits: 1.5 gives "150%" and 0.333 gives "33.3%".
    bottom_->showZoom(child->zoom == 0 ? QString() : QString::number(child->zoom * 100.0, 'g', 15) + "%");
    refreshPageSelector();
    updateActions();
}

void TMainForm::refreshPageSelector()
{
    TMDIChild* child = activeChild();
    if (!child) {
        bottom_->clearDocument();
        return;
    }
    bottom_->showPages(child->pageTitles(), child->currentPagePosition());
}

void TMainForm::buildBottomPanel()
{
    connect(bottom_, &BottomPanel::zoomEntered, this, [this](const QString& text) {
        if (TMDIChild* c = activeChild())
            c->zoomFromBox(text);
    });
    connect(bottom_, &BottomPanel::pageChosen, this, [this](int position) {
        if (TMDIChild* c = activeChild())
            c->showPageAt(position);
    });
}

MenuState TMainForm::menuState() const
{
    MenuState s;
    // The application-wide flags are filled in first, because they hold with or without a
    // document.
    s.windowCount = int(mdiArea_->subWindowList().size());
    s.toolsVisible = tbTools_ && !tbTools_->isHidden();
    s.standardVisible = tbStandard_ && !tbStandard_->isHidden();
    s.helpFileExists = helpAvailable();
    s.internalClipboard = clipboardCurrent >= 0;
    s.textFocused = focusedTextControl() != nullptr;
    s.propertiesVisible = palettes_->visible("properties");
    s.pageLayoutVisible = palettes_->visible("pageLayout");
    s.stylesVisible = palettes_->visible("styles");
    s.siteVisible = palettes_->visible("site");
    s.mediaVisible = palettes_->visible("media");
    TMDIChild* c = activeChild();
    // With no document window, the extra sources still run before returning.
    if (!c) {
        for (const auto& source : menuStateSources_)
            source(s);
        return s;
    }
    s.document = true;
    s.guidesShown = c->showGuides;
    s.rulersShown = c->rulersVisible();
    if (const PageHeaderList* page = c->currentPage) {
        s.masterPage = page->master;
        // Only a page that is not itself a master can report having a master page.
        s.pageHasMaster = !page->master && page->masterPage != nullptr;
        s.pageExtended = !page->bodyAttributes.empty();
        s.pageMetaTags = !page->metaTags.empty();
        // True when any one of the page's markup strings is non-empty.
        for (const std::string& m : page->markup)
            s.pageMarkup = s.pageMarkup || !m.empty();
        s.pageFormAction = !page->formAction.empty();
        s.pageFormAttributes = !page->formAttributes.empty();
        s.pageHiddenFields = !page->hiddenFields.empty();
    }
    s.undoAvailable = c->undoRecord().available();
    s.cellSelected = c->selection().currentCell() != nullptr;
    s.cellPictureLoaded = s.cellSelected && !c->selection().currentCell()->picture.file.empty();
    if (const PageObjectBase* o = c->selectedItem()) {
        s.selectedKind = o->objType;
        s.singleSelection = !c->selection().hasMulti();
        s.boxLocked = o->locked;
        s.boxExtended = !o->extDiv.empty() || !o->extDivStyle.empty() || !o->extTag.empty();
        // The Dynamic Content command edits the current cell's content when a cell is chosen.
        const CellObj* cell = c->selection().currentCell();
        // With a table cell current, the cell's dynamic content decides, not that of the table
        // holding it.
        s.boxDynamic = !(cell ? cell->dynContent : o->dynContent).empty();
        s.boxHasLink = !o->href.empty();
        s.galleryPicture = o->dynContent == kGalleryPictureMarker;
        s.galleryNextLink = o->href == kGalleryNextMarker;
        s.galleryPreviousLink = o->href == kGalleryPreviousMarker;
        if (const auto* t = as<TextObj>(o))
            s.boxHasLink = s.boxHasLink || !t->linkList.empty();
        if (const auto* p = as<PicObj>(o)) {
            s.pictureLoaded = !p->file.empty();
            s.picturePassThrough = p->passThrough;
            s.pictureFactor = p->pictureFactor;
        }
    }
    s.multiSelection = c->selection().hasMulti();
    if (const TextEditorBridge* editor = c->textEditor())
        s.textSelected = !editor->selectedText().isEmpty();
    // The extra sources run last, so they can change any flag set above.
    for (const auto& source : menuStateSources_)
        source(s);
    return s;
}

void TMainForm::updateActions()
{
    const MenuState s = menuState();
    registry_->update(s);
    // Standard tool bar buttons that are no menu item run the command of their own name
    // on the active document.
    for (QAction* a : tbStandard_->actions())
        if (!registry_->action(a->objectName()) && commands_->has(a->objectName()))
            a->setEnabled(s.document);
}

bool TMainForm::helpAvailable() const { return !paths_.helpFile.isEmpty() && QFileInfo::exists(paths_.helpFile); }

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Every document window is asked in turn; Cancel on one stops the shut-down there.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->close()) {
            e->ignore();
            return;
        }
    }
    e->accept();
    // Swap files are removed only once every window has closed and the close has been accepted.
    removeSwapFilesAtExit();
}

} // namespace brevora

// The main window's creation, showing, closing and its document windows.
#include "shell/window/MainWindow.h"
#include "shell/window/FocusCycle.h"

#include "builder/site/PhotoGallery.h"
#include "canvas/DocumentWindow.h"
#include "canvas/TextFocus.h"
#include "canvas/WebEngineRenderer.h"
#include "model/ObjectId.h"
#include "model/PageObjects.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/BottomPanel.h"
#include "shell/window/CommandRegistry.h"
#include "shell/palettes/Palette.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/window/GuiMessenger.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/palettes/PropertyPalette.h"
#include "shell/palettes/StylePalette.h"
#include "shell/window/StatusWindow.h"
#include "shell/dialogs/WelcomeDialog.h"
#include "storage/RecentDocuments.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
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
    bool enabled = true;
    // While enabled is false, every ToolTip event in the application is consumed so no tip
    // appears; all other events pass through.
    bool eventFilter(QObject*, QEvent* e) override { return !enabled && e->type() == QEvent::ToolTip; }
};

ToolTipSwitch& toolTipSwitch()
{
    // Created and installed on the application once, at the first call, and never removed; later
    // calls only hand back the same filter.
    static ToolTipSwitch* s = [] {
        auto* f = new ToolTipSwitch;
        qApp->installEventFilter(f);
        return f;
    }();
    return *s;
}

// The kinds the internal clipboard keeps one holder for, a table cell last.
constexpr std::int32_t kClipboardKinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kTableBox,
                                            kFormTextField, kFormTextArea, kFormList, kGuide,
                                            kMediaBox, kHotSpot, kLineBox, kHtmlTextBox};

} // namespace

// Order matters here: the menus are built before the tool bars, whose standard buttons look up
// menu actions in the registry. palettes_ must exist before activeChildChanged is connected to it
// and before updateActions reads palette visibility.
MainWindow::MainWindow(AppPaths paths, QWidget* parent) : QMainWindow(parent), paths_(std::move(paths))
{
    setObjectName("MainForm");
    setWindowTitle("Brevora");
    setAcceptDrops(true);
    // The GUI messenger is owned here and stays the fallback that setMessenger returns to when
    // given null.
    guiMessenger_ = std::make_unique<GuiMessenger>(this);
    messenger_ = guiMessenger_.get();

    // Creation: preferences, recent documents, clipboard holders.
    prefs = Preferences::load(paths_.settingsFile);
    recentDocs = recentFromPreferences(prefs.docs);
    for (std::int32_t kind : kClipboardKinds)
        clipboardHolders.push_back(makeObject(kind));
    clipboardHolders.push_back(nullptr); // the table cell's holder, filled when a cell is copied
    // -1 means the internal clipboard is empty; menuState reports it as internalClipboard.
    clipboardCurrent = -1;

    auto* central = new QWidget;
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    mdiArea_ = new QMdiArea;
    mdiArea_->setObjectName("MDIArea");
    // Stretch 1 gives the MDI area all spare height, while the bottom panel keeps its own.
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
    registry_ = std::make_unique<ActionRegistry>();
    buildMenus();
    buildToolBars();
    buildBottomPanel();
    palettes_ = std::make_unique<PaletteManager>(*this);
    palettes_->addCompanion(tbTools_);
    palettes_->add("properties", new PropertyPalette(*this), "WindowProperties1");
    auto* styles = new StylePalette(*this);
    palettes_->add("styles", styles);
    // What the Style menu's rules read of the style palette: its chosen colour and style.
    addMenuStateSource([styles](MenuState& s) {
        s.colourIndex = styles->lbColors->currentRow();
        s.styleIndex = styles->lbStyles->currentRow();
    });
    connect(this, &MainWindow::activeChildChanged, palettes_.get(), &PaletteManager::activeChildChanged);

    statusWindow = new StatusWindow(this);
    welcomeDialog = new WelcomeDialog(paths_.settingsFile, this);
    preferencesDialog = new PreferencesDialog(this);
    documentSetupDialog = new DocumentSetupDialog(this);
    connect(welcomeDialog, &WelcomeDialog::newRequested, this, [this] { runCommand("FileNew1"); });
    connect(welcomeDialog, &WelcomeDialog::introRequested, this, [this] { runCommand("HelpContents1"); });
    connect(welcomeDialog, &WelcomeDialog::openRequested, this, [this](const QString& p) { openDocument(p); });

    cmdLineTimer_ = new QTimer(this);
    cmdLineTimer_->setSingleShot(true);
    cmdLineTimer_->setInterval(0); // once the window has been drawn
    connect(cmdLineTimer_, &QTimer::timeout, this, &MainWindow::openCommandLineDocument);

    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::childActivated);
    new FocusCycle(*this);
    // Sets every action's enabled state once, before any menu opens or any document exists.
    updateActions();
}

// palettes_ is reset in the body so it goes before the members, including guiMessenger_, which
// reverse declaration order would otherwise destroy first.
MainWindow::~MainWindow()
{
    // Document windows go first: they use the messenger and the preferences.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        delete sub;
    palettes_.reset();
}

void MainWindow::addCommand(const QString& actionName, std::function<void()> run)
{
    // The registry's handlers receive the MainWindow; this wrapper drops that argument for callers
    // that do not need it.
    commands_->add(actionName, [run = std::move(run)](MainWindow&) { run(); });
}

// Actions are refreshed before the check, so the enabled test reflects the present state. A name
// with a handler but no registered action runs without that test. The second refresh shows what
// the command changed.
bool MainWindow::runCommand(const QString& actionName)
{
    const CommandHandler* handler = commands_->find(actionName);
    updateActions();
    QAction* a = registry_->action(actionName);
    if (!handler || (a && !a->isEnabled()))
        return false;
    (*handler)(*this);
    updateActions();
    return true;
}

void MainWindow::addMenuStateSource(std::function<void(MenuState&)> source)
{
    menuStateSources_.push_back(std::move(source));
}

Messenger& MainWindow::messenger() { return *messenger_; }

void MainWindow::setMessenger(Messenger* m)
{
    // Null restores the GUI messenger. Open windows are updated here, and later windows get
    // messenger_ in connectChild.
    messenger_ = m ? m : guiMessenger_.get();
    for (DocumentWindow* c : children())
        c->setMessenger(messenger_);
}

void MainWindow::applyToolTipSwitch() { toolTipSwitch().enabled = prefs.tooltips; }

// The body runs only at the first show. With a command-line document, the zero-interval timer
// opens it on the next event-loop turn, and openCommandLineDocument then emits ready. Without one,
// ready is emitted on the next turn directly.
void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    prefs = Preferences::load(paths_.settingsFile);
    applyToolTipSwitch();
    if (!commandLine.isEmpty())
        cmdLineTimer_->start();
    else
        QTimer::singleShot(0, this, &MainWindow::ready);
}

DocumentWindow* MainWindow::activeChild() const
{
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (!sub) {
        // Without window focus (tests, a palette in front) the top window still counts.
        const auto list = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        // ActivationHistoryOrder puts the most recently activated window last, so back() is the
        // top one; with no sub-windows the result is null.
        sub = list.isEmpty() ? nullptr : list.back();
    }
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

std::vector<DocumentWindow*> MainWindow::children() const
{
    std::vector<DocumentWindow*> out;
    // Creation order, so the order of the returned list does not change when windows are activated
    // or raised.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()))
            out.push_back(c);
    return out;
}

DocumentWindow* MainWindow::findChildByFile(const QString& fileName) const
{
    // Both paths are made absolute before comparing, so a relative and an absolute spelling of the
    // same file match. Untitled windows, which have no file name, never match.
    const QString wanted = QFileInfo(fileName).absoluteFilePath();
    for (DocumentWindow* c : children())
        if (!c->fileName.isEmpty() && QFileInfo(c->fileName).absoluteFilePath() == wanted)
            return c;
    return nullptr;
}

QRect MainWindow::workArea() const
{
    // The MDI area's rectangle in global screen coordinates.
    return QRect(mdiArea_->mapToGlobal(QPoint(0, 0)), mdiArea_->size());
}

DocumentWindow* MainWindow::createDocumentWindow()
{
    // Counted before the new window is added: with two windows open, the new one is Untitled3.
    const int count = int(children().size());
    auto* child = new DocumentWindow(prefs);
    child->setWindowTitle("Untitled" + QString::number(count + 1));
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    // Closing the sub-window deletes it with its child, so it leaves children() and subWindowList.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connectChild(child, sub);
    // Document windows open filling the area; "Cascade" and "Tile" arrange them.
    sub->showMaximized();
    mdiArea_->setActiveSubWindow(sub);
    // The keyboard starts on the new window's canvas.
    child->setFocus();
    return child;
}

void MainWindow::connectChild(DocumentWindow* child, QMdiSubWindow* sub)
{
    // Everything the child needs is set before it is shown: the messenger, its own HTML renderer
    // and the current tool.
    child->setMessenger(messenger_);
    auto renderer = std::make_unique<WebEngineRenderer>();
    child->setHTMLRenderer(std::move(renderer));
    child->setTool(tool_);
    // The child's close question goes through closeQuery, which closeEvent reaches through each
    // sub-window's close.
    child->canClose = [this, child] { return closeQuery(child); };
    connect(child, &DocumentWindow::closing, this, &MainWindow::childClosed);
    connect(child, &DocumentWindow::zoomTextChanged, this, [this, child](const QString& t) {
        // Zoom and page changes reach the bottom panel only from the active window, so a
        // background window cannot overwrite it.
        if (activeChild() == child)
            bottom_->showZoom(t);
    });
    connect(child, &DocumentWindow::pagesChanged, this, [this, child] {
        if (activeChild() == child)
            refreshPageSelector();
    });
    connect(child, &DocumentWindow::selectionChangedSignal, this, &MainWindow::updateActions);
    connect(child, &DocumentWindow::documentEdited, this, &MainWindow::updateActions);
    connect(child, &DocumentWindow::toolRequested, this, &MainWindow::selectTool);
    connect(child, &DocumentWindow::designShown, palettes_.get(), &PaletteManager::designShown);
    // The title bars mark unsaved changes as Qt does: "[*]" shows while it is modified.
    auto showTitle = [sub, child] { sub->setWindowTitle(child->windowTitle() + "[*]"); };
    showTitle();
    // Re-applied on each title change so the "[*]" placeholder is never lost.
    connect(child, &QWidget::windowTitleChanged, sub, showTitle);
    connect(child, &DocumentWindow::modifiedChanged, this, [this, sub, child](bool modified) {
        sub->setWindowModified(modified);
        // The main window's modified mark mirrors only the active child; childActivated sets it
        // again on every switch.
        if (activeChild() == child)
            setWindowModified(modified);
    });
    emit childCreated(child);
}

void MainWindow::childActivated(QMdiSubWindow* sub)
{
    // sub is null when no window is active. The panel is cleared only once no sub-window remains,
    // so an open but inactive document keeps its zoom and pages shown.
    DocumentWindow* child = sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
    if (!child) {
        if (mdiArea_->subWindowList().isEmpty()) {
            bottom_->clearDocument();
            lastActive_ = nullptr;
            setWindowModified(false);
        }
        updateActions();
        return;
    }
    // lastActive_ keeps activeChildChanged from firing again when the same window is re-activated.
    if (lastActive_ != child) {
        lastActive_ = child;
        emit activeChildChanged(child);
    }
    child->setTool(tool_);
    setWindowModified(child->modified());
    // Zoom 0 leaves the box empty. Otherwise the factor is shown as a percentage with up to 15
    // significant digits: 1.5 gives "150%" and 0.25 gives "25%".
    bottom_->showZoom(child->zoom == 0 ? QString() : QString::number(child->zoom * 100.0, 'g', 15) + "%");
    refreshPageSelector();
    updateActions();
}

void MainWindow::refreshPageSelector()
{
    DocumentWindow* child = activeChild();
    if (!child) {
        bottom_->clearDocument();
        return;
    }
    bottom_->showPages(child->pageTitles(), child->currentPagePosition());
}

void MainWindow::buildBottomPanel()
{
    // Each panel signal goes to whichever window is active at that moment and is ignored when none
    // is.
    connect(bottom_, &BottomPanel::zoomEntered, this, [this](const QString& text) {
        if (DocumentWindow* c = activeChild())
            c->zoomFromBox(text);
    });
    connect(bottom_, &BottomPanel::pageChosen, this, [this](int position) {
        if (DocumentWindow* c = activeChild())
            c->showPageAt(position);
    });
}

// The window-wide fields are filled first. With no active child the sources still run, and the
// document fields keep their defaults.
MenuState MainWindow::menuState() const
{
    MenuState s;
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
    DocumentWindow* c = activeChild();
    if (!c) {
        for (const auto& source : menuStateSources_)
            source(s);
        return s;
    }
    s.document = true;
    s.guidesShown = c->showGuides;
    s.rulersShown = c->rulersVisible();
    // currentPage can be null, leaving every page field at its default.
    if (const PageHeaderList* page = c->currentPage) {
        s.masterPage = page->master;
        // True only for an ordinary page that has a master page assigned.
        s.pageHasMaster = !page->master && page->masterPage != nullptr;
        s.pageExtended = !page->bodyAttributes.empty();
        s.pageMetaTags = !page->metaTags.empty();
        for (const std::string& m : page->markup)
            s.pageMarkup = s.pageMarkup || !m.empty();
        s.pageFormAction = !page->formAction.empty();
        s.pageFormAttributes = !page->formAttributes.empty();
        s.pageHiddenFields = !page->hiddenFields.empty();
    }
    s.undoAvailable = c->undoRecord().available();
    s.cellSelected = c->selection().currentCell() != nullptr;
    // The cellSelected test comes first, so currentCell is never dereferenced when it is null.
    s.cellPictureLoaded = s.cellSelected && !c->selection().currentCell()->picture.file.empty();
    if (const PageObjectBase* o = c->selectedItem()) {
        s.selectedKind = o->objType;
        s.singleSelection = !c->selection().hasMulti();
        s.boxLocked = o->locked;
        s.boxExtended = !o->extDiv.empty() || !o->extDivStyle.empty() || !o->extTag.empty();
        // The Dynamic Content command edits the current cell's content when a cell is chosen.
        const TableCell* cell = c->selection().currentCell();
        s.boxDynamic = !(cell ? cell->dynContent : o->dynContent).empty();
        s.boxHasLink = !o->href.empty();
        s.galleryPicture = o->dynContent == kGalleryPictureMarker;
        s.galleryNextLink = o->href == kGalleryNextMarker;
        s.galleryPreviousLink = o->href == kGalleryPreviousMarker;
        if (const auto* t = as<GraphicTextBox>(o))
            s.boxHasLink = s.boxHasLink || !t->linkList.empty();
        if (const auto* p = as<PictureBox>(o)) {
            s.pictureLoaded = !p->file.empty();
            s.picturePassThrough = p->passThrough;
            s.pictureFactor = p->pictureFactor;
        }
    }
    s.multiSelection = c->selection().hasMulti();
    if (const TextEditorBridge* editor = c->textEditor())
        s.textSelected = !editor->selectedText().isEmpty();
    // Sources run last, so they can overwrite any field computed above.
    for (const auto& source : menuStateSources_)
        source(s);
    return s;
}

void MainWindow::updateActions()
{
    const MenuState s = menuState();
    registry_->update(s);
    // Standard tool bar buttons that are no menu item run the command of their own name
    // on the active document.
    for (QAction* a : tbStandard_->actions())
        if (!registry_->action(a->objectName()) && commands_->has(a->objectName()))
            a->setEnabled(s.document);
}

// False when no help path is configured or the file is absent, checked on each call.
bool MainWindow::helpAvailable() const { return !paths_.helpFile.isEmpty() && QFileInfo::exists(paths_.helpFile); }

void MainWindow::closeEvent(QCloseEvent* e)
{
    // Every document window is asked in turn; Cancel on one stops the shut-down there.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        // A cancel on the third window leaves the first two already closed.
        if (!sub->close()) {
            e->ignore();
            return;
        }
    }
    e->accept();
    // Swap files are removed only after every document window has closed.
    removeSwapFilesAtExit();
}

void MainWindow::savePreferences()
{
    // Reloading after the save gives each window the values as the file holds them, as its own
    // copy.
    prefs.save(paths_.settingsFile);
    // Every open document reads its own copy again.
    const Preferences stored = Preferences::load(paths_.settingsFile);
    for (DocumentWindow* c : children())
        c->prefs = stored;
}

} // namespace brevora

#pragma once
// MainWindow, the main window: the document windows in an MDI area, the menus built from
// the action table, the tools bar and the standard tool bar, the bottom panel with the
// zoom box and page selector, and the application-wide things it owns for the whole run.
#include "canvas/Tools.h"
#include "settings/Preferences.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/palettes/PaletteHost.h"
#include "shell/window/AppPaths.h"
#include "shell/window/MenuState.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QTimer;
class QAction;
class QActionGroup;
class QImage;
class QPrinter;

namespace brevora {

class ActionRegistry;
class BottomPanel;
class CommandRegistry;
class PaletteManager;
class GuiMessenger;
class Messenger;
class DocumentWindow;
class StatusWindow;
class WelcomeDialog;
class PreferencesDialog;
class DocumentSetupDialog;
class UploadDialog;
struct UploadSettings;
class PreviewPropertiesDialog;
struct PageObjectBase;

// A tool's hint with the key that picks it: "Move Tool (V)".
QString toolTipWithKey(const ToolInfo& tool);

// The dropped files that are documents: local files whose name ends in ".bvd" exactly.
QStringList droppedDocuments(const QList<QUrl>& urls);

class MainWindow : public QMainWindow, public PaletteHost {
    Q_OBJECT
public:
    explicit MainWindow(AppPaths paths = AppPaths::standard(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- application-wide state ------------------------------------------------------------
    Preferences prefs;
    std::vector<std::string> recentDocs; // at most five, most recent first
    QString commandLine;                 // the raw document argument, quotes included
    // The internal clipboard: one holder per kind of object (and one for a table cell);
    // `clipboardCurrent` names the holder in use, -1 for none.
    std::vector<std::unique_ptr<PageObjectBase>> clipboardHolders;
    int clipboardCurrent = -1;
    const AppPaths& paths() const { return paths_; }

    // --- document windows ------------------------------------------------------------------
    DocumentWindow* activeChild() const;
    std::vector<DocumentWindow*> children() const;
    QMdiArea* mdiArea() const { return mdiArea_; }
    // Makes a document window captioned "Untitled" + (number of windows + 1).
    DocumentWindow* createDocumentWindow();
    DocumentWindow* findChildByFile(const QString& fileName) const;

    // --- menus and commands -----------------------------------------------------------------
    ActionRegistry& actions() { return *registry_; }
    CommandRegistry& commands() { return *commands_; }
    // Runs the command registered under an action name, as its menu item does; false when
    // no such command is offered or its item is disabled.
    bool runCommand(const QString& actionName) override;
    MenuState menuState() const;
    // Lets a topic add what its enabling rules look at (an open editor, a palette's choice).
    void addMenuStateSource(std::function<void(MenuState&)> source);
    void updateActions() override;
    // The Window menu's document entries, rebuilt each time the menu opens.
    void refreshWindowMenu();
    // The Open Recent sub-menu, rebuilt each time it opens.
    void refreshRecentMenu();

    // --- palettes and forms ---------------------------------------------------------------
    PaletteManager& palettes() { return *palettes_; }
    // The main window's single instance of a form or dialog, made when first asked for.
    template <class T>
    T& form()
    {
        return ownedDialog<T>(*this);
    }
    // What the palettes see of the main window.
    QWidget* hostWidget() override { return this; }
    void addCommand(const QString& actionName, std::function<void()> run) override;
    Preferences& preferences() override { return prefs; }
    QString settingsFile() const override { return paths_.settingsFile; }
    QRect workArea() const override;

    // --- tools ----------------------------------------------------------------------------------
    void selectTool(ToolKind t);
    ToolKind currentTool() const { return tool_; }
    QToolBar* toolsBar() const { return tbTools_; }
    QToolBar* standardBar() const { return tbStandard_; }
    BottomPanel* bottomPanel() const { return bottom_; }
    StatusWindow* statusWindow = nullptr;
    WelcomeDialog* welcomeDialog = nullptr;
    PreferencesDialog* preferencesDialog = nullptr;
    DocumentSetupDialog* documentSetupDialog = nullptr;
    UploadDialog* uploadDialog = nullptr; // made when first needed
    PreviewPropertiesDialog* previewPropertiesDialog = nullptr; // made when first needed

    Messenger& messenger();
    // Tests answer the questions of the program instead of a person.
    void setMessenger(Messenger* m);

    // New with the size, folder and resources chosen in "Document Setup" already known.
    DocumentWindow* newDocument(int width, int height, const QString& siteFolder, int resourceMode);

    // Opens the command-line document now (what the first show of the window sets going,
    // on the next turn of the event loop), then says the window is ready.
    void openCommandLineDocument();
    // Opens a document by path. False when it was not opened.
    bool openDocument(const QString& path);
    // Saves the window's document (asking for a name when it has none). False when the
    // save did not complete.
    bool saveDocument(DocumentWindow* child);
    bool saveDocumentAs(DocumentWindow* child);
    // Lets go of a closing window's document: its swap file and its lock.
    void releaseDocument(DocumentWindow* child);
    // Deletes the swap files no running program uses (at exit).
    void removeSwapFilesAtExit();

    // The "Open" and "Save As" file choosers; empty when cancelled.
    QString chooseOpenName();
    QString chooseSaveName();

    bool helpAvailable() const;
    void applyToolTipSwitch();
    // Saves the preferences to the settings file; every open document window reads them again.
    void savePreferences() override;

signals:
    // The window is on the screen with the command-line document, if any, opened in it.
    void ready();
    void activeChildChanged(DocumentWindow* child);
    // A document window was made and connected; it has no document yet.
    void childCreated(DocumentWindow* child);
    // A document file was opened into the window.
    void documentOpened(DocumentWindow* child);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildMenus();
    void buildToolBars();
    void addToolKey(const ToolInfo& tool, QAction* button);
    void buildBottomPanel();
    void connectChild(DocumentWindow* child, QMdiSubWindow* sub);
    void childActivated(QMdiSubWindow* sub);
    void refreshPageSelector();
    bool closeQuery(DocumentWindow* child);
    void childClosed(DocumentWindow* child);

    AppPaths paths_;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<CommandRegistry> commands_;
    std::unique_ptr<ActionRegistry> registry_;
    std::unique_ptr<PaletteManager> palettes_;
    std::vector<std::function<void(MenuState&)>> menuStateSources_;
    QToolBar* tbTools_ = nullptr;
    QToolBar* tbStandard_ = nullptr;
    QActionGroup* toolGroup_ = nullptr;
    BottomPanel* bottom_ = nullptr;
    QTimer* cmdLineTimer_ = nullptr;
    ToolKind tool_ = ToolKind::Move;
    std::unique_ptr<GuiMessenger> guiMessenger_;
    Messenger* messenger_ = nullptr;
    QPointer<DocumentWindow> lastActive_;
    bool shownOnce_ = false;
};

} // namespace brevora

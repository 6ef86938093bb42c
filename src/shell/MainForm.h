#pragma once
// TMainForm, the main window: the document windows in an MDI area, the menus built from
// the action table, the tools bar and the standard tool bar, the bottom panel with the
// zoom box and page selector, and the application-wide things it owns for the whole run.
#include "canvas/Tools.h"
#include "settings/PreferencesClass.h"
#include "shell/AppPaths.h"
#include "shell/MenuState.h"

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
class TMDIChild;
class TfrmStatus;
class TfrmWelcome;
class TfrmPreferences;
class TfrmDocSetup;
class TfrmUpload;
struct UploadSettings;
class TfrmPreviewProperties;
struct PageObjectBase;

// The dropped files that are documents: local files whose name ends in ".bvd" exactly.
QStringList droppedDocuments(const QList<QUrl>& urls);

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(AppPaths paths = AppPaths::standard(), QWidget* parent = nullptr);
    ~TMainForm() override;

    // --- application-wide state ------------------------------------------------------------
    PreferencesClass prefs;
    std::vector<std::string> recentDocs; // at most five, most recent first
    QString commandLine;                 // the raw document argument, quotes included
    // The internal clipboard: one holder per kind of object (and one for a table cell);
    // `clipboardCurrent` names the holder in use, -1 for none.
    std::vector<std::unique_ptr<PageObjectBase>> clipboardHolders;
    int clipboardCurrent = -1;
    const AppPaths& paths() const { return paths_; }

    // --- document windows ------------------------------------------------------------------
    TMDIChild* activeChild() const;
    std::vector<TMDIChild*> children() const;
    QMdiArea* mdiArea() const { return mdiArea_; }
    // Makes a document window captioned "Untitled" + (number of windows + 1).
    TMDIChild* createMDIChild();
    TMDIChild* findChildByFile(const QString& fileName) const;

    // --- menus and commands -----------------------------------------------------------------
    ActionRegistry& actions() { return *registry_; }
    CommandRegistry& commands() { return *commands_; }
    // Runs the command registered under an action name, as its menu item does; false when
    // no such command is offered or its item is disabled.
    bool runCommand(const QString& actionName);
    MenuState menuState() const;
    // Lets a topic add what its enabling rules look at (an open editor, a palette's choice).
    void addMenuStateSource(std::function<void(MenuState&)> source);
    void updateActions();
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
        if (T* f = findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
            return *f;
        return *new T(this);
    }

    // --- tools ----------------------------------------------------------------------------------
    void selectTool(ToolKind t);
    ToolKind currentTool() const { return tool_; }
    QToolBar* toolsBar() const { return tbTools_; }
    QToolBar* standardBar() const { return tbStandard_; }
    BottomPanel* bottomPanel() const { return bottom_; }
    TfrmStatus* frmStatus = nullptr;
    TfrmWelcome* frmWelcome = nullptr;
    TfrmPreferences* frmPreferences = nullptr;
    TfrmDocSetup* frmDocSetup = nullptr;
    TfrmUpload* frmUpload = nullptr; // made when first needed
    TfrmPreviewProperties* frmPreviewProperties = nullptr; // made when first needed

    Messenger& messenger();
    // Tests answer the questions of the program instead of a person.
    void setMessenger(Messenger* m);

    // New with the size, folder and resources chosen in "Document Setup" already known.
    TMDIChild* newDocument(int width, int height, const QString& siteFolder, int resourceMode);

    // Runs the command-line document now (what the 3-second timer does).
    void openCommandLineDocument();
    // Opens a document by path. False when it was not opened.
    bool openDocument(const QString& path);
    // Saves the window's document (asking for a name when it has none). False when the
    // save did not complete.
    bool saveDocument(TMDIChild* child);
    bool saveDocumentAs(TMDIChild* child);
    // Lets go of a closing window's document: its swap file and its lock.
    void releaseDocument(TMDIChild* child);
    // Deletes the swap files no running program uses (at exit).
    void removeSwapFilesAtExit();

    // The "Open" and "Save As" file choosers; empty when cancelled.
    QString chooseOpenName();
    QString chooseSaveName();

    // Prints the window's built page (building it first when it must be); true when the
    // page went to the printer.
    bool printPage(TMDIChild* child);
    // The picture "Export Page" saves: the page as drawn, or the Preview tab's view.
    QImage exportPicture(TMDIChild* child);

    // Builds the window's site; true when the build went through.
    bool buildSite(TMDIChild* child);
    // The active window after its site was built, for the commands that build first; null
    // without a window, on a master page, or when the build did not go through.
    TMDIChild* builtActiveChild();
    // Shows "Upload Settings" for the window's document filled with settings; on OK the
    // values go back into settings, the password into the user's password store and the
    // server's connection choices into the settings file. False when cancelled.
    bool editUploadSettings(TMDIChild* child, UploadSettings& settings);
    bool helpAvailable() const;
    void applyToolTipSwitch();
    // Saves the preferences to the settings file; every open document window reads them again.
    void savePreferences();

signals:
    void activeChildChanged(TMDIChild* child);
    // A document window was made and connected; it has no document yet.
    void childCreated(TMDIChild* child);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildBottomPanel();
    void connectChild(TMDIChild* child, QMdiSubWindow* sub);
    void childActivated(QMdiSubWindow* sub);
    void refreshPageSelector();
    bool closeQuery(TMDIChild* child);
    void childClosed(TMDIChild* child);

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
    QPointer<TMDIChild> lastActive_;
    bool shownOnce_ = false;
};

} // namespace brevora

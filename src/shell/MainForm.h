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

    // --- menus --------------------------------------------------------------------------------
    ActionRegistry& actions() { return *registry_; }
    MenuState menuState() const;
    void updateActions();
    // The Window menu's document entries, rebuilt each time the menu opens.
    void refreshWindowMenu();
    // The Open Recent sub-menu, rebuilt each time it opens.
    void refreshRecentMenu();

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

    // --- commands (the handlers of the action table) ------------------------------------
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    void FileSaveAs1Execute();
    void Doc1Click();
    void Doc2Click();
    void Doc3Click();
    void Doc4Click();
    void Doc5Click();
    void FileClose1Execute();
    void BuildSite1Execute();
    void UploadSite1Execute();
    void UploadProperties1Execute();
    void FileExit1Execute();
    void EditDelete1Execute();
    void EditPreferencesExecute();
    void ViewFitInWindowExecute();
    void ViewZoom50Execute();
    void ViewZoom75Execute();
    void ViewZoom200Execute();
    void ViewActualSizeExecute();
    void ViewGuidesExecute();
    void ViewRulersExecute();
    void PageAddXGuideExecute();
    void PageAddYGuideExecute();
    void WindowCascade1Execute();
    void WindowTileHorizontal1Execute();
    void WindowTileVertical1Execute();
    void WindowMinimizeAll1Execute();
    void WindowArrangeAll1Execute();
    void WindowToolsExecute();
    void WindowStandardExecute();
    void HelpAbout1Execute();
    void HelpContentsExecute();
    void PreviewInBrowser1Execute();
    void PreviewProperties1Execute();
    void Print1Execute();
    void ExportPage1Execute();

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

    // The file dialogs' answers; tests answer instead of a person. Empty: cancelled.
    std::function<QString()> askOpenName;
    std::function<QString()> askSaveName;
    std::function<QString()> askSiteFolder;

    // "Find Web Browser Program": the chosen program, empty when cancelled.
    std::function<QString()> askBrowserProgram;
    // "Export": the chosen path (empty when cancelled) and filter, 1 JPEG, 2 Windows
    // Bitmap, 3 Text; given the proposed name.
    struct ExportChoice {
        QString path;
        int filter = 1;
    };
    std::function<ExportChoice(const QString& proposed)> askExportName;
    // The print dialog: sets up the printer; false when cancelled.
    std::function<bool(QPrinter& printer)> askPrinter;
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
    // Runs the upload dialog; tests answer instead of a person. True: OK.
    std::function<bool(TfrmUpload&)> runUploadDialog;

    bool helpAvailable() const;
    // Saves the preferences to the settings file; every open document window reads them again.
    void savePreferences();

signals:
    void activeChildChanged(TMDIChild* child);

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
    void applyToolTipSwitch();
    bool closeQuery(TMDIChild* child);
    void childClosed(TMDIChild* child);
    void openRecent(int index);
    void designTabShown(bool shown);
    QString chooseOpenName();
    QString chooseSaveName();

    AppPaths paths_;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<ActionRegistry> registry_;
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
    bool toolsHiddenForPreview_ = false;
};

} // namespace brevora

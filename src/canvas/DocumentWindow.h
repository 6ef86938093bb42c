#pragma once
// DocumentWindow, the document window: owns one open document and shows one page of it at a
// time, drawn at 100 % into the page bitmap and shown scaled by the zoom, with rulers,
// guides and three tabs ("Design", "Preview", "Source (Read Only)").
#include "builder/drawing/DrawPass.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/drawing/StorePictures.h"
#include "canvas/CanvasTool.h"
#include "canvas/EditSession.h"
#include "canvas/HtmlEditorBridge.h"
#include "canvas/Selection.h"
#include "canvas/TextEditorBridge.h"
#include "canvas/Tools.h"
#include "model/Document.h"
#include "settings/Preferences.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QTabWidget;
class QPlainTextEdit;
class QLabel;
class QWebEngineView;

namespace brevora {

class Messenger;
class PageCanvas;
class PictureSource;
class RulerWidget;
class SwapFileClaim;
struct TableCell;

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(const Preferences& prefs, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // --- the document -------------------------------------------------------------
    Document doc;
    Preferences prefs;   // this window's own copy
    QString fileName;         // empty until first saved, and for a template
    QString swapFile;         // the picture store of this document (see setSwapFile)
    // Names the document's picture store, claims it against clean-up by other running
    // programs and draws pictures from it.
    void setSwapFile(const QString& path);
    StorePictures& storePictures() { return storePictures_; }
    bool modified() const { return doc.modified; }
    // Sets the document's modified flag and tells the listeners when it changed. Edits
    // set it through the EditSession; saving clears it.
    void setModified(bool m);

    // Every change to the document goes through this session (see EditSession.h).
    EditSession& edits() { return edits_; }
    Undo& undoRecord() { return edits_.undoRecord(); }

    // Prepares a loaded or new document for showing: margins default to 100 when 0, the
    // page bitmap is made. False (after "Not enough memory: Document too large") when the
    // bitmap cannot be had.
    bool prepare();

    // --- view state -----------------------------------------------------------------
    double zoom = 1.0;
    int marginX = 100, marginY = 100;
    QImage pageBitmap;
    QRect dirtyRect;
    PageHeaderList* currentPage = nullptr;
    bool showGuides = true;
    bool suppressMarks = false;

    // --- view commands ----------------------------------------------------------------
    void setZoom(double z);
    void fitInWindow();
    void zoomFromBox(const QString& text); // Enter in edZoom
    void layoutWindow();
    void drawRulers();
    bool rulersVisible() const;
    void setRulersVisible(bool on);
    void toggleRulers();
    void toggleGuides();
    // x and y are canvas positions, exactly one of them 0.
    PageObjectBase* addGuide(int x, int y);

    // --- pages -----------------------------------------------------------------------
    bool showPage(int pageNumber);       // from the page layout palette
    bool showPageAt(int position);       // from cbPages
    bool setPageSize(int w, int h);
    QStringList pageTitles() const;
    int currentPagePosition() const;

    // --- drawing ---------------------------------------------------------------------
    void redrawAll();
    void drawPass();
    void addDirty(const QRect& r) { dirtyRect |= r; }
    DrawContext drawContext();
    void setPictureSource(const PictureSource* source) { pictures_ = source; }
    HtmlBoxImages& htmlImages() { return htmlImages_; }
    void setHTMLRenderer(std::unique_ptr<HTMLRenderer> renderer);

    // --- selection -------------------------------------------------------------------
    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }
    PageObjectBase* selectedItem() const { return selection_.selectedItem(); }
    // Reads the page list's current object into the selection and refreshes what shows it.
    void selectionChanged();
    // Makes o (or nothing) the current object of the current page and repaints the marks.
    void selectObject(PageObjectBase* o);
    // Deletes the selected object into the undo record.
    void deleteSelected();

    // --- in-place editors --------------------------------------------------------------
    // A press of the edit tool on a graphic text, HTML or table box goes to the editors;
    // true when they took it.
    std::function<bool(PageObjectBase* box, QPoint page)> pressOn;
    // The HTML box editor while it is open, else null.
    HtmlEditorBridge* htmlEditor() const { return htmlEditor_; }
    void setHtmlEditor(HtmlEditorBridge* editor) { htmlEditor_ = editor; }
    // The graphic text box editor while it is open, else null.
    TextEditorBridge* textEditor() const { return textEditor_; }
    void setTextEditor(TextEditorBridge* editor) { textEditor_ = editor; }

    // --- tools and pointer -------------------------------------------------------------
    void setTool(ToolKind t);
    ToolKind tool() const { return tool_; }
    PointerState pointer;
    // The front-most object whose box holds the page point (right and bottom edges
    // excluded), or null. A line also holds the points within kLineGrabPixels screen
    // pixels of its stroke, so that a thin line can be picked at any zoom.
    static constexpr double kLineGrabPixels = 3;
    PageObjectBase* hitTest(QPoint page) const;
    // Sets the canvas cursor for the tool down and the keys held.
    void updateCursor(Qt::KeyboardModifiers mods);
    // Zooms so that the page rectangle fills the view, its corner at the top left.
    void zoomToPageRect(const QRect& r);
    // Converts the rubber band of a drag between canvas and page pixels.
    QRect bandToPage(const QRect& canvasBand) const;
    QRect pageToBand(const QRect& pageRect) const;
    void canvasPress(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void canvasMove(QPoint c, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void canvasRelease(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void rulerPress(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void rulerMove(RulerWidget* ruler, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void rulerRelease(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    bool panning() const { return panning_; }

    // --- keyboard ----------------------------------------------------------------------
    // A key on the canvas (or on the window itself): Escape, Enter, Alt and Shift, then
    // the tool's keys. True when it was used.
    bool canvasKey(QKeyEvent& e);
    // Tab and Shift+Tab on the canvas: selects the next (or previous) box of the page in
    // stacking order, from the back, going round at the ends; guides are not boxes. The
    // rest of a multiple selection is let go and the box is scrolled into view.
    void selectNextBox(bool forward);
    // Escape on the canvas or in an in-place editor (a shortcut, so that it reaches the
    // window before the editor's engine): closes the editor with its box still selected,
    // or lets the selection go. False when there was nothing to do.
    bool escape();
    // Enter: opens the in-place editor of the selected graphic text, HTML or table box.
    bool openSelectedInEditor();

    // --- messages ----------------------------------------------------------------------
    void setMessenger(Messenger* m)
    {
        messenger_ = m;
        storePictures_.setMessenger(messenger());
    }
    Messenger& messenger();

    // --- tabs --------------------------------------------------------------------------
    // Preview and Source show the built page. The hook builds the site and answers
    // whether the build went through; the two tabs are offered once it is set.
    void setBuildHook(std::function<bool()> build);
    int currentTab() const;
    // Where the current page's built file lies: the site folder, the page's folder and
    // its file name. Empty without a site folder or a current page.
    QString builtPagePath() const;
    QWebEngineView* HTMLPreview = nullptr; // made when the Preview tab is first shown
    // The HTML preview control, made on the Preview tab when there is none yet.
    QWebEngineView* ensureHTMLPreview();

    // Controls, by the names the rest of the program uses.
    QTabWidget* tabs = nullptr;
    QScrollArea* scrollArea = nullptr;
    PageCanvas* canvas = nullptr;
    QWidget* xPanel = nullptr;
    QWidget* yPanel = nullptr;
    QWidget* midPanel = nullptr;
    RulerWidget* xRulerOut = nullptr;
    RulerWidget* yRulerOut = nullptr;
    QPlainTextEdit* mSource = nullptr;
    QWidget* previewPage = nullptr;

    static constexpr int kRulerDepth = 25;

    // Asked when the window is about to close; false keeps it open.
    std::function<bool()> canClose;
    // Files dropped on the canvas (local paths, in the order dropped) at a canvas point.
    std::function<void(const QStringList& files, QPoint canvas)> dropFiles;

signals:
    void zoomTextChanged(const QString& text); // for edZoom
    void pagesChanged();                        // titles or current page
    void selectionChangedSignal();
    // An edit was committed (see EditSession).
    void documentEdited(const EditSummary& summary);
    void toolRequested(ToolKind tool);          // the window asks the tools bar to switch
    void modifiedChanged(bool modified);
    void closing(DocumentWindow* self);
    // The Design tab was left (false) or shown again (true): palettes hide and return.
    void designShown(bool shown);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void resizeCanvas();
    // Makes the page bitmap fit a page of w x h; false when it cannot be had.
    bool showPageBitmap(int w, int h);
    void invalidatePageArea(const QRect& r);
    void carryMasterItems(PageHeaderList* master);
    PointerEvent pointerEvent(QPoint c, Qt::MouseButton button, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers mods) const;
    void onTabChanged(int index);
    void htmlBoxRendered(std::int32_t objID);

    ToolKind tool_ = ToolKind::Move;
    std::unique_ptr<CanvasTool> toolHandler_;
    Selection selection_;
    EditSession edits_;
    bool announcedModified_ = false;
    QPointer<HtmlEditorBridge> htmlEditor_;
    QPointer<TextEditorBridge> textEditor_;
    Messenger* messenger_ = nullptr;
    StorePictures storePictures_;
    std::unique_ptr<SwapFileClaim> swapClaim_;
    const PictureSource* pictures_ = nullptr;
    HtmlBoxImages htmlImages_;
    std::unique_ptr<HTMLRenderer> renderer_; // after htmlImages_: destroyed first

    // Panning with Alt, and guides pulled out of the rulers.
    bool panning_ = false;
    QPoint panGrab_;        // page pixels
    bool pressesBlocked_ = false;
    bool rulersNeedRedraw_ = false;
    RulerWidget* guideRuler_ = nullptr; // the ruler a guide is being dragged out of
    int lastTab_ = 0;
    std::function<bool()> buildHook_;
    void setPreviewAvailable(bool on);
    bool showBuiltPage();
};

} // namespace brevora

#pragma once
// TMDIChild, the document window: owns one open document and shows one page of it at a
// time, drawn at 100 % into the page bitmap and shown scaled by the zoom, with rulers,
// guides and three tabs ("Design", "Preview", "Source (Read Only)").
#include "builder/DrawPass.h"
#include "builder/HTMLBoxImages.h"
#include "builder/StorePictures.h"
#include "canvas/Tools.h"
#include "model/Document.h"
#include "settings/PreferencesClass.h"

#include <QImage>
#include <QPoint>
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
struct CellObj;

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(const PreferencesClass& prefs, QWidget* parent = nullptr);
    ~TMDIChild() override;

    // --- the document -------------------------------------------------------------
    Document doc;
    PreferencesClass prefs;   // this window's own copy
    QString fileName;         // empty until first saved, and for a template
    QString swapFile;         // the picture store of this document (see setSwapFile)
    // Names the document's picture store, claims it against clean-up by other running
    // programs and draws pictures from it.
    void setSwapFile(const QString& path);
    StorePictures& storePictures() { return storePictures_; }
    bool modified() const { return doc.modified; }
    void setModified(bool m);
    // Marks the current page changed and dirty and the document modified.
    void markPageChanged();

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
    PageObjectBase* selectedItem = nullptr;
    std::vector<PageObjectBase*> multiSelection;
    CellObj* currentCell = nullptr;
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
    HTMLBoxImages& htmlImages() { return htmlImages_; }
    void setHTMLRenderer(std::unique_ptr<HTMLRenderer> renderer);

    // --- selection -------------------------------------------------------------------
    void selectionChanged();
    void selectObject(PageObjectBase* o);
    void deleteSelected();

    // --- tools and pointer -------------------------------------------------------------
    void setTool(ToolKind t);
    ToolKind tool() const { return tool_; }
    void canvasPress(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void canvasMove(QPoint c, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void canvasRelease(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void rulerPress(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void rulerMove(RulerWidget* ruler, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void rulerRelease(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    bool panning() const { return panning_; }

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
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    PageCanvas* PaintBox1 = nullptr;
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

signals:
    void zoomTextChanged(const QString& text); // for edZoom
    void pagesChanged();                        // titles or current page
    void selectionChangedSignal();
    void toolRequested(ToolKind tool);          // the window asks the tools bar to switch
    void modifiedChanged(bool modified);
    void closing(TMDIChild* self);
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
    void invalidatePageArea(const QRect& r);
    void carryMasterItems(PageHeaderList* master);
    PageObjectBase* hitTest(QPoint page) const;
    void updateCursor(Qt::KeyboardModifiers mods);
    void finishDrag(QPoint c);
    void onTabChanged(int index);
    void htmlBoxRendered(std::int32_t objID);

    ToolKind tool_ = ToolKind::Move;
    Messenger* messenger_ = nullptr;
    StorePictures storePictures_;
    std::unique_ptr<SwapFileClaim> swapClaim_;
    const PictureSource* pictures_ = nullptr;
    HTMLBoxImages htmlImages_;
    std::unique_ptr<HTMLRenderer> renderer_; // after htmlImages_: destroyed first

    // Pointer state.
    bool buttonDown_ = false;
    bool moved_ = false;
    QPoint pressPoint_;     // page pixels
    QPoint pressCanvas_;    // canvas pixels
    QPoint grabOffset_;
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

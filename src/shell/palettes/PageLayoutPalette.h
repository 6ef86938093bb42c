#pragma once
// PageLayoutPalette, the page layout palette ("Pages"): the active document's master pages and
// pages as two lists. A click shows that page; the page list's entries can be dragged
// (onto a folder of the site manager, which then puts the page into that folder).
#include "shell/palettes/Palette.h"

#include <QListWidget>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QToolButton;

namespace brevora {

struct PageHeaderList;

// What a page dragged out of the page list carries: its page ID, in decimal.
inline constexpr const char* kPageDragFormat = "application/x-brevora-page-id";

// The page list: each entry carries its page's ID and drags it.
class PageListWidget : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    // A page is only ever copied out: the list keeps its entry.
    void startDrag(Qt::DropActions actions) override;
};

class PageLayoutPalette : public Palette {
    Q_OBJECT
public:
    explicit PageLayoutPalette(PaletteHost& host);

    void refill(DocumentWindow* child) override;
    // Fills both lists from the window's document (empties them without one) and selects
    // the current page's entry. Returns the current page's number (0 without one).
    int refillPageLists(DocumentWindow* child);

    // Shows the page of the entry: the master page numbered minus the row, or the
    // ordinary page listed at the row.
    void showMasterPageRow(int row);
    void showPageRow(int row);

    QLabel* txtMasterPage = nullptr;
    QListWidget* MasterPageList = nullptr;
    QLabel* txtPages = nullptr;
    PageListWidget* PageList = nullptr;
    QToolButton* bPageAdd = nullptr;
    QToolButton* bPageDelete = nullptr;
    QPixmap pageIcon; // drawn before each entry of the page list

private:
    // The lists follow the page changes of the window they describe.
    void follow(DocumentWindow* child);
    void selectCurrent(DocumentWindow* child);
    // Shows the page listed at the row, unless it is shown already.
    void showListed(DocumentWindow& c, const std::vector<PageHeaderList*>& listed, int row);

    QMetaObject::Connection followed_;
    QPointer<DocumentWindow> followedChild_;
    bool filling_ = false;
    // What the lists show: names and page IDs, masters first.
    std::vector<std::string> masterNames_, pageNames_;
    std::vector<std::int32_t> pageIDs_;
};

// The page icon of the page list.
QPixmap pageListIcon();

} // namespace brevora

/*
 * Shows the active document's master pages and ordinary pages as two lists, keeps them in step
 * with the document, and shows a page when its entry is chosen. refill starts following the window
 * it is given and rebuilds the lists; that window's pagesChanged signal then triggers later
 * refills. The filling_ flag stops selection changes made during a rebuild from showing pages.
 * Selection made with the mouse waits for the click to finish, so a press that starts a drag shows
 * nothing. Page entries carry their page IDs in a custom role and are dragged out as copies under
 * kPageDragFormat.
 */
#include "shell/palettes/PageLayoutPalette.h"

#include "canvas/DocumentWindow.h"
#include "model/PageOperations.h"
#include "model/StoredText.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brevora {

namespace {

// This item role holds an entry's page ID. The drag code reads it back from the first dragged
// item.
constexpr int kPageIDRole = Qt::UserRole + 1;

// The page list's entries: the page icon at (2, 2), the text from x 22; the selected
// entry filled with the highlight colour from x 18 and written in white.
class PageEntryDelegate : public QStyledItemDelegate {
public:
    PageEntryDelegate(const QPixmap& icon, QObject* parent) : QStyledItemDelegate(parent), icon_(icon) {}

    // The whole row is first painted white, so the style's own selection background never shows.
    // The highlight then starts at x 18, to the right of the icon, which stays on white.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        g->save();
        g->fillRect(r, Qt::white);
        g->drawPixmap(r.left() + 2, r.top() + 2, icon_);
        if (selected)
            g->fillRect(QRect(QPoint(r.left() + 18, r.top() + 2), r.bottomRight()), option.palette.highlight());
        g->setPen(selected ? Qt::white : Qt::black);
        g->setFont(option.font);
        const QRect text(r.left() + 22, r.top() + 2, r.width() - 22, r.height() - 2);
        g->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        // The dotted focus frame covers the same area as the highlight, shrunk by one pixel at the
        // right and bottom so it stays inside the row.
        if (option.state & QStyle::State_HasFocus) {
            g->setPen(QPen(selected ? Qt::white : Qt::black, 1, Qt::DotLine));
            g->drawRect(QRect(QPoint(r.left() + 18, r.top() + 2), r.bottomRight() - QPoint(1, 1)));
        }
        g->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every row is 18 pixels high, which fits the 14-pixel icon drawn 2 pixels down. The width
        // adds the 22 pixels that sit left of the text.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 22, 18);
    }

private:
    QPixmap icon_;
};

} // namespace

// Draws a 13 by 14 icon on a transparent background: a white sheet outlined in dark grey, a fold
// drawn from (8, 0) down to (8, 4) and across to (12, 4), and three blue-grey lines at y 6, 8 and
// 10.
QPixmap pageListIcon()
{
    // A sheet with its top right corner folded over.
    QPixmap icon(13, 14);
    icon.fill(Qt::transparent);
    QPainter g(&icon);
    const QPolygon sheet({QPoint(1, 0), QPoint(8, 0), QPoint(12, 4), QPoint(12, 13), QPoint(1, 13)});
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Qt::white);
    g.drawPolygon(sheet);
    g.drawPolyline(QPolygon({QPoint(8, 0), QPoint(8, 4), QPoint(12, 4)}));
    g.setPen(QColor(120, 140, 190));
    for (int y = 6; y <= 11; y += 2)
        g.drawLine(3, y, 10, y);
    return icon;
}

QMimeData* PageListWidget::mimeData(const QList<QListWidgetItem*>& items) const
{
    // Only the first dragged item counts. Its page ID goes out as decimal text under
    // kPageDragFormat and its name as plain text; an empty item list yields no data.
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(kPageDragFormat, QByteArray::number(items.front()->data(kPageIDRole).toInt()));
    data->setText(items.front()->text());
    return data;
}

// Whatever actions are offered, only copying is passed on, so no drop can remove the entry by
// moving it.
void PageListWidget::startDrag(Qt::DropActions) { QListWidget::startDrag(Qt::CopyAction); }

PageLayoutPalette::PageLayoutPalette(PaletteHost& host) : Palette(host, "Pages")
{
    setObjectName("PageLayout");
    pageIcon = pageListIcon();
    txtMasterPage = new QLabel("&Master Pages");
    MasterPageList = new QListWidget;
    MasterPageList->setObjectName("MasterPageList");
    MasterPageList->setStyleSheet("QListWidget { background: #F0F0F0; }");
    MasterPageList->setUniformItemSizes(true);
    // The master list is capped at 71 pixels high, and the page list below it takes the stretch.
    MasterPageList->setMaximumHeight(13 * 5 + 6);
    txtMasterPage->setBuddy(MasterPageList);
    txtPages = new QLabel("&Pages:");
    PageList = new PageListWidget;
    PageList->setObjectName("PageList");
    // The delegate is parented to the page list, which deletes it. The delegate keeps its own copy
    // of the icon.
    PageList->setItemDelegate(new PageEntryDelegate(pageIcon, PageList));
    PageList->setUniformItemSizes(true);
    PageList->setMinimumSize(152, 84);
    PageList->setDragEnabled(true);
    PageList->setDragDropMode(QAbstractItemView::DragOnly);
    txtPages->setBuddy(PageList);

    bPageAdd = new QToolButton;
    bPageAdd->setObjectName("bPageAdd");
    bPageAdd->setText("+");
    bPageAdd->setToolTip("Add Page");
    bPageAdd->setAccessibleName("Add Page");
    bPageDelete = new QToolButton;
    bPageDelete->setObjectName("bPageDelete");
    bPageDelete->setText(QString(QChar(0x2212)));
    bPageDelete->setToolTip("Delete Current Page");
    bPageDelete->setAccessibleName("Delete Current Page");

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->addWidget(txtMasterPage);
    col->addWidget(MasterPageList);
    col->addWidget(txtPages);
    col->addWidget(PageList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bPageAdd);
    buttons->addWidget(bPageDelete);
    buttons->addStretch();
    col->addLayout(buttons);
    resize(180, 320);

    // A click shows its page when the button is released, so that pressing an entry to
    // drag it shows nothing; the keys show the page they move to at once.
    connect(MasterPageList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows changed during a refill are ignored through filling_, and a row of -1, as when a
        // list is cleared, shows nothing.
        if (!filling_ && row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            showMasterPageRow(row);
    });
    // itemClicked arrives when the button is released, after currentRowChanged was skipped because
    // the button was down. It also fires for an entry that is already current; showListed then
    // does nothing if that page is already shown.
    connect(MasterPageList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showMasterPageRow(MasterPageList->row(item)); });
    connect(PageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            showPageRow(row);
    });
    connect(PageList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPageRow(PageList->row(item)); });
    // The buttons only run the host's commands by name; the palette itself changes no pages.
    connect(bPageAdd, &QToolButton::clicked, this, [this] { host_.runCommand("AddPages1"); });
    connect(bPageDelete, &QToolButton::clicked, this, [this] { host_.runCommand("DeletePage1"); });
}

void PageLayoutPalette::refill(DocumentWindow* child)
{
    // The window is followed first, so its later page changes refill the lists; the lists are then
    // filled now.
    follow(child);
    refillPageLists(child);
}

void PageLayoutPalette::follow(DocumentWindow* child)
{
    // Following the same window again keeps its one existing connection instead of adding a
    // duplicate. Disconnecting when nothing is followed yet has no effect.
    if (followedChild_ == child)
        return;
    disconnect(followed_);
    followedChild_ = child;
    if (child)
        followed_ = connect(child, &DocumentWindow::pagesChanged, this, [this] { refillPageLists(document()); });
}

int PageLayoutPalette::refillPageLists(DocumentWindow* child)
{
    // Names and IDs are collected first and compared with what the lists already show. A list is
    // rebuilt only when it differs, so an unchanged refill keeps the list's items and scroll
    // position, while the selection is set again either way.
    std::vector<std::string> masters, pages;
    std::vector<std::int32_t> ids;
    if (child) {
        for (const PageHeaderList* p : masterPagesByNumber(child->doc))
            masters.push_back(pageListName(*p));
        for (const PageHeaderList* p : ordinaryPages(child->doc)) {
            pages.push_back(pageListName(*p));
            ids.push_back(p->pageID);
        }
    }
    // filling_ stays set through clearing, adding and selecting, all of which change the current
    // row, so none of those steps shows a page.
    filling_ = true;
    // The lists are rebuilt only when what they show changed.
    if (masters != masterNames_) {
        masterNames_ = std::move(masters);
        MasterPageList->clear();
        for (const std::string& name : masterNames_)
            MasterPageList->addItem(fromStored(name));
    }
    // IDs are compared as well as names because each entry's drag data carries its ID, so a change
    // of ID alone also rebuilds the list.
    if (pages != pageNames_ || ids != pageIDs_) {
        pageNames_ = std::move(pages);
        pageIDs_ = std::move(ids);
        PageList->clear();
        for (std::size_t i = 0; i < pageNames_.size(); ++i) {
            auto* item = new QListWidgetItem(fromStored(pageNames_[i]));
            item->setData(kPageIDRole, pageIDs_[i]);
            PageList->addItem(item);
        }
    }
    selectCurrent(child);
    filling_ = false;
    // Returns the current page's pageNumber, or 0 when there is no window or no current page.
    return child && child->currentPage ? child->currentPage->pageNumber : 0;
}

void PageLayoutPalette::selectCurrent(DocumentWindow* child)
{
    // The current page's row is looked up in the same ordering its list was filled from, and the
    // other list is left with no row.
    const PageHeaderList* current = child ? child->currentPage : nullptr;
    int masterRow = -1, pageRow = -1;
    if (current) {
        const std::vector<PageHeaderList*> list = current->master ? masterPagesByNumber(child->doc)
                                                                  : ordinaryPages(child->doc);
        // Example: with three listed pages and the current page not among them, find returns the
        // end, giving row 3. Since 3 is not below the size, the row becomes -1.
        const int row = int(std::find(list.begin(), list.end(), current) - list.begin());
        (current->master ? masterRow : pageRow) = row < int(list.size()) ? row : -1;
    }
    auto select = [](QListWidget* list, int row) {
        list->setCurrentRow(row);
        // A row of -1 also clears any selection left behind. The viewport repaint makes the
        // delegate redraw the highlight at once.
        if (row < 0)
            list->clearSelection();
        list->viewport()->update();
    };
    select(MasterPageList, masterRow);
    select(PageList, pageRow);
}

void PageLayoutPalette::showMasterPageRow(int row)
{
    if (DocumentWindow* c = document()) {
        showListed(*c, masterPagesByNumber(c->doc), row);
        MasterPageList->setFocus();
    }
}

void PageLayoutPalette::showPageRow(int row)
{
    if (DocumentWindow* c = document())
        showListed(*c, ordinaryPages(c->doc), row);
}

void PageLayoutPalette::showListed(DocumentWindow& c, const std::vector<PageHeaderList*>& listed, int row)
{
    // The row is checked against the list as it is now, rather than the entries shown. The page is
    // then shown by its index among all of the document's pages.
    if (row < 0 || row >= int(listed.size()))
        return;
    PageHeaderList* page = listed[std::size_t(row)];
    if (page != c.currentPage)
        c.showPageAt(c.doc.pages.indexOf(page));
}

} // namespace brevora

#pragma once
// What is selected in a document window: `selectedItem`, always the current object of
// the current page's object list; `multiSelection`, further selected objects in the order
// they were added (each once); one current-box reference per kind, which is the selected
// item when it is of that kind; and the current table cell. One signal tells everything
// that shows the selection to refresh.
#include "model/PageHeader.h"
#include "model/PageObjects.h"

#include <QObject>
#include <QRect>
#include <vector>

namespace brevora {

class Selection : public QObject {
    Q_OBJECT
public:
    PageObjectBase* selectedItem() const { return selected_; }
    // The current box of a kind: the selected item when it is a T, else null.
    template <class T>
    T* current() const
    {
        return as<T>(selected_);
    }
    TableCell* currentCell() const { return cell_; }
    // The cell must belong to the selected table; null clears it.
    void setCurrentCell(TableCell* cell);

    const std::vector<PageObjectBase*>& multiSelection() const { return multi_; }
    bool hasMulti() const { return !multi_.empty(); }
    bool contains(const PageObjectBase* o) const;
    // Appends an object that is not yet a member; false when it already is.
    bool addToMulti(PageObjectBase* o);
    bool removeFromMulti(const PageObjectBase* o);
    void clearMulti() { multi_.clear(); }
    // The union of the members' boxes, in page pixels.
    QRect multiRect() const;

    // Shift or Ctrl held: the next selection is added to multiSelection.
    bool addToSelection = false;

    // Takes the page list's current object as the selected item (none without a page),
    // clears every reference when there is none, adds the object (and the box selected
    // alone before it) to multiSelection when the add-to-selection flag is set and it is
    // not a guide, and tells the listeners. multiSelection never holds the selected item
    // alone: one box is a single selection, however it was made.
    void sync(PageHeaderList* page);

    // Drops every reference to an object that is leaving its page.
    void forget(const PageObjectBase* o);

signals:
    void changed();
    // While a drag is under way, where the dragged box would land (page pixels), and
    // where a picture being placed in its box would lie (its offset), for the palettes.
    void geometryPreview(const QRect& box);
    void offsetPreview(const QPoint& offset);

private:
    PageObjectBase* selected_ = nullptr;
    TableCell* cell_ = nullptr;
    std::vector<PageObjectBase*> multi_;
};

} // namespace brevora

#include "canvas/Selection.h"

#include <algorithm>

namespace brevora {

bool Selection::contains(const PageObjectBase* o) const
{
    return std::find(multi_.begin(), multi_.end(), o) != multi_.end();
}

bool Selection::addToMulti(PageObjectBase* o)
{
    if (!o || contains(o))
        return false;
    multi_.push_back(o);
    return true;
}

bool Selection::removeFromMulti(const PageObjectBase* o) { return std::erase(multi_, o) != 0; }

QRect Selection::multiRect() const
{
    QRect r;
    for (const PageObjectBase* o : multi_)
        r |= QRect(o->bBoxL, o->bBoxT, o->bBoxW, o->bBoxH);
    return r;
}

void Selection::setCurrentCell(TableCell* cell)
{
    const auto* table = current<TableBox>();
    if (cell && (!table || table->cells.empty() || cell < table->cells.data()
                 || cell >= table->cells.data() + table->cells.size()))
        cell = nullptr;
    if (cell_ == cell)
        return;
    cell_ = cell;
    emit changed();
}

void Selection::sync(PageHeaderList* page)
{
    PageObjectBase* now = page ? page->objects.current() : nullptr;
    PageObjectBase* before = selected_;
    if (now != selected_)
        cell_ = nullptr;
    selected_ = now;
    if (!now) {
        multi_.clear();
    } else if (addToSelection && now->objType != kGuide) {
        // The box selected alone so far is the first member: a selection grown by clicks
        // holds what a band over the same boxes would.
        if (multi_.empty() && before && before != now && before->objType != kGuide)
            addToMulti(before);
        addToMulti(now);
    }
    // A single member is a box selected alone.
    if (multi_.size() == 1 && multi_.front() == now)
        multi_.clear();
    emit changed();
}

void Selection::forget(const PageObjectBase* o)
{
    removeFromMulti(o);
    if (selected_ == o) {
        selected_ = nullptr;
        cell_ = nullptr;
    }
}

} // namespace brevora

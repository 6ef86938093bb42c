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
    if (now != selected_)
        cell_ = nullptr;
    selected_ = now;
    if (!now)
        multi_.clear();
    else if (addToSelection && now->objType != kGuide)
        addToMulti(now);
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

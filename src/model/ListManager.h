#pragma once
// The doubly linked list that holds every ordered collection of a document: pages,
// the objects of a page, named colours and style sheets. Order is meaningful; for
// objects the head is the back and the tail the front of the stacking order.
//
// The list owns the items it carries. Removing a node hands its item back to the
// caller, who then owns it.
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

namespace brevora {

template <class T>
class ListManager {
    using Nodes = std::list<std::unique_ptr<T>>;

public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;
        iterator() = default;
        explicit iterator(typename Nodes::const_iterator it) : it_(it) {}
        T* operator*() const { return it_->get(); }
        T* operator->() const { return it_->get(); }
        iterator& operator++() { ++it_; return *this; }
        iterator operator++(int) { auto c = *this; ++it_; return c; }
        iterator& operator--() { --it_; return *this; }
        iterator operator--(int) { auto c = *this; --it_; return c; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }

    private:
        typename Nodes::const_iterator it_;
    };

    ListManager() = default;
    ListManager(const ListManager&) = delete;
    ListManager& operator=(const ListManager&) = delete;
    ListManager(ListManager&&) noexcept = default;
    ListManager& operator=(ListManager&&) noexcept = default;

    // A new node at the tail carrying the item; it becomes current.
    T* append(std::unique_ptr<T> item)
    {
        nodes_.push_back(std::move(item));
        current_ = std::prev(nodes_.end());
        hasCurrent_ = true;
        return current_->get();
    }

    // A new node at the head carrying the item; it becomes current.
    T* prepend(std::unique_ptr<T> item)
    {
        nodes_.push_front(std::move(item));
        current_ = nodes_.begin();
        hasCurrent_ = true;
        return current_->get();
    }

    // A new node carrying the item at position index from the head (the tail when index
    // is past it); it becomes current.
    T* insertAt(int index, std::unique_ptr<T> item)
    {
        auto at = nodes_.begin();
        for (int i = 0; i < index && at != nodes_.end(); ++i)
            ++at;
        current_ = nodes_.insert(at, std::move(item));
        hasCurrent_ = true;
        return current_->get();
    }

    std::int32_t count() const { return static_cast<std::int32_t>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    T* head() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
    T* tail() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
    T* current() const { return hasCurrent_ ? current_->get() : nullptr; }

    // Makes the node carrying item current; false when the item is not in the list.
    bool setCurrent(const T* item)
    {
        for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
            if (it->get() == item) {
                current_ = it;
                hasCurrent_ = true;
                return true;
            }
        }
        hasCurrent_ = false;
        return false;
    }

    // Unlinks the current node and hands its item to the caller; current becomes none.
    std::unique_ptr<T> removeCurrent()
    {
        if (!hasCurrent_)
            return nullptr;
        std::unique_ptr<T> item = std::move(*current_);
        nodes_.erase(current_);
        hasCurrent_ = false;
        return item;
    }

    // Unlinks the node carrying item (making it current first).
    std::unique_ptr<T> remove(const T* item)
    {
        return setCurrent(item) ? removeCurrent() : nullptr;
    }

    // Frees every node and every item.
    void clear()
    {
        nodes_.clear();
        hasCurrent_ = false;
    }

    // Frees every node but hands the items to the caller.
    std::vector<std::unique_ptr<T>> takeAll()
    {
        std::vector<std::unique_ptr<T>> out;
        out.reserve(nodes_.size());
        for (auto& n : nodes_)
            out.push_back(std::move(n));
        nodes_.clear();
        hasCurrent_ = false;
        return out;
    }

    // "Bring to Front": the current node moves to the tail.
    void moveCurrentToTail()
    {
        if (hasCurrent_)
            nodes_.splice(nodes_.end(), nodes_, current_);
    }

    // "Send to Back": the current node moves to the head.
    void moveCurrentToHead()
    {
        if (hasCurrent_)
            nodes_.splice(nodes_.begin(), nodes_, current_);
    }

    // "Bring Forward": swaps the current node with its successor; nothing at the tail.
    void moveCurrentForward()
    {
        if (!hasCurrent_)
            return;
        auto next = std::next(current_);
        if (next == nodes_.end())
            return;
        nodes_.splice(current_, nodes_, next);
    }

    // "Send Backward": swaps the current node with its predecessor. Returns false (the
    // caller beeps) when the current node is the head.
    bool moveCurrentBackward()
    {
        if (!hasCurrent_ || current_ == nodes_.begin())
            return false;
        auto prev = std::prev(current_);
        nodes_.splice(prev, nodes_, current_);
        return true;
    }

    // Position of item from the head, or -1.
    int indexOf(const T* item) const
    {
        int i = 0;
        for (const auto& n : nodes_) {
            if (n.get() == item)
                return i;
            ++i;
        }
        return -1;
    }

    T* at(int index) const
    {
        if (index < 0 || index >= count())
            return nullptr;
        return *std::next(begin(), index);
    }

    iterator begin() const { return iterator(nodes_.cbegin()); }
    iterator end() const { return iterator(nodes_.cend()); }

private:
    Nodes nodes_;
    typename Nodes::iterator current_{};
    bool hasCurrent_ = false;
};

} // namespace brevora

/*
 * Tests for ListManager<int>, a list that takes items as std::unique_ptr and keeps a current node.
 * Each append or prepend makes the new node current, so a later removeCurrent or move acts on it.
 * The helpers build lists and read them back, head to tail, through the int* values that iteration
 * yields.
 */
#include "model/ListManager.h"

#include <gtest/gtest.h>

using brevora::ListManager;

namespace {

// The last value appended ends up current, because every append makes its node current.
ListManager<int> listOf(std::initializer_list<int> values)
{
    ListManager<int> l;
    for (int v : values)
        l.append(std::make_unique<int>(v));
    return l;
}

// Iteration runs head to tail, so this vector is the stacking order the tests compare.
std::vector<int> values(const ListManager<int>& l)
{
    std::vector<int> out;
    for (int* v : l)
        out.push_back(*v);
    return out;
}

// Returns the node for a value so that a test can make it current; nullptr when the value is
// absent.
int* find(const ListManager<int>& l, int v)
{
    for (int* p : l)
        if (*p == v)
            return p;
    return nullptr;
}

} // namespace

TEST(ListManager, AppendPrependAndRemove)
{
    ListManager<int> l;
    l.append(std::make_unique<int>(2));
    l.prepend(std::make_unique<int>(1));
    // Prepending made the new node current, just as appending does.
    EXPECT_EQ(*l.current(), 1);
    l.append(std::make_unique<int>(3));
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.count(), 3);

    // Current is 3, the node appended last; removing it hands ownership back and leaves no current
    // node.
    auto item = l.removeCurrent();
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, 3);
    EXPECT_EQ(l.current(), nullptr);
    EXPECT_EQ(l.count(), 2);
    // With no current node there is nothing to remove, and the result is null.
    EXPECT_EQ(l.removeCurrent(), nullptr);
}

TEST(ListManager, RemovingTheOnlyNodeLeavesAnEmptyList)
{
    ListManager<int> l = listOf({7});
    l.setCurrent(l.head());
    l.removeCurrent();
    EXPECT_EQ(l.count(), 0);
    // Removing the only node clears head and tail as well as current.
    EXPECT_EQ(l.head(), nullptr);
    EXPECT_EQ(l.tail(), nullptr);
    EXPECT_EQ(l.current(), nullptr);
}

TEST(ListManager, StackingMoves)
{
    struct Case {
        int current;
        void (*move)(ListManager<int>&);
        std::vector<int> expected;
    };
    // Moving forward goes toward the tail and backward toward the head. A node already at the end
    // it is moved to keeps the order.
    const Case cases[] = {
        {1, [](ListManager<int>& l) { l.moveCurrentToTail(); }, {2, 3, 4, 1}},
        {4, [](ListManager<int>& l) { l.moveCurrentToTail(); }, {1, 2, 3, 4}},
        {3, [](ListManager<int>& l) { l.moveCurrentToHead(); }, {3, 1, 2, 4}},
        {2, [](ListManager<int>& l) { l.moveCurrentForward(); }, {1, 3, 2, 4}},
        {4, [](ListManager<int>& l) { l.moveCurrentForward(); }, {1, 2, 3, 4}},
        {3, [](ListManager<int>& l) { l.moveCurrentBackward(); }, {1, 3, 2, 4}},
    };
    for (const Case& c : cases) {
        ListManager<int> l = listOf({1, 2, 3, 4});
        l.setCurrent(find(l, c.current));
        c.move(l);
        EXPECT_EQ(values(l), c.expected) << "moving " << c.current;
        // Current still points at the moved node, wherever it now lies.
        EXPECT_EQ(*l.current(), c.current) << "current follows the moved node";
    }
}

TEST(ListManager, SendBackwardAtTheHeadReportsTheBeep)
{
    ListManager<int> l = listOf({1, 2});
    l.setCurrent(l.head());
    // At the head there is no room to move backward, so the call returns false and the order is
    // unchanged.
    EXPECT_FALSE(l.moveCurrentBackward());
    EXPECT_EQ(values(l), (std::vector<int>{1, 2}));
}

TEST(ListManager, TakeAllHandsItemsBack)
{
    ListManager<int> l = listOf({1, 2});
    // takeAll hands every item back and empties the list, so a second call returns nothing.
    auto items = l.takeAll();
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(l.count(), 0);
    EXPECT_TRUE(l.takeAll().empty());
}

#pragma once
// Work on several threads whose results are taken in order: item i is composed on any
// worker, and handed over on the calling thread only after every item before it.
#include <functional>

namespace brevora {

struct OrderedWork {
    int count = 0;   // items 0 .. count-1
    int workers = 1; // threads composing items; 1 composes each item on the calling thread
    int ahead = 8;   // items composed at most beyond the one handed over last
    // Composes item `item` on worker `worker` (0 .. workers-1; a worker composes one item
    // at a time). An exception ends the run and is thrown again on the calling thread.
    std::function<void(int item, int worker)> compose;
    // Takes item `item` on the calling thread; false ends the run: items not started are
    // left alone, items being composed are finished first.
    std::function<bool(int item)> handOver;
    // Runs on the calling thread while it waits for the next item (the window repaints).
    std::function<void()> whileWaiting;
};

// Runs the work; returns after every started item is finished.
void runInOrder(const OrderedWork& work);

} // namespace brevora

#pragma once
// Object IDs: numbers made from the local date and time. They identify objects, pages,
// named colours, style sheets and stored pictures, and name temporary files.
#include <QDateTime>
#include <cstdint>
#include <functional>

namespace brevora {

// milliseconds + 10 x seconds + 100 x minutes + 1,000 x hours + 10,000 x day
// + 100,000 x month + 1,000,000 x year, computed in 32 bits.
std::int32_t objectIdFrom(const QDateTime& localTime);

// The Object ID for the current local date and time.
std::int32_t newObjectID();

// Waits 5 ms and lets pending window messages run, then takes a new Object ID. Code
// that takes several IDs in a row uses this so that consecutive IDs differ.
std::int32_t nextObjectID();

// The hook that lets pending window messages run during long work. The desktop
// program installs one; headless, it does nothing. Returns the hook it replaces.
std::function<void()> setMessagePump(std::function<void()> pump);
void pumpMessages();

} // namespace brevora

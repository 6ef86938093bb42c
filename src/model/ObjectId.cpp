#include "model/ObjectId.h"

#include <chrono>
#include <thread>
#include <utility>

namespace brevora {

namespace {
std::function<void()>& pumpHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

std::int32_t objectIdFrom(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    // The sum overflows no 32-bit int until the year 2147; compute it unsigned so a
    // later year wraps instead of being undefined.
    const std::uint32_t v = std::uint32_t(tm.msec()) + 10u * std::uint32_t(tm.second())
        + 100u * std::uint32_t(tm.minute()) + 1000u * std::uint32_t(tm.hour())
        + 10000u * std::uint32_t(d.day()) + 100000u * std::uint32_t(d.month())
        + 1000000u * std::uint32_t(d.year());
    return static_cast<std::int32_t>(v);
}

std::int32_t newObjectID() { return objectIdFrom(QDateTime::currentDateTime()); }

std::int32_t nextObjectID()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pumpMessages();
    return newObjectID();
}

std::function<void()> setMessagePump(std::function<void()> pump)
{
    return std::exchange(pumpHook(), std::move(pump));
}

void pumpMessages()
{
    if (pumpHook())
        pumpHook()();
}

} // namespace brevora

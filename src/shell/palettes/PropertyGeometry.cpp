/*
 * Converts between the pixel values a box stores and the text of the property palette's position
 * and size fields. Formatting goes in one direction and parsing in the other. The parsers share
 * the percent rounding and the check that a result fits an int, and they return nothing when it
 * does not. Every parser starts from leadingNumber, so text without a leading number changes
 * nothing.
 */
#include "shell/palettes/PropertyGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brevora {

namespace {

// The int64 results are tested against the int range before they are narrowed. For example, a
// typed 2147483647 plus a margin of 10 is rejected instead of wrapping.
bool fits(std::int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Rounds to the nearest pixel. For example, n 25 and page 800 give 200, and n 33 and page 100 give
// 33.
std::int64_t percentOf(int n, int page) { return std::llround(n * 0.01 * page); }

} // namespace


int ceilingPercent(int value, int whole)
{
    // A zero page size would divide by zero, so 0 is returned instead.
    if (whole == 0)
        return 0;
    // Rounds up. For example, 121 of 800 is 15.125, which shows as 16.
    return int(std::ceil(double(value) / whole * 100.0));
}

QString positionText(int value, int unit, int whole)
{
    if (unit == kPercentUnit && whole != 0)
        return QString::number(ceilingPercent(value, whole)) + "%";
    return QString::number(value) + "px";
}

std::int32_t typedUnit(const QString& text, std::int32_t current)
{
    if (text.contains('%'))
        return kPercentUnit;
    if (text.toUpper().contains("PX"))
        return kPixelUnit;
    return current;
}

std::optional<int> typedPosition(const QString& text, std::int32_t unit, int margin, int page)
{
    const std::optional<int> n = leadingNumber(text);
    if (!n)
        return std::nullopt;
    // The sum is taken in 64 bits, so adding the margin cannot overflow before fits checks it. For
    // example, "25%" with page 800 and margin 10 gives 210.
    const std::int64_t v = (unit == kPercentUnit ? percentOf(*n, page) : std::int64_t(*n)) + margin;
    return fits(v) ? std::optional<int>(int(v)) : std::nullopt;
}

std::optional<int> typedSize(const QString& text, std::int32_t unit, int page)
{
    const std::optional<int> n = leadingNumber(text);
    if (!n)
        return std::nullopt;
    // In percent, a typed 0 or a negative number counts as 1. For example, "0%" with page 800
    // gives 8. In pixels, "0" stays 0 and is then rejected as below 1.
    const std::int64_t v = unit == kPercentUnit ? percentOf(std::max(*n, 1), page) : std::int64_t(*n);
    if (v < 1 || !fits(v))
        return std::nullopt;
    return int(v);
}

int typedTablePercent(const QString& text, int old)
{
    QString t = text;
    if (t.contains('%'))
        t.chop(1);
    // For example, "150%" gives 100, "0" gives 1, and "abc" keeps the old value.
    return std::clamp(leadingNumber(t).value_or(old), 1, 100);
}

} // namespace brevora

#pragma once
// The arithmetic of the property palette's position and size fields. Positions are shown
// relative to the page corner, as "120px", or for a box whose unit is percent as the
// ceiling of the percentage of the page ("25%"). Typed text is read from the whole number
// at its start; "%" in it asks for percent, "px" (any case) for pixels.
#include "shell/dialogs/DialogParts.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace brevora {

enum : std::int32_t { kPixelUnit = 0, kPercentUnit = 1 };

// The percentage a value shows: the ceiling of value / whole x 100 (0 for a whole of 0).
int ceilingPercent(int value, int whole);

// "120px", or "25%" with the percent unit.
QString positionText(int value, int unit, int whole);

// The unit the typed text asks for: percent with "%", pixels with "PX", else current.
std::int32_t typedUnit(const QString& text, std::int32_t current);

// The left (or top) for a typed position: n + margin in pixels, round(n x 0.01 x page)
// + margin in percent. Nothing when the text has no number or the result does not fit.
std::optional<int> typedPosition(const QString& text, std::int32_t unit, int margin, int page);

// The width (or height) for a typed size: n in pixels, round(n x 0.01 x page) with n at
// least 1 in percent. Nothing when the text has no number or the size would be below 1.
std::optional<int> typedSize(const QString& text, std::int32_t unit, int page);

// A percent table's width (or height) value for a typed size: a final "%" dropped, the
// number (the old value when there is none) held to 1..100.
int typedTablePercent(const QString& text, int old);

} // namespace brevora

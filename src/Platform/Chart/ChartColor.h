#pragma once
// Colours in records and preferences are colour references 0x00BBGGRR (red in
// the low byte). This is the one place that turns them into Qt colours.

#include <QColor>
#include <cstdint>

namespace quarn {

QColor colorFromRef(std::uint32_t pRef);
std::uint32_t colorRefFromColor(const QColor& pColor);

} // namespace quarn

/*
 * Converts a colour reference to a QColor and back, with red in the low byte, green in the next
 * and blue in the third.
 */
#include "Platform/Chart/ChartColor.h"

namespace quarn {

QColor colorFromRef(std::uint32_t pRef)
{
    return QColor(int(pRef & 0xFFu), int((pRef >> 8) & 0xFFu), int((pRef >> 16) & 0xFFu));
}

std::uint32_t colorRefFromColor(const QColor& pColor)
{
    const QColor c = pColor.toRgb();
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

} // namespace quarn

#include "WarePlugin/core/RoundHalfUp.h"

#include <cmath>
#include <limits>

namespace Zentrova {
namespace ware {

qint64 RoundHalfUp(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::floor(value + 0.5);
    // 2^63 itself is not a qint64: converting it would be undefined.
    const double limit = 9223372036854775808.0;
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace ware
} // namespace Zentrova

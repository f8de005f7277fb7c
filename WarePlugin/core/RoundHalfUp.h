#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace ware {

// Rounds half up to a whole number, the floor of value + 0.5: prices typed in
// 元 become hundredths without losing the last one to a binary fraction
// (19.99 * 100 is 1998.9999999…). Values past the range of qint64 give its
// nearest end; a value that is no number gives 0.
qint64 RoundHalfUp(double value);

} // namespace ware
} // namespace Zentrova

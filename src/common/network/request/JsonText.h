#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace request {

// A text as it may stand between the quotes of a JSON string: quotes,
// backslashes and control characters escaped. Parameter JSON is written as
// text in the shape each server expects; values go through this.
QString JsonEscaped(const QString &text);

// The same with "/" written as "\/", as the marketplace's gateway has always
// received goods parameters and seller remarks.
QString JsonEscapedWithSlashes(const QString &text);

} // namespace request
} // namespace network
} // namespace Zentrova

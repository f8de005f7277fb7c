#pragma once

#include <QString>

namespace Zentrova {
namespace ware {
namespace request {

// Escapes text in place for the inside of a JSON string literal: quotes,
// backslashes and every control character as JSON writes them, and "/" as
// "\/" as the gateway has always received it.
void EscapeJsonString(QString &text);

} // namespace request
} // namespace ware
} // namespace Zentrova

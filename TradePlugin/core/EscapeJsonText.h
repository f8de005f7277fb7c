#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// Escapes text for a JSON string literal written by hand, in place, and
// returns it: backslash, double quote and slash, the usual short escapes and
// every other control character as \u00XX, so the text is always valid JSON.
// Requests built with JsonObjectText escape their values themselves; a seller
// remark goes through here for its slash.
QString &EscapeJsonText(QString &text);

} // namespace trade
} // namespace Zentrova

#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// Escapes text for a JSON string literal written by hand, in place, and
// returns it: backslash, double quote, slash, backspace, form feed, carriage
// return, line feed and tab, backslash first so that no escape is escaped
// again. Other control characters stay as they are. Requests built with
// JsonObjectText escape their values themselves and need no call here.
QString &EscapeJsonText(QString &text);

} // namespace trade
} // namespace Zentrova

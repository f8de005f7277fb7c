#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// text as a double-quoted JavaScript string literal (JSON string encoding, plus
// the two line separators that end a line in script), so that values put into
// a page's script stay data.
QString JsStringLiteral(const QString &text);

} // namespace utils
} // namespace Zentrova

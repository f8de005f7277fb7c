#pragma once

#include <QString>

struct IMAGE_STYLE;
struct TABLE_STYLE;

namespace Zentrova {
namespace markpane {

// A description holds at most this many UTF-16 units of body markup.
constexpr int kDescriptionLimit = 30000;

// The markup between the body tags of a page's HTML, the body's own
// attributes dropped.
QString BodyContent(const QString &html);

// The pieces the insert dialogs put at the caret. Every value stands quoted
// and HTML-escaped, so what the merchant typed stays text.
// openMode: 0 default, 1 new window, 2 same window, 3 parent window.
QString LinkMarkup(const QString &url, int openMode, const QString &text);
// One image (style.src holds one address) followed by a line break; a local
// file's path in style.src becomes its file URL.
QString ImageMarkup(IMAGE_STYLE &style);
QString TableMarkup(const TABLE_STYLE &style);

// A font family as a CSS string: the page reads the fontName value as CSS,
// where a bare name holding a quote is no family at all.
QString CssFontFamily(const QString &family);

// document.execCommand with the command and value as string literals.
QString EditCommandScript(const QString &command);
QString EditCommandScript(const QString &command, const QString &value);

} // namespace markpane
} // namespace Zentrova

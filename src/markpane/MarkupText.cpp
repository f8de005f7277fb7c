/*
 * Builds the HTML fragments and the editing scripts that the editor hands to its page. The
 * dialogs' values pass through small helpers that quote, escape or leave out one attribute each,
 * and the public functions join the results into a link, a picture or a table. No state is kept
 * between calls; only ImageMarkup changes its argument.
 */
#include "markpane/MarkupText.h"

#include "common/utils/ScriptLiteral.h"
#include "markpane/IMAGE_STYLE.h"
#include "markpane/TABLE_STYLE.h"

#include <QFileInfo>
#include <QUrl>

namespace Zentrova {
namespace markpane {

namespace {

// The leading space lets calls be joined straight after a tag name. Escaping covers the double
// quote too, so a value cannot end its attribute early.
QString MarkupAttribute(const char *name, const QString &value)
{
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value.toHtmlEscaped());
}

// Zero and negative sizes give no attribute at all: 120 becomes width="120", 0 becomes an empty
// string.
QString SizeAttribute(const char *name, int value)
{
    return value > 0 ? MarkupAttribute(name, QString::number(value)) : QString();
}

QString LinkTarget(int openMode)
{
    switch (openMode) {
    case 1: return QStringLiteral("_blank");
    case 2: return QStringLiteral("_self");
    case 3: return QStringLiteral("_parent");
    default: return QString();
    }
}

QString ImageAlignment(int align)
{
    // Index 0 means no alignment. The bound of 7 below must follow the length of this table.
    static const char *const names[] = {"", "left", "right", "top", "middle", "baseline", "bottom"};
    return align > 0 && align < 7 ? QLatin1String(names[align]) : QString();
}

// Rows of empty cells; stops once the description limit is passed, since a
// larger table is cut there anyway and five-digit row and column counts
// would not fit in memory.
QString TableRows(int rows, int columns)
{
    QString markup;
    // A cell takes 15 characters and the row tags 9, so a row of 10 columns takes 159. After 188
    // rows the text has 29892, and row 189 stops at its seventh cell. Its closing tag is still
    // written.
    for (int row = 0; row < rows && markup.size() <= kDescriptionLimit; ++row) {
        markup += QStringLiteral("<tr>");
        for (int column = 0; column < columns && markup.size() <= kDescriptionLimit; ++column)
            markup += QStringLiteral("<td>&nbsp;</td>");
        markup += QStringLiteral("</tr>");
    }
    return markup;
}

} // namespace

QString BodyContent(const QString &html)
{
    QString body = html;
    body = body.mid(body.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive) + 5);
    // Skips the body tag's attributes, so <body class="a">Hi</body> gives Hi.
    body = body.mid(body.indexOf(QLatin1Char('>')) + 1);
    return body.left(body.indexOf(QLatin1String("</body>"), 0, Qt::CaseInsensitive));
}

QString LinkMarkup(const QString &url, int openMode, const QString &text)
{
    const QString target = LinkTarget(openMode);
    return QStringLiteral("<a%1%2>%3</a>")
        .arg(MarkupAttribute("href", url), target.isEmpty() ? QString() : MarkupAttribute("target", target),
             text.toHtmlEscaped());
}

QString ImageMarkup(IMAGE_STYLE &style)
{
    // An address that names no existing file, such as a web address, stays as it is. The caller
    // sees the new file URL in style.src.
    if (QFileInfo::exists(style.src))
        style.src = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(style.src).absoluteFilePath()).toEncoded());
    QString tag = QStringLiteral("<img") + MarkupAttribute("src", style.src);
    if (!style.alt.isEmpty())
        tag += MarkupAttribute("alt", style.alt);
    const QString align = ImageAlignment(style.align);
    if (!align.isEmpty())
        tag += MarkupAttribute("align", align);
    tag += SizeAttribute("width", style.width) + SizeAttribute("height", style.height)
           + SizeAttribute("border", style.border) + SizeAttribute("vspace", style.vspace)
           + SizeAttribute("hspace", style.hspace);
    return tag + QStringLiteral(" /><br>");
}

QString TableMarkup(const TABLE_STYLE &style)
{
    QString markup = QStringLiteral("<table") + SizeAttribute("width", style.width)
                     + SizeAttribute("height", style.height) + SizeAttribute("border", style.border)
                     + SizeAttribute("cellspacing", style.cellspacing)
                     + SizeAttribute("cellpadding", style.cellpadding) + QStringLiteral(">");
    if (!style.caption.isEmpty())
        markup += QStringLiteral("<caption>%1</caption>").arg(style.caption.toHtmlEscaped());
    return markup + TableRows(style.rows, style.columns) + QStringLiteral("</table>");
}

QString CssFontFamily(const QString &family)
{
    QString escaped = family;
    // Backslashes are doubled first; the other way round, those added before quotes would be
    // doubled as well.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString EditCommandScript(const QString &command)
{
    return QStringLiteral("document.execCommand(%1, false, null)").arg(utils::JsStringLiteral(command));
}

QString EditCommandScript(const QString &command, const QString &value)
{
    return QStringLiteral("document.execCommand(%1, false, %2)")
        .arg(utils::JsStringLiteral(command), utils::JsStringLiteral(value));
}

} // namespace markpane
} // namespace Zentrova

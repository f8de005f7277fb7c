/*
 * Builds the HTML details of a service-number message from its JSON array. Render checks and
 * parses the text, then the text type picks a paragraph, a link or the article list. The fixed
 * wording goes through the translator, and values are put in afterwards.
 */
#include "shell/message/ServiceNoContent.h"

#include "common/utils/QxJsonParser.h"

#include <QCoreApplication>

namespace Zentrova {
namespace mainframe {

namespace {

// The context is part of the translation lookup, so changing it would lose the translated texts.
QString CentreText(const char *text)
{
    return QCoreApplication::translate("MsgCenterDlg", text);
}

} // namespace

bool ServiceNoContent::Render(int textType, const QString &msgData, QString &html)
{
    // The pushed text is UTF-8 JSON whatever the locale says.
    const QByteArray bytes = msgData.toUtf8();
    QVariant parsed;
    // Text of spaces alone is caught here, since ParseJson itself turns away only zero bytes.
    if (bytes.trimmed().isEmpty() || !ParseJson(bytes, parsed))
        return false;
    const QVariantList list = parsed.toList();
    if (list.isEmpty())
        return false;
    // Cleared only after the checks, so a false return leaves the caller's html as it was; an
    // unlisted type returns true with html empty.
    html.clear();
    if (textType == 1)
        html = CentreText("<p>%1</p>").arg(list.first().toString());
    else if (textType == 2)
        html = Link(list.first());
    else if (textType == 3)
        html = Articles(list);
    return true;
}

bool ServiceNoContent::ParseJson(const QByteArray &bytes, QVariant &result)
{
    if (bytes.isEmpty())
        return false;
    QByteArray text = bytes;
    utils::QxJsonParser parser;
    return parser.Parse(text, result, true);
}

// A quote in the address would end the attribute and let the rest in as markup.
QString ServiceNoContent::Link(const QVariant &address)
{
    return CentreText("<a href=\"%1\">详细信息 ></a>").arg(address.toString().toHtmlEscaped());
}

QString ServiceNoContent::Articles(const QVariantList &list)
{
    QString html;
    // Elements that are no objects are skipped, and each field is optional: an article with only a
    // title adds one paragraph.
    for (const QVariant &element : list) {
        if (element.type() != QVariant::Map)
            continue;
        const QVariantMap article = element.toMap();
        if (article.contains(QStringLiteral("title")))
            html += CentreText("<p>标　　 题：%1</p>").arg(article.value(QStringLiteral("title")).toString());
        if (article.contains(QStringLiteral("digest")))
            html += CentreText("<p>内容摘要：%1</p>").arg(article.value(QStringLiteral("digest")).toString());
        if (article.contains(QStringLiteral("detail")))
            html += Link(article.value(QStringLiteral("detail")));
    }
    return html;
}

} // namespace mainframe
} // namespace Zentrova

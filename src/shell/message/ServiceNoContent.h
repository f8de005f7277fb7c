#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace mainframe {

// The details of a service-number message: its msgData, a JSON array, shown
// by its textType as a paragraph (1), a link (2) or title and digest
// paragraphs with links (3); other types show nothing. Texts stay rich
// text; addresses are escaped as attribute values.
class ServiceNoContent
{
public:
    // False when the message gets no entry: msgData blank, no JSON, or no
    // array with an element.
    static bool Render(int textType, const QString &msgData, QString &html);
    // False for empty bytes or text that is no JSON.
    static bool ParseJson(const QByteArray &bytes, QVariant &result);

private:
    static QString Link(const QVariant &address);
    static QString Articles(const QVariantList &list);
};

} // namespace mainframe
} // namespace Zentrova

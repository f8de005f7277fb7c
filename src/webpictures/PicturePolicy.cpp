/*
 * Builds the picture policy as header value and as markup, and picks the address out of the
 * engine's console message when that policy keeps a picture out.
 */
#include "webpictures/PicturePolicy.h"

#include <QRegularExpression>

namespace Zentrova {
namespace webpictures {

QByteArray PicturePolicy()
{
    return QByteArrayLiteral("img-src http: https: file: qrc:; font-src http: https: file: qrc:");
}

QString PolicyElement()
{
    return QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">")
        .arg(QString::fromLatin1(PicturePolicy()));
}

// After a leading doctype, which keeps the document out of quirks mode.
QString WithPolicy(const QString &markup)
{
    // Only spaces may stand before the doctype; after anything else there is no match and the
    // policy goes in at offset 0.
    static const QRegularExpression doctype(QStringLiteral("^\\s*<!doctype[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch lead = doctype.match(markup);
    const int at = lead.hasMatch() ? lead.capturedEnd() : 0;
    return markup.left(at) + PolicyElement() + markup.mid(at);
}

QString RefusedByPolicy(const QString &message, int maxChars)
{
    static const QString lead = QStringLiteral("Refused to load the image '");
    if (!message.startsWith(lead))
        return QString();
    // The cap counts address characters, so it is moved past the 27 of the lead: with maxChars 10,
    // min(67, 37) - 27 gives 10.
    const int end = message.indexOf(QLatin1Char('\''), lead.size());
    return message.mid(lead.size(), qMin(end < 0 ? message.size() : end, lead.size() + maxChars) - lead.size());
}

} // namespace webpictures
} // namespace Zentrova

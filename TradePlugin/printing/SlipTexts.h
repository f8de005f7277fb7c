#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// The texts an out-storage slip prints, apart from drawing: money, payment,
// contact phones masked for previews, the slip's check code and the invoice
// lines.
class SlipTexts
{
public:
    // Cents as yuan with two decimals.
    static QString Money(qint64 cents);
    static QString PayText(int payType);
    // The mobile and, when it differs, the telephone; masked while previewing.
    static QString ContactPhones(const QString &mobile, const QString &telephone, bool mask);
    // Six hex digits of MD5("<id>-<word>") from the sixth on.
    static QString CheckCode(qint64 orderId, const QString &word);
    // The word from config/keys.ini [trade] slipcheckword.
    static QString CheckWord();
    // "QSA - ", "QSB - ", "QSAL - " by user type, empty for the others.
    static QString UserPrefix(int userType);
    // The invoice's type, contents and title values from ";"-separated parts.
    // A part named by its caption goes after that caption; the others fill
    // the remaining captions in the order type, title, contents. Empty with
    // fewer than three parts.
    static QStringList InvoiceValues(const QString &invoiceInfo);
    static QStringList InvoiceCaptions();
    // Three or more ";"-parts as two lines, the first two parts six tabs
    // apart, colons full width; fewer parts as they stand.
    static QString InvoiceLines(const QString &invoiceInfo);
};

} // namespace trade
} // namespace Zentrova

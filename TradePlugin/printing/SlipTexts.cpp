/*
 * Turns order fields into the strings a slip prints, through static functions that keep nothing
 * between calls. The invoice text takes the most work: it is split at semicolons, and the captions
 * claim parts in two passes, first by name and then by position. InvoiceLines does no such
 * matching and lays out the first three parts in the order they come.
 */
#include "TradePlugin/printing/SlipTexts.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/core/MoneyCents.h"
#include "TradePlugin/core/PhoneMasks.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace Zentrova {
namespace trade {

namespace {

const char kDefaultCheckWord[] = "amberleaf";
// Where each caption's value stands when no part names it: type, contents, title.
const int kDefaultInvoicePart[] = {0, 2, 1};

QString PartName(const QString &part)
{
    const int colon = part.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : part.left(colon).trimmed();
}

QString PartValue(const QString &part)
{
    const int colon = part.indexOf(QLatin1Char(':'));
    // The value is not trimmed. A part named like none of the captions still loses its name when
    // it is placed by position: "x:abc" gives "abc".
    return colon < 0 ? part : part.mid(colon + 1);
}

// The caption's own part, else its usual place unless another caption named
// that part, else the first part no caption took.
int InvoicePartOf(int caption, const QStringList &parts, const QVector<bool> &taken)
{
    const int usual = kDefaultInvoicePart[caption];
    if (!taken.at(usual))
        return usual;
    for (int i = 0; i < parts.size(); ++i) {
        if (!taken.at(i))
            return i;
    }
    // Reached only when every part is taken; with three captions and at least three parts, one is
    // still free.
    return -1;
}

} // namespace

QString SlipTexts::Money(qint64 cents)
{
    return YuanText(cents);
}

QString SlipTexts::PayText(int payType)
{
    const QString text = utils::entity::PayTypeText(payType);
    return text.isEmpty() ? QCoreApplication::translate("SlipTexts", "未知付款方式") : text;
}

QString SlipTexts::ContactPhones(const QString &mobile, const QString &telephone, bool mask)
{
    // Surrounding blanks do not make two numbers differ, but the unmasked result keeps them as
    // given; only the masked branch works on trimmed texts.
    const bool same = mobile.trimmed() == telephone.trimmed();
    if (!mask)
        return same ? mobile : mobile + QLatin1Char(' ') + telephone;
    const QString masked = PhoneMasks::Mobile(mobile.trimmed());
    return same ? masked : masked + QLatin1Char(' ') + PhoneMasks::Telephone(telephone.trimmed());
}

QString SlipTexts::CheckCode(qint64 orderId, const QString &word)
{
    const QByteArray text = QByteArray::number(orderId) + '-' + word.toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().mid(5, 6));
}

QString SlipTexts::CheckWord()
{
    utils::IniSetting ini(utils::KeySettings::GetConfigFilePath());
    return ini.GetValue(QStringLiteral("trade"), QStringLiteral("slipcheckword"), QString::fromLatin1(kDefaultCheckWord))
        .toString();
}

QString SlipTexts::UserPrefix(int userType)
{
    switch (userType) {
    case 0: return QStringLiteral("QSA - ");
    case 2: return QStringLiteral("QSB - ");
    case 5: return QStringLiteral("QSAL - ");
    default: return QString();
    }
}

QStringList SlipTexts::InvoiceCaptions()
{
    return {QCoreApplication::translate("SlipTexts", "发票类型："), QCoreApplication::translate("SlipTexts", "发票内容："),
            QCoreApplication::translate("SlipTexts", "发票抬头：")};
}

QStringList SlipTexts::InvoiceValues(const QString &invoiceInfo)
{
    const QStringList parts = invoiceInfo.split(QLatin1Char(';'));
    // This guard also keeps the fixed positions 0 to 2 of kDefaultInvoicePart inside the list.
    if (parts.size() < 3)
        return {};
    const QStringList captions = InvoiceCaptions();
    QVector<int> chosen(captions.size(), -1);
    QVector<bool> taken(parts.size(), false);
    for (int c = 0; c < captions.size(); ++c) {
        // The caption's closing full-width colon is cut off, because PartName ends before the
        // ASCII colon. A translated caption must therefore keep exactly one closing character.
        const QString name = captions.at(c).chopped(1);
        for (int i = 0; i < parts.size() && chosen.at(c) < 0; ++i) {
            if (!taken.at(i) && PartName(parts.at(i)) == name) {
                chosen[c] = i;
                taken[i] = true;
            }
        }
    }
    QStringList values;
    // Runs only after all names are matched, so that no caption takes by position a part that
    // names another. For "发票抬头:A;x;y" the title already holds part 0, so the type falls back to
    // the first free part, x, and the contents take their usual part 2, y.
    for (int c = 0; c < captions.size(); ++c) {
        if (chosen.at(c) < 0) {
            chosen[c] = InvoicePartOf(c, parts, taken);
            if (chosen.at(c) >= 0)
                taken[chosen.at(c)] = true;
        }
        values << (chosen.at(c) < 0 ? QString() : PartValue(parts.at(chosen.at(c))));
    }
    return values;
}

QString SlipTexts::InvoiceLines(const QString &invoiceInfo)
{
    QStringList parts = invoiceInfo.split(QLatin1Char(';'));
    if (parts.size() < 3)
        return invoiceInfo;
    parts = parts.mid(0, 3);
    parts.replaceInStrings(QStringLiteral(":"), QStringLiteral("："));
    return parts.at(0) + QString(6, QLatin1Char('\t')) + parts.at(1) + QLatin1Char('\n') + parts.at(2);
}

} // namespace trade
} // namespace Zentrova

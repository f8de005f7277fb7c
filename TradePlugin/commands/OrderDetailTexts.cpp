/*
 * Turns an order's raw coupon, invoice and receiver data into the texts the detail panels show,
 * and checks what is typed into a receiver field. The functions keep no state and do not depend on
 * each other. Their fixed wording goes through Tr.
 */
#include "TradePlugin/commands/OrderDetailTexts.h"

#include "TradePlugin/core/MoneyCents.h"

#include <QCoreApplication>
#include <QStringList>

namespace Zentrova {
namespace trade {

namespace {

const int kInvoiceParts = 3;

QString Tr(const char *text)
{
    return QCoreApplication::translate("OrderDetailTexts", text);
}

} // namespace

QString OrderDetailTexts::CouponLines(const QList<utils::entity::CouponDetailEntityPtr> &coupons)
{
    QStringList lines;
    for (const utils::entity::CouponDetailEntityPtr &coupon : coupons) {
        // A coupon whose type is blank after trimming gets no line; with no line at all the result
        // is an empty string.
        const QString type = coupon->GetCouponType().trimmed();
        if (!type.isEmpty())
            lines << QStringLiteral("%1:%2").arg(type, YuanText(coupon->GetCouponPrice()));
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool OrderDetailTexts::SplitInvoice(const QString &info, InvoiceTexts &invoice)
{
    if (!info.contains(Tr("发票类型"))) {
        invoice = {Tr("无"), info, info};
        return true;
    }
    // Empty parts count, so a text with three parts and a closing semicolon splits into four and
    // is refused.
    const QStringList parts = info.split(QLatin1Char(';'));
    if (parts.size() != kInvoiceParts)
        return false;
    // Takes what follows the first colon, so "a:b" gives "b"; a part without a colon gives an
    // empty value.
    QStringList values;
    for (const QString &part : parts)
        values << part.section(QLatin1Char(':'), 1, 1);
    invoice = {values.at(0), values.at(1), values.at(2)};
    return true;
}

QString OrderDetailTexts::ReceiverTextProblem(const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return Tr("发件人信息不能为空");
    if (value.contains(QLatin1Char('*')))
        return Tr("收件人信息中包含非法字符");
    return QString();
}

QString OrderDetailTexts::ErrorLine(const QString &text)
{
    // The line is rich text, so the message is escaped to show a "<" as a character instead of
    // starting a tag.
    return Tr("<img src=\":/images/err.png\" width=20 height=20 />\t<font color=red>%1</font>")
        .arg(text.toHtmlEscaped());
}

} // namespace trade
} // namespace Zentrova

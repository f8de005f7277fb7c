#pragma once

#include "TradePlugin/Database/entity/CouponDetailEntity.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace trade {

// An order's invoice as the detail panel shows it in three labels.
struct InvoiceTexts
{
    QString type;
    QString contents;
    QString title;
};

// What the two detail panels under the order list show of an order, without
// widgets.
class OrderDetailTexts
{
public:
    // One line "type:yuan" per coupon with a type, joined by CRLF.
    static QString CouponLines(const QList<utils::entity::CouponDetailEntityPtr> &coupons);
    // "发票类型:…;发票内容:…;发票抬头:…" gives the three values; a text
    // without 发票类型 is no invoice ("无") and stands for contents and title.
    // False, with invoice unchanged, for a typed invoice of other than three parts.
    static bool SplitInvoice(const QString &info, InvoiceTexts &invoice);
    // Why a receiver field typed by the merchant cannot be stored, or empty
    // text: a "*" is a value still masked.
    static QString ReceiverTextProblem(const QString &text);
    // The panels' error line: the error icon, a tab and the text in red.
    static QString ErrorLine(const QString &text);
};

} // namespace trade
} // namespace Zentrova

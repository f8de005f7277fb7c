/*
 * Builds the WHERE clause of an order search together with the values for its placeholders. Build
 * starts from a base condition and passes the fields through AddTimes, AddAreas and AddSecondRow;
 * a field left unset adds nothing. Text and value grow in the same Add call, so the values stand
 * in the order of their placeholders. The query that takes the clause must know the aliases a and
 * b.
 */
#include "TradePlugin/query/OrderSearchCondition.h"

#include "database/EscapeLikeText.h"

namespace Zentrova {
namespace trade {

namespace {

// The quoted T is a literal letter between day and time; the hour runs to 23.
const QString kOrderTimeFormat = QStringLiteral("yyyy-MM-dd'T'hh:mm:ss");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Text that is no 64-bit id stays text, which matches no order.
QVariant OrderIdValue(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(text);
}

// Only a null variant means no choice. A 0 is a choice of its own: slipPrinted 0 searches for
// print_state 0.
bool IsSet(const QVariant &choice)
{
    return !choice.isNull();
}

} // namespace

// The brackets keep an "or" inside base from splitting the conditions added after it. base must
// not be empty, or "( )" would remain.
OrderSearchCondition::OrderSearchCondition(const QString &base)
    : m_text(QStringLiteral("WHERE ( %1)").arg(base))
{
}

// Equal times pass, and a range open on one side is never refused. For an out-bound day the end is
// not used, so it is not judged. Build does not ask this itself.
bool OrderSearchCondition::RefusesTimeRange(const OrderSearchFields &fields)
{
    return !fields.outBoundDay && fields.start.isValid() && fields.end.isValid() && fields.end < fields.start;
}

OrderSearchCondition OrderSearchCondition::Build(const QString &base, const OrderSearchFields &fields)
{
    OrderSearchCondition condition(base);
    const QString orderId = fields.orderId.trimmed();
    if (!orderId.isEmpty())
        condition.Add(" and a.order_id=:order_id", OrderIdValue(orderId));
    condition.AddTimes(fields);
    condition.AddAreas(fields);
    const QString pin = fields.pin.trimmed();
    if (!pin.isEmpty())
        condition.Add(" and a.pin=:pin", pin);
    // The blank before the second row's fragments, each of which opens with one.
    condition.m_text += QLatin1Char(' ');
    condition.AddSecondRow(fields);
    return condition;
}

// Each fragment has to open with a blank and hold exactly one placeholder, or text and values fall
// out of step.
void OrderSearchCondition::Add(const char *fragment, const QVariant &value)
{
    m_text += QLatin1String(fragment);
    m_values << value;
}

void OrderSearchCondition::AddTimes(const OrderSearchFields &fields)
{
    // Only start is read in this mode, whatever end holds; without a valid start no time condition
    // is added. The return keeps the order-time conditions out.
    if (fields.outBoundDay) {
        // The orders that left on that day: from its start to the next day's.
        if (fields.start.isValid()) {
            const QDate day = fields.start.date();
            Add(" and (:out_bound_from <= a.out_bound_date)", day.toString(kDayFormat));
            Add(" and (:out_bound_to>= a.out_bound_date)", day.addDays(1).toString(kDayFormat));
        }
        return;
    }
    // Each bound stands alone, so one may be missing; both include the time given.
    if (fields.start.isValid())
        Add(" and (:order_time_from <= a.order_start_time)", fields.start.toString(kOrderTimeFormat));
    if (fields.end.isValid())
        Add(" and (:order_time_to>= a.order_start_time)", fields.end.toString(kOrderTimeFormat));
}

void OrderSearchCondition::AddAreas(const OrderSearchFields &fields)
{
    if (IsSet(fields.payType))
        Add(" and a.pay_type=:pay_type", fields.payType.toInt());
    const QString centre = fields.centre.trimmed();
    if (!centre.isEmpty())
        Add(" and a.cky2_name=:cky2_name", centre);
    if (!fields.province.isEmpty())
        Add(" and a.province=:province", fields.province);
    if (IsSet(fields.logisticsId))
        Add(" and a.logisticsid=:logisticsid", fields.logisticsId.toInt());
}

void OrderSearchCondition::AddSecondRow(const OrderSearchFields &fields)
{
    // The escape character in these two fragments must be the one LikeContainsPattern puts before
    // wildcards.
    if (!fields.consignee.isEmpty())
        Add(" and (a.fullname like :fullname escape '/')", database::LikeContainsPattern(fields.consignee.trimmed()));
    if (!fields.goods.isEmpty())
        Add(" and (b.sku_name like :sku_name escape '/')", database::LikeContainsPattern(fields.goods.trimmed()));
    // Has its own placeholder name because the first pay type may be set as well. Both conditions
    // then apply, so 1 and 2 together match no order.
    if (IsSet(fields.secondPayType))
        Add(" and a.pay_type=:second_pay_type", fields.secondPayType.toInt());
    if (IsSet(fields.invoice)) {
        // Nonzero looks for invoice texts that begin with the first phrase, 0 for those that begin
        // with the second; the pattern is open only at its end.
        const QString kind = fields.invoice.toInt() ? QStringLiteral("发票类型") : QStringLiteral("不需要开具发票");
        Add(" and (a.invoice_info is not null and a.invoice_info like :invoice_info)", kind + QLatin1Char('%'));
    }
    if (IsSet(fields.slipPrinted))
        Add(" and a.print_state=:print_state", fields.slipPrinted.toInt());
    if (IsSet(fields.waybillPrinted))
        Add(" and a.awb_print_state=:awb_print_state", fields.waybillPrinted.toInt());
    // Matches from the start of the number: "12" finds "123" but not "312". Blanks alone count as
    // no entry.
    const QString waybill = fields.waybill.trimmed();
    if (!waybill.isEmpty())
        Add(" and (a.awb_no like :awb_no)", waybill + QLatin1Char('%'));
}

} // namespace trade
} // namespace Zentrova

#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace Zentrova {
namespace trade {

// What the advanced order search's fields hold. A null QVariant is a combo
// left on its first item; an invalid time a date edit with no day picked.
struct OrderSearchFields
{
    QString orderId;
    QString pin;
    // The out-storage day instead of the order time's range; the end is ignored.
    bool outBoundDay = false;
    QDateTime start;
    QDateTime end;
    QVariant payType;
    QString centre;
    QString province;
    QVariant logisticsId;
    QString consignee;
    QString goods;
    QVariant secondPayType;
    // Nonzero: an invoice is wanted.
    QVariant invoice;
    QVariant slipPrinted;
    QVariant waybillPrinted;
    QString waybill;
};

// The order list's WHERE condition of the advanced search: the view's base
// condition, then one fragment per field that is set, each with a named
// placeholder whose value is bound in the order of the text, so that nothing
// typed or read from a file becomes SQL text.
class OrderSearchCondition
{
public:
    // Empty: the search was refused.
    OrderSearchCondition() = default;

    // Order-time mode with both days picked and the end before the start.
    static bool RefusesTimeRange(const OrderSearchFields &fields);
    // Never empty; the caller checks RefusesTimeRange first.
    static OrderSearchCondition Build(const QString &base, const OrderSearchFields &fields);

    bool IsEmpty() const { return m_text.isEmpty(); }
    const QString &Text() const { return m_text; }
    const QVariantList &Values() const { return m_values; }

private:
    explicit OrderSearchCondition(const QString &base);

    void Add(const char *fragment, const QVariant &value);
    void AddTimes(const OrderSearchFields &fields);
    void AddAreas(const OrderSearchFields &fields);
    void AddSecondRow(const OrderSearchFields &fields);

    QString m_text;
    QVariantList m_values;
};

} // namespace trade
} // namespace Zentrova

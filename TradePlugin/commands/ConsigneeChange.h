#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

namespace Zentrova {
namespace trade {

// The local correction of one order's receiver: what the edit shows, which
// typed texts are changes, and their store into the order database. Nothing
// goes to the marketplace.
class ConsigneeChange
{
    Q_DECLARE_TR_FUNCTIONS(ConsigneeChange)

public:
    // The address as the field keeps it: trimmed, without line and page
    // controls, at most kMaxAddress characters.
    struct Address
    {
        QString text;
        bool hadControls = false;
        bool tooLong = false;
    };

    static constexpr int kMaxAddress = 200;

    static Address CleanAddress(const QString &typed);

    explicit ConsigneeChange(const ORDER_LIST_STRUCT &order);

    // The fields' texts against the order: false with error for an empty one
    // or an edited mobile still holding "*". The mobile counts only when
    // edited, so the masked number shown is never taken for a new one.
    bool Collect(const QString &name, const QString &mobile, const QString &address, bool mobileEdited,
                 QString &error);
    // Keys "full_address", "fullname", "mobile"; empty when nothing changed.
    const QVariantMap &Changes() const { return m_changes; }
    // false with error when the database did not take the changes.
    bool Store(QString &error) const;
    void ApplyTo(ORDER_LIST_STRUCT &order) const;

private:
    ORDER_LIST_STRUCT m_order;
    QVariantMap m_changes;
};

} // namespace trade
} // namespace Zentrova

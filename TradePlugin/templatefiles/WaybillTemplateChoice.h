#pragma once

#include "platform/hubnest/LogisticsInfo.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace trade {

// The waybill templates the waybill print dialog offers for its orders, and
// the one it selects.
class WaybillTemplateChoice
{
public:
    struct Entry
    {
        QString name;
        LOGISTICS_INFO company;
    };

    struct Request
    {
        QString templatesDir;
        // The company the orders share; below 1 for none.
        int orderLogisticsId = -1;
        qint16 listState = -1;
        bool codOrders = false;
        bool startBoxTicked = false;
        // The name stored last time on the first fill, else the one selected.
        QString keep;
        bool firstFill = true;
    };

    struct Result
    {
        QList<Entry> entries;
        // -1 without entries.
        int selected = -1;
    };

    // Templates of known companies in the order of the folder listing:
    // only the orders' company's unless the start-number box is ticked
    // (or the tab is 7 or the company 1274), and, for cash-on-delivery
    // orders still to ship, only those of companies that collect.
    static Result Fill(const Request &request, const QMap<int, LOGISTICS_INFO> &companies);

private:
    static bool OnlyOrdersCompany(const Request &request, const QMap<int, LOGISTICS_INFO> &companies);
    static int IndexOf(const QList<Entry> &entries, const QString &name);
};

} // namespace trade
} // namespace Zentrova

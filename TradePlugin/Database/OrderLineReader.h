#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>

namespace Zentrova {
namespace database {

// The lines of a job's orders, one order at a time as the job reaches it,
// through one statement prepared for the whole job: preparing the joined
// order statement again for each order cost a picking list more than all its
// text layout.
class OrderLineReader
{
public:
    struct Line
    {
        QString productNo;
        QString skuName;
        QString outerSkuId;
        quint32 itemTotal = 0;
    };

    // The order's lines as stored; an order without lines reads as one empty
    // line, as the joined order reads (TradeDb::LoadOrder). False, with no
    // lines, when the tables cannot be read at that moment.
    bool Read(qint64 orderId, QList<Line> &lines);

private:
    bool Prepare();

    QSqlQuery m_query;
    bool m_prepared = false;
};

} // namespace database
} // namespace Zentrova

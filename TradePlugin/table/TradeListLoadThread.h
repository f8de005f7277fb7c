#pragma once

#include "TradePlugin/table/TradeRow.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVariantList>

namespace Zentrova {
namespace trade {

// Reads one order list statement on this thread's own connection to the
// order database and makes the table's rows of it, the texts filters are
// typed into most already lower-cased; the rows of the list before are
// freed here first, which takes a while for a long list.
class TradeListLoadThread : public QThread
{
    Q_OBJECT

public:
    // userType: the merchant's, as the table's texts show it.
    TradeListLoadThread(const QString &sql, const QVariantList &values, TradeRowList dropped, int userType,
                        QObject *parent = nullptr);
    ~TradeListLoadThread() override;

    // Once finished: the rows, and false when the statement failed.
    TradeRowList TakeRows();
    bool IsSuccess() const;

protected:
    void run() override;

private:
    const QString m_sql;
    const QVariantList m_values;
    TradeRowList m_dropped;
    const int m_userType;
    mutable QMutex m_mutex;
    TradeRowList m_rows;
    bool m_success = false;
};

} // namespace trade
} // namespace Zentrova

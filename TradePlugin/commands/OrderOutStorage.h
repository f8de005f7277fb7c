#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace Zentrova {
namespace trade {

// Ships the checked orders one by one with the request of the merchant's
// user type, waiting for each answer at most a minute, and stores each
// order's state and, when shipped, the waybill it shipped with. Also the
// overseas out-storage and the update of one order's waybill. Runs in the
// thread that calls it, waiting in a local event loop.
class OrderOutStorage
{
    Q_DECLARE_TR_FUNCTIONS(OrderOutStorage)

public:
    static const int WaitMs = 60000;

    struct Outcome
    {
        qint64 orderId = 0;
        // An order state; 0 when no answer came in time.
        int state = 0;
        QString waybill;
        QString error;
    };

    explicit OrderOutStorage(int userType);

    // A row that already holds a waybill ships with its own.
    QList<Outcome> Ship(const QList<qint64> &orderIds, int logisticsId, const QString &firstWaybill,
                        const QString &templateName);
    QList<Outcome> ShipOverseas(const QList<qint64> &orderIds);
    // False with error when the marketplace refused or the user type has no update.
    bool UpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill, QString &error);

private:
    // The outcome stored: the state, and the waybill of a shipped order.
    static void Store(const Outcome &outcome, int logisticsId);

    int m_userType = 0;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/commands/DeleteConfirmation.h"

#include <QList>
#include <QObject>

#include <functional>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

// Deletes goods rows one by one in the GUI thread: locally (for good or into
// the recycle bin, as the confirmation says) or, for goods waiting for sale,
// on the marketplace first, each request waited for. Events are processed
// while a request waits and between rows, so a progress window's cancel
// reaches Cancel, which cuts the request short; the row it was for and the
// rows not reached stay as they are.
class WareDeleteFlow : public QObject
{
    Q_OBJECT

public:
    struct Tally
    {
        int processed = 0;
        int successes = 0;
        int failures = 0;
        bool cancelled = false;
    };

    static constexpr int kRequestTimeoutMs = 180000;

    explicit WareDeleteFlow(QObject *parent = nullptr);

    void SetRequestTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // Asked before each row, for a cancel that sends no signal (a progress
    // window closed with Escape or its title bar).
    void SetStopCheck(std::function<bool()> stopAsked) { m_stopAsked = std::move(stopAsked); }

    // Works through rows in order until done or cancelled.
    Tally DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation, bool localOnly);
    // One row out of the goods database; count grows on success.
    bool RemoveWareFromDb(int &count, const WARE_LIST_STRUCT &row, bool forGood);

public slots:
    void Cancel();

signals:
    // Rows handled so far, after each row has begun.
    void Progress(int processed);
    // A row left the database: the table drops it, the class counts move
    // from the current class to the confirmation's target class.
    void WareRemoved(const QString &clientId, const QString &shopCategorys);

private:
    // The online delete of one row; false (logged) when the row stays online.
    bool DeleteOnline(const WARE_LIST_STRUCT &row);
    bool StopAsked();

    int m_timeoutMs = kRequestTimeoutMs;
    bool m_cancelled = false;
    // The online delete's exchange while it waits.
    network::http::SyncHttpRequest *m_exchange = nullptr;
    std::function<bool()> m_stopAsked;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include <QObject>
#include <QString>

class QThread;

namespace Zentrova {
namespace trade {

// The order window's "老客户?": whether the buyer of one stored order is a
// regular customer of the shop. The customer search is asked page by page
// until it decides, in a worker, since it answers only blocking.
class RegularCustomerCheck : public QObject
{
    Q_OBJECT

public:
    // Pages asked at most, so that a server that never decides cannot keep
    // the worker.
    static constexpr int MaxPages = 50;

    explicit RegularCustomerCheck(QObject *parent = nullptr);
    // Waits for a running search, which its time-outs bound.
    ~RegularCustomerCheck() override;

    // False when a search runs or the order is not stored.
    bool Start(qint64 orderId);

signals:
    // text: the answer to show.
    void Finished(qint64 orderId, bool decided, bool regular, const QString &text);

private:
    void Search(qint64 orderId, const QByteArray &pin, const QDateTime &orderTime);

    QThread *m_worker = nullptr;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekGetOrderInfo;
class ZekVenderRemarkUpdate;

// The order window's "修改卖家备注…": writes one order's seller remark to
// the platform, reads it back and stores what the platform holds in the
// order database, so that the list shows it.
class SellerRemarkSave : public QObject
{
    Q_OBJECT

public:
    explicit SellerRemarkSave(QObject *parent = nullptr);
    ~SellerRemarkSave() override;

    // The plain text; the answer comes later through Finished.
    void Start(qint64 orderId, const QString &remark);

signals:
    // text: the remark now stored, or why nothing was.
    void Finished(qint64 orderId, bool ok, const QString &text);

private:
    void Updated(bool ok, qint64 orderId);
    void ReadBack(bool ok, qint64 orderId, const QString &remark);

    QScopedPointer<ZekVenderRemarkUpdate> m_update;
    QScopedPointer<ZekGetOrderInfo> m_read;
    qint64 m_orderId = 0;
};

} // namespace trade
} // namespace Zentrova

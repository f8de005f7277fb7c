#pragma once

#include <QMap>
#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekGetOrderInfo;
class ZekVenderRemarkUpdate;

// The seller remark of the order the items panel shows, exchanged with the
// marketplace: a download stores the remark the marketplace holds, an upload
// stores the remark sent once the marketplace took it. Answers are routed by
// order, so an answer for an order no longer shown is still stored.
class SellerRemarkExchange : public QObject
{
    Q_OBJECT

public:
    explicit SellerRemarkExchange(QObject *parent = nullptr);
    ~SellerRemarkExchange() override;

    // The order shown and the remark the order database holds for it.
    void SetShown(qint64 orderId, const QString &storedRemark);
    qint64 ShownOrder() const { return m_shown; }
    QString StoredRemark() const { return m_stored; }
    // Asks for the shown order's remark.
    void Download();
    // Sends the remark as typed; false, with only a log line, without an order.
    bool Upload(const QString &remark);

signals:
    // The order database now holds remark for the order.
    void RemarkStored(qint64 orderId, const QString &remark);
    // ok: the marketplace answered and the database holds its remark.
    void DownloadFinished(qint64 orderId, bool ok, const QString &remark, const QString &message);
    void UploadFinished(qint64 orderId, bool ok, const QString &message);

private:
    void OnDownloaded(bool ok, qint64 orderId, const QString &remark);
    void OnUploaded(bool ok, qint64 orderId);
    bool Store(qint64 orderId, const QString &remark);

    QScopedPointer<ZekGetOrderInfo> m_download;
    QScopedPointer<ZekVenderRemarkUpdate> m_upload;
    qint64 m_shown = 0;
    QString m_stored;
    // The remark last sent for each order.
    QMap<qint64, QString> m_pending;
};

} // namespace trade
} // namespace Zentrova

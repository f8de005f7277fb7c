#pragma once

#include <QWidget>

class QLabel;

namespace Zentrova {
namespace trade {

class CustomerBar;

// The order detail panel under the order list, for now: the shown order's
// goods lines, consignee and seller remark as plain texts, with the
// customer commands (the remark edit among them) on that order.
class OrderWareDetail : public QWidget
{
    Q_OBJECT

public:
    explicit OrderWareDetail(QWidget *parent = nullptr);

    // Reads the order from the order database; 0 empties the panel.
    void SetOrder(qint64 orderId);
    qint64 OrderId() const { return m_orderId; }
    void SetErrorText(const QString &text);

signals:
    void SaveRemarkFinished(const QString &success = tr("卖家备注保存并上传成功！"), int timeout = 3000);
    void UpdateMemorySellerRemark(qint64 orderId, const QString &remark);

private:
    void OnRemarkSaved(qint64 orderId, const QString &remark);

    QLabel *m_goods = nullptr;
    QLabel *m_consignee = nullptr;
    QLabel *m_remark = nullptr;
    QLabel *m_error = nullptr;
    CustomerBar *m_customer = nullptr;
    qint64 m_orderId = 0;
};

} // namespace trade
} // namespace Zentrova

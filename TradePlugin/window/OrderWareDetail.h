#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class SellerRemarkExchange;

// The items panel under the order list (tab "订单详情"): the selected
// order's number, buyer, buyer's remark, the seller remark with "提交" and
// "同步", an error line and the items with the order's amounts and coupons.
class OrderWareDetail : public QWidget
{
    Q_OBJECT

public:
    explicit OrderWareDetail(QWidget *parent = nullptr);
    ~OrderWareDetail() override;

    // Reads the order with its items and coupons; 0 empties and disables the
    // panel, a negative id only forgets the order read.
    void SetOrder(qint64 orderId);
    // The order shown; 0 while the panel is empty.
    qint64 OrderId() const { return m_orderId; }
    void SetErrorText(const QString &text);

signals:
    void SaveRemarkFinished(const QString &success = tr("卖家备注保存并上传成功！"), int timeout = 3000);
    void UpdateMemorySellerRemark(qint64 orderId, const QString &remark);

private slots:
    void UploadSellorRemark();
    void DownloadSellorRemark();
    void OnRemarkSaveFinished(qint64 orderId, bool ok, const QString &message);
    void OnRemarkUpdateFinished(qint64 orderId, bool ok, const QString &remark, const QString &message);

private:
    void BuildForm();
    QWidget *BuildHeader();
    void InitWareTable();
    void ShowOrderInfo();
    void FillWareTable();
    void ClearPanel();

    QLabel *m_orderIdLabel = nullptr;
    QLabel *m_userNameLabel = nullptr;
    QLabel *m_orderRemarkLabel = nullptr;
    QLineEdit *m_remarkEdit = nullptr;
    QPushButton *m_uploadBtn = nullptr;
    QPushButton *m_downloadBtn = nullptr;
    QLabel *m_errorLabel = nullptr;
    QTableView *m_wareTable = nullptr;
    QStandardItemModel *m_wareModel = nullptr;
    QSharedPointer<utils::entity::OrderDataEntity> m_order;
    SellerRemarkExchange *m_remark = nullptr;
    qint64 m_orderId = 0;
};

} // namespace trade
} // namespace Zentrova

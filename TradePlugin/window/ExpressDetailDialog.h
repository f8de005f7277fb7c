#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "common/utils/HubnestHelp.h"

#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class CustomReceiverInfo;
class CustomResizeComboBox;

// The consignee panel under the order list (tab "快递信息"): the sender from
// the sender file, the logistics company and waybill, the consignee with its
// phones masked until a field is focused, the invoice and an error line. A
// consignee field the merchant changed is stored in the order database when
// it loses the focus; nothing goes to the marketplace.
class ExpressDetailDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ExpressDetailDialog(QWidget *parent = nullptr);
    ~ExpressDetailDialog() override;

    void SetOrderListRow(const ORDER_LIST_STRUCT &order);
    // Shows nothing by itself: VisibilityChanged(true) reads the order.
    void SetOrderId(qint64 orderId);
    qint64 OrderId() const { return m_orderId; }
    // Shows the order's new data once, when it is the order held; the caller keeps it.
    void UpdateOrder(utils::entity::OrderDataEntity *order);
    // An error text of a dialog, shown when the order has none of its own.
    void SetErrorText(const QString &text);
    void Refresh();

signals:
    void UpdateModelReceiverInfo(ORDER_LIST_STRUCT &orderListStruct);

public slots:
    // On true: the sender file and the order are read again and shown.
    void VisibilityChanged(bool bVisible);
    void SenderNameChanged(int nIndex);
    void SaveReceiverTelephoneToDb();
    void OnModifyOrderInfo(QVariantMap &changes, qint64 orderId);
    void UpdateSenderInfo();

private:
    void BuildForm();
    QWidget *BuildSenderColumn();
    QWidget *BuildReceiverColumn();
    CustomReceiverInfo *AddReceiverField(QWidget *parent, const QString &name, int minimumWidth);
    void ConnectSignals();
    void SetEditable(bool editable);
    void LoadSenderInfo();
    void ClearPanel();
    void ShowOrder(utils::entity::OrderDataEntity *order);
    void FillSenders();
    void ShowInvoice(const QString &info);
    void ShowError(const QString &text);
    void SaveReceiverField(const QString &column, const QString &value);

    QComboBox *m_senderName = nullptr;
    CustomResizeComboBox *m_senderAddr = nullptr;
    QLabel *m_logisticsName = nullptr;
    QLabel *m_awbNumber = nullptr;
    QPushButton *m_trackBtn = nullptr;
    CustomReceiverInfo *m_receiverName = nullptr;
    CustomReceiverInfo *m_receiverAddr = nullptr;
    CustomReceiverInfo *m_mobile = nullptr;
    CustomReceiverInfo *m_fixedPhone = nullptr;
    QLabel *m_invoiceType = nullptr;
    QLabel *m_invoiceContents = nullptr;
    QLabel *m_invoiceTitle = nullptr;
    QLabel *m_errorLabel = nullptr;
    QSharedPointer<utils::entity::OrderDataEntity> m_order;
    qint64 m_orderId = 0;
    QString m_senderPath;
    // Sender name, then the sender's full addresses.
    QMap<QString, QStringList> m_senders;
    const utils::HubnestHelp::LogisticsMap &m_logistics;
    ORDER_LIST_STRUCT m_listRow;
    QString m_extraError;
};

} // namespace trade
} // namespace Zentrova

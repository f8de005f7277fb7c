#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class ExportPasswordSend;
class RegularCustomerCheck;
class SellerRemarkExchange;

// The order window's customer matters for now: "修改卖家备注…" and
// "老客户?" on the current order, "发件人设置…" opens the sender address
// editor, "发送解压密码" sends a new export password; each shows how it
// ended.
class CustomerBar : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBar(QWidget *parent = nullptr);
    ~CustomerBar() override;

    // Gives the number of the current order; 0 without one.
    void SetCurrentOrder(const std::function<qint64()> &currentOrder);
    QString Status() const;

signals:
    // The platform now holds remark for the order, and so does the database.
    void RemarkSaved(qint64 orderId, const QString &remark);

private:
    QPushButton *AddButton(const QString &text, const QString &name);
    // The current order, or 0 with the status saying to pick one.
    qint64 CurrentOrder();
    void EditRemark();
    void AskRegular();
    void ShowSender();
    void SendPassword();

    QLabel *m_status = nullptr;
    SellerRemarkExchange *m_remark = nullptr;
    RegularCustomerCheck *m_regular = nullptr;
    ExportPasswordSend *m_password = nullptr;
    std::function<qint64()> m_currentOrder;
};

} // namespace trade
} // namespace Zentrova

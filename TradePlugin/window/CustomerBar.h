#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class RegularCustomerCheck;

// The order window's customer matters for now: "老客户?" on the current
// order and "发件人设置…", which opens the sender address editor; the
// question shows how it ended.
class CustomerBar : public QWidget
{
    Q_OBJECT

public:
    explicit CustomerBar(QWidget *parent = nullptr);
    ~CustomerBar() override;

    // Gives the number of the current order; 0 without one.
    void SetCurrentOrder(const std::function<qint64()> &currentOrder);
    QString Status() const;

private:
    QPushButton *AddButton(const QString &text, const QString &name);
    // The current order, or 0 with the status saying to pick one.
    qint64 CurrentOrder();
    void AskRegular();
    void ShowSender();

    QLabel *m_status = nullptr;
    RegularCustomerCheck *m_regular = nullptr;
    std::function<qint64()> m_currentOrder;
};

} // namespace trade
} // namespace Zentrova

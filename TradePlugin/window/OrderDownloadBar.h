#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

class OrderStateRefresh;

// The order view's interim state refresh, until the state synchronisation
// has its own dialog: "刷新状态" asks for the current state of the selected
// order. The work runs in the logic library; this bar only starts it and
// shows how it ended.
class OrderDownloadBar : public QWidget
{
    Q_OBJECT

public:
    explicit OrderDownloadBar(QWidget *parent = nullptr);
    ~OrderDownloadBar() override;

    // Gives the number of the order "刷新状态" is for; 0 when none is selected.
    void SetCurrentOrder(const std::function<qint64()> &currentOrder);
    QString Status() const;

signals:
    // Orders were stored: the list should be read again.
    void OrdersChanged();

private:
    void RefreshState();
    void ShowStatus(const QString &text);
    void Finish(const QString &text);
    void SetBusy(bool busy);

    QPushButton *m_refreshState = nullptr;
    QLabel *m_status = nullptr;
    OrderStateRefresh *m_refresh = nullptr;
    std::function<qint64()> m_currentOrder;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The links of one row of the logistics manager, reporting what the
// merchant asks of the row's company. A cash-on-delivery company has no
// delete link: the manager's own note says it cannot be deleted.
class LogisticsOpWidget : public QWidget
{
    Q_OBJECT

public:
    LogisticsOpWidget(int logisticsId, bool deletable, QWidget *parent = nullptr);

signals:
    void setDefault(int nId);
    void deleteLogistic(int nId);

private slots:
    void OnSetDefault();
    void OnDelete();

private:
    int m_logisticsId;
};

} // namespace trade
} // namespace Zentrova

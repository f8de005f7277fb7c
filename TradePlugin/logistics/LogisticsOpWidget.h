#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The links of one row of the logistics manager, reporting what the
// merchant asks of the row's company. A cash-on-delivery company has the
// same links: whether it may go is the marketplace's to answer.
class LogisticsOpWidget : public QWidget
{
    Q_OBJECT

public:
    LogisticsOpWidget(int logisticsId, QWidget *parent = nullptr);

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

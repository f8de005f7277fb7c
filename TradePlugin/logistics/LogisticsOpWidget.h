#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The links of one row of the logistics manager, reporting what the
// merchant asks of the row's company.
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

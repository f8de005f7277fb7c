#pragma once

#include "TradePlugin/Database/entity/CompanyCustomEntity.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Zentrova {
namespace trade {

class LogisticsCompanies;

// The merchant's logistics companies: refreshed from the platform, one
// added from the platform's list, one deleted, one made the default with
// the waybill template printed for it. Shown as the root form's page
// "物流管理" and as a dialog; built, it makes the company trade.ini names
// the default.
class LogisticsManagerDlg : public QWidget
{
    Q_OBJECT

public:
    explicit LogisticsManagerDlg(QWidget *parent = nullptr);

signals:
    // After every successful refresh.
    void SignalLogisticsUpdateFinished();

public slots:
    void OnAddLogistics();
    void OnDelete(int nId);
    void OnSetDefault(int nId);
    void OnUpdateLogisticsBtnClicked();

private slots:
    void OnUpdated(const QString &error);

private:
    void ApplyStoredDefault();
    void BuildForm();
    void InitTable();
    void LoadCompanies();
    void AddRow(const utils::entity::CompanyCustomEntityPtr &company);
    // -1 when the company is not listed.
    int IndexOfCompany(int logisticsId) const;
    // Asks for the company's template; true once it is kept in trade.ini.
    bool ChooseTemplate(int logisticsId);

    LogisticsCompanies *m_logistics = nullptr;
    QList<utils::entity::CompanyCustomEntityPtr> m_companies;
    QLabel *m_message = nullptr;
    QPushButton *m_updateBtn = nullptr;
    QPushButton *m_addBtn = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace trade
} // namespace Zentrova

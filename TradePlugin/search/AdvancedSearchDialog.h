#pragma once

#include "TradePlugin/query/OrderSearchCondition.h"

#include <QMap>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {
class QueryDateTimeEdit;
}
} // namespace core

namespace trade {

// The order view's advanced search strip: two rows of fields under its tool
// bar. "查询" or Return in a text field asks the view to search, which then
// takes the condition from BuildCondition; "还原" asks it to show the plain
// list. The first row searches by province and logistics company for the
// merchants of types 0 and 911, by payment type and distribution centre for
// types 2 and 5.
class AdvancedSearchDialog : public QWidget
{
    Q_OBJECT

public:
    // states: state name -> state code.
    AdvancedSearchDialog(QWidget *parent, const QMap<QString, QVariant> &states);

    // The view hides the second payment combo for types other than 0 and 911.
    void Initialize(bool hideSecondPayType);
    // The time kinds of the view's current state tab.
    void SetOrderState(int state);
    void ClearConditions();
    // 11 while "请选择" is current.
    int GetSelectedState() const;
    // Empty when the time range was refused; the view does not search then.
    OrderSearchCondition BuildCondition(const QString &base);
    // Again after the merchant's logistics companies changed.
    void FillLogisticsCombo();

signals:
    void signalSearchBtnClicked();
    void signalRecoverBtnClicked();

public slots:
    void OnSelectTimeComboBoxChanged(int index);

private:
    void BuildForm();
    QHBoxLayout *BuildFirstRow();
    void BuildDateEdits(QHBoxLayout *row);
    QHBoxLayout *BuildSecondRow();
    void ConnectSignals();
    void InitCombos();
    void SetupAreaCombos();
    void FillProvinceCombo();
    void FillStateCombo();
    bool SearchesByProvince() const;
    void ReadFirstRow(OrderSearchFields &fields) const;
    void ReadSecondRow(OrderSearchFields &fields) const;

    int m_userType = -1;
    QMap<QString, QVariant> m_states;

    QLineEdit *m_UserPin_Edit = nullptr;
    QLineEdit *m_OrderId_Edit = nullptr;
    QComboBox *m_Time_Select = nullptr;
    core::ui::QueryDateTimeEdit *m_Start_TimeEdit = nullptr;
    QLabel *label_TimeSpan = nullptr;
    core::ui::QueryDateTimeEdit *m_End_TimeEdit = nullptr;
    QLabel *label_paytype = nullptr;
    QComboBox *m_PayType_ComboBox = nullptr;
    QLabel *label_DC = nullptr;
    QComboBox *m_DC_ComboBox = nullptr;
    QComboBox *m_OrderStatus_ComboBox = nullptr;
    QPushButton *m_SearchBtn = nullptr;
    QPushButton *m_RestoryBtn = nullptr;
    QLineEdit *m_lineEdit_CustomName = nullptr;
    QLineEdit *m_lineEdit_ProductName = nullptr;
    QLabel *m_pAdvPayTypeLabel = nullptr;
    QComboBox *m_pAdvPayTypeComboBox = nullptr;
    QComboBox *m_Receipt_ComboBox = nullptr;
    QComboBox *m_StockoutPrint_ComboBox = nullptr;
    QComboBox *m_InvoicePrint_ComboBox = nullptr;
    QLineEdit *m_lineEdit_AwbNo = nullptr;
};

} // namespace trade
} // namespace Zentrova

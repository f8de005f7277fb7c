/*
 * Declares a form whose widgets are themselves its state: there is no separate model, and picked
 * category ids are kept on the edits beside their names. The constructor runs the private build
 * steps once, after which the public slots react to the buttons. OnSearch takes a snapshot through
 * Fields and emits it as a finished query.
 */
#pragma once

#include "WarePlugin/query/AdvanceSearchQuery.h"
#include "WarePlugin/query/WareQuery.h"

#include <QFrame>

// Pointers are all this header needs, so forward declarations spare its users the widget headers.
class QComboBox;
class QGridLayout;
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

namespace ware {

// The advanced goods search "高级搜索", shown in BaseDialog<AdvanceSearchWidget>.
// It checks the ranges, hands the main window one statement over the whole
// goods table with every value bound and the class place last, and closes.
class AdvanceSearchWidget : public QFrame
{
    Q_OBJECT

public:
    explicit AdvanceSearchWidget(QWidget *parent = nullptr);

    // What the fields hold now.
    AdvanceSearchFields Fields() const;

signals:
    // The argument type is written with its full namespace because moc records the spelling, and
    // string-based connections and queued delivery look the type up by that name.
    void AdvanceSearchSignal(const Zentrova::ware::WareQuery &sqlText);

public slots:
    void OnClose();
    void OnSearch();
    void OnSelectQxCategory();
    void OnSelectShopCategory();
    void OnClearQxCategory();
    void OnClearShopCategory();

private:
    void BuildForm();
    void BuildGrid(QGridLayout *grid);
    void AddPickerRow(QGridLayout *grid, int row, QLabel *label, QLineEdit *edit, QPushButton *select,
                      QPushButton *clear);
    QHBoxLayout *RangeRow(const char *layoutName, QWidget *first, QLabel *dash, QWidget *second);
    QLabel *NewLabel(const char *objectName, const QString &text);
    QLineEdit *NewEdit(const char *objectName);
    QPushButton *NewSmallButton(const char *objectName, const QString &text, const QString &tip);
    void SetLimitsAndValidators();
    void FillStatusBox();
    void PrepareDateFields();
    void ApplyAccountRule();
    void SetTabOrder();
    void Connect();
    bool WithStock() const;
    void ShowRangeError(AdvanceSearchQuery::RangeError error);

    // Null until BuildForm assigns them. Each widget is created with the form as parent, so Qt
    // deletes it with the form and no destructor is needed here.
    QLineEdit *WareNameEdit = nullptr;
    QLineEdit *WareIdEdit = nullptr;
    QLineEdit *ItemNumEdit = nullptr;
    QLineEdit *QxCategoryEdit = nullptr;
    QPushButton *SelectQxCategoryBtn = nullptr;
    QPushButton *ClearQxCategoryBtn = nullptr;
    QLineEdit *ShopCategoryEdit = nullptr;
    QPushButton *SelectShopCategoryBtn = nullptr;
    QPushButton *ClearShopCategoryBtn = nullptr;
    QLineEdit *SKUIDEdit = nullptr;
    QComboBox *WareStateComb = nullptr;
    core::ui::QueryDateTimeEdit *OnLineTime1 = nullptr;
    core::ui::QueryDateTimeEdit *OnLineTime2 = nullptr;
    QLineEdit *QxPriceEdit1 = nullptr;
    QLineEdit *QxPriceEdit2 = nullptr;
    QLineEdit *WareStockEdit1 = nullptr;
    QLineEdit *WareStockEdit2 = nullptr;
    QPushButton *SearchBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};

} // namespace ware
} // namespace Zentrova

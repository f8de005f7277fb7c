#pragma once

#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/query/WareSearchQuery.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace ware {

// The one-row search bar above the goods table. It hands the main window a
// complete statement over ware_data with the typed texts bound.
class WareSearch : public QWidget
{
    Q_OBJECT

public:
    explicit WareSearch(QWidget *parent = nullptr);

    // What the fields hold now.
    WareSearchFields Fields() const;

signals:
    void ClearSearchSignal();
    void SearchWareSignal(const Zentrova::ware::WareQuery &query);

public slots:
    void OnSearchBtnClicked();
    void ClearControl();
    void OnSelectCategoryClicked();

private:
    void BuildForm();
    void AddRow(QWidget *row);
    void AddFields(QHBoxLayout *rowLayout);
    void SetFieldSizes();
    QLabel *NewLabel(const QString &objectName, const QString &text);
    QLineEdit *NewEdit(const QString &objectName);
    QPushButton *NewButton(const QString &objectName, const QString &text, int maxWidth);
    void FillStatusBox();
    void Connect();

    QLineEdit *lineEdit_WareId = nullptr;
    QLineEdit *lineEdit_WareName = nullptr;
    QLineEdit *lineEdit_ItemNum = nullptr;
    QLineEdit *lineEdit_Category = nullptr;
    QPushButton *SelectBtn = nullptr;
    QComboBox *comboBox_ListingStatus = nullptr;
    QPushButton *m_SearchBtn = nullptr;
    QPushButton *ClearBtn = nullptr;
};

} // namespace ware
} // namespace Zentrova

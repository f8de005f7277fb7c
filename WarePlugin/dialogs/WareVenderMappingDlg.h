#pragma once

#include "WarePlugin/dialogs/WareVenderMappingDelegate.h"
#include "WarePlugin/excelimport/VenderColumn.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

namespace Zentrova {
namespace ware {

class WareVenderMappingModel;

// The page inside BaseDialog<WareVenderMappingDlg> on which the merchant
// maps an attribute column's texts, row by row or many at once, to the
// attribute's values. Column() is the column as "确定" left it, with is_set;
// closed without it, the column as it was handed over.
class WareVenderMappingDlg : public QFrame
{
    Q_OBJECT

public:
    explicit WareVenderMappingDlg(QWidget *parent = nullptr);

    // Prepares the page for column; false (the frame closed) when there is
    // nothing to map.
    bool SetColumn(const VenderColumn &column);
    VenderColumn Column() const { return m_column; }
    bool IsAccepted() const { return m_accepted; }

public slots:
    void OnApplyBtnClick();
    void OnComboBoxIndexChanged(int index);
    void OnCheckStateChanged(int state);
    void OnTopCheckStateChanged(int state);

private:
    void BuildForm();
    void LoadAttValues(qint64 aid);
    QString ValueIdsToNames(const QString &ids) const;
    void FillValueCombo();

    VenderColumn m_column;
    bool m_accepted = false;
    WareVenderMappingModel *m_model = nullptr;
    WareVenderMappingDelegate *m_delegate = nullptr;
    WareVenderMappingDelegate::AttValues m_values;
    QTableView *m_tableView;
    QCheckBox *m_topCheckBox;
    QCheckBox *m_checkBox;
    QComboBox *m_pComboBox;
    QPushButton *m_pushButton;
};

} // namespace ware
} // namespace Zentrova

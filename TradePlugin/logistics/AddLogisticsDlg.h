#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

// Adds one of the platform's logistics companies the merchant has not
// chosen yet to its list on the platform, with a sequence number and a
// remark; the manager's refresh then brings it into the local list.
// Accepts the surrounding BaseDialog<AddLogisticsDlg> once added.
class AddLogisticsDlg : public QWidget
{
    Q_OBJECT

public:
    explicit AddLogisticsDlg(QWidget *parent = nullptr);

private slots:
    void OnSaveBtnClicked();

private:
    void BuildForm();
    // The platform's companies not chosen yet, by name.
    void FillCompanyBox();
    bool CheckSort();
    void Save();

    QComboBox *m_pLogisticsComboBox = nullptr;
    QPlainTextEdit *m_pRemarkEdit = nullptr;
    QLineEdit *m_pSortEdit = nullptr;
    QPushButton *m_pSaveBtn = nullptr;
};

} // namespace trade
} // namespace Zentrova

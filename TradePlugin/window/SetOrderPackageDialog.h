#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace Zentrova {
namespace trade {

// How many packages one order ships in. The content of
// BaseDialog<SetOrderPackageDialog>: accepted with a count of 1 to 99, read
// back through GetPackageNum; the caller stores it.
class SetOrderPackageDialog : public QFrame
{
    Q_OBJECT

public:
    explicit SetOrderPackageDialog(QWidget *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order);
    // 0 when the field holds no number.
    int GetPackageNum() const;

private slots:
    void OnOkBtnClicked();
    void OnCloseBtnClicked();
    void OnTextChanged(const QString &text);

private:
    void BuildForm();

    ORDER_LIST_STRUCT m_order;
    QLabel *m_orderIdLabel = nullptr;
    QTextBrowser *m_itemNames = nullptr;
    QLineEdit *m_packageEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QFrame>
#include <QVariantMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

// "修改收货人信息": the receiver's name, mobile and address of one order,
// corrected in the local order database only. The content of
// BaseDialog<ModifyConsigneeInfo>; the row handed in belongs to the caller
// and takes the saved changes.
class ModifyConsigneeInfo : public QFrame
{
    Q_OBJECT

public:
    explicit ModifyConsigneeInfo(QWidget *parent = nullptr);

    // Refused for a null row or an order id of 0 or less; the dialog then stays inert.
    void SetOrderInfo(ORDER_LIST_STRUCT *order);
    bool IsModified() const { return m_modified; }

signals:
    void saveModifyConsigneeInfoSignal(QVariantMap &saveMap, qint64 order_id);

private slots:
    void OnSaveModifyInfoBtnClicked();
    void OnAddressChanged();
    void OnMobileChanged();

private:
    void BuildForm();
    void SetEditable(bool editable);
    // The error text, empty when the save went through or nothing changed.
    QString Save();

    QLineEdit *m_name = nullptr;
    QLineEdit *m_mobile = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QPushButton *m_saveButton = nullptr;
    ORDER_LIST_STRUCT *m_order = nullptr;
    QVariantMap m_changes;
    bool m_modified = false;
    bool m_mobileEdited = false;
};

} // namespace trade
} // namespace Zentrova

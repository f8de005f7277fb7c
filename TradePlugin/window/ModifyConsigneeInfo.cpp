/*
 * Lets the user correct the receiver's fields of one order row and writes the changes back into
 * that row. SetOrderInfo has to come first, as it supplies the row, fills the fields and connects
 * the slots. A click on the save button runs Save, which leaves checking, storing and applying the
 * input to ConsigneeChange. An empty result closes the dialog, while an error is shown and the
 * form is unlocked for another try. After the dialog has ended, IsModified tells the caller
 * whether something was stored.
 */
#include "TradePlugin/window/ModifyConsigneeInfo.h"

#include "TradePlugin/commands/ConsigneeChange.h"
#include "TradePlugin/core/PhoneMasks.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kConsigneeWidth = 360;
const int kConsigneeHeight = 255;
const int kMobileMinWidth = 120;

QLabel *ConsigneeCaption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, parent), QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Qt 5's \w matches Chinese only with Unicode properties, which Qt 4's
// QRegExp had by default.
QValidator *Validator(const QString &pattern, QObject *parent)
{
    return new QRegularExpressionValidator(
        QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption), parent);
}

} // namespace

ModifyConsigneeInfo::ModifyConsigneeInfo(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ModifyConsigneeInfo"));
    setWindowTitle(tr("修改收货人信息"));
    setFixedSize(kConsigneeWidth, kConsigneeHeight);
    BuildForm();
}

void ModifyConsigneeInfo::BuildForm()
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Customername_value"));
    m_name->setPlaceholderText(tr("收货人姓名"));
    // Typing is held to 1 to 20 word characters: "张三" passes, while a blank between the two is
    // refused. An emptied field is still possible, as a validator counts it as unfinished and not
    // as invalid, so Save passes the text on to be checked.
    m_name->setValidator(Validator(QStringLiteral("^\\w{1,20}$"), m_name));
    m_mobile = new QLineEdit(this);
    m_mobile->setObjectName(QStringLiteral("Phonenumber_value"));
    m_mobile->setPlaceholderText(tr("手机号码"));
    m_mobile->setMinimumWidth(kMobileMinWidth);
    m_mobile->setValidator(Validator(QStringLiteral("^[0-9]{1,15}$"), m_mobile));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("Customeraddress_value"));
    m_saveButton = new QPushButton(tr("修改"), this);
    m_saveButton->setObjectName(QStringLiteral("saveModifyBtn"));
    m_saveButton->setToolTip(tr("仅修改本地数据，不会影响后台中的用户信息！"));
    auto *grid = new QGridLayout;
    grid->addWidget(ConsigneeCaption(this, "label_Customername", tr("收货人姓名<font color='red'>*</font>：")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(ConsigneeCaption(this, "label_Phonenumber", tr("手机号码<font color='red'>*</font>：")), 1, 0);
    grid->addWidget(m_mobile, 1, 1);
    grid->addWidget(ConsigneeCaption(this, "label_Customeraddress", tr("收货人地址<font color='red'>*</font>：")), 2, 0,
                    Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_address, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(grid);
    setTabOrder(m_name, m_mobile);
    setTabOrder(m_mobile, m_address);
}

// The fields are filled before the connections, so filling them is no edit.
void ModifyConsigneeInfo::SetOrderInfo(ORDER_LIST_STRUCT *order)
{
    // The save button is connected further down, so after this return a click cannot reach Save,
    // which dereferences m_order.
    if (!order || order->order_id <= 0)
        return;
    m_mobileEdited = false;
    // Just the pointer is kept. The row must outlive the dialog's use of it, since Save reads it
    // and writes to it.
    m_order = order;
    m_name->setText(order->fullname);
    m_mobile->setText(PhoneMasks::ElevenCharacterMobile(order->mobile));
    m_address->setPlainText(order->full_address);
    // Qt::UniqueConnection keeps a second call from connecting a slot twice, which would run Save
    // twice for one click.
    connect(m_address, &QPlainTextEdit::textChanged, this, &ModifyConsigneeInfo::OnAddressChanged,
            Qt::UniqueConnection);
    connect(m_mobile, &QLineEdit::textChanged, this, &ModifyConsigneeInfo::OnMobileChanged, Qt::UniqueConnection);
    connect(m_saveButton, &QPushButton::clicked, this, &ModifyConsigneeInfo::OnSaveModifyInfoBtnClicked,
            Qt::UniqueConnection);
}

// The field was filled with what PhoneMasks made of the number, not with the stored text itself.
// Collect therefore needs to know whether the user touched it.
void ModifyConsigneeInfo::OnMobileChanged()
{
    m_mobileEdited = true;
}

// The field keeps trimmed one-line text of at most 200 characters, the
// cursor back at its end.
void ModifyConsigneeInfo::OnAddressChanged()
{
    // setPlainText below would emit textChanged and enter this slot again; the blocker holds until
    // the slot returns.
    const QSignalBlocker quiet(m_address);
    const ConsigneeChange::Address address = ConsigneeChange::CleanAddress(m_address->toPlainText());
    if (address.text.isEmpty())
        return;
    if (address.hadControls)
        core::ui::ShowAppMsgBox(tr("存在空字符！"), this);
    if (address.tooLong)
        core::ui::ShowAppMsgBox(tr("地址过长，将被截断！"), this);
    // Replacing the text resets the cursor and the undo history, so text that is already clean is
    // left in place.
    if (address.text != m_address->toPlainText())
        m_address->setPlainText(address.text);
    m_address->moveCursor(QTextCursor::End);
    m_address->setFocus();
}

void ModifyConsigneeInfo::OnSaveModifyInfoBtnClicked()
{
    // The fields stay locked while Save runs and while its error is on show, so no second save can
    // start in between. After a success they are not unlocked, as the dialog closes.
    SetEditable(false);
    const QString error = Save();
    if (error.isEmpty()) {
        core::ui::CloseParentDialog(this);
        return;
    }
    core::ui::ShowAppMsgBox(error, this);
    SetEditable(true);
}

// The order of steps matters: the row is changed after Store has succeeded, so a failed store
// leaves the caller's row as it was. Unchanged input also returns an empty text, which closes the
// dialog, but m_modified stays false and no signal is sent.
QString ModifyConsigneeInfo::Save()
{
    ConsigneeChange change(*m_order);
    QString error;
    if (!change.Collect(m_name->text(), m_mobile->text(), m_address->toPlainText(), m_mobileEdited, error))
        return error;
    m_changes = change.Changes();
    if (m_changes.isEmpty())
        return QString();
    if (!change.Store(error))
        return error;
    ZLOG_INFO("trade", tr("商家修改了订单号为[%1]的收件人信息！").arg(m_order->order_id));
    // Emitted before ApplyTo, so a directly connected slot runs while the row still has its old
    // values; the new ones are in m_changes.
    emit saveModifyConsigneeInfoSignal(m_changes, m_order->order_id);
    change.ApplyTo(*m_order);
    m_modified = true;
    return QString();
}

void ModifyConsigneeInfo::SetEditable(bool editable)
{
    // The casts give the list elements one common type, without which the braced list would not
    // compile.
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_mobile),
                           static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_saveButton)})
        field->setEnabled(editable);
}

} // namespace trade
} // namespace Zentrova

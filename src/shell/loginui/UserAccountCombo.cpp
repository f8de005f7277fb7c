/*
 * An editable list of accounts whose delegate reports a delete click by row. After the user
 * confirms, the row is announced by signal, then taken out of the list and out of the saved
 * accounts.
 */
#include "shell/loginui/UserAccountCombo.h"

#include "common/core/ui/ShowMsgBox.h"
#include "shell/loginui/ComboBoxItemDelegate.h"
#include "shell/login/SavedAccounts.h"

#include <new>

namespace Zentrova {
namespace shell {

UserAccountCombo::UserAccountCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setStyleSheet(QStringLiteral("QComboBox{border:1px solid blue;}"));
    m_pDelegate = new (std::nothrow) ComboBoxItemDelegate;
    if (!m_pDelegate)
        return;
    setItemDelegate(m_pDelegate);
    // The delegate was created without a parent; this one deletes it together with the combo.
    m_pDelegate->setParent(this);
    connect(m_pDelegate, &ComboBoxItemDelegate::DelBtnClicked, this, &UserAccountCombo::OnRemoveAccount);
}

QWidget *UserAccountCombo::OutermostAncestor()
{
    QWidget *ancestor = this;
    while (ancestor->parentWidget())
        ancestor = ancestor->parentWidget();
    return ancestor;
}

void UserAccountCombo::OnRemoveAccount(int row)
{
    const int answer = core::ui::ShowAppQuestionMsgBox(tr(" 提示：请确认是否删除该账号？ "), OutermostAncestor(),
                                                       QMessageBox::Yes | QMessageBox::No, false);
    if (answer != QMessageBox::Yes || row < 0)
        return;
    // Emitted before removeItem, while the row number still matches the list.
    emit SigRemoveAccountBuf(row);
    // Read before the removal, after which this row would name the next account.
    const QString uid = itemText(row);
    if (uid.isEmpty())
        return;
    removeItem(row);
    SavedAccounts::Remove(uid);
}

} // namespace shell
} // namespace Zentrova

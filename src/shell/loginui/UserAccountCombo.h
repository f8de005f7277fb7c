#pragma once

#include <QComboBox>

namespace Zentrova {
namespace shell {

class ComboBoxItemDelegate;

// The editable list of saved accounts; each row's delete button removes the
// account from the list and from the system database after a confirmation.
class UserAccountCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit UserAccountCombo(QWidget *parent = nullptr);

signals:
    // Emitted before the row goes, so that owners can drop their record of it.
    void SigRemoveAccountBuf(int row);

public slots:
    void OnRemoveAccount(int row);

private:
    QWidget *OutermostAncestor();

    ComboBoxItemDelegate *m_pDelegate = nullptr;
};

} // namespace shell
} // namespace Zentrova

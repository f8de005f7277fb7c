#pragma once

#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace Zentrova {
namespace trade {

// The sender address book page "发件人管理": one row with the saved sender
// and its "修改" button, which opens the sender address editor.
class SenderManageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SenderManageWidget(QWidget *parent = nullptr);

    // Refills the row from the user's senderInfo.ini.
    void LoadSenderInfo();
    QTableView *Table() const { return m_table; }

signals:
    // After every opening of the editor, saved or not.
    void SenderInfoChanged();

protected slots:
    void OnSenderInfoModify(int row);

private:
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
};

} // namespace trade
} // namespace Zentrova

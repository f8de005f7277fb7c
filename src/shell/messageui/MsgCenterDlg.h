#pragma once

#include <QWidget>

class QListWidget;

namespace Zentrova {
namespace mainframe {

class TabBarWithNew;

// The message centre's window, content of a TransBaseDialog: a tab per
// message type, each listing its categories (or subscribed service numbers)
// as the message library has them. While it shows, the library knows the
// centre is open.
class MsgCenterDlg : public QWidget
{
    Q_OBJECT

public:
    explicit MsgCenterDlg(QWidget *parent = nullptr);
    ~MsgCenterDlg() override;

    // Shows the tab of a message type and selects a category by its list text.
    void ShowCategory(int type, const QString &name);

    TabBarWithNew *TabBar() const { return m_pTabBar; }
    QListWidget *CategoryList() const { return m_MsgTypeList; }
    int CurrentMsgType() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void OnCategoryChanged();

private:
    void SetupUi();
    void SetupTabBar(QWidget *top);
    void SelectCategory(const QString &name);

    TabBarWithNew *m_pTabBar = nullptr;
    QListWidget *m_MsgTypeList = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

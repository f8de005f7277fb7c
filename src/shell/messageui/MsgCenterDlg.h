#pragma once

#include "shell/message/MsgPaging.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace utils {
namespace entity {
class ServiceNoMsgEntity;
class SystemMsgEntity;
} // namespace entity
} // namespace utils

namespace core {
namespace ui {
template <typename T>
class TransBaseDialog;
}
} // namespace core

namespace mainframe {

class MsgCategoryListWidget;
class MsgSubscribeWidget;
class MsgItem;
class TabBarWithNew;

// The message centre's window, content of a TransBaseDialog: a tab per
// message type, each listing its categories (or subscribed service numbers)
// with their unread counts, and one page of the chosen category's messages
// as entries that open on a click. Every page, count and read mark is the
// message library's. While it shows, the library knows the centre is open.
class MsgCenterDlg : public QWidget
{
    Q_OBJECT

public:
    explicit MsgCenterDlg(QWidget *parent = nullptr);
    ~MsgCenterDlg() override;

    // Shows the tab of a message type and selects a category by its list text.
    void ShowCategory(int type, const QString &name);

    TabBarWithNew *TabBar() const { return m_pTabBar; }
    QListWidget *CategoryList() const;
    int CurrentMsgType() const;
    const QList<MsgItem *> &MsgItems() const { return m_msgItems; }
    // Null until "消息订阅" was first clicked.
    core::ui::TransBaseDialog<MsgSubscribeWidget> *SubscribeDialog() const { return m_pSubscribeDlg; }

    void AddSystemMsgItem(utils::entity::SystemMsgEntity *message);
    void AddServiceNoMsgItem(utils::entity::ServiceNoMsgEntity *message);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void OnCategoryChanged();
    void OnCurMsgTypeChanged(int currentRow);
    void OnMarkAllRead();
    void OnRecvServiceMsgs();
    void OnRecvSystemMsgs();
    void OnMsgRead(quint64 nId);
    void OnMsgItemChanged();
    void OnBtnFirstPageClicked();
    void OnBtnLastPageClicked();
    void OnBtnPrevClicked();
    void OnBtnNextClicked();
    void OnChangePage();
    void OnSubscribeBtnClicked();
    void OnRefreshCategory();
    void OnGetMsgCategoryFinished();
    void OnGetServernoInfoFinished();

private:
    void SetupUi();
    QWidget *SetupTopRow();
    QWidget *SetupDetails();
    QWidget *SetupBottomRow(QWidget *parent);
    QPushButton *NewPageButton(const char *name, const QString &text, QWidget *parent);
    void SetupTabBar(QWidget *top);
    void Connect();

    void RefillCategories(int type);
    void SelectCategory(const QString &name);
    void ShowFirstPage();
    void GotoPage(int page);
    void FillPage(int pageIndex);
    void ShowPageButtons();
    void RefreshMarkAllButton();
    void ClearMsgItems();
    void AddMsgItem(MsgItem *item);
    // The current category's list text; empty without a current item.
    bool CurrentCategory(QString &name) const;

    TabBarWithNew *m_pTabBar = nullptr;
    // A category chosen while this is set shows no page until the window shows.
    bool m_pageDeferred = false;
    bool m_subscribeIconPrepared = false;
    MsgPaging m_paging;
    QList<MsgItem *> m_msgItems;
    MsgItem *m_pExpandedItem = nullptr;
    core::ui::TransBaseDialog<MsgSubscribeWidget> *m_pSubscribeDlg = nullptr;

    MsgCategoryListWidget *m_MsgTypeList = nullptr;
    QPushButton *m_MsgSubscription = nullptr;
    QPushButton *m_AlreadyRead = nullptr;
    QVBoxLayout *m_pItemsLayout = nullptr;
    QPushButton *m_btnFirstPage = nullptr;
    QPushButton *m_btnPrev = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnLastPage = nullptr;
    QLineEdit *m_lineEditPage = nullptr;
    QLabel *m_labelPage = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

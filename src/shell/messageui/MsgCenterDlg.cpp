/*
 * Builds and drives the message centre: the tab decides the message type, the type fills the
 * category list, and a chosen row loads the first page of that category. Row changes and the page
 * controls lead to FillPage, which turns library messages into entries, while m_paging holds the
 * state behind the page buttons. Loading waits while m_pageDeferred is set, until a category is
 * named or the window shows. Entries must be cleared and m_pExpandedItem reset before a page is
 * filled, since FillPage only appends.
 */
#include "shell/messageui/MsgCenterDlg.h"

#include "common/core/ui/TransBaseDialog.h"
#include "message/MsgManager.h"
#include "shell/mainframeui/TabBarWithNew.h"
#include "shell/message/ServiceNoContent.h"
#include "shell/messageui/MsgCategoryListWidget.h"
#include "shell/messageui/MsgItem.h"
#include "shell/messageui/MsgSubscribeItemWidget.h"
#include "shell/messageui/MsgSubscribeWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using message::MsgManager;

namespace {

const int kCountPerPage = 8;

QLabel *NewLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

MsgManager::MsgType TypeOf(int type)
{
    return static_cast<MsgManager::MsgType>(type);
}

} // namespace

MsgCenterDlg::MsgCenterDlg(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    // The page size has to reach the library before a page is read. ShowFirstPage takes it back
    // from there for the page count, so entries and count rest on the same number.
    MsgManager::Instance()->SetCountPerPage(kCountPerPage);
    // Needs the widgets SetupUi creates. Tab changes made while the tabs were being added reach no
    // slot, because the connections come later.
    Connect();
    // The main frame names the category to show before the window shows:
    // the first category's page is read once it is known to be wanted.
    m_pageDeferred = true;
    // Called by hand because the first tab became current before the signals were connected. The
    // list gets its categories and a current row, but the deferral keeps the page unread.
    OnCategoryChanged();
}

MsgCenterDlg::~MsgCenterDlg() = default;

void MsgCenterDlg::SetupUi()
{
    setObjectName(QStringLiteral("MsgCenterDlg"));
    setFixedSize(600, 360);
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    setWindowTitle(tr("消息中心"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_6"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(SetupTopRow());
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(0);
    m_MsgTypeList = new MsgCategoryListWidget(this);
    m_MsgTypeList->setObjectName(QStringLiteral("m_MsgTypeList"));
    // The window is fixed at 600 by 360, so 140 here leaves 460 for the messages. Below the 43
    // pixel top row 317 pixels of height remain, of which the page row takes 30.
    m_MsgTypeList->setFixedWidth(140);
    // Without focus, a click on a row does not take the keyboard from the page field.
    m_MsgTypeList->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_MsgTypeList);
    row->addWidget(SetupDetails(), 1);
    column->addLayout(row, 1);
    outer->addLayout(column);
}

// The tab bar is 43 pixels high, so the row is as high and has no top margin.
// No button of the window is a default one: Enter belongs to the page field,
// and in the surrounding dialog it would otherwise press 消息订阅.
QWidget *MsgCenterDlg::SetupTopRow()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("m_pTopWidget"));
    top->setFixedHeight(43);
    auto *layout = new QHBoxLayout(top);
    layout->setObjectName(QStringLiteral("horizontalLayout_3"));
    layout->setSpacing(20);
    layout->setContentsMargins(10, 0, 20, 0);
    SetupTabBar(top);
    layout->addWidget(m_pTabBar);
    layout->addStretch(1);
    m_MsgSubscription = new QPushButton(tr("消息订阅"), top);
    m_MsgSubscription->setObjectName(QStringLiteral("m_MsgSubscription"));
    m_AlreadyRead = new QPushButton(tr("全部标记已读"), top);
    m_AlreadyRead->setObjectName(QStringLiteral("m_AlreadyRead"));
    for (QPushButton *button : {m_MsgSubscription, m_AlreadyRead}) {
        button->setAutoDefault(false);
        button->setFixedWidth(110);
        button->setMinimumHeight(32);
        layout->addWidget(button);
    }
    return top;
}

void MsgCenterDlg::SetupTabBar(QWidget *top)
{
    m_pTabBar = new TabBarWithNew(top);
    m_pTabBar->setObjectName(QStringLiteral("MsgCenterTabBar"));
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setMouseTracking(true);
    m_pTabBar->setFixedHeight(43);
    m_pTabBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The order of the tabs matters: ShowCategory uses index 0 for system messages and 1 for
    // service numbers. CurrentMsgType compares the titles, so a title changed here must change
    // there as well.
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("系统消息")), MsgManager::MsgType::MSG_TYPE_SYSTEM);
    m_pTabBar->setTabData(m_pTabBar->addTab(tr("岭圈")), MsgManager::MsgType::MSG_TYPE_SERVICE_NO);
    m_pTabBar->setCurrentIndex(0);
}

QWidget *MsgCenterDlg::SetupDetails()
{
    auto *detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("msgDetailWidget"));
    auto *layout = new QVBoxLayout(detail);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(detail);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *contents = new QWidget(scrollArea);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_pItemsLayout = new QVBoxLayout(contents);
    m_pItemsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_pItemsLayout->setSpacing(0);
    m_pItemsLayout->setAlignment(Qt::AlignTop);
    // This spacer stays the last item of the layout and takes the spare height. AddMsgItem counts
    // on it when it works out where to insert.
    m_pItemsLayout->addSpacerItem(new QSpacerItem(20, 300, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The contents already have their layout at this point, which QScrollArea needs to size and
    // show them properly.
    scrollArea->setWidget(contents);
    layout->addWidget(scrollArea, 1);
    layout->addWidget(SetupBottomRow(detail));
    return detail;
}

QWidget *MsgCenterDlg::SetupBottomRow(QWidget *parent)
{
    auto *bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("m_pBottomWidget"));
    bottom->setFixedHeight(30);
    auto *layout = new QHBoxLayout(bottom);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 20, 0);
    layout->addStretch(1);
    m_btnFirstPage = NewPageButton("btnFirstPage", tr("首页"), bottom);
    m_btnPrev = NewPageButton("btnPrev", QString(), bottom);
    m_btnNext = NewPageButton("btnNext", QString(), bottom);
    m_btnLastPage = NewPageButton("btnLastPage", tr("末页"), bottom);
    m_btnPrev->setFixedWidth(30);
    m_btnNext->setFixedWidth(30);
    // The buttons and the page field start disabled, since no page count is known until
    // ShowFirstPage has run.
    for (QPushButton *button : {m_btnFirstPage, m_btnPrev, m_btnNext, m_btnLastPage}) {
        button->setEnabled(false);
        layout->addWidget(button);
    }
    layout->addWidget(NewLabel("labelGoto", tr("到"), bottom));
    m_lineEditPage = new QLineEdit(QStringLiteral("1"), bottom);
    m_lineEditPage->setObjectName(QStringLiteral("lineEditPage"));
    m_lineEditPage->setMaximumWidth(30);
    m_lineEditPage->setStyleSheet(QStringLiteral("border-radius: 3px;"));
    // Only digits can be typed, so no sign gets in. An empty field is not acceptable input and
    // raises no editingFinished. The expression sets no upper limit; a number out of range is left
    // to CanGoTo in GotoPage.
    m_lineEditPage->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+")), m_lineEditPage));
    m_lineEditPage->setEnabled(false);
    layout->addWidget(m_lineEditPage);
    // Slash, page count and unit sit in a widget of their own without spacing, so they read as one
    // piece after the field: 2 in the field and 3 pages give "2 /3页".
    auto *pages = new QWidget(bottom);
    pages->setObjectName(QStringLiteral("widget"));
    auto *pagesLayout = new QHBoxLayout(pages);
    pagesLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    pagesLayout->setSpacing(0);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *slash = NewLabel("m_pSlashLabel", QStringLiteral("/"), pages);
    slash->setFixedWidth(5);
    slash->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelPage = NewLabel("labelPage", QStringLiteral("1"), pages);
    m_labelPage->setAlignment(Qt::AlignCenter);
    m_labelPage->setMargin(0);
    QLabel *unit = NewLabel("m_pUnitLabel", tr("页"), pages);
    unit->setMinimumWidth(15);
    pagesLayout->addWidget(slash);
    pagesLayout->addWidget(m_labelPage);
    pagesLayout->addWidget(unit);
    layout->addWidget(pages);
    return bottom;
}

QPushButton *MsgCenterDlg::NewPageButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFixedHeight(25);
    return button;
}

void MsgCenterDlg::Connect()
{
    MsgManager *messages = MsgManager::Instance();
    connect(m_MsgTypeList, &QListWidget::currentRowChanged, this, &MsgCenterDlg::OnCurMsgTypeChanged);
    connect(m_AlreadyRead, &QPushButton::clicked, this, &MsgCenterDlg::OnMarkAllRead);
    connect(messages, &MsgManager::SignalRecvServiceMsgs, this, &MsgCenterDlg::OnRecvServiceMsgs);
    connect(messages, &MsgManager::SignalRecvSystemMsgs, this, &MsgCenterDlg::OnRecvSystemMsgs);
    connect(messages, &MsgManager::GetMsgCategoryFinished, this, &MsgCenterDlg::OnGetMsgCategoryFinished);
    connect(messages, &MsgManager::GetServerNoInfoFinished, this, &MsgCenterDlg::OnGetServernoInfoFinished);
    connect(m_btnFirstPage, &QPushButton::clicked, this, &MsgCenterDlg::OnBtnFirstPageClicked);
    connect(m_btnLastPage, &QPushButton::clicked, this, &MsgCenterDlg::OnBtnLastPageClicked);
    connect(m_btnPrev, &QPushButton::clicked, this, &MsgCenterDlg::OnBtnPrevClicked);
    connect(m_btnNext, &QPushButton::clicked, this, &MsgCenterDlg::OnBtnNextClicked);
    connect(m_lineEditPage, &QLineEdit::editingFinished, this, &MsgCenterDlg::OnChangePage);
    connect(m_MsgSubscription, &QPushButton::clicked, this, &MsgCenterDlg::OnSubscribeBtnClicked);
    connect(m_pTabBar, &QTabBar::currentChanged, this, &MsgCenterDlg::OnCategoryChanged);
}

QListWidget *MsgCenterDlg::CategoryList() const
{
    return m_MsgTypeList;
}

// The type is found through the tab's title, not its tab data. Both sides use the same tr() texts,
// so the comparison also holds in a translated window. Without a matching tab the result is -1,
// for which FillPage adds nothing.
int MsgCenterDlg::CurrentMsgType() const
{
    const QString text = m_pTabBar->tabText(m_pTabBar->currentIndex());
    if (text == tr("系统消息"))
        return MsgManager::MsgType::MSG_TYPE_SYSTEM;
    if (text == tr("岭圈"))
        return MsgManager::MsgType::MSG_TYPE_SERVICE_NO;
    return -1;
}

// When no row is current, name keeps what the caller passed in; the callers here start with an
// empty string.
bool MsgCenterDlg::CurrentCategory(QString &name) const
{
    QListWidgetItem *item = m_MsgTypeList->currentItem();
    if (!item)
        return false;
    name = item->text();
    return true;
}

void MsgCenterDlg::OnCategoryChanged()
{
    // The type is set before the refill because choosing a row there can already ask for unread
    // counts, which must be those of the new type.
    m_MsgTypeList->SetMsgType(CurrentMsgType());
    RefillCategories(CurrentMsgType());
}

void MsgCenterDlg::RefillCategories(int type)
{
    m_MsgTypeList->clear();
    m_MsgTypeList->addItems(MsgManager::Instance()->GetCategoryByParent(TypeOf(type)));
    // Clearing the list left no current row, so this raises currentRowChanged, and
    // OnCurMsgTypeChanged loads the page unless it is deferred. An empty list has no row to
    // choose.
    m_MsgTypeList->setCurrentRow(0);
}

// An unknown type falls back to the first tab and its first category; a known one shows the named
// category.
void MsgCenterDlg::ShowCategory(int type, const QString &name)
{
    if (type != MsgManager::MsgType::MSG_TYPE_SYSTEM && type != MsgManager::MsgType::MSG_TYPE_SERVICE_NO) {
        m_pageDeferred = false;
        m_pTabBar->setCurrentIndex(0);
        // Called directly because setCurrentIndex raises no signal when the first tab is already
        // current.
        OnCategoryChanged();
        return;
    }
    // A new tab's first category is not read: the named one replaces it.
    m_pageDeferred = true;
    m_pTabBar->setCurrentIndex(type == MsgManager::MsgType::MSG_TYPE_SYSTEM ? 0 : 1);
    SelectCategory(name);
}

// Ends the deferral and fills the list anew. With the old current row gone, choosing the found
// item raises currentRowChanged even if the same category was shown before, so its page is read
// again. A name must match a list text completely, including case; otherwise no row becomes
// current.
void MsgCenterDlg::SelectCategory(const QString &name)
{
    m_pageDeferred = false;
    m_MsgTypeList->clear();
    m_MsgTypeList->addItems(MsgManager::Instance()->GetCategoryByParent(TypeOf(CurrentMsgType())));
    const QList<QListWidgetItem *> found = m_MsgTypeList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        m_MsgTypeList->setCurrentItem(found.first());
}

// Empties the page and loads the first one of the current category. Only the sign of currentRow
// counts, as the category is taken from the list's current item; the receive slots therefore pass
// 1 merely to ask for a reload. A cleared list reports -1, which leaves the entries in place until
// a row is chosen.
void MsgCenterDlg::OnCurMsgTypeChanged(int currentRow)
{
    if (currentRow < 0)
        return;
    // Reset before the entries go, so that a later click does not collapse a deleted one.
    m_pExpandedItem = nullptr;
    ClearMsgItems();
    m_paging.Clear();
    if (!m_MsgTypeList->currentItem() || m_pageDeferred)
        return;
    ShowFirstPage();
}

void MsgCenterDlg::ShowFirstPage()
{
    // The library counts pages from 0 while the field and m_paging count from 1, so page 1 is
    // index 0 here.
    FillPage(0);
    QString name;
    CurrentCategory(name);
    int count = 0;
    MsgManager::Instance()->GetMsgsCount(TypeOf(CurrentMsgType()), name, count);
    m_paging.ShowFirst(count, MsgManager::Instance()->GetCountPerPage());
    m_lineEditPage->setText(QStringLiteral("1"));
    m_lineEditPage->setEnabled(m_paging.FieldEnabled());
    m_labelPage->setText(m_paging.PagesText());
    ShowPageButtons();
    RefreshMarkAllButton();
}

// Moves to a page counted from 1; page 3 is read as index 2. A refused number returns before
// anything changes, so the entries stay and the field keeps what was typed.
void MsgCenterDlg::GotoPage(int page)
{
    QString name;
    if (!m_paging.CanGoTo(page) || !CurrentCategory(name))
        return;
    m_pExpandedItem = nullptr;
    ClearMsgItems();
    FillPage(page - 1);
    // Setting the text from code raises no editingFinished, so this does not lead back into
    // GotoPage.
    m_lineEditPage->setText(QString::number(page));
    m_paging.GoTo(page);
    ShowPageButtons();
    RefreshMarkAllButton();
}

// Adds one page of the current category behind the entries already there; callers clear first. If
// the library returns false, nothing is added. The raw message pointers are used only during the
// Add calls, while msgs still holds the messages.
void MsgCenterDlg::FillPage(int pageIndex)
{
    QString name;
    CurrentCategory(name);
    MsgManager *messages = MsgManager::Instance();
    const int type = CurrentMsgType();
    if (type == MsgManager::MsgType::MSG_TYPE_SYSTEM) {
        QList<MsgManager::SystemMsgPtr> msgs;
        if (messages->GetSystemMsgs(msgs, name, pageIndex)) {
            for (const MsgManager::SystemMsgPtr &msg : msgs)
                AddSystemMsgItem(msg.data());
        }
    } else if (type == MsgManager::MsgType::MSG_TYPE_SERVICE_NO) {
        QList<MsgManager::ServiceNoMsgEntityPtr> msgs;
        if (messages->GetServiceNoMsgs(msgs, name, pageIndex)) {
            for (const MsgManager::ServiceNoMsgEntityPtr &msg : msgs)
                AddServiceNoMsgItem(msg.data());
        }
    }
}

// Reads m_paging, so it has to follow ShowFirst or GoTo; called earlier it would show the state of
// the page being left.
void MsgCenterDlg::ShowPageButtons()
{
    m_btnFirstPage->setEnabled(m_paging.CanGoBack());
    m_btnPrev->setEnabled(m_paging.CanGoBack());
    m_btnNext->setEnabled(m_paging.CanGoForward());
    m_btnLastPage->setEnabled(m_paging.CanGoForward());
}

// The list's badge count of the category, which it asks of the library once
// after each change of the library's counts.
void MsgCenterDlg::RefreshMarkAllButton()
{
    // The count covers the whole category, not only the page on view. Without a current row the
    // index is -1, UnreadCount gives 0 and the button is disabled.
    m_AlreadyRead->setEnabled(m_MsgTypeList->UnreadCount(m_MsgTypeList->currentRow()) != 0);
}

// Each entry is hidden and taken out of the layout at once, so it does not stand beside the new
// ones, but deleted only when control is back in the event loop. An entry whose own signal is
// still being handled thus survives until then. Callers reset m_pExpandedItem themselves.
void MsgCenterDlg::ClearMsgItems()
{
    for (MsgItem *item : qAsConst(m_msgItems)) {
        item->hide();
        m_pItemsLayout->removeWidget(item);
        item->deleteLater();
    }
    m_msgItems.clear();
}

void MsgCenterDlg::AddSystemMsgItem(utils::entity::SystemMsgEntity *message)
{
    auto *item = new MsgItem(this);
    item->SetId(message->GetId());
    item->SetRead(message->GetIsRead());
    item->SetTitle(message->GetTitle());
    item->SetTime(message->GetTime());
    item->SetContent(tr("<p>%1</p>").arg(message->GetContent()));
    AddMsgItem(item);
}

void MsgCenterDlg::AddServiceNoMsgItem(utils::entity::ServiceNoMsgEntity *message)
{
    QString html;
    // A message that cannot be rendered gets no entry, so a page may show fewer entries than the
    // library returned.
    if (!ServiceNoContent::Render(message->GetTextType(), message->GetMsgData(), html))
        return;
    auto *item = new MsgItem(this);
    item->SetId(message->GetId());
    item->SetRead(message->GetIsRead());
    item->SetTime(message->GetTime());
    item->SetTitle(message->GetTitle());
    item->SetContent(html);
    AddMsgItem(item);
}

void MsgCenterDlg::AddMsgItem(MsgItem *item)
{
    // Inserts before the closing spacer: with three entries the layout counts 4 items, and the new
    // one goes to index 3. The layout also makes the entry a child of the scroll area's contents.
    m_pItemsLayout->insertWidget(m_pItemsLayout->count() - 1, item);
    // Connected after the entry was filled, so a signal raised by its setters would not reach
    // these slots.
    connect(item, &MsgItem::clicked, this, &MsgCenterDlg::OnMsgItemChanged);
    connect(item, &MsgItem::read, this, &MsgCenterDlg::OnMsgRead);
    m_msgItems.append(item);
}

void MsgCenterDlg::OnMarkAllRead()
{
    QString name;
    if (!CurrentCategory(name)
        || !MsgManager::Instance()->SetMsgRead(TypeOf(CurrentMsgType()), name.trimmed()))
        return;
    // Reached only when the library accepted the change. The entries on view are updated by hand;
    // those of other pages take their read state from the library when their page is filled.
    m_AlreadyRead->setEnabled(false);
    for (MsgItem *item : qAsConst(m_msgItems))
        item->SetRead(true);
}

// Marks a single message by its id, where OnMarkAllRead passes the category name. The button then
// follows the list's count, which stays the stored one until SignalUnReadMsgChanged clears it.
void MsgCenterDlg::OnMsgRead(quint64 nId)
{
    QString name;
    if (CurrentCategory(name) && MsgManager::Instance()->SetMsgRead(TypeOf(CurrentMsgType()), nId))
        RefreshMarkAllButton();
}

// Keeps at most one other entry from staying open: the one clicked before is collapsed. A second
// click on the same entry is left to that entry. The entry comes from sender(), so this works only
// as a slot of an entry's signal.
void MsgCenterDlg::OnMsgItemChanged()
{
    auto *item = qobject_cast<MsgItem *>(sender());
    if (m_pExpandedItem && m_pExpandedItem != item)
        m_pExpandedItem->Collapse();
    m_pExpandedItem = item;
}

// New messages show the category from its first page again.
void MsgCenterDlg::OnRecvSystemMsgs()
{
    // The other tab needs nothing now, since its messages are read when it is chosen.
    if (CurrentMsgType() == MsgManager::MsgType::MSG_TYPE_SYSTEM)
        OnCurMsgTypeChanged(1);
}

void MsgCenterDlg::OnRecvServiceMsgs()
{
    if (CurrentMsgType() == MsgManager::MsgType::MSG_TYPE_SERVICE_NO)
        OnCurMsgTypeChanged(1);
}

void MsgCenterDlg::OnBtnFirstPageClicked()
{
    GotoPage(1);
}

void MsgCenterDlg::OnBtnLastPageClicked()
{
    // On the last page GotoPage still decides whether the move is allowed.
    GotoPage(m_paging.Last());
}

// Previous and next count from the number in the field, which may be one
// that was typed and refused.
void MsgCenterDlg::OnBtnPrevClicked()
{
    GotoPage(MsgPaging::FieldPage(m_lineEditPage->text()) - 1);
}

void MsgCenterDlg::OnBtnNextClicked()
{
    GotoPage(MsgPaging::FieldPage(m_lineEditPage->text()) + 1);
}

void MsgCenterDlg::OnChangePage()
{
    // The field reports on Enter and also when it loses focus, so a typed number can take effect
    // without Enter.
    GotoPage(MsgPaging::FieldPage(m_lineEditPage->text()));
}

// Built on the first click and kept; shown without an event loop of its own.
void MsgCenterDlg::OnSubscribeBtnClicked()
{
    if (!m_pSubscribeDlg) {
        m_pSubscribeDlg = new core::ui::TransBaseDialog<MsgSubscribeWidget>(this);
        connect(m_pSubscribeDlg->Content(), &MsgSubscribeWidget::closed, this, &MsgCenterDlg::OnRefreshCategory);
        m_pSubscribeDlg->setObjectName(QStringLiteral("MsgSubscribeDlg"));
        // Set before the first show, because a changed modality does not apply to a window already
        // visible.
        m_pSubscribeDlg->setWindowModality(Qt::WindowModal);
    } else {
        // Content that was hidden on its own would not come back with the dialog alone, so it is
        // shown explicitly.
        m_pSubscribeDlg->Content()->show();
    }
    m_pSubscribeDlg->show();
}

// Asks the library again only for what was changed in the subscription window. The list is not
// touched here; the slots for GetMsgCategoryFinished and GetServerNoInfoFinished refill it.
void MsgCenterDlg::OnRefreshCategory()
{
    if (m_pSubscribeDlg->Content()->m_bMsgSubChanged)
        MsgManager::Instance()->RefreshMsgCategory();
    if (m_pSubscribeDlg->Content()->m_bServernoSubChanged)
        MsgManager::Instance()->RefreshServernoInfo();
}

void MsgCenterDlg::OnGetMsgCategoryFinished()
{
    // A refill goes back to the first category. If the other tab is current nothing is done,
    // because choosing this tab reads the categories anyway.
    if (CurrentMsgType() == MsgManager::MsgType::MSG_TYPE_SYSTEM)
        RefillCategories(MsgManager::MsgType::MSG_TYPE_SYSTEM);
}

void MsgCenterDlg::OnGetServernoInfoFinished()
{
    if (CurrentMsgType() == MsgManager::MsgType::MSG_TYPE_SERVICE_NO)
        RefillCategories(MsgManager::MsgType::MSG_TYPE_SERVICE_NO);
}

// Shown again by the main frame, the centre tells the library once more.
void MsgCenterDlg::showEvent(QShowEvent *event)
{
    MsgManager::Instance()->SetMsgCenterExistFlag(true);
    if (m_pageDeferred) {
        // Cleared before loading, since OnCurMsgTypeChanged would otherwise stop short of the
        // page. Hiding and showing the window again therefore does not reload it, and a category
        // named earlier by ShowCategory is not read twice.
        m_pageDeferred = false;
        OnCurMsgTypeChanged(m_MsgTypeList->currentRow());
    }
    QWidget::showEvent(event);
}

void MsgCenterDlg::hideEvent(QHideEvent *event)
{
    MsgManager::Instance()->SetMsgCenterExistFlag(false);
    QWidget::hideEvent(event);
}

// Once the centre is on the screen, its subscription window's QML is read
// while the program idles: a first opening would otherwise wait for the QML
// engine, the file and the Qt Quick plug-in.
void MsgCenterDlg::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_subscribeIconPrepared)
        return;
    // Set right away rather than when the timer fires, so further paint events in between start no
    // second timer.
    m_subscribeIconPrepared = true;
    // A zero timer, unlike a queued call, lets the events already waiting
    // (the rest of the painting, input) go first.
    auto *idle = new QTimer(this);
    // A repeating zero timer would fire on every round of the event loop.
    idle->setSingleShot(true);
    // The timer is a child of the window and also the context of the connection: if the window
    // goes first, the timer goes with it and the lambda does not run.
    connect(idle, &QTimer::timeout, idle, [idle] {
        MsgSubscribeItemWidget::PrepareIcon();
        idle->deleteLater();
    });
    idle->start(0);
}

} // namespace mainframe
} // namespace Zentrova

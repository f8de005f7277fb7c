/*
 * Builds one row of a subscription list and carries its clicks to the server and the answers back.
 * SetupUi makes the fixed frame, then either SetCategoryInfo or SetServernoInfo stores a shared
 * record, sets the row type and fills in the controls. A click starts a request object, whose
 * finished signal leads to a slot that writes a success into the record or puts the controls back.
 * The record therefore holds what the server has confirmed, while a box or radio button may run
 * ahead of it until the answer comes. The row type decides which of the two records is used, so it
 * has to be set before anything reads them.
 */
#include "shell/messageui/MsgSubscribeItemWidget.h"

#include "common/core/ui/FlowLayout.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/SharedQuickEngine.h"
#include "common/network/config/AppPaths.h"
#include "shell/message/request/ZVMsgRemindUpdate.h"
#include "shell/message/request/ZVMsgSubscribeBuild.h"
#include "shell/message/request/ZVMsgSubscribeDel.h"
#include "shell/message/request/ZVServernoRemindUpdate.h"
#include "shell/message/request/ZVServernoSub.h"
#include "shell/messageui/CheckBoxUserDataObject.h"
#include "shell/messageui/RadioBtnUserDataObject.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QQmlContext>
#include <QQuickWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using message::_tagMsgCategoryInfo;
using message::_tagMsgItemInfo;
using message::_tagMsgRemindInfo;
using message::_tagMsgServernoInfo;
using network::request::MsgSubscribeRequest;
using network::request::ZekRequestImpl;
using network::request::ZVMsgRemindUpdate;
using network::request::ZVMsgSubscribeBuild;
using network::request::ZVMsgSubscribeDel;
using network::request::ZVServernoSub;

namespace {

// The dynamic property that carries what a check box or radio button stands for.
const char kUserData[] = "msgSubscribeUserData";
// These are the values of m_nType: a system row reads m_categoryInfo, a service number row
// m_servernoInfo. Before either setter has run it is -1, which matches neither.
const int kSystemRow = 1;
const int kServernoRow = 2;

// A box without the property yields a default-constructed value, not an error; a caller that must
// tell the two apart tests the property itself first.
CheckBoxUserDataObject BoxData(const QObject *box)
{
    return box->property(kUserData).value<CheckBoxUserDataObject>();
}

RadioBtnUserDataObject WayData(const QObject *button)
{
    return button->property(kUserData).value<RadioBtnUserDataObject>();
}

// The application directory is joined to "skins" without a separator, so the path has to end in
// one. PrepareIcon and SetupUi both take the URL from here, so what is preloaded is what the rows
// show.
QUrl IconQml()
{
    return QUrl::fromLocalFile(network::config::GetAppDirPath() + QStringLiteral("skins") + QDir::separator()
                               + QStringLiteral("qml") + QDir::separator() + QStringLiteral("msgIcon.qml"));
}

// A flow of controls after a caption, on owner.
FlowLayout *NewFlow(QWidget *owner, const QString &caption)
{
    // The flow has no parent until the caller installs it with setLayout, so the label gets owner
    // as its parent here. Controls added later need the same parent, as ColumnBoxes and
    // RemindButtons look for them among its children.
    auto *flow = new FlowLayout;
    flow->addWidget(new QLabel(caption, owner));
    return flow;
}

} // namespace

MsgSubscribeItemWidget::MsgSubscribeItemWidget(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    m_TipMessage->setText(QString());
    connect(m_SubBtn, &QPushButton::clicked, this, &MsgSubscribeItemWidget::OnSubBtnClicked);
}

void MsgSubscribeItemWidget::PrepareIcon()
{
    core::ui::SharedQuickEngine::Preload(IconQml());
}

// Stacks four parts in one column: the head with icon, texts and button, the place for the column
// boxes, the place for the remind ways, and a dividing line. The two places stay empty here,
// because their content depends on the record.
void MsgSubscribeItemWidget::SetupUi()
{
    setObjectName(QStringLiteral("MsgSubscribeItemWidget"));
    resize(530, 69);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    grid->addLayout(column, 0, 0);

    auto *head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("horizontalLayout_4"));
    head->setContentsMargins(10, 10, 20, 5);
    // The context passed here is the one SetIcon later writes the picture's path into.
    m_ImgView = core::ui::SharedQuickEngine::NewView(IconQml(), m_pRootContext, this);
    m_ImgView->setObjectName(QStringLiteral("m_ImgView"));
    m_ImgView->setFixedSize(45, 45);
    head->addWidget(m_ImgView);
    auto *texts = new QVBoxLayout;
    texts->setObjectName(QStringLiteral("verticalLayout"));
    texts->setContentsMargins(9, 0, 0, 0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_MsgName = new QLabel(this);
    m_MsgName->setObjectName(QStringLiteral("m_MsgName"));
    QFont bold = m_MsgName->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_MsgName->setFont(bold);
    m_MsgName->setLineWidth(0);
    m_MsgName->setMargin(0);
    m_MsgName->setTextFormat(Qt::PlainText);
    m_TipMessage = new QLabel(this);
    m_TipMessage->setObjectName(QStringLiteral("m_TipMessage"));
    nameRow->addWidget(m_MsgName);
    nameRow->addWidget(m_TipMessage);
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    m_MsgDes = new QLabel(this);
    m_MsgDes->setObjectName(QStringLiteral("m_MsgDes"));
    m_MsgDes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A widget grows to its minimum width at once, without waiting for a layout pass. A new child
    // is 100 pixels wide, so this makes it 350, the width at which SetTexts cuts the description.
    m_MsgDes->setMinimumWidth(350);
    m_MsgDes->setMargin(0);
    m_MsgDes->setTextFormat(Qt::PlainText);
    texts->addWidget(m_MsgDes);
    head->addLayout(texts);
    head->addStretch(1);
    m_SubBtn = new QPushButton(this);
    m_SubBtn->setObjectName(QStringLiteral("m_SubBtn"));
    // Enter in the subscription dialog must not subscribe the first row.
    m_SubBtn->setAutoDefault(false);
    head->addWidget(m_SubBtn);
    column->addLayout(head);

    auto *columnsRow = new QHBoxLayout;
    columnsRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    columnsRow->setSpacing(0);
    columnsRow->setContentsMargins(0, 0, 0, 0);
    m_SubColumn = new QWidget(this);
    m_SubColumn->setObjectName(QStringLiteral("m_SubColumn"));
    columnsRow->addWidget(m_SubColumn);
    column->addLayout(columnsRow);

    auto *remindRow = new QHBoxLayout;
    remindRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    remindRow->setSpacing(0);
    remindRow->setContentsMargins(0, 0, 0, 0);
    m_RemindWay = new QWidget(this);
    m_RemindWay->setObjectName(QStringLiteral("m_RemindWay"));
    remindRow->addWidget(m_RemindWay);
    column->addLayout(remindRow);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
}

void MsgSubscribeItemWidget::SetIcon(const QString &path)
{
    // Setting a context property again refreshes the QML bindings that read it, so the view need
    // not be reloaded. Without a context the icon is left as it is.
    if (m_pRootContext)
        m_pRootContext->setContextProperty(QStringLiteral("ImgPath"), path);
}

// The row is not laid out yet: the description is elided to its label's
// minimum width. The server's texts show as written, never as markup.
void MsgSubscribeItemWidget::SetTexts(const QString &name, const QString &description)
{
    m_MsgName->setText(name);
    m_MsgDes->setText(m_MsgDes->fontMetrics().elidedText(description, Qt::ElideRight, m_MsgDes->width()));
    // The tooltip gets the whole description, since the label may hold only its elided beginning.
    m_MsgDes->setToolTip(core::ui::OutsideRichText::ToolTip(description));
}

// Keeps the caller's record rather than a copy, so later successes are written where other holders
// of the pointer see them. The info must not be null. It is meant to be called once for a row:
// QWidget::setLayout does not replace a layout that is already installed.
void MsgSubscribeItemWidget::SetCategoryInfo(const QSharedPointer<_tagMsgCategoryInfo> &info)
{
    m_categoryInfo = info;
    // Has to come before UpdateSubButtonText, which picks the record by this type.
    m_nType = kSystemRow;
    SetIcon(info->icon_url);
    SetTexts(info->category_name, info->category_describe);
    if (!info->message_items.isEmpty())
        BuildColumns(info->message_items);
    UpdateSubButtonText();
    BuildRemindWays(info->message_reminds, info->category_identity);
}

void MsgSubscribeItemWidget::SetServernoInfo(const QSharedPointer<_tagMsgServernoInfo> &info)
{
    m_servernoInfo = info;
    m_nType = kServernoRow;
    SetIcon(info->logo);
    SetTexts(info->servicenoName, info->descr);
    UpdateSubButtonText();
    m_SubBtn->setEnabled(!info->operable);
    // A service number is subscribed as a whole and has no columns to choose from.
    m_SubColumn->hide();
    // The number travels as text because both row types share one kind of button data;
    // OnRadioBtnclicked turns it back, so 42 becomes "42" and then 42 again.
    BuildRemindWays(info->remindTypes, QString::number(info->servicenoId));
}

// The button names the action a click will take, the opposite of the present state. It reads the
// records, not the boxes, so it changes only after the server has agreed.
void MsgSubscribeItemWidget::UpdateSubButtonText()
{
    bool subscribed = false;
    if (m_nType == kServernoRow) {
        subscribed = m_servernoInfo->checked;
    } else {
        // One subscribed column is enough: with false, true, false the button offers to cancel.
        // With no columns, or none subscribed, it offers to subscribe.
        for (const QSharedPointer<_tagMsgItemInfo> &item : qAsConst(m_categoryInfo->message_items))
            subscribed = subscribed || item->isCheck;
    }
    m_SubBtn->setText(subscribed ? tr("取消订阅") : tr("订阅"));
}

void MsgSubscribeItemWidget::BuildColumns(const QList<QSharedPointer<_tagMsgItemInfo>> &items)
{
    FlowLayout *flow = NewFlow(m_SubColumn, tr("订阅栏目:  "));
    for (const QSharedPointer<_tagMsgItemInfo> &item : items) {
        auto *box = new QCheckBox(item->messageName, m_SubColumn);
        box->setToolTip(core::ui::OutsideRichText::ToolTip(item->messageName));
        // The identities are stored on the box itself, so the shared slot can build a request from
        // its sender alone.
        box->setProperty(kUserData, QVariant::fromValue(CheckBoxUserDataObject(
                                        item->categoryIdentity, item->messageIdentity, item->isRequired)));
        // The state is set before the signal is connected. The other way round, filling the row
        // would send a subscribe request for each column that is already on.
        box->setChecked(item->isCheck);
        // A required column shows its state but cannot be clicked.
        box->setEnabled(!item->isRequired);
        connect(box, &QCheckBox::stateChanged, this, &MsgSubscribeItemWidget::OnCheckBoxStateChanged);
        flow->addWidget(box);
    }
    m_SubColumn->setLayout(flow);
}

void MsgSubscribeItemWidget::BuildRemindWays(const QList<QSharedPointer<_tagMsgRemindInfo>> &ways,
                                             const QString &owner)
{
    // Without ways not even the caption is made, and RemindButtons then returns an empty list.
    if (ways.isEmpty())
        return;
    FlowLayout *flow = NewFlow(m_RemindWay, tr("提醒方式:  "));
    // One way stays chosen: Qt lets a lone radio button of its parent be
    // clicked off, a button of an exclusive group never.
    auto *group = new QButtonGroup(m_RemindWay);
    for (const QSharedPointer<_tagMsgRemindInfo> &way : ways) {
        auto *button = new QRadioButton(way->remindName, m_RemindWay);
        group->addButton(button);
        button->setToolTip(core::ui::OutsideRichText::ToolTip(way->remindName));
        button->setProperty(kUserData, QVariant::fromValue(RadioBtnUserDataObject(owner, way->id)));
        button->setChecked(way->checked);
        // The clicked signal comes only from the user's action. The toggled signal would also fire
        // for setChecked and for the button that is switched off when another is chosen.
        connect(button, &QRadioButton::clicked, this, &MsgSubscribeItemWidget::OnRadioBtnclicked);
        flow->addWidget(button);
    }
    m_RemindWay->setLayout(flow);
}

QList<QCheckBox *> MsgSubscribeItemWidget::ColumnBoxes() const
{
    return m_SubColumn->findChildren<QCheckBox *>();
}

QList<QRadioButton *> MsgSubscribeItemWidget::RemindButtons() const
{
    return m_RemindWay->findChildren<QRadioButton *>();
}

// For a category this sends nothing itself: it flips boxes, and their stateChanged signal makes
// OnCheckBoxStateChanged send one request per flipped box. For a service number it sends a single
// request.
void MsgSubscribeItemWidget::OnSubBtnClicked()
{
    m_SubBtn->setEnabled(false);
    if (m_nType == kSystemRow && m_categoryInfo) {
        // The same test as in UpdateSubButtonText, so a click does what the button's text says.
        bool anyChecked = false;
        for (const QSharedPointer<_tagMsgItemInfo> &item : qAsConst(m_categoryInfo->message_items))
            anyChecked = anyChecked || item->isCheck;
        // Boxes already in the wanted state are skipped. With two optional columns, one on and one
        // off, anyChecked is true: the first is switched off and sends a delete request, the
        // second is left alone. With both off, both are switched on and two build requests go out.
        for (QCheckBox *box : ColumnBoxes()) {
            if (!BoxData(box).required && box->isChecked() == anyChecked)
                box->setChecked(!anyChecked);
        }
    } else if (m_nType == kServernoRow && m_servernoInfo) {
        auto *request = new ZVServernoSub(this);
        request->servicenoId = QString::number(m_servernoInfo->servicenoId);
        // The flag asks for the opposite of the recorded state: "1" subscribes, "0" cancels. The
        // record itself is flipped only in OnServernoSubRequestFinished.
        request->subFlag = m_servernoInfo->checked ? QStringLiteral("0") : QStringLiteral("1");
        connect(request, &ZVServernoSub::requestFinished, this, &MsgSubscribeItemWidget::OnServernoSubRequestFinished);
        Start(request);
    }
    m_SubBtn->setEnabled(true);
}

// Runs for a user's click as well as for setChecked from the subscribe button.
// SetBoxWithoutRequest blocks the signal to keep out of here.
void MsgSubscribeItemWidget::OnCheckBoxStateChanged(int state)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box)
        return;
    box->setEnabled(false);
    // The property is tested first because missing data would read as a default value, and a
    // request would go out with that value's identities.
    if (box->property(kUserData).isValid() && !BoxData(box).required)
        SendColumnRequest(box, state == Qt::Checked);
    box->setEnabled(true);
}

// Both kinds of request share a base class, so the identities are filled in once below; only the
// class and the slot for the answer differ.
void MsgSubscribeItemWidget::SendColumnRequest(QCheckBox *box, bool subscribe)
{
    const CheckBoxUserDataObject data = BoxData(box);
    MsgSubscribeRequest *request = nullptr;
    if (subscribe) {
        request = new ZVMsgSubscribeBuild(this);
        connect(request, &MsgSubscribeRequest::requestFinished, this,
                &MsgSubscribeItemWidget::OnMsgSubBuildRequestFinished);
    } else {
        request = new ZVMsgSubscribeDel(this);
        connect(request, &MsgSubscribeRequest::requestFinished, this,
                &MsgSubscribeItemWidget::OnMsgSubDelRequestFinished);
    }
    request->categoryIdentity = data.categoryIdentity;
    request->messageIdentity = data.messageIdentity;
    Start(request);
}

// Callers fill in the fields and connect the finished signal before they come here, so the request
// starts complete and its answer has a receiver.
void MsgSubscribeItemWidget::Start(ZekRequestImpl *request)
{
    request->StartRequest();
}

void MsgSubscribeItemWidget::OnRadioBtnclicked(bool checked)
{
    const QObject *button = sender();
    // Only the button that has been chosen sends a request; sender() is null when the slot is
    // called directly instead of by a signal.
    if (!checked || !button)
        return;
    SetRemindButtonsEnabled(false);
    const RadioBtnUserDataObject data = WayData(button);
    if (m_nType == kSystemRow) {
        auto *request = new ZVMsgRemindUpdate(this);
        request->categoryIdentity = data.ownerIdentity;
        request->remindType = QString::number(data.remindId);
        connect(request, &ZVMsgRemindUpdate::requestFinished, this,
                &MsgSubscribeItemWidget::OnMsgRemindUpdateRequestFinished);
        Start(request);
    } else if (m_nType == kServernoRow) {
        auto *request = new message::ZVServernoRemindUpdate(this);
        request->servicenoId = data.ownerIdentity.toInt();
        request->remindType = data.remindId;
        connect(request, &message::ZVServernoRemindUpdate::requestFinished, this,
                &MsgSubscribeItemWidget::OnServernoRemindUpdateRequestFinished);
        Start(request);
    }
    SetRemindButtonsEnabled(true);
}

void MsgSubscribeItemWidget::SetRemindButtonsEnabled(bool enabled)
{
    for (QRadioButton *button : RemindButtons())
        button->setEnabled(enabled);
}

// The box already shows the new state when the answer arrives, so a success only has to update the
// record, while a failure has to switch the box off again.
void MsgSubscribeItemWidget::OnMsgSubBuildRequestFinished(const QString &, const QString &messageIdentity,
                                                          bool bResult)
{
    if (bResult) {
        for (const QSharedPointer<_tagMsgItemInfo> &item : qAsConst(m_categoryInfo->message_items)) {
            if (item->messageIdentity == messageIdentity) {
                // The record is changed before the button's text, which is worked out from it.
                item->isCheck = true;
                UpdateSubButtonText();
                break;
            }
        }
        emit SigMsgSubChanged();
    } else {
        SetBoxWithoutRequest(messageIdentity, false);
    }
    ShowRequestState(bResult, 1000);
}

void MsgSubscribeItemWidget::OnMsgSubDelRequestFinished(const QString &, const QString &messageIdentity,
                                                        bool bResult)
{
    if (bResult) {
        for (const QSharedPointer<_tagMsgItemInfo> &item : qAsConst(m_categoryInfo->message_items)) {
            if (item->messageIdentity == messageIdentity)
                item->isCheck = false;
        }
        UpdateSubButtonText();
        emit SigMsgSubChanged();
    } else {
        // The failed request was to unsubscribe, so the box goes back to checked.
        SetBoxWithoutRequest(messageIdentity, true);
    }
    ShowRequestState(bResult, 1000);
}

void MsgSubscribeItemWidget::SetBoxWithoutRequest(const QString &messageIdentity, bool checked)
{
    for (QCheckBox *box : ColumnBoxes()) {
        if (BoxData(box).messageIdentity == messageIdentity) {
            // Without the blocker, setChecked would emit stateChanged and send the opposite
            // request to the server.
            const QSignalBlocker quiet(box);
            box->setChecked(checked);
            return;
        }
    }
}

void MsgSubscribeItemWidget::OnMsgRemindUpdateRequestFinished(const QString &, const QString &remindType,
                                                              bool bResult)
{
    if (bResult) {
        // Rewrites the mark of each way, so the former choice loses its own. The answer carries
        // the id as text: for "2" among ids 1, 2 and 3, the second becomes true and the others
        // false. RestoreRemindWay relies on these marks after a later failure.
        for (const QSharedPointer<_tagMsgRemindInfo> &way : qAsConst(m_categoryInfo->message_reminds))
            way->checked = QString::number(way->id) == remindType;
        emit SigMsgSubChanged();
    } else {
        RestoreRemindWay(m_categoryInfo->message_reminds);
    }
    ShowRequestState(bResult, 1000);
}

// A failure needs no undoing here, because neither the record nor the button's text was changed
// when the request was sent.
void MsgSubscribeItemWidget::OnServernoSubRequestFinished(bool isok)
{
    if (isok) {
        m_servernoInfo->checked = !m_servernoInfo->checked;
        UpdateSubButtonText();
        emit SigServernoSubChanged();
    }
    ShowRequestState(isok, 1000);
}

void MsgSubscribeItemWidget::OnServernoRemindUpdateRequestFinished(bool bResult)
{
    // This signal brings only the result, so the chosen way is read from the request that sent it.
    // That works only while the slot is called through the signal.
    auto *request = qobject_cast<message::ZVServernoRemindUpdate *>(sender());
    if (bResult && request) {
        for (const QSharedPointer<_tagMsgRemindInfo> &way : qAsConst(m_servernoInfo->remindTypes))
            way->checked = way->id == request->remindType;
    } else if (!bResult) {
        RestoreRemindWay(m_servernoInfo->remindTypes);
    }
    ShowRequestState(bResult, 1000);
}

void MsgSubscribeItemWidget::RestoreRemindWay(const QList<QSharedPointer<_tagMsgRemindInfo>> &ways)
{
    // Finds the first marked way; -1 means none is marked, and the buttons then stay as they are.
    int marked = -1;
    for (int index = 0; index < ways.size() && marked < 0; ++index) {
        if (ways.at(index)->checked)
            marked = index;
    }
    if (marked < 0)
        return;
    // An exclusive group ignores setChecked(false) on its chosen button. That button goes off when
    // the marked one is switched on, so the order of the buttons does not matter.
    for (QRadioButton *button : RemindButtons()) {
        const QSignalBlocker quiet(button);
        button->setChecked(WayData(button).remindId == ways.at(marked)->id);
    }
}

// Shows the outcome next to the name for the given time. The timer is made at the first outcome
// and then reused.
void MsgSubscribeItemWidget::ShowRequestState(bool ok, int milliseconds)
{
    m_TipMessage->setPixmap(QPixmap(ok ? QStringLiteral(":/images/msg_request_ok.png")
                                       : QStringLiteral(":/images/msg_request_false.png")));
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &MsgSubscribeItemWidget::ClearMessage);
    }
    // Starting a running timer begins its time anew. If a second outcome follows 400 milliseconds
    // after the first, its icon still stays the full 1000, until 1400 after the first.
    m_pTimer->start(milliseconds);
}

void MsgSubscribeItemWidget::ClearMessage()
{
    // The timer repeats by default, so it is stopped here until the next outcome.
    m_pTimer->stop();
    m_TipMessage->clear();
}

} // namespace mainframe
} // namespace Zentrova

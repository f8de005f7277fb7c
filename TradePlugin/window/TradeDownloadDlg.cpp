/*
 * Lets a merchant fetch past orders by id, or by state and time range, and reports how the fetch
 * went. The constructor builds the widgets, adapts them to the user type and only then connects
 * signals, so the setup does not run the slots. A click on the download button turns the input
 * into m_param, hands it to the worker thread and starts that; the thread's signals move the bar,
 * fill the message label, pass on records and finally restore the buttons. The caption of the
 * download button doubles as state: it decides whether the next click retries with the same thread
 * or replaces it.
 */
#include "TradePlugin/window/TradeDownloadDlg.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/download/DOWNLOAD_ORDER_PARAM.h"
#include "TradePlugin/download/DownloadAllOrderThread.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/DotLog.h"
#include "common/utils/HandedOverRecord.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// User types as UserInfo reports them; InitByUserType switches on these four, and another value
// ends in its default branch.
const int kQsa = 0;
const int kQsb = 2;
const int kQsal = 5;
const int kQsaAbroad = 911;
const int kStatisticCategory = 1;
const int kStatisticDownloadHistory = 207008;
// Longest wait in closeEvent for a thread that was asked to stop, in milliseconds. The destructor
// waits without a limit.
const int kCloseWaitMs = 3000;
// In Qt's format letters MM is the month and mm the minute, so the case matters: three in the
// afternoon of 2 January 2024 shows as 2024/01/02 15:00:00.
const char kTimeFormat[] = "yyyy/MM/dd HH:mm:ss";

core::ui::QueryDateTimeEdit *TimeEdit(const char *name, QWidget *parent)
{
    auto *edit = Named(new core::ui::QueryDateTimeEdit(parent), QLatin1String(name));
    edit->setDisplayFormat(QLatin1String(kTimeFormat));
    edit->setCalendarPopup(true);
    edit->setMinimumHeight(23);
    return edit;
}

// A hidden box stays in m_stateBoxes and keeps its check mark, so it still counts in GetStateMask.
void Hide(const QList<QCheckBox *> &boxes)
{
    for (QCheckBox *box : boxes)
        box->setVisible(false);
}

// setChecked does not emit clicked, the signal ConnectSignals listens to, so ticking boxes in code
// calls neither OnOptionEdited nor FilterChanged.
void Tick(const QList<QCheckBox *> &boxes)
{
    for (QCheckBox *box : boxes)
        box->setChecked(true);
}

} // namespace

// The order matters: InitByUserType changes widgets that SetupUi creates, and the last two steps
// connect to them, CreateDownloadThread for instance to m_pMsgLabel.
TradeDownloadDlg::TradeDownloadDlg(QWidget *parent)
    : QFrame(parent)
{
    SetupUi();
    InitByUserType();
    ConnectSignals();
    CreateDownloadThread();
}

// The thread, a child, goes with the frame once its run has ended.
TradeDownloadDlg::~TradeDownloadDlg()
{
    // No time limit here, unlike in closeEvent: the base class deletes the children after this
    // body, and the run has to be over by then.
    if (m_thread)
        m_thread->wait();
}

int TradeDownloadDlg::GetStateMask() const
{
    // Index i belongs to m_stateBoxes.at(i), so both lists must keep the same length and order.
    // The values skip 0x10. With m_pWatiReceive (index 3) and m_pFinishedBtn (index 4) ticked, the
    // mask is 0x8 | 0x20 = 0x28.
    static const int kBits[] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x80, 0x100};
    int mask = 0;
    for (int i = 0; i < m_stateBoxes.size(); ++i) {
        if (m_stateBoxes.at(i)->isChecked())
            mask |= kBits[i];
    }
    return mask;
}

void TradeDownloadDlg::SetupUi()
{
    setObjectName(QStringLiteral("TradeDownloadDlg"));
    resize(828, 231);
    setFrameShape(QFrame::StyledPanel);
    // The filter widgets are children of this group, which lets SetInputEnabled lock them together
    // while a download runs.
    m_filterGroup = new QGroupBox(this);
    m_filterGroup->setObjectName(QStringLiteral("m_filterGroup"));
    auto *grid = new QGridLayout(m_filterGroup);
    m_idLabel = new QLabel(m_filterGroup);
    m_pTradeIdEdit = new QLineEdit(m_filterGroup);
    m_pTradeIdEdit->setObjectName(QStringLiteral("m_pTradeIdEdit"));
    m_pTradeIdEdit->setMinimumHeight(23);
    m_idNote = new QLabel(m_filterGroup);
    grid->addWidget(m_idLabel, 0, 0);
    grid->addWidget(m_pTradeIdEdit, 0, 1, 1, 2);
    grid->addWidget(m_idNote, 0, 3);
    m_timeLabel = new QLabel(m_filterGroup);
    m_pStartTimeEdit = TimeEdit("m_pStartTimeEdit", m_filterGroup);
    m_timeDash = new QLabel(m_filterGroup);
    m_pEndTimeEdit = TimeEdit("m_pEndTimeEdit", m_filterGroup);
    auto *range = new QHBoxLayout;
    range->addWidget(m_pStartTimeEdit);
    range->addWidget(m_timeDash);
    range->addWidget(m_pEndTimeEdit);
    range->addStretch();
    grid->addWidget(m_timeLabel, 1, 0);
    grid->addLayout(range, 1, 1, 1, 3);
    m_stateLabel = new QLabel(m_filterGroup);
    m_pAllBtn = Named(new QCheckBox(m_filterGroup), "m_pAllBtn");
    grid->addWidget(m_stateLabel, 3, 0);
    grid->addWidget(m_pAllBtn, 3, 1);
    m_pWaitStockOutBtn = Named(new QCheckBox(m_filterGroup), "m_pWaitStockOutBtn");
    m_pSendToDistriCenterBtn = Named(new QCheckBox(m_filterGroup), "m_pSendToDistriCenterBtn");
    m_pDistriCenterReceivedBtn = Named(new QCheckBox(m_filterGroup), "m_pDistriCenterReceivedBtn");
    m_pWatiReceive = Named(new QCheckBox(m_filterGroup), "m_pWatiReceive");
    m_pFinishedBtn = Named(new QCheckBox(m_filterGroup), "m_pFinishedBtn");
    m_pTradeCancelBtn = Named(new QCheckBox(m_filterGroup), "m_pTradeCancelBtn");
    m_pLockedBtn = Named(new QCheckBox(m_filterGroup), "m_pLockedBtn");
    m_pWaitSellerDeliver = Named(new QCheckBox(m_filterGroup), "m_pWaitSellerDeliver");
    // The position in this list selects the bit in GetStateMask, so moving a box changes the mask
    // it yields, and a new box needs its value in kBits at the same index.
    m_stateBoxes = {m_pWaitStockOutBtn, m_pSendToDistriCenterBtn, m_pDistriCenterReceivedBtn,
                    m_pWatiReceive,     m_pFinishedBtn,           m_pTradeCancelBtn,
                    m_pLockedBtn,       m_pWaitSellerDeliver};
    auto *states = new QHBoxLayout;
    for (QCheckBox *box : qAsConst(m_stateBoxes))
        states->addWidget(box);
    states->addStretch();
    grid->addLayout(states, 4, 0, 1, 4);
    // The id field spans columns 1 and 2, so a wider dialog gives the extra width to that field.
    grid->setColumnStretch(2, 1);

    m_pMsgLabel = new QLabel(this);
    m_pMsgLabel->setObjectName(QStringLiteral("m_pMsgLabel"));
    m_pErrorLabel = new QLabel(this);
    m_pErrorLabel->setObjectName(QStringLiteral("m_pErrorLabel"));
    auto *messages = new QHBoxLayout;
    // The message takes the spare width, which keeps the error link at the right edge.
    messages->addWidget(m_pMsgLabel, 1);
    messages->addWidget(m_pErrorLabel);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setObjectName(QStringLiteral("m_pProgressBar"));
    m_pProgressBar->setAlignment(Qt::AlignCenter);
    m_pDownloadBtn = new QPushButton(this);
    m_pDownloadBtn->setObjectName(QStringLiteral("m_pDownloadBtn"));
    m_pCancelBtn = new QPushButton(this);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pDownloadBtn);
    buttons->addStretch();
    buttons->addWidget(m_pCancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filterGroup);
    layout->addLayout(messages);
    layout->addWidget(m_pProgressBar);
    layout->addLayout(buttons);
    RetranslateUi();
}

// Sets the captions shared by the user types. InitByUserType replaces some of them afterwards, so
// calling this again on its own would bring back, for example, "已出库" where "已发货" was shown.
void TradeDownloadDlg::RetranslateUi()
{
    setWindowTitle(tr("下载订单"));
    m_idLabel->setText(tr("订单编号："));
    m_pTradeIdEdit->setPlaceholderText(tr("订单号"));
    m_idNote->setText(tr("<font color=\"grey\">注：多个订单号请用分号分隔。</font>"));
    m_timeLabel->setText(tr("下载时间段："));
    m_timeDash->setText(tr(" - "));
    m_stateLabel->setText(tr("订单状态："));
    m_pAllBtn->setText(tr("全部"));
    m_pWaitStockOutBtn->setText(tr("等待出库"));
    m_pSendToDistriCenterBtn->setText(tr("发往岚港配送中心"));
    m_pDistriCenterReceivedBtn->setText(tr("配送中心已收货"));
    m_pWatiReceive->setText(tr("已出库"));
    m_pFinishedBtn->setText(tr("买家已收货"));
    m_pTradeCancelBtn->setText(tr("已取消"));
    m_pLockedBtn->setText(tr("锁定订单"));
    m_pWaitSellerDeliver->setText(tr("等待境内发货"));
    m_pErrorLabel->setText(tr("<html><head/><body><p><a href=\"#\"><span style=\" text-decoration: underline; "
                              "color:#0000ff;\">下载异常提示</span></a></p></body></html>"));
}

// The boxes a merchant's shop type has, and the ones it usually wants.
void TradeDownloadDlg::InitByUserType()
{
    m_pStartTimeEdit->SetDateRange(0, -1);
    m_pEndTimeEdit->SetDateRange(0, 0);
    m_pStartTimeEdit->SetBlank(false);
    m_pEndTimeEdit->SetBlank(false);
    InitWidgets();
    // Each case hides the states that do not apply to the type and ticks a default set; some
    // captions set by RetranslateUi are replaced as well.
    switch (UserInfo::Instance()->GetUserType()) {
    case kQsa:
        Hide({m_pSendToDistriCenterBtn, m_pDistriCenterReceivedBtn, m_pWaitSellerDeliver});
        // The default mask is 0x8 | 0x20 = 0x28 for this type.
        Tick({m_pWatiReceive, m_pFinishedBtn});
        break;
    case kQsb:
    case kQsal:
        Hide({m_pWaitSellerDeliver});
        // The default mask is 0x2 | 0x4 | 0x8 | 0x20 = 0x2E for these two types.
        Tick({m_pSendToDistriCenterBtn, m_pDistriCenterReceivedBtn, m_pWatiReceive, m_pFinishedBtn});
        m_pWatiReceive->setText(tr("已发货"));
        m_pTradeCancelBtn->setText(tr("拒收"));
        break;
    case kQsaAbroad:
        Hide({m_pSendToDistriCenterBtn, m_pDistriCenterReceivedBtn});
        // The default mask is 0x100 | 0x8 | 0x20 = 0x128 for this type.
        Tick({m_pWaitSellerDeliver, m_pWatiReceive, m_pFinishedBtn});
        m_pWaitStockOutBtn->setText(tr("等待境外出库"));
        m_pWatiReceive->setText(tr("已发货"));
        break;
    // Another type is logged, and all eight boxes stay visible and unticked.
    default:
        ZLOG_ERROR("trade", tr("QSF商家无法使用订单管理功能！"));
        break;
    }
}

void TradeDownloadDlg::InitWidgets()
{
    // A range of 0 to 0 would make QProgressBar show its busy animation, so an idle bar needs a
    // maximum of at least 1.
    m_pProgressBar->setRange(0, 1);
    // QProgressBar fills in %v with the value, %m with the number of steps and %p with the
    // percentage: at 3 of 12 orders the text shows 3, 12 and 25%.
    m_pProgressBar->setFormat(tr("已完成%v个订单下载，共%m个订单，已进行%p%"));
    // With external links off, a click on the label emits linkActivated instead of opening the
    // address, and ConnectSignals leads that to OnShowDownloadMsg.
    m_pErrorLabel->setOpenExternalLinks(false);
    m_pErrorLabel->hide();
    m_pDownloadBtn->setText(tr("下载订单"));
    m_pCancelBtn->setText(tr("关闭"));
}

// The boxes are connected through clicked, not toggled: OnSelectAllOption and OnOptionEdited tick
// boxes in code, and with toggled they would call each other back.
void TradeDownloadDlg::ConnectSignals()
{
    connect(m_pAllBtn, &QCheckBox::clicked, this, &TradeDownloadDlg::OnSelectAllOption);
    connect(m_pAllBtn, &QCheckBox::clicked, this, &TradeDownloadDlg::FilterChanged);
    connect(m_pDownloadBtn, &QPushButton::clicked, this, &TradeDownloadDlg::OnStartDownload);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &TradeDownloadDlg::OnCancelDownload);
    connect(m_pErrorLabel, &QLabel::linkActivated, this, &TradeDownloadDlg::OnShowDownloadMsg);
    for (QCheckBox *box : qAsConst(m_stateBoxes)) {
        connect(box, &QCheckBox::clicked, this, &TradeDownloadDlg::OnOptionEdited);
        connect(box, &QCheckBox::clicked, this, &TradeDownloadDlg::FilterChanged);
    }
    // Unlike clicked and textEdited, dateTimeChanged also fires for changes made in code, so it is
    // connected only after InitByUserType has set the ranges.
    connect(m_pStartTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &TradeDownloadDlg::FilterChanged);
    connect(m_pEndTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &TradeDownloadDlg::FilterChanged);
    // textEdited is not emitted by setText, which FilterChanged itself calls on this field; with
    // textChanged the slot would run again from inside itself.
    connect(m_pTradeIdEdit, &QLineEdit::textEdited, this, &TradeDownloadDlg::FilterChanged);
}

// Does nothing while m_thread is set, so OnStartDownload clears the pointer before it calls this.
// The connections belong to the thread object and have to be made again for each new one. The
// receivers live in the GUI thread, so what the worker emits is queued to it.
void TradeDownloadDlg::CreateDownloadThread()
{
    if (m_thread)
        return;
    m_thread = new DownloadAllOrderThread(this);
    connect(m_thread, &DownloadAllOrderThread::DownloadProgress, this, &TradeDownloadDlg::OnProgress);
    connect(m_thread, &DownloadAllOrderThread::DownloadOrderStatusMessageSignal, m_pMsgLabel, &QLabel::setText);
    connect(m_thread, &DownloadAllOrderThread::DownloadStopSignal, this, &TradeDownloadDlg::OnDownloadStop);
    connect(m_thread, &DownloadAllOrderThread::OneOrderFineshedSignal, this, &TradeDownloadDlg::HandOver);
}

// Hidden boxes are set too, so "全部" gives the mask 0x1EF for each user type.
void TradeDownloadDlg::OnSelectAllOption(bool bSelectAll)
{
    for (QCheckBox *box : qAsConst(m_stateBoxes))
        box->setChecked(bSelectAll);
}

// Every click is counted, a retry too. A retry fetches again just what
// failed, which the thread keeps; anything else is a new download in a new
// thread.
void TradeDownloadDlg::OnStartDownload()
{
    utils::DotLog::Instance()->Send(QStringLiteral("Trade"), QStringLiteral("DownloadHistoryOrder"), 0, QString());
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kStatisticDownloadHistory, 1);
    // The caption is the state: OnDownloadStop sets "重试" when orders are left over, and
    // FilterChanged takes it back, so a changed filter ends the chance to retry. Both sides go
    // through tr, so the comparison also holds in a translated interface.
    const bool retry = m_pDownloadBtn->text() == tr("重试");
    if (!retry) {
        // The failed orders kept by the old thread go with it, so a new download does not list
        // failures of an earlier one.
        m_thread->Stop();
        delete m_thread;
        m_thread = nullptr;
        CreateDownloadThread();
    }
    // Locks the filter and the download button for the whole run, so a second click cannot replace
    // a working thread. OnDownloadStop unlocks them, or the lines below when the input is
    // rejected.
    SetInputEnabled(false);
    if (!retry) {
        // ValidateInput has put the reason into m_pMsgLabel, which is why the label is cleared
        // only after this return.
        if (!ValidateInput()) {
            SetInputEnabled(true);
            return;
        }
        m_thread->SetDownloadParams(*m_param);
    }
    m_pCancelBtn->setText(tr("取消"));
    m_pMsgLabel->clear();
    m_pErrorLabel->hide();
    m_pProgressBar->reset();
    m_thread->Start();
}

// One button with two roles: during a run it asks the thread to stop, otherwise it closes the
// dialog. It stays disabled after the request until OnDownloadStop restores it, so the stop is
// asked for once.
void TradeDownloadDlg::OnCancelDownload()
{
    if (!m_thread->IsStopped()) {
        m_pCancelBtn->setEnabled(false);
        m_thread->Stop();
        return;
    }
    core::ui::CloseParentDialog(this);
}

// Brings the dialog back to its idle state after the thread's stop signal. The caption follows
// HasPendingOrders and the link follows GetFailedOrders; the two are asked separately, so the link
// can show without a retry being offered.
void TradeDownloadDlg::OnDownloadStop()
{
    SetInputEnabled(true);
    // Nothing left to retry: the next click is a new download.
    m_pDownloadBtn->setText(m_thread->HasPendingOrders() ? tr("重试") : tr("下载订单"));
    m_pCancelBtn->setText(tr("关闭"));
    m_pCancelBtn->setEnabled(true);
    if (!m_thread->GetFailedOrders().isEmpty())
        m_pErrorLabel->show();
}

void TradeDownloadDlg::OnShowDownloadMsg()
{
    if (!m_thread || m_thread->GetFailedOrders().isEmpty())
        return;
    core::ui::ShowAppPlainMsgBox(DownloadMessage(), this);
}

// The heading ends by opening a row and the tail closes one, so joining the cells with a closing
// and an opening row tag gives complete rows. QMap iterates by key, which lists the orders by
// ascending id.
QString TradeDownloadDlg::DownloadMessage() const
{
    QStringList rows;
    const QMap<qint64, QString> failed = m_thread->GetFailedOrders();
    for (auto it = failed.cbegin(); it != failed.cend(); ++it) {
        // Entries without a positive id or without a reason are left out. The number comes from
        // rows.size(), so it has no gaps: after one listed order the next one gets 2, however many
        // were skipped. The reason is filled in last, so a "%1" inside it is not taken for a
        // placeholder.
        if (it.key() > 0 && !it.value().isEmpty())
            rows << tr("<td>%1</td><td>%2</td><td>%3</td>").arg(rows.size() + 1).arg(it.key()).arg(it.value());
    }
    return tr("提示：<br />")
        + QStringLiteral("<table border=\"0\" width=\"300\" cellspacing=\"4\" cellpadding=\"4\" align=\"left\">"
                         "<tr><td></td><th align=\"left\">%1</th><th align=\"left\">%2</th></tr><tr>")
              .arg(tr("下载失败订单"), tr("失败原因"))
        + rows.join(QStringLiteral("</tr><tr>")) + tr("</tr></table>");
}

// Keeps "全部" in step with the single boxes: unticking one clears it, ticking the last visible one
// sets it. For kQsa three boxes are hidden, so the five others are enough. isHidden looks at the
// box's own state, whereas isVisible would also be false while a parent is hidden.
void TradeDownloadDlg::OnOptionEdited(bool checked)
{
    if (!checked) {
        m_pAllBtn->setChecked(false);
        return;
    }
    for (QCheckBox *box : qAsConst(m_stateBoxes)) {
        if (!box->isHidden() && !box->isChecked())
            return;
    }
    m_pAllBtn->setChecked(true);
}

void TradeDownloadDlg::OnProgress(int nFinished, int nTotal)
{
    // The maximum comes first because QProgressBar ignores a value outside its range: 5 would be
    // dropped while the maximum is still 1.
    m_pProgressBar->setMaximum(nTotal);
    m_pProgressBar->setValue(nFinished);
}

// Blanks and line breaks typed or pasted between ids become separators.
void TradeDownloadDlg::FilterChanged()
{
    // Leaves the retry state, since what the thread kept no longer matches the changed filter.
    m_pDownloadBtn->setText(tr("下载订单"));
    m_pDownloadBtn->setEnabled(true);
    static const QRegularExpression kBlank(QStringLiteral("\\n|\\s"));
    const QString text = m_pTradeIdEdit->text();
    QString ids = text;
    // Each blank becomes one separator, so "12 34" turns into "12;34".
    ids.replace(kBlank, QStringLiteral(";"));
    // setText moves the cursor to the end, so it is called only if something was replaced;
    // otherwise typing in the middle of the list would be disturbed.
    if (ids != text)
        m_pTradeIdEdit->setText(ids);
}

// Fills m_param and returns false with a message in m_pMsgLabel if the input cannot be used. Ids
// win: with text in the id field neither the states nor the times are read, and the mask stays 1.
// m_param is reused between downloads, so the ids and the mask are reset first.
bool TradeDownloadDlg::ValidateInput()
{
    if (!m_param)
        m_param.reset(new DOWNLOAD_ORDER_PARAM);
    m_param->stateMask = 1;
    m_param->ids.clear();
    const QString text = m_pTradeIdEdit->text().trimmed();
    if (!text.isEmpty()) {
        for (const QString &part : text.split(QLatin1Char(';'))) {
            // toLongLong returns 0 for text that is no number or does not fit, so the one test
            // below turns away letters, empty parts, zero and negative numbers. "12;34" gives the
            // ids 12 and 34, while "12;" fails on its empty second part.
            const qint64 id = part.toLongLong();
            if (id <= 0) {
                m_pMsgLabel->setText(tr("<font color=red>请确认订单号是否正确！</font>"));
                return false;
            }
            m_param->ids << id;
        }
        return true;
    }
    m_param->start = m_pStartTimeEdit->dateTime();
    m_param->end = m_pEndTimeEdit->dateTime();
    m_param->stateMask = GetStateMask();
    if (!m_param->IsRangeValid()) {
        m_pMsgLabel->setText(
            tr("<font color=red>请确认时间范围是否正确！开始时间和结束时间，不得相差超过1个月。</font>"));
        return false;
    }
    return true;
}

// Nobody listening: the record goes here rather than nowhere.
void TradeDownloadDlg::HandOver(utils::entity::OrderDataEntity *record)
{
    // Exactly one branch takes the record, so it is neither lost nor released twice. Connect at
    // most one receiver: each would get the same pointer, and the slot in TradeMainWidget releases
    // it.
    if (isSignalConnected(QMetaMethod::fromSignal(&TradeDownloadDlg::OneOrderFineshedSignal)))
        emit OneOrderFineshedSignal(record);
    else
        utils::ReleaseHandedOverRecord(record);
}

// The cancel button is left out, so a running download can still be stopped.
void TradeDownloadDlg::SetInputEnabled(bool enabled)
{
    m_pDownloadBtn->setEnabled(enabled);
    m_filterGroup->setEnabled(enabled);
}

// Closing mid-download asks first; Yes cancels it.
void TradeDownloadDlg::closeEvent(QCloseEvent *event)
{
    if (m_thread && !m_thread->IsStopped()) {
        if (core::ui::ShowAppQuestionMsgBox(tr("正在下载订单，您确定要关闭吗？"), this,
                                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        m_thread->Stop();
        // The limited wait keeps closing from blocking the window for long; a thread that needs
        // more time is waited for in the destructor.
        m_thread->wait(kCloseWaitMs);
    }
    event->accept();
}

} // namespace trade
} // namespace Zentrova

/*
 * Collects a logistics company, a waybill number and the merge choice for a set of orders and
 * drives a WaybillChangeRun with them. SetOrders creates the run, sets the controls up and
 * connects the signals last. From then on each change of company, number or merge box goes through
 * the run's rules, which decide which controls are open and whether the start button is. A click
 * on that button locks the form, has the input checked and starts the run, whose results pass
 * through as signals until OnFinished shows the totals. Cancelling and closing both ask first
 * whether the run is still going.
 */
#include "TradePlugin/window/ModifySingleAWD.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/WaybillChangeRun.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace trade {

using core::ui::Named;

ModifySingleAWD::ModifySingleAWD(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    BuildForm();
}

ModifySingleAWD::~ModifySingleAWD() = default;

void ModifySingleAWD::BuildForm()
{
    setObjectName(QStringLiteral("ModifySingleAWD"));
    setFixedSize(340, 300);
    setProperty("modal", false);
    setWindowTitle(tr("修改快递单号"));
    auto *grid = Named(new QWidget(this), "gridLayoutWidget");
    // The container and the widgets below it have fixed positions that fit the dialog's fixed size
    // of 340 by 300, so a longer text gets no extra room.
    grid->setGeometry(21, 20, 301, 101);
    auto *layout = new QGridLayout(grid);
    layout->setSpacing(12);
    layout->setContentsMargins(11, 11, 11, 11);
    m_logisticsCombo = Named(new QComboBox(grid), "LogisticsNameCombox");
    m_hint = Named(
        new QLabel(QStringLiteral("<span style=\"color:#ff0000;\">%1</span>").arg(tr("多个运单号请用逗号分隔")), grid),
        "label_hint");
    m_hint->setMaximumHeight(25);
    m_awbEdit = Named(new AwbNoCheckEdit(grid), "lineEditAWBId");
    layout->addWidget(Named(new QLabel(tr("快递公司"), grid), "label_ExpressName"), 1, 0);
    layout->addWidget(m_logisticsCombo, 1, 1);
    layout->addWidget(m_hint, 2, 1);
    layout->addWidget(Named(new QLabel(tr("运 单 号"), grid), "label_AWB_Id"), 3, 0);
    layout->addWidget(m_awbEdit, 3, 1);
    m_mergeBox = Named(new QCheckBox(tr("合并订单"), this), "m_MergeCheckBox");
    // Higher than the form had, as the skin's check box needs.
    m_mergeBox->setGeometry(22, 126, 73, 24);
    m_sfLabel = Named(new QLabel(tr("顺丰快递只支持单个运单修改"), this), "m_SFLabelInfo");
    m_sfLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Two pixels higher than the form had: the skin's font needs 18.
    m_sfLabel->setGeometry(100, 129, 221, 18);
    m_infoLabel = Named(new QLabel(QString(), this), "m_Infolabel");
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setGeometry(20, 156, 301, 31);
    m_progress = Named(new QProgressBar(this), "m_ProgressBar");
    m_progress->setValue(0);
    m_progress->setGeometry(20, 192, 301, 23);
    // Both buttons keep their centres and take the size the skin's buttons need.
    m_modifyBtn = Named(new QPushButton(tr("修改"), this), "ModifyBtn");
    m_modifyBtn->setGeometry(59, 227, 80, 26);
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "CancelBtn");
    m_cancelBtn->setGeometry(179, 227, 80, 26);
    m_mess = Named(new QLabel(tr("当收货人姓名、地址及手机号完全相同时，进行合并订单"), this), "m_Mess");
    m_mess->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    // One pixel narrower than the form had, which reached past the dialog.
    m_mess->setGeometry(10, 265, 330, 21);
}

void ModifySingleAWD::SetOrders(const QList<ORDER_LIST_STRUCT> &orders, bool cod, bool sendToPlatform)
{
    m_rows = orders;
    m_sendToPlatform = sendToPlatform;
    // Without orders there is no run and nothing is connected, so the buttons do nothing. The
    // methods that can still be called in that state test m_run for null.
    if (m_rows.isEmpty())
        return;
    m_run = new WaybillChangeRun(m_rows, UserInfo::Instance()->GetUserType(), cod, sendToPlatform, this);
    m_run->m_answerWaitMs = m_answerWaitMs;
    // Init needs m_run and calls the slots by hand. Connecting afterwards keeps them from running
    // a second time through the signals that the setup causes.
    Init();
    ConnectSignals();
}

QList<qint64> ModifySingleAWD::OrderIds() const
{
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : m_rows)
        ids << row.order_id;
    return ids;
}

// Works before and after SetOrders: the value is kept for a run still to be created and handed to
// one that exists.
void ModifySingleAWD::SetAnswerWait(int ms)
{
    m_answerWaitMs = ms;
    if (m_run)
        m_run->m_answerWaitMs = ms;
}

void ModifySingleAWD::Init()
{
    m_mergeBox->setChecked(true);
    // The box is not connected yet, so the run learns the merge state through this direct call.
    OnMergeCheckStateChanged(Qt::Checked);
    FillLogisticsCombo();
    // Repeated because choosing the company may have unticked the box, again without a signal.
    // Without this call the run would still merge while the box shows no tick.
    OnMergeCheckStateChanged(m_mergeBox->checkState());
    // Letters, digits and the comma are allowed, the comma because it separates several numbers.
    m_awbEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Z,a-z0-9]+$")), m_awbEdit));
    // The limit counts the whole text, commas included, and cuts a longer number set below as
    // well.
    m_awbEdit->setMaxLength(50);
    // The number the order has is no typed one: no valid or invalid mark.
    const QSignalBlocker quiet(m_awbEdit);
    m_awbEdit->setText(m_run->FirstRow().awb_no);
    OnAWBnoChanged(m_awbEdit->text());
    const int userType = UserInfo::Instance()->GetUserType();
    if (userType == 2 || userType == 5)
        m_mess->setText(tr("根据相同配送中心合并发货，相同配送中心只生成一个运单号"));
    m_hint->setVisible(m_rows.size() <= 1);
    // One step per order: with three orders and a value of 2 the bar reads "正在修改第2订单，共3个订单".
    m_progress->setRange(0, m_rows.size());
    m_progress->setFormat(tr("正在修改第%v订单，共%m个订单"));
}

void ModifySingleAWD::FillLogisticsCombo()
{
    const utils::HubnestHelp::LogisticsMap &companies = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    if (companies.isEmpty()) {
        ZLOG_INFO("trade", QStringLiteral("无法从数据库中获得物流公司信息！"));
        return;
    }
    // The first order's company is preselected for the whole set.
    const int logisticsId = m_run->FirstRow().logisticsid;
    int position = -1;
    for (const LOGISTICS_INFO &company : companies) {
        if (m_run->Cod() && !company.isCod)
            continue;
        // The count before adding is the index the new entry will get. Companies skipped above do
        // not count: if one of three is skipped and the order's company is the last, its index is
        // 1.
        if (company.logisticsId == logisticsId)
            position = m_logisticsCombo->count();
        m_logisticsCombo->addItem(company.logisticsName, QVariant::fromValue(company));
    }
    if (position < 0 && logisticsId < 0)
        ZLOG_INFO("trade", QStringLiteral("当前订单的物流公司无效！"));
    // An order whose company is not in the list falls back to the first entry. If every company
    // was skipped the box stays at -1, and the call below then disables the controls.
    m_logisticsCombo->setCurrentIndex(qMax(position, 0));
    OnComboChanged(m_logisticsCombo->currentIndex());
}

void ModifySingleAWD::ConnectSignals()
{
    connect(m_logisticsCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModifySingleAWD::OnComboChanged);
    connect(m_modifyBtn, &QPushButton::clicked, this, &ModifySingleAWD::OnModifyBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &ModifySingleAWD::OnCancelBtnClicked);
    connect(m_awbEdit, &QLineEdit::textChanged, this, &ModifySingleAWD::OnAWBnoChanged);
    connect(m_mergeBox, &QCheckBox::stateChanged, this, &ModifySingleAWD::OnMergeCheckStateChanged);
    // Signal to signal: each result is passed on unchanged to whoever listens to the dialog.
    connect(m_run, &WaybillChangeRun::UpdateWaybillSignals, this, &ModifySingleAWD::UpdateWaybillSignals);
    connect(m_run, &WaybillChangeRun::PositionSignal, m_progress, &QProgressBar::setValue);
    connect(m_run, &WaybillChangeRun::FinishedSignal, this, &ModifySingleAWD::OnFinished);
}

// On false the record is left as the caller made it, so callers pass a null pointer on instead of
// its address.
bool ModifySingleAWD::CurrentCompany(LOGISTICS_INFO &company) const
{
    if (m_logisticsCombo->currentIndex() < 0)
        return false;
    company = m_logisticsCombo->currentData().value<LOGISTICS_INFO>();
    return true;
}

// The one place that opens the start button by the run's rules. It is called after each change of
// company, number or merge state, as each can alter the answer; null stands for no company.
void ModifySingleAWD::ApplyCompany()
{
    LOGISTICS_INFO company;
    const bool chosen = CurrentCompany(company);
    m_modifyBtn->setEnabled(m_run->StartAllowed(chosen ? &company : nullptr, m_awbEdit->text()));
}

void ModifySingleAWD::OnComboChanged(int index)
{
    // First a state that depends on the index alone, then the rules of the chosen company narrow
    // it. With index -1 the method ends after the first part and the form stays closed.
    const bool valid = index >= 0;
    m_sfLabel->clear();
    m_sfLabel->setVisible(!valid);
    m_awbEdit->setEnabled(valid);
    m_modifyBtn->setEnabled(valid);
    m_mergeBox->setEnabled(valid);
    LOGISTICS_INFO company;
    if (!CurrentCompany(company))
        return;
    const WaybillChangeRun::Controls controls = m_run->ForCompany(company);
    // A company that takes no typed number loses the text entered for the previous one.
    if (!controls.numberEnabled) {
        m_awbEdit->clear();
        m_awbEdit->setEnabled(false);
    }
    // Once the box is connected, this also tells the run through OnMergeCheckStateChanged.
    // Choosing another company later does not tick it again.
    if (controls.mergeUnchecked)
        m_mergeBox->setChecked(false);
    m_mergeBox->setEnabled(controls.mergeEnabled);
    m_sfLabel->setText(controls.warning);
    m_sfLabel->setVisible(!controls.warning.isEmpty());
    m_awbEdit->SetTemplateName(controls.numberTemplate);
    ApplyCompany();
}

void ModifySingleAWD::OnMergeCheckStateChanged(int state)
{
    // The run gets the new state before its text is read, so the label can describe the present
    // choice.
    m_run->SetMerge(state == Qt::Checked);
    m_infoLabel->setText(m_run->SelectionText());
    ApplyCompany();
}

void ModifySingleAWD::OnAWBnoChanged(const QString &)
{
    ApplyCompany();
}

void ModifySingleAWD::SetControlsEnabled(bool on)
{
    LOGISTICS_INFO company;
    const bool chosen = CurrentCompany(company);
    const WaybillChangeRun::Controls controls = chosen ? m_run->ForCompany(company) : WaybillChangeRun::Controls();
    m_logisticsCombo->setEnabled(on);
    // Even when unlocking, the field stays closed if the company takes no number and the field is
    // empty.
    m_awbEdit->setEnabled(on && (controls.numberEnabled || !m_awbEdit->text().isEmpty()));
    m_mergeBox->setEnabled(on && controls.mergeEnabled);
    // Unlocking does not simply open the start button; the run's rules decide again.
    if (on)
        ApplyCompany();
    else
        m_modifyBtn->setEnabled(false);
}

void ModifySingleAWD::OnModifyBtnClicked()
{
    // Locked before the check, as its message box lets events through. When the run starts the
    // controls stay locked, and OnFinished does not open them either, so a dialog serves one run.
    SetControlsEnabled(false);
    LOGISTICS_INFO company;
    const bool chosen = CurrentCompany(company);
    const WaybillChangeRun::Verdict verdict = m_run->CheckInput(chosen ? &company : nullptr, m_awbEdit->text());
    if (!verdict.log.isEmpty()) {
        if (verdict.errorLog)
            ZLOG_ERROR("trade", verdict.log);
        else
            ZLOG_INFO("trade", verdict.log);
    }
    // A message does not by itself stop the change; only verdict.go decides whether the run
    // starts.
    if (!verdict.message.isEmpty())
        core::ui::ShowAppMsgBox(verdict.message, this);
    if (!verdict.go) {
        m_awbEdit->setFocus();
        SetControlsEnabled(true);
        return;
    }
    m_run->Start(company.logisticsId, m_logisticsCombo->currentText(), m_awbEdit->text());
}

void ModifySingleAWD::OnFinished(bool cancelled, int succeeded, int failed, int merged)
{
    if (cancelled) {
        m_progress->setFormat(tr("修改取消"));
    } else {
        m_progress->setFormat(tr("修改完成%p%"));
        // Handled orders against the range set in Init: 3 succeeded and 1 failed out of 4 give 4,
        // shown as 100%.
        m_progress->setValue(succeeded + failed);
    }
    m_infoLabel->setText(
        WaybillChangeRun::EndText(cancelled, m_rows.size(), succeeded, failed, merged, m_mergeBox->isChecked()));
    m_cancelBtn->setText(tr("关闭"));
    m_cancelBtn->setEnabled(true);
}

// During a run a click only asks it to stop, and the dialog stays open to show the outcome from
// OnFinished. A click after the run has ended closes it.
void ModifySingleAWD::OnCancelBtnClicked()
{
    if (m_run && m_run->IsRunning()) {
        m_run->Cancel();
        return;
    }
    core::ui::CloseParentDialog(this);
}

// A change under way is waited for, so that its answer is still stored.
void ModifySingleAWD::closeEvent(QCloseEvent *event)
{
    if (m_run && m_run->IsRunning()) {
        m_run->Cancel();
        m_run->WaitForAnswer();
    }
    event->accept();
}

} // namespace trade
} // namespace Zentrova

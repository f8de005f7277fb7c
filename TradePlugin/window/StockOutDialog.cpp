#include "TradePlugin/window/StockOutDialog.h"

#include "TradePlugin/commands/LogisticsCompanies.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/dialogs/SenderInfo.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kStatisticsCategory = 1;
const int kStockOutStatistic = 207001;
const int kNumberLength = 20;

QPushButton *TabFocusButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QString TradeIni()
{
    return network::config::GetTradeIniPath(CurrentUid());
}

} // namespace

StockOutDialog::StockOutDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_rules(UserInfo::Instance()->GetUserType(), false, false)
{
    SetupUi();
}

// The run's requests end before the widgets they report to.
StockOutDialog::~StockOutDialog()
{
    m_operator.reset();
    m_logisticsRequest.reset();
}

void StockOutDialog::SetupUi()
{
    setObjectName(QStringLiteral("StockOutDialog"));
    setFixedSize(500, 320);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(15, 15, 15, 6);
    layout->addWidget(NewLogisticsGroup());
    m_pGuaranteeValueCBox = new QCheckBox(this);
    m_pGuaranteeValueCBox->setObjectName(QStringLiteral("m_pGuaranteeValueCBox"));
    // Offered only once the platform express is chosen.
    m_pGuaranteeValueCBox->setEnabled(false);
    layout->addWidget(m_pGuaranteeValueCBox);
    auto *mergeRow = new QHBoxLayout;
    m_MergeOrder = new QCheckBox(this);
    m_MergeOrder->setObjectName(QStringLiteral("m_MergeOrder"));
    m_mergeHint = new QLabel(this);
    m_mergeHint->setObjectName(QStringLiteral("label_7"));
    mergeRow->addWidget(m_MergeOrder);
    mergeRow->addWidget(m_mergeHint, 1);
    layout->addLayout(mergeRow);
    m_Infolabel = new QLabel(this);
    m_Infolabel->setObjectName(QStringLiteral("m_Infolabel"));
    m_Infolabel->setMaximumHeight(25);
    layout->addWidget(m_Infolabel);
    m_ProgressBar = new QProgressBar(this);
    m_ProgressBar->setObjectName(QStringLiteral("m_ProgressBar"));
    m_ProgressBar->setValue(0);
    m_ProgressBar->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_ProgressBar);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(50);
    buttons->addStretch();
    m_OutStockBtn = TabFocusButton("m_OutStockBtn", this);
    m_CancelBtn = TabFocusButton("m_CancelBtn", this);
    buttons->addWidget(m_OutStockBtn);
    buttons->addWidget(m_CancelBtn);
    layout->addLayout(buttons);
    m_SFLabelInfo = new QLabel(this);
    m_SFLabelInfo->setObjectName(QStringLiteral("m_SFLabelInfo"));
    m_SFLabelInfo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    m_SFLabelInfo->setWordWrap(true);
    layout->addWidget(m_SFLabelInfo);
    setTabOrder(m_OutStockBtn, m_CancelBtn);
    setTabOrder(m_CancelBtn, m_ExpressComboBox);
    setTabOrder(m_ExpressComboBox, m_AwbNoEdit);
    setTabOrder(m_AwbNoEdit, m_MergeOrder);
    setTabOrder(m_MergeOrder, m_UpdateLogisticsBtn);
    setTabOrder(m_UpdateLogisticsBtn, m_DownloadTemplateBtn);
    RetranslateUi();
}

QWidget *StockOutDialog::NewLogisticsGroup()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("groupBox"));
    m_groupBox = group;
    auto *grid = new QGridLayout(group);
    grid->setSpacing(6);
    m_companyLabel = new QLabel(group);
    m_ExpressComboBox = new QComboBox(group);
    m_ExpressComboBox->setObjectName(QStringLiteral("m_ExpressComboBox"));
    m_UpdateLogisticsBtn = TabFocusButton("m_UpdateLogisticsBtn", group);
    m_Label_AwbNo = new QLabel(group);
    m_Label_AwbNo->setObjectName(QStringLiteral("m_Label_AwbNo"));
    m_AwbNoEdit = new AwbNoCheckEdit(group);
    m_AwbNoEdit->setObjectName(QStringLiteral("m_AwbNoEdit"));
    m_DownloadTemplateBtn = new QPushButton(group);
    m_DownloadTemplateBtn->setObjectName(QStringLiteral("m_DownloadTemplateBtn"));
    grid->addWidget(m_companyLabel, 0, 0);
    grid->addWidget(m_ExpressComboBox, 0, 1);
    grid->addWidget(m_UpdateLogisticsBtn, 0, 2);
    grid->addWidget(m_Label_AwbNo, 1, 0);
    grid->addWidget(m_AwbNoEdit, 1, 1);
    grid->addWidget(m_DownloadTemplateBtn, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

void StockOutDialog::RetranslateUi()
{
    setWindowTitle(m_rules.Title());
    static_cast<QGroupBox *>(m_groupBox)->setTitle(tr("物流信息"));
    m_companyLabel->setText(tr("快递公司名"));
    m_UpdateLogisticsBtn->setText(tr("更新物流"));
    m_Label_AwbNo->setText(tr("开始运单号"));
    m_DownloadTemplateBtn->setText(tr("下载模板"));
    m_pGuaranteeValueCBox->setText(tr("需要保价（可在待出库列表中修改订单保价金额）"));
    m_MergeOrder->setText(tr("合并出库"));
    m_mergeHint->setText(tr("(当收货人姓名、地址及手机号完全相同时，进行合并出库)"));
    m_Infolabel->setText(tr("出库完成，成功%1个订单，失败%2个订单"));
    m_ProgressBar->setFormat(tr("正在出库第%v订单，共%m个订单"));
    m_OutStockBtn->setText(tr("出 库"));
    m_CancelBtn->setText(tr("取 消"));
    m_SFLabelInfo->setText(tr("顺丰快递只支持单个订单出库"));
}

void StockOutDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    if (!m_orders.isEmpty())
        return;
    m_orders.swap(orders);
    m_rules = StockOutRules(UserInfo::Instance()->GetUserType(), codOrders, hasWaybill);
    Init();
    ConnectSignals();
}

// The slots run directly here: the signals are connected afterwards.
void StockOutDialog::Init()
{
    m_logisticsId = StockOutRules::StoredLogisticsId(TradeIni());
    m_AwbNoEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[a-zA-Z0-9]+$")), m_AwbNoEdit));
    m_AwbNoEdit->setMaxLength(kNumberLength);
    CreateOperator();
    setWindowTitle(m_rules.Title());
    m_mergeHint->setText(m_rules.MergeHint());
    m_MergeOrder->setText(m_rules.MergeText());
    m_OutStockBtn->setText(m_rules.StartText());
    m_SFLabelInfo->hide();
    const Qt::CheckState merge = m_rules.MergeAtStart(m_logisticsId) ? Qt::Checked : Qt::Unchecked;
    OnMergeOrderStateChanged(merge);
    m_MergeOrder->setCheckState(merge);
    m_ProgressBar->setRange(0, m_orders.size());
    m_ProgressBar->setFormat(m_rules.ProgressFormat());
    if (m_rules.HasWaybill()) {
        m_groupBox->hide();
        m_MergeOrder->hide();
        m_mergeHint->hide();
    } else {
        FillLogisticsCombo();
    }
    m_OutStockBtn->setDefault(true);
}

void StockOutDialog::ConnectSignals()
{
    connect(m_UpdateLogisticsBtn, &QPushButton::clicked, this, &StockOutDialog::OnUpdateLogisticsBtnClicked);
    connect(m_OutStockBtn, &QPushButton::clicked, this, &StockOutDialog::OnOutStockBtnClicked);
    connect(m_CancelBtn, &QPushButton::clicked, this, &StockOutDialog::OnCancelBtnClicked);
    connect(m_DownloadTemplateBtn, &QPushButton::clicked, this, &StockOutDialog::OnDownLoadTemplateBtnClicked);
    connect(m_ExpressComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StockOutDialog::OnIsSendByFactory);
    connect(m_MergeOrder, &QCheckBox::stateChanged, this, &StockOutDialog::OnMergeOrderStateChanged);
}

void StockOutDialog::CreateOperator()
{
    m_operator.reset(new StockOutPrintOprator(m_orders));
    StockOutPrintOprator *oprator = m_operator.data();
    connect(oprator, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            &StockOutDialog::OnOneOrderStockOutFinished);
    connect(oprator, &StockOutPrintOprator::OrderStockOutFinishedSignal, this,
            &StockOutDialog::OnOrderStockOutFinished);
    connect(oprator, &StockOutPrintOprator::StockMessageSignal, this, &StockOutDialog::OnStockMessage);
    connect(oprator, &StockOutPrintOprator::UpdateWaybillSignals, this, &StockOutDialog::UpdateWaybillSignals);
    connect(oprator, &StockOutPrintOprator::UpdateErrorMessageSignals, this,
            &StockOutDialog::UpdateErrorMessageSignals);
}

// Filled without signals; the chosen company's rules apply once at the end.
void StockOutDialog::FillLogisticsCombo()
{
    const QList<LOGISTICS_INFO> companies = m_rules.Companies(utils::HubnestHelp::Instance()->GetLogisticsInfo());
    {
        const QSignalBlocker blocker(m_ExpressComboBox);
        m_ExpressComboBox->clear();
        for (const LOGISTICS_INFO &company : companies)
            m_ExpressComboBox->addItem(company.logisticsName, QVariant::fromValue(company));
        m_ExpressComboBox->setCurrentIndex(companies.isEmpty() ? -1 : StockOutRules::IndexOf(companies, m_logisticsId));
    }
    OnIsSendByFactory(m_ExpressComboBox->currentIndex());
}

LOGISTICS_INFO StockOutDialog::CurrentCompany() const
{
    return m_ExpressComboBox->currentData().value<LOGISTICS_INFO>();
}

void StockOutDialog::ShowWarning(const QString &text)
{
    m_SFLabelInfo->setText(text);
    m_SFLabelInfo->setVisible(!text.isEmpty());
}

// The merge box goes first: unchecking it runs its own rules, which the
// company's warning then replaces.
void StockOutDialog::OnIsSendByFactory(int index)
{
    if (index < 0)
        return;
    const LOGISTICS_INFO company = CurrentCompany();
    m_logisticsId = company.logisticsId;
    const StockOutRules::Controls controls = m_rules.ForCompany(company, m_operator->GetStepCount());
    if (!controls.mergeEnabled)
        m_MergeOrder->setChecked(false);
    m_MergeOrder->setEnabled(controls.mergeEnabled);
    if (!controls.numberEnabled)
        m_AwbNoEdit->clear();
    m_AwbNoEdit->setEnabled(controls.numberEnabled);
    m_pGuaranteeValueCBox->setChecked(false);
    m_pGuaranteeValueCBox->setEnabled(controls.insuredEnabled);
    m_OutStockBtn->setEnabled(controls.startEnabled);
    ShowWarning(controls.warning);
    m_AwbNoEdit->SetTemplateName(controls.numberTemplate);
}

void StockOutDialog::OnMergeOrderStateChanged(int state)
{
    m_operator->m_bCombine = state == Qt::Checked;
    const int mergeCount = m_operator->m_bCombine ? m_operator->GetMergeCount() : 0;
    m_Infolabel->setText(m_rules.Selection(m_orders.size(), m_operator->m_bCombine, mergeCount));
    m_OutStockBtn->setEnabled(true);
    ShowWarning(QString());
    if (m_ExpressComboBox->currentIndex() < 0)
        return;
    const QString warning = StockOutRules::OneShipmentWarning(CurrentCompany(), m_operator->GetStepCount());
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        m_OutStockBtn->setEnabled(false);
    }
}

void StockOutDialog::OnUpdateLogisticsBtnClicked()
{
    if (!m_logisticsRequest) {
        m_logisticsRequest.reset(new ZekDeliveryLogisticsGet);
        connect(m_logisticsRequest.data(), &ZekDeliveryLogisticsGet::LogisticsGetFinished, this,
                &StockOutDialog::OnLogisticsGetFinished);
    }
    m_UpdateLogisticsBtn->setEnabled(false);
    m_logisticsRequest->StartRequest();
}

// A table that cannot be read keeps the list and the button off.
void StockOutDialog::OnLogisticsGetFinished(const QString &err)
{
    if (!err.isEmpty()) {
        m_UpdateLogisticsBtn->setEnabled(true);
        return;
    }
    if (!LogisticsCompanies::ReloadLogisticsMap())
        return;
    FillLogisticsCombo();
    m_UpdateLogisticsBtn->setEnabled(true);
}

void StockOutDialog::OnDownLoadTemplateBtnClicked()
{
    RunTemplateBrowser(this);
}

bool StockOutDialog::Follow(const StockOutRules::Verdict &verdict)
{
    if (!verdict.log.isEmpty())
        ZLOG_ERROR("trade", verdict.log);
    if (!verdict.message.isEmpty())
        core::ui::ShowAppMsgBox(verdict.message, this);
    if (verdict.focusNumber) {
        m_AwbNoEdit->setFocus();
        m_AwbNoEdit->selectAll();
    }
    if (!verdict.question.isEmpty() && core::ui::ShowAppQuestionMsgBox(verdict.question, this) == QMessageBox::Yes) {
        if (verdict.onYes == StockOutRules::Verdict::OpenTemplateBrowser)
            OnDownLoadTemplateBtnClicked();
        else if (verdict.onYes == StockOutRules::Verdict::OpenSenderEditor)
            SenderInfo::RunEditor(this);
    }
    return verdict.go;
}

bool StockOutDialog::CheckInput()
{
    const bool chosen = m_ExpressComboBox->currentIndex() >= 0;
    const LOGISTICS_INFO company = CurrentCompany();
    if (chosen)
        m_logisticsId = company.logisticsId;
    const QString uid = CurrentUid();
    return Follow(StockOutRules::CheckInput(m_ExpressComboBox->count(), chosen ? &company : nullptr,
                                            m_AwbNoEdit->text().trimmed(),
                                            [uid](QString &name) { return ExpressTemplateExists(name, uid); }));
}

// With numbers of their own the orders keep their companies: no checks, no
// company remembered.
void StockOutDialog::OnOutStockBtnClicked()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticsCategory, kStockOutStatistic, 1);
    if (!m_rules.HasWaybill() && m_logisticsId == StockOutRules::PlatformExpressId) {
        StartPlatformExpress();
        return;
    }
    if (!m_rules.HasWaybill()) {
        if (!CheckInput())
            return;
        StockOutRules::StoreLogisticsId(TradeIni(), m_logisticsId);
    }
    PrepareOperator();
    m_ProgressBar->setValue(1);
    m_operator->StartStockOut();
}

void StockOutDialog::StartPlatformExpress()
{
    const SENDER_INFO sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    if (!Follow(StockOutRules::CheckSender(sender)))
        return;
    StockOutRules::StoreLogisticsId(TradeIni(), m_logisticsId);
    PrepareOperator();
    m_ProgressBar->setValue(1);
    m_operator->StartPlatformExpressStockOut(sender);
}

void StockOutDialog::PrepareOperator()
{
    m_operator->m_bGuaranteeValue = m_pGuaranteeValueCBox->isEnabled() && m_pGuaranteeValueCBox->isChecked();
    m_operator->m_bCombine = m_MergeOrder->isChecked();
    if (!m_rules.HasWaybill())
        m_operator->SetLogistics(m_logisticsId, m_ExpressComboBox->currentText().trimmed(),
                                 m_AwbNoEdit->text().trimmed());
    SetControlsEnabled(false);
    m_CancelBtn->setEnabled(true);
    m_running = true;
}

void StockOutDialog::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : QList<QWidget *>{m_MergeOrder, m_pGuaranteeValueCBox, m_OutStockBtn, m_ExpressComboBox,
                                             m_UpdateLogisticsBtn, m_AwbNoEdit, m_DownloadTemplateBtn})
        control->setEnabled(enabled);
}

void StockOutDialog::OnOneOrderStockOutFinished(qint64 orderId, int pos, int nState, const QString &errorMsg)
{
    m_ProgressBar->setValue(pos);
    emit OneOrderStockoutFinishedSignals(orderId, nState, errorMsg);
}

void StockOutDialog::OnStockMessage(const QString &msg)
{
    m_Infolabel->setText(msg);
}

// The dialog offers no second run: only "关闭" stays.
void StockOutDialog::OnOrderStockOutFinished(bool bCancel, int succeedNum, int failedNum, int mergeNum)
{
    m_ProgressBar->setFormat(m_rules.EndFormat(bCancel));
    if (!bCancel)
        m_ProgressBar->setValue(succeedNum + failedNum);
    m_Infolabel->setText(
        m_rules.EndText(bCancel, m_orders.size(), succeedNum, failedNum, mergeNum, m_MergeOrder->isChecked()));
    m_running = false;
    m_CancelBtn->setText(tr("关闭"));
    m_CancelBtn->setEnabled(true);
}

void StockOutDialog::OnCancelBtnClicked()
{
    if (!m_running) {
        core::ui::CloseParentDialog(this);
        return;
    }
    m_operator->Cancel();
    m_CancelBtn->setEnabled(false);
}

void StockOutDialog::closeEvent(QCloseEvent *event)
{
    if (!m_running) {
        event->accept();
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(m_rules.CloseQuestion(), this) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_operator->Cancel();
    event->accept();
}

} // namespace trade
} // namespace Zentrova

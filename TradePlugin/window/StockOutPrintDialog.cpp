#include "TradePlugin/window/StockOutPrintDialog.h"

#include "TradePlugin/commands/LogisticsCompanies.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/dialogs/SenderInfo.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/StockOutRules.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/window/SlipPrintControls.h"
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
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kShipPrintStatisticCategory = 1;
const int kShipPrintStatistic = 207003;
const int kShipPrintOverseasShop = 911;

} // namespace

StockOutPrintDialog::StockOutPrintDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_userType(UserInfo::Instance()->GetUserType())
    , m_rules(m_userType, false, false)
{
    setObjectName(QStringLiteral("StockOutPrintDialog"));
    setFixedSize(500, 500);
    setWindowTitle(m_userType == kShipPrintOverseasShop ? tr("境内发货并打印") : tr("订单出库并打印"));
    BuildForm();
    connect(m_previewBtn, &QPushButton::clicked, this, &StockOutPrintDialog::OnPreviewBtnClicked);
    connect(m_outPrintBtn, &QPushButton::clicked, this, &StockOutPrintDialog::OnOutPrintBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &StockOutPrintDialog::OnCancelBtnClicked);
    connect(m_updateLogisticsBtn, &QPushButton::clicked, this, &StockOutPrintDialog::OnUpdateLogisticsBtnClicked);
    connect(m_downloadTemplateBtn, &QPushButton::clicked, this, &StockOutPrintDialog::OnDownLoadTemplateBtnClicked);
    connect(m_expressComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StockOutPrintDialog::OnIsSendByFactory);
    connect(m_mergeOrder, &QCheckBox::stateChanged, this, &StockOutPrintDialog::OnMergeOrderStateChanged);
}

// The run's requests end before the widgets they report to.
StockOutPrintDialog::~StockOutPrintDialog()
{
    m_operator.reset();
    m_logisticsRequest.reset();
}

QPrintPreviewDialog *StockOutPrintDialog::Preview() const
{
    return m_controls ? m_controls->Preview() : nullptr;
}

void StockOutPrintDialog::BuildForm()
{
    const SlipPrintControls::Widgets slip = SlipPrintControls::MakeWidgets(this);
    m_printerEdit = slip.printer;
    m_selectPrintBtn = slip.selectPrinter;
    m_paperTypeCombo = slip.paper;
    m_customizedBtn = slip.customized;
    m_remarkCheckBox = slip.remark;
    m_horizontalEdit = slip.horizontal;
    m_verticalEdit = slip.vertical;
    auto *grid = new QGridLayout;
    QLabel *printerCaption = Caption(this, "label", tr("当前打印机 "));
    printerCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(printerCaption, 0, 0);
    grid->addWidget(m_printerEdit, 0, 1);
    grid->addWidget(m_selectPrintBtn, 0, 2);
    grid->addWidget(Caption(this, "label_2", tr("纸张类型")), 1, 0);
    grid->addWidget(m_paperTypeCombo, 1, 1);
    grid->addWidget(m_customizedBtn, 1, 2);

    m_guaranteeValueCBox =
        Named(new QCheckBox(tr("需要保价（可在待出库列表中修改订单保价金额）"), this), "m_pGuaranteeValueCBox");
    m_mergeOrder = Named(new QCheckBox(tr("合并出库"), this), "m_MergeOrder");
    m_mergeOrder->setMinimumHeight(23);
    m_infoLable = Caption(this, "m_pInfoLable", tr("(当收货人姓名、地址及手机号完全相同时，进行合并出库)"));
    auto *mergeRow = new QHBoxLayout;
    mergeRow->addWidget(m_mergeOrder);
    mergeRow->addWidget(m_infoLable);
    mergeRow->addStretch();
    m_remarkCheckBox->setChecked(true);
    m_infoLabel = Caption(this, "m_Infolabel", tr("出库完成，成功%1个订单，失败%2个订单"));
    m_infoLabel->setMaximumHeight(25);
    m_progressBar = Named(new QProgressBar(this), "m_ProgressBar");
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setFormat(tr("正在出库第%v订单，共%m个订单"));
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_outPrintBtn = Named(new QPushButton(tr("出库并打印"), this), "m_OutPrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "m_CancelBtn");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previewBtn);
    buttons->addStretch();
    buttons->addWidget(m_outPrintBtn);
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);
    m_sfLabelInfo = Caption(this, "m_SFLabelInfo", tr("顺丰快递只支持单个订单出库"));
    m_sfLabelInfo->setFixedHeight(20);
    m_sfLabelInfo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(15, 15, 15, 9);
    column->addLayout(grid);
    column->addWidget(BuildLogisticsBox());
    column->addWidget(m_guaranteeValueCBox);
    column->addLayout(mergeRow);
    column->addWidget(m_remarkCheckBox);
    column->addWidget(BuildOffsetBox());
    column->addWidget(m_infoLabel);
    column->addWidget(m_progressBar);
    column->addLayout(buttons);
    column->addWidget(m_sfLabelInfo);
}

QGroupBox *StockOutPrintDialog::BuildLogisticsBox()
{
    m_logisticsBox = Named(new QGroupBox(tr("物流信息"), this), "groupBox_2");
    m_expressComboBox = Named(new QComboBox(m_logisticsBox), "m_ExpressComboBox");
    m_updateLogisticsBtn = Named(new QPushButton(tr("更新物流"), m_logisticsBox), "m_UpdateLogisticsBtn");
    m_updateLogisticsBtn->setFocusPolicy(Qt::TabFocus);
    m_awbNoEdit = Named(new AwbNoCheckEdit(m_logisticsBox), "m_AwbNoEdit");
    m_downloadTemplateBtn = Named(new QPushButton(tr("下载模板"), m_logisticsBox), "m_DownloadTemplateBtn");
    auto *grid = new QGridLayout(m_logisticsBox);
    grid->addWidget(Caption(m_logisticsBox, "label_7", tr("快递公司名")), 0, 0);
    grid->addWidget(m_expressComboBox, 0, 1);
    grid->addWidget(m_updateLogisticsBtn, 0, 2);
    grid->addWidget(Caption(m_logisticsBox, "label_8", tr("开始运单号")), 1, 0);
    grid->addWidget(m_awbNoEdit, 1, 1);
    grid->addWidget(m_downloadTemplateBtn, 1, 2);
    return m_logisticsBox;
}

QGroupBox *StockOutPrintDialog::BuildOffsetBox()
{
    auto *offsets = Named(new QGroupBox(tr("偏移信息"), this), "groupBox");
    offsets->setMinimumSize(470, 70);
    auto *row = new QHBoxLayout(offsets);
    row->addWidget(Caption(offsets, "label_3", tr("水平偏移")));
    row->addWidget(m_horizontalEdit);
    row->addWidget(Caption(offsets, "label_5", tr("毫米")));
    row->addStretch();
    row->addWidget(Caption(offsets, "label_4", tr("垂直偏移")));
    row->addWidget(m_verticalEdit);
    row->addWidget(Caption(offsets, "label_6", tr("毫米")));
    return offsets;
}

void StockOutPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    if (!m_rows.isEmpty())
        return;
    m_rows.swap(orders);
    m_rules = StockOutRules(m_userType, codOrders, hasWaybill);
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows))
        ids << row.order_id;
    m_slips = new SlipPrintRun(ids, this);
    m_controls = new SlipPrintControls({m_printerEdit, m_selectPrintBtn, m_paperTypeCombo, m_customizedBtn,
                                        m_remarkCheckBox, m_horizontalEdit, m_verticalEdit},
                                       m_slips, this);
    Init();
}

void StockOutPrintDialog::SetWaits(int outStorageMs, int printPauseMs)
{
    m_outStorageWaitMs = outStorageMs;
    m_printPauseMs = printPauseMs;
    if (m_operator)
        m_operator->SetWaits(outStorageMs, printPauseMs);
}

void StockOutPrintDialog::Init()
{
    m_controls->Restore();
    m_logisticsId = StockOutRules::StoredLogisticsId(network::config::GetTradeIniPath(CurrentUid()));
    m_awbNoEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[a-zA-Z0-9]+$")), m_awbNoEdit));
    m_awbNoEdit->setMaxLength(20);
    m_sfLabelInfo->hide();
    m_infoLabel->setText(tr("您选择了%1个订单").arg(m_rows.size()));
    CreateOperator();
    m_mergeOrder->setText(m_rules.MergeText());
    m_infoLable->setText(m_rules.MergeHint());
    if (m_userType == kShipPrintOverseasShop)
        m_outPrintBtn->setText(tr("发货并打印"));
    // Checked here, the company's rules then take merging off where they must.
    m_mergeOrder->setCheckState(Qt::Checked);
    if (m_rules.HasWaybill()) {
        m_logisticsBox->hide();
        m_mergeOrder->hide();
        m_infoLable->hide();
    } else {
        FillLogisticsCombo();
    }
    m_progressBar->setRange(0, m_rows.size());
    m_progressBar->setFormat(m_rules.ProgressFormat());
    m_outPrintBtn->setDefault(true);
}

void StockOutPrintDialog::CreateOperator()
{
    m_operator.reset(new StockOutPrintOprator(m_rows, m_logisticsId, m_expressComboBox->currentText().trimmed(),
                                              m_awbNoEdit->text().trimmed()),
                     &QObject::deleteLater);
    m_operator->SetWaits(m_outStorageWaitMs, m_printPauseMs);
    StockOutPrintOprator *run = m_operator.data();
    connect(run, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            &StockOutPrintDialog::OnOneOrderStockOutFinished);
    connect(run, &StockOutPrintOprator::OrderStockOutFinishedSignal, this, &StockOutPrintDialog::OnOrderStockOutFinished);
    connect(run, &StockOutPrintOprator::OneStockOutPrintSignal, this, &StockOutPrintDialog::OneOrderStockoutPrintedSignals);
    connect(run, &StockOutPrintOprator::UpdateWaybillSignals, this, &StockOutPrintDialog::UpdateWaybillSignals);
    connect(run, &StockOutPrintOprator::UpdateErrorMessageSignals, this, &StockOutPrintDialog::UpdateErrorMessageSignals);
}

// Filled without signals; the chosen company's rules apply once at the end,
// also to a first entry that became current merely by being added.
void StockOutPrintDialog::FillLogisticsCombo()
{
    const QList<LOGISTICS_INFO> companies = m_rules.Companies(utils::HubnestHelp::Instance()->GetLogisticsInfo());
    {
        const QSignalBlocker blocker(m_expressComboBox);
        m_expressComboBox->clear();
        for (const LOGISTICS_INFO &company : companies)
            m_expressComboBox->addItem(company.logisticsName, QVariant::fromValue(company));
        m_expressComboBox->setCurrentIndex(companies.isEmpty() ? -1 : StockOutRules::IndexOf(companies, m_logisticsId));
    }
    OnIsSendByFactory(m_expressComboBox->currentIndex());
}

LOGISTICS_INFO StockOutPrintDialog::CurrentCompany() const
{
    return m_expressComboBox->currentData().value<LOGISTICS_INFO>();
}

void StockOutPrintDialog::ShowWarning(const QString &text)
{
    m_sfLabelInfo->setText(text);
    m_sfLabelInfo->setVisible(!text.isEmpty());
}

// The merge box goes first: unchecking it runs its own rules, which the
// company's warning then replaces.
void StockOutPrintDialog::OnIsSendByFactory(int index)
{
    if (index < 0)
        return;
    const LOGISTICS_INFO company = CurrentCompany();
    m_logisticsId = company.logisticsId;
    const StockOutRules::Controls controls = m_rules.ForCompany(company, m_operator->GetStepCount());
    if (!controls.mergeEnabled)
        m_mergeOrder->setChecked(false);
    m_mergeOrder->setEnabled(controls.mergeEnabled);
    if (!controls.numberEnabled)
        m_awbNoEdit->clear();
    m_awbNoEdit->setEnabled(controls.numberEnabled);
    m_guaranteeValueCBox->setChecked(false);
    m_guaranteeValueCBox->setEnabled(controls.insuredEnabled);
    m_outPrintBtn->setEnabled(controls.startEnabled);
    m_previewBtn->setEnabled(controls.startEnabled);
    ShowWarning(controls.warning);
    m_awbNoEdit->SetTemplateName(controls.numberTemplate);
}

void StockOutPrintDialog::OnMergeOrderStateChanged(int state)
{
    const bool merging = state == Qt::Checked;
    m_operator->m_bCombine = merging;
    m_infoLabel->setText(m_rules.Selection(m_rows.size(), merging, merging ? m_operator->GetMergeCount() : 0));
    m_outPrintBtn->setEnabled(true);
    ShowWarning(QString());
    if (m_expressComboBox->currentIndex() < 0)
        return;
    const QString warning = StockOutRules::OneShipmentWarning(CurrentCompany(), m_operator->GetStepCount());
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        m_outPrintBtn->setEnabled(false);
    }
}

void StockOutPrintDialog::OnPreviewBtnClicked()
{
    if (m_controls)
        m_controls->ShowPreview();
}

void StockOutPrintDialog::OnUpdateLogisticsBtnClicked()
{
    if (!m_logisticsRequest) {
        m_logisticsRequest.reset(new ZekDeliveryLogisticsGet, &QObject::deleteLater);
        connect(m_logisticsRequest.data(), &ZekDeliveryLogisticsGet::LogisticsGetFinished, this,
                &StockOutPrintDialog::OnLogisticsGetFinished);
    }
    m_updateLogisticsBtn->setEnabled(false);
    m_logisticsRequest->StartRequest();
}

// A table that cannot be read keeps the list and the button off.
void StockOutPrintDialog::OnLogisticsGetFinished(const QString &err)
{
    if (!err.isEmpty()) {
        m_updateLogisticsBtn->setEnabled(true);
        return;
    }
    if (!LogisticsCompanies::ReloadLogisticsMap())
        return;
    FillLogisticsCombo();
    m_updateLogisticsBtn->setEnabled(true);
}

void StockOutPrintDialog::OnDownLoadTemplateBtnClicked()
{
    RunTemplateBrowser(this);
}

bool StockOutPrintDialog::Follow(const StockOutRules::Verdict &verdict)
{
    if (!verdict.log.isEmpty())
        ZLOG_ERROR("trade", verdict.log);
    if (!verdict.message.isEmpty())
        core::ui::ShowAppMsgBox(verdict.message, this);
    if (verdict.focusNumber) {
        m_awbNoEdit->setFocus();
        m_awbNoEdit->selectAll();
    }
    if (!verdict.question.isEmpty() && core::ui::ShowAppQuestionMsgBox(verdict.question, this) == QMessageBox::Yes) {
        if (verdict.onYes == StockOutRules::Verdict::OpenTemplateBrowser)
            OnDownLoadTemplateBtnClicked();
        else if (verdict.onYes == StockOutRules::Verdict::OpenSenderEditor)
            SenderInfo::RunEditor(this);
    }
    return verdict.go;
}

bool StockOutPrintDialog::CheckInput()
{
    if (!m_controls->HasPrinterName())
        return false;
    const bool chosen = m_expressComboBox->currentIndex() >= 0;
    const LOGISTICS_INFO company = CurrentCompany();
    if (chosen)
        m_logisticsId = company.logisticsId;
    const QString uid = CurrentUid();
    return Follow(StockOutRules::CheckInput(m_expressComboBox->count(), chosen ? &company : nullptr,
                                            m_awbNoEdit->text().trimmed(),
                                            [uid](QString &name) { return ExpressTemplateExists(name, uid); }));
}

void StockOutPrintDialog::PrepareOperator()
{
    StockOutRules::StoreLogisticsId(network::config::GetTradeIniPath(CurrentUid()), m_logisticsId);
    m_controls->Prepare(true);
    m_operator->SetPrinter(true, m_slips->SharedPrinter());
    m_outPrintBtn->setEnabled(false);
    m_cancelBtn->setEnabled(true);
    m_operator->m_bGuaranteeValue = m_guaranteeValueCBox->isEnabled() && m_guaranteeValueCBox->isChecked();
    m_operator->m_bCombine = m_mergeOrder->isChecked();
    m_operator->SetLogistics(m_logisticsId, m_expressComboBox->currentText().trimmed(), m_awbNoEdit->text().trimmed());
    for (QWidget *control : QList<QWidget *>{m_mergeOrder, m_guaranteeValueCBox, m_expressComboBox, m_updateLogisticsBtn,
                                             m_awbNoEdit, m_selectPrintBtn, m_previewBtn, m_downloadTemplateBtn,
                                             m_paperTypeCombo})
        control->setEnabled(false);
    m_running = true;
    m_progressBar->setValue(1);
}

// With numbers of their own the orders keep their companies: no checks, and
// the stored platform express does not apply.
void StockOutPrintDialog::OnOutPrintBtnClicked()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kShipPrintStatisticCategory, kShipPrintStatistic, 1);
    if (!m_slips || m_running)
        return;
    if (!m_rules.HasWaybill() && m_logisticsId == StockOutRules::PlatformExpressId) {
        StartPlatformExpress();
        return;
    }
    if (!m_rules.HasWaybill() && !CheckInput())
        return;
    PrepareOperator();
    // The operator may go with the dialog while its run spins events.
    const QSharedPointer<StockOutPrintOprator> run = m_operator;
    run->StartStockOut();
    m_controls->StorePaperName();
}

void StockOutPrintDialog::StartPlatformExpress()
{
    const SENDER_INFO sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    if (!Follow(StockOutRules::CheckSender(sender)))
        return;
    PrepareOperator();
    const QSharedPointer<StockOutPrintOprator> run = m_operator;
    run->StartPlatformExpressStockOut(sender);
}

void StockOutPrintDialog::OnOneOrderStockOutFinished(qint64 orderId, int pos, int nState, const QString &errorMsg)
{
    m_progressBar->setValue(pos);
    emit OneOrderStockoutFinishedSignals(orderId, nState, errorMsg);
}

void StockOutPrintDialog::OnOrderStockOutFinished(bool bCancel, int succeedNum, int failedNum, int mergeNum)
{
    m_progressBar->setFormat(m_rules.EndFormat(bCancel));
    if (!bCancel)
        m_progressBar->setValue(succeedNum + failedNum);
    m_infoLabel->setText(
        m_rules.EndText(bCancel, m_rows.size(), succeedNum, failedNum, mergeNum, m_mergeOrder->isChecked()));
    m_running = false;
    m_cancelBtn->setText(tr("关闭"));
    m_cancelBtn->setEnabled(true);
}

void StockOutPrintDialog::OnCancelBtnClicked()
{
    if (m_running) {
        m_operator->Cancel();
        return;
    }
    core::ui::CloseParentDialog(this);
}

void StockOutPrintDialog::closeEvent(QCloseEvent *event)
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

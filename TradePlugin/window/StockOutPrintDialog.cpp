/*
 * Builds the form for shipping a batch of orders and printing their slips, then drives the run
 * from it. The constructor only lays out widgets; SetOrders takes the order list and creates the
 * slip run, the two control helpers that work those widgets and, through Init, the operator that
 * ships. Until then those pointers are null and neither connected button starts anything. A press
 * on the ship button runs the checks, PrepareOperator passes the printer and the form's choices to
 * the operator, and the operator's signals go out again as the dialog's own.
 */
#include "TradePlugin/window/StockOutPrintDialog.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/window/SlipPrintControls.h"
#include "TradePlugin/window/StockOutControls.h"
#include "common/core/ui/Named.h"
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
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kShipPrintStatisticCategory = 1;
const int kShipPrintStatistic = 207003;
// Compared with the user type from UserInfo; in this file a match changes the wording of the
// window title and the print button.
const int kShipPrintOverseasShop = 911;

} // namespace

// m_rules is built from m_userType, which works because the header declares m_userType first and
// members are initialised in declaration order. Both flags start false; SetOrders replaces the
// rules once the orders are known.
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
}

// The run's requests end before the widgets they report to.
StockOutPrintDialog::~StockOutPrintDialog()
{
    // Dropping this reference only queues the operator's deletion, since its deleter is
    // deleteLater, and not even that while a click handler still holds its own copy.
    m_operator.reset();
    // Deleted by hand because it holds pointers to child widgets, which the base class destroys
    // only after this body. Without orders it is null, which delete accepts.
    delete m_logistics;
}

// Null until SetOrders has created the controls.
QPrintPreviewDialog *StockOutPrintDialog::Preview() const
{
    return m_controls ? m_controls->Preview() : nullptr;
}

void StockOutPrintDialog::BuildForm()
{
    // These widgets must exist before the grid and the offset box below place them.
    m_slip = SlipPrintControls::MakeWidgets(this);
    auto *grid = new QGridLayout;
    QLabel *printerCaption = Named(new QLabel(tr("当前打印机 "), this), "label");
    printerCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(printerCaption, 0, 0);
    grid->addWidget(m_slip.printer, 0, 1);
    grid->addWidget(m_slip.selectPrinter, 0, 2);
    grid->addWidget(Named(new QLabel(tr("纸张类型"), this), "label_2"), 1, 0);
    grid->addWidget(m_slip.paper, 1, 1);
    grid->addWidget(m_slip.customized, 1, 2);

    m_guaranteeValueCBox =
        Named(new QCheckBox(tr("需要保价（可在待出库列表中修改订单保价金额）"), this), "m_pGuaranteeValueCBox");
    m_mergeOrder = Named(new QCheckBox(tr("合并出库"), this), "m_MergeOrder");
    m_mergeOrder->setMinimumHeight(23);
    m_infoLable = Named(new QLabel(tr("(当收货人姓名、地址及手机号完全相同时，进行合并出库)"), this), "m_pInfoLable");
    auto *mergeRow = new QHBoxLayout;
    mergeRow->addWidget(m_mergeOrder);
    mergeRow->addWidget(m_infoLable);
    mergeRow->addStretch();
    m_slip.remark->setChecked(true);
    m_infoLabel = Named(new QLabel(tr("出库完成，成功%1个订单，失败%2个订单"), this), "m_Infolabel");
    m_infoLabel->setMaximumHeight(25);
    m_progressBar = Named(new QProgressBar(this), "m_ProgressBar");
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    // QProgressBar fills in %v with the current value and %m with the maximum, so value 3 of 10
    // reads as order 3 of 10.
    m_progressBar->setFormat(tr("正在出库第%v订单，共%m个订单"));
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_outPrintBtn = Named(new QPushButton(tr("出库并打印"), this), "m_OutPrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "m_CancelBtn");
    QHBoxLayout *buttons = PrintDialogParts::NewButtonRow(m_previewBtn, m_outPrintBtn, m_cancelBtn);
    m_sfLabelInfo = Named(new QLabel(tr("顺丰快递只支持单个订单出库"), this), "m_SFLabelInfo");
    m_sfLabelInfo->setFixedHeight(20);
    m_sfLabelInfo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(15, 15, 15, 9);
    column->addLayout(grid);
    column->addWidget(BuildLogisticsBox());
    column->addWidget(m_guaranteeValueCBox);
    column->addLayout(mergeRow);
    column->addWidget(m_slip.remark);
    column->addWidget(BuildOffsetBox());
    column->addWidget(m_infoLabel);
    column->addWidget(m_progressBar);
    column->addLayout(buttons);
    column->addWidget(m_sfLabelInfo);
}

// The widgets made here are kept in members because SetOrders later hands them to
// StockOutControls, so this has to run with the rest of the form in the constructor.
QGroupBox *StockOutPrintDialog::BuildLogisticsBox()
{
    m_logisticsBox = Named(new QGroupBox(tr("物流信息"), this), "groupBox_2");
    m_expressComboBox = Named(new QComboBox(m_logisticsBox), "m_ExpressComboBox");
    m_updateLogisticsBtn = Named(new QPushButton(tr("更新物流"), m_logisticsBox), "m_UpdateLogisticsBtn");
    // Reached with Tab only, so a mouse click on it does not take the focus from the field being
    // edited.
    m_updateLogisticsBtn->setFocusPolicy(Qt::TabFocus);
    m_awbNoEdit = Named(new AwbNoCheckEdit(m_logisticsBox), "m_AwbNoEdit");
    m_downloadTemplateBtn = Named(new QPushButton(tr("下载模板"), m_logisticsBox), "m_DownloadTemplateBtn");
    auto *grid = new QGridLayout(m_logisticsBox);
    grid->addWidget(Named(new QLabel(tr("快递公司名"), m_logisticsBox), "label_7"), 0, 0);
    grid->addWidget(m_expressComboBox, 0, 1);
    grid->addWidget(m_updateLogisticsBtn, 0, 2);
    grid->addWidget(Named(new QLabel(tr("开始运单号"), m_logisticsBox), "label_8"), 1, 0);
    grid->addWidget(m_awbNoEdit, 1, 1);
    grid->addWidget(m_downloadTemplateBtn, 1, 2);
    return m_logisticsBox;
}

QGroupBox *StockOutPrintDialog::BuildOffsetBox()
{
    QGroupBox *offsets = PrintDialogParts::NewOffsetBox(this, m_slip.horizontal, m_slip.vertical);
    // The frame is fixed at 500 wide with margins of 15 on each side, so 500 - 2 * 15 = 470 fills
    // the column exactly.
    offsets->setMinimumSize(470, 70);
    return offsets;
}

void StockOutPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    if (!m_rows.isEmpty())
        return;
    // The caller's list is empty after the swap, so everything below reads m_rows and not orders.
    m_rows.swap(orders);
    m_rules = StockOutRules(m_userType, codOrders, hasWaybill);
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows))
        ids << row.order_id;
    // The slip run comes first because the slip controls are built on it; both must be there
    // before Init uses them.
    m_slips = new SlipPrintRun(ids, this);
    m_controls = new SlipPrintControls(m_slip, m_slips, this);
    m_logistics = new StockOutControls({m_logisticsBox, m_expressComboBox, m_updateLogisticsBtn, m_awbNoEdit,
                                        m_downloadTemplateBtn, m_guaranteeValueCBox, m_mergeOrder, m_infoLable,
                                        m_infoLabel, m_sfLabelInfo, m_outPrintBtn, m_previewBtn, m_progressBar, m_cancelBtn},
                                       this);
    Init();
}

// Works before and after SetOrders: the values are stored for CreateOperator to apply, and an
// operator that already exists gets them at once.
void StockOutPrintDialog::SetWaits(int outStorageMs, int printPauseMs)
{
    m_outStorageWaitMs = outStorageMs;
    m_printPauseMs = printPauseMs;
    if (m_operator)
        m_operator->SetWaits(outStorageMs, printPauseMs);
}

// The operator has to be created before Begin, which is given its raw pointer together with the
// rules and the number of orders.
void StockOutPrintDialog::Init()
{
    m_controls->Restore();
    CreateOperator();
    if (m_userType == kShipPrintOverseasShop)
        m_outPrintBtn->setText(tr("发货并打印"));
    m_logistics->Begin(m_rules, m_rows.size(), m_operator.data());
    m_outPrintBtn->setDefault(true);
}

void StockOutPrintDialog::CreateOperator()
{
    // deleteLater as the deleter puts off destruction to the event loop, so the operator is not
    // destroyed in the middle of one of its own signals when the last reference goes.
    m_operator.reset(new StockOutPrintOprator(m_rows), &QObject::deleteLater);
    m_operator->SetWaits(m_outStorageWaitMs, m_printPauseMs);
    StockOutPrintOprator *run = m_operator.data();
    // A lambda is needed here because the operator's signal has a second argument that the
    // dialog's signal lacks; it is dropped. The three connections below join signal to signal, as
    // their arguments fit.
    connect(run, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            [this](qint64 orderId, int, int state, const QString &error) {
                emit OneOrderStockoutFinishedSignals(orderId, state, error);
            });
    connect(run, &StockOutPrintOprator::OneStockOutPrintSignal, this, &StockOutPrintDialog::OneOrderStockoutPrintedSignals);
    connect(run, &StockOutPrintOprator::UpdateWaybillSignals, this, &StockOutPrintDialog::UpdateWaybillSignals);
    connect(run, &StockOutPrintOprator::UpdateErrorMessageSignals, this, &StockOutPrintDialog::UpdateErrorMessageSignals);
}

void StockOutPrintDialog::OnPreviewBtnClicked()
{
    if (m_controls)
        m_controls->ShowPreview();
}

// The company is kept whatever the orders, as the slip's paper is.
void StockOutPrintDialog::PrepareOperator()
{
    // The order counts: the controls prepare the printer before SharedPrinter is passed on, and
    // HandOver comes last, when the operator already has its printer.
    m_logistics->KeepCompany();
    m_controls->Prepare(true);
    m_operator->SetPrinter(true, m_slips->SharedPrinter());
    // The operator now works with the shared printer, so its selection and paper are locked
    // against changes during the run.
    for (QWidget *control : QList<QWidget *>{m_slip.selectPrinter, m_slip.paper})
        control->setEnabled(false);
    m_logistics->HandOver(*m_operator);
}

// Every run prints slips, so every run needs the printer. With numbers of
// their own the orders keep their companies: no company checks, and the
// stored platform express does not apply.
void StockOutPrintDialog::OnOutPrintBtnClicked()
{
    // Counted before the checks, so a press that is refused below is counted too.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kShipPrintStatisticCategory, kShipPrintStatistic, 1);
    // m_slips is tested first: SetOrders creates it together with m_logistics and m_controls, so a
    // null here means the other two must not be touched.
    if (!m_slips || m_logistics->IsRunning() || !m_controls->HasPrinterName())
        return;
    // Platform express has its own sender check and start call, so it branches off before
    // CheckInput.
    if (m_logistics->IsPlatformExpress()) {
        StartPlatformExpress();
        return;
    }
    if (!m_rules.HasWaybill() && !m_logistics->CheckInput())
        return;
    PrepareOperator();
    // The operator may go with the dialog while its run spins events.
    const QSharedPointer<StockOutPrintOprator> run = m_operator;
    run->StartStockOut();
    m_controls->StorePaperName();
}

// The sender is read before PrepareOperator, so when it cannot be had the method leaves with the
// company not stored and the printer controls still enabled. The local reference keeps the
// operator alive until its start call returns.
void StockOutPrintDialog::StartPlatformExpress()
{
    SENDER_INFO sender;
    if (!m_logistics->ReadPlatformSender(sender))
        return;
    PrepareOperator();
    const QSharedPointer<StockOutPrintOprator> run = m_operator;
    run->StartPlatformExpressStockOut(sender);
}

// A frame never handed orders has no run to ask about.
void StockOutPrintDialog::closeEvent(QCloseEvent *event)
{
    // An event that is not accepted makes Qt keep the window open, so ConfirmClose returning false
    // stops the closing.
    event->setAccepted(!m_logistics || m_logistics->ConfirmClose());
}

} // namespace trade
} // namespace Zentrova

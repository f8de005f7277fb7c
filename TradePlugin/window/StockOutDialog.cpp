/*
 * Lays out the window for shipping a list of orders and connects one run of the operator to it.
 * The constructor only builds widgets with default texts; SetOrders takes the orders, fixes the
 * rules and calls Init, which creates the operator and then the StockOutControls that manage the
 * widgets. A click on the start button goes either through the platform express path or through
 * the checks for typed numbers, and both hand the choices over before the operator starts. Results
 * leave the dialog as its own signals, while progress and end texts are shown by the controls.
 */
#include "TradePlugin/window/StockOutDialog.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/window/StockOutControls.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/OutsideRichText.h"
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
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kStatisticsCategory = 1;
const int kStockOutStatistic = 207001;

// Qt::TabFocus accepts the focus by keyboard only, so a mouse click on such a button leaves it
// where it was, for example in the number edit.
QPushButton *TabFocusButton(const char *name, QWidget *parent)
{
    auto *button = Named(new QPushButton(parent), QLatin1String(name));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// Both flags are false because the orders are not known yet. Until SetOrders replaces them, these
// rules only supply the window title.
StockOutDialog::StockOutDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_rules(UserInfo::Instance()->GetUserType(), false, false)
{
    SetupUi();
}

// The run's requests end before the widgets they report to.
StockOutDialog::~StockOutDialog()
{
    // The controls keep a plain pointer to the operator, so the operator goes first and nothing
    // may call them in between. Deleting the controls by hand also removes them from the dialog's
    // children, so Qt does not delete them twice; for a dialog without orders the pointer is null
    // and the delete does nothing.
    m_operator.reset();
    delete m_controls;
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
    // Each call puts its second widget right after its first, so the pairs have to run in chain
    // order: start, cancel, company, number, merge, update, download. Swapping the calls would
    // break the chain.
    setTabOrder(m_OutStockBtn, m_CancelBtn);
    setTabOrder(m_CancelBtn, m_ExpressComboBox);
    setTabOrder(m_ExpressComboBox, m_AwbNoEdit);
    setTabOrder(m_AwbNoEdit, m_MergeOrder);
    setTabOrder(m_MergeOrder, m_UpdateLogisticsBtn);
    setTabOrder(m_UpdateLogisticsBtn, m_DownloadTemplateBtn);
    // Has to come last, since it writes to every labelled widget created above and in
    // NewLogisticsGroup.
    RetranslateUi();
}

// Creates the company and number widgets as children of the group box, so hiding the box for
// orders with waybills hides them too.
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

// Sets starting texts. Once orders arrive, Init replaces the title and the start button's text,
// and StockOutControls::Begin those of the merge box, its hint, the selection and the progress
// bar; the warning is hidden until a rule fills it.
void StockOutDialog::RetranslateUi()
{
    setWindowTitle(m_rules.Title());
    // The cast holds because NewLogisticsGroup stores a QGroupBox in m_groupBox; the member is a
    // plain QWidget as the controls need no more than that.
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
    // Rebuilt before Init, which takes the title, the start button's text and the controls'
    // behaviour from these rules.
    m_rules = StockOutRules(UserInfo::Instance()->GetUserType(), codOrders, hasWaybill);
    Init();
}

// The operator comes first because Begin already asks it for step and merge counts and connects to
// its signals.
void StockOutDialog::Init()
{
    CreateOperator();
    // The values follow the field order of StockOutControls::Widgets. The hint, the selection and
    // the warning are all QLabel pointers, so swapping them would still compile and put texts in
    // the wrong place. The nullptr is the preview, which this dialog does not have.
    m_controls = new StockOutControls({m_groupBox, m_ExpressComboBox, m_UpdateLogisticsBtn, m_AwbNoEdit,
                                       m_DownloadTemplateBtn, m_pGuaranteeValueCBox, m_MergeOrder, m_mergeHint,
                                       m_Infolabel, m_SFLabelInfo, m_OutStockBtn, nullptr, m_ProgressBar, m_CancelBtn},
                                      this);
    setWindowTitle(m_rules.Title());
    m_OutStockBtn->setText(m_rules.StartText());
    m_controls->Begin(m_rules, m_orders.size(), m_operator.data());
    m_OutStockBtn->setDefault(true);
    connect(m_OutStockBtn, &QPushButton::clicked, this, &StockOutDialog::OnOutStockBtnClicked);
}

// Runs before the controls connect to the same operator. Qt calls slots in connection order, so
// the order list hears of an order before the progress bar moves.
void StockOutDialog::CreateOperator()
{
    m_operator.reset(new StockOutPrintOprator(m_orders));
    StockOutPrintOprator *oprator = m_operator.data();
    connect(oprator, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            [this](qint64 orderId, int, int state, const QString &error) {
                emit OneOrderStockoutFinishedSignals(orderId, state, error);
            });
    connect(oprator, &StockOutPrintOprator::StockMessageSignal, this, &StockOutDialog::OnStockMessage);
    connect(oprator, &StockOutPrintOprator::UpdateWaybillSignals, this, &StockOutDialog::UpdateWaybillSignals);
    connect(oprator, &StockOutPrintOprator::UpdateErrorMessageSignals, this,
            &StockOutDialog::UpdateErrorMessageSignals);
}

// With numbers of their own the orders keep their companies: no checks, no
// company remembered.
void StockOutDialog::OnOutStockBtnClicked()
{
    // Counts the click itself, also when a check below stops the start.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticsCategory, kStockOutStatistic, 1);
    // Tested before CheckInput, which is meant for typed numbers. It is false for orders with
    // waybills, so those go on to the common start below.
    if (m_controls->IsPlatformExpress()) {
        StartPlatformExpress();
        return;
    }
    if (!m_rules.HasWaybill()) {
        if (!m_controls->CheckInput())
            return;
        m_controls->KeepCompany();
    }
    // Has to precede the start: it gives the operator the company, number and merge choice and
    // locks the widgets for the run.
    m_controls->HandOver(*m_operator);
    m_operator->StartStockOut();
}

// Needs a complete sender in place of a typed number. If the sender check fails, nothing has been
// stored or locked yet, so the user can correct it and click again.
void StockOutDialog::StartPlatformExpress()
{
    SENDER_INFO sender;
    if (!m_controls->ReadPlatformSender(sender))
        return;
    m_controls->KeepCompany();
    m_controls->HandOver(*m_operator);
    m_operator->StartPlatformExpressStockOut(sender);
}

// Writes to the label that also shows the selection, so a message replaces that text until
// OnRunFinished puts the result there.
void StockOutDialog::OnStockMessage(const QString &msg)
{
    core::ui::OutsideRichText::Show(m_Infolabel, msg);
}

// A frame never handed orders has no run to ask about.
void StockOutDialog::closeEvent(QCloseEvent *event)
{
    event->setAccepted(!m_controls || m_controls->ConfirmClose());
}

} // namespace trade
} // namespace Zentrova

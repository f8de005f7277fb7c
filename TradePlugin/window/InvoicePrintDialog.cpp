/*
 * Lets the user set up, preview and print slips for a list of orders, and shows how the run goes.
 * The constructor builds the form, but preview and print do nothing until SetOrders has created
 * the run and the controls that work on the same widgets. A print click locks the inputs, runs the
 * whole job inside the click handler and then writes the result. The cancel button has two roles:
 * it stops a run in progress and otherwise closes the surrounding dialog.
 */
#include "TradePlugin/window/InvoicePrintDialog.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/RunCloseQuestion.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/window/SlipPrintControls.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/network/config/AppPaths.h"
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

const int kSlipStatisticCategory = 1;
const int kSlipStatistic = 207002;

} // namespace

InvoicePrintDialog::InvoicePrintDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InvoicePrintDialog"));
    setWindowTitle(tr("打印出库单"));
    setFixedSize(513, 300);
    // Must come before the connects, which use the button pointers it sets.
    BuildForm();
    connect(m_previewBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnPreviewBtnClicked);
    connect(m_printBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnPrintBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnCancelBtnClicked);
}

InvoicePrintDialog::~InvoicePrintDialog() = default;

QPrintPreviewDialog *InvoicePrintDialog::Preview() const
{
    // Null until SetOrders has run, so callers have to check the result.
    return m_controls ? m_controls->Preview() : nullptr;
}

void InvoicePrintDialog::BuildForm()
{
    // These widgets are made here but driven by the SlipPrintControls object that SetOrders
    // creates later from the same m_slip.
    m_slip = SlipPrintControls::MakeWidgets(this);
    m_infoLabel = Named(new QLabel(this), "m_Infolabel");
    m_infoLabel->setMaximumHeight(25);
    m_progressBar = Named(new QProgressBar(this), "m_ProgressBar");
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_printBtn = Named(new QPushButton(tr("打印"), this), "m_PrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "m_CancelBtn");

    auto *grid = Named(new QGridLayout, "gridLayout");
    QLabel *printerCaption = Named(new QLabel(tr("当前打印机"), this), "label");
    QLabel *paperCaption = Named(new QLabel(tr("纸张类型     "), this), "label_2");
    printerCaption->setMinimumSize(60, 29);
    paperCaption->setMinimumSize(60, 29);
    grid->addWidget(printerCaption, 0, 0);
    grid->addWidget(m_slip.printer, 0, 1, 1, 2);
    grid->addWidget(m_slip.selectPrinter, 0, 3);
    grid->addWidget(paperCaption, 1, 0);
    grid->addWidget(m_slip.paper, 1, 1);
    grid->addWidget(m_slip.customized, 1, 2);
    // Column 4 holds no widget; it takes the spare width and keeps the controls in columns 0 to 3
    // together on the left.
    grid->setColumnStretch(4, 1);

    QGroupBox *offsets = PrintDialogParts::NewOffsetBox(this, m_slip.horizontal, m_slip.vertical);
    offsets->setMinimumSize(483, 70);

    auto *buttons = Named(PrintDialogParts::NewButtonRow(m_previewBtn, m_printBtn, m_cancelBtn), "horizontalLayout_2");
    buttons->setContentsMargins(0, 15, 0, 0);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_slip.remark);
    column->addWidget(offsets);
    column->addWidget(m_infoLabel);
    column->addWidget(m_progressBar);
    column->addLayout(buttons);
    // Each call places its second widget right after its first, so the four calls form one chain
    // from preview through printer, paper and remark to cancel.
    setTabOrder(m_previewBtn, m_slip.selectPrinter);
    setTabOrder(m_slip.selectPrinter, m_slip.paper);
    setTabOrder(m_slip.paper, m_slip.remark);
    setTabOrder(m_slip.remark, m_cancelBtn);
}

void InvoicePrintDialog::SetOrders(QList<qint64> &orderIds)
{
    // The test is on the run, not on the number of ids, so even an empty first list shuts out
    // later calls.
    if (m_run)
        return;
    QList<qint64> taken;
    // Leaves the caller's list empty, as the ids now belong to this dialog.
    taken.swap(orderIds);
    m_run = new SlipPrintRun(taken, this);
    m_controls = new SlipPrintControls(m_slip, m_run, this);
    connect(m_run, &SlipPrintRun::OneOrderStockoutPrintedSignals, this,
            &InvoicePrintDialog::OneOrderStockoutPrintedSignals);
    connect(m_run, &SlipPrintRun::OrderDone, this, &InvoicePrintDialog::OnOrderDone);
    // Comes last because it reads both m_controls and m_run.
    InitData();
}

void InvoicePrintDialog::InitData()
{
    m_controls->Restore();
    m_infoLabel->setText(tr("您选择了%1个订单").arg(m_run->OrderIds().size()));
    m_progressBar->setRange(0, m_run->OrderIds().size());
    // Qt fills in %v with the bar's value and %m with its maximum, so the value has to be the
    // number of the order being printed.
    m_progressBar->setFormat(tr("正在打印第%v订单，共%m个订单"));
}

void InvoicePrintDialog::OnPreviewBtnClicked()
{
    if (m_controls)
        m_controls->ShowPreview();
}

void InvoicePrintDialog::OnPrintBtnClicked()
{
    // Recorded ahead of the checks, so a click that prints nothing counts too.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kSlipStatisticCategory, kSlipStatistic, 1);
    // Testing m_run covers m_controls as well, since SetOrders sets the two together.
    if (!m_run || !m_controls->HasPrinterName())
        return;
    m_controls->Prepare(true);
    // The casts give the braced list a single element type, which the loop needs to deduce it. The
    // controls stay disabled after the run, so one dialog prints once.
    for (QWidget *control : {static_cast<QWidget *>(m_slip.selectPrinter), static_cast<QWidget *>(m_previewBtn),
                             static_cast<QWidget *>(m_printBtn), static_cast<QWidget *>(m_slip.paper)})
        control->setEnabled(false);
    // Starts at 1 because the text names the order in progress, not the number finished.
    m_progressBar->setValue(1);
    m_run->Print();
    // Relies on Print returning only when the run has ended, since it reads the final counts and
    // the cancelled state.
    FinishPrinting();
    // Also reached after a cancelled run, so the paper name is stored either way.
    m_controls->StorePaperName();
}

void InvoicePrintDialog::OnOrderDone()
{
    // With 3 orders the bar goes 1, 2, 3; the last step would give 4, which QProgressBar ignores
    // as out of range.
    m_progressBar->setValue(m_progressBar->value() + 1);
}

void InvoicePrintDialog::FinishPrinting()
{
    if (m_run->IsCancelled()) {
        m_progressBar->setFormat(tr("打印取消"));
        // OnCancelBtnClicked disabled the button when it asked for the stop; it is needed again to
        // close the dialog.
        m_cancelBtn->setEnabled(true);
    } else {
        m_progressBar->setFormat(tr("打印完成%p%"));
        // Failed orders count as handled: 2 printed and 1 failed out of 3 gives 3, shown as 100%.
        m_progressBar->setValue(m_run->Succeeded() + m_run->Failed());
    }
    m_infoLabel->setText(m_run->ResultText());
    m_cancelBtn->setText(tr("关闭"));
}

void InvoicePrintDialog::OnCancelBtnClicked()
{
    // During a run this blocks a second request until FinishPrinting enables the button again.
    m_cancelBtn->setEnabled(false);
    if (m_run && m_run->IsPrinting()) {
        m_run->Cancel();
        return;
    }
    core::ui::CloseParentDialog(this);
}

void InvoicePrintDialog::closeEvent(QCloseEvent *event)
{
    // A false answer makes Qt ignore the close, and the widget stays open.
    event->setAccepted(ConfirmCloseDuringRun(m_run, this));
}

} // namespace trade
} // namespace Zentrova

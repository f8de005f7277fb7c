/*
 * Shows how one-step processing advances while EasyProcessingRun does the work. The caller hands
 * over the orders before showing the window; showing it emits start, and the queued slot then
 * begins the run. The run's step, figure and progress signals update the labels and the bar, while
 * its per-order signals are passed on to listeners of this window. Closing is refused until the
 * run has stopped. ShowPrintPreview borrows the same run object to draw slips or waybills without
 * calling its Start.
 */
#include "TradePlugin/window/EasyProcessingProgressBar.h"

#include "TradePlugin/outstorage/EasyProcessingRun.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// Marks the current step. The step labels keep QLabel's automatic text format, which recognises
// the tag as rich text.
QString BoldStep(const QString &text)
{
    return QStringLiteral("<b>%1</b>").arg(text);
}

} // namespace

EasyProcessingProgressBar::EasyProcessingProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_run(new EasyProcessingRun(network::config::GetTradeIniPath(network::config::CurrentUid()), this))
{
    BuildForm();
    connect(m_closeButton, &QPushButton::clicked, this, &EasyProcessingProgressBar::OnClose);
    // Queued, so the window paints itself before the run takes the thread.
    connect(this, &EasyProcessingProgressBar::start, this, &EasyProcessingProgressBar::OnStart, Qt::QueuedConnection);
    connect(m_run, &EasyProcessingRun::StepChanged, this, &EasyProcessingProgressBar::OnStepChanged);
    connect(m_run, &EasyProcessingRun::FiguresChanged, this, &EasyProcessingProgressBar::OnFiguresChanged);
    connect(m_run, &EasyProcessingRun::ProgressChanged, this, &EasyProcessingProgressBar::OnProgressChanged);
    connect(m_run, &EasyProcessingRun::OneOrderStockoutFinishedSignals, this,
            &EasyProcessingProgressBar::OneOrderStockoutFinishedSignals);
    connect(m_run, &EasyProcessingRun::OneOrderStockoutPrintedSignals, this,
            &EasyProcessingProgressBar::OneOrderStockoutPrintedSignals);
    connect(m_run, &EasyProcessingRun::UpdateWaybillSignals, this, &EasyProcessingProgressBar::UpdateWaybillSignals);
    connect(m_run, &EasyProcessingRun::UpdateErrorMessageSignals, this,
            &EasyProcessingProgressBar::UpdateErrorMessageSignals);
    connect(m_run, &EasyProcessingRun::UpdateAwbPrintState, this, &EasyProcessingProgressBar::UpdateAwbPrintState);
}

EasyProcessingProgressBar::~EasyProcessingProgressBar()
{
    // The preview points to a printer obtained through m_run, so it is deleted here, before the
    // base class deletes the children, m_run among them.
    delete m_preview;
}

void EasyProcessingProgressBar::BuildForm()
{
    setObjectName(QStringLiteral("EasyProcessingProgressBar"));
    resize(596, 235);
    setWindowTitle(tr("处理结果"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(15, 15, 15, 15);
    auto *steps = new QHBoxLayout;
    steps->setObjectName(QStringLiteral("horizontalLayout"));
    m_invoiceLabel = Named(new QLabel(BoldStep(tr("出库")), this), QStringLiteral("invoiceLabel"));
    m_printExpressLabel = Named(new QLabel(tr("打印快递单"), this), QStringLiteral("printExpressLabel"));
    m_finishedLabel = Named(new QLabel(tr("完成"), this), QStringLiteral("finishedLabel"));
    steps->addWidget(m_invoiceLabel);
    steps->addWidget(Named(new QLabel(QStringLiteral("→"), this), QStringLiteral("label_3")));
    steps->addWidget(m_printExpressLabel);
    steps->addWidget(Named(new QLabel(QStringLiteral("→"), this), QStringLiteral("label_4")));
    steps->addWidget(m_finishedLabel);
    steps->addStretch();
    layout->addLayout(steps);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    layout->addWidget(m_progressBar);
    m_totalLabel = Named(new QLabel(tr("共选中 0 个订单"), this), QStringLiteral("totalResualLabel"));
    m_invoiceResultLabel =
        Named(new QLabel(tr("出库成功 0 个，失败 0 个"), this), QStringLiteral("invoiceResultLabel"));
    m_printInvoiceResultLabel =
        Named(new QLabel(tr("打印出库单成功 0 个，失败 0 个"), this), QStringLiteral("printInvoiceResultLabel"));
    m_printExpressResultLabel =
        Named(new QLabel(tr("打印快递单成功 0 个，失败 0 个"), this), QStringLiteral("printExpressResultLabel"));
    // Which orders failed and why: the marketplace's reasons are plain text.
    m_failureLabel = Named(new QLabel(QString(), this), QStringLiteral("failureLabel"));
    m_failureLabel->setTextFormat(Qt::PlainText);
    m_failureLabel->setWordWrap(true);
    m_failureLabel->setStyleSheet(QStringLiteral("color: red;"));
    m_failureLabel->hide();
    for (QLabel *label :
         {m_totalLabel, m_invoiceResultLabel, m_failureLabel, m_printInvoiceResultLabel, m_printExpressResultLabel})
        layout->addWidget(label);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_closeButton = new QPushButton(tr("关闭"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Call this before the window is shown, because OnStart displays the number of orders and starts
// the run with them. The reference is not const, so the caller's list may be changed.
void EasyProcessingProgressBar::SetOrders(QList<ORDER_LIST_STRUCT> &orders)
{
    m_run->SetOrders(orders);
}

void EasyProcessingProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The event also comes when the window is shown again, for instance after being minimised; the
    // check in OnStart deals with such repeats.
    emit start();
}

// Closing while the run is inside the operator would delete the window
// from within its own slot.
void EasyProcessingProgressBar::closeEvent(QCloseEvent *event)
{
    // The disabled close button does not keep the title bar from sending this event, so the run is
    // asked directly.
    if (m_run->IsRunning())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

// Returns plain text: OnStart wraps it in bold, and OnStepChanged sets it bare to take the bold
// away again.
QString EasyProcessingProgressBar::StockOutStepText() const
{
    return m_run->Settings().slips ? tr("出库并打印出库单") : tr("出库");
}

void EasyProcessingProgressBar::OnStart()
{
    // A repeated start does nothing while the run is going or once it has left the StockOut step,
    // so the orders are not processed twice.
    if (m_run->CurrentStep() != EasyProcessingRun::StockOut || m_run->IsRunning())
        return;
    m_invoiceLabel->setText(BoldStep(StockOutStepText()));
    m_printInvoiceResultLabel->setVisible(m_run->Settings().slips);
    m_totalLabel->setText(tr("共选中%1个订单").arg(m_run->Orders().size()));
    // Disabled before Start, since the run may reach its end inside that call; disabling it
    // afterwards would undo the enabling in OnStepChanged.
    m_closeButton->setEnabled(false);
    m_run->Start();
}

// Moves the bold from label to label. A step other than Waybills is taken as the end, which makes
// the close button usable again.
void EasyProcessingProgressBar::OnStepChanged(int step)
{
    m_invoiceLabel->setText(StockOutStepText());
    if (step == EasyProcessingRun::Waybills) {
        m_printExpressLabel->setText(BoldStep(tr("打印快递单")));
        return;
    }
    m_printExpressLabel->setText(tr("打印快递单"));
    m_finishedLabel->setText(BoldStep(tr("完成")));
    m_closeButton->setEnabled(true);
}

// Takes the finished lines from the run instead of counting here, so repeated calls do no harm.
// The failure label takes up no room while there are no failures.
void EasyProcessingProgressBar::OnFiguresChanged()
{
    m_invoiceResultLabel->setText(m_run->StockOutLine());
    const QStringList failures = m_run->FailureLines();
    m_failureLabel->setText(failures.join(QLatin1Char('\n')));
    m_failureLabel->setVisible(!failures.isEmpty());
    m_printInvoiceResultLabel->setText(m_run->SlipLine());
    m_printExpressResultLabel->setText(m_run->WaybillLine());
}

void EasyProcessingProgressBar::OnProgressChanged(int value, int maximum)
{
    // The range comes first because QProgressBar ignores a value outside it: with a range still at
    // 0 to 100, a value of 180 out of 250 would be lost. A maximum of 0 turns the bar into a busy
    // indicator.
    m_progressBar->setRange(0, maximum);
    m_progressBar->setValue(value);
}

void EasyProcessingProgressBar::OnClose()
{
    core::ui::AcceptParentDialog(this);
}

// Kind 0 previews the slips and kind 1 the waybills; another value returns before an existing
// preview is touched.
void EasyProcessingProgressBar::ShowPrintPreview(int kind)
{
    if (kind != 0 && kind != 1)
        return;
    // The old preview still points to the printer it was opened with, so it goes before a printer
    // is prepared again.
    delete m_preview;
    QPrinter *printer = kind == 0 ? m_run->PrepareSlipPrinter()->GetPrinter() : m_run->CreateWaybillPrinter()->GetPrinter();
    m_preview = new QPrintPreviewDialog(printer, this, Qt::WindowMaximizeButtonHint);
    m_preview->setWindowTitle(tr("打印预览"));
    PrintDialogParts::PreparePreview(m_preview);
    // Connected before the dialog is shown, as showing it makes it request its pages. The run then
    // paints them on the printer passed with the signal.
    if (kind == 0)
        connect(m_preview, &QPrintPreviewDialog::paintRequested, m_run, &EasyProcessingRun::PreviewSlips);
    else
        connect(m_preview, &QPrintPreviewDialog::paintRequested, m_run, &EasyProcessingRun::PreviewWaybills);
    connect(m_preview, &QDialog::finished, this, &EasyProcessingProgressBar::PreviewClosed);
    // Modal, but shown without exec: this function returns at once, and PreviewClosed reports the
    // end. The dialog therefore stays in m_preview until the next preview or the destructor
    // deletes it.
    m_preview->setWindowModality(Qt::ApplicationModal);
    m_preview->showMaximized();
}

} // namespace trade
} // namespace Zentrova

/*
 * Shows the choices for printing picking lists and follows one print run, while the run object
 * holds the orders, the printer and the counts. SetOrders() hands the orders over and fills the
 * controls. Preview and print both go through CreatePrinter(), which passes the chosen printer
 * name and paper to the run. During printing the run's printer reports each order back to the
 * progress bar, and ShowPrintResult() closes the run on screen.
 */
#include "TradePlugin/window/PickingPrintDialog.h"

#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/printing/PickingPrintRun.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/window/RunCloseQuestion.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// Makes a new item on each call, since the layout that receives it takes ownership and deletes it.
QSpacerItem *Spring()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

PickingPrintDialog::PickingPrintDialog(QWidget *parent)
    : QFrame(parent)
    , m_run(new PickingPrintRun(this))
{
    SetupUi();
    connect(m_SelectPrintBtn, &QPushButton::clicked, this, &PickingPrintDialog::OnSelectPrintBtnClicked);
    connect(m_PreviewBtn, &QPushButton::clicked, this, &PickingPrintDialog::OnPreviewBtnClicked);
    connect(m_PrintBtn, &QPushButton::clicked, this, &PickingPrintDialog::OnPrintBtnClicked);
    connect(m_CancelBtn, &QPushButton::clicked, this, &PickingPrintDialog::OnCancelBtnClicked);
    // The run can make a new printer later, so the order signal is connected for each one as it is
    // made, not once here.
    connect(m_run, &PickingPrintRun::PrinterMade, this, [this](PickingPrinter *printer) {
        connect(printer, &PickingPrinter::OneOrderPickingPrintedSignal, this,
                &PickingPrintDialog::OnOneOrderPickingPrintedSignal);
    });
}

// The preview draws on the run's printer, so it goes first.
PickingPrintDialog::~PickingPrintDialog()
{
    delete m_previewDialog;
}

// Creates the widgets and layouts without texts; RetranslateUi() at the end needs all of them to
// exist. The info label and the progress format wait for Init(), because they depend on the
// orders.
void PickingPrintDialog::SetupUi()
{
    setObjectName(QStringLiteral("PickingPrintDialog"));
    setFixedSize(513, 216);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    // Only the bottom margin is left as the style gives it.
    outer->setContentsMargins(15, 15, 15, outer->contentsMargins().bottom());
    auto *rows = new QGridLayout;
    rows->setObjectName(QStringLiteral("gridLayout_2"));
    auto *choice = new QGridLayout;
    choice->setObjectName(QStringLiteral("gridLayout"));
    choice->setHorizontalSpacing(6);
    choice->setVerticalSpacing(10);
    choice->setColumnStretch(1, 5);
    m_labels = {new QLabel(this), new QLabel(this)};
    m_labels.at(0)->setObjectName(QStringLiteral("label"));
    m_labels.at(1)->setObjectName(QStringLiteral("label_2"));
    m_PrinterEdit = new QLineEdit(this);
    m_PrinterEdit->setObjectName(QStringLiteral("m_PrinterEdit"));
    m_SelectPrintBtn = Named(new QPushButton(this), "m_SelectPrintBtn");
    m_PaperTypeCombo = new QComboBox(this);
    m_PaperTypeCombo->setObjectName(QStringLiteral("m_PaperTypeCombo"));
    choice->addWidget(m_labels.at(0), 0, 0);
    choice->addWidget(m_PrinterEdit, 0, 1);
    choice->addWidget(m_SelectPrintBtn, 0, 2);
    choice->addWidget(m_labels.at(1), 1, 0);
    choice->addWidget(m_PaperTypeCombo, 1, 1);
    choice->addItem(Spring(), 1, 2);
    rows->addLayout(choice, 0, 0);
    m_Infolabel = new QLabel(this);
    m_Infolabel->setObjectName(QStringLiteral("m_Infolabel"));
    rows->addWidget(m_Infolabel, 1, 0);
    m_ProgressBar = new QProgressBar(this);
    m_ProgressBar->setObjectName(QStringLiteral("m_ProgressBar"));
    m_ProgressBar->setValue(0);
    m_ProgressBar->setAlignment(Qt::AlignCenter);
    m_ProgressBar->setOrientation(Qt::Horizontal);
    rows->addWidget(m_ProgressBar, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_PreviewBtn = Named(new QPushButton(this), "m_PreviewBtn");
    m_PrintBtn = Named(new QPushButton(this), "m_PrintBtn");
    m_CancelBtn = Named(new QPushButton(this), "m_CancelBtn");
    buttons->addWidget(m_PreviewBtn);
    buttons->addItem(Spring());
    buttons->addWidget(m_PrintBtn);
    buttons->addItem(Spring());
    buttons->addWidget(m_CancelBtn);
    rows->addLayout(buttons, 3, 0);
    outer->addLayout(rows, 0, 0);
    RetranslateUi();
}

void PickingPrintDialog::RetranslateUi()
{
    setWindowTitle(tr("打印配货单"));
    m_labels.at(0)->setText(tr("当前打印机"));
    m_labels.at(1)->setText(tr("纸张类型"));
    m_SelectPrintBtn->setText(tr("选择打印机"));
    m_PreviewBtn->setText(tr("打印预览"));
    m_PrintBtn->setText(tr("打印"));
    m_CancelBtn->setText(tr("取消"));
}

void PickingPrintDialog::SetOrders(QList<qint64> &orderIds)
{
    // A refused call must not run Init(), which would reset the printer name, the paper and the
    // progress range.
    if (m_run->TakeOrders(orderIds))
        Init();
}

void PickingPrintDialog::Init()
{
    m_PrinterEdit->setText(m_run->StoredPrinter());
    m_Infolabel->setText(tr("您选择了%1个订单").arg(m_run->OrderIds().size()));
    FillPaperTypes();
    RestorePaperType();
    InitProgressBar();
}

void PickingPrintDialog::FillPaperTypes()
{
    m_PaperTypeCombo->clear();
    // The code is kept as item data for CreatePrinter(). The text is what gets stored and looked
    // up again, so a changed text no longer matches a stored choice.
    for (const SlipPaper &paper : SlipPapers::Picking())
        m_PaperTypeCombo->addItem(paper.text, paper.code);
}

void PickingPrintDialog::RestorePaperType()
{
    if (m_PaperTypeCombo->count() == 0)
        return;
    const int stored = m_PaperTypeCombo->findText(m_run->StoredPaperName(), Qt::MatchExactly);
    // findText() gives -1 for a name that is not in the list, and qMax(-1, 0) then selects the
    // first paper.
    m_PaperTypeCombo->setCurrentIndex(qMax(stored, 0));
}

void PickingPrintDialog::InitProgressBar()
{
    m_ProgressBar->setMinimum(0);
    m_ProgressBar->setMaximum(m_run->OrderIds().size());
    // Qt puts the current value in place of %v and the number of steps in place of %m. As the
    // minimum is 0, %m equals the number of orders.
    m_ProgressBar->setFormat(tr("正在打印第%v订单，共%m个订单"));
}

// Preparing may replace the QPrinter a preview draws on: no preview outlives it.
void PickingPrintDialog::CreatePrinter(bool apply)
{
    delete m_previewDialog;
    m_previewDialog = nullptr;
    m_run->PreparePrinter(m_PrinterEdit->text(), m_PaperTypeCombo->currentData().toInt(),
                          m_PaperTypeCombo->currentText(), apply);
}

void PickingPrintDialog::OnSelectPrintBtnClicked()
{
    // A QPrinter must exist before the print dialog can open on it.
    CreatePrinter(false);
    const QString name = PrintDialogParts::ChoosePrinterName(m_run->Printer()->GetPrinter(), this);
    // A cancelled choice leaves both the shown and the stored printer name as they were.
    if (name.isEmpty())
        return;
    m_PrinterEdit->setText(name);
    m_run->StorePrinter(name);
}

void PickingPrintDialog::OnPreviewBtnClicked()
{
    if (!PrintDialogParts::HasPrinterName(m_PrinterEdit->text(), this))
        return;
    // CreatePreviewDialog() keeps an existing preview, so the old one must go first for a changed
    // printer or paper to show. It is deleted before DropPrinter() because it draws on that
    // printer.
    if (m_previewDialog) {
        delete m_previewDialog;
        m_previewDialog = nullptr;
        m_run->DropPrinter();
    }
    CreatePreviewDialog();
    // Modality set on a shown window would not hold.
    m_previewDialog->setWindowModality(Qt::ApplicationModal);
    m_previewDialog->showMaximized();
    m_run->StorePaperName(m_PaperTypeCombo->currentText());
}

void PickingPrintDialog::CreatePreviewDialog()
{
    if (m_previewDialog)
        return;
    CreatePrinter(true);
    m_previewDialog = PrintDialogParts::NewPrintPreview(
        m_run->Printer()->GetPrinter(), this, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    connect(m_previewDialog, &QPrintPreviewDialog::paintRequested, this, &PickingPrintDialog::OnPreviewPaintRequested);
}

// The argument is unused: the preview was built on the run's own QPrinter, and PreviewOrders()
// draws through the object that holds it.
void PickingPrintDialog::OnPreviewPaintRequested(QPrinter *)
{
    if (m_run->Printer())
        m_run->Printer()->PreviewOrders(m_run->OrderIds());
}

void PickingPrintDialog::OnPrintBtnClicked()
{
    if (!PrintDialogParts::HasPrinterName(m_PrinterEdit->text(), this))
        return;
    CreatePrinter(true);
    // The controls are not enabled again, since the dialog prints one run. Cancel stays usable.
    for (QWidget *control : QList<QWidget *>{m_SelectPrintBtn, m_PreviewBtn, m_PrintBtn, m_PaperTypeCombo})
        control->setEnabled(false);
    // The bar shows the order being printed, not the number finished. With 3 orders it starts at 1
    // and two results bring it to 3; the third asks for 4, which QProgressBar ignores as out of
    // range.
    m_ProgressBar->setValue(1);
    m_run->Print();
    // Print() returns when the run is over, so the counts read here are final.
    ShowPrintResult();
    m_run->StorePaperName(m_PaperTypeCombo->currentText());
}

void PickingPrintDialog::OnOneOrderPickingPrintedSignal(qint64 orderId, bool bSuc)
{
    // Only a result that the run counts moves the bar.
    if (m_run->Count(orderId, bSuc))
        m_ProgressBar->setValue(m_ProgressBar->value() + 1);
}

void PickingPrintDialog::ShowPrintResult()
{
    if (m_run->IsCancelled()) {
        m_ProgressBar->setFormat(tr("打印取消"));
        // OnCancelBtnClicked() disabled the button when it cancelled the run. Without this it
        // could not serve as the close button.
        m_CancelBtn->setEnabled(true);
    } else {
        m_ProgressBar->setFormat(tr("打印完成%p%"));
        // Now the bar counts finished orders, failed ones included: 2 printed and 1 failed out of
        // 3 give 3, and %p shows 100.
        m_ProgressBar->setValue(m_run->Succeeded() + m_run->Failed());
    }
    m_Infolabel->setText(m_run->ResultText());
    m_CancelBtn->setText(tr("关闭"));
}

void PickingPrintDialog::OnCancelBtnClicked()
{
    // Disabled at once so that a second click cannot repeat the cancel or the close.
    m_CancelBtn->setEnabled(false);
    if (m_run->IsPrinting())
        m_run->Cancel();
    else
        core::ui::CloseParentDialog(this);
}

// Refusing the event keeps the dialog open while its run goes on.
void PickingPrintDialog::closeEvent(QCloseEvent *event)
{
    event->setAccepted(ConfirmCloseDuringRun(m_run, this));
}

} // namespace trade
} // namespace Zentrova

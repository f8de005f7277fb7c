/*
 * Takes overseas orders out of storage and prints their slips in the same run, after the user has
 * picked a printer and a paper type. SetOrders() starts everything: it loads the stored choices
 * and creates the slip run and the operator, and until then the printer, preview and start buttons
 * do nothing. Choosing a printer, previewing and running each pass the current choices to m_slips
 * first, so all three work from what the form shows. The run itself, its progress and its counts
 * come from the base frame.
 */
#include "TradePlugin/window/AbroadStockoutPrintDialog.h"

#include "TradePlugin/commands/OrderCommandChecks.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/network/config/AppPaths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

AbroadStockoutPrintDialog::AbroadStockoutPrintDialog(QWidget *parent)
    : AbroadStockoutFrame(parent)
{
    setObjectName(QStringLiteral("AbroadStockoutPrintDialog"));
    setWindowTitle(tr("境外出库并打印"));
    setFixedSize(500, 230);
    BuildForm();
    SetRunWidgets(m_pInfolabel, m_pPrintProgressBar, m_pCancelBtn);
    connect(m_pSelectPrintBtn, &QPushButton::clicked, this, &AbroadStockoutPrintDialog::OnSelectPrintBtnClicked);
    connect(m_pPreviewBtn, &QPushButton::clicked, this, &AbroadStockoutPrintDialog::OnPreviewBtnClicked);
    connect(m_pStockOutPrintBtn, &QPushButton::clicked, this, &AbroadStockoutPrintDialog::OnOutPrintBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &AbroadStockoutPrintDialog::OnCancelBtnClicked);
    connect(m_pCustomizedBtn, &QPushButton::clicked, this, &AbroadStockoutPrintDialog::OnShowTemplateDlgBtnClicked);
    // Connected before the list is filled, so FillPaperTypes() and RestorePaperType() also set the
    // state of the template button through this slot.
    connect(m_pPaperTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AbroadStockoutPrintDialog::OnSelectPaperTypeChanged);
}

AbroadStockoutPrintDialog::~AbroadStockoutPrintDialog()
{
    // The preview paints through m_slips, which was created with this dialog as its parent.
    // Deleting the preview here ends it before the base destructors delete the dialog's children;
    // with no preview, nothing happens.
    delete m_preview;
}

void AbroadStockoutPrintDialog::BuildForm()
{
    m_pPrinterEdit = Named(new QLineEdit(this), "m_pPrinterEdit");
    m_pPrinterEdit->setReadOnly(true);
    // The name is not typed: it comes from the settings or from the printer choice, so the field
    // takes no focus either.
    m_pPrinterEdit->setFocusPolicy(Qt::NoFocus);
    m_pSelectPrintBtn = Named(new QPushButton(tr("设置打印机"), this), "m_pSelectPrintBtn");
    m_pPaperTypeCombo = Named(new QComboBox(this), "m_pPaperTypeCombo");
    // Wide enough for its longest entry: a template's name is never cut.
    m_pPaperTypeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pCustomizedBtn = Named(new QPushButton(tr("自定义模板"), this), "m_pCustomizedBtn");
    m_pInfolabel = Named(new QLabel(tr("出库完成，成功%1个订单，失败%2个订单"), this), "m_pInfolabel");
    m_pPrintProgressBar = Named(new QProgressBar(this), "m_pPrintProgressBar");
    m_pPrintProgressBar->setFixedHeight(20);
    m_pPrintProgressBar->setAlignment(Qt::AlignCenter);
    m_pPrintProgressBar->setValue(0);
    m_pPrintProgressBar->setFormat(tr("正在出库第%v订单，共%m个订单"));
    m_pPreviewBtn = Named(new QPushButton(tr("打印预览"), this), "m_pPreviewBtn");
    m_pStockOutPrintBtn = Named(new QPushButton(tr("出库并打印"), this), "m_pStockOutPrintBtn");
    m_pCancelBtn = Named(new QPushButton(tr("取消"), this), "m_pCancelBtn");

    auto *grid = new QGridLayout;
    auto *printerLabel = Named(new QLabel(tr("当前打印机   "), this), "m_pPrinterLabel");
    printerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(printerLabel, 0, 0);
    grid->addWidget(m_pPrinterEdit, 0, 1, 1, 2);
    grid->addWidget(m_pSelectPrintBtn, 0, 3);
    grid->addWidget(Named(new QLabel(tr("纸张类型    "), this), "m_pPaperType"), 1, 0);
    grid->addWidget(m_pPaperTypeCombo, 1, 1);
    grid->addWidget(m_pCustomizedBtn, 1, 2);
    // Column 4 holds nothing. As the one column with a stretch it takes the spare width and keeps
    // the others together on the left.
    grid->setColumnStretch(4, 1);

    QHBoxLayout *buttons = PrintDialogParts::NewButtonRow(m_pPreviewBtn, m_pStockOutPrintBtn, m_pCancelBtn);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_pInfolabel);
    column->addWidget(m_pPrintProgressBar);
    column->addLayout(buttons);
}

void AbroadStockoutPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders)
{
    // Orders already held are never replaced; a later call returns here and leaves the caller's
    // list untouched.
    if (!m_orders.isEmpty())
        return;
    // The caller's list is emptied by the swap: 3 orders passed in end up in m_orders, and the
    // caller keeps 0.
    m_orders.swap(orders);
    Init();
}

void AbroadStockoutPrintDialog::Init()
{
    // The settings come first, because the printer name below and RestorePaperType() read them.
    m_settings.reset(new SlipPrintSettings(network::config::GetTradeIniPath(CurrentUid())));
    m_pPrinterEdit->setText(m_settings->Printer());
    m_pInfolabel->setText(tr("您选择了%1个订单").arg(m_orders.size()));
    m_slips = new SlipPrintRun(OrderCommandChecks::OrderIds(m_orders), this);
    CreateOperator();
    // CreateOperator() connects just the signals both dialogs share, so the print result is
    // connected here, on the operator that Run() will reuse.
    connect(m_operator.data(), &StockOutPrintOprator::OneStockOutPrintSignal, this,
            &AbroadStockoutPrintDialog::OneOrderStockoutPrintedSignals);
    FillPaperTypes();
    RestorePaperType();
    InitProgress();
}

void AbroadStockoutPrintDialog::FillPaperTypes()
{
    m_pPaperTypeCombo->clear();
    // The code travels as item data; the later checks for the custom paper compare this code, not
    // the visible text.
    for (const SlipPaper &paper : SlipPapers::Overseas())
        m_pPaperTypeCombo->addItem(paper.text, paper.code);
}

// The stored entry, whatever its case; the first entry when it is gone.
void AbroadStockoutPrintDialog::RestorePaperType()
{
    const QString stored = m_settings->PaperName();
    // findText() gives -1 for a name not in the list, which qMax() turns into 0; a match at index
    // 2 stays 2.
    m_pPaperTypeCombo->setCurrentIndex(qMax(0, m_pPaperTypeCombo->findText(stored, Qt::MatchFixedString)));
}

void AbroadStockoutPrintDialog::OnSelectPaperTypeChanged(int index)
{
    // An index of -1 means no selection and disables the button.
    m_pCustomizedBtn->setEnabled(index >= 0 && m_pPaperTypeCombo->itemData(index).toInt() == SlipPapers::Custom);
}

void AbroadStockoutPrintDialog::PrepareInvoicePrinter()
{
    SlipPrintRun::Choice choice;
    choice.printerName = m_pPrinterEdit->text();
    choice.paperType = m_pPaperTypeCombo->currentData().toInt();
    choice.paperName = SlipPapers::PaperName(m_pPaperTypeCombo->currentText());
    m_slips->Prepare(choice, true);
}

void AbroadStockoutPrintDialog::OnSelectPrintBtnClicked()
{
    if (!m_slips)
        return;
    // The chooser below works on the slip printer's QPrinter, so that has to be prepared first.
    PrepareInvoicePrinter();
    const QString name = PrintDialogParts::ChoosePrinterName(m_slips->Printer()->GetPrinter(), this);
    // An empty name means nothing was chosen; the field and the stored printer keep their values.
    if (name.isEmpty())
        return;
    m_pPrinterEdit->setText(name);
    m_settings->SetPrinter(name);
}

void AbroadStockoutPrintDialog::OnPreviewBtnClicked()
{
    if (!m_slips || !PrintDialogParts::HasPrinterName(m_pPrinterEdit->text(), this))
        return;
    if (m_preview) {
        m_slips->DropPrinter();
        delete m_preview;
        m_preview = nullptr;
    }
    CreatePreviewDialog();
    // Modality has to be set before the window is shown. showMaximized() returns at once, unlike
    // exec(), so the preview is kept in m_preview until the next preview or the destructor.
    m_preview->setWindowModality(Qt::ApplicationModal);
    m_preview->showMaximized();
    StorePaperName();
}

void AbroadStockoutPrintDialog::CreatePreviewDialog()
{
    PrepareInvoicePrinter();
    m_preview = PrintDialogParts::NewPrintPreview(m_slips->Printer()->GetPrinter(), this, Qt::WindowMaximizeButtonHint);
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, &AbroadStockoutPrintDialog::OnPreviewPaintRequested);
}

// The preview was built on the slip printer's own printer.
void AbroadStockoutPrintDialog::OnPreviewPaintRequested(QPrinter *printer)
{
    // The signal comes each time the preview needs its pages, not just once, so every call draws
    // all the orders again from their ids.
    Q_UNUSED(printer)
    if (m_slips && m_slips->Printer())
        m_slips->Printer()->PreviewOrders(m_slips->OrderIds());
}

void AbroadStockoutPrintDialog::OnOutPrintBtnClicked()
{
    if (!m_slips || !PrintDialogParts::HasPrinterName(m_pPrinterEdit->text(), this))
        return;
    // Must come before StartRun(), which hands the prepared printer to the operator.
    PrepareInvoicePrinter();
    StartRun();
    StorePaperName();
}

void AbroadStockoutPrintDialog::StartRun()
{
    m_operator->SetPrinter(true, m_slips->SharedPrinter());
    // The casts give the list one element type, which the loop needs. Nothing enables these
    // controls again, so the printer and paper chosen for the run stay fixed and no second run can
    // be started.
    for (QWidget *control : {static_cast<QWidget *>(m_pStockOutPrintBtn), static_cast<QWidget *>(m_pSelectPrintBtn),
                             static_cast<QWidget *>(m_pPreviewBtn), static_cast<QWidget *>(m_pPaperTypeCombo)})
        control->setEnabled(false);
    Run();
}

void AbroadStockoutPrintDialog::StorePaperName()
{
    // Stores the text as displayed, not the result of SlipPapers::PaperName(), because
    // RestorePaperType() looks it up among the displayed entries.
    m_settings->SetPaperName(m_pPaperTypeCombo->currentText());
}

void AbroadStockoutPrintDialog::OnCancelBtnClicked()
{
    // With a run going on, the dialog stays open after the stop request so that the final counts
    // can be read; the next press after that report closes it.
    if (!StopRun())
        core::ui::CloseParentDialog(this);
}

void AbroadStockoutPrintDialog::OnShowTemplateDlgBtnClicked()
{
    // Checked here as well as through the button's state, since the template editor applies to the
    // custom paper alone.
    if (m_pPaperTypeCombo->currentData().toInt() != SlipPapers::Custom)
        return;
    // exec() blocks until the editor is closed, and the scoped pointer then deletes the dialog.
    QScopedPointer<core::ui::BaseDialog<InvoiceTemplateDlg>> dialog(new core::ui::BaseDialog<InvoiceTemplateDlg>(this));
    dialog->setMinimumSize(1024, 600);
    if (dialog->Content())
        dialog->Content()->InitTemplate(SlipPapers::PaperName(m_pPaperTypeCombo->currentText()));
    dialog->exec();
}

} // namespace trade
} // namespace Zentrova

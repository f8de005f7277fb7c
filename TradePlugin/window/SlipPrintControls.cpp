/*
 * Ties the widgets passed to the constructor to a print run and to the user's stored print
 * settings. Restore has to run before Prepare, because it creates m_settings. After that the
 * widgets hold the current choice: Prepare gathers it and hands it to the run, whose printer then
 * serves the printer dialog and the preview. The template editor can change the paper list, so the
 * list is refilled and the paper selected again after it closes.
 */
#include "TradePlugin/window/SlipPrintControls.h"

#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/network/config/AppPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace Zentrova {
namespace trade {

using core::ui::Named;

SlipPrintControls::Widgets SlipPrintControls::MakeWidgets(QWidget *parent)
{
    Widgets widgets;
    widgets.printer = Named(new QLineEdit(parent), "m_PrinterEdit");
    // The name isn't typed: it comes from the settings or from the printer dialog.
    widgets.printer->setReadOnly(true);
    widgets.printer->setFocusPolicy(Qt::NoFocus);
    widgets.selectPrinter = Named(new QPushButton(tr("选择打印机"), parent), "m_SelectPrintBtn");
    widgets.paper = Named(new QComboBox(parent), "m_PaperTypeCombo");
    widgets.customized = Named(new QPushButton(tr("自定义模板"), parent), "m_pCustomizedBtn");
    widgets.remark = Named(new QCheckBox(tr("打印商家备注"), parent), "RemarkCheckBox");
    widgets.horizontal = Named(new QLineEdit(parent), "m_HorizontalEdit");
    widgets.vertical = Named(new QLineEdit(parent), "m_VerticalEdit");
    widgets.horizontal->setMaximumSize(50, 26);
    widgets.vertical->setMaximumSize(50, 26);
    return widgets;
}

// dialog becomes the QObject parent and so deletes the controls. run is only borrowed and must
// stay valid while they are in use.
SlipPrintControls::SlipPrintControls(const Widgets &widgets, SlipPrintRun *run, QWidget *dialog)
    : QObject(dialog)
    , m_widgets(widgets)
    , m_run(run)
    , m_dialog(dialog)
{
    connect(m_widgets.selectPrinter, &QPushButton::clicked, this, &SlipPrintControls::OnSelectPrinter);
    connect(m_widgets.customized, &QPushButton::clicked, this, &SlipPrintControls::OnEditTemplate);
    connect(m_widgets.paper, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SlipPrintControls::OnPaperChanged);
}

// The preview goes first: it draws with the run's printer.
SlipPrintControls::~SlipPrintControls()
{
    delete m_preview;
}

void SlipPrintControls::Restore()
{
    PrintDialogParts::AcceptOffsets(m_widgets.horizontal);
    PrintDialogParts::AcceptOffsets(m_widgets.vertical);
    // A repeated Restore builds new settings for the uid current at that time. Until the first
    // one, the printer and preview handlers return without doing anything.
    m_settings.reset(new SlipPrintSettings(network::config::GetTradeIniPath(CurrentUid())));
    m_widgets.horizontal->setText(m_settings->HorizontalOffset());
    m_widgets.vertical->setText(m_settings->VerticalOffset());
    m_widgets.printer->setText(m_settings->Printer());
    // The list must be filled before the stored paper name can be looked up in it.
    FillPaperTypes();
    SelectPaper(m_settings->PaperName());
}

void SlipPrintControls::FillPaperTypes()
{
    // Clearing a filled list reports index -1, and the first item added becomes current, so
    // OnPaperChanged already runs during the fill.
    m_widgets.paper->clear();
    const int userType = UserInfo::Instance()->GetUserType();
    for (const SlipPaper &paper : SlipPapers::All(userType))
        m_widgets.paper->addItem(paper.text, paper.code);
    const bool custom = SlipPapers::OffersCustom(userType);
    m_widgets.remark->setVisible(custom);
    m_widgets.customized->setVisible(custom);
    if (!custom)
        m_widgets.remark->setChecked(false);
}

void SlipPrintControls::SelectPaper(const QString &text)
{
    // MatchFixedString alone ignores case, hence the second flag. A name not in the list gives -1,
    // which qMax turns into 0, the first paper.
    m_widgets.paper->setCurrentIndex(
        qMax(0, m_widgets.paper->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive)));
}

void SlipPrintControls::OnPaperChanged(int index)
{
    // Template and remark exclude each other: the custom paper enables the template button and
    // unticks the remark, another paper does the reverse and ticks it. Index -1 counts as not
    // custom.
    const bool custom = index >= 0 && m_widgets.paper->itemData(index).toInt() == SlipPapers::Custom;
    m_widgets.customized->setEnabled(custom);
    m_widgets.remark->setEnabled(!custom);
    m_widgets.remark->setChecked(!custom);
}

void SlipPrintControls::Prepare(bool apply)
{
    SlipPrintRun::Choice choice;
    choice.printerName = m_widgets.printer->text();
    choice.paperType = m_widgets.paper->currentData().toInt();
    choice.paperName = SlipPapers::PaperName(m_widgets.paper->currentText());
    // Text that isn't a number gives an offset of 0; "1.5" gives 1.5 mm.
    choice.horizontalOffsetMm = m_widgets.horizontal->text().toFloat();
    choice.verticalOffsetMm = m_widgets.vertical->text().toFloat();
    choice.printRemark = m_widgets.remark->isChecked();
    // The offsets are stored as typed, not as the converted numbers. The paper name isn't stored
    // here but through StorePaperName.
    m_settings->SetOffsets(m_widgets.horizontal->text(), m_widgets.vertical->text());
    m_run->Prepare(choice, apply);
}

void SlipPrintControls::OnSelectPrinter()
{
    if (!m_settings)
        return;
    // Comes first because the printer dialog below works on the run's printer.
    Prepare(false);
    const QString name = PrintDialogParts::ChoosePrinterName(m_run->Printer()->GetPrinter(), m_dialog);
    // An empty name leaves both the field and the stored printer as they were.
    if (name.isEmpty())
        return;
    m_widgets.printer->setText(name);
    m_settings->SetPrinter(name);
}

bool SlipPrintControls::HasPrinterName()
{
    return PrintDialogParts::HasPrinterName(m_widgets.printer->text(), m_dialog);
}

// A preview always draws with a printer made for it.
void SlipPrintControls::ShowPreview()
{
    if (!m_settings || !HasPrinterName())
        return;
    // The order matters: the old preview goes before the printer it draws with, and Prepare
    // follows DropPrinter so that it doesn't work on the old printer.
    delete m_preview;
    m_run->DropPrinter();
    Prepare(true);
    m_preview =
        PrintDialogParts::NewPrintPreview(m_run->Printer()->GetPrinter(), m_dialog, Qt::WindowMaximizeButtonHint);
    // Connected before the window is shown, because showing it asks for the first painting.
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, &SlipPrintControls::OnPaintRequested);
    m_preview->setWindowModality(Qt::ApplicationModal);
    m_preview->showMaximized();
    StorePaperName();
}

void SlipPrintControls::OnPaintRequested(QPrinter *)
{
    // The preview can ask for a painting while the run holds no printer; nothing is drawn then.
    if (m_run->Printer())
        m_run->Printer()->PreviewOrders(m_run->OrderIds());
}

void SlipPrintControls::StorePaperName()
{
    if (m_settings)
        m_settings->SetPaperName(m_widgets.paper->currentText());
}

void SlipPrintControls::OnEditTemplate()
{
    if (m_widgets.paper->currentData().toInt() != SlipPapers::Custom)
        return;
    QScopedPointer<core::ui::BaseDialog<InvoiceTemplateDlg>> dialog(new core::ui::BaseDialog<InvoiceTemplateDlg>(m_dialog));
    dialog->setMinimumSize(1024, 600);
    // The template is loaded before exec, so the editor opens with the selected paper.
    if (dialog->Content())
        dialog->Content()->InitTemplate(SlipPapers::PaperName(m_widgets.paper->currentText()));
    // Stored before the editor opens, because the refill below loses the selection and SelectPaper
    // needs the name to restore it. If the paper is no longer listed by then, the first one is
    // selected.
    StorePaperName();
    dialog->exec();
    InvoiceTemplateStore::Instance()->Clear();
    FillPaperTypes();
    SelectPaper(m_settings ? m_settings->PaperName() : QString());
}

} // namespace trade
} // namespace Zentrova

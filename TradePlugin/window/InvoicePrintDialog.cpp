#include "TradePlugin/window/InvoicePrintDialog.h"

#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/dialogs/PrinterChoice.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/SlipPrintRun.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/widgets/PrintPreviewSetup.h"
#include "TradePlugin/window/InvoiceTemplateDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const char kSlipGroup[] = "invoice";
const char kSlipPrinter[] = "printer";
const char kSlipPaperName[] = "paper_name";
const char kSlipHorOffset[] = "horoffset";
const char kSlipVerOffset[] = "veroffset";
const int kSlipStatisticCategory = 1;
const int kSlipStatistic = 207002;
const int kCloseWaitMs = 500;

} // namespace

InvoicePrintDialog::InvoicePrintDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InvoicePrintDialog"));
    setWindowTitle(tr("打印出库单"));
    setFixedSize(513, 300);
    BuildForm();
    connect(m_selectPrintBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnSelectPrintBtnClicked);
    connect(m_previewBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnPreviewBtnClicked);
    connect(m_printBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnPrintBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnCancelBtnClicked);
    connect(m_customizedBtn, &QPushButton::clicked, this, &InvoicePrintDialog::OnShowTemplateDlgBtnClicked);
    connect(m_paperTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InvoicePrintDialog::OnSelectPaperTypeChanged);
}

InvoicePrintDialog::~InvoicePrintDialog()
{
    delete m_preview;
}

void InvoicePrintDialog::BuildForm()
{
    m_printerEdit = Named(new QLineEdit(this), "m_PrinterEdit");
    m_printerEdit->setReadOnly(true);
    m_printerEdit->setFocusPolicy(Qt::NoFocus);
    m_selectPrintBtn = Named(new QPushButton(tr("选择打印机"), this), "m_SelectPrintBtn");
    m_paperTypeCombo = Named(new QComboBox(this), "m_PaperTypeCombo");
    m_customizedBtn = Named(new QPushButton(tr("自定义模板"), this), "m_pCustomizedBtn");
    m_remarkCheckBox = Named(new QCheckBox(tr("打印商家备注"), this), "RemarkCheckBox");
    m_horizontalEdit = Named(new QLineEdit(this), "m_HorizontalEdit");
    m_verticalEdit = Named(new QLineEdit(this), "m_VerticalEdit");
    m_infoLabel = Named(new QLabel(this), "m_Infolabel");
    m_infoLabel->setMaximumHeight(25);
    m_progressBar = Named(new QProgressBar(this), "m_ProgressBar");
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_printBtn = Named(new QPushButton(tr("打印"), this), "m_PrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "m_CancelBtn");

    auto *grid = Named(new QGridLayout, "gridLayout");
    QLabel *printerCaption = Caption(this, "label", tr("当前打印机"));
    QLabel *paperCaption = Caption(this, "label_2", tr("纸张类型     "));
    printerCaption->setMinimumSize(60, 29);
    paperCaption->setMinimumSize(60, 29);
    grid->addWidget(printerCaption, 0, 0);
    grid->addWidget(m_printerEdit, 0, 1, 1, 2);
    grid->addWidget(m_selectPrintBtn, 0, 3);
    grid->addWidget(paperCaption, 1, 0);
    grid->addWidget(m_paperTypeCombo, 1, 1);
    grid->addWidget(m_customizedBtn, 1, 2);
    grid->setColumnStretch(4, 1);

    auto *offsets = Named(new QGroupBox(tr("偏移信息"), this), "groupBox");
    offsets->setMinimumSize(483, 70);
    auto *offsetRow = new QHBoxLayout(offsets);
    m_horizontalEdit->setMaximumSize(50, 26);
    m_verticalEdit->setMaximumSize(50, 26);
    offsetRow->addWidget(Caption(offsets, "label_3", tr("水平偏移")));
    offsetRow->addWidget(m_horizontalEdit);
    offsetRow->addWidget(Caption(offsets, "label_5", tr("毫米")));
    offsetRow->addStretch();
    offsetRow->addWidget(Caption(offsets, "label_4", tr("垂直偏移")));
    offsetRow->addWidget(m_verticalEdit);
    offsetRow->addWidget(Caption(offsets, "label_6", tr("毫米")));

    auto *buttons = Named(new QHBoxLayout, "horizontalLayout_2");
    buttons->setContentsMargins(0, 15, 0, 0);
    buttons->addWidget(m_previewBtn);
    buttons->addStretch();
    buttons->addWidget(m_printBtn);
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);

    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(m_remarkCheckBox);
    column->addWidget(offsets);
    column->addWidget(m_infoLabel);
    column->addWidget(m_progressBar);
    column->addLayout(buttons);
    setTabOrder(m_previewBtn, m_selectPrintBtn);
    setTabOrder(m_selectPrintBtn, m_paperTypeCombo);
    setTabOrder(m_paperTypeCombo, m_remarkCheckBox);
    setTabOrder(m_remarkCheckBox, m_cancelBtn);
}

void InvoicePrintDialog::SetOrders(QList<qint64> &orderIds)
{
    if (m_run)
        return;
    QList<qint64> taken;
    taken.swap(orderIds);
    m_run = new SlipPrintRun(taken, this);
    connect(m_run, &SlipPrintRun::OneOrderStockoutPrintedSignals, this,
            &InvoicePrintDialog::OneOrderStockoutPrintedSignals);
    connect(m_run, &SlipPrintRun::OrderDone, this, &InvoicePrintDialog::OnOrderDone);
    InitData();
}

void InvoicePrintDialog::InitData()
{
    AcceptOffsets(m_horizontalEdit);
    AcceptOffsets(m_verticalEdit);
    m_settings.reset(new utils::IniSetting(network::config::GetTradeIniPath(CurrentUid())));
    m_horizontalEdit->setText(StoredOffset(*m_settings, kSlipGroup, kSlipHorOffset));
    m_verticalEdit->setText(StoredOffset(*m_settings, kSlipGroup, kSlipVerOffset));
    m_printerEdit->setText(m_settings->GetValue(kSlipGroup, kSlipPrinter).toString());
    m_infoLabel->setText(tr("您选择了%1个订单").arg(m_run->Orders().size()));
    FillPaperTypes();
    SelectPaper(m_settings->GetValue(kSlipGroup, kSlipPaperName).toString());
    m_progressBar->setRange(0, m_run->Orders().size());
    m_progressBar->setFormat(tr("正在打印第%v订单，共%m个订单"));
}

void InvoicePrintDialog::FillPaperTypes()
{
    m_paperTypeCombo->clear();
    const int userType = UserInfo::Instance()->GetUserType();
    for (const SlipPaper &paper : SlipPapers::All(userType))
        m_paperTypeCombo->addItem(paper.text, paper.code);
    const bool custom = SlipPapers::OffersCustom(userType);
    m_remarkCheckBox->setVisible(custom);
    m_customizedBtn->setVisible(custom);
    if (!custom)
        m_remarkCheckBox->setChecked(false);
}

void InvoicePrintDialog::SelectPaper(const QString &text)
{
    m_paperTypeCombo->setCurrentIndex(qMax(0, m_paperTypeCombo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive)));
}

void InvoicePrintDialog::OnSelectPaperTypeChanged(int index)
{
    const bool custom = index >= 0 && m_paperTypeCombo->itemData(index).toInt() == SlipPapers::Custom;
    m_customizedBtn->setEnabled(custom);
    m_remarkCheckBox->setEnabled(!custom);
    m_remarkCheckBox->setChecked(!custom);
}

void InvoicePrintDialog::PreparePrinter(bool apply)
{
    SlipPrintRun::Choice choice;
    choice.printerName = m_printerEdit->text();
    choice.paperType = m_paperTypeCombo->currentData().toInt();
    choice.paperName = SlipPapers::PaperName(m_paperTypeCombo->currentText());
    choice.horizontalOffsetMm = m_horizontalEdit->text().toFloat();
    choice.verticalOffsetMm = m_verticalEdit->text().toFloat();
    choice.printRemark = m_remarkCheckBox->isChecked();
    m_settings->SetValue(kSlipGroup, kSlipHorOffset, m_horizontalEdit->text());
    m_settings->SetValue(kSlipGroup, kSlipVerOffset, m_verticalEdit->text());
    m_run->Prepare(choice, apply);
}

void InvoicePrintDialog::OnSelectPrintBtnClicked()
{
    if (!m_run)
        return;
    PreparePrinter(false);
    const QString name = ChoosePrinterName(m_run->Printer()->GetPrinter(), this);
    if (name.isEmpty())
        return;
    m_printerEdit->setText(name);
    m_settings->SetValue(kSlipGroup, kSlipPrinter, name);
}

bool InvoicePrintDialog::HasPrinterName()
{
    if (!m_printerEdit->text().trimmed().isEmpty())
        return true;
    core::ui::ShowAppMsgBox(tr("     提示：请您先选择打印机！   "), this, QMessageBox::Ok);
    return false;
}

void InvoicePrintDialog::OnPreviewBtnClicked()
{
    if (!m_run || !HasPrinterName())
        return;
    if (m_preview) {
        m_run->DropPrinter();
        delete m_preview;
        m_preview = nullptr;
    }
    CreatePreviewDialog();
    m_preview->setWindowModality(Qt::ApplicationModal);
    m_preview->showMaximized();
    StorePaperName();
}

// A preview always draws with a printer made for it.
void InvoicePrintDialog::CreatePreviewDialog()
{
    if (m_preview)
        return;
    m_run->DropPrinter();
    PreparePrinter(true);
    m_preview = new QPrintPreviewDialog(m_run->Printer()->GetPrinter(), this, Qt::WindowMaximizeButtonHint);
    m_preview->setWindowTitle(tr("打印预览"));
    PrintPreviewSetup::Prepare(m_preview);
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, &InvoicePrintDialog::OnPreviewPaintRequested);
}

void InvoicePrintDialog::OnPreviewPaintRequested(QPrinter *printer)
{
    Q_UNUSED(printer)
    if (m_run && m_run->Printer())
        m_run->Printer()->PreviewOrders(m_run->Orders());
}

void InvoicePrintDialog::OnPrintBtnClicked()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kSlipStatisticCategory, kSlipStatistic, 1);
    if (!m_run || !HasPrinterName())
        return;
    PreparePrinter(true);
    for (QWidget *control : {static_cast<QWidget *>(m_selectPrintBtn), static_cast<QWidget *>(m_previewBtn),
                             static_cast<QWidget *>(m_printBtn), static_cast<QWidget *>(m_paperTypeCombo)})
        control->setEnabled(false);
    m_progressBar->setValue(1);
    m_run->Print();
    FinishPrinting();
    StorePaperName();
}

void InvoicePrintDialog::OnOrderDone()
{
    m_progressBar->setValue(m_progressBar->value() + 1);
}

void InvoicePrintDialog::FinishPrinting()
{
    if (m_run->IsCancelled()) {
        m_progressBar->setFormat(tr("打印取消"));
        m_cancelBtn->setEnabled(true);
    } else {
        m_progressBar->setFormat(tr("打印完成%p%"));
        m_progressBar->setValue(m_run->Successes() + m_run->Failures());
    }
    m_infoLabel->setText(m_run->ResultText());
    m_cancelBtn->setText(tr("关闭"));
}

void InvoicePrintDialog::StorePaperName()
{
    if (m_settings)
        m_settings->SetValue(kSlipGroup, kSlipPaperName, m_paperTypeCombo->currentText());
}

void InvoicePrintDialog::OnCancelBtnClicked()
{
    m_cancelBtn->setEnabled(false);
    if (m_run && m_run->IsPrinting()) {
        m_run->Stop();
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->close();
    else
        close();
}

void InvoicePrintDialog::closeEvent(QCloseEvent *event)
{
    if (!m_run || !m_run->IsPrinting()) {
        event->accept();
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(tr("警告：订单正在打印，是否结束操作并退出?"), this) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_run->Stop();
    WaitMilliseconds(kCloseWaitMs);
    event->accept();
}

void InvoicePrintDialog::OnShowTemplateDlgBtnClicked()
{
    if (m_paperTypeCombo->currentData().toInt() != SlipPapers::Custom)
        return;
    QScopedPointer<core::ui::BaseDialog<InvoiceTemplateDlg>> dialog(new core::ui::BaseDialog<InvoiceTemplateDlg>(this));
    dialog->setMinimumSize(1024, 600);
    if (dialog->Content())
        dialog->Content()->InitManager(SlipPapers::PaperName(m_paperTypeCombo->currentText()));
    StorePaperName();
    dialog->exec();
    InvoiceTemplateStore::Instance()->Clear();
    FillPaperTypes();
    SelectPaper(m_settings ? m_settings->GetValue(kSlipGroup, kSlipPaperName).toString() : QString());
}

} // namespace trade
} // namespace Zentrova

/*
 * Prints several waybills for one order, a waybill per package, from a package count and a start
 * number. SetOrder must come first: it creates the run, fills the form from the order and the
 * user's stored settings, and only then connects the buttons. Print and preview share the same two
 * checks, CheckInput for missing entries and CheckWaybillNumber for the template and number, and
 * the same lazily made m_printer. Printing first has the run update the waybill numbers and goes
 * on to paper only if that succeeds, while m_printing keeps the dialog from closing.
 */
#include "TradePlugin/window/SubPackagePrintExpressDlg.h"

#include "TradePlugin/commands/DecimalText.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/SubPackagePrintRun.h"
#include "TradePlugin/templates/expresstemplatemanager.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/ZLog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// Upper limit on the characters typed as the start number.
const int kWaybillLength = 20;

// A width of 0 keeps the label's natural size and default alignment; any other value fixes the
// width and aligns the text right, so captions in stacked rows line up.
QLabel *RowCaption(QWidget *parent, const QString &text, int width = 0)
{
    auto *label = new QLabel(text, parent);
    if (width) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return label;
}

} // namespace

// Only lays out the form. No button is connected until SetOrder, so before that even the close
// button does nothing.
SubPackagePrintExpressDlg::SubPackagePrintExpressDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SubPackagePrintExpressDlg"));
    setWindowTitle(tr("分包打印快递单"));
    setFixedSize(520, 350);
    BuildForm();
}

SubPackagePrintExpressDlg::~SubPackagePrintExpressDlg()
{
    // The preview was given the QPrinter of m_printer, and members are released before the base
    // class deletes child widgets. Deleting the preview here ends it while that printer still
    // exists.
    delete m_preview;
}

void SubPackagePrintExpressDlg::BuildForm()
{
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_printBtn = Named(new QPushButton(tr("打印"), this), "m_PrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("关闭"), this), "m_CancelBtn");
    m_infoLabel = Named(new QLabel(this), "m_InfoLabel");
    QHBoxLayout *buttons = PrintDialogParts::NewButtonRow(m_previewBtn, m_printBtn, m_cancelBtn);
    auto *column = new QVBoxLayout(this);
    column->addWidget(BuildPrintBox());
    column->addWidget(BuildOrderBox());
    column->addWidget(m_infoLabel);
    column->addLayout(buttons);
}

// The printer and horizontal offset captions share a width of 60, so the fields behind them begin
// at the same place.
QWidget *SubPackagePrintExpressDlg::BuildPrintBox()
{
    auto *box = new QGroupBox(tr("打印信息"), this);
    m_printerEdit = Named(new QLineEdit(box), "m_PrinterEdit");
    // The name changes only through the settings or the printer chooser, never by typing, so it is
    // one that was picked.
    m_printerEdit->setReadOnly(true);
    m_selectPrintBtn = Named(new QPushButton(tr("设置打印机"), box), "m_SelectPrintBtn");
    m_horizontalEdit = Named(new QLineEdit(box), "m_HorizontalEdit");
    m_verticalEdit = Named(new QLineEdit(box), "m_VerticalEdit");
    m_horizontalEdit->setMaximumWidth(50);
    m_verticalEdit->setMaximumWidth(50);
    auto *printer = new QHBoxLayout;
    printer->addWidget(RowCaption(box, tr("打 印 机"), 60));
    printer->addWidget(m_printerEdit);
    printer->addWidget(m_selectPrintBtn);
    auto *offsets = new QHBoxLayout;
    offsets->addWidget(RowCaption(box, tr("水平偏移"), 60));
    offsets->addWidget(m_horizontalEdit);
    offsets->addWidget(RowCaption(box, tr("毫米")));
    offsets->addStretch();
    offsets->addWidget(RowCaption(box, tr("垂直偏移")));
    offsets->addWidget(m_verticalEdit);
    offsets->addWidget(RowCaption(box, tr("毫米")));
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(printer);
    layout->addLayout(offsets);
    return box;
}

// The grid has five columns: the order number spans the last four and the template list two, which
// leaves the bottom row room for the count, the incremental choice and the start number.
QWidget *SubPackagePrintExpressDlg::BuildOrderBox()
{
    auto *box = new QGroupBox(tr("订单信息"), this);
    m_orderLabel = Named(new QLabel(box), "m_OrderLabel");
    m_orderLabel->setMaximumHeight(20);
    m_templateCombo = Named(new QComboBox(box), "m_SelectExpressCombox");
    m_templateCombo->setMinimumWidth(150);
    m_templateCombo->setMaximumWidth(180);
    m_setTemplateBtn = Named(new QPushButton(tr("设置快递模板"), box), "m_SetTemplateBtn");
    m_senderBtn = Named(new QPushButton(tr("发件人"), box), "m_SenderBtn");
    m_senderBtn->setMaximumWidth(60);
    m_packageEdit = Named(new QLineEdit(box), "m_PackageEdit");
    m_packageEdit->setMaximumWidth(50);
    m_packageEdit->setAlignment(Qt::AlignCenter);
    m_incremental = Named(new QCheckBox(tr("增量打印"), box), "checkBox");
    m_incremental->setChecked(true);
    m_waybillEdit = Named(new AwbNoCheckEdit(box), "m_WaybillEdit");
    auto *grid = new QGridLayout(box);
    grid->addWidget(RowCaption(box, tr("订 单 号")), 0, 0);
    grid->addWidget(m_orderLabel, 0, 1, 1, 4);
    grid->addWidget(RowCaption(box, tr("快递模板")), 1, 0);
    grid->addWidget(m_templateCombo, 1, 1, 1, 2);
    grid->addWidget(m_setTemplateBtn, 1, 3);
    grid->addWidget(m_senderBtn, 1, 4);
    grid->addWidget(RowCaption(box, tr("包 裹 数")), 2, 0);
    grid->addWidget(m_packageEdit, 2, 1);
    grid->addWidget(m_incremental, 2, 2);
    grid->addWidget(RowCaption(box, tr("开始运单号")), 2, 3);
    grid->addWidget(m_waybillEdit, 2, 4);
    return box;
}

// A second call would create another run and connect every button twice, so each click would be
// handled two times.
void SubPackagePrintExpressDlg::SetOrder(const ORDER_LIST_STRUCT &order)
{
    m_order = order;
    m_run = new SubPackagePrintRun(order, this);
    connect(m_run, &SubPackagePrintRun::UpdateWaybillSignals, this, &SubPackagePrintExpressDlg::UpdateWaybillSignals);
    connect(m_run, &SubPackagePrintRun::UpdateAwbPrintState, this, &SubPackagePrintExpressDlg::UpdateAwbPrintState);
    Init();
    // Connected after Init, so that filling in the stored package count is not taken for an edit
    // by the user.
    ConnectSignals();
}

// A package count of one or two digits, not beginning with 0.
void SubPackagePrintExpressDlg::Init()
{
    m_orderLabel->setText(QString::number(m_order.order_id));
    m_packageEdit->setText(QString::number(m_order.package_num));
    // The validator matches the whole text, so 7 and 42 can be typed but 07 and 100 cannot. An
    // empty field is still possible while editing, which is why CheckInput tests for it.
    m_packageEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]\\d?")), m_packageEdit));
    m_packageEdit->selectAll();
    m_waybillEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]+")), m_waybillEdit));
    m_waybillEdit->setMaxLength(kWaybillLength);
    // Both stay disabled until the count or the start number is edited; OnTextChanged enables
    // them.
    m_printBtn->setEnabled(false);
    m_previewBtn->setEnabled(false);
    // Settings come before the combo, because FillTemplateCombo reads the last used template name
    // from them.
    LoadPrintSettings();
    FillTemplateCombo();
}

void SubPackagePrintExpressDlg::ConnectSignals()
{
    connect(m_selectPrintBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnSelectPrintBtnClicked);
    connect(m_previewBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnPreviewBtnClicked);
    connect(m_printBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnPrintBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnCancelBtnClicked);
    connect(m_setTemplateBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnSetTemplateBtnClicked);
    connect(m_senderBtn, &QPushButton::clicked, this, &SubPackagePrintExpressDlg::OnSenderBtnClicked);
    connect(m_packageEdit, &QLineEdit::textChanged, this, &SubPackagePrintExpressDlg::OnTextChanged);
    connect(m_waybillEdit, &QLineEdit::textChanged, this, &SubPackagePrintExpressDlg::OnTextChanged);
}

// An optional minus, at most two digits, a point and two decimals.
void SubPackagePrintExpressDlg::LoadPrintSettings()
{
    // The settings belong to the current user, whose id selects the ini file.
    m_settings.reset(new ExpressPrintSettings(network::config::GetTradeIniPath(CurrentUid())));
    PrintDialogParts::AcceptOffsets(m_horizontalEdit);
    PrintDialogParts::AcceptOffsets(m_verticalEdit);
    m_printerEdit->setText(m_settings->Printer());
    m_horizontalEdit->setText(m_settings->HorizontalOffset());
    m_verticalEdit->setText(m_settings->VerticalOffset());
}

// The number edit checks against the template selected.
void SubPackagePrintExpressDlg::FillTemplateCombo()
{
    const QString last = m_settings ? m_settings->TemplateName() : QString();
    m_templateCombo->clear();
    const utils::HubnestHelp::LogisticsMap &table = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    // Without company data the combo stays empty, and CheckInput then refuses to print or preview.
    if (table.isEmpty()) {
        ZLOG_INFO("trade", tr("无法从数据库中获得物流公司信息！"));
        return;
    }
    QString chosen;
    // chosen is an output: Templates returns the entries and sets the name to select.
    const auto entries = SubPackagePrintRun::Templates(network::config::GetUserTemplatesDir(CurrentUid()),
                                                       m_order.logisticsid, table, last, chosen);
    for (const SubPackagePrintRun::TemplateEntry &entry : entries)
        m_templateCombo->addItem(entry.name, QVariant::fromValue(entry.company));
    // findText gives -1 when chosen is not in the list, and qMax turns that into 0, the first
    // entry. With no entries at all the index stays at -1.
    m_templateCombo->setCurrentIndex(qMax(0, m_templateCombo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    m_waybillEdit->SetTemplateName(m_templateCombo->currentText());
}

// The focus is moved after the message, to the field that needs correcting; callers without such a
// field pass none.
void SubPackagePrintExpressDlg::Tell(const QString &text, QWidget *focus)
{
    core::ui::ShowAppMsgBox(text, this, QMessageBox::Ok);
    if (focus)
        focus->setFocus();
}

// The tests run in the order of the form and stop at the first failure, so one press shows at most
// one message. True means that no entry is missing; whether the number fits the template is left
// to CheckWaybillNumber.
bool SubPackagePrintExpressDlg::CheckInput()
{
    // Looked up afresh on each call, so a sender saved since the last press is noticed. An empty
    // file counts as no sender.
    const QFileInfo sender(GetSenderInfoIniPath(CurrentUid()));
    if (m_printerEdit->text().trimmed().isEmpty())
        Tell(tr("     提示：请您先选择打印机！   "), m_printerEdit);
    else if (m_templateCombo->currentText().isEmpty())
        Tell(tr("提示：用户目录下没有该订单物流公司模板，请您在设置快递模板对话框中下载模板！   "), m_templateCombo);
    else if (!sender.exists() || sender.size() == 0)
        Tell(tr("     提示：请先设置发件人信息！   "));
    else if (m_packageEdit->text().isEmpty())
        Tell(tr("     提示：请输入包裹数！   "), m_packageEdit);
    else if (m_waybillEdit->text().isEmpty())
        Tell(tr("     提示：请输入开始运单号！   "), m_waybillEdit);
    else
        return true;
    return false;
}

// Needs m_run, as it hands over the script; both callers test that pointer first. On success
// m_script and the run hold the same script, made for the template now selected.
bool SubPackagePrintExpressDlg::CheckWaybillNumber()
{
    if (m_templateCombo->currentIndex() < 0) {
        Tell(tr("当前所选物流公司无效！"));
        return false;
    }
    QString name = m_templateCombo->currentText().trimmed();
    if (!ExpressTemplateExists(name, CurrentUid())) {
        Tell(tr("用户目录下没有该物流公司模板，请下载模板！"));
        return false;
    }
    // Made anew each time, since another template may have been selected or the template changed
    // since the last check.
    m_script.reset(new AwbCreateFactory(name));
    m_run->SetScript(m_script);
    if (m_script->CheckValidity(m_waybillEdit->text().trimmed()))
        return true;
    Tell(tr("运单号无效，请检查输入或更新快递模板。"), m_waybillEdit);
    m_waybillEdit->selectAll();
    return false;
}

// The close button is left out on purpose of the list's effect: it stays usable, and closeEvent
// answers a close during a run.
void SubPackagePrintExpressDlg::SetInputEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_packageEdit, m_waybillEdit, m_horizontalEdit,
                                                              m_verticalEdit, m_previewBtn, m_printBtn, m_templateCombo})
        control->setEnabled(enabled);
}

void SubPackagePrintExpressDlg::OnPrintBtnClicked()
{
    // The order matters: CheckInput makes sure a template name is there before CheckWaybillNumber
    // builds a script from it.
    if (!m_run || !CheckInput() || !CheckWaybillNumber())
        return;
    // Set before the update begins, so closeEvent refuses for the whole time from here to the end
    // of printing. Each way out below has to clear it, or the dialog could not be closed any more.
    m_printing = true;
    SetInputEnabled(false);
    m_infoLabel->setText(tr("正在更新运单号..."));
    const int count = m_packageEdit->text().toInt();
    // A failed update prints nothing. The inputs are enabled again so the user can correct them
    // and retry; after a completed print they stay disabled.
    if (!m_run->UpdateWaybills(count, m_waybillEdit->text(), m_incremental->isChecked())) {
        core::ui::OutsideRichText::Show(m_infoLabel, m_run->Error());
        core::ui::ShowAppErrorMsgBox(tr("   更新运单号失败！ "), this);
        SetInputEnabled(true);
        m_printing = false;
        return;
    }
    m_infoLabel->setText(tr("正在打印快递单..."));
    CreatePrinter(true);
    m_run->PrintPackages(m_printer.data(), count);
    m_printing = false;
    m_infoLabel->setText(tr("分包打印快递单完成。"));
}

// A printer made stays as made until a preview drops it; its paper form is
// put on whenever it is to draw.
void SubPackagePrintExpressDlg::CreatePrinter(bool apply)
{
    if (!m_printer) {
        // The form is read at this moment, and the offsets used are written to the settings along
        // with it.
        EXPRESS_PRINT_PARAM param;
        param.printerName = m_printerEdit->text();
        param.templateName = m_templateCombo->currentText();
        param.horOffset = float(ReadDecimal(m_horizontalEdit->text()));
        param.verOffset = float(ReadDecimal(m_verticalEdit->text()));
        m_printer.reset(new ExpressPrinter(param));
        m_settings->SetOffsets(TwoDecimals(param.horOffset), TwoDecimals(param.verOffset));
    }
    // Separate from the creation above, so a printer first made for the chooser still gets its
    // paper form when it is used to print or preview.
    if (apply)
        m_printer->ApplyPaperSettings(true);
}

void SubPackagePrintExpressDlg::OnPreviewBtnClicked()
{
    if (!m_run || !CheckInput() || !CheckWaybillNumber())
        return;
    // An earlier preview is dropped together with its printer, so CreatePrinter reads the printer
    // name, template and offsets from the form again and the new preview shows the current values.
    if (m_preview) {
        m_printer.reset();
        delete m_preview;
        m_preview = nullptr;
    }
    CreatePrinter(true);
    CreatePreviewDialog();
    m_preview->setWindowModality(Qt::ApplicationModal);
    // Unlike exec, this returns at once. The pages are drawn later, when the preview emits
    // paintRequested.
    m_preview->showMaximized();
}

// Needs m_printer, so CreatePrinter has to run first. The dialog is kept in m_preview and not
// deleted on return, as it is still open then.
void SubPackagePrintExpressDlg::CreatePreviewDialog()
{
    if (m_preview)
        return;
    m_preview = new QPrintPreviewDialog(m_printer->GetPrinter(), this, Qt::WindowMaximizeButtonHint);
    m_preview->setWindowTitle(tr("快递单打印预览"));
    PrintDialogParts::PreparePreview(m_preview);
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, &SubPackagePrintExpressDlg::OnPreviewPaintRequested);
}

// The printer passed in is not used, because m_printer draws on the one the preview was built
// with. The order id is repeated once per package: order 1001 with a count of 3 gives 1001, 1001,
// 1001. A count that is no number reads as 0 and gives an empty list.
void SubPackagePrintExpressDlg::OnPreviewPaintRequested(QPrinter *)
{
    const int count = m_packageEdit->text().toInt();
    QList<qint64> orders;
    for (int package = 0; package < count; ++package)
        orders << m_order.order_id;
    if (m_printer)
        m_printer->PreviewOrders(orders);
}

void SubPackagePrintExpressDlg::OnSelectPrintBtnClicked()
{
    // The chooser needs a printer object to start from; false leaves out the paper form, as
    // nothing is drawn here.
    CreatePrinter(false);
    const QString name = PrintDialogParts::ChoosePrinterName(m_printer->GetPrinter(), this);
    // An empty name means no choice was made, so the form and the settings keep the old printer.
    if (name.isEmpty())
        return;
    m_printerEdit->setText(name);
    m_settings->SetPrinter(name);
}

void SubPackagePrintExpressDlg::OnSetTemplateBtnClicked()
{
    auto *dialog = new core::ui::BaseDialog<expresstemplatemanager>(this);
    dialog->setMinimumSize(1024, 600);
    dialog->Content()->SetCurrentTemplate(m_templateCombo->currentText());
    dialog->Content()->InitTemplate(QString());
    dialog->exec();
    // Templates may have been added or removed in the manager, so the list is read again once exec
    // returns.
    FillTemplateCombo();
    delete dialog;
}

// Nothing is read back here, because CheckInput looks at the sender file itself on the next press.
void SubPackagePrintExpressDlg::OnSenderBtnClicked()
{
    auto *dialog = new core::ui::BaseDialog<SenderInfo>(this);
    dialog->exec();
    delete dialog;
}

// Any edit enables both buttons, whatever the text; its content is checked when one of them is
// pressed.
void SubPackagePrintExpressDlg::OnTextChanged(const QString &)
{
    m_printBtn->setEnabled(true);
    m_previewBtn->setEnabled(true);
}

void SubPackagePrintExpressDlg::OnCancelBtnClicked()
{
    core::ui::CloseParentDialog(this);
}

// While m_printing is set, OnPrintBtnClicked has not returned and will still use the run, the
// printer and the label, so the close is refused with a message.
void SubPackagePrintExpressDlg::closeEvent(QCloseEvent *event)
{
    if (!m_printing) {
        event->accept();
        return;
    }
    core::ui::ShowAppMsgBox(tr("提示：正在打印快递单，请您稍等片刻！"), this, QMessageBox::Ok);
    event->ignore();
}

} // namespace trade
} // namespace Zentrova

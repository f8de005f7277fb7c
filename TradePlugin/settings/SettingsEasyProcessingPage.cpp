/*
 * Edits the printers, slip paper and waybill offsets that the user's trade.ini holds. LoadSettings
 * fills the controls from the file, an edit sets m_edited and emits OptionsEdited, and
 * SaveSettings writes the slip's part and then the waybill's, announcing each group once it is on
 * disk. m_edited also decides whether showing the page reloads it. The links and the template
 * button act at once, outside this cycle, and pass their results on as signals.
 */
#include "TradePlugin/settings/SettingsEasyProcessingPage.h"

#include "TradePlugin/commands/DecimalText.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/templates/InvoiceTemplateDlg.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// An upper limit only: the layout may make the fields smaller.
const QSize kOffsetEditSize(50, 26);

// A label with an anchor as its whole text. The target \"#\" leads nowhere; a click arrives as
// linkActivated, which ConnectControls ties to a slot.
QLabel *PageLink(const QString &text, const char *name, QWidget *parent)
{
    return Named(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent), QLatin1String(name));
}

QLineEdit *OffsetEdit(const char *name, QWidget *parent)
{
    auto *edit = Named(new QLineEdit(parent), QLatin1String(name));
    edit->setMaximumSize(kOffsetEditSize);
    return edit;
}

// A stored name no entry has shows as one empty entry on top, which goes
// again once a later load finds its name.
void SelectStored(QComboBox *combo, const QString &stored)
{
    const bool placeholder = combo->count() > 0 && combo->itemText(0).isEmpty();
    // An empty name is not looked up: it would match the placeholder itself, which would then be
    // removed and leave index -1. The comparison ignores case.
    int index = stored.isEmpty() ? -1 : combo->findText(stored, Qt::MatchFixedString);
    if (index < 0) {
        if (!placeholder)
            combo->insertItem(0, QString());
        index = 0;
    } else if (placeholder) {
        combo->removeItem(0);
        // Removing the top entry moves the others up by one. With an empty entry, A and B in the
        // list, a stored B is found at 2 and selected at 1.
        --index;
    }
    combo->setCurrentIndex(index);
}

} // namespace

// The order matters: the form must exist before it is filled, and FillPrinters ends with
// LoadSettings, which needs the path and the paper types to find the stored names.
SettingsEasyProcessingPage::SettingsEasyProcessingPage(QWidget *parent)
    : QFrame(parent)
    , m_userType(UserInfo::Instance()->GetUserType())
{
    setObjectName(QStringLiteral("SettingsEasyProcessingPage"));
    resize(392, 237);
    BuildForm();
    m_iniPath = network::config::GetTradeIniPath(CurrentUid());
    FillPaperTypes();
    FillPrinters();
    ConnectControls();
}

void SettingsEasyProcessingPage::BuildForm()
{
    m_pUpdateLogisticsBtn = PageLink(tr("更新物流信息"), "m_pUpdateLogisticsBtn", this);
    m_pDownloadTemplateBtn = PageLink(tr("下载最新快递单模板"), "m_pDownloadTemplateBtn", this);
    m_pSenderBtn = PageLink(tr("发件人设置"), "m_pSenderBtn", this);
    auto *links = new QHBoxLayout;
    links->addWidget(m_pUpdateLogisticsBtn);
    links->addStretch();
    links->addWidget(m_pDownloadTemplateBtn);
    links->addStretch();
    links->addWidget(m_pSenderBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(links);
    layout->addWidget(BuildInvoiceGroup());
    layout->addWidget(BuildExpressGroup());
    layout->addStretch();
}

QGroupBox *SettingsEasyProcessingPage::BuildInvoiceGroup()
{
    auto *group = new QGroupBox(tr("出库单打印机设置"), this);
    group->setObjectName(QStringLiteral("m_pInvoicePrinterGroupBox"));
    m_pInvoicePrinterComboBox = Named(new QComboBox(group), "m_pInvoicePrinterComboBox");
    m_pPaperTypeCombo = Named(new QComboBox(group), "m_pPaperTypeCombo");
    m_pCustomizedBtn = new QPushButton(tr("自定义模板"), group);
    m_pCustomizedBtn->setObjectName(QStringLiteral("m_pCustomizedBtn"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("当前打印机 "), group), 0, 0);
    grid->addWidget(m_pInvoicePrinterComboBox, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("纸张类型"), group), 1, 0);
    grid->addWidget(m_pPaperTypeCombo, 1, 1);
    grid->addWidget(m_pCustomizedBtn, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox *SettingsEasyProcessingPage::BuildExpressGroup()
{
    auto *group = new QGroupBox(tr("快递单打印机设置"), this);
    group->setObjectName(QStringLiteral("m_pExpressPrinterGroupBox"));
    m_pHorizontalEdit = OffsetEdit("m_pHorizontalEdit", group);
    m_pVerticalEdit = OffsetEdit("m_pVerticalEdit", group);
    m_pExpressPrinterComboBox = Named(new QComboBox(group), "m_pExpressPrinterComboBox");
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("纸张水平偏移"), group), 0, 0);
    grid->addWidget(m_pHorizontalEdit, 0, 1);
    grid->addWidget(new QLabel(tr("毫米"), group), 0, 2);
    grid->addWidget(new QLabel(tr("纸张垂直偏移"), group), 0, 3);
    grid->addWidget(m_pVerticalEdit, 0, 4);
    grid->addWidget(new QLabel(tr("毫米"), group), 0, 5);
    grid->addWidget(new QLabel(tr("当前打印机"), group), 1, 0);
    grid->addWidget(m_pExpressPrinterComboBox, 1, 1, 1, 5);
    return group;
}

// After loading, so that loading marks nothing edited.
void SettingsEasyProcessingPage::ConnectControls()
{
    connect(m_pUpdateLogisticsBtn, &QLabel::linkActivated, this,
            &SettingsEasyProcessingPage::OnUpdateLogisticsBtnClicked);
    connect(m_pDownloadTemplateBtn, &QLabel::linkActivated, this,
            &SettingsEasyProcessingPage::OnDownLoadTemplateBtnClicked);
    connect(m_pSenderBtn, &QLabel::linkActivated, this, &SettingsEasyProcessingPage::OnSenderBtnClicked);
    connect(m_pPaperTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SettingsEasyProcessingPage::OnSelectPaperTypeChanged);
    connect(m_pCustomizedBtn, &QPushButton::clicked, this, &SettingsEasyProcessingPage::OnShowTemplateDlgBtnClicked);
    // The paper combo has two slots on the same signal: the one above sets the template button,
    // this one marks the page edited.
    for (QComboBox *combo : {m_pInvoicePrinterComboBox, m_pPaperTypeCombo, m_pExpressPrinterComboBox})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SettingsEasyProcessingPage::OnOptionsEdited);
    // textEdited reports typing and not setText, so the offsets need no signal blocker in
    // LoadSettings.
    for (QLineEdit *edit : {m_pHorizontalEdit, m_pVerticalEdit})
        connect(edit, &QLineEdit::textEdited, this, &SettingsEasyProcessingPage::OnOptionsEdited);
}

// Each entry carries its paper code as item data, which WriteInvoice stores and the template
// button is judged by. The user type decides whether that button is seen at all, the chosen paper
// whether it is enabled. A refill after ConnectControls changes the current index and so marks the
// page edited.
void SettingsEasyProcessingPage::FillPaperTypes()
{
    m_pPaperTypeCombo->clear();
    for (const SlipPaper &paper : SlipPapers::All(m_userType))
        m_pPaperTypeCombo->addItem(paper.text, paper.code);
    m_pCustomizedBtn->setVisible(SlipPapers::OffersCustom(m_userType));
}

// Runs once, from the constructor: showing the page again reloads the stored choice but not the
// list of printers.
void SettingsEasyProcessingPage::FillPrinters()
{
    const QStringList printers = PrintTarget::ChoiceNames();
    m_pInvoicePrinterComboBox->addItems(printers);
    m_pExpressPrinterComboBox->addItems(printers);
    LoadSettings();
}

void SettingsEasyProcessingPage::LoadSettings()
{
    if (m_iniPath.isEmpty())
        return;
    SlipPrintSettings slip(m_iniPath);
    ExpressPrintSettings express(m_iniPath);
    // Loading is no edit of the merchant's.
    const QSignalBlocker invoicePrinter(m_pInvoicePrinterComboBox);
    // The blockers hold until the method returns and so cover the entries SelectStored inserts or
    // removes as well as its selection.
    const QSignalBlocker paperType(m_pPaperTypeCombo);
    const QSignalBlocker expressPrinter(m_pExpressPrinterComboBox);
    SelectStored(m_pInvoicePrinterComboBox, slip.Printer().trimmed());
    SelectStored(m_pExpressPrinterComboBox, express.Printer().trimmed());
    const QString paper = slip.PaperName();
    // Looked up before SelectStored, which may put an empty entry at index 0 that is no paper.
    const bool known = m_pPaperTypeCombo->findText(paper, Qt::MatchFixedString) >= 0;
    SelectStored(m_pPaperTypeCombo, paper);
    // Called directly because the combo's signals are blocked here. -1 stands for a name without
    // an entry and disables the template button.
    OnSelectPaperTypeChanged(known ? m_pPaperTypeCombo->currentIndex() : -1);
    // WriteExpress sends the typed text through the same two functions, so shown and stored
    // offsets have one form.
    m_pHorizontalEdit->setText(TwoDecimals(ReadDecimal(express.HorizontalOffset())));
    m_pVerticalEdit->setText(TwoDecimals(ReadDecimal(express.VerticalOffset())));
}

void SettingsEasyProcessingPage::showEvent(QShowEvent *event)
{
    // A reload over unsaved edits would drop them while m_edited still says they are there.
    if (!m_edited)
        LoadSettings();
    QFrame::showEvent(event);
}

// An index of -1, which the combo also reports when it is cleared, disables the button.
void SettingsEasyProcessingPage::OnSelectPaperTypeChanged(int index)
{
    m_pCustomizedBtn->setEnabled(index >= 0 && m_pPaperTypeCombo->itemData(index).toInt() == SlipPapers::Custom);
}

void SettingsEasyProcessingPage::OnOptionsEdited()
{
    m_edited = true;
    emit OptionsEdited();
}

// Without a path there is nowhere to write, and the page counts as saved. If the waybill's part
// fails, the slip's is already written and announced; m_edited stays set, so the next save writes
// both again.
bool SettingsEasyProcessingPage::SaveSettings()
{
    if (!m_edited || m_iniPath.isEmpty())
        return true;
    if (!WriteInvoice())
        return false;
    emit signalSettingsChanged(SlipPrintSettings::Group, QString());
    if (!WriteExpress())
        return false;
    emit signalSettingsChanged(ExpressPrintSettings::Group, QString());
    m_edited = false;
    return true;
}

// The printers read trade.ini as it is on disk, so a write it did not take
// is told and the page stays edited.
bool SettingsEasyProcessingPage::WriteInvoice()
{
    const QVariant code = m_pPaperTypeCombo->currentData();
    SlipPrintSettings slip(m_iniPath);
    slip.SetPrinter(m_pInvoicePrinterComboBox->currentText());
    slip.SetPaperName(m_pPaperTypeCombo->currentText());
    // The placeholder entry has no code, so its type is stored as an empty string beside its empty
    // name.
    slip.SetPaperType(code.isValid() ? code.toString() : QString());
    if (slip.Sync())
        return true;
    core::ui::ShowAppMsgBox(tr("无法写入配置文件！"), this);
    return false;
}

bool SettingsEasyProcessingPage::WriteExpress()
{
    ExpressPrintSettings express(m_iniPath);
    express.SetPrinter(m_pExpressPrinterComboBox->currentText());
    express.SetOffsets(TwoDecimals(ReadDecimal(m_pHorizontalEdit->text())),
                       TwoDecimals(ReadDecimal(m_pVerticalEdit->text())));
    if (express.Sync())
        return true;
    core::ui::ShowAppMsgBox(tr("无法写入配置文件！"), this);
    return false;
}

void SettingsEasyProcessingPage::RevertSettings()
{
    if (!m_edited)
        return;
    // Loading is blocked from marking an edit, so the flag cleared below stays cleared.
    LoadSettings();
    m_edited = false;
}

void SettingsEasyProcessingPage::OnShowTemplateDlgBtnClicked()
{
    if (m_pPaperTypeCombo->currentData().toInt() != SlipPapers::Custom || m_iniPath.isEmpty())
        return;
    const QString paper = m_pPaperTypeCombo->currentText();
    QScopedPointer<core::ui::BaseDialog<InvoiceTemplateDlg>> dialog(new core::ui::BaseDialog<InvoiceTemplateDlg>(this));
    dialog->setMinimumSize(1024, 600);
    // Drops the last space and what follows it: \"Slip A 210x140\" becomes \"Slip A\". Without a
    // space lastIndexOf gives -1, for which left returns the whole text.
    if (dialog->Content())
        dialog->Content()->InitTemplate(paper.left(paper.lastIndexOf(QLatin1Char(' '))));
    dialog->exec();
    SlipPrintSettings slip(m_iniPath);
    slip.SetPaperName(paper);
    // The list is built anew after the dialog closes, so the index from before no longer counts
    // and the paper is found again by its name.
    FillPaperTypes();
    const int index = m_pPaperTypeCombo->findText(slip.PaperName(), Qt::MatchFixedString);
    // A name the new list lacks gives -1; the first entry is taken then instead of no selection.
    m_pPaperTypeCombo->setCurrentIndex(qMax(index, 0));
}

void SettingsEasyProcessingPage::OnUpdateLogisticsBtnClicked()
{
    // The request is made at the first click and kept for later ones. Connecting only here gives
    // it a single connection, so each answer is handled once.
    if (!m_logisticsRequest) {
        m_logisticsRequest.reset(new ZekDeliveryLogisticsGet);
        connect(m_logisticsRequest.data(), &ZekDeliveryLogisticsGet::LogisticsGetFinished, this,
                &SettingsEasyProcessingPage::OnLogisticsGetFinished);
    }
    // Disabled until the answer comes, so a second click can't start another request meanwhile.
    // This stands before the start: an answer given within StartRequest would otherwise be
    // followed by the disabling, and the link would stay off.
    m_pUpdateLogisticsBtn->setEnabled(false);
    m_logisticsRequest->StartRequest();
}

// Success and failure both end here, an empty error meaning success, so the link comes back either
// way. Listeners get the result before the message is shown.
void SettingsEasyProcessingPage::OnLogisticsGetFinished(const QString &strError)
{
    emit signalLogisticsGetFinished(strError);
    core::ui::ShowAppMsgBox(
        strError.isEmpty() ? tr("     更新物流信息成功。   ") : tr("更新物流信息失败，请稍后重试。"), this);
    m_pUpdateLogisticsBtn->setEnabled(true);
}

void SettingsEasyProcessingPage::OnDownLoadTemplateBtnClicked()
{
    RunTemplateBrowser(this);
}

// The sender's changes reach whoever listens to the settings.
void SettingsEasyProcessingPage::OnSenderBtnClicked()
{
    // The scoped pointer deletes the dialog when the slot returns; the page as its parent would
    // otherwise keep each one until its own end.
    QScopedPointer<core::ui::BaseDialog<SenderInfo>> dialog(new core::ui::BaseDialog<SenderInfo>(this));
    if (dialog->Content())
        connect(dialog->Content(), &SenderInfo::signalSettingsChanged, this,
                &SettingsEasyProcessingPage::signalSettingsChanged);
    dialog->exec();
}

} // namespace trade
} // namespace Zentrova

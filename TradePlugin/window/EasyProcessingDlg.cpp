/*
 * Shows and collects the choices for processing orders in one step. The constructor builds the
 * form and reads the sender, slip and waybill printer settings from the user's ini files; the
 * owner then calls InitData, which fills the template list and restores saved choices. Selecting
 * another template renews the number rule and decides which controls can be used. Printing and
 * both previews first pass the number check and then SaveSettings, so the choices are in trade.ini
 * before anyone outside is told to go on. Changes made in the settings window are read back while
 * it is open.
 */
#include "TradePlugin/window/EasyProcessingDlg.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/settings/SettingsFrame.h"
#include "TradePlugin/shipping/EasyProcessingChoices.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/CustomAddressLabel.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kStatisticCategory = 1;
const int kOneStepStatistic = 207006;
const int kOneStepSettingsPage = 2;

// Makes a label that emits linkActivated when clicked. The link target is just a blank, since the
// connected slots take no argument. The text is inserted as HTML, so special characters in it
// would have to be escaped by the caller.
QLabel *NewLink(const QString &text, const QString &name, QWidget *parent)
{
    QLabel *label = Named(new QLabel(QStringLiteral("<a href=\" \">%1</a>").arg(text), parent), name);
    label->setTextFormat(Qt::RichText);
    return label;
}

// Returns the company stored with the selected template. With nothing selected the item data is an
// invalid QVariant, and the result is a default-constructed LOGISTICS_INFO.
LOGISTICS_INFO CompanyOf(const QComboBox *combo)
{
    return combo->currentData().value<LOGISTICS_INFO>();
}

} // namespace

EasyProcessingDlg::EasyProcessingDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    qRegisterMetaType<LOGISTICS_INFO>("LOGISTICS_INFO");
    BuildForm();
    LoadSenderInfo();
    LoadInvoiceSettings();
    LoadExpressSettings();
    // Both slots listen to the same signal and run in the order they are connected: first the
    // number rule is renewed and the old number removed, then the controls are set for the new
    // template.
    connect(m_companyComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { OnComboBoxSelectChanged(m_companyComboBox->currentText()); });
    connect(m_companyComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EasyProcessingDlg::OnSelectExpressChanged);
    // textEdited fires for typing but not for setText, so emptying the field in
    // OnComboBoxSelectChanged does not bring up a result mark.
    connect(m_startNumLineEdit, &QLineEdit::textEdited, this, &EasyProcessingDlg::OnStartExpressNumChanged);
    connect(m_printBtn, &QPushButton::clicked, this, &EasyProcessingDlg::OnPrint);
    connect(m_cancelBtn, &QPushButton::clicked, this, &EasyProcessingDlg::OnClose);
    connect(m_settingsLabel, &QLabel::linkActivated, this, &EasyProcessingDlg::OnSettingsBtnClicked);
    connect(m_invoicePreviewLabel, &QLabel::linkActivated, this, &EasyProcessingDlg::OnInvoicePrintPreview);
    connect(m_expressPreviewLabel, &QLabel::linkActivated, this, &EasyProcessingDlg::OnExpressPrintPreview);
}

EasyProcessingDlg::~EasyProcessingDlg() = default;

QString EasyProcessingDlg::TradeIni() const
{
    return network::config::GetTradeIniPath(CurrentUid());
}

// Creates the widgets that the rest of the class reaches through its member pointers. It has to
// run before the loaders and connects in the constructor, which use those pointers without a null
// check.
void EasyProcessingDlg::BuildForm()
{
    setObjectName(QStringLiteral("EasyProcessingDlg"));
    resize(541, 459);
    setWindowTitle(tr("一键处理订单"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(BuildShipInfo());
    layout->addWidget(BuildSender());
    layout->addWidget(BuildInvoice());
    layout->addWidget(BuildExpress());
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addSpacing(48);
    buttons->addStretch();
    m_printBtn = new QPushButton(tr("打印"), this);
    m_printBtn->setObjectName(QStringLiteral("printBtn"));
    m_cancelBtn = new QPushButton(tr("取消"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_settingsLabel = NewLink(tr("更多设置"), QStringLiteral("settingsLabel"), this);
    buttons->addWidget(m_printBtn);
    buttons->addWidget(m_cancelBtn);
    buttons->addStretch();
    buttons->addWidget(m_settingsLabel);
    layout->addLayout(buttons);
}

QGroupBox *EasyProcessingDlg::BuildShipInfo()
{
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("shipInfoGroupBox"));
    auto *grid = new QGridLayout(box);
    m_companyComboBox = new QComboBox(box);
    m_companyComboBox->setObjectName(QStringLiteral("companyComboBox"));
    m_companyComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_startNumLineEdit = new QLineEdit(box);
    m_startNumLineEdit->setObjectName(QStringLiteral("startNumLineEdit"));
    m_resultLabel = Named(new QLabel(QString(), box), QStringLiteral("resultLabel"));
    // The fixed size keeps the row from shifting when the mark appears or is removed.
    m_resultLabel->setFixedSize(16, 16);
    m_expressReminder = Named(new QLabel(QString(), box), QStringLiteral("m_pExpressReminder"));
    m_expressReminder->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    grid->addWidget(Named(new QLabel(tr("快递公司"), box), QStringLiteral("shipCompanyLabel")), 0, 0);
    grid->addWidget(m_companyComboBox, 0, 1, 1, 3);
    grid->addWidget(Named(new QLabel(tr("开始运单号"), box), QStringLiteral("startNumLabel")), 1, 0);
    grid->addWidget(m_startNumLineEdit, 1, 1);
    grid->addWidget(m_resultLabel, 1, 2);
    grid->addWidget(m_expressReminder, 1, 3);
    return box;
}

QGroupBox *EasyProcessingDlg::BuildSender()
{
    auto *box = new QGroupBox(tr("发件人信息"), this);
    box->setObjectName(QStringLiteral("senderInfoGroupBox"));
    auto *grid = new QGridLayout(box);
    m_nameShowLabel = Named(new QLabel(QString(), box), QStringLiteral("nameShowLabel"));
    m_telShowLabel = Named(new QLabel(QString(), box), QStringLiteral("telShowLabel"));
    m_zipCodeShowLabel = Named(new QLabel(QString(), box), QStringLiteral("zipCodeShowLabel"));
    m_addrShowLabel = new CustomAddressLabel(box);
    m_addrShowLabel->setObjectName(QStringLiteral("addrShowLabel"));
    grid->addWidget(Named(new QLabel(tr("姓名："), box), QStringLiteral("nameLabel")), 0, 0);
    grid->addWidget(m_nameShowLabel, 0, 1);
    grid->addWidget(Named(new QLabel(tr("联系电话："), box), QStringLiteral("telLabel")), 0, 2);
    grid->addWidget(m_telShowLabel, 0, 3);
    grid->addWidget(Named(new QLabel(tr("邮编："), box), QStringLiteral("zipCodeLabel")), 1, 0);
    grid->addWidget(m_zipCodeShowLabel, 1, 1);
    grid->addWidget(Named(new QLabel(tr("发件人地址："), box), QStringLiteral("addrLabel")), 2, 0);
    grid->addWidget(m_addrShowLabel, 2, 1, 1, 3);
    return box;
}

QGroupBox *EasyProcessingDlg::BuildInvoice()
{
    m_invoiceGroupBox = new QGroupBox(tr("是否打印出库单"), this);
    m_invoiceGroupBox->setObjectName(QStringLiteral("invoiceGroupBox"));
    // The tick in the group's title is itself the choice whether slips are printed; SaveSettings
    // reads it from the group. Unticking it makes Qt disable the widgets inside, the preview link
    // included.
    m_invoiceGroupBox->setCheckable(true);
    m_invoiceGroupBox->setChecked(true);
    auto *grid = new QGridLayout(m_invoiceGroupBox);
    grid->setVerticalSpacing(10);
    m_invoicePrinterNameLabel =
        Named(new QLabel(QString(), m_invoiceGroupBox), QStringLiteral("invoicePrinterNameLabel"));
    m_invoicePaperTypeNameLabel =
        Named(new QLabel(QString(), m_invoiceGroupBox), QStringLiteral("invoicePaperTypeNameLabel"));
    m_remarkCheckBox = new QCheckBox(tr("打印商家备注"), m_invoiceGroupBox);
    m_remarkCheckBox->setObjectName(QStringLiteral("remarkCheckBox"));
    m_invoicePreviewLabel = NewLink(tr("出库单预览"), QStringLiteral("invoicePreviewLabel"), m_invoiceGroupBox);
    grid->addWidget(Named(new QLabel(tr("当前出库打印机："), m_invoiceGroupBox), QStringLiteral("invoicePrinterLabel")),
                    0, 0);
    grid->addWidget(m_invoicePrinterNameLabel, 0, 1);
    grid->addWidget(Named(new QLabel(tr("纸张类型："), m_invoiceGroupBox), QStringLiteral("invoicePaperTypeLabel")), 1,
                    0);
    grid->addWidget(m_invoicePaperTypeNameLabel, 1, 1);
    grid->addWidget(m_remarkCheckBox, 2, 0);
    grid->addWidget(m_invoicePreviewLabel, 2, 1, Qt::AlignRight);
    return m_invoiceGroupBox;
}

QGroupBox *EasyProcessingDlg::BuildExpress()
{
    auto *box = new QGroupBox(tr("快递单打印"), this);
    box->setObjectName(QStringLiteral("expressGroupBox"));
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(10);
    m_expressPrinterNameLabel = Named(new QLabel(QString(), box), QStringLiteral("expressPrinterNameLabel"));
    m_hOffSetShowLabel = Named(new QLabel(QString(), box), QStringLiteral("hOffSetShowLabel"));
    m_vOffSetShowLabel = Named(new QLabel(QString(), box), QStringLiteral("vOffSetShowLabel"));
    QLabel *vertical = Named(new QLabel(tr("竖直偏移："), box), QStringLiteral("vOffSetLabel"));
    vertical->setFixedWidth(96);
    m_combineCheckBox = new QCheckBox(
        tr("快递单合并打印（当收货人姓名、地址、手机号完全相同时，将合并成为一个快递单打印）"), box);
    m_combineCheckBox->setObjectName(QStringLiteral("combineCheckBox"));
    m_expressPreviewLabel = NewLink(tr("快递单预览"), QStringLiteral("expressPreviewLabel"), box);
    grid->addWidget(Named(new QLabel(tr("当前快递打印机："), box), QStringLiteral("expressPrinterLabel")), 0, 0);
    grid->addWidget(m_expressPrinterNameLabel, 0, 1, 1, 5);
    grid->addWidget(Named(new QLabel(tr("水平偏移："), box), QStringLiteral("hOffSetLabel")), 1, 0);
    grid->addWidget(m_hOffSetShowLabel, 1, 1);
    grid->addWidget(Named(new QLabel(tr("毫米"), box), QStringLiteral("hLabel")), 1, 2);
    grid->addWidget(vertical, 1, 3);
    grid->addWidget(m_vOffSetShowLabel, 1, 4);
    grid->addWidget(Named(new QLabel(tr("毫米"), box), QStringLiteral("vLabel")), 1, 5);
    grid->addWidget(m_combineCheckBox, 2, 0, 1, 6);
    grid->addWidget(m_expressPreviewLabel, 3, 5, Qt::AlignRight);
    return box;
}

// Fills the labels from the sender file and can be called again after an edit. The address parts
// are trimmed one by one and joined without separators, so "浙江省 " and " 杭州市" become "浙江省杭州市"; an
// empty part leaves no gap.
void EasyProcessingDlg::LoadSenderInfo()
{
    const SENDER_INFO sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    m_nameShowLabel->setText(sender.Name.trimmed());
    m_telShowLabel->setText(sender.TelPhone.trimmed());
    m_zipCodeShowLabel->setText(sender.CodeZip.trimmed());
    const QString address = sender.Province.trimmed() + sender.City.trimmed() + sender.CityArea.trimmed()
                            + sender.Town.trimmed() + sender.Address.trimmed();
    m_addrShowLabel->setText(EasyProcessingChoices::ShownAddress(address));
    if (address != m_addrShowLabel->text())
        m_addrShowLabel->SetFullText(address);
}

void EasyProcessingDlg::LoadInvoiceSettings()
{
    SlipPrintSettings slip(TradeIni());
    m_invoicePrinterNameLabel->setText(slip.Printer());
    m_invoicePaperTypeNameLabel->setText(slip.PaperName());
    const int userType = UserInfo::Instance()->GetUserType();
    const bool shown = EasyProcessingChoices::RemarkShown(userType);
    // During construction this tick is provisional, because InitData later sets the box from the
    // saved choice.
    m_remarkCheckBox->setChecked(shown);
    m_remarkCheckBox->setVisible(shown);
    if (!m_remarkCheckBox->isVisible())
        return;
    const bool allowed = EasyProcessingChoices::RemarkAllowed(slip.PaperType());
    m_remarkCheckBox->setEnabled(allowed);
    m_remarkCheckBox->setChecked(allowed);
}

void EasyProcessingDlg::LoadExpressSettings()
{
    ExpressPrintSettings express(TradeIni());
    m_expressPrinterNameLabel->setText(express.Printer());
    m_hOffSetShowLabel->setText(express.HorizontalOffset());
    m_vOffSetShowLabel->setText(express.VerticalOffset());
}

// Needs m_bCodOrders to be set already, since that flag goes into the choice of templates and the
// merge option. It may be called again to refill the form; the remark and merge ticks then return
// to their saved values.
void EasyProcessingDlg::InitData()
{
    // Old entries go first so that a refill does not duplicate them. Adding the first entry to the
    // empty list makes Qt select index 0, so both change slots already run inside the loop, even
    // when no template name was saved.
    m_companyComboBox->clear();
    const QList<EasyProcessingChoices::Template> templates = EasyProcessingChoices::Templates(
        network::config::GetUserTemplatesDir(CurrentUid()), utils::HubnestHelp::Instance()->GetLogisticsInfo(),
        m_bCodOrders);
    for (const EasyProcessingChoices::Template &entry : templates)
        m_companyComboBox->addItem(entry.folder, QVariant::fromValue(entry.company));
    ExpressPrintSettings express(TradeIni());
    const QString saved = express.TemplateName();
    // Without a saved name the selection made by the first addItem stays.
    if (!saved.isEmpty())
        m_companyComboBox->setCurrentIndex(EasyProcessingChoices::SavedIndex(templates, saved));
    m_remarkCheckBox->setChecked(SlipPrintSettings(TradeIni()).PrintRemark());
    // Cash-on-delivery orders start unmerged whatever was saved: with m_bCodOrders true the result
    // is false even if Merge() returns true.
    m_combineCheckBox->setChecked(!m_bCodOrders && express.Merge());
    // An empty template list causes no index change and so no call from the change slot; this one
    // makes sure that a rule exists in that case too.
    NewNumberRule();
}

// The rule is bound to a template name when it is constructed, so another template needs a new
// object. reset drops the previous one.
void EasyProcessingDlg::NewNumberRule()
{
    m_numberRule.reset(new AwbCreateFactory(m_companyComboBox->currentText().trimmed()));
}

// A waybill number belongs to the template it was typed for, so a change of template empties the
// field and removes the mark. The argument is not needed, as NewNumberRule reads the combo box
// itself.
void EasyProcessingDlg::OnComboBoxSelectChanged(const QString &strText)
{
    Q_UNUSED(strText)
    NewNumberRule();
    m_startNumLineEdit->setText(QString());
    m_resultLabel->setPixmap(QPixmap());
}

void EasyProcessingDlg::OnSelectExpressChanged(int nExpressIndex)
{
    // Clearing the list reports index -1. There is no company to derive the controls from then, so
    // they keep their state until an entry is selected.
    if (nExpressIndex < 0)
        return;
    const EasyProcessingChoices::Controls controls =
        EasyProcessingChoices::ForTemplate(CompanyOf(m_companyComboBox), m_bCodOrders);
    m_startNumLineEdit->setEnabled(controls.numberEnabled);
    m_combineCheckBox->setEnabled(controls.mergeEnabled);
    // Disabling a check box leaves its tick in place, and SaveSettings reads the tick, so it has
    // to be removed as well.
    if (!controls.mergeEnabled)
        m_combineCheckBox->setChecked(false);
    m_printBtn->setEnabled(controls.printEnabled);
    m_expressReminder->setText(controls.reminder);
    m_expressReminder->setVisible(!controls.reminder.isEmpty());
}

// Gives feedback at each edit by means of a mark and blocks nothing; the refusal comes from
// CheckStartNumber. Until InitData has made a rule there is nothing to test against, and no mark
// is shown.
void EasyProcessingDlg::OnStartExpressNumChanged(const QString &strText)
{
    if (!m_numberRule)
        return;
    m_resultLabel->setPixmap(QPixmap(m_numberRule->CheckValidity(strText) ? QStringLiteral(":/images/success.png")
                                                                          : QStringLiteral(":/images/delBtn_normal.png")));
}

// Gate for printing and both previews. It also passes when no rule exists yet. On a bad number it
// shows a message, then focuses the field and selects its text, so that the next typing replaces
// the number.
bool EasyProcessingDlg::CheckStartNumber()
{
    if (!m_numberRule || m_numberRule->CheckValidity(m_startNumLineEdit->text().trimmed()))
        return true;
    core::ui::ShowAppMsgBox(tr("运单号无效，请检查输入或更新快递模板。"), this);
    m_startNumLineEdit->setFocus(Qt::OtherFocusReason);
    m_startNumLineEdit->selectAll();
    return false;
}

// A choice that could not be kept still serves this run, but the merchant
// must know it is gone at the next start.
void EasyProcessingDlg::SaveSettings()
{
    // The values are read from the widgets at this moment. Remark and merge count by their ticks
    // alone, even if the box is disabled or the slip group is unticked.
    EasyProcessingChoices::Choice choice;
    choice.company = CompanyOf(m_companyComboBox);
    choice.slips = m_invoiceGroupBox->isChecked();
    choice.printRemark = m_remarkCheckBox->isChecked();
    choice.templateName = m_companyComboBox->currentText();
    choice.merge = m_combineCheckBox->isChecked();
    choice.firstWaybill = m_startNumLineEdit->text();
    if (!EasyProcessingChoices::Save(TradeIni(), choice))
        core::ui::ShowAppMsgBox(tr("无法写入配置文件！"), this);
}

// The click is counted before the check, so refused attempts are counted too. The choices must be
// saved before the dialog is accepted, because the run takes them from trade.ini.
void EasyProcessingDlg::OnPrint()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kOneStepStatistic, 1);
    if (!CheckStartNumber())
        return;
    SaveSettings();
    core::ui::AcceptParentDialog(this);
}

// Leaves without saving, so trade.ini keeps what an earlier print or preview stored there.
void EasyProcessingDlg::OnClose()
{
    core::ui::CloseParentDialog(this);
}

// The signal carries no data, so the choices have to be in trade.ini before it is emitted. A bad
// waybill number stops the slip preview as well, and the dialog stays open in either case.
void EasyProcessingDlg::OnInvoicePrintPreview()
{
    if (!CheckStartNumber())
        return;
    SaveSettings();
    emit invoicePrintPreview();
}

// Takes the same steps as OnInvoicePrintPreview. The choices saved here remain in trade.ini even
// if the user cancels the dialog afterwards.
void EasyProcessingDlg::OnExpressPrintPreview()
{
    if (!CheckStartNumber())
        return;
    SaveSettings();
    emit expressPrintPreview();
}

void EasyProcessingDlg::OnSettingsBtnClicked()
{
    // The dialog lives on the stack, and exec holds this function until it closes. The connections
    // are made before that, so changes refresh this form while the settings window is still open.
    core::ui::BaseDialog<SettingsFrame> dialog(this);
    dialog.setMinimumSize(560, 391);
    dialog.Content()->ShowPage(kOneStepSettingsPage);
    connect(dialog.Content(), &SettingsFrame::signalSettingsChanged, this, &EasyProcessingDlg::OnSettingsChanged);
    connect(dialog.Content(), &SettingsFrame::signalLogisticsGetFinished, this,
            &EasyProcessingDlg::OnLogisticsGetFinished);
    dialog.exec();
}

// Rereads just the part of the form whose ini section changed. A change in "SenderInfo", for
// example, updates the sender labels and leaves printers and offsets alone; a section not listed
// here has no effect.
void EasyProcessingDlg::OnSettingsChanged(const QString &strSection, const QString &strField)
{
    Q_UNUSED(strField)
    if (strSection == QLatin1String("SenderInfo"))
        LoadSenderInfo();
    else if (strSection == SlipPrintSettings::Group)
        LoadInvoiceSettings();
    else if (strSection == ExpressPrintSettings::Group)
        LoadExpressSettings();
}

// After an error the present list stays. A success refills it through InitData, which also
// replaces unsaved remark and merge ticks with the saved values.
void EasyProcessingDlg::OnLogisticsGetFinished(const QString &strError)
{
    if (strError.isEmpty())
        InitData();
}

} // namespace trade
} // namespace Zentrova

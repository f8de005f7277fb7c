/*
 * Lets the user choose printer, offsets, waybill template, start number and merging for a set of
 * orders, then previews or prints their waybills through m_run. SetOrders has to come first: it
 * hands the orders to the run, fills the form and only then connects the buttons. Preview and
 * print both make a fresh printer from the form, go through the same checks and then branch on
 * m_logisticsId, as the platform's own express is printed without a start number or merging.
 * m_printUnits, the number of orders or merged groups, sets the progress bar and the closing
 * result.
 */
#include "TradePlugin/window/ExpressPrintDialog.h"

#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/ExpressPrintRun.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/window/RunCloseQuestion.h"
#include "TradePlugin/shipping/InsuredValue.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/templatefiles/WaybillTemplateChoice.h"
#include "TradePlugin/templates/expresstemplatemanager.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/widgets/PrintDialogParts.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "TradePlugin/window/SortingCenterInfoEditor.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kSfExpress = 467;
const int kReceivedListTab = 7;
const int kWaybillStatisticCategory = 1;
const int kWaybillStatistic = 207004;
const char kRed[] = "color: rgb(255, 0, 0);";

QLabel *RedLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *label = Named(new QLabel(text, parent), name);
    label->setStyleSheet(QLatin1String(kRed));
    return label;
}

// The answer is used twice: Init words the merge hint by it, and CheckSortingCenters asks these
// merchants for sorting centre addresses before printing.
bool IsSortingCentreMerchant(int userType)
{
    return userType == 2 || userType == 5;
}

} // namespace

ExpressPrintDialog::ExpressPrintDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_run(new ExpressPrintRun(this))
{
    setObjectName(QStringLiteral("ExpressPrintDialog"));
    setWindowTitle(tr("打印快递单"));
    setFixedSize(580, 450);
    BuildForm();
    // The first three signals of the run are passed straight on as signals of the dialog; the last
    // two end here, in the progress bar and an error box.
    connect(m_run, &ExpressPrintRun::UpdateWaybillSignals, this, &ExpressPrintDialog::UpdateWaybillSignals);
    connect(m_run, &ExpressPrintRun::UpdateAwbPrintState, this, &ExpressPrintDialog::UpdateAwbPrintState);
    connect(m_run, &ExpressPrintRun::UpdateErrorMessageSignals, this, &ExpressPrintDialog::UpdateErrorMessageSignals);
    connect(m_run, &ExpressPrintRun::PrintedCountChanged, this, &ExpressPrintDialog::OnPrintedCountChanged);
    connect(m_run, &ExpressPrintRun::WaybillUpdateFailed, this, &ExpressPrintDialog::OnWaybillUpdateFailed);
}

ExpressPrintDialog::~ExpressPrintDialog()
{
    // The preview was made on the printer of the run. The run is a child and is destroyed by the
    // base class after this body, so the preview goes while the printer can still be there.
    delete m_preview;
}

void ExpressPrintDialog::BuildForm()
{
    m_printerEdit = Named(new QLineEdit(this), "m_PrinterEdit");
    m_printerEdit->setReadOnly(true);
    m_printerEdit->setFocusPolicy(Qt::NoFocus);
    m_selectPrintBtn = Named(new QPushButton(tr("选择打印机"), this), "m_SelectPrintBtn");
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(Named(new QLabel(tr("当前打印机"), this), "label"));
    printerRow->addWidget(m_printerEdit, 1);
    printerRow->addWidget(m_selectPrintBtn);

    m_horizontalEdit = Named(new QLineEdit(this), "m_HorizontalEdit");
    m_verticalEdit = Named(new QLineEdit(this), "m_VerticalEdit");
    m_horizontalEdit->setMaximumSize(50, 26);
    m_verticalEdit->setMaximumSize(50, 26);
    QGroupBox *offsets = PrintDialogParts::NewOffsetBox(this, m_horizontalEdit, m_verticalEdit);

    auto *express = Named(new QGroupBox(tr("快递信息"), this), "groupBox_2");
    // This call creates the combo, the check boxes and the waybill field, so it has to come before
    // the tab order below, which uses them.
    express->setLayout(BuildExpressGroup(express));

    m_infoLabel = Named(new QLabel(this), "m_Infolabel");
    m_awbLabelInfo = RedLabel(this, "m_AwbLabelInfo", tr("合并订单运单号不一致，请修改运单号"));
    m_progressBar = Named(new QProgressBar(this), "m_ProgressBar");
    m_progressBar->setValue(0);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_previewBtn = Named(new QPushButton(tr("打印预览"), this), "m_PreviewBtn");
    m_printBtn = Named(new QPushButton(tr("打印"), this), "m_PrintBtn");
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "m_CancelBtn");
    QHBoxLayout *buttons = PrintDialogParts::NewButtonRow(m_previewBtn, m_printBtn, m_cancelBtn);

    auto *column = new QVBoxLayout(this);
    column->addLayout(printerRow);
    column->addWidget(offsets);
    column->addWidget(express);
    column->addWidget(m_infoLabel);
    column->addWidget(m_awbLabelInfo);
    column->addWidget(m_progressBar);
    column->addLayout(buttons);
    const QList<QWidget *> order{m_printBtn,       m_previewBtn,  m_selectPrintBtn, m_expressCombo,
                                 m_setTemplateBtn, m_senderBtn,   m_waybillBox,     m_waybillEdit,
                                 m_mergeBox,       m_horizontalEdit, m_verticalEdit, m_cancelBtn};
    // Each control is chained to the one before it, so the 12 entries give 11 pairs, from the
    // print button to the cancel button. A control added to the form takes its place in the chain
    // by its place in this list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QLayout *ExpressPrintDialog::BuildExpressGroup(QWidget *group)
{
    m_expressCombo = Named(new QComboBox(group), "m_SelectExpressCombox");
    m_expressCombo->setMinimumWidth(150);
    m_expressCombo->setMaximumWidth(180);
    m_setTemplateBtn = Named(new QPushButton(tr("设置快递模板"), group), "m_SetTemplateBtn");
    m_senderBtn = Named(new QPushButton(tr("发件人"), group), "m_SenderBtn");
    m_senderBtn->setMaximumWidth(60);
    m_waybillBox = Named(new QCheckBox(group), "checkBox");
    m_waybillEdit = Named(new AwbNoCheckEdit(group), "m_WaybillEdit");
    m_mergeBox = Named(new QCheckBox(tr("合并打印"), group), "m_MergeCheckBox");
    // Ticked before its signal is connected, so no slot runs; Init calls MergeCheckBoxChanged
    // itself to build the groups.
    m_mergeBox->setChecked(true);
    m_mergeHint = RedLabel(group, "label_7", tr("当收货人姓名、地址及手机号完全相同时，进行合并打印"));
    m_notice = RedLabel(group, "m_SFExpress_Info", tr("顺丰快递只能处理一个订单"));
    m_guaranteeBox = Named(new QCheckBox(tr("需要保价（可在待出库列表中修改订单保价金额）"), group),
                           "m_pGuaranteeValueCBox");
    auto *grid = new QGridLayout;
    grid->addWidget(Named(new QLabel(tr("快递模板"), group), "label_2"), 0, 0);
    grid->addWidget(m_expressCombo, 0, 1);
    grid->addWidget(m_setTemplateBtn, 0, 2);
    grid->addWidget(m_senderBtn, 0, 3);
    grid->addWidget(m_waybillBox, 1, 0);
    grid->addWidget(m_waybillEdit, 1, 1);
    grid->addWidget(m_mergeBox, 2, 0);
    grid->addWidget(m_mergeHint, 2, 1, 1, 3);
    grid->addWidget(m_notice, 3, 0, 1, 4);
    grid->addWidget(m_guaranteeBox, 4, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return grid;
}

void ExpressPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, int logisticsId, qint16 listState, bool codOrders)
{
    // When the run does not take the orders, the form is left as it was, without connections.
    if (!m_run->TakeOrders(orders, listState))
        return;
    // The two ids start out equal and then part: m_orderLogisticsId stays the company of the
    // orders and steers the choice of templates, while m_logisticsId follows the template
    // selected.
    m_orderLogisticsId = logisticsId;
    m_logisticsId = logisticsId;
    m_codOrders = codOrders;
    // Init sets check boxes whose slots would refill the template list, so it runs before they are
    // connected.
    Init();
    ConnectSignals();
}

void ExpressPrintDialog::SetWaits(int serverMs, int closeMs)
{
    m_run->SetWaitMs(serverMs);
    m_run->SetCloseWaitMs(closeMs);
}

void ExpressPrintDialog::ConnectSignals()
{
    connect(m_selectPrintBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnSelectPrintBtnClicked);
    connect(m_previewBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnPreviewBtnClicked);
    connect(m_printBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnPrintBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnCancelBtnClicked);
    connect(m_setTemplateBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnSetTemplateBtnClicked);
    connect(m_senderBtn, &QPushButton::clicked, this, &ExpressPrintDialog::OnSenderBtnClicked);
    connect(m_waybillBox, &QCheckBox::stateChanged, this, &ExpressPrintDialog::OnWaybillCheckBoxChanged);
    connect(m_mergeBox, &QCheckBox::stateChanged, this, &ExpressPrintDialog::MergeCheckBoxChanged);
    // LoadExpressTemplates has already made this connection during Init; UniqueConnection keeps a
    // change of template from running the slot twice.
    connect(m_expressCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExpressPrintDialog::OnSelectExpressChanged, Qt::UniqueConnection);
}

void ExpressPrintDialog::Init()
{
    PrintDialogParts::AcceptOffsets(m_horizontalEdit);
    PrintDialogParts::AcceptOffsets(m_verticalEdit);
    m_waybillEdit->setEnabled(false);
    // Letters and digits only, at most 20 of them: AB123 can be typed, AB-123 cannot.
    m_waybillEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[A-Za-z0-9]+$")), m_waybillEdit));
    m_waybillEdit->setMaxLength(20);
    // The settings must exist before LoadExpressTemplates, which asks them for the template name
    // to select first.
    m_tradeIni.reset(new ExpressPrintSettings(network::config::GetTradeIniPath(CurrentUid())));
    m_printerEdit->setText(m_tradeIni->Printer());
    m_horizontalEdit->setText(m_tradeIni->HorizontalOffset());
    m_verticalEdit->setText(m_tradeIni->VerticalOffset());
    if (IsSortingCentreMerchant(UserInfo::Instance()->GetUserType())) {
        // With its text emptied the label stays blank for these merchants, even when
        // MergeCheckBoxChanged shows it for differing waybill numbers.
        m_awbLabelInfo->clear();
        m_mergeHint->setText(tr("当配送中心相同时，进行合并打印"));
    }
    m_guaranteeBox->setEnabled(false);
    m_awbLabelInfo->hide();
    // Comes before the templates are loaded, because their choice depends on the tick set here and
    // on m_codOrders, which may be reset here.
    InitStartNumberBox();
    LoadExpressTemplates();
    // Loading the list does not run this slot, so the state of the controls is set by hand.
    // MergeCheckBoxChanged then builds the groups and runs the slot once more.
    OnSelectExpressChanged(m_expressCombo->currentIndex());
    MergeCheckBoxChanged(m_mergeBox->checkState());
    m_printBtn->setDefault(true);
}

void ExpressPrintDialog::InitStartNumberBox()
{
    // Waiting orders start with the box ticked, so a start number is asked for unless the user
    // unticks it. For orders of the received list it is unticked. In other lists only the caption
    // changes, to modifying the start number.
    if (m_run->OrdersWaiting()) {
        m_waybillBox->setText(tr("开始运单号"));
        m_waybillBox->setEnabled(true);
        m_waybillBox->setChecked(true);
        m_guaranteeBox->setEnabled(true);
    } else if (m_run->ListState() == kReceivedListTab) {
        m_waybillBox->setChecked(false);
        m_waybillBox->setEnabled(false);
        // Without this OnSelectExpressChanged would untick and lock merging, and the templates
        // would be chosen as for cash on delivery.
        m_codOrders = false;
    } else {
        m_waybillBox->setText(tr("修改开始运单号"));
        m_waybillBox->setEnabled(true);
    }
}

void ExpressPrintDialog::LoadExpressTemplates()
{
    // Clearing and refilling the combo changes its index; with the slot connected it would run on
    // a list only half built.
    disconnect(m_expressCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &ExpressPrintDialog::OnSelectExpressChanged);
    WaybillTemplateChoice::Request request;
    request.templatesDir = network::config::GetUserTemplatesDir(CurrentUid());
    request.orderLogisticsId = m_orderLogisticsId;
    request.listState = m_run->ListState();
    request.codOrders = m_codOrders;
    request.startBoxTicked = m_waybillBox->isChecked();
    // The first fill looks for the name saved in the settings, later ones for the name now shown.
    // It has to be read before the combo is cleared below.
    request.keep = m_firstLoad ? m_tradeIni->TemplateName() : TemplateName();
    request.firstFill = m_firstLoad;
    m_expressCombo->clear();
    const QMap<int, LOGISTICS_INFO> &companies = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    if (companies.isEmpty()) {
        ZLOG_INFO("trade", tr("无法从数据库中获得物流公司信息！"));
    } else {
        const WaybillTemplateChoice::Result choice = WaybillTemplateChoice::Fill(request, companies);
        for (const WaybillTemplateChoice::Entry &entry : choice.entries)
            m_expressCombo->addItem(entry.name, QVariant::fromValue(entry.company));
        // The rows follow choice.entries in order, so one index serves both. With -1 nothing is
        // selected and m_logisticsId keeps its value.
        m_expressCombo->setCurrentIndex(choice.selected);
        if (choice.selected >= 0)
            m_logisticsId = choice.entries.at(choice.selected).company.logisticsId;
        // Stays true while no companies are found, so the next call still goes by the saved
        // template name.
        m_firstLoad = false;
    }
    connect(m_expressCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExpressPrintDialog::OnSelectExpressChanged, Qt::UniqueConnection);
}

QString ExpressPrintDialog::TemplateName() const
{
    return m_expressCombo->currentText().trimmed();
}

void ExpressPrintDialog::OnSelectExpressChanged(int index)
{
    // -1 means that no template is selected; the controls then stay as they are.
    if (index < 0)
        return;
    // Everything is first put back to the freest state and then narrowed by company and order
    // type, so that no limit of the template before remains.
    m_previewBtn->setEnabled(true);
    m_printBtn->setEnabled(true);
    m_notice->hide();
    m_waybillEdit->setEnabled(m_waybillBox->isChecked());
    m_waybillBox->setEnabled(true);
    m_mergeBox->setEnabled(true);
    m_guaranteeBox->setChecked(false);
    m_guaranteeBox->setEnabled(false);
    const LOGISTICS_INFO company = m_expressCombo->itemData(index).value<LOGISTICS_INFO>();
    m_logisticsId = company.logisticsId;
    if (m_codOrders) {
        // Once the signals are connected, unticking runs MergeCheckBoxChanged, which calls this
        // method again. The inner call finds the box already unticked, so it goes no deeper.
        m_mergeBox->setChecked(false);
        m_mergeBox->setEnabled(false);
        m_notice->setText(tr("提醒：货到付款订单不能进行合并"));
        m_notice->show();
    }
    if (m_logisticsId == ExpressPrintRun::PlatformExpressId) {
        m_waybillEdit->clear();
        m_waybillEdit->setEnabled(false);
        // When this changes the tick, OnWaybillCheckBoxChanged runs and hides the notice, which is
        // why the notice is set and shown only at the end of this block.
        m_waybillBox->setChecked(false);
        m_waybillBox->setEnabled(false);
        m_mergeBox->setChecked(false);
        m_mergeBox->setEnabled(false);
        // Insurance is offered only here, for the platform's own express, and only while the
        // orders wait to go out.
        m_guaranteeBox->setEnabled(m_run->OrdersWaiting());
        m_notice->setText(tr("提醒：岚港快递不能进行合并"));
        m_notice->show();
    }
    m_run->Numbering().SelectTemplate(TemplateName());
    const bool checked = company.agreeFlag && company.logisticsId != kSfExpress;
    // The field is given the company name only when agreeFlag is set and the company is not
    // kSfExpress; otherwise the name is empty.
    m_waybillEdit->SetTemplateName(checked ? company.logisticsName : QString());
    // A number typed for one template must not be carried over to the next. As
    // MergeCheckBoxChanged ends in this method, a change of merging empties the field as well.
    m_waybillEdit->clear();
}

void ExpressPrintDialog::OnWaybillCheckBoxChanged(int state)
{
    if (state != Qt::Checked) {
        m_waybillEdit->clear();
        m_previewBtn->setEnabled(true);
        m_printBtn->setEnabled(true);
        // Counts what will be printed, not what was selected: three orders merged into one group
        // make one unit and are let through, while two units switch preview and print off.
        m_notice->hide();
    } else if (m_logisticsId == kSfExpress && m_printUnits > 1) {
        m_previewBtn->setEnabled(false);
        m_printBtn->setEnabled(false);
        m_notice->show();
    }
    m_waybillEdit->setEnabled(state == Qt::Checked);
    // The tick is part of the template request, so the list is chosen again for the new state.
    LoadExpressTemplates();
}

void ExpressPrintDialog::MergeCheckBoxChanged(int state)
{
    const int orders = m_run->Orders().size();
    if (state == Qt::Checked) {
        // The groups have to be built before their number, the merged count and the mismatch are
        // read.
        m_run->BuildMergeGroups();
        m_printUnits = m_run->MergeGroups().size();
        m_infoLabel->setText(tr("您选择了%1个订单，合并了%2个订单").arg(orders).arg(m_run->MergedCount()));
        // Orders merged onto one waybill need one number. When theirs differ the warning appears
        // and the start number box is ticked, so that a new number is asked for; orders of the
        // received list are left out.
        if (m_run->WaybillMismatch() && m_run->ListState() != kReceivedListTab) {
            m_awbLabelInfo->show();
            m_waybillBox->setChecked(true);
        }
    } else {
        m_printUnits = orders;
        m_infoLabel->setText(tr("您选择了%1个订单").arg(orders));
        m_awbLabelInfo->hide();
    }
    // Five orders merged into three groups give a range of 0 to 3. QProgressBar itself puts the
    // current value in place of %v and the maximum in place of %m.
    m_progressBar->setRange(0, m_printUnits);
    m_progressBar->setFormat(tr("正在打印第%v订单，共%m个订单"));
    OnSelectExpressChanged(m_expressCombo->currentIndex());
}

// A preview dialog made for the printer before must not outlive it.
void ExpressPrintDialog::CreatePrinter(bool applyPaperForm)
{
    delete m_preview;
    m_preview = nullptr;
    EXPRESS_PRINT_PARAM param;
    param.printerName = m_printerEdit->text();
    param.templateName = m_expressCombo->currentText();
    // toFloat gives 0 for an empty or unreadable text, so a blank offset field means no shift.
    param.horOffset = m_horizontalEdit->text().toFloat();
    param.verOffset = m_verticalEdit->text().toFloat();
    m_run->CreatePrinter(param, applyPaperForm, m_logisticsId);
    // The offsets are saved with two decimals each time a printer is made, before any check: 1.5
    // is stored as 1.50.
    m_tradeIni->SetOffsets(QString::number(double(param.horOffset), 'f', 2),
                           QString::number(double(param.verOffset), 'f', 2));
}

void ExpressPrintDialog::OnSelectPrintBtnClicked()
{
    // The selection works on a QPrinter, so one is made first from the present form, without
    // applying the paper form.
    CreatePrinter(false);
    const QString name = PrintDialogParts::ChoosePrinterName(m_run->Printer()->GetPrinter(), this);
    if (name.isEmpty())
        return;
    // The choice reaches the run through this field: the next CreatePrinter takes the name from
    // here. An empty name has left above, with the old printer kept.
    m_printerEdit->setText(name);
    m_tradeIni->SetPrinter(name);
}

// Needs CreatePrinter to have run, as the later checks ask the printer of the run. They stop at
// the first failure, so the user gets one message at a time, and the caller must not print on
// false.
bool ExpressPrintDialog::CheckPrintConditions()
{
    if (!PrintDialogParts::HasPrinterName(m_printerEdit->text(), this)) {
        m_printerEdit->setFocus();
        return false;
    }
    if (TemplateName().isEmpty()) {
        core::ui::ShowAppMsgBox(tr("     提示：请选择快递模板！   "), this, QMessageBox::Ok);
        m_expressCombo->setFocus();
        return false;
    }
    if (!CheckSender() || !CheckSortingCenters())
        return false;
    // No separator is put between directory and template name, so the directory has to end in one;
    // for a template named A the path ends in A, a separator and template.ini.
    const QString ini = network::config::GetUserTemplatesDir(CurrentUid()) + TemplateName() + QDir::separator()
                        + QStringLiteral("template.ini");
    if (!QFileInfo::exists(ini)) {
        core::ui::ShowAppMsgBox(tr("     提示：请先设置快递模板！   "), this, QMessageBox::Ok);
        return false;
    }
    const QString refusal = m_run->Printer()->Refusal();
    if (refusal.isEmpty())
        return true;
    core::ui::ShowAppMsgBox(refusal, this, QMessageBox::Ok);
    return false;
}

bool ExpressPrintDialog::CheckSender()
{
    // The file is read on each check, so a sender entered meanwhile counts at the next press.
    if (IsSenderSet(ReadSenderInfo()))
        return true;
    core::ui::ShowAppMsgBox(tr("     提示：请先设置发件人信息！   "), this, QMessageBox::Ok);
    return false;
}

// QSB and QSAL waybills carry the sorting centre as their receiver.
bool ExpressPrintDialog::CheckSortingCenters()
{
    if (!IsSortingCentreMerchant(UserInfo::Instance()->GetUserType()))
        return true;
    const QString path = GetSortingCenterIniPath(CurrentUid());
    // The addresses are loaded at each check. A missing file and a file without entries are
    // treated alike: the editor opens, and the user has to press print or preview again.
    if (QFileInfo::exists(path))
        m_run->LoadSortingCenterInfo(path);
    if (!QFileInfo::exists(path) || m_run->Printer()->SortingCenterInfos().isEmpty()) {
        core::ui::ShowAppMsgBox(tr("  提示：请先设置分拣中心地址信息！   "), this, QMessageBox::Ok);
        OpenSortingCenterEditor();
        return false;
    }
    // A negative row means that each order has its sorting centre; otherwise it is the index of an
    // order without one, named in the question below.
    const int row = m_run->RowWithoutSortingCenter();
    if (row < 0)
        return true;
    const ORDER_LIST_STRUCT &order = m_run->Orders().at(row);
    ZLOG_DEBUG("trade", tr("订单ID:%1的配送中心%2，分拣中心地址文件中没有该配送中心对应的分拣中心地址")
                            .arg(order.order_id)
                            .arg(order.cky2_name));
    if (core::ui::ShowAppQuestionMsgBox(tr("分拣中心地址中没有配送中心%1地址，是否补充设置该地址信息？")
                                            .arg(order.cky2_name),
                                        this) == QMessageBox::Yes) {
        // The loaded addresses are dropped before the editor opens; the next check reads the file
        // again and finds what was added.
        m_run->Printer()->SortingCenterInfos().clear();
        OpenSortingCenterEditor();
    }
    // Refused even after the editor was used, since nothing entered there has been loaded yet.
    return false;
}

bool ExpressPrintDialog::CheckStartWaybill()
{
    // Without the tick no start number is wanted, so there is nothing to check. With it, only
    // StartValid lets the printing go on.
    if (!m_waybillBox->isChecked())
        return true;
    switch (m_run->Numbering().CheckStartWaybill(m_waybillEdit->text(), TemplateName())) {
    case WaybillNumbering::StartValid:
        return true;
    case WaybillNumbering::StartEmpty:
        RefuseStartWaybill(tr("提示：请填写开始运单号或去掉开始运单号的勾选！"));
        return false;
    case WaybillNumbering::StartNoTemplate:
        core::ui::ShowAppMsgBox(tr("用户目录下没有该快递模板，请下载模板！"), this, QMessageBox::Ok);
        return false;
    case WaybillNumbering::StartInvalid:
        RefuseStartWaybill(tr("运单号无效，请检查输入或更新快递模板。"));
        return false;
    case WaybillNumbering::StartNoScript:
        break;
    }
    return false;
}

void ExpressPrintDialog::RefuseStartWaybill(const QString &text)
{
    core::ui::ShowAppMsgBox(text, this, QMessageBox::Ok);
    // Focus and selection let the user type the right number straight over the refused one.
    m_waybillEdit->setFocus(Qt::OtherFocusReason);
    m_waybillEdit->selectAll();
}

void ExpressPrintDialog::OnPreviewBtnClicked()
{
    // The printer comes before the checks because they load the sorting centres into it and ask it
    // for its refusal.
    CreatePrinter(true);
    if (!CheckPrintConditions())
        return;
    // The platform's own express takes no typed number; its start number field is switched off.
    if (m_logisticsId != ExpressPrintRun::PlatformExpressId && !CheckStartWaybill())
        return;
    m_preview = PrintDialogParts::NewPrintPreview(m_run->Printer()->GetPrinter(), this, Qt::WindowMaximizeButtonHint);
    // Connected before the window is shown, because showing it asks for the pages.
    connect(m_preview, &QPrintPreviewDialog::paintRequested, this, &ExpressPrintDialog::OnPreviewPaintRequested);
    m_preview->setWindowModality(Qt::ApplicationModal);
    // This does not wait for the window to close. The preview therefore stays in m_preview until
    // the next CreatePrinter or the destructor deletes it.
    m_preview->showMaximized();
}

void ExpressPrintDialog::OnPreviewPaintRequested(QPrinter *printer)
{
    // The argument is not needed: the preview was made on the QPrinter that ExpressPrinter holds.
    Q_UNUSED(printer)
    ExpressPrinter *expressPrinter = m_run->Printer();
    if (!expressPrinter)
        return;
    // The branches follow those of printing. The merge groups come from the last time the merge
    // box was ticked, and without merging the order ids alone are passed.
    if (m_logisticsId == ExpressPrintRun::PlatformExpressId)
        expressPrinter->PreviewPlatformOrders(m_run->Orders());
    else if (m_mergeBox->isChecked())
        expressPrinter->PreviewMergedOrders(m_run->MergeGroups());
    else
        expressPrinter->PreviewOrders(m_run->OrderIds());
}

SENDER_INFO ExpressPrintDialog::ReadSenderInfo() const
{
    // The namespace has to be written out: the method has the same name and would hide the free
    // function.
    return trade::ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
}

// Tests only that a code is there. Answering no to the question prints without one; answering yes
// opens the editor and stops, because the sender passed in was read before the change.
bool ExpressPrintDialog::CustomerCodeAccepted(const SENDER_INFO &sender)
{
    if (!sender.CustomerCode.isEmpty())
        return true;
    const QString question = tr(" 提示：商家编号输入不正确，会导致打印失败，商家编号应为岚港快递签约时分配的编号，"
                                "请到发件人菜单下进行修改。现在就去设置？ ");
    if (core::ui::ShowAppQuestionMsgBox(question, this) != QMessageBox::Yes)
        return true;
    OpenSenderEditor();
    return false;
}

void ExpressPrintDialog::OnPrintBtnClicked()
{
    CreatePrinter(true);
    if (!CheckPrintConditions())
        return;
    if (m_logisticsId == ExpressPrintRun::PlatformExpressId) {
        const SENDER_INFO sender = ReadSenderInfo();
        if (!CustomerCodeAccepted(sender))
            return;
        // Controls are locked only after the last question, so a refusal leaves the form usable.
        // The cancel button is not among them and can stop the run.
        DisableControls();
        // A tick counts only while the box is enabled, that is, for orders still waiting.
        const bool insured = m_guaranteeBox->isEnabled() && m_guaranteeBox->isChecked();
        m_run->PrintPlatformExpress(sender, insured, InsuredLimits::FromUserConfig());
    } else {
        if (!CheckStartWaybill())
            return;
        DisableControls();
        m_run->PrintByTemplate(m_mergeBox->isChecked(), m_waybillBox->isChecked(), m_logisticsId);
    }
    // Saved only on the way through printing, so a template merely looked at or previewed is not
    // the one selected next time.
    m_tradeIni->SetTemplateName(m_expressCombo->currentText());
    ShowPrintResult();
    // Counts one for each printing started, however many orders it held.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kWaybillStatisticCategory, kWaybillStatistic, 1);
}

// Nothing enables them again: after a run the dialog only reports and closes.
void ExpressPrintDialog::DisableControls()
{
    // The casts give the list one element type; the controls are of different classes.
    for (QWidget *control :
         {static_cast<QWidget *>(m_selectPrintBtn), static_cast<QWidget *>(m_previewBtn),
          static_cast<QWidget *>(m_printBtn), static_cast<QWidget *>(m_expressCombo),
          static_cast<QWidget *>(m_horizontalEdit), static_cast<QWidget *>(m_verticalEdit),
          static_cast<QWidget *>(m_waybillEdit), static_cast<QWidget *>(m_waybillBox),
          static_cast<QWidget *>(m_mergeBox), static_cast<QWidget *>(m_setTemplateBtn),
          static_cast<QWidget *>(m_senderBtn)})
        control->setEnabled(false);
    // The bar names the order in work, so it starts at 1: with three units it reads as the first
    // of three.
    m_progressBar->setValue(1);
}

void ExpressPrintDialog::OnPrintedCountChanged(int printed)
{
    m_progressBar->setValue(printed);
}

void ExpressPrintDialog::OnWaybillUpdateFailed(qint64 orderId)
{
    core::ui::ShowAppErrorMsgBox(tr("订单%1 运单号更新失败，请稍后重新修改运单号！").arg(orderId), this);
}

void ExpressPrintDialog::ShowPrintResult()
{
    if (m_run->Failed() == 0 && m_run->IsCancelled()) {
        // OnCancelBtnClicked switched the button off when it cancelled the run; it is needed again
        // to close the dialog.
        m_cancelBtn->setEnabled(true);
        m_progressBar->setFormat(tr("打印取消"));
    } else if (m_run->Failed() == 0) {
        m_progressBar->setFormat(tr("打印完成%p%"));
        // Filling the bar to its maximum makes %p show 100.
        m_progressBar->setValue(m_printUnits);
    }
    m_infoLabel->setText(m_run->ResultText(m_printUnits));
    m_cancelBtn->setText(tr("关闭"));
}

void ExpressPrintDialog::OnCancelBtnClicked()
{
    // Switched off before anything else, so a second click cannot cancel or close again. During a
    // run the button cancels and leaves the window open; otherwise it closes the parent dialog.
    m_cancelBtn->setEnabled(false);
    if (m_run->IsPrinting())
        m_run->Cancel();
    else
        core::ui::CloseParentDialog(this);
}

void ExpressPrintDialog::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame goes through the same object: the event is accepted or refused
    // by the answer of ConfirmCloseDuringRun for this run.
    event->setAccepted(ConfirmCloseDuringRun(m_run, this));
}

void ExpressPrintDialog::OnSetTemplateBtnClicked()
{
    QScopedPointer<core::ui::BaseDialog<expresstemplatemanager>> dialog(
        new core::ui::BaseDialog<expresstemplatemanager>(this));
    dialog->setMinimumSize(1024, 600);
    if (dialog->Content()) {
        // The template selected in the combo is handed over before InitTemplate is called.
        dialog->Content()->SetCurrentTemplate(TemplateName());
        dialog->Content()->InitTemplate(QString());
    }
    dialog->exec();
    // Templates may have been added or removed in the editor, so the list is filled again once
    // exec returns, looking for the name still shown.
    LoadExpressTemplates();
}

void ExpressPrintDialog::OnSenderBtnClicked()
{
    OpenSenderEditor();
}

// Serves both the sender button and CustomerCodeAccepted. It returns nothing: callers read the
// sender file again to see a change.
void ExpressPrintDialog::OpenSenderEditor()
{
    QScopedPointer<core::ui::BaseDialog<SenderInfo>> dialog(new core::ui::BaseDialog<SenderInfo>(this));
    dialog->exec();
}

void ExpressPrintDialog::OpenSortingCenterEditor()
{
    QScopedPointer<core::ui::BaseDialog<SortingCenterInfoEditor>> dialog(
        new core::ui::BaseDialog<SortingCenterInfoEditor>(this));
    dialog->exec();
}

} // namespace trade
} // namespace Zentrova

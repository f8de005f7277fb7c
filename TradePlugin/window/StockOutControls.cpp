/*
 * Drives the widgets of an out-storage dialog from the company choice to the end of a run. Begin
 * loads the stored company, fills the list and connects the signals; from then on a change of
 * company or of the merge box re-applies the rules to the other widgets. To start, the dialog
 * calls a check, KeepCompany and HandOver in that order and then starts the operator, whose
 * signals come back to move the progress bar and show the result. m_logisticsId carries the choice
 * through these steps, and m_running decides what the cancel button and a close do.
 */
#include "TradePlugin/window/StockOutControls.h"

#include "TradePlugin/commands/LogisticsCompanies.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/request/ZekDeliveryLogisticsGet.h"
#include "TradePlugin/window/RunCloseQuestion.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "TradePlugin/widgets/AwbNoCheckEdit.h"
#include "TradePlugin/widgets/SenderInfo.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace Zentrova {
namespace trade {

namespace {

const int kStartNumberLength = 20;

QString UserTradeIni()
{
    return network::config::GetTradeIniPath(CurrentUid());
}

} // namespace

// The rules built here are placeholders until Begin brings the real ones. The dialog is the
// QObject parent, so it deletes this object at the latest with itself.
StockOutControls::StockOutControls(const Widgets &widgets, QWidget *dialog)
    : QObject(dialog)
    , m_widgets(widgets)
    , m_dialog(dialog)
    , m_rules(0, false, false)
{
}

// Defined here because QScopedPointer needs the complete type ZekDeliveryLogisticsGet to delete
// the request; the header only declares it.
StockOutControls::~StockOutControls() = default;

// The merge box is set without its signal and its rules run once, so that
// the selection is told before any company is listed.
void StockOutControls::Begin(const StockOutRules &rules, int rows, StockOutPrintOprator *oprator)
{
    // These fields come first: OnMergeChanged and FillCompanies below already use the rules, the
    // row count, the operator and the stored company.
    m_rules = rules;
    m_rows = rows;
    m_operator = oprator;
    m_logisticsId = StockOutRules::StoredLogisticsId(UserTradeIni());
    m_widgets.number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[a-zA-Z0-9]+$")), m_widgets.number));
    m_widgets.number->setMaxLength(kStartNumberLength);
    m_widgets.merge->setText(m_rules.MergeText());
    m_widgets.mergeHint->setText(m_rules.MergeHint());
    m_widgets.warning->hide();
    const Qt::CheckState merge = m_rules.MergeAtStart(m_logisticsId) ? Qt::Checked : Qt::Unchecked;
    OnMergeChanged(merge);
    m_widgets.merge->setCheckState(merge);
    if (m_rules.HasWaybill()) {
        m_widgets.group->hide();
        m_widgets.merge->hide();
        m_widgets.mergeHint->hide();
    } else {
        FillCompanies();
    }
    // Connected after the first fill, so setting up the boxes does not call the slots a second
    // time.
    connect(m_widgets.update, &QPushButton::clicked, this, &StockOutControls::OnUpdate);
    connect(m_widgets.download, &QPushButton::clicked, this, &StockOutControls::OnDownload);
    connect(m_widgets.companies, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StockOutControls::OnCompanyChosen);
    connect(m_widgets.merge, &QCheckBox::stateChanged, this, &StockOutControls::OnMergeChanged);
    // The bar counts orders, so its value can be set straight from an order's position.
    m_widgets.progress->setRange(0, m_rows);
    m_widgets.progress->setFormat(m_rules.ProgressFormat());
    connect(m_operator, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this, &StockOutControls::OnOrderDone);
    connect(m_operator, &StockOutPrintOprator::OrderStockOutFinishedSignal, this, &StockOutControls::OnRunFinished);
    connect(m_widgets.cancel, &QPushButton::clicked, this, &StockOutControls::OnCancel);
}

bool StockOutControls::IsPlatformExpress() const
{
    // Begin reads the stored company even for orders with waybills, so m_logisticsId alone could
    // name the platform express where it does not apply.
    return !m_rules.HasWaybill() && m_logisticsId == StockOutRules::PlatformExpressId;
}

// Filled without signals; the chosen company's rules apply once at the end,
// also to a first entry that became current merely by being added.
void StockOutControls::FillCompanies()
{
    const QList<LOGISTICS_INFO> companies = m_rules.Companies(utils::HubnestHelp::Instance()->GetLogisticsInfo());
    {
        // On a refill the combo box is already connected. Adding the first item to the cleared
        // list makes it current, and without the blocker OnCompanyChosen would overwrite
        // m_logisticsId with that first company before IndexOf looks up the user's choice.
        const QSignalBlocker blocker(m_widgets.companies);
        m_widgets.companies->clear();
        for (const LOGISTICS_INFO &company : companies)
            m_widgets.companies->addItem(company.logisticsName, QVariant::fromValue(company));
        m_widgets.companies->setCurrentIndex(companies.isEmpty() ? -1
                                                                 : StockOutRules::IndexOf(companies, m_logisticsId));
    }
    // With no companies the index is -1 and OnCompanyChosen returns at once, leaving the other
    // widgets as they are.
    OnCompanyChosen(m_widgets.companies->currentIndex());
}

// With nothing selected, currentData is an invalid QVariant and the result is a default
// LOGISTICS_INFO, so callers test the index to tell the cases apart.
LOGISTICS_INFO StockOutControls::CurrentCompany() const
{
    return m_widgets.companies->currentData().value<LOGISTICS_INFO>();
}

void StockOutControls::ShowWarning(const QString &text)
{
    core::ui::OutsideRichText::Show(m_widgets.warning, text);
    m_widgets.warning->setVisible(!text.isEmpty());
}

// The merge box goes first: unchecking it runs its own rules, which the
// company's warning then replaces.
void StockOutControls::OnCompanyChosen(int index)
{
    if (index < 0)
        return;
    const LOGISTICS_INFO company = CurrentCompany();
    m_logisticsId = company.logisticsId;
    const StockOutRules::Controls controls = m_rules.ForCompany(company, m_operator->GetStepCount());
    if (!controls.mergeEnabled)
        m_widgets.merge->setChecked(false);
    m_widgets.merge->setEnabled(controls.mergeEnabled);
    // HandOver passes the number's text on even when the edit is disabled, so a number typed for
    // another company has to go.
    if (!controls.numberEnabled)
        m_widgets.number->clear();
    m_widgets.number->setEnabled(controls.numberEnabled);
    // A tick made for one company does not carry over to the next; the user sets it again.
    m_widgets.insured->setChecked(false);
    m_widgets.insured->setEnabled(controls.insuredEnabled);
    m_widgets.start->setEnabled(controls.startEnabled);
    // A dialog without a preview passes null for it, as StockOutDialog does.
    if (m_widgets.preview)
        m_widgets.preview->setEnabled(controls.startEnabled);
    ShowWarning(controls.warning);
    m_widgets.number->SetTemplateName(controls.numberTemplate);
}

// Begin also calls this directly while no company is listed; it then stops after the selection
// text and the cleared warning. Later calls go on to test the current company, and a one-shipment
// warning switches the start button off again.
void StockOutControls::OnMergeChanged(int state)
{
    m_operator->m_bCombine = state == Qt::Checked;
    const int mergeCount = m_operator->m_bCombine ? m_operator->GetMergeCount() : 0;
    m_widgets.selection->setText(m_rules.Selection(m_rows, m_operator->m_bCombine, mergeCount));
    m_widgets.start->setEnabled(true);
    ShowWarning(QString());
    if (m_widgets.companies->currentIndex() < 0)
        return;
    const QString warning = StockOutRules::OneShipmentWarning(CurrentCompany(), m_operator->GetStepCount());
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        m_widgets.start->setEnabled(false);
    }
}

void StockOutControls::OnUpdate()
{
    // The request is created on the first click and reused, so its signal is connected once and an
    // answer refills the list once.
    if (!m_logisticsRequest) {
        m_logisticsRequest.reset(new ZekDeliveryLogisticsGet);
        connect(m_logisticsRequest.data(), &ZekDeliveryLogisticsGet::LogisticsGetFinished, this,
                &StockOutControls::OnLogisticsGetFinished);
    }
    m_widgets.update->setEnabled(false);
    m_logisticsRequest->StartRequest();
}

// A table that cannot be read keeps the list and the button off.
void StockOutControls::OnLogisticsGetFinished(const QString &err)
{
    // The list stays as it was and the button comes back for another try.
    if (!err.isEmpty()) {
        m_widgets.update->setEnabled(true);
        return;
    }
    if (!LogisticsCompanies::ReloadLogisticsMap())
        return;
    FillCompanies();
    m_widgets.update->setEnabled(true);
}

void StockOutControls::OnDownload()
{
    RunTemplateBrowser(m_dialog);
}

// The log, the message and the focus come before the question. The user's answer does not change
// the result: Yes opens the template browser or the sender editor, but whether the start goes on
// depends on verdict.go alone.
bool StockOutControls::Follow(const StockOutRules::Verdict &verdict)
{
    if (!verdict.log.isEmpty())
        ZLOG_ERROR("trade", verdict.log);
    if (!verdict.message.isEmpty())
        core::ui::ShowAppMsgBox(verdict.message, m_dialog);
    if (verdict.focusNumber) {
        m_widgets.number->setFocus();
        m_widgets.number->selectAll();
    }
    if (!verdict.question.isEmpty()
        && core::ui::ShowAppQuestionMsgBox(verdict.question, m_dialog) == QMessageBox::Yes) {
        if (verdict.onYes == StockOutRules::Verdict::OpenTemplateBrowser)
            OnDownload();
        else if (verdict.onYes == StockOutRules::Verdict::OpenSenderEditor)
            SenderInfo::RunEditor(m_dialog);
    }
    return verdict.go;
}

// Takes the company from the combo box once more, so that KeepCompany and HandOver use the same
// one the check saw. A null company tells the rules that none is chosen, and the lambda lets them
// ask for a template without knowing the user.
bool StockOutControls::CheckInput()
{
    const bool chosen = m_widgets.companies->currentIndex() >= 0;
    const LOGISTICS_INFO company = CurrentCompany();
    if (chosen)
        m_logisticsId = company.logisticsId;
    const QString uid = CurrentUid();
    return Follow(StockOutRules::CheckInput(m_widgets.companies->count(), chosen ? &company : nullptr,
                                            m_widgets.number->text().trimmed(),
                                            [uid](QString &name) { return ExpressTemplateExists(name, uid); }));
}

// The sender is filled in even when the check fails, so callers use it only on true.
bool StockOutControls::ReadPlatformSender(SENDER_INFO &sender)
{
    sender = ReadSenderInfo(GetSenderInfoIniPath(CurrentUid()));
    return Follow(StockOutRules::CheckSender(sender));
}

// Writes to the same ini file that Begin reads, so the next dialog starts with this company.
void StockOutControls::KeepCompany()
{
    StockOutRules::StoreLogisticsId(UserTradeIni(), m_logisticsId);
}

// With numbers of their own the orders keep their companies.
void StockOutControls::HandOver(StockOutPrintOprator &oprator)
{
    // Read before the loop below disables the box; afterwards isEnabled would be false and the
    // user's tick would be lost.
    oprator.m_bGuaranteeValue = m_widgets.insured->isEnabled() && m_widgets.insured->isChecked();
    oprator.m_bCombine = m_widgets.merge->isChecked();
    if (!m_rules.HasWaybill())
        oprator.SetLogistics(m_logisticsId, m_widgets.companies->currentText().trimmed(),
                             m_widgets.number->text().trimmed());
    for (QWidget *control : QList<QWidget *>{m_widgets.merge, m_widgets.insured, m_widgets.start, m_widgets.companies,
                                             m_widgets.update, m_widgets.number, m_widgets.download})
        control->setEnabled(false);
    if (m_widgets.preview)
        m_widgets.preview->setEnabled(false);
    m_widgets.cancel->setEnabled(true);
    // Set before the dialog starts the operator, so that the end of the run is what clears it.
    // From here on the cancel button stops the run instead of closing the dialog.
    m_running = true;
    // Shows the first order as under way until the operator reports a position.
    m_widgets.progress->setValue(1);
}

void StockOutControls::OnOrderDone(qint64, int pos)
{
    m_widgets.progress->setValue(pos);
}

void StockOutControls::OnRunFinished(bool cancelled, int succeeded, int failed, int merged)
{
    m_widgets.progress->setFormat(m_rules.EndFormat(cancelled));
    // A full run ends at the number of orders handled: 3 succeeded and 1 failed set the bar to 4.
    // A cancelled run leaves it where the last report put it.
    if (!cancelled)
        m_widgets.progress->setValue(succeeded + failed);
    m_widgets.selection->setText(
        m_rules.EndText(cancelled, m_rows, succeeded, failed, merged, m_widgets.merge->isChecked()));
    // With the flag cleared, the next click on the cancel button closes the dialog, which is why
    // its text changes to "关闭" and it is enabled again after OnCancel may have disabled it.
    m_running = false;
    m_widgets.cancel->setText(tr("关闭"));
    m_widgets.cancel->setEnabled(true);
}

void StockOutControls::OnCancel()
{
    if (!m_running) {
        core::ui::CloseParentDialog(m_dialog);
        return;
    }
    m_operator->Cancel();
    // Off after the request to stop, so a second click cannot cancel the same run again.
    m_widgets.cancel->setEnabled(false);
}

bool StockOutControls::ConfirmClose()
{
    // The question is empty while nothing runs. The cancel is passed as a callback, so this method
    // does not stop the run itself.
    const QString question = m_running ? m_rules.CloseQuestion() : QString();
    return ConfirmCloseDuringRun(question, m_dialog, [this] { m_operator->Cancel(); });
}

} // namespace trade
} // namespace Zentrova

/*
 * Turns the merchant's user type, the cash-on-delivery flag and the waybill flag into the texts,
 * control states and start checks of a stock-out run. The three flags are fixed at construction,
 * and the checks before a start are static and work from their arguments alone. A check answers
 * with a Verdict that either lets the run go or carries what to tell or ask the user, so the
 * caller does the showing. The last logistics company is kept through SlipPrintSettings.
 */
#include "TradePlugin/shipping/StockOutRules.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/SlipPrintSettings.h"

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

const int kOverseasShop = 911;

} // namespace

StockOutRules::StockOutRules(int userType, bool cod, bool hasWaybill)
    : m_userType(userType)
    , m_cod(cod)
    , m_hasWaybill(hasWaybill)
{
}

QString StockOutRules::Word() const
{
    return m_userType == kOverseasShop ? tr("发货") : tr("出库");
}

QString StockOutRules::Title() const
{
    return m_userType == kOverseasShop ? tr("境内发货") : tr("订单出库");
}

QString StockOutRules::StartText() const
{
    return m_userType == kOverseasShop ? tr("发货") : tr("出 库");
}

QString StockOutRules::MergeText() const
{
    return m_userType == kOverseasShop ? tr("合并发货") : tr("合并出库");
}

// Distribution-centre merchants merge by centre, the others by receiver.
QString StockOutRules::MergeHint() const
{
    if (m_userType == 2 || m_userType == 5)
        return tr("(根据相同配送中心合并发货，相同配送中心只生成一个运单号)");
    QString hint = tr("(当收货人姓名、地址及手机号完全相同时，进行合并出库)");
    // Both the hint and the two words pass through tr, so in another language the swap takes
    // effect when the translated hint contains the translated word.
    if (m_userType == kOverseasShop)
        hint.replace(tr("出库"), tr("发货"));
    return hint;
}

QString StockOutRules::ProgressFormat() const
{
    return m_userType == kOverseasShop ? tr("第%v订单正在发货，共%m个订单") : tr("正在出库第%v订单，共%m个订单");
}

QString StockOutRules::CloseQuestion() const
{
    return tr("警告：订单正在%1，是否结束操作并退出?").arg(Word());
}

bool StockOutRules::MergeAtStart(int logisticsId) const
{
    return logisticsId != PlatformExpressId && !m_cod;
}

QList<LOGISTICS_INFO> StockOutRules::Companies(const LogisticsMap &logistics) const
{
    QList<LOGISTICS_INFO> companies;
    for (const LOGISTICS_INFO &company : logistics) {
        // Without cash on delivery the first test is true and every company is listed; with it,
        // isCod decides.
        if (!m_cod || company.isCod)
            companies << company;
    }
    return companies;
}

int StockOutRules::IndexOf(const QList<LOGISTICS_INFO> &companies, int logisticsId)
{
    const auto found = std::find_if(companies.cbegin(), companies.cend(),
                                    [logisticsId](const LOGISTICS_INFO &c) { return c.logisticsId == logisticsId; });
    // 0 is also the index of a real first entry and the answer for an empty list, so a caller must
    // check that the list has entries before using it.
    return found == companies.cend() ? 0 : int(found - companies.cbegin());
}

bool StockOutRules::IsFactoryShipping(int logisticsId)
{
    return logisticsId == 0 || logisticsId == 1274;
}

// A rule of the company replaces the cash-on-delivery reminder.
StockOutRules::Controls StockOutRules::ForCompany(const LOGISTICS_INFO &company, int steps) const
{
    Controls controls;
    if (m_cod) {
        controls.mergeEnabled = false;
        controls.warning = tr("提醒：货到付款订单不能进行合并");
    }
    // Kept apart from the cash-on-delivery warning so that it replaces that text only when the
    // company really has a rule of its own.
    QString rule;
    if (IsFactoryShipping(company.logisticsId)) {
        controls.numberEnabled = false;
    } else if (company.logisticsId == PlatformExpressId) {
        controls.numberEnabled = false;
        controls.mergeEnabled = false;
        controls.insuredEnabled = true;
        rule = tr("提醒：岚港快递不能进行合并");
    } else {
        // The same text that explains the limit also disables the start, so a blocked start comes
        // with its reason in the warning line.
        rule = OneShipmentWarning(company, steps);
        controls.startEnabled = rule.isEmpty();
    }
    if (!rule.isEmpty())
        controls.warning = rule;
    if (company.agreeFlag && company.logisticsId != SfExpressId)
        controls.numberTemplate = company.logisticsName;
    return controls;
}

QString StockOutRules::OneShipmentWarning(const LOGISTICS_INFO &company, int steps)
{
    // A run of one shipment passes for every company. With 2 steps, id 467 gets its own message,
    // another company passes if agreeFlag is set, and factory shipping still passes.
    if (steps < 2 || IsFactoryShipping(company.logisticsId))
        return QString();
    if (company.logisticsId == SfExpressId)
        return tr("顺丰快递只支持单个订单出库");
    return company.agreeFlag ? QString() : tr("非协议物流只支持单个订单出库！");
}

QString StockOutRules::Selection(int rows, bool merging, int mergeCount) const
{
    if (merging && !m_hasWaybill)
        return tr("您选择了%1个订单，其中将合并%2个订单").arg(rows).arg(mergeCount);
    return tr("您选择了%1个订单").arg(rows);
}

StockOutRules::Verdict StockOutRules::Refuse(const QString &message, bool focusNumber)
{
    Verdict verdict;
    verdict.message = message;
    verdict.focusNumber = focusNumber;
    return verdict;
}

StockOutRules::Verdict StockOutRules::Pass()
{
    Verdict verdict;
    verdict.go = true;
    return verdict;
}

StockOutRules::Verdict StockOutRules::CheckInput(int entries, const LOGISTICS_INFO *current, const QString &number,
                                                 const TemplateFinder &findTemplate)
{
    if (entries == 0)
        return Refuse(tr("提示：请选择物流公司，如果没有物流公司，请先更新物流！"));
    // An empty verdict has go false and no message, so the start stops without a text to show.
    if (!current)
        return Verdict();
    // This comes before the empty-number test because factory shipping needs the opposite: the
    // number must be empty. A number that is still there stops the start with a log line and no
    // message box.
    if (IsFactoryShipping(current->logisticsId)) {
        Verdict verdict;
        verdict.go = number.isEmpty();
        if (!verdict.go)
            verdict.log = QStringLiteral("物流ID：%1 ,厂家自送没有将运单号设置为空 ").arg(current->logisticsId);
        return verdict;
    }
    if (number.isEmpty())
        return Refuse(tr("提示：请输入开始运单号！"), true);
    // Companies without agreeFlag have no template to check the number against, so a non-empty
    // number is enough.
    if (!current->agreeFlag)
        return Pass();
    return CheckTemplate(current->logisticsName.trimmed(), number, findTemplate);
}

StockOutRules::Verdict StockOutRules::CheckTemplate(const QString &companyName, const QString &number,
                                                    const TemplateFinder &findTemplate)
{
    // The finder overwrites its argument with the folder's name, so it gets a copy, and the
    // factory below is built from the folder found, not from the company name.
    QString folder = companyName;
    if (!findTemplate(folder)) {
        Verdict verdict;
        verdict.question = tr("用户目录下没有该物流公司模板，是否下载模板？");
        verdict.onYes = Verdict::OpenTemplateBrowser;
        return verdict;
    }
    AwbCreateFactory factory(folder);
    if (!factory.CheckValidity(number))
        return Refuse(tr("运单号无效，请检查输入或更新快递模板。"), true);
    return Pass();
}

StockOutRules::Verdict StockOutRules::CheckSender(const SENDER_INFO &sender)
{
    Verdict verdict;
    // The contact fields are tested before the customer code, so a sender lacking both is asked
    // about the contact fields first. Either question leads to the sender editor.
    if (sender.Name.trimmed().isEmpty() || sender.TelPhone.trimmed().isEmpty() || sender.Address.trimmed().isEmpty()
        || sender.CodeZip.trimmed().isEmpty())
        verdict.question = tr(" 提示：使用岚港快递出库时请先设置发件人信息。现在就去设置？ ");
    else if (sender.CustomerCode.trimmed().isEmpty())
        verdict.question = tr(" 提示：商家编号输入不正确，会导致打印失败，商家编号应为岚港快递签约时分配的编号，"
                              "请到发件人菜单下进行修改。现在就去设置？ ");
    verdict.go = verdict.question.isEmpty();
    if (!verdict.go)
        verdict.onYes = Verdict::OpenSenderEditor;
    return verdict;
}

QString StockOutRules::EndFormat(bool cancelled) const
{
    // arg fills %1 and leaves %p, which is QProgressBar's own placeholder for the percentage: 出库
    // gives "出库完成%p%".
    return (cancelled ? tr("%1取消") : tr("%1完成%p%")).arg(Word());
}

QString StockOutRules::EndText(bool cancelled, int rows, int succeeded, int failed, int merged, bool mergeShown) const
{
    const QString text = cancelled ? tr("%4被取消，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>"
                                        "个订单，失败<font color = red>%3</font>个订单")
                                   : tr("%4完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>"
                                        "个订单，失败<font color = red>%3</font>个订单");
    // Each arg call fills the lowest-numbered marker left, so the word goes in last although %4
    // stands first in the text.
    QString end = text.arg(rows).arg(succeeded).arg(failed).arg(Word());
    if (mergeShown && !m_hasWaybill)
        end += tr("，其中合并<font color=red>%1</font>个订单").arg(merged);
    return end;
}

int StockOutRules::StoredLogisticsId(const QString &tradeIni)
{
    return SlipPrintSettings(tradeIni).LogisticsId();
}

bool StockOutRules::StoreLogisticsId(const QString &tradeIni, int logisticsId)
{
    SlipPrintSettings settings(tradeIni);
    settings.SetLogisticsId(logisticsId);
    return settings.Sync();
}

} // namespace trade
} // namespace Zentrova

/*
 * Decides whether the waybill numbers of the chosen orders may change, then walks the orders and
 * gives each its number. Start does not repeat the checks of CheckInput and StartAllowed, so the
 * caller makes them first. The run returns only at its end: ChangeOne either reports a change at
 * once or sends a request and waits. Meanwhile m_currentOrderId tells the slot which answer is
 * awaited, and m_lastSuccess brings the result back. Cancel can only set m_stop, which the loops
 * read between orders.
 */
#include "TradePlugin/printing/WaybillChangeRun.h"

#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/WaybillRanOut.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "TradePlugin/shipping/MergeGroups.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/ZLog.h"

#include <QSet>

#include <memory>

namespace Zentrova {
namespace trade {

namespace {

const int kSfExpress = 467;
const int kPlatformExpress = 2087;

bool IsFactoryShipping(int logisticsId)
{
    return logisticsId == 0 || logisticsId == 1274;
}

WaybillChangeRun::Verdict Refuse(const QString &message, const QString &log = QString())
{
    // go stays false by default, so a verdict refuses unless Pass made it; message and log may
    // each be empty.
    WaybillChangeRun::Verdict verdict;
    verdict.message = message;
    verdict.log = log;
    return verdict;
}

WaybillChangeRun::Verdict Pass()
{
    WaybillChangeRun::Verdict verdict;
    verdict.go = true;
    return verdict;
}

} // namespace

WaybillChangeRun::WaybillChangeRun(const QList<ORDER_LIST_STRUCT> &rows, int userType, bool cod, bool sendToPlatform,
                                   QObject *parent)
    : QObject(parent)
    , m_rows(rows)
    , m_groups(BuildMergeGroups(rows, userType))
    , m_userType(userType)
    , m_cod(cod)
    , m_sendToPlatform(sendToPlatform)
{
    // The request is made only to learn whether the user type has one, and is destroyed at once.
    // An unknown type does not make the object useless, since local changes need no request.
    if (!IZekOrderWaybillUpdate::ForUserType(userType))
        ZLOG_INFO("trade", QStringLiteral("ModifySingleAWD未知用户类型"));
}

WaybillChangeRun::~WaybillChangeRun() = default;

bool WaybillChangeRun::CanSend() const
{
    return !m_sendToPlatform || IZekOrderWaybillUpdate::ForUserType(m_userType) != nullptr;
}

void WaybillChangeRun::SetMerge(bool merge)
{
    m_merge = merge;
}

int WaybillChangeRun::GetStepCount() const
{
    // Three orders in one merge group are one step, so the one-change rule in ForCompany lets them
    // pass when merging and stops them when not.
    return m_merge ? m_groups.size() : m_rows.size();
}

int WaybillChangeRun::GetMergeCount() const
{
    return MergeCount(m_groups);
}

WaybillChangeRun::Controls WaybillChangeRun::ForCompany(const LOGISTICS_INFO &company) const
{
    Controls controls;
    const int id = company.logisticsId;
    // Comes before the company's rules, which may replace this warning with their own but leave
    // mergeUnchecked set.
    if (m_cod) {
        controls.mergeEnabled = false;
        controls.mergeUnchecked = true;
        controls.warning = tr("提醒：货到付款订单不能进行合并");
    }
    if (IsFactoryShipping(id)) {
        controls.numberEnabled = false;
        controls.mergeEnabled = false;
        controls.startEnabled = false;
        controls.warning = tr("提醒：配送方式不能修改成商家自送");
    } else if (id == kSfExpress) {
        controls.warning = tr("顺丰快递只支持单个运单修改");
        controls.startEnabled = GetStepCount() < 2;
    } else if (id == kPlatformExpress) {
        controls.numberEnabled = false;
        controls.mergeEnabled = false;
        controls.mergeUnchecked = true;
        controls.warning = tr("提醒：暂时不支持岚港快递修改运单号");
    } else if (!company.agreeFlag) {
        controls.warning = tr("非协议物流只支持单个运单修改");
        controls.startEnabled = GetStepCount() < 2;
    }
    // Can only close the start, never reopen one that a company rule closed.
    controls.startEnabled = controls.startEnabled && CanSend();
    if (company.agreeFlag && id != kSfExpress)
        controls.numberTemplate = company.logisticsName;
    return controls;
}

// Typing must not open the start that the company's one-change rule closed.
bool WaybillChangeRun::StartAllowed(const LOGISTICS_INFO *current, const QString &text) const
{
    // The order's own number is compared as typed, without trimming. With several rows the first
    // row's number is allowed as a start.
    if (!current || (m_rows.size() == 1 && text == m_rows.first().awb_no))
        return false;
    return ForCompany(*current).startEnabled;
}

WaybillChangeRun::Verdict WaybillChangeRun::CheckInput(const LOGISTICS_INFO *current, const QString &text) const
{
    if (!current)
        return Refuse(tr("请选择物流公司！"), QStringLiteral("修改运单号时没有选择物流公司"));
    const QString trimmed = text.trimmed();
    // Factory shipping must have no number. A text left in the field is refused with an error log
    // line but no message for the user.
    if (IsFactoryShipping(current->logisticsId)) {
        if (trimmed.isEmpty())
            return Pass();
        Verdict verdict = Refuse(QString(), QStringLiteral("物流ID：%1 ,厂家自送没有将运单号设置为空 ").arg(current->logisticsId));
        verdict.errorLog = true;
        return verdict;
    }
    if (trimmed.isEmpty())
        return Refuse(tr("请输入修改后的运单号，如果有多个运单号，请以逗号分隔！"),
                      QStringLiteral("修改运单号时没有输入运单号"));
    const QStringList numbers = text.split(QLatin1Char(','));
    // Several numbers stand for the packages of one order, so they need a single row without cash
    // on delivery. For several orders the run derives the later numbers from one start number
    // itself.
    if (numbers.size() > 1) {
        if (m_rows.size() == 1 && m_cod)
            return Refuse(tr("货到付款订单不能分包！"));
        if (m_rows.size() > 1)
            return Refuse(tr("多个订单只能输入一个开始运单号！"));
        if (QSet<QString>(numbers.begin(), numbers.end()).size() < numbers.size())
            return Refuse(tr("多个运单号中存在重复！"));
    }
    return CheckNumbers(*current, numbers);
}

WaybillChangeRun::Verdict WaybillChangeRun::CheckNumbers(const LOGISTICS_INFO &company, const QStringList &numbers) const
{
    // A default Verdict refuses silently, with neither message nor log.
    if (company.logisticsId <= 0 || numbers.isEmpty())
        return Verdict();
    // Only companies with an agreement have their numbers checked against a template; for the
    // others any text that got this far passes.
    if (!company.agreeFlag)
        return Pass();
    QString folder = company.logisticsName;
    if (!ExpressTemplateExists(folder, network::config::CurrentUid()))
        return Refuse(tr("用户目录下没有该物流公司模板，请下载模板！"));
    AwbCreateFactory factory(folder);
    for (int i = 0; i < numbers.size(); ++i) {
        if (factory.CheckValidity(numbers.at(i).trimmed()))
            continue;
        // Stops at the first invalid number and counts from one for the user: if the second of
        // three fails, i is 1 and the message names number 2.
        return Refuse(numbers.size() == 1 ? tr("运单号无效，请检查输入或更新快递模板。")
                                          : tr("第%1个运单号无效，请重新设置！").arg(i + 1));
    }
    return Pass();
}

QString WaybillChangeRun::SelectionText() const
{
    if (m_merge)
        return tr("您选择了%1个订单，其中将合并%2个订单").arg(m_rows.size()).arg(GetMergeCount());
    return tr("您选择了%1个订单").arg(m_rows.size());
}

void WaybillChangeRun::Start(int logisticsId, const QString &companyName, const QString &text)
{
    m_logisticsId = logisticsId;
    // Clears a cancel left from an earlier run; the flags set here must be in place before the
    // loops, as ChangeOne reads m_factoryShipping.
    m_stop = false;
    m_position = 0;
    m_running = true;
    const bool factory = logisticsId == 1274 || logisticsId < 1;
    m_factoryShipping = factory;
    if (m_merge)
        RunMerged(text.trimmed(), factory, companyName);
    else
        RunUnmerged(text.trimmed(), factory, companyName);
    // Cleared only after FinishedSignal has been emitted, so a directly connected handler still
    // sees IsRunning() as true.
    m_running = false;
}

void WaybillChangeRun::RunMerged(const QString &first, bool factory, const QString &companyName)
{
    AwbCreateFactory script(factory ? QString() : companyName);
    QString number = first;
    int succeeded = 0;
    int failed = 0;
    int merged = 0;
    // Every order of a group gets the same number. With groups {0, 2} and {1} and start N1, rows 0
    // and 2 get N1, and row 1 gets the number the script gives after N1.
    for (const QList<int> &group : qAsConst(m_groups)) {
        int handled = 0;
        int groupFailed = 0;
        for (int index : group) {
            if (m_stop)
                break;
            if (!ChangeOne(m_rows.at(index), number))
                ++groupFailed;
            ++handled;
            emit PositionSignal(++m_position);
        }
        failed += groupFailed;
        succeeded += handled - groupFailed;
        // Counts orders, not groups, and only those that share a number in the end: a group of
        // three with one failure adds 2, a group with a single success adds nothing.
        if (handled - groupFailed > 1)
            merged += handled - groupFailed;
        if (m_stop)
            break;
        // One success uses the number up; if the whole group failed, the next group tries the same
        // number. Once the script gives no number, the blank one stays and the remaining orders
        // fail in ChangeOne.
        if (handled > groupFailed && !factory)
            number = script.CreateAwb(number);
    }
    emit FinishedSignal(m_stop, succeeded, failed, merged);
}

void WaybillChangeRun::RunUnmerged(const QString &first, bool factory, const QString &companyName)
{
    AwbCreateFactory script(factory ? QString() : companyName);
    QString number = first;
    int succeeded = 0;
    int failed = 0;
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
        if (m_stop)
            break;
        // A failed order leaves its number to the next: if the second order is refused with N2,
        // the third is sent N2 again.
        if (ChangeOne(row, number)) {
            if (!factory)
                number = script.CreateAwb(number);
            ++succeeded;
        } else {
            ++failed;
        }
        emit PositionSignal(++m_position);
    }
    emit FinishedSignal(m_stop, succeeded, failed, 0);
}

// Each order has a request of its own: an answer that comes after its wait
// still names its own order, and is dropped instead of being taken for the
// order then under way.
bool WaybillChangeRun::ChangeOne(const ORDER_LIST_STRUCT &row, const QString &number)
{
    // Zero also means "no answer awaited" in m_currentOrderId, so such an id could not be matched
    // to its answer.
    if (row.order_id <= 0)
        return false;
    // Only factory shipping goes without a number: an empty or blank one here
    // is a script that gave no number after the last, and storing it would
    // clear the order's waybill.
    if (WaybillRanOut(number) && !m_factoryShipping) {
        ZLOG_ERROR("trade", AwbCreateFactory::NoNextNumberText(row.order_id));
        return false;
    }
    // Without the marketplace the signal is the whole change, and it counts as a success at once.
    if (!m_sendToPlatform) {
        emit UpdateWaybillSignals(row.order_id, m_logisticsId, number);
        return true;
    }
    std::unique_ptr<IZekOrderWaybillUpdate> made = IZekOrderWaybillUpdate::ForUserType(m_userType);
    if (!made)
        return false;
    IZekOrderWaybillUpdate *request = made.release();
    request->setParent(this);
    request->m_orderId = row.order_id;
    request->m_logisticsId = m_logisticsId;
    request->m_waybill = number;
    connect(request, &IZekOrderWaybillUpdate::WaybillUpdateFinished, this,
            [this, request](qint64 orderId, bool finish, const QString &errMsg) {
                request->deleteLater();
                OnOneModifyAWBFinished(orderId, finish, errMsg);
            });
    m_currentOrderId = row.order_id;
    m_currentWaybill = number;
    // Starts as false, so that an answer that does not come in time counts as a failure.
    m_lastSuccess = false;
    request->StartRequest();
    WaitForEventFinished(this, m_answerWaitMs);
    // After a timeout this makes the late answer fail the slot's comparison.
    m_currentOrderId = 0;
    return m_lastSuccess;
}

void WaybillChangeRun::OnOneModifyAWBFinished(qint64 orderId, bool finish, const QString &)
{
    if (orderId != m_currentOrderId) {
        ZLOG_INFO("trade", QStringLiteral("订单%1的运单号修改结果在等待结束后才到，已丢弃").arg(orderId));
        return;
    }
    // The result is stored and the awaited id cleared before any signal goes out, so a handler
    // that calls WaitForAnswer returns at once. The change is reported before the signal that ends
    // the wait.
    m_lastSuccess = finish;
    m_currentOrderId = 0;
    if (finish)
        emit UpdateWaybillSignals(orderId, m_logisticsId, m_currentWaybill);
    emit EvnetFinishedSignal();
}

void WaybillChangeRun::Cancel()
{
    // The order already sent is not taken back: its answer is still awaited and counted, and the
    // loop stops before the next one.
    if (m_running)
        m_stop = true;
}

void WaybillChangeRun::WaitForAnswer()
{
    // With no order under way no answer can come, and waiting would only use up the time limit.
    if (m_currentOrderId != 0)
        WaitForEventFinished(this, m_answerWaitMs);
}

QString WaybillChangeRun::EndText(bool cancelled, int rows, int succeeded, int failed, int merged, bool mergeShown)
{
    QString text = cancelled ? tr("修改被取消，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，"
                                  "失败<font color =red>%3</font>个订单")
                             : tr("修改完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，"
                                  "失败<font color = red>%3</font>个订单");
    text = text.arg(rows).arg(succeeded).arg(failed);
    // This piece has a %1 of its own and is filled before it is joined; joined earlier, it would
    // have received the row count.
    if (mergeShown)
        text += tr("，其中合并<font color=red>%1</font>个订单").arg(merged);
    return text;
}

} // namespace trade
} // namespace Zentrova

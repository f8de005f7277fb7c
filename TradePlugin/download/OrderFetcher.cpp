/*
 * Takes one order at a time through a fixed chain: order data, skip check, print data, the kept
 * insured value, SKU attributes, then the save. Each step fills the same record, and the first one
 * that fails ends the chain, leaving its step and error text behind. In automatic mode the
 * download queue is updated along the way: missing and skipped orders leave it at once, saved ones
 * together with their record, and failed ones stay queued.
 */
#include "TradePlugin/download/OrderFetcher.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/request/ZekOrderDownload.h"
#include "TradePlugin/request/ZekOrderPrintDataGet.h"
#include "TradePlugin/request/ZekWareSkuGet.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

namespace {

const int kOrderTimeOutMs = 60000;
const int kPrintDataTimeOutMs = 180000;
const int kSkuTimeOutMs = 60000;
const int kQsaModel = 0;
const qint16 kQsalOrderType = 25;

QSharedPointer<database::TradeInterface> Orders()
{
    return database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

OrderFetcher::OrderFetcher(network::http::SyncHttpRequest &exchange)
    : m_exchange(exchange)
    , m_download(new ZekOrderDownload)
    , m_printData(new ZekOrderPrintDataGet)
    , m_sku(new ZekWareSkuGet)
{
}

OrderFetcher::~OrderFetcher() = default;

void OrderFetcher::SetTimeOut(int milliseconds)
{
    m_timeOutMs = milliseconds;
}

void OrderFetcher::SetAutomatic(bool automatic)
{
    m_automatic = automatic;
}

OrderFetcher::Result OrderFetcher::Download(qint64 orderId, const QString &state)
{
    m_error.clear();
    // Deletes a record the caller did not take after the previous download.
    m_record.reset(new utils::entity::OrderDataEntity);
    const Result result = Fetch(orderId, state, *m_record);
    // A partly filled record must not reach the caller through TakeRecord.
    if (result != Saved && result != Updated)
        m_record.reset();
    return result;
}

QString OrderFetcher::GetError() const
{
    return m_error;
}

OrderFetcher::Step OrderFetcher::GetFailedStep() const
{
    return m_failedStep;
}

utils::entity::OrderDataEntity *OrderFetcher::TakeRecord()
{
    // Ownership passes to the caller, so a second call returns null.
    return m_record.take();
}

OrderFetcher::Result OrderFetcher::Fetch(qint64 orderId, const QString &state, utils::entity::OrderDataEntity &record)
{
    bool missing = false;
    // The step is noted before it runs, so that a plain failure return already leaves the right
    // one behind. It means something only after Failed: a successful download ends with SaveStep
    // here too.
    m_failedStep = OrderStep;
    if (!FetchOrder(orderId, state, record, missing)) {
        if (missing && m_automatic)
            Orders()->RemoveFromDownloadQueue(orderId);
        return missing ? Missing : Failed;
    }
    // The check needs the order type from the fetched data, and standing here it spares a skipped
    // order the print data and SKU requests.
    if (IsSkipped(record)) {
        if (m_automatic)
            Orders()->RemoveFromDownloadQueue(orderId);
        return Skipped;
    }
    m_failedStep = PrintDataStep;
    if (!FetchPrintData(orderId, record))
        return Failed;
    // Must come after the print data, which is read into the same record, and before the save,
    // which would replace the stored choice.
    KeepInsuredValue(record);
    if (!FetchAttributes(record))
        return Failed;
    m_failedStep = SaveStep;
    bool existed = false;
    if (!Save(record, existed))
        return Failed;
    return existed ? Updated : Saved;
}

// An answer without the order means it is not in that state (or is none);
// a failed run is no such answer, and the order stays where it was.
bool OrderFetcher::FetchOrder(qint64 orderId, const QString &state, utils::entity::OrderDataEntity &record, bool &missing)
{
    m_download->SetOrderId(orderId);
    m_download->SetOrderState(state);
    if (!m_download->StartSyncRequest(TimeOut(kOrderTimeOutMs), m_exchange)) {
        m_error = QCoreApplication::translate("OrderFetcher", "订单%1下载失败：%2").arg(orderId).arg(m_download->GetErrorMsg());
        return false;
    }
    const QVariant info = m_download->GetOrderInfo();
    // An invalid variant also converts to an empty map, so it counts as missing. No error text is
    // set in that case.
    missing = info.toMap().isEmpty();
    if (missing)
        return false;
    record.FromVariantMap(info);
    return true;
}

bool OrderFetcher::FetchPrintData(qint64 orderId, utils::entity::OrderDataEntity &record)
{
    m_printData->SetOrderId(orderId);
    if (!m_printData->StartSyncRequest(TimeOut(kPrintDataTimeOutMs), m_exchange)) {
        m_error = QCoreApplication::translate("OrderFetcher", "订单%1获取打印数据失败：%2")
                      .arg(orderId)
                      .arg(m_printData->GetErrorMsg());
        return false;
    }
    record.FromVariantMap(m_printData->GetPrintData());
    return true;
}

// The automatic download stores no order without lines: it is asked again.
bool OrderFetcher::FetchAttributes(utils::entity::OrderDataEntity &record)
{
    // Outside automatic mode an order without lines passes: the loop below has nothing to do and
    // the method succeeds.
    if (m_automatic && record.GetItemList().isEmpty()) {
        m_failedStep = ItemsStep;
        m_error = QCoreApplication::translate("OrderFetcher", "订单%1没有商品").arg(record.GetOrderId());
        return false;
    }
    m_failedStep = AttributesStep;
    for (const utils::entity::OrderItemEntityPtr &item : record.GetItemList()) {
        // Only successful lookups are remembered, so a failed SKU is asked for again next time.
        // Lines with SKUs 7, 7 and 9 need two lookups at most.
        const auto known = m_attributes.constFind(item->GetSkuId());
        if (known != m_attributes.constEnd()) {
            item->SetAttributes(known.value());
            continue;
        }
        m_sku->SetSkuId(item->GetSkuId());
        if (!m_sku->GetAttributesCached(TimeOut(kSkuTimeOutMs), m_exchange)) {
            m_error = QCoreApplication::translate("OrderFetcher", "下载订单%1的商品sku信息失败：%2")
                          .arg(record.GetOrderId())
                          .arg(m_sku->GetErrorMsg());
            return false;
        }
        item->SetAttributes(m_sku->GetAttributes());
        m_attributes.insert(item->GetSkuId(), m_sku->GetAttributes());
    }
    return true;
}

// The insured value of a stored order is the merchant's own choice, which
// the platform's print data must not overwrite.
void OrderFetcher::KeepInsuredValue(utils::entity::OrderDataEntity &record) const
{
    bool insured = false;
    float amount = 0;
    // Without a stored value to keep, the record stays as the platform filled it.
    if (!Orders()->GetGuarantee(insured, amount, record.GetOrderId()))
        return;
    record.SetGuaranteeValue(insured);
    record.SetGuaranteeValueAmount(amount);
}

bool OrderFetcher::IsSkipped(const utils::entity::OrderDataEntity &record) const
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // With no current user nothing is skipped.
    return user && user->GetModel() == kQsaModel && record.GetOrderType() == kQsalOrderType;
}

// One transaction: an order is never both stored and still queued.
bool OrderFetcher::Save(utils::entity::OrderDataEntity &record, bool &existed)
{
    QSqlDatabase db;
    const QSharedPointer<database::TradeInterface> orders = Orders();
    if (database::TradeDbConnection::Open(db) && db.transaction()) {
        // The order of the conditions matters: the queue entry goes only after the record was
        // written, and the commit comes last. Any false answer, a failed commit included, leads to
        // the rollback, so the order remains queued for another attempt.
        if (orders->SaveOrder(&record, existed, m_automatic)
            && (!m_automatic || orders->RemoveFromDownloadQueue(record.GetOrderId())) && db.commit())
            return true;
        db.rollback();
    }
    m_error = QCoreApplication::translate("OrderFetcher", "订单%1保存失败").arg(record.GetOrderId());
    return false;
}

int OrderFetcher::TimeOut(int platformMs) const
{
    // With nothing set, an order waits up to 60000 ms and its print data up to 180000 ms; a
    // setting of 20000 applies to both. Zero or a negative value means not set.
    return m_timeOutMs > 0 ? m_timeOutMs : platformMs;
}

} // namespace trade
} // namespace Zentrova

/*
 * Fetches the attribute text of an SKU and remembers it for the whole process. GetAttributesCached
 * looks in the shared cache first and starts a blocking request only on a miss; RequstResult then
 * stores the text for later callers. Both sides take the cache's mutex, and GetAttributes reads
 * the object's own copy.
 */
#include "TradePlugin/request/ZekWareSkuGet.h"

#include "common/network/http/SyncHttpRequest.h"
#include "common/network/request/JsonObjectText.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace Zentrova {
namespace trade {

namespace {

// Filled for the life of the process; nothing leaves it.
struct SkuAttributeCache
{
    // Guards texts: hold it for each lookup and insert, since requests on several threads share
    // the one table.
    QMutex mutex;
    QHash<qint64, QString> texts;
};

SkuAttributeCache &Cache()
{
    // Made on first use; the language lets only one thread construct it while others wait.
    static SkuAttributeCache cache;
    return cache;
}

} // namespace

ZekWareSkuGet::ZekWareSkuGet(QObject *parent)
    : ZekRequestBase(parent)
{
}

void ZekWareSkuGet::SetSkuId(qint64 skuId)
{
    m_skuId = skuId;
}

QString ZekWareSkuGet::GetAttributes() const
{
    return m_attributes;
}

bool ZekWareSkuGet::GetAttributesCached(int timeOutMs)
{
    return FromCache() || StartSyncRequest(timeOutMs);
}

bool ZekWareSkuGet::GetAttributesCached(int timeOutMs, network::http::SyncHttpRequest &exchange)
{
    return FromCache() || StartSyncRequest(timeOutMs, exchange);
}

// The lock is not held over a run: two threads missing the same SKU both ask.
bool ZekWareSkuGet::FromCache()
{
    SkuAttributeCache &cache = Cache();
    QMutexLocker lock(&cache.mutex);
    const auto found = cache.texts.constFind(m_skuId);
    if (found == cache.texts.constEnd())
        return false;
    m_attributes = found.value();
    return true;
}

QByteArray ZekWareSkuGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.sku.get");
}

QByteArray ZekWareSkuGet::GetParamJson() const
{
    return network::request::JsonObjectText()
        .Add(QStringLiteral("fields"), "attributes")
        .Add(QStringLiteral("sku_id"), QString::number(m_skuId))
        .Utf8();
}

bool ZekWareSkuGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared first, so that a failed run does not leave the text of an earlier SKU.
    m_attributes.clear();
    QVariant json;
    if (!CheckResultError(result, json))
        return false;
    const QVariant sku = ValueAt(json, {"ware_sku_get_response", "sku"});
    // No SKU object in the reply still counts as success, with an empty text. Nothing is cached
    // then, so the next call asks again.
    if (sku.type() != QVariant::Map)
        return true;
    m_attributes = sku.toMap().value(QStringLiteral("attributes")).toString();
    SkuAttributeCache &cache = Cache();
    QMutexLocker lock(&cache.mutex);
    // The key is the SKU set when the reply is handled, so SetSkuId must not be called while a
    // request is under way.
    cache.texts.insert(m_skuId, m_attributes);
    return true;
}

} // namespace trade
} // namespace Zentrova

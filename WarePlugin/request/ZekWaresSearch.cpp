/*
 * Asks for one page of a ware search at a time and sorts the ids it brings into valid and deleted
 * ones. Each successful answer adds to the lists and to received, which is compared with the
 * announced total to set finished. Nothing here resets these results, so a new search needs a new
 * object.
 */
#include "WarePlugin/request/ZekWaresSearch.h"

#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

QString TimeText(const QDateTime &time)
{
    return time.isNull() ? QString() : time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

ZekWaresSearch::ZekWaresSearch(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWaresSearch::GetMethod() const
{
    return QByteArrayLiteral("zeltro.wares.search");
}

QByteArray ZekWaresSearch::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("page"), page);
    AddNumber(json, QStringLiteral("page_size"), pageSize);
    // The price 0 leaves the bound out just as the default -1 does.
    if (startPrice > 0)
        AddNumber(json, QStringLiteral("start_price"), startPrice);
    if (endPrice > 0)
        AddNumber(json, QStringLiteral("end_price"), endPrice);
    if (!title.isEmpty())
        AddText(json, QStringLiteral("title"), title);
    if (cid > 0)
        AddNumber(json, QStringLiteral("cid"), cid);
    if (wareStatus > 0)
        AddNumber(json, QStringLiteral("ware_status"), wareStatus);
    // Unlike the filters above, both times are passed on even when unset, as the empty text
    // TimeText gives for a null time.
    AddText(json, QStringLiteral("start_time"), TimeText(startTime));
    AddText(json, QStringLiteral("end_time"), TimeText(endTime));
    // TakeEntry reads just these two members; any further one it is to read must be added here.
    AddText(json, QStringLiteral("fields"), QStringLiteral("ware_id,status"));
    return json.Utf8();
}

bool ZekWaresSearch::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    // A failed page changes neither the lists nor the counters, so the same page can be asked for
    // again.
    if (!CheckAnswer(result, QStringLiteral("ware_info_by_info_search_response"), json, response)) {
        ZLOG_ERROR("ware", tr("查询商品信息失败"));
        return false;
    }
    const QVariantMap members = response.toMap();
    total = members.value(QStringLiteral("total")).toInt();
    const QVariantList entries = members.value(QStringLiteral("ware_infos")).toList();
    for (const QVariant &entry : entries)
        TakeEntry(entry.toMap());
    // Counts entries as delivered, including those TakeEntry drops; counting stored ids instead
    // would cost an extra, empty page. With a total of 45 and 20 per page, received goes 20, 40,
    // 45 and the third run finishes.
    received += entries.size();
    // A page without entries before the announced total would have the caller ask forever.
    if (received >= total || entries.isEmpty())
        finished = true;
    return true;
}

// A missing or unreadable ware_id converts to 0 and is logged, not stored. The same goes for a
// status other than the two compared here.
void ZekWaresSearch::TakeEntry(const QVariantMap &entry)
{
    const qint64 id = entry.value(QStringLiteral("ware_id")).toLongLong();
    const QString status = entry.value(QStringLiteral("status")).toString();
    if (id <= 0)
        ZLOG_DEBUG("contol", QStringLiteral("WareID ERROR = %1").arg(id));
    else if (status == QLatin1String("VALID"))
        validWareIds.append(id);
    else if (status == QLatin1String("DELETE"))
        deletedWareIds.append(id);
    else
        ZLOG_DEBUG("contol", tr("商品%1状态为%2！").arg(id).arg(status));
}

} // namespace request
} // namespace ware
} // namespace Zentrova

/*
 * Fetches the regions of one address level, with the method name, answer key and need for a parent
 * id taken from the AreaLevel given at construction. Subclasses add only the failure text and
 * their own signal. Each answer rebuilds the region list, which Finish then hands first to the
 * subclass and after that to the common signal.
 */
#include "TradePlugin/request/ZekAreaRequest.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

// The level holds bare character pointers, so the strings passed in must outlive the request, as
// string literals do.
ZekAreaRequest::ZekAreaRequest(const AreaLevel &level, QObject *parent)
    : ZekRequestBase(parent)
    , m_level(level)
{
}

QByteArray ZekAreaRequest::GetMethod() const
{
    return QByteArray(m_level.method);
}

QByteArray ZekAreaRequest::GetParamJson() const
{
    if (!m_level.hasParent)
        return QByteArray();
    return KeyMapJson({{QStringLiteral("parent_id"), QString::number(m_parentId)}});
}

void ZekAreaRequest::SetParentId(qint64 parentId)
{
    m_parentId = parentId;
}

QList<FourLevelAddress> ZekAreaRequest::Regions() const
{
    return m_regions;
}

// An answer without the expected keys is no failure: true with no regions.
bool ZekAreaRequest::RequstResult(network::http::HTTP_RETURN_STATE,
                                  const network::http::HTTP_RETURN_RESULT &result)
{
    // Cleared before the check, so that a failed run reports no regions instead of those of the
    // run before.
    m_regions.clear();
    QVariant json;
    if (!CheckResultError(result, json)) {
        Finish(false);
        ZLOG_ERROR("trade", FailureText());
        return false;
    }
    const QVariantList data = ValueAt(json, {m_level.answerKey, "baseAreaServiceResponse", "data"}).toList();
    for (const QVariant &element : data)
        m_regions.append(ReadRegion(element.toMap()));
    Finish(true);
    return !m_regions.isEmpty();
}

void ZekAreaRequest::Finish(bool ok)
{
    // Both signals carry m_regions, so the list must be complete, or cleared, before this is
    // called.
    EmitFinished(ok, m_regions);
    emit RegionsFinished(ok, m_regions);
}

FourLevelAddress ZekAreaRequest::ReadRegion(const QVariantMap &object)
{
    FourLevelAddress region;
    // A key the element lacks becomes 0, or an empty name, and the region is still appended.
    region.areaId = object.value(QStringLiteral("areaId")).toInt();
    region.areaName = object.value(QStringLiteral("areaName")).toString();
    region.parentId = object.value(QStringLiteral("parentId")).toInt();
    region.status = object.value(QStringLiteral("status")).toInt();
    region.level = object.value(QStringLiteral("level")).toInt();
    return region;
}

} // namespace trade
} // namespace Zentrova

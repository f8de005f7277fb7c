/*
 * Serves region lists from memory where it can and from the platform otherwise. Ask looks in the
 * level's kept lists first and starts that level's request on a miss; Answered keeps a good list
 * and passes it on. Both ways end in the Regions signal.
 */
#include "TradePlugin/commands/AddressRegions.h"

#include "TradePlugin/request/ZekGetCityInfo.h"
#include "TradePlugin/request/ZekGetCountyInfo.h"
#include "TradePlugin/request/ZekGetProvinceInfo.h"
#include "TradePlugin/request/ZekGetTownInfo.h"

namespace Zentrova {
namespace trade {

AddressRegions::AddressRegions(QObject *parent)
    : QObject(parent)
{
}

AddressRegions::~AddressRegions() = default;

void AddressRegions::Ask(Level level, qint64 parentId)
{
    // One fixed key for the provinces, so that a stray parent id does not cause a second fetch.
    if (level == Province)
        parentId = 0;
    const auto kept = m_kept[level].constFind(parentId);
    // Tests for the key, not the content: an empty list that was kept also counts as an answer.
    if (kept != m_kept[level].constEnd()) {
        // Emitted before Ask returns, so a directly connected slot runs inside the call.
        emit Regions(level, parentId, true, kept.value());
        return;
    }
    m_asked[level] = parentId;
    ++m_fetches[level];
    ZekAreaRequest *request = Request(level);
    request->SetParentId(parentId);
    request->StartRequest();
}

int AddressRegions::Fetches(Level level) const
{
    return m_fetches[level];
}

// A failed answer is not kept, so that the next pick asks again.
void AddressRegions::Answered(Level level, bool ok, const QList<FourLevelAddress> &regions)
{
    if (ok)
        m_kept[level].insert(m_asked[level], regions);
    emit Regions(level, m_asked[level], ok, regions);
}

// Made at the first use, with the user record of then.
ZekAreaRequest *AddressRegions::Request(Level level)
{
    std::unique_ptr<ZekAreaRequest> &request = m_requests[level];
    if (request)
        return request.get();
    switch (level) {
    case Province: request = std::make_unique<ZekGetProvinceInfo>(); break;
    case City: request = std::make_unique<ZekGetCityInfo>(); break;
    case County: request = std::make_unique<ZekGetCountyInfo>(); break;
    default: request = std::make_unique<ZekGetTownInfo>();
    }
    // Connected once, when the request is made; connecting per Ask would deliver each answer
    // several times.
    connect(request.get(), &ZekAreaRequest::RegionsFinished, this,
            [this, level](bool ok, const QList<FourLevelAddress> &regions) { Answered(level, ok, regions); });
    return request.get();
}

} // namespace trade
} // namespace Zentrova

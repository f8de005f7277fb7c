/*
 * Fetches towns through ZekAreaRequest, which gets the API method and reply key here; this class
 * adds the failure text and its own signal.
 */
#include "TradePlugin/request/ZekGetTownInfo.h"

namespace Zentrova {
namespace trade {

ZekGetTownInfo::ZekGetTownInfo(QObject *parent)
    : ZekAreaRequest({"langang.areas.town.get", "langang_areas_town_get_responce", true}, parent)
{
}

QString ZekGetTownInfo::FailureText() const
{
    return tr("乡镇级信息获取失败");
}

void ZekGetTownInfo::EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions)
{
    emit GetTownInfoFinishedSignals(bSuc, regions);
}

} // namespace trade
} // namespace Zentrova

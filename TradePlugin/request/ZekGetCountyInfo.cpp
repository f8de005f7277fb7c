/*
 * Sets up ZekAreaRequest for the county level, whose request carries a parent id, and forwards the
 * regions or the failure through a signal of its own.
 */
#include "TradePlugin/request/ZekGetCountyInfo.h"

namespace Zentrova {
namespace trade {

ZekGetCountyInfo::ZekGetCountyInfo(QObject *parent)
    : ZekAreaRequest({"langang.areas.county.get", "langang_areas_county_get_responce", true}, parent)
{
}

QString ZekGetCountyInfo::FailureText() const
{
    return tr("区县级信息获取失败");
}

void ZekGetCountyInfo::EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions)
{
    emit GetCountyInfoFinishedSignals(bSuc, regions);
}

} // namespace trade
} // namespace Zentrova

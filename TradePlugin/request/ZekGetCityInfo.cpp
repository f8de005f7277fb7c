/*
 * Gives ZekAreaRequest the method name and answer key of the city level, with a parent id
 * required, and passes the result on through its own signal.
 */
#include "TradePlugin/request/ZekGetCityInfo.h"

namespace Zentrova {
namespace trade {

ZekGetCityInfo::ZekGetCityInfo(QObject *parent)
    : ZekAreaRequest({"langang.areas.city.get", "langang_areas_city_get_responce", true}, parent)
{
}

QString ZekGetCityInfo::FailureText() const
{
    return tr("市级信息获取失败");
}

void ZekGetCityInfo::EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions)
{
    emit GetCityInfoFinishedSignals(bSuc, regions);
}

} // namespace trade
} // namespace Zentrova

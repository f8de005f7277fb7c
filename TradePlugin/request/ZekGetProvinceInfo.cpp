/*
 * Fetches the provinces through ZekAreaRequest, which gets the API method and reply key here; this
 * class adds the failure text and its own result signal.
 */
#include "TradePlugin/request/ZekGetProvinceInfo.h"

namespace Zentrova {
namespace trade {

ZekGetProvinceInfo::ZekGetProvinceInfo(QObject *parent)
    : ZekAreaRequest({"langang.areas.province.get", "langang_areas_province_get_responce", false}, parent)
{
}

QString ZekGetProvinceInfo::FailureText() const
{
    return tr("省份信息获取失败");
}

void ZekGetProvinceInfo::EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions)
{
    emit GetProvinceInfoFinishedSignals(bSuc, regions);
}

} // namespace trade
} // namespace Zentrova

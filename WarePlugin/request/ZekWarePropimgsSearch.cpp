#include "WarePlugin/request/ZekWarePropimgsSearch.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareImgEntity.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/entity/SetEntityProperties.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

const int kImagesPageSize = 20;

} // namespace

ZekWarePropimgsSearch::ZekWarePropimgsSearch(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWarePropimgsSearch::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.propimgs.search");
}

QByteArray ZekWarePropimgsSearch::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    AddNumber(json, QStringLiteral("page"), page);
    AddNumber(json, QStringLiteral("page_size"), kImagesPageSize);
    return json.Utf8();
}

bool ZekWarePropimgsSearch::RequstResult(network::http::HTTP_RETURN_STATE,
                                         const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    if (!CheckAnswer(result, QStringLiteral("ware_propimgs_search_response"), json, response)
        || response.type() != QVariant::Map) {
        finished = false;
        return false;
    }
    ++page;
    const QVariantMap members = response.toMap();
    const QVariantList images = members.value(QStringLiteral("propimgs")).toList();
    if (!images.isEmpty()) {
        received += images.size();
        if (!SaveImages(images)) {
            m_errorMsg = tr("保存商品图片失败");
            finished = false;
            return false;
        }
    }
    // A page without pictures before the announced total would have the caller ask forever.
    if (members.value(QStringLiteral("total")).toInt() == received || images.isEmpty())
        finished = true;
    return true;
}

bool ZekWarePropimgsSearch::SaveImages(const QVariantList &images) const
{
    QList<entity::WareImgEntityPtr> records;
    for (int i = 0; i < images.size(); ++i) {
        entity::WareImgEntityPtr image(new entity::WareImgEntity);
        utils::entity::SetEntityProperties(images.at(i), image.data());
        const QString url = image->GetImgUrl().replace(QLatin1String("/n5"), QLatin1String("/n2"));
        image->SetName(url);
        image->SetImgUrl(url);
        image->SetIndexId(i);
        image->SetClientId(clientId);
        image->SetIsOnlineMainPic(image->GetIsMain() ? 1 : 0);
        records.append(image);
    }
    return database::WareDBMgr::Instance()->GetWareDb()->SaveImages(records);
}

} // namespace request
} // namespace ware
} // namespace Zentrova

/*
 * Gathers the property images of a ware page by page. The caller repeats the request until
 * finished is set or a run fails, and each good answer moves page on and appends to images.
 * Restart is needed before the object is used for another ware.
 */
#include "WarePlugin/request/ZekWarePropimgsSearch.h"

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
        // The page number stays put, so the same page can be asked again; a loop must also stop on
        // the false return, as finished stays false.
        finished = false;
        return false;
    }
    ++page;
    const QVariantMap members = response.toMap();
    const QVariantList answered = members.value(QStringLiteral("propimgs")).toList();
    received += answered.size();
    AppendImages(answered);
    // A page without pictures before the announced total would have the caller ask forever.
    if (members.value(QStringLiteral("total")).toInt() == received || answered.isEmpty())
        finished = true;
    return true;
}

void ZekWarePropimgsSearch::Restart()
{
    // wareId is kept, so the caller sets it separately.
    page = 1;
    received = 0;
    finished = false;
    images.clear();
}

void ZekWarePropimgsSearch::AppendImages(const QVariantList &answered)
{
    for (int i = 0; i < answered.size(); ++i) {
        entity::WareImgEntityPtr image(new entity::WareImgEntity);
        utils::entity::SetEntityProperties(answered.at(i), image.data());
        // For example, "/n5/a.jpg" becomes "/n2/a.jpg"; the changed text serves as both name and
        // address.
        const QString url = image->GetImgUrl().replace(QLatin1String("/n5"), QLatin1String("/n2"));
        image->SetName(url);
        image->SetImgUrl(url);
        image->SetIndexId(i);
        // GetIsMain has its value only after SetEntityProperties has filled the record.
        image->SetIsOnlineMainPic(image->GetIsMain() ? 1 : 0);
        images.append(image);
    }
}

} // namespace request
} // namespace ware
} // namespace Zentrova

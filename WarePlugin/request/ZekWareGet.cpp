/*
 * Reads one ware from the marketplace and falls back to the goods database when the marketplace
 * does not have it. The constructor picks the field list by user type, GetParamJson sends it with
 * wareId, and RequstResult fills either ware or the local results. A true return therefore does
 * not prove that ware is valid.
 */
#include "WarePlugin/request/ZekWareGet.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace request {

namespace {

const char kBaseFields[] =
    "ware_id,skus,spu_id,cid,vender_id,brand_id,shop_id,ware_status,title,item_num,upc_code,transport_id,"
    "online_time,offline_time,attributes,desc,producter,wrap,cubage,pack_listing,service,cost_price,market_price,"
    "qx_price,stock_num,logo,creator,status,weight,created,modified,outer_id,shop_categorys,ad_content,is_can_vat,"
    "ware_attribute,property_alias";
// The leading comma matters: this text is appended straight onto kBaseFields, which ends without
// one.
const char kQsfFields[] = ",is_imported,is_health_product,is_shelf_life,shelf_life_days,is_serial_no,"
                          "is_appliances_card,ware_big_small_model,ware_pack_type,is_pay_first,is_special_wet";
const char kQsbFields[] = ",is_pay_first,is_special_wet";
// The marketplace's answer for a ware it no longer has.
const qint64 kWareGetMissingCode = 11200014;

} // namespace

ZekWareGet::ZekWareGet(QObject *parent)
    : ZekRequestBase(parent)
{
    // During construction a virtual call reaches this class's own InitFields, so a subclass that
    // overrides it has to call its version from its own constructor.
    InitFields();
}

QByteArray ZekWareGet::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.get");
}

void ZekWareGet::InitFields()
{
    fields = QLatin1String(kBaseFields);
    // QSA and QSA_ABROAD get the base list alone, and so does an unknown type, which is also
    // logged.
    if (m_userType == QSF)
        fields += QLatin1String(kQsfFields);
    else if (m_userType == QSB || m_userType == QSAL)
        fields += QLatin1String(kQsbFields);
    else if (m_userType != QSA && m_userType != QSA_ABROAD)
        ZLOG_ERROR("ware", tr("用户类型有误！"));
}

QByteArray ZekWareGet::GetParamJson() const
{
    network::request::JsonObjectText json;
    AddNumber(json, QStringLiteral("ware_id"), wareId);
    if (!fields.isEmpty())
        AddText(json, QStringLiteral("fields"), fields);
    return json.Utf8();
}

bool ZekWareGet::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    QVariant response;
    const bool passed = CheckAnswer(result, QStringLiteral("ware_get_response"), json, response);
    // Results are reset whatever the check said, so a reused object shows nothing of the previous
    // ware.
    localClientId.clear();
    localWareStatus = -1;
    ware = QVariant();
    if (passed) {
        const QVariant found = response.toMap().value(QStringLiteral("ware"));
        if (found.type() == QVariant::Map) {
            ware = found;
            return true;
        }
        // The error text is set before the lookup, so it is present even when the local record
        // turns the run into a success.
        m_errorMsg = tr("商品%1 不存在或已删除").arg(wareId);
        ZLOG_ERROR("ware", m_errorMsg);
        return LookUpLocalWare();
    }
    // Other errors fail at once without touching the database.
    return ErrorCodeOf(json) == kWareGetMissingCode && LookUpLocalWare();
}

bool ZekWareGet::LookUpLocalWare()
{
    QString clientId;
    int status = -1;
    QString shopCategorys;
    if (!database::WareDBMgr::Instance()->GetWareDb()->FindWareByWareId(wareId, clientId, status, shopCategorys))
        return false;
    // A deleted record leaves localClientId empty and localWareStatus at -1, though the call still
    // returns true.
    if (status != entity::WareDataEntity::WARE_DELETED) {
        localClientId = clientId;
        localWareStatus = status;
    }
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova

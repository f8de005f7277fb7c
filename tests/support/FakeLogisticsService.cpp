/*
 * Simulates a logistics API in memory: the companies a platform offers, those a merchant has
 * chosen, waybill numbers and the parcels sent. Add and Delete change only the merchant's list,
 * checking it by id, and MerchantList and PlatformList return the current contents. WaybillCodes
 * hands out consecutive numbers, and SendParcel stores the parameters by order id unless a refusal
 * was arranged beforehand. State carries over between calls, so the answers depend on their order.
 */
#include "support/FakeLogisticsService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Zentrova {
namespace test {

namespace {

// A name's position decides its id through PlatformId, and the first three are also the merchant's
// initial companies. Inserting a name anywhere but at the end shifts the ids after it.
const char *const kPlatformNames[] = {
    "演示快递", "岚港快递", "顺丰速运", "圆通速递", "中通快递", "申通快递", "韵达快递", "百世快递",
    "邮政EMS", "邮政快递包裹", "德邦快递", "天天快递", "宅急送", "优速快递", "安能物流", "跨越速运",
    "京广速递", "全峰快递", "国通快递", "快捷快递", "速尔快递", "龙邦速递", "联昊通", "中铁快运",
    "佳吉快运", "远成物流", "天地华宇", "新邦物流", "信丰物流", "品骏快递"};

// Refusals by the express service also travel in a normal response, so the outcome has to be read
// from resultInfo.code. Without numbers the deliveryIdList member is left out altogether, not sent
// empty.
FakeApiReply ExpressAnswer(const char *name, int code, const QString &message, const QJsonArray &numbers = {})
{
    QJsonObject info{{"code", code}, {"message", message}};
    if (!numbers.isEmpty())
        info.insert(QStringLiteral("deliveryIdList"), numbers);
    return FakeApiReply::Response(name, QJsonObject{{"resultInfo", info}});
}

int PlatformId(int index)
{
    // Index 0 gives 1001 and index 1 gives 2087; from there the id follows the position, so index
    // 2 gives 3002.
    return index == 0 ? FakeLogisticsService::DemoId : index == 1 ? FakeLogisticsService::ExpressId : 3000 + index;
}

QJsonObject MerchantRow(int id, const QString &name, int sequence, bool agreement)
{
    // Merchant rows name their id logistics_id, while platform rows use id. MerchantIndex and
    // PlatformCompany each rely on their own key.
    return QJsonObject{{"logistics_id", id},
                       {"logistics_name", name},
                       {"logistics_remark", QString()},
                       {"sequence", sequence},
                       {"agree_flag", agreement ? QStringLiteral("协议物流") : QStringLiteral("非协议物流")},
                       {"is_cod", false}};
}

} // namespace

const int FakeLogisticsService::DemoId = 1001;
const int FakeLogisticsService::ExpressId = 2087;
const QString FakeLogisticsService::ContractCode = QStringLiteral("LG-CONTRACT-7002");
const QByteArray FakeLogisticsService::NotListedCode("10800011");
const QString FakeLogisticsService::AmountMismatch = QStringLiteral("金额不符");

// Three companies chosen: the demo's own, the express service and one more.
FakeLogisticsService::FakeLogisticsService()
{
    const int count = int(sizeof(kPlatformNames) / sizeof(kPlatformNames[0]));
    for (int i = 0; i < count; ++i)
        m_platform << QJsonObject{{"id", PlatformId(i)},
                                  {"name", QString::fromUtf8(kPlatformNames[i])},
                                  {"description", QStringLiteral("%1的描述").arg(QString::fromUtf8(kPlatformNames[i]))}};
    m_merchant << MerchantRow(FakeLogisticsService::DemoId, QString::fromUtf8(kPlatformNames[0]), 1, true)
               << MerchantRow(ExpressId, QString::fromUtf8(kPlatformNames[1]), 2, true)
               << MerchantRow(PlatformId(2), QString::fromUtf8(kPlatformNames[2]), 3, false);
}

QList<QJsonObject> FakeLogisticsService::MerchantCompanies() const
{
    return m_merchant;
}

void FakeLogisticsService::SetMerchantCompanies(const QList<QJsonObject> &companies)
{
    // Rows are taken as given. One without logistics_id reads as id 0, and Delete cannot find it
    // by its real id.
    m_merchant = companies;
}

QList<QJsonObject> FakeLogisticsService::PlatformCompanies() const
{
    return m_platform;
}

void FakeLogisticsService::SetPlatformCompanies(const QList<QJsonObject> &companies)
{
    m_platform = companies;
}

void FakeLogisticsService::AddChosenCompany(int id, const QString &name, int sequence, bool cashOnDelivery)
{
    QJsonObject row = MerchantRow(id, name, sequence, false);
    // Replaces the false that MerchantRow has put there.
    row.insert(QStringLiteral("is_cod"), cashOnDelivery);
    m_merchant << row;
    // The company joins the platform's list as well, so after a Delete it can be chosen again
    // through Add.
    m_platform << QJsonObject{{"id", id}, {"name", name}, {"description", QStringLiteral("%1的描述").arg(name)}};
}

void FakeLogisticsService::AnswerDeletedAlready(int id)
{
    m_deletedAlready.insert(id);
}

QMap<QString, QJsonObject> FakeLogisticsService::Parcels() const
{
    return m_parcels;
}

void FakeLogisticsService::RefuseAmountOnce(const QString &orderId)
{
    m_refuseAmount.insert(orderId);
}

void FakeLogisticsService::RefuseNextAmount()
{
    m_refuseNext = true;
}

bool FakeLogisticsService::WillRefuseAmount(const QString &orderId) const
{
    // Only looks: the arranged refusal is used up in SendParcel, so asking here beforehand changes
    // nothing.
    return m_refuseNext || m_refuseAmount.contains(orderId);
}

QString FakeLogisticsService::NextWaybill() const
{
    // Shows the coming number without using it up; WaybillCodes advances the counter. With
    // m_nextWaybill at 4 this is LG80000000005. The sum is beyond 32 bits, hence the LL.
    return QStringLiteral("LG%1").arg(80000000001LL + m_nextWaybill);
}

FakeApiReply FakeLogisticsService::MerchantList(const QJsonObject &)
{
    QJsonArray list;
    for (const QJsonObject &company : m_merchant)
        list.append(company);
    return FakeApiReply::Response("delivery_logistics_get_response", QJsonObject{{"logistics_companies", QJsonObject{{"logistics_list", list}}}});
}

FakeApiReply FakeLogisticsService::PlatformList(const QJsonObject &)
{
    QJsonArray list;
    for (const QJsonObject &company : m_platform)
        list.append(company);
    return FakeApiReply::Response("vender_delivery_all_company_response", QJsonObject{{"delivery_companies", list}});
}

// Only a company of the platform not yet chosen can be added.
FakeApiReply FakeLogisticsService::Add(const QJsonObject &params)
{
    // Numbers are expected as JSON strings. A JSON number gives an empty string here and so id 0,
    // as does a missing member.
    const int id = params.value(QStringLiteral("delivery_company_id")).toString().toInt();
    const QJsonObject *company = PlatformCompany(id);
    if (!company || MerchantIndex(id) >= 0)
        return FakeApiReply::Error("10800012", QStringLiteral("物流公司不可添加"));
    // company points into m_platform, which stays untouched here, so it remains valid while
    // m_merchant grows.
    m_merchant << MerchantRow(id, company->value(QStringLiteral("name")).toString(),
                              params.value(QStringLiteral("sort")).toString().toInt(), false);
    return FakeApiReply::Response("add_vender_delivery_company_response", QJsonObject{{"code", 0}});
}

FakeApiReply FakeLogisticsService::Delete(const QJsonObject &params)
{
    const int id = params.value(QStringLiteral("delivery_company_id")).toString().toInt();
    const int index = MerchantIndex(id);
    if (index < 0)
        return FakeApiReply::Error(NotListedCode, QStringLiteral("物流公司不存在"));
    // The row goes before the check below, so an id marked by AnswerDeletedAlready gets the "not
    // listed" error although it is gone from the list afterwards, as if someone else had deleted
    // it first.
    m_merchant.removeAt(index);
    if (m_deletedAlready.contains(id))
        return FakeApiReply::Error(NotListedCode, QStringLiteral("物流公司不存在"));
    return FakeApiReply::Response("delete_vender_delivery_company_response", QJsonObject{{"code", 0}});
}

FakeApiReply FakeLogisticsService::WaybillCodes(const QJsonObject &params)
{
    const char *name = "langang_etms_waybillcode_get_responce";
    // Checked first, so a wrong customer code uses up no numbers.
    if (params.value(QStringLiteral("customerCode")).toString() != ContractCode)
        return ExpressAnswer(name, 101, QStringLiteral("商家编码不正确"));
    const int count = params.value(QStringLiteral("preNum")).toString().toInt();
    QJsonArray numbers;
    // The counter moves with each number, so the next call goes on where this one ended: a preNum
    // of "3" starting at LG80000000001 ends at LG80000000003. Zero or unreadable counts succeed
    // without a list.
    for (int i = 0; i < count; ++i, ++m_nextWaybill)
        numbers.append(NextWaybill());
    return ExpressAnswer(name, 100, QStringLiteral("成功"), numbers);
}

FakeApiReply FakeLogisticsService::SendParcel(const QJsonObject &params)
{
    const char *name = "langang_etms_waybill_send_responce";
    const QString orderId = params.value(QStringLiteral("orderId")).toString();
    if (WillRefuseAmount(orderId)) {
        // One refusal clears both marks, so an order named in RefuseAmountOnce while
        // RefuseNextAmount is also set is refused once, not twice. The refused parcel is not
        // stored, and sending it again succeeds.
        m_refuseAmount.remove(orderId);
        m_refuseNext = false;
        return ExpressAnswer(name, 103, AmountMismatch);
    }
    // Sending the same order again replaces its earlier parameters.
    m_parcels.insert(orderId, params);
    return ExpressAnswer(name, 100, QStringLiteral("成功"));
}

FakeApiReply FakeLogisticsService::CustomerCode(const QJsonObject &)
{
    return FakeApiReply::Response("zentrova.trader.code.get_response", QJsonObject{{"code", 0}, {"trader_code", ContractCode}});
}

int FakeLogisticsService::MerchantIndex(int logisticsId) const
{
    for (int i = 0; i < m_merchant.size(); ++i) {
        if (m_merchant.at(i).value(QStringLiteral("logistics_id")).toInt() == logisticsId)
            return i;
    }
    return -1;
}

const QJsonObject *FakeLogisticsService::PlatformCompany(int id) const
{
    for (const QJsonObject &company : m_platform) {
        // The pointer leads into m_platform itself and holds only until that list is changed.
        if (company.value(QStringLiteral("id")).toInt() == id)
            return &company;
    }
    return nullptr;
}

} // namespace test
} // namespace Zentrova

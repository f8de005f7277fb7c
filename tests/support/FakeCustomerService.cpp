/*
 * Builds a fixed region tree once, in the constructor, and answers the region, customer and
 * message calls from memory. The four region calls share one lookup by parent and differ only in
 * the key around their answer, so the parent_id sent decides which level comes back, not the call
 * used. The customer search logs the pin before looking it up, so refused pins are logged too. The
 * pin only decides between error and success: the page returned is cut from the whole member list.
 * Until SetMembers fills that list, a search ends in the not-exist error.
 */
#include "support/FakeCustomerService.h"

#include "support/FakeApiCall.h"
#include "support/FakeMessageService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Zentrova {
namespace test {

namespace {

// The place here gives the id: index 0 becomes region 1, index 2 becomes region 3. The two extra
// regions in the constructor rely on 广东 being 3.
const char *const kProvinceNames[] = {"浙江", "江苏", "广东"};

QJsonObject RegionObject(int id, const QString &name, int parentId, int level)
{
    return QJsonObject{{"areaId", id}, {"areaName", name}, {"parentId", parentId}, {"status", 1}, {"level", level}};
}

// Two regions below every region down to the towns; a child's id is its
// parent's times a hundred plus its place.
void AddChildren(QList<QJsonObject> &regions, const QJsonObject &parent)
{
    const int level = parent.value(QStringLiteral("level")).toInt() + 1;
    // Ends the recursion below the towns and keeps level within the suffix table, which has
    // entries for 0 to 4 only.
    if (level > 4)
        return;
    static const char *const suffixes[] = {"", "", "市", "区", "镇"};
    const int parentId = parent.value(QStringLiteral("areaId")).toInt();
    for (int place = 1; place <= 2; ++place) {
        const QString name = parent.value(QStringLiteral("areaName")).toString()
                             + QString::number(place) + QString::fromUtf8(suffixes[level]);
        // Under 广东 (3) the first city is 3 * 100 + 1 = 301, 广东1市; its second county is 30102,
        // 广东1市2区.
        const QJsonObject child = RegionObject(parentId * 100 + place, name, parentId, level);
        regions.append(child);
        // The recursion works on the local child, so no reference into the growing list is held
        // while it appends.
        AddChildren(regions, child);
    }
}

QString CustomerParam(const QJsonObject &params, const char *key)
{
    // Converts JSON strings only: a number or a missing member comes back empty, which toInt() in
    // the callers turns into 0.
    return params.value(QLatin1String(key)).toString();
}

QJsonObject MemberObject(const FakeCustomerService::Member &member)
{
    // The time goes out as text in milliseconds since the epoch, while the trade count stays a
    // JSON number.
    return QJsonObject{{"customer_pin", member.pin},
                       {"trade_count", member.tradeCount},
                       {"last_trade_time", QString::number(member.lastTrade.toMSecsSinceEpoch())}};
}

} // namespace

const QByteArray FakeCustomerService::BuyerNotExistCode("isv.buyer-not-exist:customer_pin");

FakeCustomerService::FakeCustomerService()
{
    for (int i = 0; i < 3; ++i) {
        const QJsonObject province = RegionObject(i + 1, QString::fromUtf8(kProvinceNames[i]), 0, 1);
        m_regions.append(province);
        AddChildren(m_regions, province);
    }
    // The last province also has a city without counties and a county without towns.
    m_regions.append(RegionObject(303, QStringLiteral("广东3市"), 3, 2));
    // Both ids continue the numbering after the two generated children, so they collide with none,
    // and nothing is added below them: asking for their children gives an empty list.
    m_regions.append(RegionObject(30103, QStringLiteral("广东1市3区"), 301, 3));
}

QList<QJsonObject> FakeCustomerService::Regions(int parentId) const
{
    QList<QJsonObject> below;
    for (const QJsonObject &region : m_regions) {
        if (region.value(QStringLiteral("parentId")).toInt() == parentId)
            below.append(region);
    }
    return below;
}

QList<FakeCustomerService::Member> FakeCustomerService::Members() const
{
    return m_members;
}

void FakeCustomerService::SetMembers(const QList<Member> &members)
{
    m_members = members;
}

QStringList FakeCustomerService::AskedPins() const
{
    return m_askedPins;
}

QStringList FakeCustomerService::IdentityNumbers() const
{
    return m_identityNumbers;
}

FakeApiReply FakeCustomerService::Provinces(const QJsonObject &params)
{
    return RegionAnswer("langang_areas_province_get_responce", params);
}

FakeApiReply FakeCustomerService::Cities(const QJsonObject &params)
{
    return RegionAnswer("langang_areas_city_get_responce", params);
}

FakeApiReply FakeCustomerService::Counties(const QJsonObject &params)
{
    return RegionAnswer("langang_areas_county_get_responce", params);
}

FakeApiReply FakeCustomerService::Towns(const QJsonObject &params)
{
    return RegionAnswer("langang_areas_town_get_responce", params);
}

// The provinces' request sends no parent, which reads as 0.
FakeApiReply FakeCustomerService::RegionAnswer(const char *answerKey, const QJsonObject &params) const
{
    QJsonArray data;
    // Text that is no number also reads as 0 and lists the provinces. An unknown parent gives an
    // empty data array, not an error.
    for (const QJsonObject &region : Regions(CustomerParam(params, "parent_id").toInt()))
        data.append(region);
    const QJsonObject answer{{"baseAreaServiceResponse", QJsonObject{{"data", data}}}};
    return FakeApiReply::Json(
        QJsonDocument(QJsonObject{{QLatin1String(answerKey), answer}}).toJson(QJsonDocument::Compact));
}

FakeApiReply FakeCustomerService::MemberSearch(const QJsonObject &params)
{
    const QString pin = CustomerParam(params, "customer_pin");
    m_askedPins.append(pin);
    if (!Knows(pin))
        return FakeApiReply::Error(BuyerNotExistCode, QStringLiteral("买家不存在"));
    const QJsonObject found{{"crm_member_result", MemberPage(params)}};
    return FakeApiReply::Response("langang_crm_member_search_responce", found);
}

bool FakeCustomerService::Knows(const QString &pin) const
{
    for (const Member &member : m_members) {
        if (member.pin.toLower() == pin.toLower())
            return true;
    }
    return false;
}

// Pages of the shop's members in their order, as the platform lists them.
QJsonObject FakeCustomerService::MemberPage(const QJsonObject &params) const
{
    // Missing, zero or negative values become 1. With 5 members and size 2, page 2 covers indexes
    // 2 and 3, page 3 only index 4, and page 4 starts at 6 and is empty; total_result stays 5 on
    // each.
    const int page = qMax(1, CustomerParam(params, "current_page").toInt());
    const int size = qMax(1, CustomerParam(params, "page_size").toInt());
    QJsonArray members;
    for (int i = (page - 1) * size; i < qMin(m_members.size(), page * size); ++i)
        members.append(MemberObject(m_members.at(i)));
    return QJsonObject{{"total_result", m_members.size()}, {"crm_members", members}};
}

FakeApiReply FakeCustomerService::ShortMessage(const FakeApiCall &call)
{
    m_identityNumbers.append(FakeMessageService::ParamValue(call, QStringLiteral("identity_num")));
    const QJsonObject answer{{"code", 0}, {"zh_desc", QStringLiteral("发送成功")}};
    return FakeApiReply::Response("zentrova.coupon.verify.response", answer);
}

} // namespace test
} // namespace Zentrova

#pragma once

#include "support/FakeApiReply.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace Zentrova {
namespace test {

struct FakeApiCall;

// The customer side of one shop on the fake servers: the marketplace's
// address regions in four levels (three provinces, each with cities,
// counties and towns; 广东3市 has no counties and 广东1市3区 no towns),
// the shop's customer records paged as asked, and the short-message
// service, which keeps the identity numbers it was sent and never the
// password. FakeOrderService routes the calls here.
class FakeCustomerService
{
public:
    struct Member
    {
        // As the platform writes it, any case.
        QString pin;
        int tradeCount = 0;
        QDateTime lastTrade;
    };

    // The customer search's code for a buyer the shop does not know.
    static const QByteArray BuyerNotExistCode;

    FakeCustomerService();

    // The regions below parentId (0: the provinces) as the answers list them:
    // "areaId", "areaName", "parentId", "status", "level".
    QList<QJsonObject> Regions(int parentId) const;
    QList<Member> Members() const;
    void SetMembers(const QList<Member> &members);
    // The pins the customer search was asked for, in order.
    QStringList AskedPins() const;
    QStringList IdentityNumbers() const;

    FakeApiReply Provinces(const QJsonObject &params);
    FakeApiReply Cities(const QJsonObject &params);
    FakeApiReply Counties(const QJsonObject &params);
    FakeApiReply Towns(const QJsonObject &params);
    FakeApiReply MemberSearch(const QJsonObject &params);
    // The keys of its parameter text are bare.
    FakeApiReply ShortMessage(const FakeApiCall &call);

private:
    FakeApiReply RegionAnswer(const char *answerKey, const QJsonObject &params) const;
    bool Knows(const QString &pin) const;
    QJsonObject MemberPage(const QJsonObject &params) const;

    QList<QJsonObject> m_regions;
    QList<Member> m_members;
    QStringList m_askedPins;
    QStringList m_identityNumbers;
};

} // namespace test
} // namespace Zentrova

#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QDateTime>

namespace Zentrova {
namespace trade {

// Whether an order's buyer is a regular customer of the shop, from one page
// of the shop's customer records. The caller asks page after page
// (SetCurrentPage) until IsDecided.
class ZekCrmRegularCustomer : public ZekRequestBase
{
    Q_OBJECT

public:
    static constexpr int PageSize = 20;

    explicit ZekCrmRegularCustomer(QObject *parent = nullptr);

    // The buyer's account name in lower case, as UTF-8; a new, undecided
    // search from the first page.
    void SetCustomerPin(const QByteArray &pin);
    void SetOrderTime(const QDateTime &orderTime);
    void SetCurrentPage(int page);
    bool IsRegular() const;
    bool IsDecided() const;

    // Undecided; regular stays as it was.
    void BeforeRequest() override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    void Decide(bool regular);
    bool MatchMember(const QVariantMap &member);

    QByteArray m_customerPin;
    QDateTime m_orderTime;
    bool m_regular = false;
    bool m_decided = false;
    int m_currentPage = 1;
    int m_counted = 0;
};

} // namespace trade
} // namespace Zentrova

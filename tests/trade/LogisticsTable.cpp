/*
 * Builds company rows and swaps them into the one logistics table that HubnestHelp shares.
 */
#include "trade/LogisticsTable.h"

#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace test {

LOGISTICS_INFO LogisticsCompany(int id, const QString &name, bool agreement, bool cod)
{
    LOGISTICS_INFO company;
    company.logisticsId = id;
    company.logisticsName = name;
    company.agreeFlag = agreement;
    company.isCod = cod;
    return company;
}

void UseLogisticsCompanies(const QList<LOGISTICS_INFO> &companies)
{
    // Held by reference, since clearing and filling a copy would leave the shared table unchanged.
    // An empty list empties it.
    auto &table = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    table.clear();
    for (const LOGISTICS_INFO &company : companies)
        table.insert(company.logisticsId, company);
}

} // namespace test
} // namespace Zentrova

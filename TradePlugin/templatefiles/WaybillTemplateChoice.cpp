/*
 * Lists the template folders, finds each one's company and picks the entry to select. Fill drops
 * the folders whose company is unknown or does not suit the orders, then looks the wanted name up
 * among those left. The result depends only on the request, the company map and the folders on
 * disk.
 */
#include "TradePlugin/templatefiles/WaybillTemplateChoice.h"

#include "TradePlugin/commands/DefaultCarrier.h"

#include <QDir>

namespace Zentrova {
namespace trade {

namespace {

// An order company that never narrows the list.
const int kUnfilteredCompany = 1274;
const int kReceivedTab = 7;

bool StillToShip(qint16 listState)
{
    return listState == 0 || listState == 10;
}

} // namespace

// An order company missing from the map does not narrow the list: Fill passes only known
// companies, so narrowing to it would leave no entries.
bool WaybillTemplateChoice::OnlyOrdersCompany(const Request &request, const QMap<int, LOGISTICS_INFO> &companies)
{
    return !request.startBoxTicked && request.listState != kReceivedTab && request.orderLogisticsId >= 1
           && request.orderLogisticsId != kUnfilteredCompany && companies.contains(request.orderLogisticsId);
}

WaybillTemplateChoice::Result WaybillTemplateChoice::Fill(const Request &request,
                                                          const QMap<int, LOGISTICS_INFO> &companies)
{
    Result result;
    const bool ordersCompanyKnown = request.orderLogisticsId >= 1 && companies.contains(request.orderLogisticsId);
    // On a first fill the company's own name is wanted first, as a template folder may bear it.
    QString select = ordersCompanyKnown ? companies.value(request.orderLogisticsId).logisticsName : request.keep;
    const bool onlyOrdersCompany = OnlyOrdersCompany(request, companies);
    const QDir dir(request.templatesDir);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const int id = DefaultCarrier::TemplateCompanyId(request.templatesDir, name, 0);
        if (!companies.contains(id))
            continue;
        const LOGISTICS_INFO &company = companies[id];
        if (request.codOrders && StillToShip(request.listState) && !company.isCod)
            continue;
        if (onlyOrdersCompany && id != request.orderLogisticsId)
            continue;
        // The stored name takes over only once its template has passed the filters and belongs to
        // the orders' company.
        if (onlyOrdersCompany && name == request.keep)
            select = request.keep;
        result.entries << Entry{name, company};
    }
    // Later fills follow the current selection, whatever was worked out above.
    if (!request.firstFill)
        select = request.keep;
    // A wanted name that is not listed gives -1, which is raised to 0, the first entry.
    result.selected = result.entries.isEmpty() ? -1 : qMax(0, IndexOf(result.entries, select));
    return result;
}

int WaybillTemplateChoice::IndexOf(const QList<Entry> &entries, const QString &name)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace trade
} // namespace Zentrova

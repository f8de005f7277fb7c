#pragma once

#include <QList>
#include <QString>

namespace Zentrova {
namespace trade {

// A waybill template of the user's folder: its name (the folder's) and the
// company its template.ini names.
struct CompanyTemplate
{
    QString name;
    QString companyName;
};

// The default logistics company as the user's trade.ini keeps it, with the
// waybill template printed for it.
class DefaultCarrier
{
public:
    // The templates of templatesDir whose "Info"/"LogisticsId" is the
    // company's, in the order of the folder listing.
    static QList<CompanyTemplate> Templates(const QString &templatesDir, int logisticsId);
    // Writes the company's id and name in the slip settings and the template
    // in the waybill settings; false when the file did not take them.
    static bool Store(const QString &tradeIni, int logisticsId, const CompanyTemplate &chosen);
    // The slip settings' company, else the company of the waybill settings'
    // template; -1 without either or without the file.
    static int StoredId(const QString &tradeIni, const QString &templatesDir);
    // The template's "Info"/"LogisticsId"; missing without a readable one.
    static int TemplateCompanyId(const QString &templatesDir, const QString &name, int missing);
};

} // namespace trade
} // namespace Zentrova

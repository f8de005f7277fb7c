#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace Zentrova {
namespace ware {
namespace database {

// Decides whether an item holds everything an upload needs. A failing check
// puts its reason into the message; a passing one leaves the message alone.
class WareValidator
{
public:
    // The category's required attributes: their ids and, per id, the allowed
    // value ids (0 for an attribute without values).
    using RequiredAttValues = std::function<bool(qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids)>;

    // userType 1 (QSF) checks the package and not the stock.
    WareValidator(int userType, RequiredAttValues requiredAttValues);

    bool ValidateWare(entity::WareDataEntity *ware, QString &message);
    bool ValidatePrices(entity::WareDataEntity *ware, QString &message);
    bool ValidatePackage(entity::WareDataEntity *ware, QString &message);
    bool ValidateStock(entity::WareDataEntity *ware, QString &message);
    bool CheckRequiredAttributes(qint64 cid, const QString &attributes, const QString &inputPids,
                                 const QString &inputStrs);
    static void AnalysisAttvalues(QMap<qint64, QList<qint64>> &values, QMap<qint64, QString> &typed,
                                  const QString &attributes, const QString &inputPids, const QString &inputStrs);

private:
    bool ValidateBasics(entity::WareDataEntity *ware, QString &message);
    bool ValidateSkuPrices(entity::WareDataEntity *ware, QString &message);
    static bool RequiredValuesGiven(const QList<qint64> &required, const QMap<qint64, QList<qint64>> &allowed,
                                    const QMap<qint64, QList<qint64>> &values, const QMap<qint64, QString> &typed);

    int m_userType;
    RequiredAttValues m_requiredAttValues;
};

} // namespace database
} // namespace ware
} // namespace Zentrova

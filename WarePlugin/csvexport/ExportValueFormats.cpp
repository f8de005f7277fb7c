/*
 * Formats prices, weights, counts and special attributes as text for the goods CSV exports. The
 * special attributes are chosen by user type first and then read from the entity as properties by
 * name.
 */
#include "WarePlugin/csvexport/ExportValueFormats.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/SpecialAttributeNames.h"

namespace Zentrova {
namespace ware {

namespace {

QStringList SpecialAttributesOfUserType(int userType)
{
    switch (userType) {
    case 1:
        return SpecialAttributeNames();
    case 2:
    case 5:
        return {QStringLiteral("is_pay_first"), QStringLiteral("is_special_wet"), QStringLiteral("is_can_vat")};
    case 0:
    case 911:
        return {QStringLiteral("is_can_vat")};
    // Another user type has no special attributes, and its text comes out empty.
    default:
        return {};
    }
}

} // namespace

QString ExportPriceText(qint64 cents)
{
    return cents > 0 ? QString::number(cents / 100.0, 'f', 2) : QStringLiteral("0.00");
}

QString ExportWeightText(double kilograms)
{
    // The comparison is also false for NaN, which is therefore written as "0.000" too.
    return kilograms > 0 ? QString::number(kilograms, 'f', 3) : QStringLiteral("0.000");
}

QString ExportCountText(qint64 count)
{
    return QString::number(qMax<qint64>(count, 0));
}

QString ExportSpecialAttributesText(const entity::WareDataEntity &ware, int userType)
{
    QStringList entries;
    for (const QString &name : SpecialAttributesOfUserType(userType)) {
        // Without a shelf life the whole pair is left out, not written as 0, so readers must go by
        // name and not by position.
        if (name == QLatin1String("shelf_life_days") && !ware.GetIsShelfLife())
            continue;
        const QByteArray property = name.toLatin1();
        entries << name + QLatin1Char(':') + QString::number(ware.property(property.constData()).toInt());
    }
    return entries.join(QLatin1Char(';'));
}

} // namespace ware
} // namespace Zentrova

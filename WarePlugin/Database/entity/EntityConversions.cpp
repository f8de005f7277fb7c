/*
 * Stateless converters from marketplace texts to stored codes, used by the entities' ConvertValue
 * overrides. The category status and flag converters hand unknown input back unchanged, while the
 * SKU status falls back to a fixed code and the price to an invalid variant.
 */
#include "WarePlugin/Database/entity/EntityConversions.h"

#include <cmath>

namespace Zentrova {
namespace ware {
namespace entity {

bool IsPriceKey(const QString &name)
{
    return name == QLatin1String("cost_price") || name == QLatin1String("market_price")
           || name == QLatin1String("qx_price");
}

QVariant PriceFromText(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return qint64(0);
    bool ok = false;
    // A failed parse gives 0 with ok cleared. "inf" and "nan" parse with ok set, so the test below
    // needs isfinite as well.
    const double hundredths = text.toDouble(&ok) * 100.0;
    // Beyond 2^62 the qint64 column could not hold it either.
    if (!ok || !std::isfinite(hundredths) || std::fabs(hundredths) > 4.6e18)
        return QVariant();
    // In binary, 19.99 * 100.0 is 1998.9999999999998; a plain cast would store 1998, rounding
    // gives 1999.
    return qint64(std::llround(hundredths));
}

qint32 SkuStatusFromText(const QString &text)
{
    if (text == QLatin1String("Invalid"))
        return 1;
    if (text == QLatin1String("Delete"))
        return 0;
    return 2;
}

QVariant CategoryStatusFromValue(const QVariant &value)
{
    if (value.userType() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text.compare(QLatin1String("deleted"), Qt::CaseInsensitive) == 0)
        return qint16(-1);
    if (text.compare(QLatin1String("unvalid"), Qt::CaseInsensitive) == 0)
        return qint16(0);
    if (text.compare(QLatin1String("valid"), Qt::CaseInsensitive) == 0)
        return qint16(1);
    return value;
}

QVariant FlagFromText(const QVariant &value)
{
    // A bool variant also reads as "true" or "false" here, so it is converted like the text.
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return qint16(1);
    if (text == QLatin1String("false"))
        return qint16(0);
    return value;
}

QString ColourFromFeatures(const QString &features)
{
    if (!features.isEmpty() && !features.startsWith(QLatin1Char('#')))
        return QLatin1String("");
    return features;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova

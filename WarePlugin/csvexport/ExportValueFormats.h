#pragma once

#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {
class WareDataEntity;
}

// How the goods CSV exports write the values they format themselves. A
// value that is not above zero stands for "not set" and is written as zero.

// Hundredths as yuan with two decimals: 1250 -> "12.50".
QString ExportPriceText(qint64 cents);
// Kilograms with three decimals.
QString ExportWeightText(double kilograms);
QString ExportCountText(qint64 count);

// "name:value" of the special attributes the merchant's user type has,
// joined by ";": QSF (1) all of them, shelf-life days only with a shelf
// life; QSB and QSAL (2, 5) three; QSA and overseas QSA (0, 911) one.
QString ExportSpecialAttributesText(const entity::WareDataEntity &ware, int userType);

} // namespace ware
} // namespace Zentrova

/*
 * Builds the list anew on each call. ExportSpecialAttributesText also uses these texts as property
 * names of the goods entity, so a changed name must still match a property there.
 */
#include "WarePlugin/core/SpecialAttributeNames.h"

namespace Zentrova {
namespace ware {

QStringList SpecialAttributeNames()
{
    return {QStringLiteral("is_shelf_life"),        QStringLiteral("shelf_life_days"),
            QStringLiteral("is_imported"),          QStringLiteral("is_appliances_card"),
            QStringLiteral("is_health_product"),    QStringLiteral("is_serial_no"),
            QStringLiteral("ware_big_small_model"), QStringLiteral("ware_pack_type"),
            QStringLiteral("is_pay_first"),         QStringLiteral("is_special_wet"),
            QStringLiteral("is_can_vat")};
}

} // namespace ware
} // namespace Zentrova

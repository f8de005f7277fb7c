/*
 * Converts a value to the type of the property that will take it, chosen by Qt's meta-type number.
 */
#include "common/utils/entity/SetEntityProperties.h"

#include <QDateTime>

namespace Zentrova {
namespace utils {
namespace entity {

// For example, the text "12" comes back as the number 12 for an Int property and stays text for a
// QString one.
QVariant ToPropertyType(const QVariant &value, int type)
{
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return value.toUInt();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDateTime:
        return value.toDateTime();
    // qint16 and double, among others, have no case above and end here.
    default:
        return value;
    }
}

} // namespace entity
} // namespace utils
} // namespace Zentrova

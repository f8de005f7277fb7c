/*
 * Turns the sides and weight into texts; six significant digits keep 999.99 whole and print 1.10
 * as "1.1".
 */
#include "WarePlugin/BatchEditer/SizeEditRule.h"

namespace Zentrova {
namespace ware {

QStringList SizeEditRule::Value(int length, int width, int height, double weight)
{
    return {QString::number(length), QString::number(width), QString::number(height),
            QString::number(weight, 'g', 6)};
}

} // namespace ware
} // namespace Zentrova

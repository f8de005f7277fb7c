#pragma once

#include <QStringList>

namespace Zentrova {
namespace ware {

// The size page's value: packing length, width and height in millimetres and
// the gross weight in kilograms, as the texts the window stores.
class SizeEditRule
{
public:
    static constexpr int kMaxSide = 99999;
    static constexpr double kMaxWeight = 999.99;

    static QStringList Value(int length, int width, int height, double weight);
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// The amounts within which orders are insured, as the merchant types them.
class GuaranteeRange
{
public:
    // What is wrong with the two limits, the first fault the merchant is told
    // of; empty when they make a range (equal limits do).
    static QString Check(const QString &lower, const QString &upper);
};

} // namespace trade
} // namespace Zentrova

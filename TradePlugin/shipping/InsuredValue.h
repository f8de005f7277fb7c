#pragma once

namespace Zentrova {
namespace trade {

// The merchant's insured-value limits (user configuration, GuaranteeValue).
struct InsuredLimits
{
    bool hasLimit = false;
    float lower = 0.0f;
    float upper = 0.0f;

    static InsuredLimits FromUserConfig();
};

// Whether an order is sent insured: the box is on and either no limit
// applies or the insured amount lies strictly between the limits, which
// bound that amount.
bool IsInsured(bool boxOn, const InsuredLimits &limits, float insuredAmount);

} // namespace trade
} // namespace Zentrova

/*
 * Copies the user's limits out of CUserConfig into a plain value and tests an amount against that
 * copy, so the test itself reads no configuration.
 */
#include "TradePlugin/shipping/InsuredValue.h"

#include "settings/CUserConfig.h"

namespace Zentrova {
namespace trade {

InsuredLimits InsuredLimits::FromUserConfig()
{
    const auto &config = zentrova::settings::CUserConfig::Instance();
    InsuredLimits limits;
    limits.hasLimit = config.GetHasLimitValue();
    limits.lower = config.GetLowerValue();
    limits.upper = config.GetUpperValue();
    return limits;
}

bool IsInsured(bool boxOn, const InsuredLimits &limits, float insuredAmount)
{
    if (!boxOn)
        return false;
    // With limits 100 and 500, an amount of 100.5 is insured, while 100 and 500 themselves are
    // not.
    return !limits.hasLimit || (limits.lower < insuredAmount && insuredAmount < limits.upper);
}

} // namespace trade
} // namespace Zentrova

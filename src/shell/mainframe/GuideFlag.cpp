/*
 * Keeps the guide's state in one per-user registry value, where any text other than exactly "1"
 * means the guide is still due.
 */
#include "shell/mainframe/GuideFlag.h"

#include "platform/registry/UserRegistry.h"

namespace Zentrova {
namespace mainframe {

namespace {

const char kGuideFlagName[] = "NoNeedGuider";

} // namespace

bool GuideFlag::IsDue()
{
    return registry::UserRegistry::Value(QLatin1String(kGuideFlagName)) != QLatin1String("1");
}

bool GuideFlag::SetDone()
{
    return registry::UserRegistry::SetValue(QLatin1String(kGuideFlagName), QStringLiteral("1"));
}

} // namespace mainframe
} // namespace Zentrova

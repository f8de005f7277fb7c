#pragma once

namespace Zentrova {
namespace mainframe {

// Whether this desktop user has yet to see the first-use guide: the per-user
// flag "NoNeedGuider", "1" once the guide was shown.
class GuideFlag
{
public:
    static bool IsDue();
    // False when the flag could not be stored.
    static bool SetDone();
};

} // namespace mainframe
} // namespace Zentrova

#pragma once

#include <QString>

namespace Zentrova {

// The version the shell gives itself towards the merchant and the web pages it
// hosts (the About frame, the web plug-ins' launch record, "get_user_info"). The
// pages check it, so it stays at the value they know, whatever the build is.
inline QString ClientVersion()
{
    return QStringLiteral("4.2.1.0");
}

} // namespace Zentrova

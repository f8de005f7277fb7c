#pragma once

#include <QString>

namespace Zentrova {
namespace message {

// One way of announcing new messages (0 balloon, 1 tray icon) of a category or
// of a service number.
struct _tagMsgRemindInfo
{
    bool checked = false;
    int id = 0;
    QString remindName;
    // The server sends it only for the ways of a category.
    int status = 0;
};

} // namespace message
} // namespace Zentrova

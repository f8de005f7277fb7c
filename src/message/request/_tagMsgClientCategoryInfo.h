#pragma once

#include <QString>

namespace Zentrova {
namespace message {

// One category of the list the client shows, with the way its new messages
// are announced (0 balloon, 1 tray icon).
struct _tagMsgClientCategoryInfo
{
    int id = 0;
    QString category_identity;
    QString category_name;
    int sortIndex = 0;
    int remind_type = 0;
};

} // namespace message
} // namespace Zentrova

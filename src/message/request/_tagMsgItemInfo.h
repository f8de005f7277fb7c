#pragma once

#include <QString>

namespace Zentrova {
namespace message {

// One message item of a category the merchant can switch on or off; its
// identity is what messages carry in their item field.
struct _tagMsgItemInfo
{
    QString categoryIdentity;
    int id = 0;
    QString introduce;
    bool isCheck = false;
    bool isDefault = false;
    bool isRequired = false;
    QString messageDescribe;
    QString messageIdentity;
    QString messageName;
    int sortIndex = 0;
    int status = 0;
};

} // namespace message
} // namespace Zentrova

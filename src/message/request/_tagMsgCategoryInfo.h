#pragma once

#include "message/request/_tagMsgItemInfo.h"
#include "message/request/_tagMsgRemindInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace message {

// One message category with its display data; its identity is what messages
// carry in their category field. Items and remind ways come from a request of
// their own, one per category.
struct _tagMsgCategoryInfo
{
    QString category_describe;
    QString category_identity;
    QString category_name;
    QString icon_url;
    int id = 0;
    int message_type = 0;
    QString platform;
    int sortIndex = 0;
    int status = 0;
    QList<QSharedPointer<_tagMsgItemInfo>> message_items;
    QList<QSharedPointer<_tagMsgRemindInfo>> message_reminds;
};

} // namespace message
} // namespace Zentrova

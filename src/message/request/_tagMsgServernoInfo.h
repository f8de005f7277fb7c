#pragma once

#include "message/request/_tagMsgRemindInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace message {

// One service number; its messages carry servicenoId in serviceno_id. checked:
// the merchant follows it.
struct _tagMsgServernoInfo
{
    int servicenoId = 0;
    QString servicenoName;
    bool checked = false;
    bool isDefault = false;
    bool operable = false;
    QString logo;
    QString descr;
    QString contact;
    QString phone;
    int status = 0;
    QList<QSharedPointer<_tagMsgRemindInfo>> remindTypes;
};

} // namespace message
} // namespace Zentrova

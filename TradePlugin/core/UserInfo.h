#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/PluginUserRecord.h"

#include <QObject>

namespace Zentrova {
namespace trade {

// The order plug-in's own copy of the user record the shell handed over.
class UserInfo : public QObject, public core::plugin::PluginUserRecord, public CSingleton<UserInfo>
{
    Q_OBJECT
    friend class CSingleton<UserInfo>;

private:
    UserInfo();
    ~UserInfo() override;
};

} // namespace trade
} // namespace Zentrova

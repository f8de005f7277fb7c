#pragma once

#include "base/CSingleton.h"
#include "common/core/plugin/PluginUserRecord.h"

#include <QObject>

namespace Zentrova {
namespace ware {

// The goods plug-in's own copy of the user record the shell handed over.
class UserInfo : public QObject, public core::plugin::PluginUserRecord, public CSingleton<UserInfo>
{
    Q_OBJECT
    friend class CSingleton<UserInfo>;

private:
    UserInfo();
    ~UserInfo() override;
};

} // namespace ware
} // namespace Zentrova

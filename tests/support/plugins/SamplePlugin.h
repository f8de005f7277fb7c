#pragma once

#include "common/core/plugin/Plugin.h"

#include <QObject>

namespace Zentrova {
namespace test {

// A native plug-in as the shell loads it: its root object keeps the user
// record it was handed, its user id in the property "uid", and counts the
// hand-overs in the property "userInfoCalls"; its widget shows what it receives.
class SamplePlugin : public QObject, public core::plugin::Plugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Zentrova.plugin.interface/1.0" FILE "SamplePlugin.json")
    Q_INTERFACES(Zentrova::core::plugin::Plugin)

public:
    void SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info) override;
    QWidget *CreateWidget() override;

private:
    core::plugin::PLUGIN_USER_INFO m_userInfo;
    int m_userInfoCalls = 0;
};

} // namespace test
} // namespace Zentrova

/*
 * Keeps the latest user record it is handed and builds each new widget from it; widgets already
 * made keep theirs.
 */
#include "SamplePlugin.h"

#include "SampleWidget.h"

namespace Zentrova {
namespace test {

void SamplePlugin::SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info)
{
    m_userInfo = info;
    setProperty("uid", info.uid);
    setProperty("userInfoCalls", ++m_userInfoCalls);
}

QWidget *SamplePlugin::CreateWidget()
{
    return new SampleWidget(m_userInfo);
}

} // namespace test
} // namespace Zentrova

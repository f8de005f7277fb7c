#include "TradePlugin/TradePlugin.h"

#include "TradePlugin/Database/TradeDbStartup.h"
#include "TradePlugin/Database/entity/OrderMetaTypes.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace trade {

TradePlugin::TradePlugin(QObject *parent)
    : QObject(parent)
{
}

void TradePlugin::SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info)
{
    UserInfo::Instance()->SetUserInfo(info);
}

QWidget *TradePlugin::CreateWidget()
{
    utils::entity::RegisterOrderMetaTypes();
    const qint64 venderId = UserInfo::Instance()->GetVenderId();
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    database::TradeDbStartup::Run(venderId > 0 ? QString::number(venderId) : QString(),
                                  user ? user->GetUid() : QString());
    return new TradeMainWidget;
}

} // namespace trade
} // namespace Zentrova

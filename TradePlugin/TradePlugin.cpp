/*
 * Connects the shell to the order plug-in: CreateWidget reads the shop from the record that
 * SetUserInfo stored, so SetUserInfo has to come first.
 */
#include "TradePlugin/TradePlugin.h"

#include "TradePlugin/Database/TradeDbStartup.h"
#include "TradePlugin/Database/entity/OrderMetaTypes.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/TradeMainWidgetForm.h"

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
    // A vendor id of 0 or below is passed on as an empty shop.
    database::TradeDbStartup::Run(venderId > 0 ? QString::number(venderId) : QString(), CurrentUid());
    // Made without a parent, so the caller must take it over.
    return new TradeMainWidgetForm;
}

} // namespace trade
} // namespace Zentrova

/*
 * Takes the user's data from the shell and builds the goods widget; the meta types are registered
 * and both databases checked before the widget's constructor runs.
 */
#include "WarePlugin/WarePlugin.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/window/WareMainWidget.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

WarePlugin::WarePlugin(QObject *parent)
    : QObject(parent)
{
}

void WarePlugin::SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info)
{
    UserInfo::Instance()->SetUserInfo(info);
}

QWidget *WarePlugin::CreateWidget()
{
    entity::RegisterWareMetaTypes();
    database::WareDBMgr *manager = database::WareDBMgr::Instance();
    if (!manager->GetWareDb()->CreateTables())
        ZLOG_ERROR("trade", tr("检查商品数据库失败！"));
    if (!manager->GetCategoryDb()->CreateTables())
        ZLOG_ERROR("trade", tr("检查商品类目数据库失败！"));
    // Made without a parent, so whoever calls this has to place or delete the widget.
    return new WareMainWidget;
}

} // namespace ware
} // namespace Zentrova

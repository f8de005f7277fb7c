/*
 * Seeds the fake service with a fixed catalogue and puts unread plug-in messages in the message
 * database. Start gives the database a temporary folder and one user, and has to succeed before
 * the message helpers are used. NewCatalogue can then be called again and again: it replaces
 * service and manager, seeds, and runs the start-up chain. It does not delete messages itself, so
 * a test that needs none calls ClearMsgs.
 */
#include "PluginCentreFixture.h"

#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "database/entity/MsgDataEntity.h"
#include "shell/plugin/PluginManager.h"

#include <QDateTime>

namespace Zentrova {
namespace test {

namespace {

const QString kCentreCategory = QStringLiteral("plugin_center");

QSharedPointer<database::MsgInterface> MsgDb()
{
    return database::DatabaseManage::Instance()->GetMsgDb();
}

utils::entity::MsgDataEntityPtr NewPluginMsg(quint64 id, const QString &identity)
{
    utils::entity::MsgDataEntityPtr msg(new utils::entity::MsgDataEntity);
    msg->SetId(id);
    msg->SetCategory(kCentreCategory);
    msg->SetItem(QStringLiteral("plugin_center-new"));
    msg->SetType(1);
    msg->SetSource(4);
    msg->SetPlatform(QStringLiteral("pc"));
    // The id is added as seconds, so messages seeded later are also newer: id 1 gets 08:00:01, id
    // 61 gets 08:01:01.
    msg->SetTime(QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addSecs(qint64(id)));
    // The identity goes into the JSON text unescaped, so it must contain no quotes or backslashes.
    msg->SetDetail(QStringLiteral("{\"title\":\"新插件上架\",\"content\":\"快来看看\",\"extend1\":\"%1\"}").arg(identity));
    msg->SetIsRead(false);
    return msg;
}

} // namespace

const QString PluginCentreFixture::User = QStringLiteral("centreuser");

bool PluginCentreFixture::Start()
{
    if (!m_root.isValid() || !PluginManagerFixture::Start())
        return false;
    database::DatabaseManage::Instance()->SetRootDir(m_root.path());
    database::DatabaseManage::Instance()->Initialization(User);
    return !MsgDb().isNull();
}

bool PluginCentreFixture::NewCatalogue(const QStringList &hidden)
{
    // The reset empties the catalogue, so it has to come before seeding and SetHidden, and both
    // must be done before the chain runs.
    ResetService();
    NewManager();
    SeedCatalogue();
    Service().SetHidden(hidden);
    bool result = false;
    // RunChain returns whether the chain ended, result whether it succeeded; both must hold.
    return RunChain(&result) && result;
}

void PluginCentreFixture::SeedCatalogue()
{
    AddCategory(1, QStringLiteral("交易管理"), 1);
    AddCategory(2, QStringLiteral("商品管理"), 2);
    AddCategory(3, QStringLiteral("营销工具"), 2);
    AddCategory(4, QStringLiteral("受限类别"), 2, 0);
    FakePluginService::Plugin rated = AddWebPlugin(11, 1, QStringLiteral("订单助手"));
    rated.spNick = QStringLiteral("服务商甲");
    rated.introduce = QStringLiteral("批量处理订单");
    rated.serverCode = QStringLiteral("FW-11");
    // AddWebPlugin has already registered 11 and returned a copy, so the added fields reach the
    // service only through this second call.
    Service().AddPlugin(rated);
    FakePluginService::Evaluation summary;
    summary.score = QStringLiteral("3.5");
    summary.useCount = 12;
    Service().SetEvaluation(11, summary);
    AddWebPlugin(12, 1, QStringLiteral("发货助手"));
    AddWebPlugin(13, 1, QStringLiteral("打单助手"));
    AddWebPlugin(21, 2, QStringLiteral("商品搬家"));
    AddWebPlugin(22, 2, QStringLiteral("图片空间"));
    Service().SetSubscriptions({{1, {12}}, {2, {21}}});
}

bool PluginCentreFixture::SeedNewPluginMsgs(const QString &identity, int count)
{
    database::MsgInterface::MsgList msgs;
    // Ids go on counting across calls, even after ClearMsgs: seeding 3 and then 2 messages uses 1
    // to 3 and then 4 to 5.
    for (int i = 0; i < count; ++i)
        msgs.append(NewPluginMsg(m_nextMsgId++, identity));
    return MsgDb()->AddMsgs(msgs);
}

bool PluginCentreFixture::ClearMsgs()
{
    return MsgDb()->DeleteMsgsByCategory(kCentreCategory);
}

} // namespace test
} // namespace Zentrova

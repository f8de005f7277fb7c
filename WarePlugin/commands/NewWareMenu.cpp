/*
 * Feeds the new-goods menu from the template list held by HubnestHelp and builds the request the
 * editor opens with. The list is worked on by reference, so a database fill or a saved template
 * changes the shared list itself, while MenuTemplates hands out a shortened copy. The database is
 * asked only while the shared list is empty.
 */
#include "WarePlugin/commands/NewWareMenu.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

const int kTemplateStatus = 2013;
// One more than shown, so the menu knows whether "更多模板" is due.
const int kTemplatesRead = NewWareMenu::kShownTemplates + 1;
const int kStatisticsCategory = 1;
const int kNewWareOperation = 208001;
const int kNewTemplateOperation = 208002;

QString TrNewWare(const char *text)
{
    // Translations are looked up under this context name, so the texts must be filed there and not
    // under NewWareMenu.
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", text);
}

void CountUse(int operationId)
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticsCategory, operationId, 1);
}

} // namespace

QList<NewWareMenu::Template> NewWareMenu::MenuTemplates(bool &more)
{
    QList<Template> &templates = utils::HubnestHelp::Instance()->GetTemplateInfo();
    if (templates.isEmpty())
        FillFromDatabase(templates);
    more = templates.size() > kShownTemplates;
    return templates.mid(0, kShownTemplates);
}

void NewWareMenu::FillFromDatabase(QList<Template> &templates)
{
    const auto db = database::WareDBMgr::Instance()->GetWareDb();
    const QString sql = QStringLiteral("SELECT template_name,client_id FROM ware_data WHERE (ware_status=?) "
                                       "ORDER BY modified DESC, client_id DESC LIMIT ?");
    // The values bind in marker order, status and then limit. Eleven matching goods give ten
    // entries and set more.
    if (!db || !db->QueryStringPairs(sql, templates, {kTemplateStatus, kTemplatesRead}))
        ZLOG_INFO("ware", TrNewWare("获取模板信息失败！"));
}

void NewWareMenu::RememberSavedTemplate(const QString &name, const QString &clientId)
{
    QList<Template> &templates = utils::HubnestHelp::Instance()->GetTemplateInfo();
    // A list of ten grows to eleven here, so the next MenuTemplates call sets more without a new
    // query.
    if (!templates.isEmpty() && templates.size() <= kShownTemplates)
        templates.prepend(qMakePair(name, clientId));
}

NewWareMenu::EditorRequest NewWareMenu::NewWare()
{
    CountUse(kNewWareOperation);
    return {TrNewWare("添加新品"), 1, QString()};
}

NewWareMenu::EditorRequest NewWareMenu::NewTemplate()
{
    CountUse(kNewTemplateOperation);
    return {TrNewWare("新建模板"), 2, QString()};
}

NewWareMenu::EditorRequest NewWareMenu::FromTemplate(const QVariant &actionData)
{
    const QString clientId = actionData.toString();
    // An empty id is only logged; the mode 3 request still goes back, with an empty clientId.
    if (clientId.isEmpty())
        ZLOG_INFO("ware", TrNewWare("从模板创建新品信息有误，Client_id为空！"));
    return {TrNewWare("添加新品"), 3, clientId};
}

} // namespace ware
} // namespace Zentrova

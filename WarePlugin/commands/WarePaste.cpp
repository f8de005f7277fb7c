/*
 * Copies stored goods into new items, one at a time: the source is read by client id, turned into
 * a new item in memory, given its pictures, saved, and returned as a list row. The order matters:
 * the new client id is set before the pictures are saved, and the pictures are saved before the
 * database record, whose failure removes them again. An unreadable source ends the run, while a
 * failed save only costs that item its row.
 */
#include "WarePlugin/commands/WarePaste.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QUuid>

#include <memory>

namespace Zentrova {
namespace ware {

namespace {

using entity::WareDataEntity;

// The recent-templates menu holds up to ten; an empty list is not ours to start.
const int kMaxRecentTemplates = 10;

// The context here has to equal the one in the callers' QT_TRANSLATE_NOOP marks; otherwise no
// translation is found and the source text comes back.
QString PasteText(const char *text)
{
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", text);
}

void DropSkusWithoutAttributes(WareDataEntity *ware)
{
    QList<entity::WareSkuEntityPtr> &skus = ware->SkuList();
    for (auto it = skus.begin(); it != skus.end();) {
        // erase returns the position of the next SKU, so only a kept SKU advances the iterator.
        if ((*it)->GetAttributes().isEmpty()) {
            it = skus.erase(it);
            continue;
        }
        (*it)->SetSkuId(0);
        ++it;
    }
}

// The goods store reads a missing item as an empty one: a copied item
// removed since must not come back as a blank new one.
bool ReadCopiedWare(const QString &clientId, WareDataEntity *ware)
{
    database::WareDBMgr *manager = database::WareDBMgr::Instance();
    QVariant stored;
    return manager->GetWareDb()->GetWareField(QStringLiteral("client_id"), stored, clientId, QString())
        && manager->LoadWare(clientId, ware, false);
}

} // namespace

WarePaste::WarePaste(WARE_CLASS target)
    : m_target(target)
{
}

bool WarePaste::Accepts(WARE_CLASS target)
{
    return target == WARE_CLASS_TEMPLATE || target == WARE_CLASS_LOCAL;
}

bool WarePaste::Paste(const QStringList &clientIds, QList<WARE_LIST_STRUCT> &pasted) const
{
    if (!Accepts(m_target)) {
        ZLOG_INFO("ware", PasteText(QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget",
                                                      "粘贴：当前分类不能进行粘贴操作！")));
        return false;
    }
    for (const QString &clientId : clientIds) {
        // When a later item ends the run, the items pasted before it stay stored and their rows
        // stay in the list.
        if (!PasteOne(clientId, pasted))
            return false;
    }
    return true;
}

bool WarePaste::PasteOne(const QString &clientId, QList<WARE_LIST_STRUCT> &pasted) const
{
    std::unique_ptr<WareDataEntity> ware(new WareDataEntity(clientId));
    if (!ReadCopiedWare(clientId, ware.get())) {
        ZLOG_ERROR("ware", PasteText(QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "粘贴：获取商品信息失败")));
        return false;
    }
    // Gives the entity its new client id first, so the pictures saved next go under the copy and
    // not under the source.
    MakeNewItem(ware.get());
    SaveWareLogoImage(ware.get());
    SaveWareImages(ware.get());
    ware->SetModified(utils::HubnestHelp::Instance()->GetServerTime());
    ware->SetErrorMsg(QString());
    if (!database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(ware.get())) {
        DeleteWareImageFiles(ware.get());
        ZLOG_ERROR("ware", QStringLiteral("粘贴出错：保存商品信息至数据库失败！"));
        // True although nothing was stored: false would make Paste drop the remaining items. The
        // missing row is the caller's only sign of the failure besides the log.
        return true;
    }
    WARE_LIST_STRUCT row;
    ware->ToWareListStruct(row);
    pasted << row;
    return true;
}

void WarePaste::MakeNewItem(WareDataEntity *ware) const
{
    const bool asTemplate = m_target == WARE_CLASS_TEMPLATE;
    ware->SetClientId(QUuid::createUuid().toString());
    // The name holds the server time down to the minute, so templates pasted within the same
    // minute share a name and differ by client id.
    ware->SetTemplateName(
        asTemplate ? PasteText(QT_TRANSLATE_NOOP("Zentrova::ware::WareMainWidget", "模板%1"))
                         .arg(utils::HubnestHelp::Instance()->GetServerTime().toString(QStringLiteral("yyMMddhhmm")))
                   : QString());
    ware->SetWareId(0);
    // The copy has never been uploaded, whatever its source's mark.
    ware->SetUploadStatus(0);
    DropSkusWithoutAttributes(ware);
    ware->SetWareStatus(asTemplate ? WareDataEntity::WARE_TEMPLATE : WareDataEntity::WARE_LOCAL);
    if (asTemplate)
        RememberTemplate(*ware);
}

void WarePaste::RememberTemplate(const WareDataEntity &ware) const
{
    // Taken by reference so that the new entry lands in the list HubnestHelp holds and not in a
    // copy.
    utils::HubnestHelp::TemplateList &templates = utils::HubnestHelp::Instance()->GetTemplateInfo();
    if (!templates.isEmpty() && templates.size() <= kMaxRecentTemplates)
        templates << qMakePair(ware.GetTemplateName(), ware.GetClientId());
}

} // namespace ware
} // namespace Zentrova

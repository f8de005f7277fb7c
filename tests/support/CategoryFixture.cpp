#include "support/CategoryFixture.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/SellerCatsEntity.h"

#include <memory>
#include <vector>

namespace Zentrova {
namespace test {

namespace {

using ware::database::WareDBMgr;
namespace entity = ware::entity;

entity::WareCategoryAttributeEntityPtr FixtureValue(qint64 aid, qint64 vid, const QString &name)
{
    entity::WareCategoryAttributeEntityPtr value(new entity::WareCategoryAttributeEntity);
    value->SetAid(aid);
    value->SetVid(vid);
    value->SetName(name);
    value->SetStatus(1);
    value->SetIndexId(vid);
    return value;
}

entity::WareAttributeGroupsEntityPtr FixtureGroup(qint64 cid, int group)
{
    entity::WareAttributeGroupsEntityPtr row(new entity::WareAttributeGroupsEntity);
    row->SetGroupId(group);
    row->SetCid(cid);
    row->SetName(QStringLiteral("分组%1").arg(group));
    row->SetStatus(1);
    return row;
}

} // namespace

bool CategoryFixture::WriteVenderCats(const QList<VenderCat> &cats)
{
    QList<entity::VenderShopCategoryEntityPtr> rows;
    for (const VenderCat &cat : cats) {
        entity::VenderShopCategoryEntityPtr row(new entity::VenderShopCategoryEntity);
        row->SetId(cat.id);
        row->SetFid(cat.fid);
        row->SetLev(cat.lev);
        row->SetName(cat.name);
        row->SetIsParent(cat.isParent);
        row->SetStatus(cat.status);
        row->SetIndexId(cat.id);
        rows << row;
    }
    const auto db = WareDBMgr::Instance()->GetCategoryDb();
    return db->CreateTables() && (rows.isEmpty() ? db->ClearAll() : db->ReplaceVenderCats(rows));
}

bool CategoryFixture::WriteSellerCats(const QList<SellerCat> &cats)
{
    std::vector<std::unique_ptr<entity::SellerCatsEntity>> owned;
    QList<entity::SellerCatsEntity *> rows;
    for (const SellerCat &cat : cats) {
        owned.emplace_back(new entity::SellerCatsEntity);
        entity::SellerCatsEntity *row = owned.back().get();
        row->SetCid(cat.cid);
        row->SetParentId(cat.parentId);
        row->SetName(cat.name);
        row->SetIndexId(cat.index);
        row->SetIsParent(cat.isParent);
        row->SetIsOpen(true);
        row->SetIsHomeShow(true);
        rows << row;
    }
    const auto db = WareDBMgr::Instance()->GetWareDb();
    return db->CreateTables() && (rows.isEmpty() ? db->ClearSellerCats() : db->ReplaceSellerCats(rows));
}

bool CategoryFixture::WriteAttribute(qint64 cid, qint64 aid, const QString &name, const QList<qint64> &vids, int group)
{
    QList<QPair<qint64, QString>> values;
    for (qint64 vid : vids)
        values << qMakePair(vid, name + QString::number(vid));
    return WriteNamedAttribute(cid, aid, name, 1, values, group);
}

bool CategoryFixture::WriteNamedAttribute(qint64 cid, qint64 aid, const QString &name, int inputType,
                                          const QList<QPair<qint64, QString>> &values, int group)
{
    entity::WareCategoryEntityPtr attribute(new entity::WareCategoryEntity);
    attribute->SetAid(aid);
    attribute->SetCid(cid);
    attribute->SetName(name);
    attribute->SetStatus(1);
    attribute->SetInputType(inputType);
    attribute->SetGroupId(group);
    attribute->SetIndexId(aid);
    QList<entity::WareCategoryAttributeEntityPtr> rows;
    for (const auto &value : values)
        rows << FixtureValue(aid, value.first, value.second);
    const auto db = WareDBMgr::Instance()->GetCategoryDb();
    return db->CreateTables() && db->SaveCatAttributes({attribute}) && (rows.isEmpty() || db->SaveAttValues(rows))
           && (group <= 0 || db->SaveAttributeGroups({FixtureGroup(cid, group)}));
}

} // namespace test
} // namespace Zentrova

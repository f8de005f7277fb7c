/*
 * Turns short descriptions of categories, attributes and values into database entities and saves
 * them through WareDBMgr. Marketplace categories and attributes go to the category database, the
 * shop's categories to the goods database. The attribute writers narrow down to one path:
 * WriteAttribute calls WriteNamedAttribute, which calls WriteAttributes, as do the writers of the
 * ready-made editor and SKU categories. The functions that return lists write nothing, so a test
 * can compare against the same data it had written. Each writer makes the tables first and returns
 * false when a step fails.
 */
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

// The aid doubles as the index, and isSale sets two columns together: the sale flag and the
// attribute type, 4 for sale attributes and 1 for the others.
entity::WareCategoryEntityPtr FixtureAttribute(qint64 cid, const CategoryFixture::Attribute &attribute)
{
    entity::WareCategoryEntityPtr row(new entity::WareCategoryEntity);
    row->SetAid(attribute.aid);
    row->SetCid(cid);
    row->SetName(attribute.name);
    row->SetStatus(1);
    row->SetInputType(qint16(attribute.inputType));
    row->SetIsReq(qint16(attribute.isReq));
    row->SetGroupId(attribute.group);
    row->SetIndexId(attribute.aid);
    row->SetFeatures(attribute.features);
    row->SetIsSaleProp(attribute.isSale ? 1 : 0);
    row->SetAttType(attribute.isSale ? 4 : 1);
    return row;
}

// A value row carries no category; the aid alone ties it to its attribute.
entity::WareCategoryAttributeEntityPtr FixtureValue(qint64 aid, const CategoryFixture::AttValue &value)
{
    entity::WareCategoryAttributeEntityPtr row(new entity::WareCategoryAttributeEntity);
    row->SetAid(aid);
    row->SetVid(value.vid);
    row->SetName(value.name);
    row->SetStatus(1);
    row->SetIndexId(value.vid);
    row->SetFeatures(value.features);
    return row;
}

entity::WareAttributeGroupsEntityPtr FixtureGroup(qint64 cid, int group, const QString &name)
{
    entity::WareAttributeGroupsEntityPtr row(new entity::WareAttributeGroupsEntity);
    row->SetGroupId(group);
    row->SetCid(cid);
    row->SetName(name);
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
    // An empty list means no categories at all and goes through ClearAll, so ReplaceVenderCats
    // only ever gets rows.
    return db->CreateTables() && (rows.isEmpty() ? db->ClearAll() : db->ReplaceVenderCats(rows));
}

bool CategoryFixture::WriteSellerCats(const QList<SellerCat> &cats)
{
    // ReplaceSellerCats takes bare pointers, so owned keeps the entities alive until this function
    // returns and then frees them. When the vector grows only the unique_ptrs move, and the
    // pointers in rows stay valid.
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
        // SellerCat has no field for these two: every category is written open and shown on the
        // home page.
        row->SetIsOpen(true);
        row->SetIsHomeShow(true);
        rows << row;
    }
    const auto db = WareDBMgr::Instance()->GetWareDb();
    return db->CreateTables() && (rows.isEmpty() ? db->ClearSellerCats() : db->ReplaceSellerCats(rows));
}

QList<CategoryFixture::VenderCat> CategoryFixture::MediaCategories()
{
    // Each entry is id, parent id, level, name and isParent, with status left at 1. Every branch
    // is three levels deep, such as 1, 30, 301, and only the third level has isParent 0.
    return {
        {1, 0, 1, "图书", 1},   {2, 0, 1, "影视", 1},  {3, 0, 1, "音乐", 1},    {4, 0, 1, "教育音像", 1},
        {5, 0, 1, "服装", 1},   {30, 1, 2, "小说", 1}, {40, 2, 2, "电影", 1},   {41, 3, 2, "流行", 1},
        {42, 4, 2, "外语", 1},  {50, 5, 2, "上衣", 1}, {301, 30, 3, "言情", 0}, {302, 30, 3, "武侠", 0},
        {401, 40, 3, "DVD", 0}, {411, 41, 3, "CD", 0}, {412, 41, 3, "黑胶", 0}, {421, 42, 3, "英语", 0},
        {501, 50, 3, "T恤", 0},
    };
}

QList<CategoryFixture::VenderCat> CategoryFixture::MediaCategoriesWithoutBooks()
{
    QList<VenderCat> cats;
    for (const VenderCat &cat : MediaCategories()) {
        // Looking at a category's own id and its parent's reaches all three levels: 1, then 30
        // under it, then 301 and 302 under 30. Of the 17 categories 13 remain. A deeper level or a
        // second child of 1 with children would need its own condition.
        if (cat.id != 1 && cat.fid != 1 && cat.id != 30 && cat.fid != 30)
            cats << cat;
    }
    return cats;
}

bool CategoryFixture::WriteAttribute(qint64 cid, qint64 aid, const QString &name, const QList<qint64> &vids, int group)
{
    QList<QPair<qint64, QString>> values;
    // Name "Size" with vids 7 and 8 gives the values "Size7" and "Size8".
    for (qint64 vid : vids)
        values << qMakePair(vid, name + QString::number(vid));
    // Input type 1 is single choice.
    return WriteNamedAttribute(cid, aid, name, 1, values, group);
}

bool CategoryFixture::WriteNamedAttribute(qint64 cid, qint64 aid, const QString &name, int inputType,
                                          const QList<QPair<qint64, QString>> &values, int group)
{
    // The members not listed keep their defaults, so the attribute is optional and not a sale
    // attribute.
    Attribute attribute{aid, name, inputType};
    attribute.group = group;
    for (const auto &value : values)
        attribute.values << AttValue{value.first, value.second};
    QMap<int, QString> groups;
    // Group 3 gets the name "分组3". With 0 no group row is written and the attribute stays without
    // a group.
    if (group > 0)
        groups.insert(group, QStringLiteral("分组%1").arg(group));
    return WriteAttributes(cid, {attribute}, groups);
}

bool CategoryFixture::WriteAttributes(qint64 cid, const QList<Attribute> &attributes, const QMap<int, QString> &groups)
{
    // The values of all attributes are gathered into one list, so each table is saved with a
    // single call.
    QList<entity::WareCategoryEntityPtr> rows;
    QList<entity::WareCategoryAttributeEntityPtr> values;
    for (const Attribute &attribute : attributes) {
        rows << FixtureAttribute(cid, attribute);
        for (const AttValue &value : attribute.values)
            values << FixtureValue(attribute.aid, value);
    }
    QList<entity::WareAttributeGroupsEntityPtr> groupRows;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        groupRows << FixtureGroup(cid, it.key(), it.value());
    const auto db = WareDBMgr::Instance()->GetCategoryDb();
    // Empty lists are skipped and count as success. The first failure ends the chain, and nothing
    // here undoes the saves before it.
    return db->CreateTables() && (rows.isEmpty() || db->SaveCatAttributes(rows))
           && (values.isEmpty() || db->SaveAttValues(values))
           && (groupRows.isEmpty() || db->SaveAttributeGroups(groupRows));
}

QList<CategoryFixture::Attribute> CategoryFixture::EditorAttributes()
{
    // The numbers after the name are input type, required and group.
    Attribute style{1000, "风格", 1, 1, 1};
    style.values = {{20000, "简约"}, {20001, "复古"}};
    Attribute occasion{1001, "适用场景", 2, 1, 1};
    occasion.values = {{20005, "商务"}, {20006, "休闲"}, {20007, "运动"}};
    // Free texts have no values to choose from, so values stays empty.
    Attribute model{1002, "型号", 3, 1, 2};
    Attribute origin{1003, "产地", 3, 0, 2};
    // Group 0 has no entry in EditorGroups, which makes this the required attribute outside any
    // group.
    Attribute brand{EditorBrandAid, "品牌", 1, 1, 0};
    brand.values = {{30001, "橙岭"}, {30002, "岚港"}};
    brand.features = "erpAttType:KZSX;brand:1;";
    // Sale attributes keep the defaults for input type, required and group. The third item of a
    // colour's value is its features; sizes have none.
    Attribute colour{1100, "颜色"};
    colour.isSale = true;
    colour.values = {{40001, "白色", "#ffffff"}, {40002, "黑色", "#000000"}, {40003, "红色", "#ff0000"}};
    Attribute size{1101, "尺码"};
    size.isSale = true;
    size.values = {{40011, "S"}, {40012, "M"}, {40013, "L"}};
    return {style, occasion, model, origin, brand, colour, size};
}

QList<CategoryFixture::Attribute> CategoryFixture::SkuAttributes()
{
    // Size has the lower aid here, the reverse of EditorAttributes, where colour comes first.
    Attribute size{1200, "尺码"};
    size.isSale = true;
    size.values = {{41001, "S"}, {41002, "M"}, {41003, "L"}, {41004, "XL"}};
    Attribute colour{1201, "颜色分类"};
    colour.isSale = true;
    colour.values = {{41011, "红", "#ff0000"}, {41012, "蓝", "#0000ff"}, {41013, "白", "#ffffff"},
                     {41014, "黑", "#000000"}};
    return {size, colour};
}

bool CategoryFixture::WriteSkuCategory()
{
    // No groups are passed, so no group rows are saved.
    return WriteAttributes(SkuCid, SkuAttributes(), {});
}

// Only builds the attribute; it reaches the database when passed to WriteAttributes. First 500,
// count 3 and prefix "C" give 500 "C1", 501 "C2" and 502 "C3". A count of 0 gives no values.
CategoryFixture::Attribute CategoryFixture::SaleAttribute(qint64 aid, const QString &name, qint64 first, int count,
                                                          const QString &prefix)
{
    Attribute attribute{aid, name};
    attribute.isSale = true;
    for (int i = 0; i < count; ++i)
        attribute.values << AttValue{first + i, prefix + QString::number(i + 1)};
    return attribute;
}

QMap<int, QString> CategoryFixture::EditorGroups()
{
    // The keys must match the group numbers used in EditorAttributes.
    return {{1, "基本信息"}, {2, "规格参数"}};
}

bool CategoryFixture::WriteEditorCategory()
{
    return WriteAttributes(EditorCid, EditorAttributes(), EditorGroups());
}

} // namespace test
} // namespace Zentrova

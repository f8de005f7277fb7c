/*
 * Exercises the CatsLoader singleton, which answers from memory for the vender tree, the seller
 * categories and the attributes of a few recently used categories. init() moves to a new user,
 * writes both trees through CategoryFixture and reloads them, since the loader outlives each test
 * and a write to the database alone does not change its answers. The tests cover lookups by name
 * and id, the order in which cached attributes are evicted, and helpers that work on a given
 * attribute list. The last one reads from a second thread while the main thread keeps reloading.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

using Zentrova::test::CategoryFixture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsLoader;

using ParentMap = QMap<qint64, QList<qint64>>;
// The alias is needed because the comma inside QMap<...> would split the macro's argument. The
// declaration lets the map be a column of test data.
Q_DECLARE_METATYPE(ParentMap)

namespace {

// Above 2147483647, the largest signed 32-bit number, but still below 2^32, so it turns negative
// if it passes through an int.
const qint64 kBigTop = Q_INT64_C(3000000000);
// Its low 32 bits are the id of "服装".
const qint64 kAliasTop = (Q_INT64_C(1) << 32) + 1;

CatsLoader *Loader()
{
    return CatsLoader::Instance();
}

// The name "服装" stands at the top level twice, as 1 and as 3, each with leaves of its own. Entry
// 13 ends in 0 where the other level 2 entries end in 1, although 104 names it as parent; the name
// search has to pass over it.
QList<CategoryFixture::VenderCat> VenderTree()
{
    return {
        {1, 0, 1, "服装", 1},
        {2, 0, 1, "数码", 1},
        {3, 0, 1, "服装", 1},
        {kBigTop, 0, 1, "家电", 1},
        {kAliasTop, 0, 1, "厨具", 1},
        {10, 1, 2, "上衣", 1},
        {11, 2, 2, "手机", 1},
        {12, 3, 2, "裤装", 1},
        {13, 3, 2, "其他服饰", 0},
        {kBigTop + 1, kBigTop, 2, "大家电", 1},
        {kAliasTop + 1, kAliasTop, 2, "锅具", 1},
        {100, 10, 3, "T恤", 0},
        {101, 11, 3, "智能手机", 0},
        {102, 12, 3, "长裤", 0},
        {103, 12, 3, "短裤", 0},
        {104, 13, 3, "配件", 0},
        {kBigTop + 2, kBigTop + 1, 3, "冰箱", 0},
        {kAliasTop + 2, kAliasTop + 1, 3, "炒锅", 0},
    };
}

// "其他" exists under both 1 and 2, as 8 and 6, so a child can be found by name only together with
// its parent. 12 is a top level without children.
QList<CategoryFixture::SellerCat> SellerTree()
{
    return {
        {1, 0, "上装", 1, true},  {2, 0, "下装", 2, true},  {12, 0, "配饰", 3, false}, {3, 1, "T恤", 1, false},
        {4, 1, "衬衫", 2, false}, {8, 1, "其他", 3, false}, {5, 2, "长裤", 1, false},  {6, 2, "其他", 2, false},
    };
}

// The order of the returned list matters. "尺码" comes three times: aid 2 without values, aid 2 with
// values, then aid 3 with input type 3. A search for values has to go on past the first aid 2,
// while a map keyed by name ends with aid 3.
QList<CATEGORY_ATT_ITEM> Attributes()
{
    CATEGORY_ATT_ITEM colour;
    colour.aid = 1;
    colour.cid = 7;
    colour.name = QStringLiteral(" 颜色 ");
    colour.input_type = 1;
    CATEGORY_ATT_ITEM size;
    size.aid = 2;
    size.cid = 7;
    size.name = QStringLiteral("尺码");
    size.input_type = 2;
    size.values << CATEGORY_ATT_VALUE{1, 2, 20, 1, QStringLiteral("S")} << CATEGORY_ATT_VALUE{1, 2, 21, 2, "M"};
    CATEGORY_ATT_ITEM sizeText = size;
    sizeText.aid = 3;
    sizeText.input_type = 3;
    sizeText.values.clear();
    CATEGORY_ATT_ITEM emptySize = size;
    emptySize.values.clear();
    return {colour, emptySize, size, sizeText};
}

// Categories 201 to 207 with one attribute each.
bool WriteSevenAttributes()
{
    for (qint64 cid = 201; cid <= 207; ++cid) {
        if (!CategoryFixture::WriteAttribute(cid, cid * 10, QStringLiteral("属性%1").arg(cid), {1}))
            return false;
    }
    return true;
}

// True when the category's attributes are in the cache (counts as a use).
bool Cached(qint64 cid)
{
    QMap<qint64, QList<CATEGORY_ATT_VALUE>> values;
    return Loader()->GetCachedCatAttributes(cid, values);
}

} // namespace

class tst_CatsLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void emptyDatabaseIsNoSuccess();
    void reloadsSignalAndMark();
    void findVenderCatsByName_data();
    void findVenderCatsByName();
    void sellerCatsText_data();
    void sellerCatsText();
    void parseSellerCatsIds_data();
    void parseSellerCatsIds();
    void convertSellerCatsToIds_data();
    void convertSellerCatsToIds();
    void sixthCategoryEvictsTheFrontOfTheUsage();
    void categoryWithoutAttributesIsReadEachTime();
    void groupsComeWithTheCachedAttributes();
    void editorCategoryHasEveryKindOfAttribute();
    void findAttributeByName_data();
    void findAttributeByName();
    void attributeAndValueMaps();
    void workerReadsWhileTheGuiReloads();

private:
    QScopedPointer<WareDbEnv> m_env;
};

void tst_CatsLoader::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_CatsLoader::init()
{
    m_env->UseNewUser();
    QVERIFY(CategoryFixture::WriteVenderCats(VenderTree()));
    QVERIFY(CategoryFixture::WriteSellerCats(SellerTree()));
    // Replaces what the singleton still holds from the test before. ReloadVenderCats also forgets
    // which categories' attributes were read, so use counts start afresh for each test.
    QVERIFY(Loader()->ReloadVenderCats());
    QVERIFY(Loader()->ReloadSellerCats());
}

void tst_CatsLoader::emptyDatabaseIsNoSuccess()
{
    QVERIFY(CategoryFixture::WriteVenderCats({}));
    QVERIFY(CategoryFixture::WriteSellerCats({}));
    QVERIFY(Loader()->ReloadVenderCats());
    QVERIFY(Loader()->ReloadSellerCats());
    // ok is set to the opposite of the expected answer before each call. An empty vender tree
    // counts as not loaded, while a user without seller categories is a normal case and gives
    // true.
    bool ok = true;
    QVERIFY(Loader()->GetVenderCats(ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(Loader()->GetSellerCats(ok).isEmpty());
    QVERIFY(ok);
    QCOMPARE(Loader()->GetSellerCatsText("1-3"), QString());
    QVERIFY(Loader()->FindVenderCatsByName("服装").isEmpty());
}

void tst_CatsLoader::reloadsSignalAndMark()
{
    QSignalSpy vender(Loader(), &CatsLoader::sigUpdateQXCatsFinished);
    QSignalSpy seller(Loader(), &CatsLoader::sigUpdateSellerCatsFinished);
    // Reset by hand because the loader is shared; a vender reload sets it and a seller reload does
    // not.
    Loader()->bCatsReloaded = false;
    QVERIFY(CategoryFixture::WriteSellerCats({{1, 0, "新上装", 1, false}}));
    bool ok = false;
    // The table already holds the single new row, but the loader still gives all eight old entries
    // until it is told to reload.
    QCOMPARE(Loader()->GetSellerCats(ok).size(), SellerTree().size());
    QVERIFY(Loader()->ReloadSellerCats());
    QCOMPARE(Loader()->GetSellerCats(ok).size(), 1);
    QCOMPARE(seller.count(), 1);
    QCOMPARE(vender.count(), 0);
    QVERIFY(!Loader()->bCatsReloaded);
    QVERIFY(Loader()->ReloadVenderCats());
    QCOMPARE(vender.count(), 1);
    QVERIFY(Loader()->bCatsReloaded);
    QCOMPARE(Loader()->GetVenderCats(ok).size(), VenderTree().size());
    QVERIFY(ok);
}

void tst_CatsLoader::findVenderCatsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<qint64>>("leaves");
    // Both 1 and 3 carry this name and the later one, 3, is used. Of its children, 12 leads to 102
    // and 103, and 13 is passed over, so 104 is missing from the answer.
    QTest::newRow("later of a repeated name, level 2 without children passed over")
        << "服装" << QList<qint64>{102, 103};
    QTest::newRow("one branch") << "数码" << QList<qint64>{101};
    QTest::newRow("id above 2^31") << "家电" << QList<qint64>{kBigTop + 2};
    // Cut to 32 bits the id would be 1, the first "服装", and the search would run into that branch,
    // whose leaf is 100.
    QTest::newRow("id above 2^32 is not merged with its low half") << "厨具" << QList<qint64>{kAliasTop + 2};
    QTest::newRow("unknown") << "食品" << QList<qint64>{};
    QTest::newRow("empty") << "" << QList<qint64>{};
}

void tst_CatsLoader::findVenderCatsByName()
{
    QFETCH(QString, name);
    QFETCH(QList<qint64>, leaves);
    QCOMPARE(Loader()->FindVenderCatsByName(name), QSet<qint64>(leaves.begin(), leaves.end()));
}

void tst_CatsLoader::sellerCatsText_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("text");
    // A top level without children is written as its own child: 12-12, shown as its name twice.
    QTest::newRow("parent-child and a childless top level") << "1-3;12-12"
                                                            << "上装/T恤;配饰/配饰";
    // A part of the wrong shape voids the whole text, even the good pair before it. An unknown id,
    // as in 1-99, costs only its own part, and empty parts cost nothing.
    QTest::newRow("a part without dash empties all") << "1-3;12"
                                                     << "";
    QTest::newRow("three pieces empty all") << "1-3-4"
                                            << "";
    QTest::newRow("unknown id is skipped") << "1-3;1-99;2-5"
                                           << "上装/T恤;下装/长裤";
    QTest::newRow("empty parts are passed over") << ";1-4;;"
                                                 << "上装/衬衫";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CatsLoader::sellerCatsText()
{
    QFETCH(QString, ids);
    QFETCH(QString, text);
    QCOMPARE(Loader()->GetSellerCatsText(ids), text);
}

void tst_CatsLoader::parseSellerCatsIds_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<ParentMap>("before");
    QTest::addColumn<ParentMap>("parents");
    // An empty text does not give an empty map but one entry, key 3 with no children. Callers that
    // count or walk the parents have to expect it.
    QTest::newRow("empty text gives key 3") << "" << ParentMap{} << ParentMap{{3, {}}};
    QTest::newRow("pairs by parent") << "5-6;5-7;8-8" << ParentMap{} << ParentMap{{5, {6, 7}}, {8, {8}}};
    // Parts that would empty the whole result in GetSellerCatsText are just skipped here, and the
    // call still returns true. The return value therefore says nothing about the shape of the
    // text.
    QTest::newRow("other shapes are ignored") << "5-6;9;1-2-3;" << ParentMap{} << ParentMap{{5, {6}}};
    // Results are added to what the map holds: 7 joins the 6 already under parent 5, and parent 1
    // stays. A caller that reuses a map has to clear it first.
    QTest::newRow("the map is not emptied")
        << "5-7" << ParentMap{{5, {6}}, {1, {1}}} << ParentMap{{5, {6, 7}}, {1, {1}}};
}

void tst_CatsLoader::parseSellerCatsIds()
{
    QFETCH(QString, ids);
    QFETCH(ParentMap, before);
    QFETCH(ParentMap, parents);
    QVERIFY(Loader()->ParseSellerCatsIds(ids, before));
    QCOMPARE(before, parents);
}

void tst_CatsLoader::convertSellerCatsToIds_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("parent and child, childless twice")
        << QStringList{"上装/T恤", "配饰/配饰"} << QStringList{"1-3", "12-12"};
    // As with the ids, one entry of the wrong shape empties the whole result, while an unknown
    // parent drops only its own entry.
    QTest::newRow("no slash empties all") << QStringList{"上装/T恤", "配饰"} << QStringList{};
    QTest::newRow("unknown parent contributes nothing") << QStringList{"外套/T恤", "下装/长裤"} << QStringList{"2-5"};
    // A search by child name alone could find 8, the "其他" under "上装"; the parent "下装" makes it 6.
    QTest::newRow("a child of another parent with that name is not taken")
        << QStringList{"下装/其他"} << QStringList{"2-6"};
    // 12 pairs only with its own name, so "配饰/项链" does not fall back to 12-12.
    QTest::newRow("childless top level with another child name") << QStringList{"配饰/项链"} << QStringList{};
}

void tst_CatsLoader::convertSellerCatsToIds()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, ids);
    // The old entry has to disappear even in the rows that expect nothing.
    QStringList converted{"stale"};
    Loader()->ConvertSellerCatsToIds(converted, names);
    QCOMPARE(converted, ids);
}

// Use counts: 201 and 202 reach 2 (202 last), 203 to 205 reach 3; 206 then
// evicts 202, and 207 evicts 206, the newest entry of count 1.
void tst_CatsLoader::sixthCategoryEvictsTheFrontOfTheUsage()
{
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    QVERIFY(WriteSevenAttributes());
    // Five categories fill the cache, each with a use count of 1.
    for (qint64 cid = 201; cid <= 205; ++cid)
        QVERIFY(Loader()->GetCatAttributes(cid, attrs, groups));
    // With their rows gone from the database, 201 to 205 can now be answered from the cache alone,
    // so each check in the loop below proves a hit.
    QVERIFY(m_env->Exec("Category", "DELETE FROM ware_category WHERE cid<=205"));
    const QList<qint64> uses{201, 202, 203, 203, 204, 204, 205, 205};
    for (qint64 cid : uses) {
        QVERIFY(Loader()->GetCatAttributes(cid, attrs, groups));
        QCOMPARE(attrs.size(), 1);
        QCOMPARE(attrs.first().name, QStringLiteral("属性%1").arg(cid));
    }
    // The lowest count is 2, shared by 201 and 202, and the one used last goes: 202. The new entry
    // 206 starts at 1, which makes it the lowest when 207 arrives. Among equal counts the newest
    // entry leaves first, not the oldest.
    QVERIFY(Loader()->GetCatAttributes(206, attrs, groups));
    QVERIFY(Loader()->GetCatAttributes(207, attrs, groups));
    QCOMPARE(attrs.first().values.size(), 1);
    // Asked only after all loads, since Cached() itself counts as a use and would change who is
    // evicted.
    for (qint64 cid : {201, 203, 204, 205, 207})
        QVERIFY2(Cached(cid), qPrintable(QString::number(cid)));
    QVERIFY(!Cached(202));
    QVERIFY(!Cached(206));
    // 202 is read from the database again, where its rows were deleted. An empty list with a true
    // result confirms that the cache no longer had it.
    QVERIFY(Loader()->GetCatAttributes(202, attrs, groups));
    QVERIFY(attrs.isEmpty());
}

void tst_CatsLoader::categoryWithoutAttributesIsReadEachTime()
{
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    QVERIFY(!Loader()->ContainsCid(208));
    // Category 0 counts as contained without ever being read, although asking for its attributes
    // fails.
    QVERIFY(Loader()->ContainsCid(0));
    QVERIFY(!Loader()->GetCatAttributes(0, attrs, groups));
    QVERIFY(Loader()->GetCatAttributes(208, attrs, groups));
    QVERIFY(attrs.isEmpty());
    // An empty result is a success but does not go into the cache; ContainsCid still remembers
    // that the category was read. So true from ContainsCid does not mean that
    // GetCachedCatAttributes has an answer.
    QVERIFY(!Cached(208));
    QVERIFY(Loader()->ContainsCid(208));
    QVERIFY(CategoryFixture::WriteAttribute(208, 2080, "材质", {1, 2}));
    // The attribute written after the first read is found without a reload, because the empty
    // result was not cached.
    QVERIFY(Loader()->GetCatAttributes(208, attrs, groups));
    QCOMPARE(attrs.size(), 1);
    QVERIFY(Loader()->ContainsCid(208));
    QVERIFY(Loader()->ReloadVenderCats());
    QVERIFY(!Loader()->ContainsCid(208));
}

void tst_CatsLoader::groupsComeWithTheCachedAttributes()
{
    QVERIFY(CategoryFixture::WriteAttribute(209, 2090, "产地", {1, 2, 3}, 4));
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    QVERIFY(Loader()->GetCatAttributes(209, attrs, groups));
    QCOMPARE(groups.keys(), QList<qint64>{4});
    // From here on the group's name can come only from the cache. Both outputs are cleared first,
    // so leftovers of the first call cannot pass for an answer.
    QVERIFY(m_env->Exec("Category", "DELETE FROM ware_attribute_groups"));
    attrs.clear();
    groups.clear();
    QVERIFY(Loader()->GetCatAttributes(209, attrs, groups));
    QCOMPARE(groups.value(4).name, QString("分组4"));
    QMap<qint64, QList<CATEGORY_ATT_VALUE>> values;
    QVERIFY(Loader()->GetCachedCatAttributes(209, values));
    QCOMPARE(values.value(2090).size(), 3);
    // Nothing has read 208 in this test, so the cache has no entry and the call returns false.
    QVERIFY(!Loader()->GetCachedCatAttributes(208, values));
}

// The goods editor's category: its ordinary attributes in their groups'
// order, each input type and required flag, the brand without group, and
// the sale attributes apart with their colours.
void tst_CatsLoader::editorCategoryHasEveryKindOfAttribute()
{
    QVERIFY(CategoryFixture::WriteEditorCategory());
    QList<CATEGORY_ATT_ITEM> attrs;
    QMap<qint64, ATT_GROUP_INFO> groups;
    QVERIFY(Loader()->GetCatAttributes(CategoryFixture::EditorCid, attrs, groups));
    QStringList read;
    // Each line reads aid, input type, required flag, group id and number of values. "1004 1 1 0
    // 2" is the brand: group 0, so it stands before groups 1 and 2.
    for (const CATEGORY_ATT_ITEM &item : attrs)
        read << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(item.aid)
                    .arg(item.input_type)
                    .arg(item.is_req)
                    .arg(item.group_id)
                    .arg(item.values.size());
    QCOMPARE(read, (QStringList{"1004 1 1 0 2", "1000 1 1 1 2", "1001 2 1 1 3", "1002 3 1 2 0", "1003 3 0 2 0"}));
    QCOMPARE(groups.value(1).name, QStringLiteral("基本信息"));
    QCOMPARE(groups.value(2).name, QStringLiteral("规格参数"));
    QMap<qint64, QString> brand;
    QVERIFY(Loader()->GetAttributeByName(brand, QStringLiteral("品牌"), CategoryFixture::EditorCid));
    QCOMPARE(brand.value(CategoryFixture::EditorBrandAid), QStringLiteral("erpAttType:KZSX;brand:1;"));
    // Sale attributes are asked from the database interface, since GetCatAttributes leaves them
    // out: none of the five lines above is one.
    QList<QPair<qint64, QString>> sale;
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetCategoryDb()->GetSaleAttributes(
        CategoryFixture::EditorCid, sale));
    QCOMPARE(sale.size(), 2);
    QCOMPARE(m_env->Scalar("Category", "select features from ware_category_attribute where vid=40003").toString(),
             QStringLiteral("#ff0000"));
}

void tst_CatsLoader::findAttributeByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<qint64>("aid");
    QTest::newRow("stored name with blanks") << "颜色" << 0 << qint64(1);
    // Blanks are removed from the stored name but not from the name asked for, so callers have to
    // trim their own text. An aid of -1 in the returned item means not found.
    QTest::newRow("given name with blanks") << " 颜色 " << 0 << qint64(-1);
    // An input type of 0 matches any type and the first item of the name is taken; a number other
    // than 0 has to match exactly.
    QTest::newRow("first of the name") << "尺码" << 0 << qint64(2);
    QTest::newRow("of the input type") << "尺码" << 3 << qint64(3);
    QTest::newRow("no such input type") << "尺码" << 1 << qint64(-1);
    QTest::newRow("empty name") << "" << 0 << qint64(-1);
}

void tst_CatsLoader::findAttributeByName()
{
    QFETCH(QString, name);
    QFETCH(int, inputType);
    QFETCH(qint64, aid);
    QCOMPARE(Loader()->FindAttributeByName(name, Attributes(), inputType).aid, aid);
}

void tst_CatsLoader::attributeAndValueMaps()
{
    const QList<CATEGORY_ATT_ITEM> attrs = Attributes();
    const QMap<QString, qint64> ids = Loader()->GetAttributeIdMap(7, attrs);
    // Two attributes of category 7 are called "尺码" and the later one, 3, stays in the map.
    // FindAttributeByName without an input type would give 2.
    QCOMPARE(ids.value("尺码"), 3);
    QCOMPARE(ids.size(), 2);
    QVERIFY(Loader()->GetAttributeIdMap(8, attrs).isEmpty());
    // The first item with aid 2 has no values; the map still gets S and M from the second one.
    QCOMPARE(CatsLoader::GetAttValueIdMap(2, attrs), (QMap<QString, qint64>{{"S", 20}, {"M", 21}}));
    QCOMPARE(Loader()->GetAttValueNameMap(2, attrs), (QMap<qint64, QString>{{20, "S"}, {21, "M"}}));
    QVERIFY(CatsLoader::GetAttValueIdMap(0, attrs).isEmpty());
    QVERIFY(Loader()->GetAttValueNameMap(1, attrs).isEmpty());
}

// The worker checks every answer against the two data sets the GUI thread
// switches between; a torn or emptied cache shows as a third answer.
void tst_CatsLoader::workerReadsWhileTheGuiReloads()
{
    // Both sets use the same ids under different names, so "1-3" resolves in either and the text
    // tells which set answered. A mix such as "甲/乙子" would come from two loads.
    const QList<CategoryFixture::SellerCat> first{{1, 0, "甲", 1, true}, {3, 1, "甲子", 1, false}};
    const QList<CategoryFixture::SellerCat> second{{1, 0, "乙", 1, true}, {3, 1, "乙子", 1, false}};
    QVERIFY(WriteSevenAttributes());
    QVERIFY(CategoryFixture::WriteSellerCats(first));
    QVERIFY(Loader()->ReloadSellerCats());
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    // Needs no lock: only the worker writes it, and the main thread reads it after wait() has
    // returned. stop and rounds are atomic because both threads may touch them while running.
    QStringList wrong;
    QScopedPointer<QThread> worker(QThread::create([&] {
        QList<CATEGORY_ATT_ITEM> attrs;
        QMap<qint64, ATT_GROUP_INFO> groups;
        // Runs at least 50 rounds even if the main thread has finished first, which the check on
        // rounds at the end counts on.
        for (int i = 0; !stop || i < 50; ++i) {
            const QString text = Loader()->GetSellerCatsText("1-3");
            if (text != "甲/甲子" && text != "乙/乙子")
                wrong << text;
            // Cycles through 201 to 207, two more than the cache holds, so entries are evicted all
            // the time while reloads clear the rest.
            const qint64 cid = 201 + i % 7;
            if (!Loader()->GetCatAttributes(cid, attrs, groups) || attrs.size() != 1)
                wrong << QStringLiteral("attributes of %1").arg(cid);
            if (Loader()->FindVenderCatsByName("服装") != QSet<qint64>{102, 103})
                wrong << QStringLiteral("leaves");
            ++rounds;
        }
    }));
    worker->start();
    for (int i = 0; i < 100; ++i) {
        // Every fifth pass switches the data: i = 0 writes second, 5 writes first, 10 second
        // again. The passes between reload unchanged rows.
        if (i % 5 == 0)
            QVERIFY(CategoryFixture::WriteSellerCats(i % 10 ? first : second));
        QVERIFY(Loader()->ReloadSellerCats());
        QVERIFY(Loader()->ReloadVenderCats());
    }
    // Has to come before wait(), as the worker loops until it sees the flag.
    stop = true;
    QVERIFY(worker->wait(30000));
    QCOMPARE(wrong, QStringList());
    QVERIFY(rounds >= 50);
}

QTEST_GUILESS_MAIN(tst_CatsLoader)
#include "tst_CatsLoader.moc"

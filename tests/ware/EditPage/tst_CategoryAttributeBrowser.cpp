/*
 * Drives the category attribute editor from stored texts to its tree and back. SetCategory builds
 * or refreshes the rows from the category cache, the tests look at the tree and its model or type
 * into the editors it opens, and GetAttributeValues turns the rows into texts again. Three sample
 * categories are written once for the whole run and shared by the tests, as are the user database
 * and the log. CatsLoader is shared as well, so its reload flag is lowered before each test. Much
 * of the checking concerns which rows survive a refresh, when the page is told, and when red
 * frames come and go.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "support/CategoryFixture.h"
#include "support/DefaultSkin.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::PropertyTree;

namespace {

const qint64 kCid = CategoryFixture::EditorCid;
// One multiple choice (3001) of 70 values, 50001 to 50070.
const qint64 kSeventyCid = 9801;
// 2001 with a required flag of 2, 2002 of input type 7, then the free text 2003.
const qint64 kBrokenCid = 9802;

QStandardItemModel *ModelOf(CategoryAttributeBrowser &browser)
{
    return qobject_cast<QStandardItemModel *>(browser.Tree()->model());
}

// Searches all levels and takes the first match, so a name must be unique among groups, attributes
// and values. No match gives null, and most callers use the result unchecked.
PropertyTree::Property Named(CategoryAttributeBrowser &browser, const QString &name)
{
    return ModelOf(browser)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// The seventy values are named by their ids.
QString NamesOf(const QList<qint64> &ids)
{
    QStringList names;
    for (qint64 id : ids)
        names << QString::number(id);
    return names.join(QStringLiteral(", "));
}

// The order in which attributes are written is not part of what is tested, so entries are compared
// sorted. Value ids inside one entry keep their order, and an empty text gives an empty list.
QStringList Sorted(const QString &attributes)
{
    QStringList entries = attributes.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Direct children alone, in the order shown; for a group these are its attributes, for a multiple
// choice its values.
QStringList ChildNames(QStandardItem *parent)
{
    QStringList names;
    for (int i = 0; i < parent->rowCount(); ++i)
        names << parent->child(i)->text();
    return names;
}

// The editor the view opens on the row's value, or null.
template <typename Editor>
Editor *OpenEditor(CategoryAttributeBrowser &browser, PropertyTree::Property property)
{
    // The view places its editors in the viewport, where the first one of the wanted type is
    // taken. With two of the same type open, the result could belong to another row.
    browser.Tree()->edit(browser.Tree()->ValueIndex(property));
    return browser.Tree()->viewport()->findChild<Editor *>();
}

} // namespace

// The category attribute editor offscreen, over the category cache of a
// logged-in user's category database.
class tst_CategoryAttributeBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storedTextsShownAndWrittenBack_data();
    void storedTextsShownAndWrittenBack();
    void mismatchedTextsAreLoggedAtInfo();
    void seventyValuesAllKept_data();
    void seventyValuesAllKept();
    void brandValueIdIsTheChosenOne_data();
    void brandValueIdIsTheChosenOne();
    void freeTextTakesOnlyWhatIsAllowed_data();
    void freeTextTakesOnlyWhatIsAllowed();
    void invalidCategoryChangesNothing_data();
    void invalidCategoryChangesNothing();
    void sameCategoryKeepsItsRows();
    void refreshReportsOnceAndUnframesWhatChanged_data();
    void refreshReportsOnceAndUnframesWhatChanged();
    void refreshReachesAnOpenEditor();
    void reloadedCacheRebuildsAndClearsTheFlag();
    void groupedAttributesSitUnderTheirGroups();
    void brokenAttributesAreLoggedAndLeftOut();
    void isCompleteFramesEveryEmptyRequiredOne();
    void choosingAValueRemovesTheFrame();
    void clearForgetsTheCategory();

private:
    Zentrova::test::WareDbEnv m_env;
    Zentrova::test::LogCapture m_log;
};

void tst_CategoryAttributeBrowser::initTestCase()
{
    QVERIFY(m_env.IsValid() && m_log.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(CategoryFixture::WriteEditorCategory());
    CategoryFixture::Attribute seventy{3001, "七十", 2};
    // Seventy is chosen to go past 64, the number of choices that would fit one 64-bit mask.
    for (qint64 vid = 50001; vid <= 50070; ++vid)
        seventy.values << CategoryFixture::AttValue{vid, QString::number(vid)};
    QVERIFY(CategoryFixture::WriteAttributes(kSeventyCid, {seventy}, {}));
    const CategoryFixture::Attribute flagTwo{2001, "甲", 1, 2, 0, {{1, "一"}}};
    const CategoryFixture::Attribute typeSeven{2002, "乙", 7};
    const CategoryFixture::Attribute text{2003, "丙", 3};
    QVERIFY(CategoryFixture::WriteAttributes(kBrokenCid, {flagTwo, typeSeven, text}, {}));
}

void tst_CategoryAttributeBrowser::init()
{
    // A raised flag makes SetCategory rebuild its rows. The loader is a singleton, so a flag left
    // over from one test would change the outcome of the next.
    CatsLoader::Instance()->bCatsReloaded = false;
}

void tst_CategoryAttributeBrowser::storedTextsShownAndWrittenBack_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("pids");
    QTest::addColumn<QString>("strs");
    QTest::addColumn<int>("styleEntry");
    QTest::addColumn<QList<qint64>>("occasionChecked");
    QTest::addColumn<QString>("modelText");
    QTest::addColumn<QString>("writtenAttributes");
    QTest::addColumn<QString>("writtenPids");
    QTest::addColumn<QString>("writtenStrs");

    const QString no;
    // The style column counts entries from the empty one at 0: id 20000 is entry 1 and 20001 is
    // entry 2.
    QTest::newRow("single and multiple") << "1000:20001|1001:20005,20007" << no << no << 2
                                         << QList<qint64>{20005, 20007} << no << "1000:20001|1001:20005,20007" << no
                                         << no;
    // A value id the category does not know leaves the empty entry chosen, and nothing is written
    // back for it.
    QTest::newRow("unknown value") << "1000:29999" << no << no << 0 << QList<qint64>{} << no << no << no << no;
    // Two ids against three texts cannot be paired, so all of the texts are dropped, not just the
    // surplus one.
    QTest::newRow("more texts than ids") << no << "1002|1003" << QString("a|b|c") << 0 << QList<qint64>{} << no << no
                                         << no << no;
    QTest::newRow("one text") << no << "1002" << QString("x") << 0 << QList<qint64>{} << QString("x") << no << "1002"
                              << QString("x");
}

void tst_CategoryAttributeBrowser::storedTextsShownAndWrittenBack()
{
    QFETCH(QString, attributes);
    QFETCH(QString, pids);
    QFETCH(QString, strs);
    QFETCH(int, styleEntry);
    QFETCH(QList<qint64>, occasionChecked);
    QFETCH(QString, modelText);
    QFETCH(QString, writtenAttributes);
    QFETCH(QString, writtenPids);
    QFETCH(QString, writtenStrs);

    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, attributes, pids, strs);
    PropertyTree *tree = browser.Tree();
    QCOMPARE(tree->CurrentEntry(Named(browser, "风格")), styleEntry);
    QCOMPARE(tree->CheckedIds(Named(browser, "适用场景")), occasionChecked);
    QCOMPARE(tree->Text(Named(browser, "型号")), modelText);
    // No row gives the place of origin a usable text, so it stays empty throughout; a text put
    // into the wrong row would show here.
    QCOMPARE(tree->Text(Named(browser, "产地")), QString());

    QString writtenA;
    QString writtenP;
    QString writtenS;
    qint64 brandVid = -1;
    // The last argument names the attribute whose chosen value is returned in brandVid, next to
    // the three texts.
    browser.GetAttributeValues(writtenA, writtenP, writtenS, brandVid, CategoryFixture::EditorBrandAid);
    QCOMPARE(Sorted(writtenA), Sorted(writtenAttributes));
    QCOMPARE(writtenP, writtenPids);
    QCOMPARE(writtenS, writtenStrs);
}

void tst_CategoryAttributeBrowser::mismatchedTextsAreLoggedAtInfo()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, QString(), "1002|1003", "a|b|c");
    QVERIFY(m_log.Has("INFO", "ware", "可输入属性ID串Input_pids和可输入属性值串Input_strs解析后长度不相同"));
}

void tst_CategoryAttributeBrowser::seventyValuesAllKept_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QList<qint64>>("checked");
    QTest::newRow("value 70") << "3001:50070" << QList<qint64>{50070};
    // Positions 64 and 65 lie on either side of the limit of a 64-bit mask, with the first and
    // last values as the ends.
    QTest::newRow("values 1, 64, 65, 70")
        << "3001:50001,50064,50065,50070" << QList<qint64>{50001, 50064, 50065, 50070};
}

void tst_CategoryAttributeBrowser::seventyValuesAllKept()
{
    QFETCH(QString, attributes);
    QFETCH(QList<qint64>, checked);
    CategoryAttributeBrowser browser;
    browser.SetCategory(kSeventyCid, attributes, QString(), QString());
    QCOMPARE(browser.Tree()->CheckedIds(Named(browser, "七十")), checked);
    QString written;
    QString pids;
    QString strs;
    qint64 brandVid = 0;
    browser.GetAttributeValues(written, pids, strs, brandVid, 0);
    // With a single attribute there is one entry, so the text can be compared unsorted; its value
    // ids must come back in the order given.
    QCOMPARE(written, attributes);
    // The row shows the checked names, and a click on another adds its name.
    PropertyTree::Property seventy = Named(browser, "七十");
    QCOMPARE(browser.Tree()->Text(seventy), NamesOf(checked));
    // The values start at 50001, so child 1 is 50002, which neither data row has checked.
    seventy->child(1)->setCheckState(Qt::Checked);
    QList<qint64> clicked = checked;
    clicked << 50002;
    // The row lists names in the order of the values, not of the clicks: checking 50002 after
    // 50070 shows "50002, 50070".
    std::sort(clicked.begin(), clicked.end());
    QCOMPARE(browser.Tree()->Text(seventy), NamesOf(clicked));
}

void tst_CategoryAttributeBrowser::brandValueIdIsTheChosenOne_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<qint64>("brandAid");
    QTest::addColumn<qint64>("brandVid");
    QTest::newRow("chosen") << "1004:30002" << CategoryFixture::EditorBrandAid << qint64(30002);
    // The brand exists but nothing is chosen for it, which gives 0. In the next row no attribute
    // has the id asked for, and the -1 passed in stays.
    QTest::newRow("empty entry") << "1000:20000" << CategoryFixture::EditorBrandAid << qint64(0);
    QTest::newRow("no such attribute") << "1004:30002" << qint64(7777) << qint64(-1);
}

void tst_CategoryAttributeBrowser::brandValueIdIsTheChosenOne()
{
    QFETCH(QString, attributes);
    QFETCH(qint64, brandAid);
    QFETCH(qint64, brandVid);
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, attributes, QString(), QString());
    QString written;
    QString pids;
    QString strs;
    qint64 vid = -1;
    browser.GetAttributeValues(written, pids, strs, vid, brandAid);
    QCOMPARE(vid, brandVid);
}

void tst_CategoryAttributeBrowser::freeTextTakesOnlyWhatIsAllowed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("50 characters") << QString(50, QLatin1Char('a')) << QString(50, QLatin1Char('a'));
    // Surplus characters are cut from the end, so the first 50 remain.
    QTest::newRow("51 characters") << QString(51, QLatin1Char('b')) << QString(50, QLatin1Char('b'));
    // The bar separates the texts of different attributes when they are stored. It is dropped
    // while the characters around it are kept.
    QTest::newRow("a bar") << QString("X1|X2") << "X1X2";
}

void tst_CategoryAttributeBrowser::freeTextTakesOnlyWhatIsAllowed()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, QString(), QString(), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    PropertyTree::Property model = Named(browser, "型号");
    auto *edit = OpenEditor<QLineEdit>(browser, model);
    QVERIFY(edit);
    // The spy is attached once the editor is open, so it counts the edit and not the filling of
    // the rows.
    QSignalSpy changed(&browser, &CategoryAttributeBrowser::ValueChangedSignal);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // Qt's item delegate queues the commit after Return, so the text may arrive in a later pass of
    // the event loop.
    QTRY_COMPARE(browser.Tree()->Text(model), kept);
    // One report for the whole text, not one per key.
    QCOMPARE(changed.count(), 1);
}

void tst_CategoryAttributeBrowser::invalidCategoryChangesNothing_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::newRow("0") << qint64(0);
    QTest::newRow("-5") << qint64(-5);
}

void tst_CategoryAttributeBrowser::invalidCategoryChangesNothing()
{
    QFETCH(qint64, cid);
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, "1000:20001", QString(), QString());
    // A persistent index becomes invalid when its row is removed, so it shows whether the rows
    // were rebuilt, even with equal contents.
    const QPersistentModelIndex style(Named(browser, "风格")->index());
    // The attributes passed along differ from those shown: had they been applied, the style would
    // be at entry 1 and not still at 2.
    browser.SetCategory(cid, "1000:20000", QString(), QString());
    QVERIFY(m_log.Has("INFO", "ware", QStringLiteral("类目cid=%1非法").arg(cid)));
    QCOMPARE(browser.GetCategory(), kCid);
    QVERIFY(style.isValid());
    QCOMPARE(browser.Tree()->CurrentEntry(Named(browser, "风格")), 2);
}

void tst_CategoryAttributeBrowser::sameCategoryKeepsItsRows()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, "1000:20001|1001:20006", "1002", "甲");
    PropertyTree::Property style = Named(browser, "风格");
    const QPersistentModelIndex kept(style->index());
    const int rows = ModelOf(browser)->rowCount();
    // Each value differs from the first call, so the rows must be refilled, not merely left alone.
    // The model text is expected to go, because its id is missing from the new texts.
    browser.SetCategory(kCid, "1000:20000|1001:20005,20007", "1003", "乙");
    // This comes before any use of style: a rebuild would have deleted the item, and the pointer
    // would be left dangling.
    QVERIFY(kept.isValid());
    QCOMPARE(Named(browser, "风格"), style);
    QCOMPARE(ModelOf(browser)->rowCount(), rows);
    QCOMPARE(browser.Tree()->CurrentEntry(style), 1);
    QCOMPARE(browser.Tree()->CheckedIds(Named(browser, "适用场景")), (QList<qint64>{20005, 20007}));
    QCOMPARE(browser.Tree()->Text(Named(browser, "型号")), QString());
    QCOMPARE(browser.Tree()->Text(Named(browser, "产地")), QStringLiteral("乙"));
}

void tst_CategoryAttributeBrowser::refreshReportsOnceAndUnframesWhatChanged_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("inputStrs");
    QTest::addColumn<int>("reports");
    QTest::addColumn<QStringList>("unframed");
    QTest::newRow("nothing changes") << QString() << QString() << 0 << QStringList();
    QTest::newRow("a choice") << "1000:20001" << QString() << 1 << QStringList{"风格"};
    // Three kinds of value change in one call, two of them as choices and one as text, and still a
    // single report is expected.
    QTest::newRow("a choice, checks and a text")
        << "1000:20000|1001:20005,20007" << "X1" << 1 << QStringList{"风格", "适用场景", "型号"};
}

// However many values a refresh of the shown category changes, the page
// hears of it once; the frames of the changed ones go as if typed.
void tst_CategoryAttributeBrowser::refreshReportsOnceAndUnframesWhatChanged()
{
    QFETCH(QString, attributes);
    QFETCH(QString, inputStrs);
    QFETCH(int, reports);
    QFETCH(QStringList, unframed);
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, QString(), "1002", QString());
    // IsComplete is called for its side effect too: it puts the frames on the four empty required
    // attributes.
    QVERIFY(!browser.IsComplete());
    // Attached after the first SetCategory, so the signals counted belong to the refresh.
    QSignalSpy changed(&browser, &CategoryAttributeBrowser::ValueChangedSignal);

    browser.SetCategory(kCid, attributes, "1002", inputStrs);

    QCOMPARE(changed.count(), reports);
    for (const char *required : {"品牌", "风格", "适用场景", "型号"}) {
        const bool framed = PropertyTree::FrameColor(Named(browser, required)).isValid();
        // The two sides must be opposites: an attribute named in the row has lost its frame, and
        // one not named still has it.
        QVERIFY2(framed != unframed.contains(required), required);
    }
}

// An editor open on a shown row takes the refreshed value, as the
// merchant would see it.
void tst_CategoryAttributeBrowser::refreshReachesAnOpenEditor()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, "1000:20000", QString(), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    browser.Tree()->expandAll();
    auto *combo = OpenEditor<QComboBox>(browser, Named(browser, "风格"));
    QVERIFY(combo);
    // Entry 1 is id 20000, the value stored at first; the refresh below has to move this same
    // combo box to entry 2 without it being reopened.
    QCOMPARE(combo->currentIndex(), 1);

    browser.SetCategory(kCid, "1000:20001", QString(), QString());

    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(browser.Tree()->ValueIndex(Named(browser, "风格")).data().toString(), QStringLiteral("复古"));
}

void tst_CategoryAttributeBrowser::reloadedCacheRebuildsAndClearsTheFlag()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, "1000:20001", QString(), QString());
    const QPersistentModelIndex old(Named(browser, "风格")->index());
    CatsLoader::Instance()->bCatsReloaded = true;
    // The category id is the same as before, which would normally keep the rows. The raised flag
    // alone forces the rebuild.
    browser.SetCategory(kCid, "1000:20000", QString(), QString());
    QVERIFY(!old.isValid());
    // The browser lowers the flag itself, so one reload of the cache leads to one rebuild and the
    // next call can refresh in place again.
    QVERIFY(!CatsLoader::Instance()->bCatsReloaded);
    QCOMPARE(browser.Tree()->CurrentEntry(Named(browser, "风格")), 1);
}

// The brand has no group; the groups come in the cache's order, each with
// its attributes; required attributes carry the star.
void tst_CategoryAttributeBrowser::groupedAttributesSitUnderTheirGroups()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, QString(), QString(), QString());
    QStandardItem *root = ModelOf(browser)->invisibleRootItem();
    QCOMPARE(ChildNames(root), (QStringList{"品牌", "基本信息", "规格参数"}));
    // Attributes are children of their group, and the values of a multiple choice are children of
    // the attribute, which is why the helpers search recursively.
    QCOMPARE(ChildNames(Named(browser, "基本信息")), (QStringList{"风格", "适用场景"}));
    QCOMPARE(ChildNames(Named(browser, "规格参数")), (QStringList{"型号", "产地"}));
    QCOMPARE(ChildNames(Named(browser, "适用场景")), (QStringList{"商务", "休闲", "运动"}));
    QCOMPARE(PropertyTree::KindOf(Named(browser, "基本信息")), PropertyTree::GroupKind);
    // The single choice starts with an empty entry, so a merchant can take a choice back; it is
    // also why known values count from 1.
    QCOMPARE(browser.Tree()->EntryNames(Named(browser, "风格")), (QStringList{"", "简约", "复古"}));
    for (const char *required : {"品牌", "风格", "适用场景", "型号"})
        QVERIFY2(!Named(browser, required)->icon().pixmap(16).isNull(), required);
    for (const char *plain : {"产地", "基本信息"})
        QVERIFY2(Named(browser, plain)->icon().isNull(), plain);
}

// The attributes after a refused one are still shown, and a save keeps
// their stored values.
void tst_CategoryAttributeBrowser::brokenAttributesAreLoggedAndLeftOut()
{
    CategoryAttributeBrowser browser;
    // Value 1 does exist for attribute 2001, so its absence from the tree comes from the bad
    // required flag and not from its value.
    browser.SetCategory(kBrokenCid, "2001:1", "2003", "kept");
    QCOMPARE(ChildNames(ModelOf(browser)->invisibleRootItem()), QStringList{"丙"});
    QVERIFY(m_log.Has("ERROR", "ware", "类目属性是否必填项字段数据有误"));
    QVERIFY(m_log.Has("ERROR", "ware", "属性aid=2002的输入类型未知"));
    QString attributes;
    QString pids;
    QString strs;
    qint64 brandVid = 0;
    browser.GetAttributeValues(attributes, pids, strs, brandVid, 0);
    // The text of 2003 passes unchanged through loading and writing although two attributes before
    // it were refused.
    QCOMPARE(pids, QStringLiteral("2003"));
    QCOMPARE(strs, QStringLiteral("kept"));
}

void tst_CategoryAttributeBrowser::isCompleteFramesEveryEmptyRequiredOne()
{
    CategoryAttributeBrowser browser;
    // Three spaces count as no text, so the model is framed like the attributes with no value at
    // all.
    browser.SetCategory(kCid, QString(), "1002", "   ");
    QVERIFY(!browser.IsComplete());
    // All four are framed in one call, so the check does not end at the first empty one. The place
    // of origin is empty too but not required, and stays unframed.
    for (const char *required : {"品牌", "风格", "适用场景", "型号"})
        QVERIFY2(PropertyTree::FrameColor(Named(browser, required)) == QColor(Qt::red), required);
    QVERIFY(!PropertyTree::FrameColor(Named(browser, "产地")).isValid());
    browser.SetCategory(kCid, "1004:30001|1000:20000|1001:20006", "1002", "X1");
    QVERIFY(browser.IsComplete());
}

// Through the editors the view opens, as the merchant does it.
void tst_CategoryAttributeBrowser::choosingAValueRemovesTheFrame()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, QString(), QString(), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QVERIFY(!browser.IsComplete());
    QSignalSpy changed(&browser, &CategoryAttributeBrowser::ValueChangedSignal);
    PropertyTree::Property style = Named(browser, "风格");
    auto *combo = OpenEditor<QComboBox>(browser, style);
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    // Moving from the empty entry to the next one takes effect in the tree at once, without Return
    // and without closing the editor.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(browser.Tree()->CurrentId(style), qint64(20000));
    QVERIFY(!PropertyTree::FrameColor(style).isValid());
    QCOMPARE(changed.count(), 1);

    PropertyTree::Property occasion = Named(browser, "适用场景");
    // Child 1 is the second occasion, 20006. Setting the check state through the model is what the
    // view does when a box is clicked.
    QVERIFY(ModelOf(browser)->setData(occasion->child(1)->index(), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(browser.Tree()->CheckedIds(occasion), QList<qint64>{20006});
    QCOMPARE(browser.Tree()->ValueIndex(occasion).data().toString(), QStringLiteral("休闲"));
    QVERIFY(!PropertyTree::FrameColor(occasion).isValid());
    QCOMPARE(changed.count(), 2);
    // Frames go one by one: filling the style and the occasion leaves the brand framed until it
    // has a value itself.
    QVERIFY(PropertyTree::FrameColor(Named(browser, "品牌")).isValid());
}

void tst_CategoryAttributeBrowser::clearForgetsTheCategory()
{
    CategoryAttributeBrowser browser;
    browser.SetCategory(kCid, "1000:20001", QString(), QString());
    browser.Clear();
    QCOMPARE(browser.GetCategory(), qint64(0));
    QCOMPARE(ModelOf(browser)->rowCount(), 0);
    QString attributes = "old";
    QString pids;
    QString strs;
    qint64 brandVid = 5;
    browser.GetAttributeValues(attributes, pids, strs, brandVid, CategoryFixture::EditorBrandAid);
    // The text "old" must be emptied even though no category is shown, while brandVid keeps its 5
    // because no brand attribute is left to read.
    QVERIFY(attributes.isEmpty());
    QCOMPARE(brandVid, qint64(5));
}

QTEST_MAIN(tst_CategoryAttributeBrowser)
#include "tst_CategoryAttributeBrowser.moc"

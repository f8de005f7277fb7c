/*
 * Converts small in-memory tables of spreadsheet columns into ware entities and checks both the
 * announced entities and the database rows. Each test starts on a new user with new tables. Most
 * build columns, run them through Convert, which drives VenderWareConversion to its end and
 * collects what it announces, and then query the tables. Rows with the same text in the
 * identifying column become one item, and its rows become SKUs. The remaining tests fill a single
 * entity from one row, or set one property from a text, without a conversion.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/excelimport/EntityPropertyText.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/VenderRowFields.h"
#include "WarePlugin/excelimport/VenderWareConversion.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

using Zentrova::ware::SetEntityPropertyFromText;
using Zentrova::ware::VenderColumn;
using Zentrova::ware::VenderRowFields;
using Zentrova::ware::VenderWareConversion;
using Zentrova::ware::entity::WareDataEntity;

class tst_VenderWareConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowsOfOneTextBecomeOneItemWithSkus();
    void emptyIdentifyingCellsFormOneItem();
    void rowsOfTheSameValuesAreOneSku();
    void priceCells_data();
    void priceCells();
    void fieldsByTheirType_data();
    void fieldsByTheirType();
    void newLocalItem();
    void unmappedAttributeRowGivesIdAlone();
    void itemNotSavedIsNeitherAnnouncedNorListed();
    void announcedOnlyOnceTheBatchIsCommitted();
    void stoppedConversionKeepsWhatWasStored();
    void propertyFromText_data();
    void propertyFromText();

private:
    // Owns the announced entities, in the order of their announcement, so they can still be
    // examined after the conversion object is gone.
    struct Run
    {
        std::vector<std::unique_ptr<WareDataEntity>> announced;
        int failed = 0;
        QStringList Titles() const;
    };
    static VenderColumn Column(const QString &field, const QStringList &cells, qint64 aid = -1);
    // Converts every item (or the first stopAfter ones) and finishes.
    static Run Convert(const QList<VenderColumn> &columns, int identify, int stopAfter = -1);
    // Returns a single value, which is why queries over several rows join them with group_concat.
    QVariant Stored(const QString &sql) const { return m_env->Scalar("Ware", sql); }

    QScopedPointer<Zentrova::test::WareDbEnv> m_env;
};

QStringList tst_VenderWareConversion::Run::Titles() const
{
    QStringList titles;
    for (const auto &ware : announced)
        titles << ware->GetTitle();
    return titles;
}

// Gives each cell an empty mapped value so that both lists have the same length and a row number
// is valid in either. Tests of attribute columns replace the mapped values afterwards; aid is the
// attribute's id and stays -1 for other columns.
VenderColumn tst_VenderWareConversion::Column(const QString &field, const QStringList &cells, qint64 aid)
{
    VenderColumn column;
    column.title = field;
    column.target_field = field;
    column.cells = cells;
    column.aid = aid;
    for (int i = 0; i < cells.size(); ++i)
        column.mapped_values << QString();
    column.is_set = true;
    return column;
}

// The identify argument is the index of the column whose texts decide which rows belong together.
// The fixed 1355 becomes the cid of each new item.
tst_VenderWareConversion::Run tst_VenderWareConversion::Convert(const QList<VenderColumn> &columns, int identify,
                                                                int stopAfter)
{
    Run run;
    VenderWareConversion conversion(columns, identify, 1355);
    // Without a receiver object the lambda runs directly inside ConvertNext or Finish, so the
    // local run is still alive whenever it is called.
    QObject::connect(&conversion, &VenderWareConversion::OneWareImportFinished,
                     [&run](WareDataEntity *ware, WareDataEntity::ENUM_WARE_STATUS before, const QString &cats) {
                         // A new item has no earlier status, which the signal reports as -1.
                         QCOMPARE(int(before), -1);
                         QCOMPARE(cats, ware->GetShopCategorys());
                         // The receiver takes ownership of the entity; the unique_ptr deletes it
                         // together with the run.
                         run.announced.emplace_back(ware);
                     });
    // With the default of -1 the counter never equals stopAfter and the loop ends when no item is
    // left. With 1 it ends after one item, like an import that the user stops.
    for (int i = 0; conversion.HasNext() && i != stopAfter; ++i)
        conversion.ConvertNext();
    // Items of a batch that is not yet full are announced here, so the call must come before the
    // results are read, also after an early stop.
    conversion.Finish();
    run.failed = conversion.FailedCount();
    return run;
}

void tst_VenderWareConversion::initTestCase()
{
    m_env.reset(new Zentrova::test::WareDbEnv);
    QVERIFY(m_env->IsValid());
}

// The tables are created after the switch to the new user, so that they belong to that user's
// database. Tests can then count rows without a client id because no earlier test left any.
void tst_VenderWareConversion::init()
{
    m_env->UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
}

// A, B, A: A from row 1 with the SKUs of rows 1 and 3, B from row 2 alone;
// A comes first.
void tst_VenderWareConversion::rowsOfOneTextBecomeOneItemWithSkus()
{
    // The first number is the attribute id, the mapped ones are its value ids. The third row maps
    // to two values at once, which end up in one SKU as 1001:2002,2003.
    VenderColumn colour = Column("attributes", {"纯白", "浅灰", "浅灰"}, 1001);
    colour.mapped_values = QStringList{"2001", "2002", "2002,2003"};
    const QList<VenderColumn> columns{
        Column("spu_id", {"A", "B", "A"}),         Column("title", {"衬衫", "帽子", "衬衫二"}),
        Column("qx_price", {"99", "10", "120.5"}), Column("stock_num", {"3", "4", "x"}),
        Column("outer_id", {"s1", "s2", "s3"}),    colour};
    const Run run = Convert(columns, 0);
    QCOMPARE(run.Titles(), QStringList({"衬衫", "帽子"}));
    const WareDataEntity &a = *run.announced.at(0);
    // The item's own fields come from its first row: 99 gives 9900 cents, and the title and outer
    // id of row 3 do not replace those of row 1.
    QCOMPARE(a.GetQxPrice(), qint64(9900));
    QCOMPARE(a.GetOuterId(), QString("s1"));
    QCOMPARE(a.GetAttributes(), QString("1001:2001"));
    QCOMPARE(a.GetMinQxprice(), qint64(9900));
    // The range covers the SKUs of both rows, so 120.5 from row 3 gives the maximum of 12050.
    QCOMPARE(a.GetMaxQxprice(), qint64(12050));
    // The inner query sorts by price so that the joined text has a fixed order. The stock cell "x"
    // is no number and is stored as 0.
    QCOMPARE(Stored("SELECT group_concat(qx_price || '/' || stock_num || '/' || outer_id || '/' || attributes, ' ') "
                    "FROM (SELECT * FROM ware_sku WHERE client_id = '"
                    + a.GetClientId() + "' ORDER BY qx_price)")
                 .toString(),
             QString("9900/3/s1/1001:2001 12050/0/s3/1001:2002,2003"));
    // An item with a single row gets no SKU, even though that row has a mapped attribute value;
    // the two stored SKUs both belong to A.
    QCOMPARE(run.announced.at(1)->SkuList().size(), 0);
    QCOMPARE(Stored("SELECT COUNT(*) FROM ware_sku").toInt(), 2);
    QCOMPARE(Stored("SELECT group_concat(title, '|') FROM (SELECT title FROM ware_data ORDER BY title)").toString(),
             QString("帽子|衬衫"));
}

// An empty identifying cell counts as a text like others: rows 1 and 3 share it and form one item
// with two SKUs, whose item number stays empty.
void tst_VenderWareConversion::emptyIdentifyingCellsFormOneItem()
{
    VenderColumn size = Column("attributes", {"S", "M", "L"}, 1002);
    size.mapped_values = QStringList{"3001", "3002", "3003"};
    const Run run = Convert({Column("item_num", {"", "K1", ""}), Column("title", {"甲", "乙", "丙"}), size}, 0);
    QCOMPARE(run.Titles(), QStringList({"甲", "乙"}));
    QCOMPARE(run.announced.at(0)->SkuList().size(), 2);
    QCOMPARE(run.announced.at(0)->GetItemNum(), QString());
}

// The store keeps the later of two SKUs with the same values; the item's
// price range leaves out the one it drops.
void tst_VenderWareConversion::rowsOfTheSameValuesAreOneSku()
{
    // Rows 1 and 3 both map to 1001:2001, with prices 10 and 30. The later one stays, so the range
    // runs from 2000, the price of the second row, to 3000; the dropped 1000 would otherwise be
    // the minimum.
    VenderColumn colour = Column("attributes", {"白", "灰", "白"}, 1001);
    colour.mapped_values = QStringList{"2001", "2002", "2001"};
    const Run run = Convert({Column("item_num", {"A", "A", "A"}), Column("qx_price", {"10", "20", "30"}), colour}, 0);
    WareDataEntity &a = *run.announced.at(0);
    QCOMPARE(a.SkuList().size(), 2);
    QCOMPARE(a.GetMinQxprice(), qint64(2000));
    QCOMPARE(a.GetMaxQxprice(), qint64(3000));
    QCOMPARE(Stored("SELECT group_concat(attributes || '/' || qx_price, ' ') FROM (SELECT * FROM ware_sku "
                    "ORDER BY attributes)")
                 .toString(),
             QString("1001:2001/3000 1001:2002/2000"));
}

// A cell that gives no price leaves -1 in the entity, whereas PriceInCents itself reports such a
// text as 0. Surrounding blanks are accepted.
void tst_VenderWareConversion::priceCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("whole") << "99" << qint64(9900);
    QTest::newRow("two decimals") << "99.50" << qint64(9950);
    QTest::newRow("blanks around") << " 7 " << qint64(700);
    QTest::newRow("not a number") << "abc" << qint64(-1);
    QTest::newRow("three decimals") << "1.005" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void tst_VenderWareConversion::priceCells()
{
    QFETCH(QString, cell);
    QFETCH(qint64, cents);
    // The three price fields follow the same rules, and each gets an entity of its own so that no
    // value carries over.
    for (const QString field : {"qx_price", "market_price", "cost_price"}) {
        WareDataEntity ware;
        VenderRowFields({Column(field, {cell})}).FillWareFromRow(0, &ware);
        QCOMPARE(ware.property(field.toLatin1().constData()).toLongLong(), cents);
    }
}

// The type of the expected value matters as well as its content: a weight is a double, a length a
// qint64. A length that is not a number gives 0. The spu id of 11 digits does not fit in 32 bits.
void tst_VenderWareConversion::fieldsByTheirType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("weight") << "weight"
                            << "1.25" << QVariant(1.25);
    QTest::newRow("length not a number") << "length"
                                         << "abc" << QVariant(qint64(0));
    QTest::newRow("spu id") << "spu_id"
                            << "12345678901" << QVariant(qint64(12345678901));
    QTest::newRow("description") << "desc"
                                 << "<p>好</p>" << QVariant("<p>好</p>");
    QTest::newRow("seller categories") << "shop_categorys"
                                       << "1-2" << QVariant("1-2");
    // The invalid variant tells the test to skip the property and check just that no attributes
    // appear.
    QTest::newRow("cleared choice") << "unavailable_item"
                                    << "x" << QVariant();
    // The column's text must not reach the entity's property, which stays empty.
    QTest::newRow("reader's own field") << "cubage"
                                        << "1*2*3" << QVariant("");
}

void tst_VenderWareConversion::fieldsByTheirType()
{
    QFETCH(QString, field);
    QFETCH(QString, cell);
    QFETCH(QVariant, value);
    WareDataEntity ware;
    VenderRowFields({Column(field, {cell})}).FillWareFromRow(0, &ware);
    if (value.isValid())
        QCOMPARE(ware.property(field.toLatin1().constData()), value);
    QCOMPARE(ware.GetAttributes(), QString());
}

// The titles differ and also identify the rows, so two rows give two items. As neither has a
// marketplace id yet, ware_id is 0 and a generated client id tells them apart.
void tst_VenderWareConversion::newLocalItem()
{
    const Run run = Convert({Column("title", {"甲", "乙"})}, 0);
    QCOMPARE(run.announced.size(), size_t(2));
    const WareDataEntity &ware = *run.announced.at(0);
    // Expects the braced form of a UUID: 36 characters of lowercase hexadecimal digits and hyphens
    // between the braces.
    QVERIFY(QRegularExpression("^\\{[0-9a-f-]{36}\\}$").match(ware.GetClientId()).hasMatch());
    QVERIFY(ware.GetClientId() != run.announced.at(1)->GetClientId());
    QCOMPARE(int(ware.GetWareStatus()), 2014);
    QCOMPARE(ware.GetWareId(), qint64(0));
    QCOMPARE(ware.GetCid(), qint64(1355));
    QVERIFY(ware.GetCreated().isValid());
    // Reads the row back by client id to show that the stored values match those of the announced
    // entity.
    QCOMPARE(Stored("SELECT ware_status || '/' || ware_id || '/' || cid FROM ware_data WHERE client_id = '"
                    + ware.GetClientId() + "'")
                 .toString(),
             QString("2014/0/1355"));
}

// An attribute without a mapped value keeps its place as id and colon. Row A has a colour but no
// size and gives 1001:2001|1002:, row B the reverse.
void tst_VenderWareConversion::unmappedAttributeRowGivesIdAlone()
{
    VenderColumn colour = Column("attributes", {"红", "蓝"}, 1001);
    colour.mapped_values = QStringList{"2001", ""};
    VenderColumn size = Column("attributes", {"L", "M"}, 1002);
    size.mapped_values = QStringList{"", "3002"};
    const Run run = Convert({Column("item_num", {"A", "B"}), colour, size}, 0);
    QCOMPARE(run.announced.at(0)->GetAttributes(), QString("1001:2001|1002:"));
    QCOMPARE(run.announced.at(1)->GetAttributes(), QString("1001:|1002:3002"));
}

void tst_VenderWareConversion::itemNotSavedIsNeitherAnnouncedNorListed()
{
    // The trigger refuses one title. In SQLite ABORT undoes just the failing statement and keeps
    // the transaction open, so the other items of the batch can still be committed.
    QVERIFY(m_env->ExecStatement("Ware", "CREATE TRIGGER refuse BEFORE INSERT ON ware_data WHEN NEW.title = '乙' "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Must exist before the conversion starts, or the message about the failed save would not be
    // captured.
    Zentrova::test::LogCapture log;
    const Run run = Convert({Column("title", {"甲", "乙", "丙"})}, 0);
    // Of three items with one row each, the last row's comes first. The refused one is missing
    // here and counted as failed.
    QCOMPARE(run.Titles(), QStringList({"丙", "甲"}));
    QCOMPARE(run.failed, 1);
    QVERIFY(log.Text().contains("保存数据库失败 :  乙"));
    QCOMPARE(Stored("SELECT group_concat(title, '|') FROM (SELECT title FROM ware_data ORDER BY title)").toString(),
             QString("丙|甲"));
}

// An item is announced after its batch is committed, so a receiver that queries the database finds
// it there. One item more than a batch shows both ways to a commit: a full batch and Finish.
void tst_VenderWareConversion::announcedOnlyOnceTheBatchIsCommitted()
{
    QStringList cells;
    // Each number is different, so each row is an item of its own and one ConvertNext call handles
    // one row.
    for (int i = 0; i < VenderWareConversion::kBatchWares + 1; ++i)
        cells << QString::number(100000 + i);
    VenderWareConversion conversion({Column("item_num", cells)}, 0, 1);
    int announced = 0;
    connect(&conversion, &VenderWareConversion::OneWareImportFinished, [&announced](WareDataEntity *ware) {
        ++announced;
        delete ware;
    });
    for (int i = 0; i < VenderWareConversion::kBatchWares - 1; ++i)
        conversion.ConvertNext();
    QCOMPARE(announced, 0);
    // This item fills the batch: the commit happens within the call, and all items of the batch
    // are announced before it returns.
    conversion.ConvertNext();
    QCOMPARE(announced, VenderWareConversion::kBatchWares);
    QCOMPARE(Stored("SELECT COUNT(*) FROM ware_data").toInt(), VenderWareConversion::kBatchWares);
    conversion.ConvertNext();
    QVERIFY(!conversion.HasNext());
    // The one item left over does not fill a batch, so it is Finish that commits and announces it.
    conversion.Finish();
    QCOMPARE(announced, VenderWareConversion::kBatchWares + 1);
}

// One item is converted before the stop, and Finish still commits it. It is the third row's item
// because the conversion begins there; the other two rows leave nothing in the table.
void tst_VenderWareConversion::stoppedConversionKeepsWhatWasStored()
{
    const Run run = Convert({Column("title", {"甲", "乙", "丙"})}, 0, 1);
    QCOMPARE(run.Titles(), QStringList({"丙"}));
    QCOMPARE(Stored("SELECT group_concat(title) FROM ware_data").toString(), QString("丙"));
}

// In the failing rows the value is what the property must still hold afterwards, so it equals the
// default of its type.
void tst_VenderWareConversion::propertyFromText_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("qint64") << "length"
                            << "12" << true << QVariant(qint64(12));
    // A fraction is refused for a whole-number property instead of being cut to 1.
    QTest::newRow("qint64 failing") << "length"
                                    << "1.5" << false << QVariant(qint64(0));
    QTest::newRow("double") << "weight"
                            << "0.5" << true << QVariant(0.5);
    QTest::newRow("text") << "title"
                          << "abc" << true << QVariant("abc");
    QTest::newRow("qint16") << "status"
                            << "3" << true << QVariant::fromValue<qint16>(3);
    QTest::newRow("int") << "shelf_life_days"
                         << "30" << true << QVariant(30);
    QTest::newRow("date failing") << "online_time"
                                  << "gestern" << false << QVariant(QDateTime());
    // A text is not converted for a bool property: the call reports failure and the value stays
    // false.
    QTest::newRow("bool untouched") << "is_imported"
                                    << "1" << false << QVariant(false);
}

void tst_VenderWareConversion::propertyFromText()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVariant, value);
    const QByteArray name = property.toLatin1();
    // By its name, and through the property looked up once as the back-office import does.
    for (const bool lookedUp : {false, true}) {
        // A new entity for each of the two ways, so the second cannot pass on a value set by the
        // first.
        WareDataEntity ware;
        // A variant made from a type and a null pointer holds that type's default value. It gives
        // the property a known start, so a failing row can show that the text changed nothing.
        ware.setProperty(name.constData(), QVariant(value.userType(), nullptr));
        const QMetaProperty meta = ware.metaObject()->property(ware.metaObject()->indexOfProperty(name.constData()));
        // Both overloads must return the same result and leave the same value; the second takes
        // the property already looked up and so saves the search by name.
        QCOMPARE(lookedUp ? SetEntityPropertyFromText(&ware, meta, text)
                          : SetEntityPropertyFromText(&ware, property, text),
                 ok);
        QCOMPARE(ware.property(name.constData()), value);
    }
}

QTEST_GUILESS_MAIN(tst_VenderWareConversion)
#include "tst_VenderWareConversion.moc"

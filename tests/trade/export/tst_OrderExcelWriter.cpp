/*
 * Writes small order workbooks with the Excel writer and reads them back through xlrd to check
 * titles, widths, merged cells and values. A test chooses the columns first, writes the header
 * where titles matter, adds orders and saves before reading. Each order takes one row per item,
 * and NextRow() tells where the next block begins. The files go into one temporary directory under
 * different names, so the tests do not disturb each other.
 */
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/export/OrderExcelWriter.h"
#include "common/utils/HubnestHelp.h"
#include "support/XlsFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::trade::OrderExcelWriter;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

class tst_OrderExcelWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesFollowIndexOrderWithTheirWidths();
    void orderBlocksMergeOverTheirItems();
    void orderCellsCarryTheirValues();
    void invoiceParts_data();
    void invoiceParts();
    void refusesOrderWithoutItems();
    void refusesBlockPastTheLastRow();

private:
    static void AddItems(OrderDataEntity &order, int count);
    // The first sheet's cells as xlrd reads them, and the layout of every sheet.
    QJsonArray Cells(const QString &path);
    // Appends the name of every sheet to names when it is given, but returns the layout of the
    // first sheet only.
    QJsonObject FirstLayout(const QString &path, QStringList *names = nullptr);
    QString Cell(const QJsonArray &cells, int row, int col);
    QTemporaryDir m_dir;
};

void tst_OrderExcelWriter::initTestCase()
{
    LOGISTICS_INFO info;
    info.logisticsId = 465;
    info.logisticsName = QStringLiteral("岚港快递");
    // The writer resolves a logistics id through this shared table, so the entry must exist before
    // an order with id 465 is written.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(465, info);
}

// Gives item j values that reveal its place: sku 1000 + j, quantity j + 1, outer sku "S" and j.
// With two items the second has sku 1001, quantity 2 and "S1". The price is 999 for each.
void tst_OrderExcelWriter::AddItems(OrderDataEntity &order, int count)
{
    QList<OrderItemEntityPtr> items;
    for (int j = 0; j < count; ++j) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetSkuId(1000 + j);
        item->SetSkuName(QStringLiteral("商品%1").arg(j));
        item->SetItemTotal(quint32(j + 1));
        item->SetQxPrice(999);
        item->SetProductNo(QStringLiteral("P%1").arg(j));
        item->SetOuterSkuId(QStringLiteral("S%1").arg(j));
        items << item;
    }
    order.SetItemList(items);
}

QJsonArray tst_OrderExcelWriter::Cells(const QString &path)
{
    return Zentrova::test::FirstSheetRowsWithXlrd(path);
}

QJsonObject tst_OrderExcelWriter::FirstLayout(const QString &path, QStringList *names)
{
    const QJsonArray sheets = Zentrova::test::ReadXlsLayoutWithXlrd(path).value(QStringLiteral("sheets")).toArray();
    for (const QJsonValue &sheet : sheets) {
        if (names)
            *names << sheet.toObject().value(QStringLiteral("name")).toString();
    }
    return sheets.at(0).toObject();
}

QString tst_OrderExcelWriter::Cell(const QJsonArray &cells, int row, int col)
{
    // A cell is an array whose second element is the value. Indexes outside the row give an
    // undefined value, which becomes an empty string.
    const QJsonValue value = cells.at(row).toArray().at(col).toArray().at(1);
    // QString::number() keeps six significant digits: 9001 stays "9001", but 1234567890.12 would
    // become "1.23457e+09". Prices are therefore compared as doubles without this helper.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

void tst_OrderExcelWriter::titlesFollowIndexOrderWithTheirWidths()
{
    const QString path = m_dir.filePath(QStringLiteral("titles.xls"));
    OrderExcelWriter writer(path, 0);
    // Chosen columns are packed side by side: index 12 lands in sheet column 3 and index 21 in
    // sheet column 4.
    writer.SetColumns({0, 2, 3, 12, 21});
    QVERIFY(writer.WriteHeader());
    // The workbook is read without a call to Save(), so WriteHeader() itself has to leave a
    // readable file on disk.
    const QJsonArray cells = Cells(path);
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles << Cell(cells, 0, c);
    QCOMPARE(titles, (QStringList{QStringLiteral("订单号"), QStringLiteral("商品信息"), QStringLiteral("订购数量"),
                                  QStringLiteral("收货人地址"), QStringLiteral("运单号")}));
    QStringList names;
    const QJsonObject layout = FirstLayout(path, &names);
    QCOMPARE(names, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
    // The width belongs to the column index and not to the place in the sheet: index 2 gets 20000,
    // index 12 gets 10000, the other three 2857.
    QCOMPARE(layout.value(QStringLiteral("widths")).toObject(), (QJsonObject{{QStringLiteral("0"), 2857},
                                                                             {QStringLiteral("1"), 20000},
                                                                             {QStringLiteral("2"), 2857},
                                                                             {QStringLiteral("3"), 10000},
                                                                             {QStringLiteral("4"), 2857}}));
    QCOMPARE(OrderExcelWriter::ColumnTitle(24), QStringLiteral("岚仓订单"));
    // The last valid index is 24; one beyond it gives an empty title.
    QCOMPARE(OrderExcelWriter::ColumnTitle(25), QString());
}

void tst_OrderExcelWriter::orderBlocksMergeOverTheirItems()
{
    const QString path = m_dir.filePath(QStringLiteral("blocks.xls"));
    OrderExcelWriter writer(path, 0);
    writer.SetColumns({0, 2, 24});
    QVERIFY(writer.WriteHeader());
    OrderDataEntity three;
    three.SetOrderId(9001);
    three.SetStoreOrder(QStringLiteral("岚仓1"));
    AddItems(three, 3);
    OrderDataEntity one;
    one.SetOrderId(9002);
    AddItems(one, 1);
    QVERIFY(writer.AddOrder(three));
    // Row 0 holds the titles and the three items fill rows 1 to 3, so the next order starts at row
    // 4.
    QCOMPARE(writer.NextRow(), 4);
    QVERIFY(writer.AddOrder(one));
    QVERIFY(writer.Save());
    const QJsonArray cells = Cells(path);
    QCOMPARE(cells.size(), 5);
    QCOMPARE(Cell(cells, 1, 0), QStringLiteral("9001"));
    // A merged area holds its value in the top row only, so the rows below it read as empty.
    QCOMPARE(Cell(cells, 2, 0), QString());
    QCOMPARE(Cell(cells, 1, 1), QStringLiteral("商品0"));
    QCOMPARE(Cell(cells, 3, 1), QStringLiteral("商品2"));
    QCOMPARE(Cell(cells, 1, 2), QStringLiteral("岚仓1"));
    // The store order is also written in the first row of the block only, though its cells are not
    // merged.
    QCOMPARE(Cell(cells, 2, 2), QString());
    QCOMPARE(Cell(cells, 4, 0), QStringLiteral("9002"));
    // Order id merged over three rows, then over one; the store order never.
    QCOMPARE(FirstLayout(path).value(QStringLiteral("merged")).toArray(),
             (QJsonArray{QJsonArray{1, 4, 0, 1}, QJsonArray{4, 5, 0, 1}}));
}

void tst_OrderExcelWriter::orderCellsCarryTheirValues()
{
    const QString path = m_dir.filePath(QStringLiteral("values.xls"));
    OrderExcelWriter writer(path, 0);
    QList<int> all;
    for (int i = 0; i < OrderExcelWriter::kColumnCount; ++i)
        all << i;
    // With every column chosen, the column in the sheet equals the column index, so the numbers
    // below can be read as indexes.
    writer.SetColumns(all);
    QVERIFY(writer.WriteHeader());
    OrderDataEntity known;
    known.SetOrderId(1);
    known.SetPayType(1);
    known.SetOrderStartTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    known.SetOrderTotalPrice(999);
    known.SetOrderSellerPrice(-250);
    // Larger than 32 bits can hold, so the amount must stay a 64-bit integer until it is divided.
    known.SetShouldPay(123456789012LL);
    known.SetLogisticsId(465);
    known.SetFullname(QStringLiteral("张三"));
    AddItems(known, 2);
    OrderDataEntity unknown;
    unknown.SetOrderId(2);
    unknown.SetPayType(9);
    unknown.SetLogisticsId(999999);
    AddItems(unknown, 1);
    // The two items of this order fill rows 1 and 2, which puts the next order on row 3.
    QVERIFY(writer.AddOrder(known));
    QVERIFY(writer.AddOrder(unknown));
    QVERIFY(writer.Save());
    const QJsonArray cells = Cells(path);
    QCOMPARE(Cell(cells, 1, 1), QStringLiteral("1000"));
    QCOMPARE(Cell(cells, 2, 3), QStringLiteral("2"));
    QCOMPARE(Cell(cells, 1, 4), QStringLiteral("货到付款"));
    QCOMPARE(Cell(cells, 1, 5), QStringLiteral("2026-03-04 05:06:07"));
    // Amounts are stored in hundredths and written as numbers: 999 becomes 9.99 and -250 becomes
    // -2.5. Column 6 belongs to the item, columns 7 to 9 to the order.
    QCOMPARE(cells.at(2).toArray().at(6).toArray().at(1).toDouble(), 9.99);
    QCOMPARE(cells.at(1).toArray().at(7).toArray().at(1).toDouble(), 9.99);
    QCOMPARE(cells.at(1).toArray().at(8).toArray().at(1).toDouble(), -2.5);
    QCOMPARE(cells.at(1).toArray().at(9).toArray().at(1).toDouble(), 1234567890.12);
    QCOMPARE(Cell(cells, 1, 11), QStringLiteral("张三"));
    QCOMPARE(Cell(cells, 1, 20), QStringLiteral("岚港快递"));
    QCOMPARE(Cell(cells, 2, 23), QStringLiteral("S1"));
    QCOMPARE(Cell(cells, 3, 0), QStringLiteral("2"));
    // An unknown pay type and an unknown logistics id leave their cells empty and do not make
    // AddOrder() fail.
    QCOMPARE(Cell(cells, 3, 4), QString());
    QCOMPARE(Cell(cells, 3, 20), QString());
}

void tst_OrderExcelWriter::invoiceParts_data()
{
    QTest::addColumn<QString>("invoice");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("colon") << QStringLiteral("发票类型:普通发票;发票抬头:个人;发票内容:明细")
                           << QStringList{QStringLiteral("普通发票"), QStringLiteral("个人"), QStringLiteral("明细")};
    QTest::newRow("full-width colon") << QStringLiteral("发票类型：增值税发票;发票抬头：某公司;发票内容：办公用品")
                                      << QStringList{QStringLiteral("增值税发票"), QStringLiteral("某公司"),
                                                     QStringLiteral("办公用品")};
    // Text without any colon yields no value for all three columns.
    QTest::newRow("none") << QStringLiteral("不需要开具发票") << QStringList{QString(), QString(), QString()};
    QTest::newRow("two parts") << QStringLiteral("发票类型:普通发票;发票抬头:个人")
                               << QStringList{QStringLiteral("普通发票"), QStringLiteral("个人"), QString()};
    // Stray semicolons at the start, in the middle or at the end must not shift the values: the
    // type is still "a" and the title "b".
    QTest::newRow("empty parts dropped") << QStringLiteral(";发票类型:a;;发票抬头:b;")
                                         << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()};
}

void tst_OrderExcelWriter::invoiceParts()
{
    QFETCH(QString, invoice);
    QFETCH(QStringList, parts);
    // The three invoice columns have the indexes 17, 18 and 19, for type, title and content.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(OrderExcelWriter::InvoicePart(invoice, 17 + i), parts.at(i));
}

void tst_OrderExcelWriter::refusesOrderWithoutItems()
{
    OrderExcelWriter writer(m_dir.filePath(QStringLiteral("empty.xls")), 0);
    writer.SetColumns({0});
    OrderDataEntity order;
    QVERIFY(!writer.AddOrder(order));
    // A refused order takes no row: the writer still stands at row 1, just below the titles.
    QCOMPARE(writer.NextRow(), 1);
}

// 65 535 is the last row: a block reaching it is taken, one past it refused whole.
void tst_OrderExcelWriter::refusesBlockPastTheLastRow()
{
    const QString path = m_dir.filePath(QStringLiteral("full.xls"));
    // A start row other than 0 is used as it is. The three items take rows 65533, 65534 and 65535,
    // the last one that exists.
    OrderExcelWriter writer(path, 65533);
    writer.SetColumns({0, 2});
    OrderDataEntity order;
    order.SetOrderId(7);
    AddItems(order, 3);
    QVERIFY(writer.AddOrder(order));
    QCOMPARE(writer.NextRow(), 65536);
    // Starting one row later, the same three items would need row 65536, so AddOrder() must fail.
    OrderExcelWriter next(m_dir.filePath(QStringLiteral("past.xls")), 65534);
    next.SetColumns({0, 2});
    QVERIFY(!next.AddOrder(order));
    QCOMPARE(next.NextRow(), 65534);
    QVERIFY(next.Save());
    // Zero rows in the saved sheet show that the two items which would have fitted were not
    // written either.
    QCOMPARE(Zentrova::test::ReadXlsWithXlrd(m_dir.filePath(QStringLiteral("past.xls")))
                 .value(QStringLiteral("sheets"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("nrows"))
                 .toInt(),
             0);
}

QTEST_GUILESS_MAIN(tst_OrderExcelWriter)
#include "tst_OrderExcelWriter.moc"

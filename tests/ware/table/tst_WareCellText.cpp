/*
 * Checks how one goods record turns into the value and the text of a table cell. Row() supplies a
 * complete record, RowWith() alters it for one case, and the data function pairs that record and a
 * column with the QVariant that cellValues() compares. Price formatting is also tested on its own
 * through a static call, and the column titles through TableInfo. The test class keeps no state
 * between its functions.
 */
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareCellText.h"

#include <QtTest>

using namespace Zentrova::ware;

namespace {

WARE_LIST_STRUCT Row()
{
    WARE_LIST_STRUCT ware;
    ware.client_id = QStringLiteral("c-1");
    ware.ware_id = 1001;
    ware.cid = 655;
    ware.title = QStringLiteral("红色帽子");
    ware.template_name = QStringLiteral("夏季模板");
    ware.item_num = QStringLiteral("HAT-01");
    ware.ware_status = 8;
    ware.cost_price = 1200;
    ware.market_price = 2600;
    ware.qx_price = 1999;
    // Both ends of the range equal qx_price, so the price cell shows the single text 19.99 until a
    // case moves them apart.
    ware.min_qxprice = 1999;
    ware.max_qxprice = 1999;
    ware.stock_num = 12;
    // Month, day, hour, minute and second have one digit each, so the expected 2024-03-05 07:08:09
    // also proves the zero padding.
    ware.modified = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
    ware.upload_status = 1;
    ware.error_msg = QStringLiteral("缺少图片");
    return ware;
}

// The change is applied to a new record from Row(), so one case cannot leak into the next. Set
// only the fields a case is about; the others keep the base values.
template <typename Change>
WARE_LIST_STRUCT RowWith(Change change)
{
    WARE_LIST_STRUCT ware = Row();
    change(ware);
    return ware;
}

} // namespace

class tst_WareCellText : public QObject
{
    Q_OBJECT

private slots:
    void columnTitlesCoverFourteenColumns();
    void cellValues_data();
    void cellValues();
    void pricesKeepTwoDecimals_data();
    void pricesKeepTwoDecimals();
};

void tst_WareCellText::columnTitlesCoverFourteenColumns()
{
    const QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    QCOMPARE(titles.size(), int(kWareColumnCount));
    // QMap::value gives an empty string for a missing key as well, so this line relies on the size
    // comparison above to notice a lost entry.
    QCOMPARE(titles.value(kColumnCheck), QString());
    QCOMPARE(titles.value(kColumnTitle), QStringLiteral("商品名称"));
    QCOMPARE(titles.value(kColumnQxPrice), QStringLiteral("岚港价"));
    QCOMPARE(titles.value(kColumnErrorMsg), QStringLiteral("错误信息"));
}

void tst_WareCellText::cellValues_data()
{
    QTest::addColumn<WARE_LIST_STRUCT>("ware");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("check box has no text") << Row() << int(kColumnCheck) << QVariant();
    QTest::newRow("template name") << Row() << int(kColumnTemplateName) << QVariant(QStringLiteral("夏季模板"));
    QTest::newRow("goods number") << Row() << int(kColumnWareId) << QVariant(qint64(1001));
    // Zero is handled per column: goods number 0 gives an empty cell, while category 0 and stock 0
    // below are shown as the number 0. An invalid QVariant stands for the empty cell.
    QTest::newRow("goods number 0 empty") << RowWith([](WARE_LIST_STRUCT &w) { w.ware_id = 0; })
                                          << int(kColumnWareId) << QVariant();
    QTest::newRow("title") << Row() << int(kColumnTitle) << QVariant(QStringLiteral("红色帽子"));
    QTest::newRow("category 0 shows 0") << RowWith([](WARE_LIST_STRUCT &w) { w.cid = 0; }) << int(kColumnCid)
                                        << QVariant(qint64(0));
    QTest::newRow("modified") << Row() << int(kColumnModified) << QVariant(QStringLiteral("2024-03-05 07:08:09"));
    QTest::newRow("status 8") << Row() << int(kColumnStatus) << QVariant(QStringLiteral("在售"));
    // 520 is 512 + 8, and the expected text begins with the one for 8 alone, so a combined status
    // shows its parts joined by a space.
    QTest::newRow("status 520") << RowWith([](WARE_LIST_STRUCT &w) { w.ware_status = 520; }) << int(kColumnStatus)
                                << QVariant(QStringLiteral("在售 待审核"));
    QTest::newRow("status 16 unknown") << RowWith([](WARE_LIST_STRUCT &w) { w.ware_status = 16; })
                                       << int(kColumnStatus) << QVariant(QStringLiteral("未知状态"));
    // In binary, 2014 also contains 8 and 512, yet it must show only its own text. It therefore
    // has to be recognised as a whole value before any test of single bits.
    QTest::newRow("status 2014") << RowWith([](WARE_LIST_STRUCT &w) { w.ware_status = 2014; }) << int(kColumnStatus)
                                 << QVariant(QStringLiteral("本地仓库"));
    QTest::newRow("item number") << Row() << int(kColumnItemNum) << QVariant(QStringLiteral("HAT-01"));
    QTest::newRow("cost 1200") << Row() << int(kColumnCostPrice) << QVariant(QStringLiteral("12.00"));
    QTest::newRow("negative market price empty") << RowWith([](WARE_LIST_STRUCT &w) { w.market_price = -1; })
                                                 << int(kColumnMarketPrice) << QVariant();
    QTest::newRow("qx price 1999") << Row() << int(kColumnQxPrice) << QVariant(QStringLiteral("19.99"));
    // With differing ends the text comes from min_qxprice and max_qxprice alone: 1000 and 2500
    // give 10.00~25.00, and the 7 in qx_price appears nowhere.
    QTest::newRow("qx range whatever qx_price holds") << RowWith([](WARE_LIST_STRUCT &w) {
        w.min_qxprice = 1000;
        w.max_qxprice = 2500;
        w.qx_price = 7;
    }) << int(kColumnQxPrice) << QVariant(QStringLiteral("10.00~25.00"));
    // The sign of qx_price still matters: -5 empties the cell even though the range is valid, so
    // that check has to come before the range is formatted.
    QTest::newRow("negative qx price empty") << RowWith([](WARE_LIST_STRUCT &w) {
        w.qx_price = -5;
        w.min_qxprice = 1000;
        w.max_qxprice = 2500;
    }) << int(kColumnQxPrice) << QVariant();
    QTest::newRow("stock 0") << RowWith([](WARE_LIST_STRUCT &w) { w.stock_num = 0; }) << int(kColumnStock)
                             << QVariant(qint64(0));
    QTest::newRow("stock -1 empty") << RowWith([](WARE_LIST_STRUCT &w) { w.stock_num = -1; }) << int(kColumnStock)
                                    << QVariant();
    QTest::newRow("upload 0") << RowWith([](WARE_LIST_STRUCT &w) { w.upload_status = 0; })
                              << int(kColumnUploadStatus) << QVariant(QStringLiteral("修改后未上传"));
    QTest::newRow("upload 2") << RowWith([](WARE_LIST_STRUCT &w) { w.upload_status = 2; })
                              << int(kColumnUploadStatus) << QVariant(QStringLiteral("上传失败"));
    // -1 reads as uploaded, whereas 3 in the next case gives an empty cell, so values outside 0 to
    // 2 cannot share one default.
    QTest::newRow("upload -1 uploaded") << RowWith([](WARE_LIST_STRUCT &w) { w.upload_status = -1; })
                                        << int(kColumnUploadStatus) << QVariant(QStringLiteral("已上传"));
    QTest::newRow("upload 3 empty") << RowWith([](WARE_LIST_STRUCT &w) { w.upload_status = 3; })
                                    << int(kColumnUploadStatus) << QVariant();
    QTest::newRow("error message") << Row() << int(kColumnErrorMsg) << QVariant(QStringLiteral("缺少图片"));
}

void tst_WareCellText::cellValues()
{
    QFETCH(WARE_LIST_STRUCT, ware);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    const QVariant shown = WareCellText().Value(ware, column);
    QCOMPARE(shown, value);
    // Comparing two QVariants can convert one to the other's type, so a number and its text could
    // pass as equal. The separate type check keeps numeric cells numeric.
    QCOMPARE(int(shown.type()), int(value.type()));
    // Text() has to agree with Value() for every case; an invalid QVariant becomes an empty string
    // here.
    QCOMPARE(WareCellText().Text(ware, column), value.toString());
}

void tst_WareCellText::pricesKeepTwoDecimals_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("1999") << qint64(1999) << "19.99";
    QTest::newRow("0") << qint64(0) << "0.00";
    // Amounts below one whole unit need padding on both sides of the point: 5 becomes 0.05, not
    // 0.5 or .05. The large case rules out digit grouping and exponent notation.
    QTest::newRow("5") << qint64(5) << "0.05";
    QTest::newRow("large") << qint64(123456789) << "1234567.89";
    // A negative amount gives an empty string, while 0 above is a real price and gives 0.00.
    QTest::newRow("negative") << qint64(-1) << "";
}

void tst_WareCellText::pricesKeepTwoDecimals()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(WareCellText::Price(cents), text);
}

// The guiless main creates only a QCoreApplication, so no display is needed. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_WareCellText)
#include "tst_WareCellText.moc"

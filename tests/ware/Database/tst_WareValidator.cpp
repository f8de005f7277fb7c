/*
 * Checks WareValidator without a database by handing it the function Required as its source of
 * required attributes. The item tests start from an item that passes, change a few properties by
 * name, and compare the first message reported. The attribute tests call CheckRequiredAttributes
 * directly with stored texts, and the last one looks at what AnalysisAttvalues makes of broken
 * input. Categories 7, 8 and 9 mean the same throughout: nothing required, a failed read, and two
 * required attributes.
 */
#include "WarePlugin/Database/WareValidator.h"
#include "support/LogCapture.h"

#include <QtTest>

using Zentrova::test::LogCapture;
using Zentrova::ware::database::WareValidator;
using namespace Zentrova::ware::entity;

namespace {

// Category 9 requires attribute 10 (values 100, 101) and attribute 20 (no values).
bool Required(qint64 cid, QList<qint64> &aids, QMap<qint64, QList<qint64>> &vids)
{
    // False stands for a read that failed, which must make the check fail even when values are
    // given.
    if (cid == 8)
        return false;
    if (cid == 9) {
        aids = {10, 20};
        // Attribute 20 has the single value id 0, the form used here for an attribute without
        // values to choose from.
        vids = {{10, {100, 101}}, {20, {0}}};
    }
    return true;
}

// An item that passes every check.
void MakeComplete(WareDataEntity &ware)
{
    ware.SetTitle("茶");
    ware.SetLogo("a.jpg");
    ware.SetDesc("<p>d</p>");
    ware.SetWeight(0.5);
    ware.SetLength(1);
    ware.SetWide(1);
    ware.SetHigh(1);
    // Equal prices sit exactly on the limit, so raising this one to 101 is enough to break the
    // rule.
    ware.SetQxPrice(100);
    ware.SetMarketPrice(100);
    ware.SetStockNum(3);
    ware.SetCid(7);
}

} // namespace

class tst_WareValidator : public QObject
{
    Q_OBJECT

private slots:
    void validateWare_data();
    void validateWare();
    void requiredAttributes_data();
    void requiredAttributes();
    void typedTextsOfDifferentLengthsAreLogged();
};

// An empty message means the item is valid. User type 1 is the QSF merchant: stock -5 passes there
// but fails for type 0, and pack type 6 does the opposite.
void tst_WareValidator::validateWare_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("message");

    QTest::newRow("complete") << 0 << QVariantMap() << "";
    // Title, logo and description are all wrong here, yet one message is expected, so the order of
    // the checks is part of the contract.
    QTest::newRow("blank title wins") << 0 << QVariantMap{{"title", "  "}, {"logo", ""}, {"desc", ""}}
                                      << "商品名称不能为空";
    QTest::newRow("no logo, no pictures") << 0 << QVariantMap{{"logo", ""}} << "商品主图不能为空";
    QTest::newRow("blank description") << 0 << QVariantMap{{"desc", " "}} << "商品描述不能为空";
    QTest::newRow("weight 0") << 0 << QVariantMap{{"weight", 0.0}} << "商品包装尺寸及重量不能为空且大于0";
    QTest::newRow("height 0") << 0 << QVariantMap{{"high", 0}} << "商品包装尺寸及重量不能为空且大于0";
    QTest::newRow("price above market") << 0 << QVariantMap{{"qx_price", 101}} << "岚港价必须小于或等于市场价";
    QTest::newRow("no market price") << 0 << QVariantMap{{"market_price", -1}} << "市场价和岚港价不能为空且大于0";
    // The price stays at 100 and the SKU range becomes 10 to 90, so it lies above the range
    // although it still equals the market price.
    QTest::newRow("outside SKU range") << 0 << QVariantMap{{"min_qxprice", 10}, {"max_qxprice", 90}}
                                       << "商品岚港价不能超出销售属性表中的价格范围";
    QTest::newRow("QSF: stock -5 passes") << 1 << QVariantMap{{"stock_num", -5}} << "";
    QTest::newRow("QSF: pack type 6") << 1 << QVariantMap{{"ware_pack_type", 6}} << "商品包装无效";
    QTest::newRow("QSF: size model 9") << 1 << QVariantMap{{"ware_big_small_model", 9}} << "商品件型无效";
    QTest::newRow("QSF: negative size model") << 1 << QVariantMap{{"ware_big_small_model", -1}} << "商品件型无效";
    QTest::newRow("other: pack type 6 passes") << 0 << QVariantMap{{"ware_pack_type", 6}} << "";
    QTest::newRow("other: stock -5") << 0 << QVariantMap{{"stock_num", -5}} << "库存必须大于或等于0，且小于999999999";
    // The upper limit itself is excluded: 999999998 passes, 999999999 does not.
    QTest::newRow("stock 999999998") << 5 << QVariantMap{{"stock_num", 999999998}} << "";
    QTest::newRow("stock 999999999") << 5 << QVariantMap{{"stock_num", 999999999}}
                                     << "库存必须大于或等于0，且小于999999999";
    QTest::newRow("no category") << 0 << QVariantMap{{"cid", 0}} << "岚港分类不能为空";
    QTest::newRow("required attribute missing") << 0 << QVariantMap{{"cid", 9}} << "商品属性有误";
    // Attribute 10 is met by the chosen value 101 and attribute 20 by the typed text x; either way
    // of giving a value counts.
    QTest::newRow("required given, one typed in") << 0
                                                  << QVariantMap{{"cid", 9}, {"attributes", "10:101"},
                                                                 {"input_pids", "20"}, {"input_strs", "x"}}
                                                  << "";
}

void tst_WareValidator::validateWare()
{
    QFETCH(int, userType);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, message);
    WareDataEntity ware("c1");
    MakeComplete(ware);
    // setProperty gives true for a declared property alone, so a misspelled key fails here instead
    // of silently testing an unchanged item.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        QVERIFY(ware.setProperty(it.key().toLatin1().constData(), it.value()));
    WareValidator validator(userType, Required);
    QString result;
    QCOMPARE(validator.ValidateWare(&ware, result), message.isEmpty());
    QCOMPARE(result, message);
}

void tst_WareValidator::requiredAttributes_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("pids");
    QTest::addColumn<QString>("strs");
    QTest::addColumn<bool>("result");
    QTest::newRow("no category") << qint64(0) << "" << "" << "" << false;
    QTest::newRow("nothing required") << qint64(7) << "" << "" << "" << true;
    QTest::newRow("read fails") << qint64(8) << "10:100" << "" << "" << false;
    QTest::newRow("nothing given") << qint64(9) << "" << "" << "" << false;
    QTest::newRow("both chosen") << qint64(9) << "10:100,101|20:0" << "" << "" << true;
    // Attribute 10 allows 100 and 101, so 102 does not count as a value for it.
    QTest::newRow("value not allowed") << qint64(9) << "10:102|20:0" << "" << "" << false;
    QTest::newRow("typed in only") << qint64(9) << "" << "10|20" << "a|b" << true;
    QTest::newRow("id with colon and nothing") << qint64(9) << "10:|20:0" << "" << "" << false;
    // Three ids stand against two texts, so none of the typed entries is used. Attribute 10 is met
    // by 100, but 20 is left without a value, and the check fails.
    QTest::newRow("typed lengths differ") << qint64(9) << "10:100" << "20|30|40" << "x|y" << false;
}

void tst_WareValidator::requiredAttributes()
{
    QFETCH(qint64, cid);
    QFETCH(QString, attributes);
    QFETCH(QString, pids);
    QFETCH(QString, strs);
    QFETCH(bool, result);
    WareValidator validator(0, Required);
    QCOMPARE(validator.CheckRequiredAttributes(cid, attributes, pids, strs), result);
}

void tst_WareValidator::typedTextsOfDifferentLengthsAreLogged()
{
    LogCapture log;
    QMap<qint64, QList<qint64>> values;
    QMap<qint64, QString> typed;
    // Of the first text just 10 with 1 and 2 remains: x is not a number, y is not an id, and 11
    // has no values. Three typed ids against two texts leave the typed map empty.
    WareValidator::AnalysisAttvalues(values, typed, "10:1,2,x|y:3|11", "1|2|3", "a|b");
    QCOMPARE(values, (QMap<qint64, QList<qint64>>{{10, {1, 2}}}));
    QVERIFY(typed.isEmpty());
    QVERIFY(log.Text().contains("可输入属性ID串Input_pids和可输入属性值串Input_strs解析后长度不相同"));
}

QTEST_GUILESS_MAIN(tst_WareValidator)
#include "tst_WareValidator.moc"

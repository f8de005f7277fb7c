/*
 * Checks the JSON that the add and update requests build from a ware, by calling GetParamJson
 * directly instead of sending anything. A table row gives the user type, the option type and the
 * ware's variable parts; wareJson fills the rest with fixed values, builds the text, parses it and
 * compares the members that must and must not be there. Two helpers turn short row strings into
 * SKUs and a logo path. The logo files are written once at the start, one inside the images folder
 * and one elsewhere. Member order is tested separately on the raw text.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/request/ZekWareAdd.h"
#include "WarePlugin/request/ZekWareUpdate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::WareRequestEnv;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;
using namespace Zentrova::ware::request;

namespace {

// The Base64 form of these bytes starts with /9j/, so the picture member shows whether slashes in
// it are left alone.
const QByteArray kLogo("\xff\xd8\xff\xe0-logo-bytes");
// Quotes, line breaks and a backslash in the title and description would break the JSON or change
// the text if left unescaped.
const QString kTitle = QStringLiteral("衬衫 \"夏季\"\n新款/2");
const QString kDesc = QStringLiteral("<p class=\"a\">\r\n描述\\</p>");

// attributes~price~stock~outer id, SKUs separated by ";".
void AddSkus(WareDataEntity &ware, const QString &skus)
{
    for (const QString &text : skus.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty fields are kept, so "~200~6~X" is a SKU without attributes at price 200. A text
        // with fewer than four fields would make at() run past the end.
        const QStringList fields = text.split(QLatin1Char('~'));
        WareSkuEntityPtr sku(new WareSkuEntity);
        sku->SetAttributes(fields.at(0));
        sku->SetQxPrice(fields.at(1).toLongLong());
        sku->SetStockNum(fields.at(2).toLongLong());
        sku->SetOuterId(fields.at(3));
        ware.SkuList().append(sku);
    }
}

} // namespace

class tst_WareUploadJson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wareJson_data();
    void wareJson();
    void membersKeepTheirOrder();
    void noWareGivesEmptyJson();

private:
    QString LogoPath(const QString &kind) const;

    WareRequestEnv m_env;
    QTemporaryDir m_outside;
};

void tst_WareUploadJson::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_outside.isValid());
    QVERIFY(!m_env.WriteImage(QStringLiteral("logo.jpg"), kLogo).isEmpty());
    QFile outside(m_outside.filePath(QStringLiteral("logo.jpg")));
    QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write(kLogo) > 0);
}

QString tst_WareUploadJson::LogoPath(const QString &kind) const
{
    if (kind == QLatin1String("bare"))
        return QStringLiteral("logo.jpg");
    if (kind == QLatin1String("http"))
        return QStringLiteral("HTTP://img.example.com/logo.jpg");
    // A readable file with the same bytes as the one in the images folder, so only its place can
    // keep it out of the JSON.
    if (kind == QLatin1String("outside"))
        return m_outside.filePath(QStringLiteral("logo.jpg"));
    return QString();
}

void tst_WareUploadJson::wareJson_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("optionType");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("skus");
    QTest::addColumn<QString>("outerId");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QStringList>("absent");
    const QStringList skuKeys{"sku_prices", "sku_properties", "sku_stocks"};
    // A property with several values is repeated once per value: 1001:11,12 becomes
    // 1001:11|1001:12. Option type 1 is written as onsale and 2 as offsale.
    QTest::newRow("rule A")
        << true << 0 << 1 << "1001:11,12|1002:21" << "" << "" << ""
        << QVariantMap{{"attributes", "1001:11|1001:12|1002:21"}, {"option_type", "onsale"}} << skuKeys;
    // An item without a colon, here x, is dropped, while a property with no value keeps its colon.
    QTest::newRow("rule A, empty values") << true << 0 << 2 << "1001:|x" << "" << "" << ""
                                          << QVariantMap{{"attributes", "1001:"}, {"option_type", "offsale"}}
                                          << skuKeys;
    QTest::newRow("rule A, empty") << false << 0 << 0 << "" << "" << "" << ""
                                   << QVariantMap{{"attributes", ""}} << QStringList{"option_type", "outer_id"};
    // The second SKU has no attributes and is left out of every list, so prices 100 and 5 become
    // 1.00|0.05 and the stocks 5|7. SKU outer ids take the place of W1, with a blank standing for
    // the empty one.
    QTest::newRow("sku lists") << false << 0 << 0 << "" << "1:1~100~5~O\"1;~200~6~X;1:2~5~7~" << "W1" << ""
                               << QVariantMap{{"sku_prices", "1.00|0.05"}, {"sku_properties", "1:1|1:2"},
                                              {"sku_stocks", "5|7"}, {"outer_id", "O\"1| "}}
                               << QStringList();
    // With no SKU that has attributes, the ware's own outer id is used, trimmed of its spaces.
    QTest::newRow("outer id without qualifying skus") << false << 0 << 0 << "" << "~200~6~X" << " A1 " << ""
                                                      << QVariantMap{{"outer_id", "A1"}} << skuKeys;
    // User type 1 leaves out sku_stocks even though the SKU has attributes and stock.
    QTest::newRow("QSF") << false << 1 << 0 << "" << "1:1~100~5~O" << "" << ""
                         << QVariantMap{{"is_imported", "true"}, {"is_shelf_life", "true"}, {"shelf_life_days", "30"},
                                        {"ware_big_small_model", "2"}, {"ware_pack_type", "3"},
                                        {"is_special_wet", "false"}, {"is_pay_first", "true"}}
                         << QStringList{"sku_stocks"};
    QTest::newRow("QSB") << false << 2 << 0 << "" << "" << "" << ""
                         << QVariantMap{{"is_special_wet", "false"}, {"is_pay_first", "true"}}
                         << QStringList{"is_imported", "shelf_life_days", "ware_pack_type"};
    QTest::newRow("QSAL") << false << 5 << 0 << "" << "" << "" << ""
                          << QVariantMap{{"is_pay_first", "true"}} << QStringList{"is_imported"};
    QTest::newRow("QSA") << false << 0 << 0 << "" << "" << "" << "" << QVariantMap{{"is_can_vat", "true"}}
                         << QStringList{"is_pay_first", "is_special_wet", "is_imported"};
    // A picture that is sent makes option type 0 come out as offsale; the next two rows send no
    // picture and so have no option_type.
    QTest::newRow("add, bare logo name")
        << true << 0 << 0 << "" << "" << "" << "bare"
        << QVariantMap{{"ware_image", QString::fromLatin1(kLogo.toBase64())}, {"option_type", "offsale"}}
        << QStringList();
    QTest::newRow("add, HTTP logo") << true << 0 << 0 << "" << "" << "" << "http" << QVariantMap()
                                    << QStringList{"ware_image", "option_type"};
    QTest::newRow("add, absolute logo elsewhere") << true << 0 << 0 << "" << "" << "" << "outside" << QVariantMap()
                                                  << QStringList{"ware_image", "option_type"};
    QTest::newRow("update, bare logo name") << false << 0 << 0 << "" << "" << "" << "bare" << QVariantMap()
                                            << QStringList{"ware_image", "option_type", "cid"};
}

void tst_WareUploadJson::wareJson()
{
    QFETCH(bool, add);
    QFETCH(int, userType);
    QFETCH(int, optionType);
    QFETCH(QString, attributes);
    QFETCH(QString, skus);
    QFETCH(QString, outerId);
    QFETCH(QString, logo);
    QFETCH(QVariantMap, expected);
    QFETCH(QStringList, absent);
    WareRequestEnv::SetUser(userType);
    WareDataEntity ware;
    ware.SetWareId(4401);
    ware.SetTitle(kTitle);
    ware.SetDesc(kDesc);
    ware.SetAttributes(attributes);
    ware.SetOuterId(outerId);
    ware.SetShopCategorys(QStringLiteral(" 3-4;\"5-5\" "));
    // Zero leaves cost_price out, while 100 is written as 1.00 and 5 as 0.05, since prices are
    // whole hundredths.
    ware.SetCostPrice(0);
    ware.SetMarketPrice(100);
    ware.SetQxPrice(5);
    // These are set in every row, so whether they appear in the JSON depends on the user type:
    // type 0 drops is_imported although it is true here.
    ware.SetIsCanVat(true);
    ware.SetIsImported(true);
    ware.SetIsPayFirst(true);
    ware.SetIsShelfLife(true);
    ware.SetShelfLifeDays(30);
    ware.SetWareBigSmallModel(2);
    ware.SetWarePackType(3);
    ware.SetLogo(LogoPath(logo));
    AddSkus(ware, skus);
    // The casts give both arms of the conditional one type. The request is handed only the address
    // of ware, which is declared earlier and so outlives it.
    QScopedPointer<IZekWareUpload> request(add ? static_cast<IZekWareUpload *>(new ZekWareAdd)
                                               : static_cast<IZekWareUpload *>(new ZekWareUpdate));
    request->optionType = optionType;
    request->ware = &ware;

    const QByteArray text = request->GetParamJson();

    QJsonParseError error;
    const QVariantMap json = QJsonDocument::fromJson(text, &error).object().toVariantMap();
    QVERIFY2(error.error == QJsonParseError::NoError, text.constData());
    QVERIFY(text.endsWith("}"));
    QCOMPARE(json.value("title").toString(), kTitle);
    QCOMPARE(json.value("notes").toString(), kDesc);
    QCOMPARE(json.value("shop_category").toString(), QStringLiteral("3-4;\"5-5\""));
    QVERIFY(!json.contains("cost_price"));
    QCOMPARE(json.value("market_price").toString(), QStringLiteral("1.00"));
    QCOMPARE(json.value("qx_price").toString(), QStringLiteral("0.05"));
    QCOMPARE(json.contains("ware_id"), !add);
    // Numbers and booleans go as JSON strings too, so a bare 12 or true fails here.
    for (auto it = json.cbegin(); it != json.cend(); ++it)
        QCOMPARE(it.value().type(), QVariant::String);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(json.value(it.key()).toString(), it.value().toString());
    for (const QString &key : absent)
        QVERIFY2(!json.contains(key), qPrintable(key));
    // The picture goes as its Base64 text, slashes unescaped.
    if (json.contains("ware_image"))
        QVERIFY2(text.contains("\"ware_image\":\"" + kLogo.toBase64() + '"'), text.constData());
}

void tst_WareUploadJson::membersKeepTheirOrder()
{
    // Type 1 is used because it sends the shelf life and packing members; it sends no sku_stocks,
    // so that key is not in the list below.
    WareRequestEnv::SetUser(1);
    WareDataEntity ware;
    ware.SetCid(12);
    ware.SetWeight(1.25);
    ware.SetInputPids(QStringLiteral("p1"));
    ware.SetInputStrs(QStringLiteral("s\"1"));
    ware.SetLogo(QStringLiteral("logo.jpg"));
    AddSkus(ware, QStringLiteral("1:1~100~5~A"));
    ZekWareAdd request;
    request.ware = &ware;

    const QString text = QString::fromUtf8(request.GetParamJson());

    const QStringList order{"cid", "title", "upc_code", "item_num", "length", "wide", "high", "weight",
                            "stock_num", "property_alias", "ad_content", "producter", "wrap", "pack_listing",
                            "service", "attributes", "notes", "input_pids", "input_strs", "sku_prices",
                            "sku_properties", "outer_id", "is_can_vat", "is_special_wet", "is_pay_first",
                            "is_imported", "is_appliances_card", "is_health_product", "is_serial_no",
                            "is_shelf_life", "ware_big_small_model", "ware_pack_type", "ware_image", "option_type"};
    // The search runs on the raw text because a parsed object does not keep the order. A missing
    // key gives -1, which is never above last, so absence fails too.
    int last = -1;
    for (const QString &key : order) {
        const int at = text.indexOf(QLatin1Char('"') + key + QStringLiteral("\":"));
        QVERIFY2(at > last, qPrintable(key));
        last = at;
    }
    QVERIFY(text.contains(QStringLiteral("\"weight\":\"1.25\"")));
    QVERIFY(text.contains(QStringLiteral("\"cid\":\"12\"")));
}

void tst_WareUploadJson::noWareGivesEmptyJson()
{
    ZekWareAdd add;
    ZekWareUpdate update;
    // With ware left unset the result is empty text, not an empty object.
    QCOMPARE(add.GetParamJson(), QByteArray());
    QCOMPARE(update.GetParamJson(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_WareUploadJson)
#include "tst_WareUploadJson.moc"

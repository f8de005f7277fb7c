/*
 * Feeds small tables of inputs to the static rules of WareBasisRules and compares the returned
 * texts, numbers and flags with the expected ones. QtTest runs a test slot once per row of its
 * _data twin, and the slot fetches the columns by name. The first pair runs three checks over a
 * form that starts valid, so a message comes from what the row changed; the other pairs hand
 * values straight to the rules. No state outlives a row, so the tests need no setup and can run in
 * any order.
 */
#include "WarePlugin/commands/WareBasisRules.h"

#include <QtTest>

using Zentrova::ware::WareBasisRules;
using Zentrova::ware::entity::VenderShopCategoryEntity;
using Zentrova::ware::entity::VenderShopCategoryEntityPtr;

namespace {

// Every field valid: the rows change one thing.
WareBasisRules::Form ValidForm()
{
    WareBasisRules::Form form;
    // The price of 80 lies below the market price of 100, so the comparison between the two stays
    // quiet until a row raises the price.
    form.cost = QStringLiteral("50");
    form.qxPrice = QStringLiteral("80");
    form.market = QStringLiteral("100");
    form.weight = QStringLiteral("0.5");
    form.length = QStringLiteral("300");
    form.wide = QStringLiteral("200");
    form.high = QStringLiteral("100");
    form.title = QStringLiteral("亚麻衬衫");
    form.category = QStringLiteral("服饰内衣>>男装>>衬衫");
    return form;
}

// The messages of the three checks, each "message[field,marked]".
QStringList Messages(const WareBasisRules::Form &form, const QString &stockText)
{
    QStringList messages;
    WareBasisRules::Problem problem;
    // Chained arg calls fill the lowest marker still left, so a message must hold no marker of its
    // own, or the field number would land inside it.
    const auto note = [&messages](const WareBasisRules::Problem &p) {
        messages << QStringLiteral("%1[%2%3]").arg(p.message).arg(p.field).arg(p.marked ? "*" : "");
    };
    // A check returns false and fills the problem. The three run whatever the earlier ones found,
    // so one form can yield up to three messages, in the order numbers, stock, required texts.
    if (!WareBasisRules::CheckNumbers(form, problem))
        note(problem);
    qint64 stock = 0;
    // A fresh problem keeps the field and mark of the previous check out of the next message.
    problem = WareBasisRules::Problem();
    if (!WareBasisRules::CheckStock(stockText, stock, problem))
        note(problem);
    problem = WareBasisRules::Problem();
    if (!WareBasisRules::CheckRequired(form, problem))
        note(problem);
    return messages;
}

// Builds one category node. fid is the id of the parent node, 0 at the top, and isParent is 0 for
// a leaf.
VenderShopCategoryEntityPtr Cat(qint64 id, qint64 fid, const char *name, int isParent)
{
    VenderShopCategoryEntityPtr cat(new VenderShopCategoryEntity);
    cat->SetId(id);
    cat->SetFid(fid);
    cat->SetName(QString::fromUtf8(name));
    cat->SetIsParent(qint16(isParent));
    return cat;
}

} // namespace

class tst_WareBasisRules : public QObject
{
    Q_OBJECT

private slots:
    void checksReportTheirMessages_data();
    void checksReportTheirMessages();
    void storedNumbersShowInTheirRanges_data();
    void storedNumbersShowInTheirRanges();
    void typedDiscountRoundsToWholeYuan_data();
    void typedDiscountRoundsToWholeYuan();
    void typedPricesBecomeHundredths_data();
    void typedPricesBecomeHundredths();
    void packageTextsKeepTheirLimit_data();
    void packageTextsKeepTheirLimit();
    void brandIsTheMarkedAttribute_data();
    void brandIsTheMarkedAttribute();
    void categoryPathHasAtMostThreeLevels_data();
    void categoryPathHasAtMostThreeLevels();
    void onlineGoodsAreTheMarketplacesStatuses_data();
    void onlineGoodsAreTheMarketplacesStatuses();
};

// The field column is a selector that the test matches by whole name, prefix or substring, so
// "qx+weight" changes two inputs at once. An empty selector leaves the form valid, which lets the
// stock rows test the stock alone.
void tst_WareBasisRules::checksReportTheirMessages_data()
{
    using F = WareBasisRules;
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("all valid") << "" << "" << "5" << QStringList();
    // An empty cost passes, while a typed 0 in the next row is refused.
    QTest::newRow("cost empty") << "cost" << "" << "5" << QStringList();
    QTest::newRow("cost 0") << "cost" << "0" << "5"
                            << QStringList{QStringLiteral("成本价为必填项且必须大于0![%1]").arg(F::CostPrice)};
    // Two inputs are bad here, 120 against a market price of 100 and an empty weight, yet one
    // message is expected: the price comparison comes before the weight, and the check stops at
    // its first problem.
    QTest::newRow("price above market, no weight")
        << "qx+weight" << "120" << "5" << QStringList{QStringLiteral("商品岚港价不能大于市场价！[0]")};
    // The limit is 0.001, not zero: 0.0009 is refused although it is positive, and 0.001 passes.
    QTest::newRow("weight 0.0009") << "weight" << "0.0009" << "5"
                                   << QStringList{QStringLiteral("重量为必填项且必须大于0![%1*]").arg(F::Weight)};
    QTest::newRow("weight 0.001") << "weight" << "0.001" << "5" << QStringList();
    // A point without digits counts as no number and gets the same message as a weight that is too
    // small.
    QTest::newRow("lone point as weight") << "weight" << "." << "5"
                                          << QStringList{QStringLiteral("重量为必填项且必须大于0![%1*]").arg(F::Weight)};
    QTest::newRow("length empty") << "length" << "" << "5"
                                  << QStringList{QStringLiteral("长为必填项且必须大于0![%1*]").arg(F::Length)};
    QTest::newRow("market empty") << "market" << "" << "5"
                                  << QStringList{QStringLiteral("市场价为必填项且必须大于0![%1*]").arg(F::MarketPrice)};
    // Blanks count as an empty title. The category is missing too, but the title is checked first
    // and ends the check.
    QTest::newRow("title of blanks, no category")
        << "title+category" << "   " << "5" << QStringList{QStringLiteral("商品名称不能为空！[%1*]").arg(F::Title)};
    QTest::newRow("no category") << "category" << "" << "5"
                                 << QStringList{QStringLiteral("岚港分类不能为空！[%1*]").arg(F::Category)};
    // Ten digits are refused and the nine digits of 999999999 pass; a negative stock has a message
    // of its own.
    QTest::newRow("stock 1000000000") << "" << "" << "1000000000"
                                      << QStringList{QStringLiteral("库存必须为9位以内的数字![%1*]").arg(F::Stock)};
    QTest::newRow("stock 999999999") << "" << "" << "999999999" << QStringList();
    QTest::newRow("stock -1") << "" << "" << "-1"
                              << QStringList{QStringLiteral("库存不能小于0![%1*]").arg(F::Stock)};
}

void tst_WareBasisRules::checksReportTheirMessages()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, stock);
    QFETCH(QStringList, messages);
    WareBasisRules::Form form = ValidForm();
    if (field == "cost")
        form.cost = text;
    if (field.startsWith("qx"))
        form.qxPrice = text;
    // The text goes to the weight when the row names the weight alone. In "qx+weight" it belongs
    // to the price, and the weight is emptied.
    if (field.contains("weight"))
        form.weight = field == "weight" ? text : QString();
    if (field == "length")
        form.length = text;
    if (field == "market")
        form.market = text;
    if (field.startsWith("title"))
        form.title = text;
    // The category is always emptied, never set to the row's text, so in "title+category" the text
    // is free for the title.
    if (field.contains("category"))
        form.category = QString();
    QCOMPARE(Messages(form, stock), messages);
}

// The converters are called while the table is built, so one slot comparing two strings can serve
// four functions with different parameter types.
void tst_WareBasisRules::storedNumbersShowInTheirRanges_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    // Stored prices are whole hundredths, so 1999 shows as 19.99. Zero leaves the text empty
    // instead of showing 0.00.
    QTest::newRow("price 0") << WareBasisRules::PriceText(0) << "";
    QTest::newRow("price 1") << WareBasisRules::PriceText(1) << "0.01";
    QTest::newRow("price 1999") << WareBasisRules::PriceText(1999) << "19.99";
    // This is the largest price shown; one hundredth more gives an empty text. Both values exceed
    // 32 bits, hence the LL suffix.
    QTest::newRow("price 99 999 999 999") << WareBasisRules::PriceText(99999999999LL) << "999999999.99";
    QTest::newRow("price 100 000 000 000") << WareBasisRules::PriceText(100000000000LL) << "";
    // Weights show three decimals, in which 0.0001 would read 0.000, so the text stays empty.
    QTest::newRow("weight 0.0001") << WareBasisRules::WeightText(0.0001) << "";
    QTest::newRow("weight 0.5") << WareBasisRules::WeightText(0.5) << "0.500";
    QTest::newRow("size 0") << WareBasisRules::SizeText(0) << "";
    QTest::newRow("size 99 999") << WareBasisRules::SizeText(99999) << "99999";
    QTest::newRow("size 100 000") << WareBasisRules::SizeText(100000) << "";
    // The discount is the price as a percentage of the market price: 8000 of 10000 gives 80. A
    // result above 100 or a market price of 0 gives an empty text.
    QTest::newRow("discount 80/100") << WareBasisRules::StoredDiscountText(8000, 10000) << "80";
    QTest::newRow("discount 120/100") << WareBasisRules::StoredDiscountText(12000, 10000) << "";
    QTest::newRow("discount without market") << WareBasisRules::StoredDiscountText(8000, 0) << "";
}

void tst_WareBasisRules::storedNumbersShowInTheirRanges()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

void tst_WareBasisRules::typedDiscountRoundsToWholeYuan_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("discount");
    QTest::newRow("80 of 100") << "80" << "100" << "80";
    QTest::newRow("120 of 100") << "120" << "100" << "";
    // The price is rounded to whole yuan before the division. 0.4 becomes 0 and gives no discount,
    // while 0.5 becomes 1, and 1 of 10 is 10 percent; unrounded it would be 5.
    QTest::newRow("0.4 of 10") << "0.4" << "10" << "";
    QTest::newRow("0.5 of 10 rounds up") << "0.5" << "10" << "10";
    QTest::newRow("no market") << "80" << "" << "";
}

void tst_WareBasisRules::typedDiscountRoundsToWholeYuan()
{
    QFETCH(QString, price);
    QFETCH(QString, market);
    QFETCH(QString, discount);
    QCOMPARE(WareBasisRules::TypedDiscountText(price, market), discount);
}

void tst_WareBasisRules::typedPricesBecomeHundredths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");
    // In binary floating point 19.99 * 100 comes out just below 1999, so a conversion that cuts
    // off the fraction would give 1998. The expected values are spelled qint64 because QtTest
    // demands the exact type of the column.
    QTest::newRow("19.99") << "19.99" << qint64(1999);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("lone point") << "." << qint64(0);
    QTest::newRow("largest") << "999999999.99" << qint64(99999999999LL);
}

void tst_WareBasisRules::typedPricesBecomeHundredths()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    QCOMPARE(WareBasisRules::PriceCents(text), cents);
}

// A text keeps at most 100 characters. The excess is cut from just before the cursor, where the
// new input ended, so the text that was there before survives.
void tst_WareBasisRules::packageTextsKeepTheirLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("newCursor");
    const QString ninety(90, QLatin1Char('a'));
    const QString pasted = QStringLiteral("0123456789") + QString(20, QLatin1Char('x'));
    QTest::newRow("100 stay") << QString(100, QLatin1Char('a')) << 100 << QString(100, QLatin1Char('a')) << 100;
    QTest::newRow("101st typed at the end") << QString(100, QLatin1Char('a')) + "b" << 101
                                            << QString(100, QLatin1Char('a')) << 100;
    // 90 + 30 = 120 characters are 20 too many. The 20 before cursor 120 go, the first ten pasted
    // ones stay, and the cursor ends at 120 - 20 = 100.
    QTest::newRow("30 pasted into 90") << ninety + pasted << 120 << ninety + "0123456789" << 100;
    // The same cut in front of older text: the cursor moves from 30 to 10 and the ninety
    // characters behind it are untouched.
    QTest::newRow("30 pasted at the start") << pasted + ninety << 30 << "0123456789" + ninety << 10;
}

void tst_WareBasisRules::packageTextsKeepTheirLimit()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, newCursor);
    // No row expects -1, so a cursor that is never written back is noticed.
    int movedTo = -1;
    QCOMPARE(WareBasisRules::LimitedText(text, cursor, movedTo), kept);
    QCOMPARE(movedTo, newCursor);
}

void tst_WareBasisRules::brandIsTheMarkedAttribute_data()
{
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<qint64>("aid");
    QTest::newRow("marked") << QStringList{"erpAttType:kzsx;brand:1;"} << qint64(1);
    // The type is compared without regard to case, and the closing semicolon may be missing.
    QTest::newRow("upper case") << QStringList{"erpAttType:KZSX;brand:1"} << qint64(1);
    QTest::newRow("no brand key") << QStringList{"erpAttType:kzsx;"} << qint64(0);
    QTest::newRow("other type") << QStringList{"erpAttType:xssx;brand:1;"} << qint64(0);
    QTest::newRow("second of two") << QStringList{"", "erpAttType:kzsx;brand:1;"} << qint64(2);
    // A piece with two colons is not a key with a value, so the type is not recognised.
    QTest::newRow("three pieces") << QStringList{"erpAttType:kzsx:x;brand:1;"} << qint64(0);
    QTest::newRow("none") << QStringList() << qint64(0);
}

void tst_WareBasisRules::brandIsTheMarkedAttribute()
{
    QFETCH(QStringList, features);
    QFETCH(qint64, aid);
    QMap<qint64, QString> byAid;
    // Ids start at 1 because 0 is the answer for no brand.
    for (int i = 0; i < features.size(); ++i)
        byAid.insert(i + 1, features.at(i));
    QCOMPARE(WareBasisRules::BrandAid(byAid), aid);
}

void tst_WareBasisRules::categoryPathHasAtMostThreeLevels_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("path");
    QTest::newRow("leaf of three levels") << qint64(1355) << "服饰内衣>>男装>>衬衫";
    // The chain from the leaf is 9, 8, 1342, 1315. The three levels nearest the leaf are kept and
    // the topmost name is dropped.
    QTest::newRow("leaf of four levels") << qint64(9) << "男装>>衬衫>>长袖";
    // A path is given for a leaf only; a category that has children yields an empty text, like an
    // unknown id.
    QTest::newRow("id of a parent") << qint64(1342) << "";
    QTest::newRow("unknown id") << qint64(77) << "";
}

void tst_WareBasisRules::categoryPathHasAtMostThreeLevels()
{
    QFETCH(qint64, cid);
    QFETCH(QString, path);
    // Two nodes share one name, the leaf 1355 and the parent 8, so the path has to be followed by
    // id.
    const QList<VenderShopCategoryEntityPtr> cats{
        Cat(1315, 0, "服饰内衣", 1), Cat(1342, 1315, "男装", 1), Cat(1355, 1342, "衬衫", 0),
        Cat(8, 1342, "衬衫", 1), Cat(9, 8, "长袖", 0)};
    QCOMPARE(WareBasisRules::CategoryPath(cats, cid), path);
}

void tst_WareBasisRules::onlineGoodsAreTheMarketplacesStatuses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("online");
    for (int status : {1, 2, 4, 8, 513, 514, 516, 520, 1026, 1028})
        QTest::addRow("%d", status) << status << true;
    // 3 is refused although 1 and 2 are accepted, so the accepted values form a list and not a bit
    // mask.
    for (int status : {0, 3, 2013, 2014, 2015, -1})
        QTest::addRow("%d", status) << status << false;
}

void tst_WareBasisRules::onlineGoodsAreTheMarketplacesStatuses()
{
    QFETCH(int, status);
    QFETCH(bool, online);
    QCOMPARE(WareBasisRules::IsOnlineWare(status), online);
}

// The rules need no event loop, so no application object is created. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_WareBasisRules)
#include "tst_WareBasisRules.moc"

/*
 * Checks the short texts and text rules behind an order's details, without a window, database or
 * server: coupon lines, masked phone numbers, the invoice text split into three, the refusal of a
 * receiver text and the error line. All tests but the last come in pairs: the slot ending in _data
 * fills a table, and Qt Test then runs the slot of the same name once per row, which fetches the
 * columns by their names. No state passes from one row to the next.
 */
#include "TradePlugin/commands/OrderDetailTexts.h"
#include "TradePlugin/core/PhoneMasks.h"

#include <QtTest>

using Zentrova::trade::InvoiceTexts;
using Zentrova::trade::OrderDetailTexts;
using Zentrova::trade::PhoneMasks;
using Zentrova::utils::entity::CouponDetailEntity;
using Zentrova::utils::entity::CouponDetailEntityPtr;

// A coupon as type and price, the price in hundredths: 500 is shown as 5.00. The typedef is needed
// because the macro below takes one argument, and the comma inside QPair<QString, int> would split
// it in two.
typedef QList<QPair<QString, int>> Coupons;
Q_DECLARE_METATYPE(Coupons)

class tst_OrderDetailTexts : public QObject
{
    Q_OBJECT

private slots:
    void couponLines_data();
    void couponLines();
    void masks_data();
    void masks();
    void invoiceSplits_data();
    void invoiceSplits();
    void receiverTextProblems_data();
    void receiverTextProblems();
    void errorLineEscapesItsText();
};

void tst_OrderDetailTexts::couponLines_data()
{
    QTest::addColumn<Coupons>("coupons");
    QTest::addColumn<QString>("lines");
    QTest::newRow("none") << Coupons() << QString();
    QTest::newRow("one") << Coupons{{QStringLiteral("满减"), 500}} << QStringLiteral("满减:5.00");
    // Blanks around the type are trimmed, and \r\n stands between two lines but not after the
    // last.
    QTest::newRow("two") << Coupons{{QStringLiteral("满减"), 500}, {QStringLiteral(" 京券 "), 1999}}
                         << QStringLiteral("满减:5.00\r\n京券:19.99");
    // A coupon whose type is only blanks gets no line, so its 300 shows up nowhere. The price 5 is
    // padded to 0.05.
    QTest::newRow("blank type") << Coupons{{QStringLiteral("   "), 300}, {QStringLiteral("满减"), 5}}
                                << QStringLiteral("满减:0.05");
}

void tst_OrderDetailTexts::couponLines()
{
    QFETCH(Coupons, coupons);
    QFETCH(QString, lines);
    QList<CouponDetailEntityPtr> list;
    for (const auto &coupon : coupons) {
        CouponDetailEntityPtr entity(new CouponDetailEntity);
        entity->SetCouponType(coupon.first);
        entity->SetCouponPrice(quint32(coupon.second));
        list << entity;
    }
    QCOMPARE(OrderDetailTexts::CouponLines(list), lines);
}

void tst_OrderDetailTexts::masks_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    // From 11 characters on, the four after the first three are masked and the rest stays: abc,
    // four stars, hijk. The next row has 13 characters and so keeps six at its end.
    QTest::newRow("mobile 11") << true << QStringLiteral("abcdefghijk") << QStringLiteral("abc****hijk");
    QTest::newRow("mobile 13") << true << QStringLiteral("+861380013800") << QStringLiteral("+86****013800");
    // A short number keeps only its first and last character; with two characters nothing lies
    // between them to mask.
    QTest::newRow("mobile 5") << true << QStringLiteral("abcde") << QStringLiteral("a***e");
    QTest::newRow("mobile 2") << true << QStringLiteral("ab") << QStringLiteral("ab");
    QTest::newRow("mobile empty") << true << QString() << QString();
    // With 12 characters, the first four and the last four stay. The two shorter rows keep two at
    // each end of 8, and one at each end of 7. The masked text is as long as the number.
    QTest::newRow("fixed 12") << false << QStringLiteral("abc-defghijk") << QStringLiteral("abc-****hijk");
    QTest::newRow("fixed 8") << false << QStringLiteral("abcdefgh") << QStringLiteral("ab****gh");
    QTest::newRow("fixed 7") << false << QStringLiteral("abcdefg") << QStringLiteral("a*****g");
    QTest::newRow("fixed empty") << false << QString() << QString();
}

void tst_OrderDetailTexts::masks()
{
    QFETCH(bool, mobile);
    QFETCH(QString, number);
    QFETCH(QString, masked);
    QCOMPARE(mobile ? PhoneMasks::Mobile(number) : PhoneMasks::FixedPhone(number), masked);
}

void tst_OrderDetailTexts::invoiceSplits_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QStringList>("texts");
    // Parts are divided by semicolons, and each keeps only what follows its label's colon.
    QTest::newRow("typed") << QStringLiteral("发票类型:普通发票;发票内容:明细;发票抬头:个人") << true
                           << QStringList{QStringLiteral("普通发票"), QStringLiteral("明细"), QStringLiteral("个人")};
    // A text that is a single part carries no type, so the type reads 无 and the whole text serves
    // as both contents and title. The empty text below follows the same rule.
    QTest::newRow("none") << QStringLiteral("不开发票") << true
                          << QStringList{QStringLiteral("无"), QStringLiteral("不开发票"), QStringLiteral("不开发票")};
    QTest::newRow("empty") << QString() << true << QStringList{QStringLiteral("无"), QString(), QString()};
    // A part without a colon gives an empty text, here the contents. Of a part with two colons
    // only the piece between them is kept, so 公司:分部 ends as 公司.
    QTest::newRow("part without colon") << QStringLiteral("发票类型:普通发票;明细;发票抬头:公司:分部") << true
                                        << QStringList{QStringLiteral("普通发票"), QString(), QStringLiteral("公司")};
    QTest::newRow("two parts") << QStringLiteral("发票类型:普通发票;发票抬头:个人") << false
                               << QStringList{QStringLiteral("旧"), QStringLiteral("旧"), QStringLiteral("旧")};
}

// Two parts leave what the labels showed.
void tst_OrderDetailTexts::invoiceSplits()
{
    QFETCH(QString, info);
    QFETCH(bool, split);
    QFETCH(QStringList, texts);
    // Filled beforehand, so that a field left alone (旧) can be told from one set to an empty text.
    InvoiceTexts invoice{QStringLiteral("旧"), QStringLiteral("旧"), QStringLiteral("旧")};
    QCOMPARE(OrderDetailTexts::SplitInvoice(info, invoice), split);
    // The extra parentheses keep the commas between the braces from being taken as further macro
    // arguments.
    QCOMPARE((QStringList{invoice.type, invoice.contents, invoice.title}), texts);
}

void tst_OrderDetailTexts::receiverTextProblems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // An inner blank and single quotes are accepted; an empty result means there is no problem.
    QTest::newRow("typed") << QStringLiteral("林 'A'") << QString();
    QTest::newRow("empty") << QString() << QStringLiteral("发件人信息不能为空");
    QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("发件人信息不能为空");
    // Asterisks are refused, so a number still in its masked form does not pass as a receiver's
    // text.
    QTest::newRow("masked") << QStringLiteral("138****0000") << QStringLiteral("收件人信息中包含非法字符");
}

void tst_OrderDetailTexts::receiverTextProblems()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QCOMPARE(OrderDetailTexts::ReceiverTextProblem(text), problem);
}

// A server's error text is shown as text, not as markup of its own.
void tst_OrderDetailTexts::errorLineEscapesItsText()
{
    // Only the passed text is escaped, its < becoming &lt;, while the image and font tags around
    // it remain markup.
    QCOMPARE(OrderDetailTexts::ErrorLine(QStringLiteral("<b>超时</b>")),
             QStringLiteral("<img src=\":/images/err.png\" width=20 height=20 />\t"
                            "<font color=red>&lt;b&gt;超时&lt;/b&gt;</font>"));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_OrderDetailTexts)
#include "tst_OrderDetailTexts.moc"

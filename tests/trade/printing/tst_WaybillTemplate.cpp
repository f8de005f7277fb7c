/*
 * Writes a small template.ini into a temporary folder, constructs a WaybillTemplate from it and
 * compares the groups, paper size and letter spacing it holds. init() rebuilds the folder before
 * each test function and data row. Set() then changes single keys, so it has to run before the
 * template is constructed. Two cases go beyond a well-formed file: a stated item count far above
 * the bound, and a folder that does not exist.
 */
#include "TradePlugin/printing/WaybillTemplate.h"
#include "TradePlugin/core/TemplateItemEntry.h"
#include "support/WaybillTemplateFixture.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::WaybillTemplateFixture;

// A waybill template's template.ini as the printers read it.
class tst_WaybillTemplate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void groupsAndPaper();
    void letterSpacing_data();
    void letterSpacing();
    void statedSizeIsBounded();
    void missingFileGivesNothing();

private:
    QString Folder() const { return m_dir.filePath("模板") + "/"; }
    void Set(const QString &key, const QVariant &value);

    QTemporaryDir m_dir;
};

void tst_WaybillTemplate::init()
{
    // m_dir lasts for the whole class, so keys that an earlier row set or removed would otherwise
    // still be in effect.
    QDir(Folder()).removeRecursively();
    const auto item = WaybillTemplateFixture::Item("otherMsg", "A", QRect(1, 2, 3, 4));
    QVERIFY(WaybillTemplateFixture::Write(Folder(), {{"OtherInfo", {item, item}}, {"Receiver", {item}}},
                                          QSizeF(100, 180.5)));
}

void tst_WaybillTemplate::Set(const QString &key, const QVariant &value)
{
    QSettings ini(Folder() + "template.ini", QSettings::IniFormat);
    // An invalid QVariant stands for an absent key: the row "missing" passes QVariant() and has
    // its key removed.
    if (value.isValid())
        ini.setValue(key, value);
    else
        ini.remove(key);
}

void tst_WaybillTemplate::groupsAndPaper()
{
    const WaybillTemplate waybill(Folder());
    QCOMPARE(waybill.otherItems.size(), 2);
    QCOMPARE(waybill.receiverItems.size(), 1);
    QVERIFY(waybill.senderItems.isEmpty());
    const TEMPLATE_ITEM_INFO &item = waybill.receiverItems.first();
    QCOMPARE(QRect(item.x, item.y, int(item.width), int(item.height)), QRect(1, 2, 3, 4));
    QVERIFY(item.show);
    QCOMPARE(item.FontName, QString("宋体"));
    QCOMPARE(waybill.width, 100.f);
    QCOMPARE(waybill.height, 180.5f);
}

void tst_WaybillTemplate::letterSpacing_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("read");
    // A stored 0 reads as 100, just as an absent key does.
    QTest::newRow("0") << QVariant("0") << 100;
    QTest::newRow("missing") << QVariant() << 100;
    QTest::newRow("150") << QVariant("150") << 150;
}

void tst_WaybillTemplate::letterSpacing()
{
    QFETCH(QVariant, stored);
    QFETCH(int, read);
    Set("Receiver/1/FontLetterSpace", stored);
    QCOMPARE(WaybillTemplate(Folder()).receiverItems.first().FontLetterSpace, read);
}

// Templates come by download and import: a size of 10^9 looped for ever.
void tst_WaybillTemplate::statedSizeIsBounded()
{
    Set("OtherInfo/size", 1000000000);
    // Keys count from 1 and the list from 0, so OtherInfo/2 comes back as otherItems.at(1), which
    // shows that real entries survive the bound.
    Set("OtherInfo/2/text", "B");
    QElapsedTimer timer;
    timer.start();
    const WaybillTemplate waybill(Folder());
    QCOMPARE(waybill.otherItems.size(), TemplateItemEntry::MaxItems);
    QCOMPARE(waybill.otherItems.at(1).text, QString("B"));
    QVERIFY(timer.elapsed() < 5000);
}

void tst_WaybillTemplate::missingFileGivesNothing()
{
    const WaybillTemplate waybill(m_dir.filePath("无此模板/"));
    QVERIFY(waybill.otherItems.isEmpty() && waybill.receiverItems.isEmpty());
    QCOMPARE(waybill.width, 0.f);
    QCOMPARE(waybill.height, 0.f);
}

QTEST_MAIN(tst_WaybillTemplate)
#include "tst_WaybillTemplate.moc"

/*
 * Compares the waybill template folders of the installed order plug-in with their sources and runs
 * the shipped number script. One test takes its rows from the folders found in the source tree, so
 * a new template is covered without a change here; the company and check-digit tests use fixed
 * rows. The check-digit test first copies the installed folder into an AwbTemplateEnv, because the
 * factory is given only a template name and has to find the script itself.
 */
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeLogisticsService.h"
#include "support/TestPaths.h"

#include <QImage>
#include <QtTest>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeLogisticsService;
using Zentrova::trade::AwbCreateFactory;
using Zentrova::trade::WaybillTemplate;

namespace {

// A file that cannot be opened reads as empty, so a missing copy differs from a source that has
// content.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Tree()
{
    return Zentrova::test::SourceDir() + QStringLiteral("/TradePlugin/waybills/");
}

QString Installed()
{
    return Zentrova::test::AppDir() + QStringLiteral("/plugin/订单管理/Templates/");
}

} // namespace

// The waybill templates the build lays into the installed order plug-in,
// against their sources in the tree.
class tst_ShippedTemplates : public QObject
{
    Q_OBJECT

private slots:
    void eachTemplate_data();
    void eachTemplate();
    void companiesAreTheSandboxs_data();
    void companiesAreTheSandboxs();
    void emsNumbersCarryTheirCheckDigit_data();
    void emsNumbersCarryTheirCheckDigit();
};

void tst_ShippedTemplates::eachTemplate_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(Tree()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong source path lists no folders and so gives no rows; asking for one known folder turns
    // that into a failure.
    QVERIFY(names.contains(QStringLiteral("邮政EMS")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// The script as shipped is the tree's byte for byte, the picture the paper's
// size at 96 dpi, and every item group holds items.
void tst_ShippedTemplates::eachTemplate()
{
    QFETCH(QString, name);
    const QString folder = Installed() + name + QLatin1Char('/');
    QCOMPARE(ReadFile(folder + "template.ini"), ReadFile(Tree() + name + "/template.ini"));
    const QByteArray plain = ReadFile(Tree() + name + "/script.js");
    // The shipped script lies scrambled in AwbEngine, and the same Scramble call turns it back
    // into the plain text.
    QCOMPARE(AwbCreateFactory::Scramble(ReadFile(folder + "AwbEngine")), plain);
    const WaybillTemplate waybill(folder);
    const QImage picture(folder + "template.jpg");
    // int() cuts the fraction: a side of 100 mm is 377.95 pixels, so the picture must have 377,
    // not 378.
    QCOMPARE(picture.size(), QSize(int(waybill.width * 96 / 25.4), int(waybill.height * 96 / 25.4)));
    QVERIFY(!waybill.senderItems.isEmpty());
    QVERIFY(!waybill.receiverItems.isEmpty());
    QVERIFY(!waybill.commodityItems.isEmpty());
    QVERIFY(!waybill.otherItems.isEmpty());
}

void tst_ShippedTemplates::companiesAreTheSandboxs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("logisticsId");
    QTest::newRow("演示快递") << QStringLiteral("演示快递") << FakeLogisticsService::DemoId;
    QTest::newRow("岚港快递") << QStringLiteral("岚港快递") << FakeLogisticsService::ExpressId;
    QTest::newRow("速达快运") << QStringLiteral("速达快运") << 3101;
    QTest::newRow("邮政EMS") << QStringLiteral("邮政EMS") << 3008;
}

void tst_ShippedTemplates::companiesAreTheSandboxs()
{
    QFETCH(QString, name);
    QFETCH(int, logisticsId);
    Zentrova::utils::IniSetting ini(Installed() + name + "/template.ini");
    QCOMPARE(ini.GetText("Info", "LogisticsId").toInt(), logisticsId);
    QCOMPARE(ini.GetText("Info", "CompanyName"), name);
}

void tst_ShippedTemplates::emsNumbersCarryTheirCheckDigit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("next");
    // With the postal weights 8, 6, 4, 2, 3, 5, 9, 7 the serial 12345678 sums to 204, which leaves
    // 6 modulo 11, and 11 - 6 = 5. The next serial, 12345679, sums to 211, leaves 2 and gets 9.
    QTest::newRow("check 5") << "EA123456785CN" << true << "EA123456799CN";
    // The next number follows from the serial, so a wrong check digit does not prevent it.
    QTest::newRow("wrong check") << "EA123456784CN" << false << "EA123456799CN";
    QTest::newRow("no CN") << "EA123456785US" << false << "";
    // Eight nines are the highest serial, so no number follows and the result is empty.
    QTest::newRow("last serial") << "EA999999995CN" << true << "";
}

// The shipped folder copied to a user the way the plug-in seeds one.
void tst_ShippedTemplates::emsNumbersCarryTheirCheckDigit()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QFETCH(QString, next);
    AwbTemplateEnv env;
    QVERIFY(QDir().mkpath(env.SystemTemplatesDir()));
    QVERIFY(Zentrova::utils::CopyDirectory(Installed(), env.SystemTemplatesDir(), true));
    AwbCreateFactory factory(QStringLiteral("邮政EMS"));
    QCOMPARE(factory.CheckValidity(number), valid);
    QCOMPARE(factory.CreateAwb(number), next);
}

QTEST_GUILESS_MAIN(tst_ShippedTemplates)
#include "tst_ShippedTemplates.moc"

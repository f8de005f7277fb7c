/*
 * Checks the rules behind the order settings by calling them directly with typed texts, user types
 * and small ini files. The decimal and range functions take text as typed, the slip papers depend
 * on the user type, and DefaultCarrier finds templates by their folders and keeps the chosen one
 * in an ini file. The file tests share one temporary folder, each working in a subfolder of its
 * own. A German default locale is set first and holds for all tests.
 */
#include "TradePlugin/commands/DecimalText.h"
#include "TradePlugin/commands/DefaultCarrier.h"
#include "TradePlugin/commands/GuaranteeRange.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "common/utils/IniSetting.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::utils::IniSetting;

namespace {

// Creates one template: a folder called name with a template.ini inside. The name is appended
// directly, so dir has to end with a slash.
bool WriteTemplate(const QString &dir, const QString &name, const QString &id, const QString &company)
{
    if (!QDir().mkpath(dir + name))
        return false;
    IniSetting ini(dir + name + QStringLiteral("/template.ini"));
    // A null id leaves the key out altogether, which is how a template without a company number is
    // made.
    if (!id.isNull())
        ini.SetValue(QStringLiteral("Info"), QStringLiteral("LogisticsId"), id);
    ini.SetValue(QStringLiteral("Info"), QStringLiteral("CompanyName"), company);
    return ini.Sync();
}

QStringList Names(const QList<CompanyTemplate> &templates)
{
    QStringList names;
    for (const CompanyTemplate &entry : templates)
        names << entry.name + QLatin1Char('=') + entry.companyName;
    // Sorted so the comparison does not depend on the sequence in which the folders are listed;
    // the expected lists have to be written in sorted order too.
    names.sort();
    return names;
}

} // namespace

// What the order settings decide without a window: the insured range's
// refusals, offsets and amounts in the C locale, the slip papers a
// merchant is offered, and the default company kept in trade.ini.
class tst_SettingsRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insuredRangeIsChecked_data();
    void insuredRangeIsChecked();
    void offsetsKeepTwoDecimals_data();
    void offsetsKeepTwoDecimals();
    void papersFollowTheUserType_data();
    void papersFollowTheUserType();
    void customPaperNamesItsSize();
    void theOtherListsOfferTheirOwnTexts();
    void companyTemplatesAreThoseNamingIt();
    void storedChoiceIsReadBack();
    void storedIdFallsBackOnTheTemplate_data();
    void storedIdFallsBackOnTheTemplate();

private:
    // Deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
};

// A comma locale must not change how amounts are read or written.
void tst_SettingsRules::initTestCase()
{
    // Changes the default for the whole process, so it has to run before the first amount is read.
    QLocale::setDefault(QLocale(QLocale::German));
}

void tst_SettingsRules::insuredRangeIsChecked_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("lower empty") << "" << "5" << "请输入金额下限。";
    QTest::newRow("lower zero") << "0" << "5" << "金额下限必须大于0。";
    QTest::newRow("upper empty") << "3" << "" << "请输入金额上限。";
    // Zero is judged by value, so 0.00 is refused just like 0.
    QTest::newRow("upper zero") << "3" << "0.00" << "金额上限必须大于0。";
    // Compared as numbers: as texts, "10" would sort before "5" and the range would pass.
    QTest::newRow("lower above upper") << "10" << "5" << "金额下限必须小于或者等于金额上限。";
    // The decimals count: cut to whole numbers, both limits would be 10 and be accepted as equal.
    QTest::newRow("decimals compared") << "10.5" << "10.25" << "金额下限必须小于或者等于金额上限。";
    QTest::newRow("equal limits") << "10" << "10" << "";
    QTest::newRow("range") << "1.5" << "200" << "";
}

void tst_SettingsRules::insuredRangeIsChecked()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, refusal);
    QCOMPARE(GuaranteeRange::Check(lower, upper), refusal);
}

void tst_SettingsRules::offsetsKeepTwoDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("one decimal") << "1.5" << "1.50";
    // What cannot be read as a number becomes 0.00 instead of an error, and so does an empty text.
    QTest::newRow("no number") << "abc" << "0.00";
    QTest::newRow("empty") << "" << "0.00";
    // Rounded to two decimals, not cut off: -2.345 becomes -2.35.
    QTest::newRow("negative") << "-2.345" << "-2.35";
    // Neither 1.50 nor 15.00: the point is the only decimal sign, whatever the default locale
    // says.
    QTest::newRow("comma is no decimal point") << "1,5" << "0.00";
    QTest::newRow("blanks around") << " 3 " << "3.00";
}

void tst_SettingsRules::offsetsKeepTwoDecimals()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(TwoDecimals(ReadDecimal(typed)), stored);
}

void tst_SettingsRules::papersFollowTheUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("custom");
    // User types 2 and 5 get two papers and no custom size; the other three get four papers and
    // may add their own.
    QTest::newRow("QSB") << 2 << QList<int>{0, 4} << false;
    QTest::newRow("QSAL") << 5 << QList<int>{0, 4} << false;
    QTest::newRow("QSA") << 0 << QList<int>{1, 2, 5, 3} << true;
    QTest::newRow("QSF") << 1 << QList<int>{1, 2, 5, 3} << true;
    QTest::newRow("overseas QSA") << 911 << QList<int>{1, 2, 5, 3} << true;
}

void tst_SettingsRules::papersFollowTheUserType()
{
    QFETCH(int, userType);
    QFETCH(QList<int>, codes);
    QFETCH(bool, custom);
    QList<int> offered;
    for (const SlipPaper &paper : SlipPapers::Fixed(userType))
        offered << paper.code;
    // Compares the sequence as well: 5 comes before 3, as the papers are offered in that order.
    QCOMPARE(offered, codes);
    QCOMPARE(SlipPapers::OffersCustom(userType), custom);
}

void tst_SettingsRules::theOtherListsOfferTheirOwnTexts()
{
    const QList<SlipPaper> picking = SlipPapers::Picking();
    QCOMPARE(picking.size(), 4);
    QCOMPARE(picking.at(1).code, 2);
    // The sizes keep their decimal point under the German locale.
    QCOMPARE(picking.at(1).text, QStringLiteral("A5配货单  210.0*148.0毫米(横向)"));
    QCOMPARE(picking.at(3).text, QStringLiteral("三联单配货单 240.0*140.0毫米"));
    const QList<SlipPaper> overseas = SlipPapers::Overseas();
    // Only the first three papers are fixed by this test, so the size check just guards the
    // indexes used below.
    QVERIFY(overseas.size() >= 3);
    QCOMPARE(overseas.at(1).text, QStringLiteral("A5  210.0*148.0毫米"));
    QCOMPARE(overseas.at(2).code, 3);
    QCOMPARE(overseas.at(2).text, QStringLiteral("三联单  240.0*140.0毫米"));
}

void tst_SettingsRules::customPaperNamesItsSize()
{
    // Whole millimetres are written with one decimal, 210 as 210.0, in the same form as the fixed
    // papers.
    const SlipPaper paper = SlipPapers::CustomPaper(QStringLiteral("我的出库单"), 210, 148);
    QCOMPARE(paper.code, SlipPapers::Custom);
    QCOMPARE(paper.text, QStringLiteral("我的出库单 210.0*148.0毫米"));
}

void tst_SettingsRules::companyTemplatesAreThoseNamingIt()
{
    const QString dir = m_dir.filePath(QStringLiteral("listed/"));
    QVERIFY(WriteTemplate(dir, QStringLiteral("甲"), QStringLiteral("467"), QStringLiteral("甲快递")));
    // Shares the id 467 under another company name, while the next template has the same company
    // name under a different id. Together they show that the id selects a template, not the name.
    QVERIFY(WriteTemplate(dir, QStringLiteral("甲_2"), QStringLiteral("467"), QStringLiteral("另一个名字")));
    QVERIFY(WriteTemplate(dir, QStringLiteral("乙"), QStringLiteral("1274"), QStringLiteral("甲快递")));
    QVERIFY(WriteTemplate(dir, QStringLiteral("无编号"), QString(), QStringLiteral("无编号快递")));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("无文件")));

    QCOMPARE(Names(DefaultCarrier::Templates(dir, 467)), (QStringList{"甲=甲快递", "甲_2=另一个名字"}));
    QCOMPARE(Names(DefaultCarrier::Templates(dir, 1274)), (QStringList{"乙=甲快递"}));
    // Id 0 collects the templates without a number: the one whose ini lacks the key and the folder
    // that has no ini at all, whose company name is then empty.
    QCOMPARE(Names(DefaultCarrier::Templates(dir, 0)), (QStringList{"无文件=", "无编号=无编号快递"}));
    QCOMPARE(Names(DefaultCarrier::Templates(dir, 5)), QStringList());
}

void tst_SettingsRules::storedChoiceIsReadBack()
{
    const QString ini = m_dir.filePath(QStringLiteral("stored/trade.ini"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("stored"))));

    // Three values in two sections: the id and the company name go to [invoice], the template's
    // own name to [express].
    QVERIFY(DefaultCarrier::Store(ini, 467, {QStringLiteral("甲_2"), QStringLiteral("甲快递")}));

    IniSetting read(ini);
    QCOMPARE(read.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsid")), QStringLiteral("467"));
    QCOMPARE(read.GetText(QStringLiteral("invoice"), QStringLiteral("logisticsname")), QStringLiteral("甲快递"));
    QCOMPARE(read.GetText(QStringLiteral("express"), QStringLiteral("expressname")), QStringLiteral("甲_2"));
    // The id kept in the file is enough, so no template folder has to be given.
    QCOMPARE(DefaultCarrier::StoredId(ini, QString()), 467);
    // The path is a folder and cannot be written as a file, so Store() has to report failure.
    QVERIFY(!DefaultCarrier::Store(m_dir.path(), 467, {QStringLiteral("甲"), QString()}));
}

void tst_SettingsRules::storedIdFallsBackOnTheTemplate_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("id");
    // A kept id wins: the template 甲 says 467, yet 1274 is returned.
    QTest::newRow("id kept") << "[invoice]\nlogisticsid=1274\n[express]\nexpressname=甲\n" << 1274;
    QTest::newRow("template's company") << "[express]\nexpressname=甲\n" << 467;
    // -1 counts as no id, so the template named under [express] is asked and gives 467.
    QTest::newRow("id -1 reads the template") << "[invoice]\nlogisticsid=-1\n[express]\nexpressname=甲\n" << 467;
    QTest::newRow("template without file") << "[express]\nexpressname=丙\n" << -1;
    // This path leads to a template that does exist, with id 9. Getting -1 therefore shows that
    // the name was refused, not that the file was missing.
    QTest::newRow("name leaving the folder") << "[express]\nexpressname=../listed/甲\n" << -1;
    QTest::newRow("nothing kept") << "[order]\ndownloadTime=\n" << -1;
}

void tst_SettingsRules::storedIdFallsBackOnTheTemplate()
{
    QFETCH(QString, content);
    QFETCH(int, id);
    const QString dir = m_dir.filePath(QStringLiteral("fallback/templates/"));
    QVERIFY(WriteTemplate(dir, QStringLiteral("甲"), QStringLiteral("467"), QStringLiteral("甲快递")));
    // The target of the row whose name leaves the folder: from templates/, ../listed/甲 ends here.
    QVERIFY(WriteTemplate(m_dir.filePath(QStringLiteral("fallback/listed/")), QStringLiteral("甲"),
                          QStringLiteral("9"), QString()));
    QFile file(m_dir.filePath(QStringLiteral("fallback/trade.ini")));
    // Every row writes the same file; truncating keeps the end of a longer earlier text from
    // remaining behind a shorter one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
    // Closed before the next call so that the text has reached the disk when StoredId() reads it.
    file.close();

    QCOMPARE(DefaultCarrier::StoredId(file.fileName(), dir), id);
    // A missing ini file gives -1 as well, even though the template folder is filled.
    QCOMPARE(DefaultCarrier::StoredId(m_dir.filePath(QStringLiteral("none.ini")), dir), -1);
}

QTEST_GUILESS_MAIN(tst_SettingsRules)
#include "tst_SettingsRules.moc"

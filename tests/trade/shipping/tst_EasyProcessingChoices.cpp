/*
 * Runs the one-step processing choices against files on disk and against plain values.
 * initTestCase fills a temporary folder with templates and a map with companies, and the template
 * tests read both. The save test writes its own ini file, looks at the raw text and then reads it
 * back through Read. The remaining tests need no files: they check which controls a company leaves
 * enabled, how an address is shortened, which numbers the remark rules accept and how the result
 * lines are worded.
 */
#include "TradePlugin/shipping/EasyProcessingChoices.h"
#include "common/utils/IniSetting.h"

#include <QtTest>

using namespace Zentrova::trade;
using Choices = EasyProcessingChoices;

namespace {

LOGISTICS_INFO Company(int id, const QString &name, bool cod)
{
    LOGISTICS_INFO company;
    company.logisticsId = id;
    company.logisticsName = name;
    company.isCod = cod;
    return company;
}

// The lines of one group of an ini file's text.
QStringList Group(const QString &text, const QString &name)
{
    // The line break is part of the header searched for, so the text after it starts at the
    // group's first key. For "[a]\nx=1\n\n[b]\ny=2\n" and the name a, the rest is cut before
    // "\n[b]" and the result is the one line x=1.
    const QString head = QStringLiteral("[%1]\n").arg(name);
    const int from = text.indexOf(head);
    if (from < 0)
        return {};
    const QString rest = text.mid(from + head.size());
    // In the last group indexOf gives -1, and left(-1) returns the whole rest, so that group runs
    // to the end of the text.
    return rest.left(rest.indexOf(QStringLiteral("\n["))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// What one-step processing offers and keeps, against real template folders
// and a real trade.ini.
class tst_EasyProcessingChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void templatesOfKnownCompanies_data();
    void templatesOfKnownCompanies();
    void savedTemplateOrTheFirst_data();
    void savedTemplateOrTheFirst();
    void controlsOfATemplate_data();
    void controlsOfATemplate();
    void addressShownUpToFiftyCharacters_data();
    void addressShownUpToFiftyCharacters();
    void remarkRules();
    void saveWritesTheSevenKeysAndReadsBack();
    void missingFileReadsAsDefaults();
    void resultLines_data();
    void resultLines();

private:
    void WriteTemplate(const QString &folder, const QByteArray &infoLines);

    // Shared by the tests and removed with the test object. The templates folder is filled once
    // and then only read, save belongs to the save test, and none must stay absent for the missing
    // file test.
    QTemporaryDir m_dir;
    Choices::LogisticsMap m_logistics;
};

void tst_EasyProcessingChoices::WriteTemplate(const QString &folder, const QByteArray &infoLines)
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("templates/") + folder));
    QFile ini(m_dir.filePath(QStringLiteral("templates/%1/template.ini").arg(folder)));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The file is flushed and closed when ini leaves scope, so the template can be read as soon as
    // this method returns.
    ini.write("[Info]\n" + infoLines);
}

void tst_EasyProcessingChoices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Each key repeats the id inside its value. The id 9999, used by a template below, is left out
    // on purpose of the lookup: it has to match no company.
    m_logistics.insert(467, Company(467, QStringLiteral("顺丰速运"), false));
    m_logistics.insert(1274, Company(1274, QStringLiteral("到付快递"), true));
    m_logistics.insert(5, Company(5, QStringLiteral("演示快递"), false));
    WriteTemplate(QStringLiteral("演示快递"), "LogisticsId=5\n");
    WriteTemplate(QStringLiteral("顺丰"), "LogisticsId=467\n");
    WriteTemplate(QStringLiteral("到付"), "LogisticsId=1274\n");
    // Neither this folder nor the next may be listed: 9999 is not in m_logistics, and the other
    // has no LogisticsId line.
    WriteTemplate(QStringLiteral("unknown company"), "LogisticsId=9999\n");
    WriteTemplate(QStringLiteral("no id"), "TemplateName=x\n");
    // Opening for writing creates an empty file beside the folders. The expected lists leave it
    // out, so a plain file must not count as a template.
    QFile stray(m_dir.filePath(QStringLiteral("templates/stray.txt")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
}

void tst_EasyProcessingChoices::templatesOfKnownCompanies_data()
{
    QTest::addColumn<bool>("cod");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QList<int>>("ids");
    // The order is not the one in which initTestCase wrote the folders: 到付 was written third but
    // comes first. Without the cash on delivery filter such companies are still listed, so 1274
    // appears in both rows.
    QTest::newRow("all known") << false << QStringList{"到付", "演示快递", "顺丰"} << QList<int>{1274, 5, 467};
    QTest::newRow("cash on delivery") << true << QStringList{"到付"} << QList<int>{1274};
}

void tst_EasyProcessingChoices::templatesOfKnownCompanies()
{
    QFETCH(bool, cod);
    QFETCH(QStringList, folders);
    QFETCH(QList<int>, ids);
    QStringList gotFolders;
    QList<int> gotIds;
    for (const Choices::Template &entry : Choices::Templates(m_dir.filePath("templates"), m_logistics, cod)) {
        gotFolders << entry.folder;
        gotIds << entry.company.logisticsId;
    }
    // Folders and ids are gathered in the same loop, so equal positions in the two lists belong to
    // the same template.
    QCOMPARE(gotFolders, folders);
    QCOMPARE(gotIds, ids);
    // With no known companies the same folders must give an empty list, whichever way cod is set.
    QVERIFY(Choices::Templates(m_dir.filePath("templates"), {}, cod).isEmpty());
}

void tst_EasyProcessingChoices::savedTemplateOrTheFirst_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("index");
    // The indexes count in the unfiltered list 到付, 演示快递, 顺丰, so a change to the templates or their
    // order changes them too.
    QTest::newRow("found later") << QStringLiteral("顺丰") << 2;
    QTest::newRow("found first") << QStringLiteral("到付") << 0;
    // A name that is not in the list gives 0, the same as a match on the first entry, so the index
    // alone does not tell whether the saved template still exists.
    QTest::newRow("gone") << QStringLiteral("删掉的模板") << 0;
    QTest::newRow("other case") << QStringLiteral("UNKNOWN") << 0;
    QTest::newRow("none saved") << QString() << 0;
}

void tst_EasyProcessingChoices::savedTemplateOrTheFirst()
{
    QFETCH(QString, saved);
    QFETCH(int, index);
    const QList<Choices::Template> templates = Choices::Templates(m_dir.filePath("templates"), m_logistics, false);
    QCOMPARE(Choices::SavedIndex(templates, saved), index);
}

void tst_EasyProcessingChoices::controlsOfATemplate_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("reminder");
    QTest::newRow("plain") << 5 << false << true << true << true << QString();
    // Cash on delivery switches off merging alone; the number and print controls stay enabled.
    QTest::newRow("cash on delivery") << 1274 << true << true << false << true
                                      << QStringLiteral("提醒：货到付款订单不能进行合并");
    QTest::newRow("SF") << 467 << false << false << false << false << QStringLiteral("提醒：暂不支持顺丰快递");
    // The id 2087 is not in m_logistics. That does not matter here, because ForTemplate is handed
    // a company built from the row.
    QTest::newRow("platform express") << 2087 << false << false << false << false
                                      << QStringLiteral("提醒：暂不支持岚港快递");
    // The unsupported company outranks cash on delivery: all three controls are off and the
    // reminder is the company's, not the one about merging.
    QTest::newRow("platform express, cash on delivery") << 2087 << true << false << false << false
                                                        << QStringLiteral("提醒：暂不支持岚港快递");
}

void tst_EasyProcessingChoices::controlsOfATemplate()
{
    QFETCH(int, id);
    QFETCH(bool, cod);
    QFETCH(bool, number);
    QFETCH(bool, merge);
    QFETCH(bool, print);
    QFETCH(QString, reminder);
    // The name is left empty, so the outcome has to come from the id and the cash on delivery
    // flag, which is given both in the company and as the second argument.
    const Choices::Controls controls = Choices::ForTemplate(Company(id, QString(), cod), cod);
    QCOMPARE(controls.numberEnabled, number);
    QCOMPARE(controls.mergeEnabled, merge);
    QCOMPARE(controls.printEnabled, print);
    QCOMPARE(controls.reminder, reminder);
}

void tst_EasyProcessingChoices::addressShownUpToFiftyCharacters_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shownLength");
    QTest::newRow("49") << 49 << 49;
    QTest::newRow("50") << 50 << 50;
    // Cut to 50 characters plus three dots, 51 becomes 53, so the shown text is longer than the
    // address it stands for.
    QTest::newRow("51") << 51 << 53;
}

void tst_EasyProcessingChoices::addressShownUpToFiftyCharacters()
{
    QFETCH(int, length);
    QFETCH(int, shownLength);
    // This character takes one UTF-16 unit, so size() equals the number of characters.
    const QString address = QString(length, QChar(0x5730));
    const QString shown = Choices::ShownAddress(address);
    QCOMPARE(shown.size(), shownLength);
    // For 49 and 50 characters left(50) is the whole address, so here the text must come back
    // unchanged.
    QCOMPARE(shown.left(50), address.left(50));
    QCOMPARE(shown.endsWith(QStringLiteral("...")), length > 50);
}

// Two separate rules, each tried with values it accepts and values it refuses: 1 against 6 for the
// first, 0 and 911 against 2 and 5 for the second.
void tst_EasyProcessingChoices::remarkRules()
{
    QVERIFY(Choices::RemarkAllowed(1));
    QVERIFY(!Choices::RemarkAllowed(6));
    QVERIFY(Choices::RemarkShown(0));
    QVERIFY(Choices::RemarkShown(911));
    QVERIFY(!Choices::RemarkShown(2));
    QVERIFY(!Choices::RemarkShown(5));
}

void tst_EasyProcessingChoices::saveWritesTheSevenKeysAndReadsBack()
{
    const QString path = m_dir.filePath("save/trade.ini");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    {
        // These six values are not set in the choice below. Finding them again after Save shows
        // that it keeps keys it does not own. The block ends this object's life before Save works
        // on the same path.
        Zentrova::utils::IniSetting ini(path);
        ini.SetValue("invoice", "printer", "PDF文件");
        ini.SetValue("invoice", "paper_type", 6);
        ini.SetValue("invoice", "paper_name", "我的出库单");
        ini.SetValue("express", "printer", "打印机乙");
        ini.SetValue("express", "horoffset", "1.5");
        ini.SetValue("express", "veroffset", "-2");
        QVERIFY(ini.Sync());
    }
    // slips is false and merge is true, the reverse of what a missing file reads as, so the
    // read-back cannot pass on those defaults.
    Choices::Choice choice;
    choice.company = Company(5, QStringLiteral("演示快递"), false);
    choice.slips = false;
    choice.printRemark = true;
    // Both padded strings test blanks: the template name must keep them, while the waybill number
    // must come back as DEMO000100.
    choice.templateName = QStringLiteral(" 演示快递 ");
    choice.merge = true;
    choice.firstWaybill = QStringLiteral(" DEMO000100 ");
    QVERIFY(Choices::Save(path, choice));

    // Reading the raw text pins the group and key names, which a round trip through Save and Read
    // alone would not.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList invoice = Group(text, "invoice");
    const QStringList express = Group(text, "express");
    // Whole lines are matched, in no set order. These four keys and the three in express make up
    // the seven.
    for (const QString &line : QStringList{"logisticsid=5", "logisticsname=演示快递", "ischecked=false", "isremark=true"})
        QVERIFY2(invoice.contains(line), qPrintable(text));
    // The quotes in the file hold the template name's outer blanks.
    for (const QString &line : QStringList{"expressname=\" 演示快递 \"", "iscombine=true", "awbno=DEMO000100"})
        QVERIFY2(express.contains(line), qPrintable(text));

    const Choices::Settings settings = Choices::Read(path);
    QCOMPARE(settings.logisticsId, 5);
    QCOMPARE(settings.logisticsName, QStringLiteral("演示快递"));
    QCOMPARE(settings.slips, false);
    QCOMPARE(settings.printRemark, true);
    QCOMPARE(settings.templateName, QStringLiteral(" 演示快递 "));
    QCOMPARE(settings.merge, true);
    QCOMPARE(settings.firstWaybill, QStringLiteral("DEMO000100"));
    QCOMPARE(settings.slipPrinter, QStringLiteral("PDF文件"));
    QCOMPARE(settings.slipPaperType, 6);
    QCOMPARE(settings.slipPaperName, QStringLiteral("我的出库单"));
    QCOMPARE(settings.waybillPrinter, QStringLiteral("打印机乙"));
    // The offsets were written as the texts "1.5" and "-2" and must come back as numbers, sign
    // included.
    QCOMPARE(settings.horOffsetMm, 1.5f);
    QCOMPARE(settings.verOffsetMm, -2.0f);
}

void tst_EasyProcessingChoices::missingFileReadsAsDefaults()
{
    const Choices::Settings settings = Choices::Read(m_dir.filePath("none/trade.ini"));
    QCOMPARE(settings.logisticsId, 0);
    QVERIFY(settings.slips);
    QVERIFY(!settings.merge);
    QVERIFY(settings.templateName.isEmpty());
    QVERIFY(settings.firstWaybill.isEmpty());
}

void tst_EasyProcessingChoices::resultLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    // The column holds the finished text, so the calls under test run while this table is being
    // built. A failure count is coloured only when it is not zero, and its tag has spaces around
    // the equals sign, unlike the merged count's.
    QTest::newRow("two refused") << Choices::StockOutLine(3, 2, false, 0)
                                 << QStringLiteral("出库成功 3 个，失败 <font color = red>2</font> 个");
    QTest::newRow("merged") << Choices::StockOutLine(3, 0, true, 3)
                            << QStringLiteral("出库成功 3 个，失败 0 个，其中合并 <font color=red>3</font> 个");
    QTest::newRow("slips") << Choices::SlipLine(2, 1)
                           << QStringLiteral("打印出库单成功 2 个，失败 <font color = red>1</font> 个");
    QTest::newRow("waybills") << Choices::WaybillLine(4, 0) << QStringLiteral("打印快递单成功 4 个，失败 0 个");
}

void tst_EasyProcessingChoices::resultLines()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

// Starts a QCoreApplication without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(tst_EasyProcessingChoices)
#include "tst_EasyProcessingChoices.moc"

/*
 * Checks that the slip printing choices survive a round trip through an ini file. The tests cover
 * the values given when nothing is stored, a write followed by a read through a second settings
 * object, and a carrier id stored as a word instead of a number. The file is also read and written
 * directly through IniSetting, which ties the test to the stored group and key names as well as to
 * the getters and setters.
 */
#include "TradePlugin/core/SlipPrintSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::trade::SlipPrintSettings;

// The slip printing's and one-step processing's choices in trade.ini, under
// the keys earlier versions wrote, so a merchant's stored choices carry over.
class tst_SlipPrintSettings : public QObject
{
    Q_OBJECT

private slots:
    void aMissingFileGivesTheDefaults();
    void choicesComeBackUntrimmedUnderTheStoredKeys();
    void companyIdIsReadAsStoredAndAsText();

private:
    // One folder serves all the tests of the class, so each test uses its own file name and sees
    // nothing another one stored.
    QTemporaryDir m_dir;
};

void tst_SlipPrintSettings::aMissingFileGivesTheDefaults()
{
    SlipPrintSettings settings(m_dir.filePath(QStringLiteral("none.ini")));
    QCOMPARE(settings.Printer(), QString());
    QCOMPARE(settings.PaperName(), QString());
    QCOMPARE(settings.PaperType(), 0);
    // Offsets are handled as text, not as numbers, so the default is the literal "0.00" and a
    // stored "-1.5" comes back without being padded to "-1.50".
    QCOMPARE(settings.HorizontalOffset(), QStringLiteral("0.00"));
    QCOMPARE(settings.VerticalOffset(), QStringLiteral("0.00"));
    QCOMPARE(settings.LogisticsId(), 0);
    QCOMPARE(settings.LogisticsIdText(), QString());
    QCOMPARE(settings.LogisticsName(), QString());
    QVERIFY(settings.PrintSlips());
    QVERIFY(!settings.PrintRemark());
}

void tst_SlipPrintSettings::choicesComeBackUntrimmedUnderTheStoredKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("trade.ini"));
    {
        // The writer lives in its own block, so it is gone before the second object opens the same
        // file and the values must come from disk.
        SlipPrintSettings settings(path);
        settings.SetPrinter(QStringLiteral(" 针式打印机 "));
        settings.SetPaperName(QStringLiteral(" 两联 "));
        settings.SetPaperType(QStringLiteral("2"));
        settings.SetOffsets(QStringLiteral("-1.5"), QStringLiteral("2.00"));
        settings.SetLogistics(467, QStringLiteral("顺丰速运"));
        // Both switches are set to the opposite of their defaults, so a write that got lost would
        // show up as the default.
        settings.SetPrintSlips(false);
        settings.SetPrintRemark(true);
        QVERIFY(settings.Sync());
    }
    SlipPrintSettings again(path);
    QCOMPARE(again.Printer(), QStringLiteral(" 针式打印机 "));
    QCOMPARE(again.PaperName(), QStringLiteral(" 两联 "));
    QCOMPARE(again.PaperType(), 2);
    QCOMPARE(again.HorizontalOffset(), QStringLiteral("-1.5"));
    QCOMPARE(again.VerticalOffset(), QStringLiteral("2.00"));
    QCOMPARE(again.LogisticsId(), 467);
    QCOMPARE(again.LogisticsName(), QStringLiteral("顺丰速运"));
    QVERIFY(!again.PrintSlips());
    QVERIFY(again.PrintRemark());

    // Reading past the settings class pins the stored names. A key renamed in both getter and
    // setter would still pass the round trip above but fail here.
    Zentrova::utils::IniSetting file(path);
    const QString group = QStringLiteral("invoice");
    QCOMPARE(SlipPrintSettings::Group, group);
    QCOMPARE(file.GetValue(group, QStringLiteral("printer")).toString(), QStringLiteral(" 针式打印机 "));
    QCOMPARE(file.GetValue(group, QStringLiteral("paper_name")).toString(), QStringLiteral(" 两联 "));
    QCOMPARE(file.GetValue(group, QStringLiteral("paper_type")).toString(), QStringLiteral("2"));
    QCOMPARE(file.GetValue(group, QStringLiteral("horoffset")).toString(), QStringLiteral("-1.5"));
    QCOMPARE(file.GetValue(group, QStringLiteral("veroffset")).toString(), QStringLiteral("2.00"));
    QCOMPARE(file.GetValue(group, QStringLiteral("logisticsid")).toInt(), 467);
    QCOMPARE(file.GetValue(group, QStringLiteral("logisticsname")).toString(), QStringLiteral("顺丰速运"));
    QVERIFY(!file.GetValue(group, QStringLiteral("ischecked")).toBool());
    QVERIFY(file.GetValue(group, QStringLiteral("isremark")).toBool());
}

// The default carrier tells a stored number from a word; out-storage reads 0 for both.
void tst_SlipPrintSettings::companyIdIsReadAsStoredAndAsText()
{
    const QString path = m_dir.filePath(QStringLiteral("company.ini"));
    {
        Zentrova::utils::IniSetting file(path);
        file.SetValue(QStringLiteral("invoice"), QStringLiteral("logisticsid"), QStringLiteral(" none "));
        QVERIFY(file.Sync());
    }
    SlipPrintSettings settings(path);
    // The id as text is trimmed, " none " giving "none", unlike the printer and paper names, which
    // keep their blanks.
    QCOMPARE(settings.LogisticsIdText(), QStringLiteral("none"));
    QCOMPARE(settings.LogisticsId(), 0);
    // The new id is visible to both getters of the same object at once, with no Sync in between.
    settings.SetLogisticsId(3101);
    QCOMPARE(settings.LogisticsIdText(), QStringLiteral("3101"));
    QCOMPARE(settings.LogisticsId(), 3101);
}

QTEST_GUILESS_MAIN(tst_SlipPrintSettings)
#include "tst_SlipPrintSettings.moc"

/*
 * Checks that the waybill print choices survive being written to an ini file and read back, and
 * what a file that does not exist yields. The round trip sets values through one object, syncs it,
 * and reads them through a second object on the same path. A last pass reads the raw keys through
 * IniSetting, so a renamed key fails even while setters and getters still agree with each other.
 */
#include "TradePlugin/core/ExpressPrintSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::trade::ExpressPrintSettings;

// The waybill printing's choices in trade.ini, under the keys earlier
// versions wrote, so a merchant's stored choices carry over.
class tst_ExpressPrintSettings : public QObject
{
    Q_OBJECT

private slots:
    void aMissingFileGivesTheDefaults();
    void choicesComeBackUntrimmedUnderTheStoredKeys();

private:
    // Shared by both tests, which keep apart by using different file names in it.
    QTemporaryDir m_dir;
};

void tst_ExpressPrintSettings::aMissingFileGivesTheDefaults()
{
    ExpressPrintSettings settings(m_dir.filePath(QStringLiteral("none.ini")));
    QCOMPARE(settings.Printer(), QString());
    // Offsets are text, and their default is "0.00" where the other texts default to empty.
    QCOMPARE(settings.HorizontalOffset(), QStringLiteral("0.00"));
    QCOMPARE(settings.VerticalOffset(), QStringLiteral("0.00"));
    QCOMPARE(settings.TemplateName(), QString());
    QVERIFY(!settings.Merge());
    QCOMPARE(settings.FirstWaybill(), QString());
}

void tst_ExpressPrintSettings::choicesComeBackUntrimmedUnderTheStoredKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("trade.ini"));
    {
        // The inner scope destroys the writing object before the same path is opened again.
        ExpressPrintSettings settings(path);
        // The blanks at both ends belong to the value; trimming on the way in or out would fail
        // the comparison.
        settings.SetPrinter(QStringLiteral(" 针式打印机 "));
        // Offsets are kept as the text given: "-1.5" must not come back as "-1.50", although the
        // default has two decimals.
        settings.SetOffsets(QStringLiteral("-1.5"), QStringLiteral("2.00"));
        settings.SetTemplateName(QStringLiteral("中通快递"));
        settings.SetMerge(true);
        settings.SetFirstWaybill(QStringLiteral("ZT100"));
        QVERIFY(settings.Sync());
    }
    ExpressPrintSettings again(path);
    QCOMPARE(again.Printer(), QStringLiteral(" 针式打印机 "));
    QCOMPARE(again.HorizontalOffset(), QStringLiteral("-1.5"));
    QCOMPARE(again.VerticalOffset(), QStringLiteral("2.00"));
    QCOMPARE(again.TemplateName(), QStringLiteral("中通快递"));
    QVERIFY(again.Merge());
    QCOMPARE(again.FirstWaybill(), QStringLiteral("ZT100"));

    Zentrova::utils::IniSetting file(path);
    const QString group = QStringLiteral("express");
    QCOMPARE(ExpressPrintSettings::Group, group);
    QCOMPARE(file.GetValue(group, QStringLiteral("printer")).toString(), QStringLiteral(" 针式打印机 "));
    QCOMPARE(file.GetValue(group, QStringLiteral("horoffset")).toString(), QStringLiteral("-1.5"));
    QCOMPARE(file.GetValue(group, QStringLiteral("veroffset")).toString(), QStringLiteral("2.00"));
    QCOMPARE(file.GetValue(group, QStringLiteral("expressname")).toString(), QStringLiteral("中通快递"));
    QVERIFY(file.GetValue(group, QStringLiteral("iscombine")).toBool());
    QCOMPARE(file.GetValue(group, QStringLiteral("awbno")).toString(), QStringLiteral("ZT100"));
}

QTEST_GUILESS_MAIN(tst_ExpressPrintSettings)
#include "tst_ExpressPrintSettings.moc"

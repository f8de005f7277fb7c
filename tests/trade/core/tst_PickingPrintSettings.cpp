/*
 * Checks that the picking list's printer and paper name survive being written by one settings
 * object and read by another, and that both are empty without a file. The raw ini keys are read as
 * well, which fixes the stored group and key names.
 */
#include "TradePlugin/core/PickingPrintSettings.h"

#include <QTemporaryDir>
#include <QtTest>

using Zentrova::trade::PickingPrintSettings;

// The picking list's choices in trade.ini, under the keys earlier versions
// wrote, so a merchant's stored choices carry over.
class tst_PickingPrintSettings : public QObject
{
    Q_OBJECT

private slots:
    void aMissingFileGivesNoChoice();
    void choicesComeBackUntrimmedUnderTheStoredKeys();

private:
    QTemporaryDir m_dir;
};

void tst_PickingPrintSettings::aMissingFileGivesNoChoice()
{
    // Nothing has written none.ini, so the answers are pure defaults.
    PickingPrintSettings settings(m_dir.filePath(QStringLiteral("none.ini")));
    QCOMPARE(settings.Printer(), QString());
    QCOMPARE(settings.PaperName(), QString());
}

void tst_PickingPrintSettings::choicesComeBackUntrimmedUnderTheStoredKeys()
{
    const QString path = m_dir.filePath(QStringLiteral("trade.ini"));
    {
        // Destroyed at the end of the inner scope, before the path is opened again.
        PickingPrintSettings settings(path);
        settings.SetPrinter(QStringLiteral("激光打印机"));
        // The outer blanks and the one inside must all come back, since the name is stored
        // untrimmed.
        settings.SetPaperName(QStringLiteral(" A4纸 1 "));
        QVERIFY(settings.Sync());
    }
    PickingPrintSettings again(path);
    QCOMPARE(again.Printer(), QStringLiteral("激光打印机"));
    QCOMPARE(again.PaperName(), QStringLiteral(" A4纸 1 "));

    Zentrova::utils::IniSetting file(path);
    const QString group = QStringLiteral("Picking");
    // The group is spelled with a capital P; the literal fails the test if the constant changes.
    QCOMPARE(PickingPrintSettings::Group, group);
    QCOMPARE(file.GetValue(group, QStringLiteral("printer")).toString(), QStringLiteral("激光打印机"));
    QCOMPARE(file.GetValue(group, QStringLiteral("paper_name")).toString(), QStringLiteral(" A4纸 1 "));
}

QTEST_GUILESS_MAIN(tst_PickingPrintSettings)
#include "tst_PickingPrintSettings.moc"

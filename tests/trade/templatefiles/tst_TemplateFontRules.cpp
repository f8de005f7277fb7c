/*
 * Checks the static rules in TemplateFontRules that a font tool bar relies on, using plain values
 * and no widgets. One group covers display: the entries of the size and spacing lists and which of
 * them is shown for an item's value. The other covers changes: a choice is compared with the
 * item's record and yields a new value only if it differs. Most tests are tables of rows, and one
 * bool column picks the size or the spacing variant of a rule.
 */
#include "TradePlugin/templatefiles/TemplateFontRules.h"

#include <QtTest>

using namespace Zentrova::trade;

namespace {

// The rows below are written against these values: "12" and "100" count as unchanged because they
// are what this record holds.
TEMPLATE_ITEM_INFO Record()
{
    TEMPLATE_ITEM_INFO record;
    record.FontName = "宋体";
    record.FontSize = 12;
    record.FontLetterSpace = 100;
    return record;
}

} // namespace

// What the template editors' font tool bar shows and which choice changes an item.
class tst_TemplateFontRules : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheirEntries();
    void shownEntryIsExactOrFirst_data();
    void shownEntryIsExactOrFirst();
    void choicesChangeOnlyOtherValues_data();
    void choicesChangeOnlyOtherValues();
    void familyChangesWhenItDiffers();
    void boldToggles_data();
    void boldToggles();
    void dialogFamilyNamesOneFont_data();
    void dialogFamilyNamesOneFont();
};

void tst_TemplateFontRules::listsHoldTheirEntries()
{
    const QStringList sizes = TemplateFontRules::SizeEntries();
    QCOMPARE(sizes.first(), QString("6"));
    QCOMPARE(sizes.last(), QString("72"));
    // With 6 at index 0, 7 at 1 and 72 at 66, the index is the size minus 6, which fits a list in
    // steps of one.
    QCOMPARE(sizes.indexOf("7"), 1);
    QCOMPARE(sizes.indexOf("72"), 66);
    QCOMPARE(TemplateFontRules::SpacingEntries(),
             QStringList({"100", "110", "120", "130", "140", "150", "160", "170", "180", "190"}));
}

void tst_TemplateFontRules::shownEntryIsExactOrFirst_data()
{
    QTest::addColumn<bool>("size");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    // A size outside the list shows the first entry, not the nearest: 73 gives 6, although 72 is
    // closer.
    QTest::newRow("5 points") << true << 5.0 << "6";
    QTest::newRow("12 points") << true << 12.0 << "12";
    QTest::newRow("72 points") << true << 72.0 << "72";
    QTest::newRow("73 points") << true << 73.0 << "6";
    QTest::newRow("105 %") << false << 105.0 << "100";
    QTest::newRow("110 %") << false << 110.0 << "110";
    QTest::newRow("190 %") << false << 190.0 << "190";
    // No rounding to a neighbour: 112.5 shows 100, not 110.
    QTest::newRow("112.5 %") << false << 112.5 << "100";
}

void tst_TemplateFontRules::shownEntryIsExactOrFirst()
{
    QFETCH(bool, size);
    QFETCH(double, value);
    QFETCH(QString, shown);

    const QStringList entries = size ? TemplateFontRules::SizeEntries() : TemplateFontRules::SpacingEntries();
    const QString text = size ? TemplateFontRules::SizeText(int(value)) : TemplateFontRules::SpacingText(value);
    // The result is used directly as an index, so ShownEntry must return a valid position even for
    // a text that isn't in the list.
    QCOMPARE(entries.at(TemplateFontRules::ShownEntry(entries, text)), shown);
    if (!size)
        QCOMPARE(TemplateFontRules::SpacingText(value, 3), QString::number(value, 'g', 3));
}

// A chosen value of 0 stands for "no change"; no row picks a real 0, so the two can't be confused.
void tst_TemplateFontRules::choicesChangeOnlyOtherValues_data()
{
    QTest::addColumn<bool>("size");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("chosen");

    QTest::newRow("same size") << true << "12" << 0;
    QTest::newRow("other size") << true << "14" << 14;
    // A cleared choice leaves the item alone instead of setting a size of 0.
    QTest::newRow("no size entry") << true << "" << 0;
    QTest::newRow("same spacing") << false << "100" << 0;
    QTest::newRow("other spacing") << false << "110" << 110;
    QTest::newRow("no spacing entry") << false << "" << 0;
}

void tst_TemplateFontRules::choicesChangeOnlyOtherValues()
{
    QFETCH(bool, size);
    QFETCH(QString, entry);
    QFETCH(int, chosen);

    const std::optional<int> value = size ? TemplateFontRules::ChosenSize(Record(), entry)
                                          : TemplateFontRules::ChosenSpacing(Record(), entry);
    QCOMPARE(value.value_or(0), chosen);
}

void tst_TemplateFontRules::familyChangesWhenItDiffers()
{
    QVERIFY(!TemplateFontRules::FamilyChanges(Record(), "宋体"));
    QVERIFY(TemplateFontRules::FamilyChanges(Record(), "黑体"));
    // Names are compared exactly: a trailing space already makes another family.
    QVERIFY(TemplateFontRules::FamilyChanges(Record(), "宋体 "));
}

// The limit lies just above 50: weights up to 50 become 75, anything heavier becomes 50. So 63
// goes down to normal and not up to bold.
void tst_TemplateFontRules::boldToggles_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("toggled");

    QTest::newRow("thin") << 0 << 75;
    QTest::newRow("normal") << 50 << 75;
    QTest::newRow("just above normal") << 51 << 50;
    QTest::newRow("demi-bold") << 63 << 50;
    QTest::newRow("bold") << 75 << 50;
}

void tst_TemplateFontRules::boldToggles()
{
    QFETCH(int, weight);
    QFETCH(int, toggled);

    QCOMPARE(TemplateFontRules::ToggledWeight(weight), toggled);
}

// The family text is split at commas and must give exactly one part. "Arial," has two parts when
// empty ones are kept, but one when they are skipped. An empty text is one part when kept and none
// when skipped, so the two modes disagree in opposite directions.
void tst_TemplateFontRules::dialogFamilyNamesOneFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("waybill");
    QTest::addColumn<bool>("slip");

    QTest::newRow("one") << "黑体" << true << true;
    QTest::newRow("two") << "Arial,Helvetica" << false << false;
    QTest::newRow("trailing comma") << "Arial," << false << true;
    QTest::newRow("empty") << "" << true << false;
}

void tst_TemplateFontRules::dialogFamilyNamesOneFont()
{
    QFETCH(QString, family);
    QFETCH(bool, waybill);
    QFETCH(bool, slip);

    // The waybill column keeps empty parts and the slip column skips them; swapping the modes
    // would flip the last two rows.
    QCOMPARE(TemplateFontRules::DialogFamilyAccepted(family, Qt::KeepEmptyParts), waybill);
    QCOMPARE(TemplateFontRules::DialogFamilyAccepted(family, Qt::SkipEmptyParts), slip);
}

QTEST_GUILESS_MAIN(tst_TemplateFontRules)
#include "tst_TemplateFontRules.moc"

/*
 * Reads the three stored attribute texts of a goods into tables, turns these into the entry
 * numbers and check marks an editor shows, writes them back and compares the result with expected
 * texts. WrittenBack() does this round trip for the data-driven tests, which also call the static
 * steps of CategoryAttributeTexts to see what lies in between. The value lists are members that no
 * test changes, so the order of the tests does not matter.
 */
#include "WarePlugin/commands/CategoryAttributeTexts.h"
#include "support/LogCapture.h"

#include <QtTest>

#include <algorithm>

using Zentrova::ware::CategoryAttributeTexts;

namespace {

// Passed to the CategoryAttributeTexts constructor; a choice added under this id is the one
// HasBrand() and BrandVid() report on.
const qint64 kBrandAid = 1004;

QList<CATEGORY_ATT_VALUE> ValuesOf(qint64 aid, const QList<qint64> &vids)
{
    QList<CATEGORY_ATT_VALUE> values;
    for (qint64 vid : vids) {
        CATEGORY_ATT_VALUE value;
        value.aid = aid;
        value.vid = vid;
        value.name = QString::number(vid);
        values << value;
    }
    return values;
}

QList<qint64> Range(qint64 first, int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

// The entries of an attributes text in a fixed order, since its readers
// take them in any order.
QStringList Sorted(const QString &attributes)
{
    QStringList entries = attributes.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

// The stored texts of a category with 1000 single choice (20000, 20001),
// 1001 multiple choice (20005-20007), 1002 and 1003 free texts, 1004 the
// brand and 1005 a multiple choice of 70 values: what the editor shows, and
// what it writes back when nothing is changed.
class tst_CategoryAttributeTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedTextsShownAndWrittenBack_data();
    void storedTextsShownAndWrittenBack();
    void unreadablePiecesAreSkipped();
    void mismatchedFreeTextsAreLogged();
    void brandValueIsTheChosenOne_data();
    void brandValueIsTheChosenOne();

private:
    // The texts as the editor writes them from what AnalysisAttvalues shows.
    CategoryAttributeTexts WrittenBack(const QString &attributes, const QString &pids, const QString &strs) const;

    QList<CATEGORY_ATT_VALUE> m_single = ValuesOf(1000, {20000, 20001});
    QList<CATEGORY_ATT_VALUE> m_multiple = ValuesOf(1001, {20005, 20006, 20007});
    QList<CATEGORY_ATT_VALUE> m_brand = ValuesOf(kBrandAid, {30001, 30002});
    // Longer than 64 values, so the data rows can check positions on both sides of that mark,
    // 50064 and 50065, as well as the last one.
    QList<CATEGORY_ATT_VALUE> m_seventy = ValuesOf(1005, Range(50001, 70));
    Zentrova::test::LogCapture m_log;
};

void tst_CategoryAttributeTexts::initTestCase()
{
    QVERIFY(m_log.IsValid());
}

// Fills both tables, works out the shown state of each attribute, then hands the vids and texts
// behind that state to a new object. A stored value that is missing from the member lists has no
// entry or box and is lost on the way.
CategoryAttributeTexts tst_CategoryAttributeTexts::WrittenBack(const QString &attributes, const QString &pids,
                                                               const QString &strs) const
{
    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, attributes, pids, strs);
    CategoryAttributeTexts written(kBrandAid);
    for (const auto &single : {m_single, m_brand}) {
        const qint64 aid = single.first().aid;
        // Entry 0 is the empty choice and the values start at 1, hence the entry - 1 below. With
        // 20001 stored, m_single gives entry 2 and at(1) leads back to 20001. Entry 0 is passed on
        // as vid 0, which writes no entry.
        const int entry = CategoryAttributeTexts::ChoiceEntry(single, values.value(aid));
        written.AddChoice(aid, entry == 0 ? 0 : single.at(entry - 1).vid);
    }
    for (const auto &multiple : {m_multiple, m_seventy}) {
        const QVector<bool> checked =
            CategoryAttributeTexts::CheckedValues(multiple, values.value(multiple.first().aid));
        QList<qint64> vids;
        for (int i = 0; i < checked.size(); ++i) {
            if (checked.at(i))
                vids << multiple.at(i).vid;
        }
        written.AddChoices(multiple.first().aid, vids);
    }
    // An id that is not in the table gives a null text, and such a text leaves its id out of the
    // written pids as well.
    written.AddText(1002, texts.value(1002));
    written.AddText(1003, texts.value(1003));
    return written;
}

void tst_CategoryAttributeTexts::storedTextsShownAndWrittenBack_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("pids");
    QTest::addColumn<QString>("strs");
    QTest::addColumn<int>("singleEntry");
    QTest::addColumn<QVector<bool>>("multipleChecked");
    QTest::addColumn<QString>("writtenAttributes");
    QTest::addColumn<QString>("writtenPids");
    QTest::addColumn<QString>("writtenStrs");

    const QVector<bool> none{false, false, false};
    const QString no;
    QTest::newRow("single and multiple") << "1000:20001|1001:20005,20007" << no << no << 2
                                         << QVector<bool>{true, false, true} << "1000:20001|1001:20005,20007" << no
                                         << no;
    // 29999 is not among the values of 1000, so entry 0 is shown and the attribute disappears when
    // written back.
    QTest::newRow("unknown value") << "1000:29999" << no << no << 0 << none << no << no << no;
    QTest::newRow("first stored value counts")
        << "1000:20000,20001" << no << no << 1 << none << "1000:20000" << no << no;
    QTest::newRow("more texts than ids") << no << "1002|1003" << QString("a|b|c") << 0 << none << no << no << no;
    QTest::newRow("one text") << no << "1002" << QString("x") << 0 << none << no << "1002" << QString("x");
    // The blank text takes its id 1002 with it, and the other one is trimmed from "  y " to "y".
    QTest::newRow("two texts, one blank")
        << no << "1002|1003" << QString(" |  y ") << 0 << none << no << "1003" << QString("y");
    QTest::newRow("texts without ids") << no << no << "x" << 0 << none << no << no << no;
    QTest::newRow("value 70 of 70") << "1005:50070" << no << no << 0 << none << "1005:50070" << no << no;
    QTest::newRow("values 1, 64, 65 and 70 of 70")
        << "1005:50001,50064,50065,50070" << no << no << 0 << none << "1005:50001,50064,50065,50070" << no << no;
}

void tst_CategoryAttributeTexts::storedTextsShownAndWrittenBack()
{
    QFETCH(QString, attributes);
    QFETCH(QString, pids);
    QFETCH(QString, strs);
    QFETCH(int, singleEntry);
    QFETCH(QVector<bool>, multipleChecked);
    QFETCH(QString, writtenAttributes);
    QFETCH(QString, writtenPids);
    QFETCH(QString, writtenStrs);

    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, attributes, pids, strs);
    QCOMPARE(CategoryAttributeTexts::ChoiceEntry(m_single, values.value(1000)), singleEntry);
    QCOMPARE(CategoryAttributeTexts::CheckedValues(m_multiple, values.value(1001)), multipleChecked);

    const CategoryAttributeTexts written = WrittenBack(attributes, pids, strs);
    // Attributes are sorted first, but pids and strs are compared as they are, since a text
    // belongs to the id at the same position.
    QCOMPARE(Sorted(written.Attributes()), Sorted(writtenAttributes));
    QCOMPARE(written.InputPids(), writtenPids);
    QCOMPARE(written.InputStrs(), writtenStrs);
}

void tst_CategoryAttributeTexts::unreadablePiecesAreSkipped()
{
    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    // The x is no number, 1000 has three parts, and the empty entry and 1002 have no colon: each
    // of these is dropped whole. In 1001 just abc goes and its neighbours stay.
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, "x:1|1000:20001:3|1001:20005,abc,20007||1002", "1002|zz",
                                              "a|b");
    QCOMPARE(values.keys(), QList<qint64>{1001});
    QCOMPARE(values.value(1001), (QList<qint64>{20005, 20007}));
    QCOMPARE(texts.value(1002), QStringLiteral("a"));
    // The unreadable id zz is read as 0 and still takes the second text.
    QCOMPARE(texts.value(0), QStringLiteral("b"));

    // The tables still hold the first result here, so this also shows that a call empties them
    // before it fills them.
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, "  ", "", "");
    QVERIFY(values.isEmpty());
    QVERIFY(texts.isEmpty());
}

void tst_CategoryAttributeTexts::mismatchedFreeTextsAreLogged()
{
    CategoryAttributeTexts::ValueTable values;
    CategoryAttributeTexts::TextTable texts;
    CategoryAttributeTexts::AnalysisAttvalues(values, texts, "", "1002|1003", "a|b|c");
    // Two ids against three texts: nothing is stored, not even the pairs that could be formed.
    QVERIFY(texts.isEmpty());
    QVERIFY(m_log.Has("INFO", "ware",
                      QStringLiteral("CategoryAttributeBrowser::AnalysisAttvalues  "
                                     "可输入属性ID串Input_pids和可输入属性值串Input_strs解析后长度不相同")));
}

void tst_CategoryAttributeTexts::brandValueIsTheChosenOne_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<qint64>("brandVid");
    QTest::addColumn<QString>("written");
    QTest::newRow("chosen") << "1004:30002|1000:20000" << qint64(30002) << "1000:20000|1004:30002";
    QTest::newRow("empty entry") << "1000:20000" << qint64(0) << "1000:20000";
}

void tst_CategoryAttributeTexts::brandValueIsTheChosenOne()
{
    QFETCH(QString, attributes);
    QFETCH(qint64, brandVid);
    QFETCH(QString, written);
    const CategoryAttributeTexts texts = WrittenBack(attributes, QString(), QString());
    // True in both rows: it tells that the brand attribute was added, not that a value was chosen.
    // With no 1004 stored, WrittenBack() adds it with vid 0, and the text gets no entry for it.
    QVERIFY(texts.HasBrand());
    QCOMPARE(texts.BrandVid(), brandVid);
    QCOMPARE(Sorted(texts.Attributes()), Sorted(written));

    CategoryAttributeTexts withoutBrand(kBrandAid);
    withoutBrand.AddChoice(1000, 20000);
    QVERIFY(!withoutBrand.HasBrand());
    QCOMPARE(withoutBrand.BrandVid(), qint64(0));
}

QTEST_GUILESS_MAIN(tst_CategoryAttributeTexts)
#include "tst_CategoryAttributeTexts.moc"

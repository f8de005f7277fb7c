/*
 * Pins down the text form of a column layout in both directions: records separated by semicolons,
 * each with column, width and an optional visibility flag. The parser is given irregular text as
 * well, to fix which records it drops and which it completes. Serialising is checked together with
 * parsing the same text back.
 */
#include "settings/ColumnLayout.h"

#include <QtTest>

using zentrova::settings::_tagColumnInfo;
using Layout = QVector<_tagColumnInfo>;

// Needed to pass layouts through the test data table, which stores its cells by metatype.
Q_DECLARE_METATYPE(Layout)

class tst_ColumnLayout : public QObject
{
    Q_OBJECT

private slots:
    void defaultRecord();
    void parse_data();
    void parse();
    void serialize_data();
    void serialize();
};

void tst_ColumnLayout::defaultRecord()
{
    // A record not filled in refers to no column, hence -1, but counts as visible.
    const _tagColumnInfo info;
    QCOMPARE(info.column, -1);
    QCOMPARE(info.width, 0);
    QVERIFY(info.visible);
}

void tst_ColumnLayout::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Layout>("layout");
    QTest::newRow("shown and hidden") << "3,120,1;0,100,0" << Layout{{3, 120, true}, {0, 100, false}};
    QTest::newRow("no flag is shown") << "5,80" << Layout{{5, 80, true}};
    // Only the flag 1 shows a column; a missing flag also does, as in the row before.
    QTest::newRow("flag other than 1 hides") << "5,80,2" << Layout{{5, 80, false}};
    QTest::newRow("extra pieces ignored") << "1,2,1,9" << Layout{{1, 2, true}};
    QTest::newRow("empty parts skipped") << "1,10;;2,20,0" << Layout{{1, 10, true}, {2, 20, false}};
    // The two empty parts are skipped and "7" has no comma, so no record remains.
    QTest::newRow("only separators and a bare number") << ";;7" << Layout();
    QTest::newRow("no comma") << "x" << Layout();
    // A comma is enough to make a record. Neither piece is a number, so both become 0, and with no
    // flag the column is shown.
    QTest::newRow("no numbers") << "a,b" << Layout{{0, 0, true}};
    QTest::newRow("empty") << "" << Layout();
}

void tst_ColumnLayout::parse()
{
    QFETCH(QString, text);
    QFETCH(Layout, layout);
    QCOMPARE(zentrova::settings::ParseColumnLayout(text), layout);
}

void tst_ColumnLayout::serialize_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("text");
    QTest::newRow("two records") << Layout{{3, 120, true}, {0, 100, false}} << "3,120,1;0,100,0";
    QTest::newRow("empty") << Layout() << "";
}

void tst_ColumnLayout::serialize()
{
    QFETCH(Layout, layout);
    QFETCH(QString, text);
    QCOMPARE(zentrova::settings::SerializeColumnLayout(layout), text);
    // Parsing the expected text must restore the layout, so nothing is lost between saving and
    // loading.
    QCOMPARE(zentrova::settings::ParseColumnLayout(text), layout);
}

QTEST_GUILESS_MAIN(tst_ColumnLayout)
#include "tst_ColumnLayout.moc"

/*
 * Fills WorkbookWriter objects with texts, numbers, merges and widths, saves them, and checks what
 * comes back through xlrd and, for some books, through the project's own BasicExcel. Reading with
 * a foreign library keeps a mistake shared by writer and reader from passing unseen. Each test
 * builds its own book and saves it in one temporary folder. The later tests press on limits:
 * record ends, cell length, FAT size, sheet bounds and a save that cannot succeed.
 */
#include "platform/basicexcel/BasicExcel.h"
#include "platform/basicexcel/WorkbookWriter.h"
#include "support/XlsFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::excel::BasicExcel;
using Zentrova::excel::WorkbookWriter;

class tst_WorkbookWriter : public QObject
{
    Q_OBJECT

private slots:
    void cellsReadBackWithXlrd();
    void latestWriteOfACellWinsInAnyOrder();
    void mergesAndWidthsReadBackWithXlrd();
    void longTextsCrossContinueRecords_data();
    void longTextsCrossContinueRecords();
    void textsPastACellAndEmojiReadBack_data();
    void textsPastACellAndEmojiReadBack();
    void largeWorkbookNeedsDifatSectors();
    void refusesPlacesOutsideTheSheet();
    void failedSaveKeepsTheOldFile();

private:
    QString Saved(const WorkbookWriter &book, const QString &name);
    // A text cell as the project's own reader gives it.
    static QString OwnReaderText(const BasicExcel &book, int row, int col);
    QTemporaryDir m_dir;
};

QString tst_WorkbookWriter::Saved(const WorkbookWriter &book, const QString &name)
{
    const QString path = m_dir.filePath(name);
    return book.Save(path) ? path : QString();
}

QString tst_WorkbookWriter::OwnReaderText(const BasicExcel &book, int row, int col)
{
    // Takes the wide text if there is one and else the Latin-1 bytes. The place must lie inside
    // the first sheet, because Cell gives null outside it.
    const auto cell = book.GetWorksheet(0)->Cell(row, col);
    return cell->GetWString().isEmpty() ? QString::fromLatin1(cell->GetString()) : cell->GetWString();
}

void tst_WorkbookWriter::cellsReadBackWithXlrd()
{
    WorkbookWriter book(3);
    QVERIFY(book.SetText(0, 0, 0, QStringLiteral("订单号")));
    QVERIFY(book.SetText(0, 0, 1, QStringLiteral("Latin é")));
    QVERIFY(book.SetNumber(0, 1, 0, 9.99));
    QVERIFY(book.SetNumber(0, 1, 1, -1234567890123.0));
    QVERIFY(book.SetText(0, 2, 1, QStringLiteral("订单号")));
    // An empty text in row 4 of the third sheet still counts as a cell, which is why that sheet
    // reads back with 5 rows while the untouched second has none.
    QVERIFY(book.SetText(2, 4, 3, QString()));
    const QJsonObject read = Zentrova::test::ReadXlsWithXlrd(Saved(book, QStringLiteral("cells.xls")));
    const QJsonArray sheets = read.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 3);
    const QJsonArray cells = sheets.at(0).toObject().value(QStringLiteral("cells")).toArray();
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells.at(0).toArray().at(0).toArray().at(1).toString(), QStringLiteral("订单号"));
    QCOMPARE(cells.at(0).toArray().at(1).toArray().at(1).toString(), QStringLiteral("Latin é"));
    QCOMPARE(cells.at(1).toArray().at(0).toArray().at(1).toDouble(), 9.99);
    QCOMPARE(cells.at(1).toArray().at(1).toArray().at(1).toDouble(), -1234567890123.0);
    QCOMPARE(cells.at(2).toArray().at(0).toArray().at(0).toInt(), 0);
    QCOMPARE(cells.at(2).toArray().at(1).toArray().at(1).toString(), QStringLiteral("订单号"));
    QCOMPARE(sheets.at(1).toObject().value(QStringLiteral("nrows")).toInt(), 0);
    QCOMPARE(sheets.at(2).toObject().value(QStringLiteral("nrows")).toInt(), 5);
}

// Cells come in any order and may be written again, a text over a number
// or the other way round: the file holds the latest of each, row by row.
void tst_WorkbookWriter::latestWriteOfACellWinsInAnyOrder()
{
    WorkbookWriter book(1);
    QVERIFY(book.SetText(0, 2, 1, QStringLiteral("written first")));
    QVERIFY(book.SetNumber(0, 0, 0, 1.0));
    QVERIFY(book.SetText(0, 0, 0, QStringLiteral("text over a number")));
    QVERIFY(book.SetText(0, 1, 0, QStringLiteral("replaced")));
    QVERIFY(book.SetNumber(0, 1, 0, 2.5));
    // Place 2,1 turns from text to number after other cells were written in between, and 2,0
    // follows although it stands to the left. Both have to read back in their own columns.
    QVERIFY(book.SetNumber(0, 2, 1, 7.0));
    QVERIFY(book.SetText(0, 2, 0, QStringLiteral("last")));
    const QJsonObject read = Zentrova::test::ReadXlsWithXlrd(Saved(book, QStringLiteral("rewritten.xls")));
    const QJsonObject sheet = read.value(QStringLiteral("sheets")).toArray().at(0).toObject();
    QCOMPARE(sheet.value(QStringLiteral("nrows")).toInt(), 3);
    const QJsonArray cells = sheet.value(QStringLiteral("cells")).toArray();
    QCOMPARE(cells.at(0).toArray().at(0).toArray().at(1).toString(), QStringLiteral("text over a number"));
    QCOMPARE(cells.at(1).toArray().at(0).toArray().at(1).toDouble(), 2.5);
    QCOMPARE(cells.at(2).toArray().at(0).toArray().at(1).toString(), QStringLiteral("last"));
    QCOMPARE(cells.at(2).toArray().at(1).toArray().at(1).toDouble(), 7.0);
}

void tst_WorkbookWriter::mergesAndWidthsReadBackWithXlrd()
{
    WorkbookWriter book(3);
    QVERIFY(book.SetText(0, 1, 0, QStringLiteral("a")));
    // Merge takes the first row and column and then the counts of rows and columns: 1, 0, 3, 1
    // covers rows 1 to 3 of column 0 and comes back as 1, 4, 0, 1. The second call covers a single
    // cell and is kept too.
    QVERIFY(book.Merge(0, 1, 0, 3, 1));
    QVERIFY(book.Merge(0, 4, 2, 1, 1));
    // Widths are in 1/256 of a character, so 20000 is about 78 characters. Column 1 gets none and
    // has to be absent from what is read.
    QVERIFY(book.SetColumnWidth(0, 0, 20000));
    QVERIFY(book.SetColumnWidth(0, 2, 2857));
    const QJsonObject read = Zentrova::test::ReadXlsLayoutWithXlrd(Saved(book, QStringLiteral("layout.xls")));
    const QJsonArray sheets = read.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 3);
    QStringList names;
    for (const QJsonValue &sheet : sheets)
        names << sheet.toObject().value(QStringLiteral("name")).toString();
    QCOMPARE(names, (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
    const QJsonObject first = sheets.at(0).toObject();
    // xlrd gives ranges with exclusive ends.
    QCOMPARE(first.value(QStringLiteral("merged")).toArray(),
             (QJsonArray{QJsonArray{1, 4, 0, 1}, QJsonArray{4, 5, 2, 3}}));
    QCOMPARE(first.value(QStringLiteral("widths")).toObject(),
             (QJsonObject{{QStringLiteral("0"), 20000}, {QStringLiteral("2"), 2857}}));
}

void tst_WorkbookWriter::longTextsCrossContinueRecords_data()
{
    // A wide text takes two bytes a character and a Latin one takes one, and the byte that tells
    // which comes again where a text goes on in a CONTINUE record, so both are tried.
    QTest::addColumn<QString>("unit");
    QTest::newRow("wide") << QStringLiteral("岚");
    QTest::newRow("latin") << QStringLiteral("x");
}

// Many texts whose characters run over the record limit, at every offset.
void tst_WorkbookWriter::longTextsCrossContinueRecords()
{
    QFETCH(QString, unit);
    WorkbookWriter book(1);
    QStringList texts;
    // Lengths run from 501 to 2685 characters, at most 5370 bytes, so a text by itself would fit
    // in a record's 8224. It is the running total that meets the limit, at shifting places in the
    // texts. The number at the end shows whether the last characters survived.
    for (int i = 0; i < 60; ++i) {
        texts << unit.repeated(500 + 37 * i) + QString::number(i);
        QVERIFY(book.SetText(0, i, 0, texts.last()));
    }
    const QString path = Saved(book, QStringLiteral("long.xls"));
    const QJsonArray cells = Zentrova::test::FirstSheetRowsWithXlrd(path);
    QCOMPARE(cells.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(cells.at(i).toArray().at(0).toArray().at(1).toString(), texts.at(i));
    // The project's own reader agrees.
    BasicExcel read;
    QVERIFY(read.Load(path));
    QCOMPARE(OwnReaderText(read, 59, 0), texts.last());
}

void tst_WorkbookWriter::textsPastACellAndEmojiReadBack_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("cells");
    const QString latin = QString(69999, QLatin1Char('x')) + QLatin1Char('!');
    QTest::newRow("70 000 characters") << QStringList{latin} << QStringList{latin.left(32767)};
    // The cut would fall between the halves of the emoji.
    const QString wide = QStringLiteral("岚").repeated(32766) + QStringLiteral("😀").repeated(20000);
    // The first emoji's halves are at 32766 and 32767, counted from 0. Keeping 32767 units, the
    // most a cell takes, would leave the first half alone, so the cut moves back to 32766.
    QTest::newRow("cut before a pair") << QStringList{wide} << QStringList{wide.left(32766)};
    // The number makes each remark different, and the 0 to 4 gifts vary the lengths, so that
    // record ends meet the texts at shifting places.
    QStringList remarks;
    for (int i = 0; i < 8000; ++i)
        remarks << QStringLiteral("买家%1留言😀请尽快发货").arg(i) + QStringLiteral("🎁").repeated(i % 5);
    QTest::newRow("8 000 emoji remarks") << remarks << remarks;
}

// Every book written opens in xlrd and in our own reader, whatever the
// texts: a longer one is cut where a cell ends, and no record ends between
// the halves of a character.
void tst_WorkbookWriter::textsPastACellAndEmojiReadBack()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, cells);
    WorkbookWriter book(1);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY(book.SetText(0, i, 0, texts.at(i)));
    const QString path = Saved(book, QStringLiteral("fitted.xls"));
    const QJsonArray rows = Zentrova::test::FirstSheetRowsWithXlrd(path);
    QCOMPARE(rows.size(), cells.size());
    BasicExcel read;
    QVERIFY(read.Load(path));
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(rows.at(i).toArray().at(0).toArray().at(1).toString(), cells.at(i));
        QCOMPARE(OwnReaderText(read, i, 0), cells.at(i));
    }
}

// Over 109 FAT sectors (about 7 MB): the FAT continues through DIFAT sectors.
void tst_WorkbookWriter::largeWorkbookNeedsDifatSectors()
{
    WorkbookWriter book(1);
    const QString filler(4000, QLatin1Char('x'));
    // The row number in front keeps the 2000 texts different. Equal ones could be held once as a
    // shared string, and the file would then stay far below the size needed.
    for (int row = 0; row < 2000; ++row)
        QVERIFY(book.SetText(0, row, 0, QString::number(row) + filler));
    QVERIFY(book.SetNumber(0, 2000, 1, 42));
    const QString path = Saved(book, QStringLiteral("large.xls"));
    // The header has room for 109 FAT sectors, each with 128 entries for sectors of 512 bytes:
    // 7143424 bytes together. The texts come to over 8000000, and this check fails if a shorter
    // filler no longer reaches the DIFAT sectors.
    QVERIFY(QFileInfo(path).size() > 128 * 109 * 512);
    BasicExcel read;
    QVERIFY(read.Load(path));
    QCOMPARE(read.GetWorksheet(0)->GetTotalRows(), 2001);
    QCOMPARE(read.GetWorksheet(0)->Cell(2000, 1)->GetDouble(), 42.0);
    const QJsonArray cells = Zentrova::test::FirstSheetRowsWithXlrd(path);
    QCOMPARE(cells.size(), 2001);
    QCOMPARE(cells.at(1999).toArray().at(0).toArray().at(1).toString(), QStringLiteral("1999") + filler);
    QCOMPARE(cells.at(2000).toArray().at(1).toArray().at(1).toDouble(), 42.0);
}

void tst_WorkbookWriter::refusesPlacesOutsideTheSheet()
{
    WorkbookWriter book(3);
    // Rows 0 to 65535, columns 0 to 255 and, in this book, sheets 0 to 2 are inside. The corner
    // itself must be accepted, so that the refusals next to it prove the exact bounds.
    QVERIFY(book.SetText(0, 65535, 255, QStringLiteral("last")));
    QVERIFY(!book.SetText(0, 65536, 0, QStringLiteral("x")));
    QVERIFY(!book.SetNumber(0, 0, 256, 1));
    QVERIFY(!book.SetNumber(3, 0, 0, 1));
    // Starts in the last row but would end one row below it; the next call covers no rows.
    QVERIFY(!book.Merge(0, 65535, 0, 2, 1));
    QVERIFY(!book.Merge(0, 0, 0, 0, 1));
    QVERIFY(!book.SetColumnWidth(0, 256, 100));
}

void tst_WorkbookWriter::failedSaveKeepsTheOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("old.xls"));
    WorkbookWriter book(3);
    QVERIFY(book.Save(path));
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The folder does not exist, so Save has to return false, leave nothing at that path and not
    // touch the workbook saved before.
    QVERIFY(!book.Save(m_dir.filePath(QStringLiteral("missing/folder.xls"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing/folder.xls"))));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_GUILESS_MAIN(tst_WorkbookWriter)
#include "tst_WorkbookWriter.moc"

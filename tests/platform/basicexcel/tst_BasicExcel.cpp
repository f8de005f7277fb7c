/*
 * Loads .xls workbooks with BasicExcel and checks cells, sheet sizes and refusals against what
 * xlrd reads from the same file, or against fixed expectations. The workbooks come from the test
 * fixture, or from the project's own WorkbookWriter for the sheet-count bound, and lie in one
 * temporary folder for the whole run. Two tests hand both readings cell by cell to one shared
 * comparison and stop at its first failure. The refusal tests expect Load to return false.
 */
#include "platform/basicexcel/BasicExcel.h"
#include "platform/basicexcel/CompoundFileWriter.h"
#include "platform/basicexcel/WorkbookWriter.h"
#include "support/XlsFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using Zentrova::excel::BasicExcel;
using Zentrova::excel::BasicExcelCell;
using Zentrova::excel::BasicExcelWorksheet;

class tst_BasicExcel : public QObject
{
    Q_OBJECT

private slots:
    void everyCellEqualsXlrd_data();
    void everyCellEqualsXlrd();
    void smallWorkbookLiesInTheMiniStream();
    void cellsOutsideTheSheetAreNull();
    void sparseCellsEqualXlrd();
    void sheetCountIsBounded_data();
    void sheetCountIsBounded();
    void refusesWorkbook_data();
    void refusesWorkbook();
    void refusesBrokenChain_data();
    void refusesBrokenChain();

private:
    QString Written(const QString &kind);
    static QString CellText(const BasicExcelCell &cell);
    static void CompareCell(const BasicExcelCell *cell, const QJsonArray &expected, int row, int col);

    QTemporaryDir m_dir;
};

// Each kind is written once and then reused: the file is named after its kind and stays in m_dir,
// so a test that wants to change it must work on a copy, as refusesBrokenChain does. An empty
// string tells that writing failed.
QString tst_BasicExcel::Written(const QString &kind)
{
    const QString path = m_dir.filePath(kind + QStringLiteral(".xls"));
    if (!QFile::exists(path) && !Zentrova::test::WriteXlsKind(kind, path))
        return QString();
    return path;
}

QString tst_BasicExcel::CellText(const BasicExcelCell &cell)
{
    return cell.ResultType() == BasicExcelCell::STRING ? QString::fromLatin1(cell.GetString()) : cell.GetWString();
}

// xlrd's types: 0 empty, 1 text, 2 number, 4 boolean, 6 blank.
void tst_BasicExcel::CompareCell(const BasicExcelCell *cell, const QJsonArray &expected, int row, int col)
{
    const QByteArray where = QStringLiteral("cell %1,%2").arg(row).arg(col).toUtf8();
    // A failed check returns from this helper alone, so callers ask QTest::currentTestFailed()
    // after each call.
    QVERIFY2(cell, where.constData());
    const int kind = cell->ResultType();
    switch (expected.at(0).toInt()) {
    case 1:
        QVERIFY2(kind == BasicExcelCell::STRING || kind == BasicExcelCell::WSTRING, where.constData());
        QCOMPARE(CellText(*cell), expected.at(1).toString());
        break;
    case 2:
        QVERIFY2(kind == BasicExcelCell::INT || kind == BasicExcelCell::DOUBLE, where.constData());
        QCOMPARE(cell->GetDouble(), expected.at(1).toDouble());
        break;
    case 4:
        QVERIFY2(kind == BasicExcelCell::INT, where.constData());
        QCOMPARE(cell->GetInteger(), expected.at(1).toInt());
        break;
    default:
        // Types 0 and 6 both land here: a blank cell that carries only a style counts as having no
        // value, like one that is missing.
        QVERIFY2(kind == BasicExcelCell::UNDEFINED, where.constData());
    }
}

void tst_BasicExcel::everyCellEqualsXlrd_data()
{
    QTest::addColumn<QString>("kind");
    // How many cells have to report FORMULA as their Type(). It is zero for workbooks without
    // formulas, so a plain cell taken for a formula fails too.
    QTest::addColumn<int>("formulas");
    // Chinese, Latin-1 and texts longer than a record; RK integers and
    // doubles, several in one record, in hundredths; booleans; styled blank
    // and missing cells.
    QTest::newRow("texts and numbers") << "texts" << 0;
    QTest::newRow("formulas with cached number, boolean and texts") << "formulas" << 5;
    QTest::newRow("2 000 rows of shared strings over CONTINUE records") << "rows" << 0;
    QTest::newRow("workbook stream in the mini stream") << "small" << 0;
    QTest::newRow("three sheets") << "three" << 0;
}

void tst_BasicExcel::everyCellEqualsXlrd()
{
    QFETCH(QString, kind);
    QFETCH(int, formulas);
    const QString path = Written(kind);
    QVERIFY(!path.isEmpty());
    const QJsonArray sheets = Zentrova::test::ReadXlsWithXlrd(path).value(QStringLiteral("sheets")).toArray();
    QVERIFY(!sheets.isEmpty());
    BasicExcel book;
    QVERIFY(book.Load(path));
    QCOMPARE(book.GetTotalWorkSheets(), sheets.size());
    int formulaCells = 0;
    for (int s = 0; s < sheets.size(); ++s) {
        const QJsonObject expected = sheets.at(s).toObject();
        const BasicExcelWorksheet *sheet = book.GetWorksheet(s);
        QVERIFY(sheet);
        QCOMPARE(sheet->GetTotalRows(), expected.value(QStringLiteral("nrows")).toInt());
        QCOMPARE(sheet->GetTotalCols(), expected.value(QStringLiteral("ncols")).toInt());
        const QJsonArray rows = expected.value(QStringLiteral("cells")).toArray();
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray row = rows.at(r).toArray();
            for (int c = 0; c < row.size(); ++c) {
                CompareCell(sheet->Cell(r, c), row.at(c).toArray(), r, c);
                if (QTest::currentTestFailed())
                    return;
                // Type() tells a formula from a plain cell, while ResultType(), used in
                // CompareCell, tells the kind of its cached value. CompareCell has already checked
                // the pointer for null, and its failure would have ended the test.
                formulaCells += sheet->Cell(r, c)->Type() == BasicExcelCell::FORMULA;
            }
        }
    }
    QCOMPARE(formulaCells, formulas);
}

void tst_BasicExcel::smallWorkbookLiesInTheMiniStream()
{
    const QString path = Written(QStringLiteral("small"));
    // Compound files keep streams shorter than 4096 bytes in the mini stream. With the whole file
    // below that size the workbook stream must be too, so Load has to find it there.
    QVERIFY(QFileInfo(path).size() < 4096);
    BasicExcel book;
    QVERIFY(book.Load(path));
    QCOMPARE(book.GetWorksheet(0)->Cell(0, 0)->GetWString(), QStringLiteral("小"));
}

void tst_BasicExcel::cellsOutsideTheSheetAreNull()
{
    BasicExcel book;
    QVERIFY(book.Load(Written(QStringLiteral("three"))));
    const BasicExcelWorksheet *sheet = book.GetWorksheet(2);
    // The third sheet has 4 rows and 3 columns: 3,2 is its last corner, while 4,0 and 0,3 lie one
    // step outside. A place inside without a value, such as 1,1, gives an UNDEFINED cell and not
    // null.
    QVERIFY(sheet->Cell(3, 2));
    QVERIFY(sheet->Cell(1, 1));
    QCOMPARE(sheet->Cell(1, 1)->Type(), int(BasicExcelCell::UNDEFINED));
    QVERIFY(!sheet->Cell(4, 0));
    QVERIFY(!sheet->Cell(0, 3));
    QVERIFY(!sheet->Cell(-1, 0));
    QVERIFY(!book.GetWorksheet(3));
    book.Close();
    QCOMPARE(book.GetTotalWorkSheets(), 0);
}

// Rows with gaps before and between them, cells out of their columns'
// places, and one Latin-1 text in many cells, held once.
void tst_BasicExcel::sparseCellsEqualXlrd()
{
    QJsonArray cells;
    // Rows 2, 5, 8 up to 38 get a text in column row % 7, which is 2, 5, 1 and so on, and a number
    // in column 9: 3.0 in row 2, 7.5 in row 5.
    for (int row = 2; row < 40; row += 3) {
        cells.append(QJsonArray{row, row % 7, QStringLiteral("café")});
        cells.append(QJsonArray{row, 9, row * 1.5});
    }
    cells.append(QJsonArray{1000, 0, QStringLiteral("café")});
    const QString path = m_dir.filePath(QStringLiteral("sparse.xls"));
    // One sheet: braces around an array alone copy it with some compilers.
    QJsonArray sheets;
    sheets.append(cells);
    QVERIFY(Zentrova::test::WriteXls(path, sheets));
    const QJsonArray rows = Zentrova::test::FirstSheetRowsWithXlrd(path);
    BasicExcel book;
    QVERIFY(book.Load(path));
    const BasicExcelWorksheet *sheet = book.GetWorksheet(0);
    QCOMPARE(sheet->GetTotalRows(), rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).toArray().size(); ++c) {
            CompareCell(sheet->Cell(r, c), rows.at(r).toArray().at(c).toArray(), r, c);
            if (QTest::currentTestFailed())
                return;
        }
    }
    QCOMPARE(sheet->Cell(1000, 0)->Type(), int(BasicExcelCell::STRING));
    // The addresses are compared, not the characters: equal ones mean that both cells share one
    // text buffer. Row 2 has its text in column 2, as 2 % 7 is 2.
    QCOMPARE(sheet->Cell(1000, 0)->GetWString().constData(), sheet->Cell(2, 2)->GetWString().constData());
}

void tst_BasicExcel::sheetCountIsBounded_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("read");
    QTest::newRow("the most sheets") << BasicExcel::kMaxSheets << true;
    QTest::newRow("one sheet more") << BasicExcel::kMaxSheets + 1 << false;
}

void tst_BasicExcel::sheetCountIsBounded()
{
    QFETCH(int, sheets);
    QFETCH(bool, read);
    const QString path = m_dir.filePath(QStringLiteral("sheets%1.xls").arg(sheets));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Zentrova::excel::CompoundFileWriter::Build(Zentrova::excel::WorkbookWriter(sheets).WorkbookStream()));
    file.close();
    BasicExcel book;
    QCOMPARE(book.Load(path), read);
    // A refused workbook leaves no sheets behind, not even the kMaxSheets that would have fitted.
    QCOMPARE(book.GetTotalWorkSheets(), read ? sheets : 0);
}

void tst_BasicExcel::refusesWorkbook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("encrypted") << "encrypted";
    QTest::newRow("shared-string count past the stream") << "hugecount";
    QTest::newRow("column past 255") << "widecolumn";
    QTest::newRow("MULBLANK naming more places than it holds") << "claimingblanks";
}

void tst_BasicExcel::refusesWorkbook()
{
    QFETCH(QString, kind);
    BasicExcel book;
    QVERIFY(!book.Load(Written(kind)));
    QCOMPARE(book.GetTotalWorkSheets(), 0);
}

void tst_BasicExcel::refusesBrokenChain_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("cut in half") << "cut";
    QTest::newRow("stream's chain loops") << "loop";
    QTest::newRow("stream's chain points past the file") << "outside";
    QTest::newRow("missing file") << "missing";
}

// The "texts" workbook is written by xlwt with 512-byte sectors, its FAT in
// the sector the header's first DIFAT entry names.
void tst_BasicExcel::refusesBrokenChain()
{
    QFETCH(QString, damage);
    QFile file(Written(QStringLiteral("texts")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    uchar *data = reinterpret_cast<uchar *>(bytes.data());
    const quint32 fatSector = qFromLittleEndian<quint32>(data + 0x4C);
    // Offset 0x30 names the directory's first sector. The header takes the first 512 bytes, so
    // sector n begins at (n + 1) * 512.
    const quint32 directory = qFromLittleEndian<quint32>(data + 0x30);
    // The first entry after the root is the workbook stream.
    const quint32 start = qFromLittleEndian<quint32>(data + (directory + 1) * 512 + 128 + 0x74);
    // A FAT entry is 4 bytes and names the sector that follows: with the FAT in sector 10 and a
    // start of 3, the link is at 11 * 512 + 12 = 5644. This needs a start below 128, the number of
    // entries in one FAT sector, and a stream of at least 4096 bytes, which lies outside the mini
    // stream.
    uchar *link = data + (fatSector + 1) * 512 + 4 * start;
    // The loop makes the first sector its own successor, so a reader that waits for the end mark
    // would not return. 0x00FFFFFF is an ordinary sector number, below the special marks, and
    // would lie 8 GiB into the file.
    if (damage == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("loop"))
        qToLittleEndian<quint32>(start, link);
    else if (damage == QLatin1String("outside"))
        qToLittleEndian<quint32>(0x00FFFFFF, link);
    const QString path = m_dir.filePath(damage + QStringLiteral(".xls"));
    QFile out(path);
    if (damage != QLatin1String("missing"))
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    BasicExcel book;
    QVERIFY(!book.Load(path));
}

QTEST_GUILESS_MAIN(tst_BasicExcel)
#include "tst_BasicExcel.moc"

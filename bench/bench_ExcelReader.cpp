// Opens a workbook of 30 000 rows x 20 columns that python3-xlwt wrote at
// build time and reads every cell as text: BasicExcel with CellToText, and
// as the reference FreeXL reading every cell's value, the two in turns;
// prints how their times compare.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/excelimport/CellText.h"
#include "platform/basicexcel/BasicExcel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <cstdio>

namespace {

const unsigned int kRows = 30000;
const int kColumns = 20;

QString &WorkbookPath()
{
    static QString path;
    return path;
}

bool ReadWithBasicExcel()
{
    Zentrova::excel::BasicExcel book;
    const Zentrova::excel::BasicExcelWorksheet *sheet = book.Load(WorkbookPath()) ? book.GetWorksheet(0) : nullptr;
    if (!sheet || sheet->GetTotalRows() != int(kRows))
        return false;
    qint64 characters = 0;
    QString text;
    for (int r = 0; r < sheet->GetTotalRows(); ++r) {
        for (int c = 0; c < sheet->GetTotalCols(); ++c) {
            Zentrova::ware::CellToText(sheet->Cell(r, c), text);
            characters += text.size();
        }
    }
    return characters > 0;
}

bool ReadWithFreeXL()
{
    static const QByteArray path = QFile::encodeName(WorkbookPath());
    const void *handle = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    qint64 cells = 0;
    if (freexl_open(path.constData(), &handle) == FREEXL_OK && freexl_select_active_worksheet(handle, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK && rows == kRows) {
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                cells += freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK && value.type != FREEXL_CELL_NULL;
            }
        }
    }
    freexl_close(handle);
    return cells == qint64(kRows) * kColumns;
}

} // namespace

// The workbook lies beside the program, as the build wrote it.
int main(int argc, char **argv)
{
    WorkbookPath() = QFileInfo(QString::fromLocal8Bit(argv[0])).dir().filePath(QStringLiteral("bench_ExcelReader.xls"));
    if (!QFile::exists(WorkbookPath())) {
        std::fprintf(stderr, "no workbook at %s\n", qPrintable(WorkbookPath()));
        return 1;
    }
    std::printf("workbook: 30000 rows x 20 columns, %.1f MB\n", QFile(WorkbookPath()).size() / 1e6);
    TurnsBench::Add("InTurns/BasicExcel-FreeXL",
                    {"30000 rows x 20 columns, BasicExcel / FreeXL", 1.5, InTurns::ThreadCpu, 10, 4},
                    &ReadWithBasicExcel, &ReadWithFreeXL);
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}

// Opens a workbook of 30 000 rows x 20 columns that python3-xlwt wrote at
// build time and reads every cell as text: BasicExcel with CellToText, and
// as the reference FreeXL reading every cell's value, the two in turns;
// prints how their times compare.

#include "BenchReport.h"
#include "InTurns.h"
#include "WarePlugin/excelimport/CellText.h"
#include "platform/basicexcel/BasicExcel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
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

InTurns g_turns;

void ReadInTurns(benchmark::State &state)
{
    for (auto _ : state) {
        g_turns = InTurns::Run(InTurns::ThreadCpu, 10, 4, &ReadWithBasicExcel, &ReadWithFreeXL);
        if (g_turns.failed)
            state.SkipWithError("a reader failed");
        state.counters["ratio"] = g_turns.Ratio();
    }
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
    benchmark::RegisterBenchmark("InTurns/BasicExcel-FreeXL", ReadInTurns)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("30000 rows x 20 columns (%.1f MB): BasicExcel and CellToText %.1f ms / FreeXL %.1f ms (median rounds "
                "of thread CPU, in turns): time ratio %.3f (target at most 1.5); halves %.3f and %.3f\n",
                QFile(WorkbookPath()).size() / 1e6, g_turns.ours, g_turns.reference, g_turns.Ratio(),
                g_turns.firstHalfRatio, g_turns.secondHalfRatio);
    BenchReport::Turns("30000 rows x 20 columns, BasicExcel / FreeXL", g_turns, 1.5);
    benchmark::Shutdown();
    return BenchReport::ExitStatus();
}

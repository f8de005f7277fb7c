// Reads one generated GB18030 goods CSV file with WareCSV (CountLines, then
// ReadLine and ParseLine for every record) and, as the reference, whole
// into memory, decoded by QTextCodec and split by a one-pass state machine;
// prints how their times compare.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/csvimport/WareCSV.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cstdio>

namespace {

const int kRecords = 30000;
const int kColumns = 24;

QString &CsvPath()
{
    static QString path;
    return path;
}

// A description of about length characters with commas, quotes and line breaks.
QString Description(int length, int seed)
{
    static const QString kPiece = QStringLiteral("橙岭保温杯，容量500ml, 材质\"食品级\"不锈钢\r\n适合办公、旅行；");
    QString text;
    text.reserve(length + kPiece.size());
    for (int i = 0; text.size() < length; ++i)
        text += kPiece + QString::number((seed + i) % 97);
    text.truncate(length);
    return text;
}

QStringList Record(int i)
{
    QStringList fields;
    for (int column = 0; column < kColumns - 1; ++column)
        fields << QStringLiteral("字段%1-%2").arg(column).arg(i);
    fields << Description(i % 300 == 0 ? 30000 : 2000, i);
    return fields;
}

bool WriteFile(const QString &path)
{
    Zentrova::ware::WareCSV csv;
    csv.SetFileName(path);
    if (!csv.Open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < kRecords; ++i) {
        if ((i > 0 && !csv.WriteLineEnd()) || !csv.WriteRecord(Record(i)))
            return false;
    }
    return true;
}

bool ReadWithWareCSV()
{
    Zentrova::ware::WareCSV csv;
    csv.SetFileName(CsvPath());
    if (!csv.Open(QIODevice::ReadOnly) || csv.CountLines() != kRecords)
        return false;
    qint64 fields = 0;
    while (!csv.Stream().atEnd()) {
        if (!csv.ParseLine(csv.ReadLine()))
            return false;
        fields += csv.GetFields().size();
    }
    return fields == qint64(kRecords) * kColumns;
}

QString Unquoted(const QString &text, int start, int end, bool quoted)
{
    if (!quoted)
        return text.mid(start, end - start);
    return text.mid(start + 1, end - start - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// Splits the whole text in one pass: a quote toggles, a comma or a line
// feed outside quotes ends a field or a record, a carriage return before a
// line feed is no part of the text.
qint64 SplitAll(const QString &text)
{
    qint64 fields = 0;
    QStringList record;
    bool inQuotes = false;
    bool quoted = false;
    int start = 0;
    const QChar *data = text.constData();
    for (int i = 0; i <= text.size(); ++i) {
        const ushort c = i < text.size() ? data[i].unicode() : '\n';
        if (c == '"') {
            inQuotes = !inQuotes;
            quoted = quoted || i == start;
        } else if (!inQuotes && (c == ',' || c == '\n')) {
            const int end = (c == '\n' && i > start && data[i - 1] == QLatin1Char('\r')) ? i - 1 : i;
            record << Unquoted(text, start, end, quoted);
            start = i + 1;
            quoted = false;
            if (c == '\n') {
                fields += record.size();
                record.clear();
            }
        }
    }
    return fields;
}

bool ReadWholeFile()
{
    QFile file(CsvPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QTextCodec::codecForName("GB18030")->toUnicode(file.readAll());
    return SplitAll(text) == qint64(kRecords) * kColumns;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    CsvPath() = folder.filePath(QStringLiteral("goods.csv"));
    if (!folder.isValid() || !WriteFile(CsvPath())) {
        std::fprintf(stderr, "cannot write the CSV file\n");
        return 1;
    }
    std::printf("file: %.1f MB\n", QFile(CsvPath()).size() / 1e6);
    TurnsBench::Add("CsvInTurns",
                    {"30000 records of 24 columns, GB18030, WareCSV", 1.5, InTurns::ProcessCpu, 3, 1, false},
                    &ReadWithWareCSV, &ReadWholeFile);
    TurnsBench::RunAll(argc, argv);
    if (const InTurns *result = TurnsBench::Result("CsvInTurns"))
        BenchReport::Bound("30000 CSV records, our round", result->ours, "ms", 3000);
    return BenchReport::ExitStatus();
}

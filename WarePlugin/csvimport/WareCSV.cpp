#include "WarePlugin/csvimport/WareCSV.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

namespace {

const QChar kCsvQuote = QLatin1Char('"');

} // namespace

WareCSV::WareCSV(QObject *parent)
    : QObject(parent)
{
}

WareCSV::~WareCSV()
{
    Close();
}

void WareCSV::SetFileName(const QString &path)
{
    if (path.isEmpty() || m_file.isOpen() || path == m_file.fileName())
        return;
    m_file.setFileName(path);
}

void WareCSV::SetSeparator(QChar separator)
{
    m_separator = separator;
}

bool WareCSV::Open(QIODevice::OpenMode mode)
{
    m_error.clear();
    Close();
    if ((mode & QIODevice::ReadOnly) && !m_file.exists()) {
        m_error = tr("打开CSV文件失败：文件不存在！");
        return false;
    }
    if (!m_file.open(mode)) {
        m_error = tr("打开CSV文件失败：%1").arg(m_file.errorString());
        return false;
    }
    if (mode == QIODevice::ReadOnly && m_file.size() <= 0) {
        m_error = tr("打开CSV文件为空！");
        m_file.close();
        return false;
    }
    m_stream.setDevice(&m_file);
    // Set on every file: a byte-order mark of the previous one switched the codec.
    m_stream.setCodec("GB18030");
    m_stream.setAutoDetectUnicode(true);
    return true;
}

bool WareCSV::IsOpen() const
{
    return m_file.isOpen();
}

// The stream lets go of the file too, so that nothing it buffered is read after the close.
void WareCSV::Close()
{
    m_stream.setDevice(nullptr);
    m_file.close();
}

QTextStream &WareCSV::Stream()
{
    return m_stream;
}

QString WareCSV::ReadLine()
{
    QString record;
    ReadRecord(record);
    return record;
}

bool WareCSV::SkipLine()
{
    QString record;
    return ReadRecord(record);
}

// Physical lines are added while the record's quotes are odd, that is while
// a quoted field is open.
bool WareCSV::ReadRecord(QString &record)
{
    m_error.clear();
    record.clear();
    if (!m_stream.device() || m_stream.atEnd()) {
        m_error = tr("读取CSV文件：文件未打开或已读取到结尾！");
        return false;
    }
    if (!ReadPhysicalLine(record, kMaxRecordChars))
        return FailBrokenRecord(record);
    int quotes = record.count(kCsvQuote);
    QString line;
    while (quotes % 2 != 0) {
        if (m_stream.atEnd() || !ReadPhysicalLine(line, kMaxRecordChars - record.size() - 1))
            return FailBrokenRecord(record);
        record += QLatin1Char('\n');
        record += line;
        quotes += line.count(kCsvQuote);
    }
    return true;
}

// False when the line is longer than budget; only budget + 1 characters are read then.
bool WareCSV::ReadPhysicalLine(QString &line, int budget)
{
    if (budget < 0)
        return false;
    m_stream.readLineInto(&line, budget + 1);
    return line.size() <= budget;
}

bool WareCSV::FailBrokenRecord(QString &record)
{
    record.clear();
    m_error = tr("读取CSV文件：文件格式不正确！");
    Close();
    return false;
}

// One pass: a separator ends a field where the field's quotes so far are even.
bool WareCSV::ParseLine(const QString &record)
{
    m_error.clear();
    m_fields.clear();
    if (record.isEmpty())
        return true;
    bool quoted = false;
    int start = 0;
    const QChar *text = record.constData();
    for (int i = 0; i < record.size(); ++i) {
        if (text[i] == kCsvQuote) {
            quoted = !quoted;
        } else if (!quoted && text[i] == m_separator) {
            m_fields.append(UnquotedField(record.mid(start, i - start)));
            start = i + 1;
        }
    }
    if (quoted) {
        Close();
        ZLOG_DEBUG("contol", tr("解析CSV出错：%1").arg(record.mid(start)));
        m_error = tr("解析CSV出错：所读取的数据可能有误！");
        return false;
    }
    m_fields.append(UnquotedField(record.mid(start)));
    return true;
}

QString WareCSV::UnquotedField(const QString &field)
{
    if (!field.contains(kCsvQuote))
        return field;
    QString text = field;
    if (text.size() >= 2 && text.startsWith(kCsvQuote) && text.endsWith(kCsvQuote))
        text = text.mid(1, text.size() - 2);
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QStringList &WareCSV::GetFields()
{
    return m_fields;
}

qint64 WareCSV::CountLines()
{
    if (!m_file.isOpen() || !m_stream.device() || !m_stream.seek(0))
        return -1;
    qint64 count = 0;
    QString record;
    while (count < kMaxCountedRecords && ReadRecord(record))
        ++count;
    if (m_stream.device())
        m_stream.seek(0);
    return count;
}

bool WareCSV::IsWritable()
{
    if (m_stream.device() && m_file.isWritable())
        return true;
    m_error = tr("文件创建失败或不可写！");
    return false;
}

bool WareCSV::WriteRecord(const QStringList &fields)
{
    if (!IsWritable())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_stream << m_separator;
        m_stream << QuotedField(fields.at(i));
    }
    m_stream.flush();
    return true;
}

bool WareCSV::WriteLineEnd()
{
    if (!IsWritable())
        return false;
    m_stream << QStringLiteral("\r\n");
    return true;
}

QString WareCSV::QuotedField(const QString &field) const
{
    if (field.contains(kCsvQuote)) {
        QString doubled = field;
        return kCsvQuote + doubled.replace(kCsvQuote, QStringLiteral("\"\"")) + kCsvQuote;
    }
    if (field.contains(m_separator) || field.contains(QLatin1Char('\n')))
        return kCsvQuote + field + kCsvQuote;
    return field;
}

QString WareCSV::GetLastError() const
{
    return m_error;
}

} // namespace ware
} // namespace Zentrova

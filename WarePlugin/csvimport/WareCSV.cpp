#include "WarePlugin/csvimport/WareCSV.h"

#include "WarePlugin/csvimport/Gb18030RecordCounter.h"
#include "common/utils/ZLog.h"

#include <QFileInfo>
#include <QtAlgorithms>
#include <QTextCodec>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Zentrova {
namespace ware {

namespace {

const QChar kCsvQuote = QLatin1Char('"');

// The first quote from 'from' on, or end; eight characters at a time where
// the processor can, as most of a goods file lies between quotes.
const QChar *NextQuote(const QChar *from, const QChar *end)
{
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi16('"');
    for (; end - from >= 8; from += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const uint found = uint(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, quote)));
        if (found != 0)
            return from + qCountTrailingZeroBits(found) / 2;
    }
#endif
    while (from != end && *from != kCsvQuote)
        ++from;
    return from;
}

// Each pair of quotes from the left reads as one quote; the text between
// quotes is copied whole.
QString WithoutDoubledQuotes(QStringView text)
{
    QString result;
    result.reserve(int(text.size()));
    const QChar *from = text.begin();
    const QChar *end = text.end();
    for (const QChar *quote = NextQuote(from, end); quote != end; quote = NextQuote(from, end)) {
        result.append(from, int(quote + 1 - from));
        from = quote + 1;
        if (from != end && *from == kCsvQuote)
            ++from;
    }
    result.append(from, int(end - from));
    return result;
}

// Every physical line read is searched for quotes; eight characters at a
// time where the processor can.
int QuoteCount(const QString &text)
{
    const ushort *chars = text.utf16();
    const ushort *end = chars + text.size();
    int count = 0;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi16('"');
    while (end - chars >= 8) {
        // Each of the eight 16-bit sums stays under 0x8000 until it is added up.
        const ushort *stop = chars + 8 * qMin<qptrdiff>((end - chars) / 8, 0x7FFF);
        __m128i sums = _mm_setzero_si128();
        for (; chars != stop; chars += 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars));
            sums = _mm_sub_epi16(sums, _mm_cmpeq_epi16(eight, quote));
        }
        __m128i total = _mm_madd_epi16(sums, _mm_set1_epi16(1));
        total = _mm_add_epi32(total, _mm_shuffle_epi32(total, _MM_SHUFFLE(1, 0, 3, 2)));
        total = _mm_add_epi32(total, _mm_shuffle_epi32(total, _MM_SHUFFLE(2, 3, 0, 1)));
        count += _mm_cvtsi128_si32(total);
    }
#endif
    for (; chars != end; ++chars)
        count += *chars == '"';
    return count;
}

// The file is counted in blocks this big without decoding.
const qint64 kCountBlockBytes = 256 * 1024;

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
    if (path.isEmpty() || IsOpen() || path == m_file.fileName())
        return;
    m_file.setFileName(path);
}

void WareCSV::SetSeparator(QChar separator)
{
    m_separator = separator;
}

bool WareCSV::Open(QIODevice::OpenMode mode)
{
    Close();
    m_error.clear();
    if ((mode & QIODevice::ReadOnly) && !m_file.exists()) {
        m_error = tr("打开CSV文件失败：文件不存在！");
        return false;
    }
    m_device = DeviceFor(mode);
    if (!m_device->open(mode)) {
        m_error = tr("打开CSV文件失败：%1").arg(m_device->errorString());
        m_device = &m_file;
        return false;
    }
    if (mode == QIODevice::ReadOnly && m_file.size() <= 0) {
        m_error = tr("打开CSV文件为空！");
        m_file.close();
        return false;
    }
    m_stream.setDevice(m_device);
    m_stream.resetStatus();
    // Set on every file: a byte-order mark of the previous one switched the codec.
    m_stream.setCodec("GB18030");
    m_stream.setAutoDetectUnicode(true);
    return true;
}

// A new file is written under a temporary name beside it; a device or pipe
// can't be replaced by a renamed file, so it is written in place.
QFileDevice *WareCSV::DeviceFor(QIODevice::OpenMode mode)
{
    if ((mode & (QIODevice::ReadOnly | QIODevice::Append)) || !(mode & QIODevice::WriteOnly))
        return &m_file;
    const QFileInfo target(m_file.fileName());
    if (target.exists() && !target.isFile())
        return &m_file;
    m_saveFile.setFileName(m_file.fileName());
    // A folder that takes no new file may still hold a writable one.
    m_saveFile.setDirectWriteFallback(true);
    return &m_saveFile;
}

bool WareCSV::IsOpen() const
{
    return m_device->isOpen();
}

// The stream lets go of the file too, so that nothing it buffered is read after the close.
bool WareCSV::Close()
{
    const bool done = !m_device->isOpen() || FinishWriting();
    m_stream.setDevice(nullptr);
    m_device = &m_file;
    m_writeFailed = false;
    return done;
}

bool WareCSV::FinishWriting()
{
    if (m_stream.device() && m_device->isWritable() && !m_writeFailed) {
        // Writes checked their own status; what is left may be a read's.
        m_stream.resetStatus();
        m_stream.flush();
        if (m_stream.status() != QTextStream::Ok)
            FailWrite();
    }
    if (m_device != &m_saveFile) {
        m_file.close();
        return !m_writeFailed;
    }
    if (m_writeFailed)
        m_saveFile.cancelWriting();
    if (m_saveFile.commit())
        return true;
    if (!m_writeFailed)
        FailWrite();
    return false;
}

// The first reason stays: later writes only fail after it.
bool WareCSV::FailWrite()
{
    if (!m_writeFailed)
        m_error = tr("写入CSV文件失败：%1").arg(m_device->errorString());
    m_writeFailed = true;
    return false;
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
        m_error = EndOfFileError();
        return false;
    }
    if (!ReadPhysicalLine(record, kMaxRecordChars))
        return SkipLongRecord(record);
    int quotes = QuoteCount(record);
    QString line;
    while (quotes % 2 != 0) {
        if (m_stream.atEnd())
            return FailBrokenRecord(record);
        if (!ReadPhysicalLine(line, kMaxRecordChars - record.size() - 1)) {
            record += line;
            return SkipLongRecord(record);
        }
        record += QLatin1Char('\n');
        record += line;
        quotes += QuoteCount(line);
    }
    return true;
}

// False when the line is longer than budget; only budget + 1 characters are read then.
bool WareCSV::ReadPhysicalLine(QString &line, int budget)
{
    if (budget < 0) {
        line.clear();
        return false;
    }
    ReadLineUpTo(line, budget + 1);
    return line.size() <= budget;
}

// The stream counts a line end's CR towards maxChars and stops there, which
// leaves the LF of a CR LF behind as a line of its own: it is read here.
void WareCSV::ReadLineUpTo(QString &line, int maxChars)
{
    m_stream.readLineInto(&line, maxChars);
    if (line.size() != maxChars - 1 || m_stream.atEnd())
        return;
    const qint64 next = m_stream.pos();
    char last = 0;
    const bool afterCr = m_device->seek(next - 1) && m_device->getChar(&last) && last == '\r';
    m_stream.seek(next);
    if (afterCr && m_stream.read(1) != QLatin1String("\n"))
        m_stream.seek(next);
}

// The rest of a record too long to hold is read past without keeping it, so
// that the records after it are imported; the record reads as empty with its
// error.
bool WareCSV::SkipLongRecord(QString &record)
{
    const int kChunk = 64 * 1024;
    int quotes = QuoteCount(record);
    record.clear();
    QString chunk;
    bool lineEnded = false;
    while (!m_stream.atEnd() && (!lineEnded || quotes % 2 != 0)) {
        ReadLineUpTo(chunk, kChunk);
        quotes += QuoteCount(chunk);
        lineEnded = chunk.size() < kChunk;
    }
    m_error = tr("读取CSV文件：记录超过%1个字符，已跳过！").arg(kMaxRecordChars);
    ZLOG_WARN("contol", m_error);
    return true;
}

QString WareCSV::EndOfFileError() const
{
    return tr("读取CSV文件：文件未打开或已读取到结尾！");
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
    const int fieldsBefore = m_fields.size();
    m_fields.clear();
    if (record.isEmpty())
        return true;
    m_fields.reserve(fieldsBefore);
    bool quoted = false;
    bool hasQuote = false;
    int start = 0;
    // Held apart from the fields appended to, so the scan keeps them in registers.
    const QChar *text = record.constData();
    const int size = record.size();
    const QChar separator = m_separator;
    for (int i = 0; i < size; ++i) {
        if (text[i] == kCsvQuote) {
            quoted = !quoted;
            hasQuote = true;
        } else if (quoted) {
            // Inside quotes only the next quote matters.
            i = int(NextQuote(text + i, text + size) - text) - 1;
        } else if (text[i] == separator) {
            m_fields.append(UnquotedField(QStringView(text + start, i - start), hasQuote));
            start = i + 1;
            hasQuote = false;
        }
    }
    if (quoted) {
        Close();
        ZLOG_DEBUG("contol", tr("解析CSV出错：%1").arg(record.mid(start)));
        m_error = tr("解析CSV出错：所读取的数据可能有误！");
        return false;
    }
    m_fields.append(UnquotedField(QStringView(text + start, size - start), hasQuote));
    return true;
}

QString WareCSV::UnquotedField(QStringView field, bool hasQuote)
{
    if (!hasQuote)
        return field.toString();
    if (field.size() >= 2 && field.front() == kCsvQuote && field.back() == kCsvQuote)
        field = field.mid(1, field.size() - 2);
    return WithoutDoubledQuotes(field);
}

QStringList &WareCSV::GetFields()
{
    return m_fields;
}

// Counting the bytes as they are is much cheaper than decoding them; what
// they can't settle is counted record by record as ReadLine reads.
qint64 WareCSV::CountLines()
{
    if (!m_file.isOpen() || !m_stream.device() || !m_stream.seek(0))
        return -1;
    qint64 count = CountUndecoded();
    if (count < 0 && m_stream.seek(0))
        count = CountDecoded();
    if (m_stream.device())
        m_stream.seek(0);
    return count;
}

// -1 when the file is not plain GB18030 to the stream: another codec, a
// UTF-8 byte-order mark that would switch to it, or bytes the counter leaves.
qint64 WareCSV::CountUndecoded()
{
    if (m_stream.codec()->name() != "GB18030" || m_file.peek(3) == "\xEF\xBB\xBF")
        return -1;
    Gb18030RecordCounter counter(kMaxCountedRecords, kMaxRecordChars);
    QByteArray block(int(kCountBlockBytes), Qt::Uninitialized);
    qint64 size = 0;
    while ((size = m_file.read(block.data(), kCountBlockBytes)) > 0 && counter.Feed(block.constData(), size)) {
    }
    const qint64 count = size < 0 ? -1 : counter.Finish();
    // As the last record read by ReadLine would have left it.
    m_error = count >= 0 && count < kMaxCountedRecords ? EndOfFileError() : QString();
    return count;
}

qint64 WareCSV::CountDecoded()
{
    qint64 count = 0;
    QString record;
    while (count < kMaxCountedRecords && ReadRecord(record))
        ++count;
    return count;
}

bool WareCSV::IsWritable()
{
    if (m_writeFailed)
        return false;
    if (m_stream.device() && m_device->isWritable())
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
    return m_stream.status() == QTextStream::Ok || FailWrite();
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

bool WareCSV::WriteFailed() const
{
    return m_writeFailed;
}

} // namespace ware
} // namespace Zentrova

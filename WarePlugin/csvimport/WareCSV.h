#pragma once

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace Zentrova {
namespace ware {

// The one reader and writer of comma-separated files in the goods plug-in:
// one file, one text stream in GB18030 (a Unicode byte-order mark read at the
// start wins), records of quoted fields that may hold separators, quotes and
// line breaks. It knows nothing of goods or columns. A file opened write-only
// is written beside its name and takes that name only when Close finds every
// write done, so a failed export never leaves half a file under it.
class WareCSV : public QObject
{
    Q_OBJECT

public:
    // A record longer than this is read past and reads as empty with an
    // error, so that a quote left open or a huge field does not pull the rest
    // of a file into one string; the records after it are read.
    static constexpr int kMaxRecordChars = 4 * 1024 * 1024;
    // Records CountLines counts at most, the importers' limit per import.
    static constexpr qint64 kMaxCountedRecords = 30000;

    explicit WareCSV(QObject *parent = nullptr);
    ~WareCSV() override;

    // Changes the name only while the file is closed, and never to an empty one.
    void SetFileName(const QString &path);
    void SetSeparator(QChar separator);
    // Opening read-only refuses a missing or empty file.
    bool Open(QIODevice::OpenMode mode);
    // The next record, its physical lines joined by line feeds; empty with an
    // error text at the end, for a broken record (the file is then closed)
    // and for one too long (the file stays open after it).
    QString ReadLine();
    bool SkipLine();
    // Splits a record into unquoted fields; a quote left open closes the file.
    bool ParseLine(const QString &record);
    QStringList &GetFields();
    // Records from the start of the file, at most kMaxCountedRecords; the
    // stream is back at the start afterwards. -1 when the file is closed.
    qint64 CountLines();
    // One record without a line end; the stream is flushed.
    bool WriteRecord(const QStringList &fields);
    bool WriteLineEnd();
    QString GetLastError() const;
    // A write since the file was opened did not reach it.
    bool WriteFailed() const;
    // The file is closed by whoever opened it, or by deleting this object.
    bool IsOpen() const;
    // False with the reason when something written did not reach the file;
    // a file opened write-only is then dropped.
    bool Close();
    QTextStream &Stream();

private:
    bool ReadRecord(QString &record);
    bool ReadPhysicalLine(QString &line, int budget);
    void ReadLineUpTo(QString &line, int maxChars);
    bool SkipLongRecord(QString &record);
    bool FailBrokenRecord(QString &record);
    QString EndOfFileError() const;
    qint64 CountUndecoded();
    qint64 CountDecoded();
    bool IsWritable();
    QFileDevice *DeviceFor(QIODevice::OpenMode mode);
    bool FailWrite();
    bool FinishWriting();
    QString QuotedField(const QString &field) const;
    static QString UnquotedField(QStringView field, bool hasQuote);

    QFile m_file;
    QSaveFile m_saveFile;
    // The file open now: m_file, or m_saveFile while writing a new file.
    QFileDevice *m_device = &m_file;
    bool m_writeFailed = false;
    QTextStream m_stream;
    QStringList m_fields;
    QString m_error;
    QChar m_separator = QLatin1Char(',');
};

} // namespace ware
} // namespace Zentrova

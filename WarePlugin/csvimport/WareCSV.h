#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace Zentrova {
namespace ware {

// The one reader and writer of comma-separated files in the goods plug-in:
// one file, one text stream in GB18030 (a Unicode byte-order mark read at the
// start wins), records of quoted fields that may hold separators, quotes and
// line breaks. It knows nothing of goods or columns.
class WareCSV : public QObject
{
    Q_OBJECT

public:
    // A record longer than this is refused as broken, so that a quote left
    // open does not pull the rest of a file into one string.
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
    // error text at the end or for a broken record (the file is then closed).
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
    // The file is closed by whoever opened it, or by deleting this object.
    bool IsOpen() const;
    void Close();
    QTextStream &Stream();

private:
    bool ReadRecord(QString &record);
    bool ReadPhysicalLine(QString &line, int budget);
    bool FailBrokenRecord(QString &record);
    bool IsWritable();
    QString QuotedField(const QString &field) const;
    static QString UnquotedField(const QString &field);

    QFile m_file;
    QTextStream m_stream;
    QStringList m_fields;
    QString m_error;
    QChar m_separator = QLatin1Char(',');
};

} // namespace ware
} // namespace Zentrova

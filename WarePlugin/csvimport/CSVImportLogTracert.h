#pragma once

#include <QFile>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QTextStream>

namespace Zentrova {
namespace ware {

// The log of one CSV import or export run: a line per failed record and the
// note of the per-import limit, in GB18030 in the logs folder. The file is
// only made with its first line, so a run without failures leaves none.
class CSVImportLogTracert : public QObject
{
    Q_OBJECT

public:
    // label: what the file name begins with, "导入" for the importers.
    CSVImportLogTracert(QObject *parent, const QString &label);
    // Ends a file that was made with its end line.
    ~CSVImportLogTracert() override;

    // An empty line is ignored.
    void WriteLog(const QString &line);
    // The file's name in the logs folder; empty while there is none.
    QString GetFileName() const;

private:
    void CreateFile();

    QString m_fileName;
    QString m_label;
    QScopedPointer<QFile> m_file;
    QTextStream m_stream;
};

// The application folder's logs/ folder with a trailing separator, made when
// missing; empty when it can be neither found nor made.
QString GetLogsPath();

} // namespace ware
} // namespace Zentrova

#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Zentrova {
namespace ware {
class WareCSVExportImpl;
}

namespace test {

// What one export run gave: its result and error text, the signals it sent
// and the file it wrote.
struct ExportRun
{
    bool result = false;
    QString error;
    QStringList statuses;
    int stops = 0;
    QList<int> finished;
    QStringList logFiles;
    QList<QPair<QString, int>> dotLogs;
    QByteArray bytes;

    // The file as GB18030 text.
    QString Text() const;
    // The file's records, unquoted, read back with the goods CSV reader.
    QList<QStringList> Records() const;
    QString LastStatus() const { return statuses.value(statuses.size() - 1); }
};

// Runs one export as the export thread does: file checked, flags reset, then
// Export; stopFirst asks for a stop before the run starts.
ExportRun RunExport(ware::WareCSVExportImpl &exporter, const QString &path, const QStringList &columns,
                    const QStringList &wares, bool stopFirst = false);

// An item of the current user's goods database (made when missing) with the given properties;
// "skus" holds a list of property maps of its SKUs.
bool SaveExportWare(const QString &clientId, const QVariantMap &properties);
// Adds a picture of colour to a stored item.
bool AddExportImage(const QString &clientId, qint64 colour, const QString &name, const QString &url, qint64 index);

// The goods plug-in's merchant user type.
void SetExportUserType(int userType);

} // namespace test
} // namespace Zentrova

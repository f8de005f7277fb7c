#pragma once

#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {
class WareDataEntity;
}

// Reads goods from a spreadsheet file: given a path and opened, it hands out
// its data rows as goods records. It stores nothing; the caller decides.
class WareImport
{
public:
    virtual ~WareImport();

    // Reads data row row (0 is the first under the header) into ware and
    // advances row.
    virtual bool ReadWare(entity::WareDataEntity *ware, int &row) = 0;
    // Opens the file and checks its header; error says why it failed.
    virtual bool Open(QString &error) = 0;
    // The number of data rows under the header.
    virtual int GetRowCount() = 0;
    virtual void SetFilePath(const QString &path);

protected:
    QString m_filePath;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include "WarePlugin/excelimport/WareImport.h"

#include <QMap>
#include <QScopedPointer>
#include <QStringList>

namespace Zentrova {
namespace excel {
class BasicExcel;
class BasicExcelWorksheet;
} // namespace excel

namespace ware {

struct VenderColumn;

// Reads goods from the first sheet of an Excel 97 workbook: its header row
// names goods fields (by their titles or the field names themselves), and
// each row under it becomes a goods record, or each column a column record of
// the back-office import.
class WareExcelImport : public WareImport
{
public:
    WareExcelImport();
    ~WareExcelImport() override;

    bool ReadWare(entity::WareDataEntity *ware, int &row) override;
    bool Open(QString &error) override;
    int GetRowCount() override;

    // Sheet column col, counted from 1, into column: its field name as title,
    // its cells' texts; advances col.
    bool ReadColumn(VenderColumn &column, int &col);
    int GetColumnCount() const;

private:
    bool OpenWorkbook(QString &error);
    bool ReadHeader(QString &error);
    void InitFieldMap();
    void SetSpecialField(entity::WareDataEntity *ware, const QString &field, const QString &text);
    void SetSkuInformation(entity::WareDataEntity *ware, const QString &text);
    void ParseSkuInformation(const QString &text, entity::WareDataEntity *ware);
    void SetCubage(entity::WareDataEntity *ware, const QString &text);
    void SetSpecialAttrs(entity::WareDataEntity *ware, const QString &text);
    void SetSpecialAttr(entity::WareDataEntity *ware, const QString &name, int value);
    void SetStock(entity::WareDataEntity *ware, const QString &text);
    void SetWeight(entity::WareDataEntity *ware, const QString &text);
    static bool IsQsfMerchant();

    QScopedPointer<excel::BasicExcel> m_workbook;
    const excel::BasicExcelWorksheet *m_sheet = nullptr;
    QStringList m_headers;
    int m_rows = 0;
    int m_cols = 0;
    QMap<QString, QString> m_fieldMap;
};

} // namespace ware
} // namespace Zentrova

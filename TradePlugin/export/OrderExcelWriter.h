#pragma once

#include "platform/basicexcel/WorkbookWriter.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
class OrderItemEntity;
}
} // namespace utils

namespace trade {

// The orders of one export run as an Excel 97 workbook: titles in row 0,
// then one block of rows per order, one row per item, the order's own cells
// merged over the block. Sheet column c holds the c-th of the chosen column
// indexes (0 to 24), ascending.
class OrderExcelWriter
{
public:
    static constexpr int kColumnCount = 25;

    OrderExcelWriter(const QString &path, int firstRow);
    ~OrderExcelWriter();

    // Ascending indexes; set before WriteHeader.
    void SetColumns(const QList<int> &columns) { m_columns = columns; }
    const QList<int> &Columns() const { return m_columns; }

    static QString ColumnTitle(int index);
    // Writes the titles and the column widths, then saves.
    bool WriteHeader();
    // One order's block; false (the run stops) for an order without items or
    // a block that would pass the format's last row. Then the next row stays.
    bool AddOrder(const utils::entity::OrderDataEntity &order);
    // Why AddOrder last refused an order, in the merchant's words.
    const QString &Refusal() const { return m_refusal; }
    bool Save();
    void Release();
    // Invoice type, title or content (index 17, 18, 19) of an invoice text
    // "发票类型:…;发票抬头:…;发票内容:…"; empty when it has fewer than
    // two parts or lacks the part asked for.
    static QString InvoicePart(const QString &invoice, int index);
    int NextRow() const { return m_nextRow; }

private:
    static bool IsMerged(int index);
    static quint16 Width(int index);
    QString OrderText(const utils::entity::OrderDataEntity &order, int index) const;
    static const QString *StoredText(const utils::entity::OrderDataEntity &order, int index);
    bool WriteOrderCell(const utils::entity::OrderDataEntity &order, int index, int row, int col);
    bool WriteItemCells(const QList<QSharedPointer<utils::entity::OrderItemEntity>> &items, int index, int row,
                        int col);
    bool PutText(int row, int col, const QString &text);
    bool Refuse(const QString &reason);

    std::unique_ptr<excel::WorkbookWriter> m_book;
    QString m_path;
    QList<int> m_columns;
    QString m_refusal;
    int m_nextRow = 0;
};

} // namespace trade
} // namespace Zentrova

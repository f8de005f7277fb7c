#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Zentrova {
namespace trade {

class TradeCellText;

// The order list's columns. A logical column of the order table is its
// identifier. Stored layouts hold these ids, so a new column is appended.
enum OrderColumn {
    kColumnOrderId = 0,
    kColumnGoods,
    kColumnAttributes,
    kColumnCustomerType,
    kColumnPayType,
    kColumnStartTime,
    kColumnTotalPrice,
    kColumnSellerPrice,
    kColumnFreight,
    kColumnCoupons,
    kColumnCky2Name,
    kColumnState,
    kColumnRegion,
    kColumnInvoice,
    kColumnLogistics,
    kColumnAwbNo,
    kColumnSlip,
    kColumnWaybill,
    kColumnPackageNum,
    kColumnFailure,
    kColumnOrderRemark,
    kColumnSellerRemark,
    kColumnGuaranteeAmount,
    kColumnPin,
    kColumnFullname,
    kColumnMobile,
    kOrderColumnCount
};

// Who decides whether a column shows: the merchant in the settings, or the
// list itself (QSA merchants are user types 0 and 911).
enum class ColumnShown { Chosen, Always, Never, NeverForQsa, OnlyForQsa };

// A column's width while no layout holds it.
struct ColumnWidth
{
    enum Kind { PerMille, Pixels, HeaderOwn };
    Kind kind;
    int value; // per mille of the screen's width, or pixels
};

// One column of the order list, all that the cells, the sort, the layout,
// the settings frame and the export read of it.
struct OrderColumnRecord
{
    using CellValue = QVariant (*)(const TradeCellText &, const ORDER_LIST_STRUCT &);
    // Below, at or above zero as a's key is below, equal to or above b's.
    using SortKey = int (*)(const ORDER_LIST_STRUCT &, const ORDER_LIST_STRUCT &);

    int id;
    const char *title; // translated in the "TableInfo" context
    CellValue value;
    SortKey compare;
    ColumnWidth width;
    ColumnShown shown;
    // The export box the column starts ticked, in the "TradeExportDlg" context; "" for none.
    const char *exportTitle;
};

// The catalogue of the order list's columns, by id.
class TableInfo
{
public:
    // The order list's own columns.
    static const TableInfo *Instance();
    // The records' ids must run 0, 1, 2… in order: anything else aborts.
    explicit TableInfo(const QVector<OrderColumnRecord> &records);

    int Count() const { return m_records.size(); }
    const QVector<OrderColumnRecord> &Records() const { return m_records; }
    // Aborts outside 0 to Count() - 1.
    const OrderColumnRecord &Column(int id) const;
    QString Title(int id) const;
    QMap<int, QString> GetColumnTitles() const;
    QString ExportTitle(int id) const;
    bool HiddenFor(int id, int userType) const;
    // The titles of the columns the merchant shows or hides in the settings.
    QMap<int, QString> ChoosableTitles(int userType) const;

private:
    QVector<OrderColumnRecord> m_records;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include "base/CSingleton.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace trade {

// The order list's columns. A logical column of the order table is its
// identifier, so the table, its model and the column settings agree by number.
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

// The catalogue of the order list's column titles, by column identifier.
class TableInfo : public QObject, public CSingleton<TableInfo>
{
    Q_OBJECT
    friend class CSingleton<TableInfo>;

public:
    QMap<int, QString> GetColumnTitles() const;

private:
    TableInfo();
    ~TableInfo() override;

    QMap<int, QString> m_titles;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/table/TableInfo.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Zentrova {
namespace trade {

// What each of the order list's cells shows of an order. Some texts depend
// on the merchant's user type (0 QSA, 1 QSF, 2 QSB, 5 QSAL, 911 QSA abroad).
class TradeCellText
{
public:
    using LogisticsMap = QMap<int, tag_LOGISTICS_INFO>;

    // logistics: the companies by id; it and columns must outlive this object.
    TradeCellText(int userType, const LogisticsMap &logistics, const TableInfo &columns = *TableInfo::Instance());

    int UserType() const { return m_userType; }
    const TableInfo &Columns() const { return m_columns; }
    // The cell's value as its column's record gives it: the order id and the
    // package count as numbers, the rest as texts.
    QVariant Value(const ORDER_LIST_STRUCT &order, int column) const;
    QString Text(const ORDER_LIST_STRUCT &order, int column) const;
    // Every text a column shows that does not come from the order itself, or
    // one of the column's fixed length: what its width must hold.
    QStringList FixedTexts(int column) const;

    static QString StateText(int state, int userType);
    static QString CustomerTypeText(int type);
    static QString Yuan(qint64 cents);
    static QString PrintedText(bool printed);
    // "厂家自送" for id 0 of a QSB or QSAL merchant, else the company's name.
    QString LogisticsText(int logisticsId) const;

private:

    int m_userType;
    const LogisticsMap &m_logistics;
    const TableInfo &m_columns;
};

} // namespace trade
} // namespace Zentrova

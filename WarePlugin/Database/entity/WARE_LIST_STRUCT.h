#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One row of the goods list's table. The large defaults stand out in the
// list until a producer fills the row.
struct WARE_LIST_STRUCT
{
    QString client_id = QLatin1String("");
    qint64 ware_id = 0;
    QString title;
    QString ad_content;
    qint64 cid = 0;
    qint16 ware_status = -1;
    QString item_num;
    qint64 cost_price = 999999;
    qint64 market_price = 999999;
    qint64 qx_price = 999999;
    qint64 min_qxprice = 999999;
    qint64 max_qxprice = 999999;
    qint64 stock_num = 9999;
    // The row's tick box, kept by the table model.
    bool checked = false;
    QDateTime modified;
    QString template_name;
    QString shop_categorys;
    int upload_status = -1;
    QString error_msg;
    bool is_wareinfo_complete = false;
};

Q_DECLARE_METATYPE(WARE_LIST_STRUCT)

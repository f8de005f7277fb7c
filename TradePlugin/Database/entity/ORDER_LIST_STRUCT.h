#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One row of the order list: an order with the texts of its goods, their
// attributes and its coupons. Amounts are cents. checked and error_text are
// the list's own and are never loaded.
struct ORDER_LIST_STRUCT
{
    qint64 order_id = 0;
    QStringList item_texts;
    QStringList attribute_texts;
    qint16 pay_type = -1;
    QDateTime order_start_time;
    qint64 order_total_price = 0;
    qint64 order_seller_price = 0;
    qint64 freight_price = 0;
    QStringList coupon_texts;
    QString cky2_name;
    qint16 order_state = -1;
    QString region;
    QString invoice_info;
    bool print_state = false;
    bool awb_print_state = false;
    int package_num = 1;
    int logisticsid = -1;
    QString awb_no;
    bool checked = false;
    QString error_text;
    QString pin;
    QString fullname;
    QString full_address;
    QString mobile;
    QString order_remark;
    QString seller_remark;
    bool guaranteeValue = false;
    float guaranteeValueAmount = 0.0f;
    qint16 userSign_type = -1;
    QString store_order;
};

Q_DECLARE_METATYPE(ORDER_LIST_STRUCT)

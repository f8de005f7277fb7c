#pragma once

#include <QMetaType>
#include <QString>

// One logistics company of the shared logistics table, keyed there by its id.
// Combo boxes carry it as item data under the meta-type name "LOGISTICS_INFO".
typedef struct tag_LOGISTICS_INFO
{
    int logisticsId = 0;
    QString logisticsName;
    bool agreeFlag = false; // the merchant has an agreement with the company
    bool isCod = false;     // the company takes cash-on-delivery orders
} LOGISTICS_INFO;

Q_DECLARE_METATYPE(LOGISTICS_INFO)

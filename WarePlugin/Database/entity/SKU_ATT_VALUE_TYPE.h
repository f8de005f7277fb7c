#pragma once

#include <QMetaType>
#include <QString>

// One value of a sale attribute as the SKU editor offers it.
struct SKU_ATT_VALUE_TYPE
{
    qint64 aid = 0;
    qint64 vid = 0;
    QString name;
    // Left empty by the category reads; the editor keeps the merchant's alias here.
    QString alias;
    // The value's features text when it is a colour code ("#..."), else empty.
    QString color;
};

Q_DECLARE_METATYPE(SKU_ATT_VALUE_TYPE)

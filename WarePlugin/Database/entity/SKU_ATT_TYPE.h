#pragma once

#include <QMetaType>
#include <QString>

// One sale attribute of a category (颜色, 尺码, …).
struct SKU_ATT_TYPE
{
    qint64 aid = 0;
    QString name;
};

Q_DECLARE_METATYPE(SKU_ATT_TYPE)

#pragma once

#include <QString>

// One attribute group of a category.
struct ATT_GROUP_INFO
{
    qint16 status = 0;
    qint32 group_id = 0;
    qint64 cid = 0;
    qint64 index_id = 0;
    QString name;
};

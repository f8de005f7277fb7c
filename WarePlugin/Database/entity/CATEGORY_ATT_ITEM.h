#pragma once

#include <QList>
#include <QString>

// One valid value of a category attribute.
struct CATEGORY_ATT_VALUE
{
    qint16 status = 0;
    qint64 aid = 0;
    qint64 vid = 0;
    qint64 index_id = 0;
    QString name;
};

// One ordinary attribute of a category.
struct CATEGORY_ATT_INFO
{
    qint16 status = -1;
    qint16 input_type = -1;
    qint16 is_req = 0;
    qint32 group_id = -1;
    qint64 aid = -1;
    qint64 cid = -1;
    qint64 index_id = -1;
    QString name;
};

// An attribute with its valid values.
struct CATEGORY_ATT_ITEM : CATEGORY_ATT_INFO
{
    QList<CATEGORY_ATT_VALUE> values;
};

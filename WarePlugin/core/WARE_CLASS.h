#pragma once

#include <QtGlobal>

// The goods list's class of items: 1 templates, 2 on sale, 3 waiting for
// sale, 4 local store, 5 recycle bin, 6 search result, -1 none. Queued
// signals carry it under this name.
typedef qint32 WARE_CLASS;

enum : WARE_CLASS {
    WARE_CLASS_NONE = -1,
    WARE_CLASS_TEMPLATE = 1,
    WARE_CLASS_ONSALE = 2,
    WARE_CLASS_FORSALE = 3,
    WARE_CLASS_LOCAL = 4,
    WARE_CLASS_RECYCLE = 5,
    WARE_CLASS_SEARCH = 6
};

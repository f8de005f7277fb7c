#pragma once

#include <QtGlobal>

// The goods list's class of items: 1 templates, 2 on sale, 3 waiting for
// sale, 4 local store, 5 recycle bin, 6 search result, -1 none. Queued
// signals carry it under this name.
typedef qint32 WARE_CLASS;

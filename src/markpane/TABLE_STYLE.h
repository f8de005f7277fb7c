#pragma once

#include <QString>

// The values of the table dialog; a size of 0 means "not given".
struct TABLE_STYLE
{
    int rows = 0;
    int columns = 0;
    int width = 0;
    int height = 0;
    int border = 0;
    int cellspacing = 0;
    int cellpadding = 0;
    // Item data of the alignment entry; tables are inserted without one.
    int align = 0;
    QString caption;
};

#pragma once

#include <QString>

// The values of the image dialog; a number of 0 means "not given".
struct IMAGE_STYLE
{
    // One or more local paths or URLs separated by ";".
    QString src;
    QString alt;
    // Item data of the alignment entry, 0 to 6.
    int align = 0;
    int width = 0;
    int height = 0;
    int border = 0;
    int vspace = 0;
    int hspace = 0;
};

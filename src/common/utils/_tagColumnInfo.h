#pragma once

namespace zentrova {
namespace settings {

// One column of a table layout as the user configuration stores it; a layout
// lists them in display order. Here, below the settings and the dialog kit, as both read it.
struct _tagColumnInfo
{
    _tagColumnInfo() = default;
    _tagColumnInfo(int column, int width, bool visible) : column(column), width(width), visible(visible) {}

    bool operator==(const _tagColumnInfo &other) const
    {
        return column == other.column && width == other.width && visible == other.visible;
    }

    int column = -1; // the table's logical column index
    int width = 0;   // for a hidden column, its width when last shown
    bool visible = true;
};

} // namespace settings
} // namespace zentrova

#pragma once

#include "common/utils/_tagColumnInfo.h"

#include <QList>
#include <QVector>

#include <functional>

class QHeaderView;

namespace Zentrova {
namespace core {
namespace ui {

// A table's column layout as the user's configuration keeps it (column ids
// in shown order, widths, shown or not), applied to the table's header and
// read back from it. The order and goods lists share it.
class StoredColumnLayout
{
public:
    using Layout = QVector<zentrova::settings::_tagColumnInfo>;

    explicit StoredColumnLayout(QHeaderView *header);

    // Columns the table hides whatever is stored. keepStoredChoice: saving
    // keeps their stored record (the merchant's own choice) as it is.
    void SetForcedHidden(const QList<int> &columns, bool keepStoredChoice);
    // A column the stored layout lacks (newer than the layout) is shown at
    // defaultWidth(column); the others keep their width unless resizeAll.
    void Apply(const Layout &stored, bool resizeAll, const std::function<int(int)> &defaultWidth) const;
    // The header's layout to store; a hidden column keeps its stored width.
    Layout Read(const Layout &stored) const;
    // A stored width of 0 or less shows as 100.
    static int ShownWidth(int storedWidth);

private:
    void ApplyRecord(int visual, const zentrova::settings::_tagColumnInfo &record, bool resizeAll) const;
    void ApplyMissing(int column, bool resizeAll, const std::function<int(int)> &defaultWidth) const;

    QHeaderView *m_header;
    QList<int> m_forcedHidden;
    bool m_keepStoredChoice = false;
};

} // namespace ui
} // namespace core
} // namespace Zentrova

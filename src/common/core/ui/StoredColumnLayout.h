#pragma once

#include "common/utils/_tagColumnInfo.h"

#include <QList>
#include <QVector>

class QHeaderView;

namespace Zentrova {
namespace core {
namespace ui {

// A table's column layout as the user's configuration keeps it (column ids
// in shown order, widths, shown or not), applied to the table's header record
// by record and read back from it. The order and goods lists share it; each
// decides what becomes of the columns its stored layout lacks.
class StoredColumnLayout
{
public:
    using Layout = QVector<zentrova::settings::_tagColumnInfo>;

    explicit StoredColumnLayout(QHeaderView *header);

    // Columns the table hides whatever is stored. keepStoredChoice: saving
    // keeps their stored record (the merchant's own choice) as it is.
    void SetForcedHidden(const QList<int> &columns, bool keepStoredChoice);
    // The record's column moves to visual position visual and takes the
    // record's width when resizeAll, or when it is to show without a width;
    // a record of no column of the header is passed over.
    void ApplyRecord(int visual, const zentrova::settings::_tagColumnInfo &record, bool resizeAll) const;
    // The header's layout to store; a hidden column keeps its stored width.
    Layout Read(const Layout &stored) const;
    // A stored width of 0 or less shows as 100.
    static int ShownWidth(int storedWidth);

private:
    QHeaderView *m_header;
    QList<int> m_forcedHidden;
    bool m_keepStoredChoice = false;
};

} // namespace ui
} // namespace core
} // namespace Zentrova

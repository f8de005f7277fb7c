#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {

// One sheet column of a back-office workbook with its mapping to a goods
// field or category attribute. The Excel reader fills title, cells and one
// empty mapped value per data row; the rest stays reset until a mapping sets it.
struct VenderColumn
{
    // The category attribute the column maps to; -1 for a field or nothing.
    qint64 aid = -1;
    // Per data row, the marketplace value ids chosen, joined by ",".
    QStringList mapped_values;
    QString target_title;
    QString target_field;
    QString title;
    QStringList cells;
    bool need_mapping = false;
    bool is_set = false;
};

} // namespace ware
} // namespace Zentrova

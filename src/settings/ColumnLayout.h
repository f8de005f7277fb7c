#pragma once

#include "common/utils/_tagColumnInfo.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace zentrova {
namespace settings {

// The stored text of a layout: "column,width,visible" per column, joined by ";".
QVector<_tagColumnInfo> ParseColumnLayout(const QString &text);
QString SerializeColumnLayout(const QVector<_tagColumnInfo> &layout);

// Whether each stored column is shown, by column.
QHash<int, bool> ColumnVisibility(const QVector<_tagColumnInfo> &layout);
// The merchant's choices written into the layout, its order and widths kept; a
// column without a choice is shown.
void ApplyColumnChoices(QVector<_tagColumnInfo> &layout, const QHash<int, bool> &choices);

} // namespace settings
} // namespace zentrova

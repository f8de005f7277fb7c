#pragma once

#include "settings/_tagColumnInfo.h"

#include <QString>
#include <QVector>

namespace zentrova {
namespace settings {

// The stored text of a layout: "column,width,visible" per column, joined by ";".
QVector<_tagColumnInfo> ParseColumnLayout(const QString &text);
QString SerializeColumnLayout(const QVector<_tagColumnInfo> &layout);

} // namespace settings
} // namespace zentrova

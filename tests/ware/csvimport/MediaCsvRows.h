#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Zentrova {
namespace test {

// A media CSV row as titles with their values; tests change the columns
// they are about and write the row out.
using MediaColumns = QList<QPair<QString, QString>>;

// "title=value" lines set those columns (a new title is appended); "-title" drops one.
MediaColumns ChangedColumns(MediaColumns row, const QString &changes);
// The title record and copies of the value record, every field quoted, CRLF after each.
QString MediaCsvText(const MediaColumns &row, int copies = 1);
// The lines between an import log's opening and closing lines.
QString ImportLogBody(const QString &log);
// Of "key=value" items (json holds the value) and "-key" ones (json lacks the
// key), the first that json doesn't match, with what it sent; empty when all do.
QString FirstUnsentItem(const QVariantMap &json, const QStringList &items);

} // namespace test
} // namespace Zentrova

/*
 * Splits the "^" and ":" texts of SKU attributes into ids and aliases, and orders SKUs by those
 * ids. The functions keep no state; ids are read with toLongLong, which gives 0 for a piece that
 * is no number.
 */
#include "WarePlugin/commands/SkuAttributeText.h"

#include <QStringList>

namespace Zentrova {
namespace ware {

namespace {

QPair<qint64, qint64> SkuSortKey(const QString &attributes)
{
    const QStringList parts = attributes.split(QLatin1Char('^'));
    if (parts.size() < 2)
        return qMakePair(qint64(0), qint64(0));
    // Piece 1 of a part is its value id: "1:20^2:30" gives (20, 30), which sorts before (20, 31)
    // and (21, 5).
    return qMakePair(parts.at(0).section(QLatin1Char(':'), 1, 1).toLongLong(),
                     parts.at(1).section(QLatin1Char(':'), 1, 1).toLongLong());
}

} // namespace

QString SkuValueText(const SKU_ATT_VALUE_TYPE &value)
{
    return value.alias.isEmpty() ? value.name : value.alias;
}

bool SkuAttributesLess(const entity::WareSkuEntityPtr &a, const entity::WareSkuEntityPtr &b)
{
    return SkuSortKey(a->GetAttributes()) < SkuSortKey(b->GetAttributes());
}

QMap<qint64, qint64> SkuAttributePairs(const QString &attributes)
{
    QMap<qint64, qint64> pairs;
    for (const QString &part : attributes.split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        // Exactly two pieces make a pair. A repeated aid keeps its last vid, so "1:20^1:21" gives
        // one entry, 1 to 21.
        if (pieces.size() == 2)
            pairs.insert(pieces.at(0).toLongLong(), pieces.at(1).toLongLong());
    }
    return pairs;
}

QMap<QPair<qint64, qint64>, QString> ParsePropertyAlias(const QString &text)
{
    QMap<QPair<qint64, qint64>, QString> aliases;
    for (const QString &part : text.split(QLatin1Char('^'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        if (pieces.size() > 2)
            aliases.insert(qMakePair(pieces.at(0).toLongLong(), pieces.at(1).toLongLong()), pieces.at(2));
    }
    return aliases;
}

} // namespace ware
} // namespace Zentrova

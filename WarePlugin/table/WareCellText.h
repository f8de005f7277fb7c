#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Zentrova {
namespace ware {

// What each cell of the goods list shows for a row: prices in hundredths as
// two-decimal texts, statuses and upload states as words. The table shows
// these values and filters on their texts, so both read them here.
class WareCellText
{
    Q_DECLARE_TR_FUNCTIONS(WareCellText)

public:
    WareCellText();

    // Texts as QString, goods number, category and stock as qint64; an
    // invalid value for an empty cell.
    QVariant Value(const WARE_LIST_STRUCT &ware, int column) const;
    QString Text(const WARE_LIST_STRUCT &ware, int column) const;

    // Every text a column of fixed words (statuses, upload states) can show;
    // empty for the other columns.
    QStringList FixedTexts(int column) const;

    // Hundredths as "19.99"; empty for a negative amount.
    static QString Price(qint64 cents);

private:
    QVariant TextValue(const WARE_LIST_STRUCT &ware, int column) const;
    QVariant NumberValue(const WARE_LIST_STRUCT &ware, int column) const;
    QString QxPriceText(const WARE_LIST_STRUCT &ware) const;
    QString StatusText(int code) const;
    QString UploadText(int status) const;

    QHash<int, QString> m_statusTexts;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// The export dialog's column boxes: their titles, the sheet column index each
// stands for, and which start ticked.
class ExportColumns
{
public:
    // Box title -> column index 0 to 24; iterating gives the boxes' order,
    // the titles' code units, not the indexes.
    static const QMap<QString, int> &Map();
    // The box titles that start ticked: those the order list shows.
    static QStringList InitiallyTicked(const QStringList &visibleListTitles);
    // The indexes of the ticked boxes, ascending, as the sheet lays them out.
    static QList<int> Indexes(const QStringList &tickedTitles);
    // The hint of the order view's export command for count ticked orders;
    // empty when the dialog may open.
    static QString OrderCountHint(int count);
    static constexpr int kMaxOrders = 10000;
};

} // namespace trade
} // namespace Zentrova

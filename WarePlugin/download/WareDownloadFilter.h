#pragma once

#include <QDateTime>
#include <QString>

namespace Zentrova {
namespace ware {

// What the goods download fetches: one ware id, or the search filters.
// Prices are whole yuan; -1 means no limit, as does an empty field.
struct WareDownloadFilter
{
    // The filter fields as the merchant typed them.
    struct Texts
    {
        QString wareId;
        QString lowPrice;
        QString highPrice;
        QString keyword;
        QDateTime startTime;
        QDateTime endTime;
        int wareStatus = 0;
        qint64 cid = 0;
    };

    qint64 cid = -1;
    int wareStatus = -1;
    qint64 wareId = -1;
    int startPrice = -1;
    int endPrice = -1;
    QDateTime startTime;
    QDateTime endTime;
    QString keyword;

    // Resets the record and fills it from texts; false with the red message
    // to show when the texts do not make a download.
    bool Fill(const Texts &texts, QString &message);

private:
    bool FillWareId(const QString &text, QString &message);
};

} // namespace ware
} // namespace Zentrova

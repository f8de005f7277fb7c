#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

#include <QDateTime>
#include <QList>

namespace Zentrova {
namespace ware {
namespace request {

// Pages of ware ids matching a search. The caller raises page and runs again
// until finished; ids and received grow over the runs of one object.
class ZekWaresSearch : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWaresSearch(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result) override;

    // Inputs; the filters are sent when set (> 0, not empty).
    qint64 cid = 0;
    int page = 1;
    int pageSize = 20;
    QDateTime startTime;
    QDateTime endTime;
    int startPrice = -1;
    int endPrice = -1;
    QString title;
    qint16 wareStatus = 0;
    // Results.
    QList<qint64> validWareIds;
    QList<qint64> deletedWareIds;
    int total = 0;
    int received = 0;
    bool finished = false;

private:
    void TakeEntry(const QVariantMap &entry);
};

} // namespace request
} // namespace ware
} // namespace Zentrova

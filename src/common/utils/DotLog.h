#pragma once

#include "base/CSingleton.h"
#include "common/network/http/HttpTypes.h"

#include <QObject>
#include <QString>

class QNetworkReply;

namespace Zentrova {
namespace utils {

// Reports single user actions to the makers' tracking endpoint, one GET
// each, fire and forget: nothing is retried and nothing reaches the user.
class DotLog : public QObject, public CSingleton<DotLog>
{
    Q_OBJECT
    friend class CSingleton<DotLog>;

public:
    static constexpr int kTimeOutMs = 10000;

    // Queues the GET and returns at once; without a current user nothing is
    // sent, since the endpoint files every action under a vender.
    void Send(const QString &level1, const QString &level2, qint64 categoryId, const QString &businessId);

public slots:
    void DotLogResult(network::http::HTTP_RETURN_STATE state, const network::http::HTTP_RETURN_RESULT &result);
    void OnReplyFinished(QNetworkReply *reply);

private:
    DotLog() = default;
    ~DotLog() override = default;
};

} // namespace utils
} // namespace Zentrova

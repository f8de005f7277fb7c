#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "message/request/_tagMsgRemindInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QVariantMap>

namespace Zentrova {
namespace message {

// What the four message-metadata requests share: their reply is one response
// object with a "code" (0 = success) beside the lists, and every run ends with
// requestFinished. A reply without the response object is refused like one
// that cannot be read, so that an owner keeps what it had.
class MsgQueryBase : public network::request::ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit MsgQueryBase(QObject *parent = nullptr);

    void BeforeRequest() override;
    QString GetServerUrl() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    void requestFinished(bool bSuccess);

protected:
    virtual QString ResponseName() const = 0;
    // The failure text before " (code)".
    virtual QString FailureSentence() const;
    virtual void ClearResults() = 0;
    virtual void ReadResults(const QVariantMap &response) = 0;

    // The elements of a reply array in reply order; one that is no object reads as empty.
    static QList<QVariantMap> ElementsOf(const QVariant &array);
    // A flag the server sends as an integer: anything but 0 sets it.
    static bool IntFlag(const QVariant &value);
    static QList<QSharedPointer<_tagMsgRemindInfo>> ReadReminds(const QVariant &array, bool withStatus);

private:
    bool Finish(bool success);
};

} // namespace message
} // namespace Zentrova

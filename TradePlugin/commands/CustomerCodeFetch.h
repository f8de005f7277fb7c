#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekCustomerCodeGet;

// The merchant's contract code with the platform's express service, fetched
// at the order view's start and kept in the user's senderInfo.ini
// ("SenderInfo"/"CustomerCode"). An empty answer is asked again at most
// twice over the fetch's life; failures are not shown.
class CustomerCodeFetch : public QObject
{
    Q_OBJECT

public:
    explicit CustomerCodeFetch(QObject *parent = nullptr);
    ~CustomerCodeFetch() override;

    void Start();

signals:
    // The code stored, or empty once the fetch gave up.
    void Finished(const QString &code);

private:
    void OnAnswer(const QString &code, const QString &error);

    QScopedPointer<ZekCustomerCodeGet> m_request;
    int m_retries = 0;
};

} // namespace trade
} // namespace Zentrova

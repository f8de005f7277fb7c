#pragma once

#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QThread>
#include <QVariant>
#include <QVector>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

namespace request {
class ZekSellerCatsGet;
class ZekWareAttributeGet;
class ZekWareAttvalueGet;
class ZekWareGroupsGet;
class ZekWarecatsGet;
} // namespace request

// Fills the category database from the open platform, one category at a
// time: every inner category by itself, every leaf with its attributes, their
// values and its groups in one transaction; then the shop's own categories.
// Nothing is emptied first, so what was stored before a failure stays stored.
class CatsDownloadThreadByVKS : public QThread
{
    Q_OBJECT

public:
    explicit CatsDownloadThreadByVKS(QObject *parent = nullptr);
    ~CatsDownloadThreadByVKS() override;

    // Makes the requests that are missing and clears the last run's result.
    void PrepareRequests();
    // Not from the worker: ends the run and waits for it, then starts clean.
    void StopAndWait();
    // A running request is let finish; the walk ends at its next test.
    void Stop(const bool &stop);
    // Callable from any thread: ends the walk and cuts its running request short.
    void Abort();
    bool IsSuccess();
    QString GetErrorText();

signals:
    void SetValue(const int &value);

protected:
    void run() override;

private:
    struct Walk;

    bool DownloadCategories(Walk &walk);
    bool StoreCategory(const QVariant &item, Walk &walk);
    bool ReadAttributes(qint64 cid, Walk &walk);
    bool ReadValues(qint64 aid, Walk &walk);
    bool ReadGroups(qint64 cid, network::http::SyncHttpRequest &exchange);
    bool UpdateSellerCats(network::http::SyncHttpRequest &exchange);
    void Fail(const QString &text);
    bool IsRunning();
    // False when the run was stopped before it got there.
    bool SetExchange(network::http::SyncHttpRequest *exchange);

    QSharedPointer<request::ZekWarecatsGet> m_catsRequest;
    QSharedPointer<request::ZekWareAttributeGet> m_attributeRequest;
    QSharedPointer<request::ZekWareAttvalueGet> m_valueRequest;
    QSharedPointer<request::ZekWareGroupsGet> m_groupRequest;
    QSharedPointer<request::ZekSellerCatsGet> m_sellerCatsRequest;
    // The leaf being read: its attributes, their values as stored rows, its groups.
    QList<entity::WareCategoryEntityPtr> m_attributes;
    QVector<QVariant> m_values;
    QList<entity::WareAttributeGroupsEntityPtr> m_groups;
    bool m_continue = true;
    // The worker's exchange while it runs; set and cleared under the mutex.
    network::http::SyncHttpRequest *m_exchange = nullptr;
    QString m_errorText;
    QMutex m_mutex;
};

} // namespace ware
} // namespace Zentrova

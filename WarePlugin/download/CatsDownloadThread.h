#pragma once

#include "WarePlugin/download/CategoryReplyReader.h"

#include <QMutex>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QThread>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

namespace database {
class CategoryListsWriter;
}

namespace request {
class ZekSellerCatsGet;
class ZekWareAttvalueGet;
} // namespace request

// Brings the category database up to date from the makers' service server:
// everything changed since the stored category version, or everything. The
// reply is read in place, one category's lists at a time; a full download
// replaces the old set only when the whole reply was stored. Afterwards the
// shop's own categories are refreshed from the open platform.
class CatsDownloadThread : public QThread
{
    Q_OBJECT

public:
    explicit CatsDownloadThread(QObject *parent = nullptr);
    ~CatsDownloadThread() override;

    void SetFulldoseGet(bool bFulldoseGet);
    void ResetResult();
    // Callable from any thread; a running post is cut short.
    void Stop(const bool &stop);
    // Callable from any thread: ends the run and cuts short whatever request
    // runs, also the brand values' and the shop categories'.
    void Abort();
    bool IsSuccess();
    QString GetErrorText();

signals:
    void SetValue(const int &value);

public slots:
    void OnDownloadProgress(qint64 nCureent, qint64 ntotal);

protected:
    void run() override;

private:
    bool DownloadCategories();
    QByteArray BuildBody(qint64 version) const;
    bool PostRequest(const QByteArray &body, QByteArray &reply);
    bool StoreReply(const QByteArray &reply, bool full);
    bool ReadReply(const QByteArray &reply, qint64 &version);
    bool StoreRecords(CategoryReplyReader &reader);
    bool SaveRecord(database::CategoryListsWriter &writer, const CategoryReplyReader::Record &record);
    bool ReadBrandValues(qint64 aid, QList<QVariant> &values);
    bool UpdateSellerCats();
    void Fail(const QString &text);
    bool IsRunning();
    void WriteVersion(qint64 version);
    void SetExchange(network::http::SyncHttpRequest *exchange);

    QScopedPointer<request::ZekSellerCatsGet> m_sellerCats;
    QSharedPointer<request::ZekWareAttvalueGet> m_brandValues;
    network::http::SyncHttpRequest *m_post = nullptr;
    // The worker's exchange of the smaller requests while it runs; set and
    // cleared under the mutex.
    network::http::SyncHttpRequest *m_exchange = nullptr;
    bool m_success = true;
    bool m_fulldose = true;
    QString m_errorText;
    int m_transfer = 1;
    QMutex m_mutex;
};

} // namespace ware
} // namespace Zentrova

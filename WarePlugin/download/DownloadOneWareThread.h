#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "common/utils/DownloadThreadBase.h"

#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

namespace request {
class ZekWareGet;
class ZekWarePropimgsSearch;
} // namespace request

// The worker of the goods download: its task id is a ware id. A run reads
// the ware, stores it in the goods database, replaces its property images
// and hands the record over through AddWare; the state text says how it
// ended ("下载成功" or the reason).
class DownloadOneWareThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    DownloadOneWareThread();
    ~DownloadOneWareThread() override;

    // Joins the answer's brand to the record's attributes when the
    // record's category has a brand attribute that is not set yet.
    static void ApplyBrand(const QVariant &answer, entity::WareDataEntity *ware);

signals:
    // pWareData now belongs to the receiver; src and strSrcSellerCats are the
    // status and shop categories the item had locally (-1 and empty when new).
    void AddWare(entity::WareDataEntity *pWareData, entity::WareDataEntity::ENUM_WARE_STATUS src,
                 QString strSrcSellerCats);

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    bool Download(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats);
    bool ReadWare(entity::WareDataEntity *ware);
    // Every page of the ware's property images, before anything is written.
    bool FetchPropImages();
    bool WriteWare(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats);
    bool StoreWare(entity::WareDataEntity *ware, int &srcStatus, QString &srcSellerCats);
    // Within the caller's transaction; oldFiles receives the names of the
    // pictures replaced, whose local files go after the commit. Only an item
    // storedBefore can have pictures to replace.
    bool ReplaceImages(const QString &clientId, bool storedBefore, QStringList &oldFiles);

    QSharedPointer<request::ZekWareGet> m_wareGet;
    QSharedPointer<request::ZekWarePropimgsSearch> m_propimgsSearch;
    // Every exchange of every run, so that the runs share one connection.
    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
};

} // namespace ware
} // namespace Zentrova

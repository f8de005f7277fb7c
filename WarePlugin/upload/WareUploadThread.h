#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

namespace database {
class WareReader;
}

namespace request {
class ZekWareAdd;
class ZekWareUpdate;
class ZekWareSkuDelete;
class ZekWarePropimgAdd;
class ZekWarePropimgUpdate;
class ZekWarePropimgDelete;
} // namespace request

// Sends local goods to the marketplace: an item without a ware id is added,
// one with an id is updated after the SKUs deleted locally are deleted
// online. The answer is written back in one transaction and the item's
// pictures are brought in line colour by colour. Per-item results and the
// tally arrive by queued signals; the description's local pictures are
// converted by whoever takes ConvertWareImg (in the GUI thread, blocking).
class WareUploadThread : public QThread
{
    Q_OBJECT

public:
    // The item states of UploadSignal.
    enum { StateRunning = 0, StateSucceeded = 1, StateFailed = 2 };

    static constexpr int kWareTimeOutMs = 180000;
    static constexpr int kPictureUploadTimeOutMs = 300000;
    static constexpr int kPictureTimeOutMs = 60000;

    explicit WareUploadThread(QObject *parent = nullptr);
    // Does not wait: the owner keeps the object until the run has ended.
    ~WareUploadThread() override;

    // option: 0 upload only, 1 and put on sale, 2 and take off sale. Does
    // nothing for an empty list or while ids of an earlier start are held.
    void StartUpload(const int &option, const QStringList &clientIds);
    // The item in flight finishes; the items after it are left alone.
    void Cancel();
    bool IsCanceled() const;
    // Set by the receiver of ConvertWareImg while the worker waits for it;
    // failure: why the description's pictures could not go up.
    void SetDescConverted(bool converted, const QString &failure = QString());

signals:
    void UploadSignal(int index, qint16 state, const WARE_CLASS &newClass, const WARE_CLASS &oldClass,
                      const QString &info, const QString &strSellerCats = QString());
    void UploadFinishedSignal(int nSucceed, int nFailed);
    // Connect it blocking: the receiver uploads the description's local
    // pictures, may change the record's desc and calls SetDescConverted.
    void ConvertWareImg(entity::WareDataEntity &ware);
    void NeedToSyncCommentSignal(qint64 newSkuid, qint64 oriSkuid);

protected:
    void run() override;

private:
    using ImageList = QList<entity::WareImgEntityPtr>;
    using ImageMap = QMap<qint64, ImageList>;

    QStringList TakeClientIds() const;
    void UploadAll();
    bool UploadOne(int index, const QString &clientId);
    bool UploadWare(entity::WareDataEntity &ware, QString &error);
    // An item stored as incomplete names what it lacks: its stored reason or,
    // without one, what the goods checks find; when they find nothing the
    // stored mark was stale and the item goes.
    static bool IsComplete(entity::WareDataEntity &ware, QString &error);
    bool LoadWare(entity::WareDataEntity &ware);
    bool ConvertDesc(entity::WareDataEntity &ware);
    void StoreResult(const QString &clientId, bool succeeded, const QString &error);
    bool Update(entity::WareDataEntity &ware, QString &error);
    bool Add(entity::WareDataEntity &ware, QString &error);
    bool DeleteSkus(const QString &clientId, QString &error);
    bool RestorePendingSkus(const QString &clientId, const QList<qint64> &pending);
    bool WriteBack(bool isAdd, entity::WareDataEntity &ware, const QVariantMap &answer, QString &error);
    bool WriteWareRow(entity::WareDataEntity &ware, qint64 wareId);
    bool WriteBackSkus(bool isAdd, const QString &clientId, qint64 wareId, const QVariantMap &answer);
    int NewWareStatus(int current) const;
    void KeepNewWareId(const QString &clientId, const QVariantMap &answer, QString &error);
    void EmitCommentPairs(const QVariantList &skus, entity::WareDataEntity &ware);

    // The pictures after an upload; each may change the error text only.
    bool UpdatePropImages(entity::WareDataEntity &ware, QString &error);
    bool SyncUsedColours(entity::WareDataEntity &ware, ImageMap &images, QString &error);
    bool UploadNewWareImages(entity::WareDataEntity &ware, const QVariantMap &answer, QString &error);
    bool UploadNewColours(qint64 wareId, ImageMap &images, const QList<qint64> &colours, QString &error);
    bool SyncColourImages(entity::WareDataEntity &ware, ImageList &images, QString &error);
    bool ReplaceRemovedMainImage(qint64 wareId, ImageList &images, bool mainPromoted, QString &error);
    static bool MarkNewMainImage(ImageList &images, bool orElseFirst);
    bool DeleteRemovedImages(qint64 wareId, ImageList &images, bool &mainRemoved, bool &mainPromoted,
                             QString &error);
    bool DeleteRemovedImage(qint64 wareId, const entity::WareImgEntityPtr &image, QString &error);
    bool DeleteOnlineMainImage(qint64 wareId, ImageList &images, QString &error);
    bool UploadNewMainImage(qint64 wareId, ImageList &images, QString &error);
    bool UploadNewImages(qint64 wareId, ImageList &images, QString &error);
    bool UploadImage(qint64 wareId, const entity::WareImgEntityPtr &image, bool main, QString &error);
    bool SetOnlineMainImage(qint64 wareId, const entity::WareImgEntityPtr &image, QString &error);
    bool SaveImageResult(const entity::WareImgEntityPtr &image, const QVariantMap &answer, QString &error);
    void ClearOnlineMainMarks(ImageList &images);
    QList<qint64> GetSkuColours(entity::WareDataEntity &ware, const ImageMap &images) const;
    bool HasColourSkus(entity::WareDataEntity &ware) const;

    QStringList m_clientIds;
    int m_option = 0;
    // The run's one exchange and one reader: its requests share one
    // connection and one network thread, and the items are read through
    // statements prepared once, instead of setting them up for each.
    network::http::SyncHttpRequest *m_exchange = nullptr;
    database::WareReader *m_reader = nullptr;
    QSharedPointer<request::ZekWareAdd> m_add;
    QSharedPointer<request::ZekWareUpdate> m_update;
    QSharedPointer<request::ZekWareSkuDelete> m_skuDelete;
    QSharedPointer<request::ZekWarePropimgAdd> m_propimgAdd;
    QSharedPointer<request::ZekWarePropimgUpdate> m_propimgUpdate;
    QSharedPointer<request::ZekWarePropimgDelete> m_propimgDelete;
    WARE_CLASS m_oldClass = WARE_CLASS_NONE;
    WARE_CLASS m_newClass = WARE_CLASS_NONE;
    bool m_canceled = false;
    // Guards the cancel flag and the ids; never held across a request or a statement.
    mutable QMutex m_mutex;
    QString m_descFailure;
    bool m_descConverted = false;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/window/WareWindowParts.h"

#include <QObject>

namespace Zentrova {
namespace ware {

class SyncRedCommentThread;

// The goods window's commands with the shop online: the goods download, the
// upload of the ticked or selected goods, and for a flash-sale shop the
// comment synchronisation of the goods an upload made. Each item they store
// moves into or out of the list and the class tree's counts; both go no
// further while the editor keeps changes whose save was refused.
class WareOnlineCommands : public QObject
{
    Q_OBJECT

public:
    explicit WareOnlineCommands(const WareWindowParts &parts);
    // Stops and awaits the comment synchronisation.
    ~WareOnlineCommands() override;

    void DownloadWare();
    void UploadCheckedWares();
    void UploadSelectedWares();
    // Each item a download or an import stored moves into or out of the
    // list: the item (released here), its status and seller categories before.
    void ShowStoredWare(entity::WareDataEntity *pData, entity::WareDataEntity::ENUM_WARE_STATUS srcStatus,
                        const QString &strSrcSellerCats);
    void ShowUploadedWare(const QString &clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType, int nSucceed,
                          const QString &strSellerCats);
    void AddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid);

signals:
    // What the download and upload dialogs report, for the window to take in.
    void OneWareStored(entity::WareDataEntity *pData, entity::WareDataEntity::ENUM_WARE_STATUS srcStatus,
                       QString strSrcSellerCats);
    void UploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType, int nSucceed,
                       QString strSellerCats);
    // Only for a flash-sale shop.
    void NeedToSyncComment(qint64 newSkuid, qint64 oriSkuid);

private:
    void StartCommentSync();
    void OpenUploadDialog(const QList<WARE_LIST_STRUCT> &rows);
    void ShowStoredRows(const QList<WARE_LIST_STRUCT> &rows);

    WareWindowParts m_parts;
    SyncRedCommentThread *m_syncCommentThread = nullptr;
};

} // namespace ware
} // namespace Zentrova

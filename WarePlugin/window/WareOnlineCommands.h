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

public slots:
    void OnDownloadWare();
    void OnUploadWareBtnClicked();
    void OnMenuUploadWare();
    // Each item a download or an import stored: the item (the receiver's
    // from then on), its status and seller categories before.
    void OnOneWareDownloadFinished(entity::WareDataEntity *pData, entity::WareDataEntity::ENUM_WARE_STATUS srcStatus,
                                   QString strSrcSellerCats);
    void OnUploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType, int nSucceed,
                         QString strSellerCats);
    void OnAddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid);

private:
    void StartCommentSync();
    void OpenUploadDialog(const QList<WARE_LIST_STRUCT> &rows);
    void ShowStoredRows(const QList<WARE_LIST_STRUCT> &rows);

    WareWindowParts m_parts;
    SyncRedCommentThread *m_syncCommentThread = nullptr;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/WareCellText.h"
#include "common/core/ui/PluginWidgetBase.h"

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace Zentrova {
namespace ware {

class CatsDownloadThread;
class CatsDownloadThreadByVKS;
class SyncRedCommentThread;

// The goods plug-in's main widget: the local goods, one row each, with their
// title, 岚港价, status and upload state, buttons that open the category pickers
// and buttons that bring the categories up to date (from the makers' server
// or category by category from the open platform). Title and 岚港价 are edited
// in place; "上传" sends the selected goods in the upload dialog.
class WareMainWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    // A flash-sale merchant's goods list starts the comment synchronisation.
    explicit WareMainWidget(QWidget *parent = nullptr);
    // The comment synchronisation ends before the list goes.
    ~WareMainWidget() override;

    QTableWidget *Table() const { return m_table; }
    // Where the upload's comment pairs go (AddSyncPair); null for a merchant
    // who is no flash-sale merchant.
    SyncRedCommentThread *CommentSync() const { return m_commentSync; }

public slots:
    // Takes the record over: its row is added or refreshed, then the record
    // is released.
    void OnOneWareDownloadFinished(entity::WareDataEntity *ware,
                                   entity::WareDataEntity::ENUM_WARE_STATUS previousStatus,
                                   const QString &previousShopCategorys);

private slots:
    // Runs the goods download page modally, then lists the goods again.
    void OnDownloadWares();
    void OnVenderCatsClicked();
    void OnSellerCatsClicked();
    void StartVksDownload();
    void StopCatsDownload();
    // Stores an edited title or 岚港价 as a local change still to be uploaded.
    void OnItemEdited(QTableWidgetItem *item);
    void OnUploadWares();
    void OnUploadStateChanged(const QString &clientId, qint16 state);

private:
    void StartCommentSync();
    void AddCategoryButtons(QHBoxLayout *row);
    void AddCatsDownloadControls(QHBoxLayout *row);
    void StartCatsDownload(bool full);
    bool IsCatsDownloadRunning() const;
    void ShowCatsDownloadRunning(bool running);
    void OnCatsDownloadFinished(bool success, const QString &error);
    void Reload();
    void ShowRow(int index, const WARE_LIST_STRUCT &row);
    int RowOf(const QString &clientId) const;
    bool StoreEdit(entity::WareDataEntity &ware, int column, const QString &text);

    WareCellText m_cellText;
    QTableWidget *m_table = nullptr;
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_uploadButton = nullptr;
    SyncRedCommentThread *m_commentSync = nullptr;
    QPushButton *m_venderCatsBtn = nullptr;
    QPushButton *m_sellerCatsBtn = nullptr;
    CatsDownloadThread *m_catsThread = nullptr;
    CatsDownloadThreadByVKS *m_vksThread = nullptr;
    QPushButton *m_updateCatsBtn = nullptr;
    QPushButton *m_fullCatsBtn = nullptr;
    QPushButton *m_vksCatsBtn = nullptr;
    QPushButton *m_stopCatsBtn = nullptr;
    QProgressBar *m_catsProgress = nullptr;
};

} // namespace ware
} // namespace Zentrova

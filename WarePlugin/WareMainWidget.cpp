/*
 * Shows the local goods in a table and starts the work done on them: download, upload, editing of
 * title and price in place, and category updates. Each row keeps its item's client id on its first
 * cell, and downloads, edits and upload results find their item through it. ShowRow is the single
 * place that writes cells, with the table's signals blocked so that only the merchant's edits
 * reach OnItemEdited. The two category threads share one progress bar and one set of buttons, so
 * at most one of them is started at a time. The destructor stops the worker threads and waits for
 * them.
 */
#include "WarePlugin/WareMainWidget.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/LocalWareList.h"
#include "WarePlugin/StringToDouble.h"
#include "WarePlugin/SyncRedCommentThread.h"
#include "WarePlugin/TableInfo.h"
#include "WarePlugin/UserInfo.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"
#include "WarePlugin/ui/CatsBrowserDlg.h"
#include "WarePlugin/ui/SellerCategoryDlg.h"
#include "WarePlugin/ui/UploadWareWidget.h"
#include "WarePlugin/ui/WareDownloadDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// The position in this array is the table's column number, and OnItemEdited uses it to get back
// from a cell to its field. The title has to stay first: column 0 carries the client id, and
// OnUploadWares reads the title from there.
const int kMainColumns[] = {kColumnTitle, kColumnQxPrice, kColumnStatus, kColumnUploadStatus};
// The merchant type of a flash-sale shop.
const int kFlashSaleMerchant = 8;
// As many shop categories as the goods editor allows per item.
const int kMaxShopCategories = 10;

} // namespace

WareMainWidget::WareMainWidget(QWidget *parent)
    : PluginWidgetBase(parent)
    , m_table(new QTableWidget(this))
    , m_downloadButton(new QPushButton(tr("下载商品"), this))
    , m_uploadButton(new QPushButton(tr("上传"), this))
{
    const QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    QStringList headers;
    for (int column : kMainColumns)
        headers << titles.value(column);
    m_table->setColumnCount(headers.size());
    m_table->setHorizontalHeaderLabels(headers);
    // Editing is open for the whole table here; ShowRow takes the editable flag off the cells that
    // are not title or price.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    m_downloadButton->setObjectName(QStringLiteral("m_downloadButton"));
    buttons->addWidget(m_downloadButton);
    m_uploadButton->setObjectName(QStringLiteral("m_uploadButton"));
    buttons->addWidget(m_uploadButton);
    AddCategoryButtons(buttons);
    AddCatsDownloadControls(buttons);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_table);
    connect(m_downloadButton, &QPushButton::clicked, this, &WareMainWidget::OnDownloadWares);
    connect(m_uploadButton, &QPushButton::clicked, this, &WareMainWidget::OnUploadWares);
    connect(m_table, &QTableWidget::itemChanged, this, &WareMainWidget::OnItemEdited);
    Reload();
    StartCommentSync();
}

WareMainWidget::~WareMainWidget()
{
    // The threads are children of this widget and would be deleted with it, and destroying a
    // QThread that still runs ends the program. Each is therefore told to stop first, so that the
    // wait is not for its whole job, and then waited for.
    m_catsThread->Stop(true);
    m_catsThread->wait();
    m_vksThread->Stop(true);
    m_vksThread->wait();
    if (!m_commentSync)
        return;
    m_commentSync->Stop();
    m_commentSync->wait();
}

void WareMainWidget::StartCommentSync()
{
    // For other merchants m_commentSync stays null, which the destructor and OnUploadWares check
    // before using it.
    if (UserInfo::Instance()->GetFlashSale() != kFlashSaleMerchant)
        return;
    m_commentSync = new SyncRedCommentThread(this);
    m_commentSync->start();
}

void WareMainWidget::OnDownloadWares()
{
    auto *dialog = new core::ui::BaseDialog<WareDownloadDlg>(this);
    connect(dialog->Content(), &WareDownloadDlg::OnOneWareHandleFinishedSignal, this,
            &WareMainWidget::OnOneWareDownloadFinished);
    dialog->exec();
    // While the dialog is open, finished items appear one by one through
    // OnOneWareDownloadFinished, which adds new ones at the bottom. Loading again puts them in the
    // database's order, last changed first.
    Reload();
    delete dialog;
}

void WareMainWidget::AddCategoryButtons(QHBoxLayout *row)
{
    m_venderCatsBtn = new QPushButton(tr("岚港分类"), this);
    m_venderCatsBtn->setObjectName(QStringLiteral("m_VenderCatsBtn"));
    m_sellerCatsBtn = new QPushButton(tr("店内分类"), this);
    m_sellerCatsBtn->setObjectName(QStringLiteral("m_SellerCatsBtn"));
    connect(m_venderCatsBtn, &QPushButton::clicked, this, &WareMainWidget::OnVenderCatsClicked);
    connect(m_sellerCatsBtn, &QPushButton::clicked, this, &WareMainWidget::OnSellerCatsClicked);
    row->addWidget(m_venderCatsBtn);
    row->addWidget(m_sellerCatsBtn);
}

void WareMainWidget::OnVenderCatsClicked()
{
    core::ui::BaseDialog<CatsBrowserDlg> dialog(this);
    if (!dialog.Content())
        return;
    dialog.Content()->ShowForCategory(0);
    dialog.exec();
}

void WareMainWidget::OnSellerCatsClicked()
{
    core::ui::BaseDialog<SellerCategoryDlg> dialog(this);
    // The dialog opens only when its categories could be set; otherwise the click has no effect.
    if (dialog.Content() && dialog.Content()->SetSellerCats(QString(), kMaxShopCategories))
        dialog.exec();
}

void WareMainWidget::AddCatsDownloadControls(QHBoxLayout *row)
{
    m_catsThread = new CatsDownloadThread(this);
    m_vksThread = new CatsDownloadThreadByVKS(this);
    m_updateCatsBtn = new QPushButton(tr("更新类目"), this);
    m_updateCatsBtn->setObjectName(QStringLiteral("m_UpdateCatsBtn"));
    m_fullCatsBtn = new QPushButton(tr("全量更新类目"), this);
    m_fullCatsBtn->setObjectName(QStringLiteral("m_FullCatsBtn"));
    m_vksCatsBtn = new QPushButton(tr("按类目更新"), this);
    m_vksCatsBtn->setObjectName(QStringLiteral("m_VksCatsBtn"));
    m_stopCatsBtn = new QPushButton(tr("取消"), this);
    m_stopCatsBtn->setObjectName(QStringLiteral("m_StopCatsBtn"));
    m_catsProgress = new QProgressBar(this);
    m_catsProgress->setRange(0, 100);
    connect(m_updateCatsBtn, &QPushButton::clicked, this, [this] { StartCatsDownload(false); });
    connect(m_fullCatsBtn, &QPushButton::clicked, this, [this] { StartCatsDownload(true); });
    connect(m_vksCatsBtn, &QPushButton::clicked, this, &WareMainWidget::StartVksDownload);
    connect(m_stopCatsBtn, &QPushButton::clicked, this, &WareMainWidget::StopCatsDownload);
    connect(m_catsThread, &CatsDownloadThread::SetValue, m_catsProgress, &QProgressBar::setValue);
    connect(m_vksThread, &CatsDownloadThreadByVKS::SetValue, m_catsProgress, &QProgressBar::setValue);
    // Both threads report their end to the same slot, each with its own result, which is read only
    // after its run is over.
    connect(m_catsThread, &QThread::finished, this,
            [this] { OnCatsDownloadFinished(m_catsThread->IsSuccess(), m_catsThread->GetErrorText()); });
    connect(m_vksThread, &QThread::finished, this,
            [this] { OnCatsDownloadFinished(m_vksThread->IsSuccess(), m_vksThread->GetErrorText()); });
    row->addWidget(m_updateCatsBtn);
    row->addWidget(m_fullCatsBtn);
    row->addWidget(m_vksCatsBtn);
    row->addWidget(m_catsProgress);
    row->addWidget(m_stopCatsBtn);
    ShowCatsDownloadRunning(false);
}

// Guards both start methods: the two downloads share the progress bar and the cancel button, so
// neither may begin while the other runs.
bool WareMainWidget::IsCatsDownloadRunning() const
{
    return m_catsThread->isRunning() || m_vksThread->isRunning();
}

void WareMainWidget::StartCatsDownload(bool full)
{
    if (IsCatsDownloadRunning())
        return;
    m_catsProgress->setValue(0);
    m_catsThread->ResetResult();
    // The kind of run is chosen while the thread stands still, before start.
    m_catsThread->SetFulldoseGet(full);
    ShowCatsDownloadRunning(true);
    m_catsThread->start();
}

void WareMainWidget::StartVksDownload()
{
    if (IsCatsDownloadRunning())
        return;
    m_catsProgress->setValue(0);
    m_vksThread->StopAndWait();
    ShowCatsDownloadRunning(true);
    m_vksThread->start();
}

void WareMainWidget::StopCatsDownload()
{
    // Only one of the two can be running, so if it is not this one the other is meant. The call
    // just asks for the stop; the buttons change back when the thread's finished signal arrives.
    if (m_vksThread->isRunning())
        m_vksThread->Stop(true);
    else
        m_catsThread->Stop(true);
}

void WareMainWidget::ShowCatsDownloadRunning(bool running)
{
    m_updateCatsBtn->setEnabled(!running);
    m_fullCatsBtn->setEnabled(!running);
    m_vksCatsBtn->setEnabled(!running);
    m_catsProgress->setVisible(running);
    m_stopCatsBtn->setVisible(running);
}

// The pickers read the loader's copy, so a finished download is only seen
// once the loader has read the database again.
void WareMainWidget::OnCatsDownloadFinished(bool success, const QString &error)
{
    ShowCatsDownloadRunning(false);
    if (!success) {
        // A cancelled run has no error text and needs no message.
        if (!error.isEmpty())
            core::ui::ShowAppMsgBox(error, this, QMessageBox::Ok);
        return;
    }
    CatsLoader::Instance()->ReloadVenderCats();
    CatsLoader::Instance()->ReloadSellerCats();
}

void WareMainWidget::Reload()
{
    QList<WARE_LIST_STRUCT> rows;
    LocalWareList::Load(rows);
    m_table->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        ShowRow(i, rows.at(i));
}

// The client id rides on the first cell, so a refreshed item finds its row.
void WareMainWidget::ShowRow(int index, const WARE_LIST_STRUCT &row)
{
    // Setting cells raises itemChanged, and without the blocker OnItemEdited would store the item
    // again for each cell drawn, then draw the row once more.
    const QSignalBlocker quiet(m_table);
    int column = 0;
    for (int wareColumn : kMainColumns) {
        auto *item = new QTableWidgetItem(m_cellText.Text(row, wareColumn));
        if (wareColumn != kColumnTitle && wareColumn != kColumnQxPrice)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The table owns its cells and deletes the one replaced here, so a cell pointer taken from
        // this row before the call must not be used after it.
        m_table->setItem(index, column++, item);
    }
    m_table->item(index, 0)->setData(Qt::UserRole, row.client_id);
}

// Searches the first cells from the top and returns -1 when no row carries the id. Rows whose
// first cell is not filled yet are passed over.
int WareMainWidget::RowOf(const QString &clientId) const
{
    for (int i = 0; i < m_table->rowCount(); ++i) {
        if (m_table->item(i, 0) && m_table->item(i, 0)->data(Qt::UserRole).toString() == clientId)
            return i;
    }
    return -1;
}

void WareMainWidget::OnOneWareDownloadFinished(entity::WareDataEntity *ware,
                                               entity::WareDataEntity::ENUM_WARE_STATUS previousStatus,
                                               const QString &previousShopCategorys)
{
    Q_UNUSED(previousStatus);
    Q_UNUSED(previousShopCategorys);
    if (!ware)
        return;
    WARE_LIST_STRUCT row;
    ware->ToWareListStruct(row);
    int index = RowOf(row.client_id);
    if (index < 0) {
        // An item not yet in the table gets a new row at the end; a known one is drawn over in its
        // place.
        index = m_table->rowCount();
        m_table->insertRow(index);
    }
    ShowRow(index, row);
    // This slot is responsible for the item's end. It is deleted only when control is back in the
    // event loop, so other receivers of the signal can still read it.
    ware->deleteLater();
}

// The goods list's own reading of the item; a text that is no price or an
// item that cannot be stored brings the row back as it was.
void WareMainWidget::OnItemEdited(QTableWidgetItem *item)
{
    const int row = item->row();
    const QString clientId = m_table->item(row, 0)->data(Qt::UserRole).toString();
    entity::WareDataEntity ware(clientId);
    if (!database::WareDBMgr::Instance()->LoadWare(clientId, &ware, true))
        return;
    // Column and text have to be read from the cell before ShowRow runs, since that replaces the
    // row's cells and deletes this one.
    StoreEdit(ware, kMainColumns[item->column()], item->text().trimmed());
    WARE_LIST_STRUCT stored;
    ware.ToWareListStruct(stored);
    ShowRow(row, stored);
}

bool WareMainWidget::StoreEdit(entity::WareDataEntity &ware, int column, const QString &text)
{
    if (column == kColumnTitle) {
        if (text.isEmpty())
            return false;
        ware.SetTitle(text);
    } else {
        // Whatever is not the title is treated as the price, which holds because ShowRow leaves
        // only those two editable.
        bool ok = false;
        // The price is kept in hundredths: 12.34 becomes 1234. Rounding matters because 19.99 *
        // 100 comes out just below 1999 as a double and would be cut to 1998. A text such as 0.004
        // rounds to 0 and is refused below.
        const qint64 cents = qRound64(StringToDouble(text, &ok) * 100);
        if (!ok || cents <= 0)
            return false;
        ware.SetQxPrice(cents);
    }
    // Either edit sets the upload status back to 0 before the item is stored.
    ware.SetUploadStatus(0);
    return database::WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware);
}

// The dialog stays until its upload has ended, even once closed, so the
// item in flight is finished and its row refreshed.
void WareMainWidget::OnUploadWares()
{
    QList<WARE_LIST_STRUCT> wares;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows()) {
        WARE_LIST_STRUCT row;
        // Only the client id and the title are filled in; the other fields of the struct keep
        // their defaults.
        row.client_id = m_table->item(index.row(), 0)->data(Qt::UserRole).toString();
        row.title = m_table->item(index.row(), 0)->text();
        wares << row;
    }
    if (wares.isEmpty())
        return;
    auto *dialog = new core::ui::BaseDialog<UploadWareWidget>(this);
    UploadWareWidget *upload = dialog->Content();
    // The signals are connected before the goods are handed over, so no result can come before
    // there is a listener.
    connect(upload, &UploadWareWidget::UploadSucceedSignal, this,
            [this](const QString &clientId, qint16 state) { OnUploadStateChanged(clientId, state); });
    if (m_commentSync)
        connect(upload, &UploadWareWidget::NeedToSyncCommentSignal, m_commentSync, &SyncRedCommentThread::AddSyncPair);
    upload->SetUploadWares(wares);
    dialog->exec();
    // The dialog is handed over here and must not be used or deleted by this method afterwards.
    upload->DeleteDialogWhenDone(dialog);
}

// The item's upload state is stored right after this signal, so the row
// takes it from the signal.
void WareMainWidget::OnUploadStateChanged(const QString &clientId, qint16 state)
{
    const int row = RowOf(clientId);
    entity::WareDataEntity ware(clientId);
    // A state of 0, an item no longer in the table or one that cannot be loaded leaves the list as
    // it is.
    if (state == 0 || row < 0 || !database::WareDBMgr::Instance()->LoadWare(clientId, &ware, true))
        return;
    // State 1 stays 1 and any other value that gets this far becomes 2. The status is set on a
    // local copy only to draw the row; nothing is written to the database here.
    ware.SetUploadStatus(state == 1 ? 1 : 2);
    WARE_LIST_STRUCT stored;
    ware.ToWareListStruct(stored);
    ShowRow(row, stored);
}

} // namespace ware
} // namespace Zentrova

/*
 * Uploads a list of goods through a worker thread and shows the state of each in a table row.
 * SetUploadWares fills the table and connects the buttons; a start button then has the thread made
 * on first use and hands it the client ids. The thread answers with an index that selects both the
 * table row and the entry in m_clientIds, so the two must keep the same order. m_uploading decides
 * whether closing needs a question. Descriptions are converted here while the thread waits.
 */
#include "WarePlugin/dialogs/UploadWareWidget.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/dialogs/HtmlConverter.h"
#include "WarePlugin/upload/WareUploadThread.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/NoFocusTableViewDelegate.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

using core::ui::Named;

namespace {

// The marketplace's code for a merchant SKU id that another item uses.
const char kDuplicateSkuCode[] = "11200033";

// The form's own texts, translated as the form.
QString UploadFormText(const char *text)
{
    // tr() would look the text up under the class's full name with its namespaces; these texts are
    // looked up under the short name.
    return QCoreApplication::translate("UploadWareWidget", text);
}

QPushButton *UploadFormButton(QWidget *parent, const char *name, const char *text, int minimumWidth)
{
    auto *button = Named(new QPushButton(UploadFormText(text), parent), QLatin1String(name));
    // A width of 0 leaves the button at its natural minimum.
    if (minimumWidth > 0)
        button->setMinimumWidth(minimumWidth);
    return button;
}

QTableWidgetItem *CentredItem(const QString &text)
{
    // The item has no owner until the table takes it over in setItem.
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

UploadWareWidget::UploadWareWidget(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_converter(new HtmlConverter)
{
    // Signals from the worker are queued to this thread, and Qt can queue only argument types it
    // knows, so this comes before a thread can exist.
    entity::RegisterWareMetaTypes();
    SetupUi();
    SetupTable();
}

UploadWareWidget::~UploadWareWidget()
{
    // A thread that is not running is deleted as a child of the widget. Deleting a QThread that
    // still runs would abort the program, so that one is detached below.
    if (!IsThreadRunning())
        return;
    // The connections are cut first, so that no slot is called on a widget being destroyed.
    // Without a parent the thread outlives the widget, winds up after Cancel and is deleted once
    // it has finished.
    disconnect(m_thread, nullptr, this, nullptr);
    m_thread->Cancel();
    m_thread->setParent(nullptr);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // It may have ended between the test above and the connection.
    if (!m_thread->isRunning())
        m_thread->deleteLater();
}

void UploadWareWidget::SetupUi()
{
    setObjectName(QStringLiteral("UploadWareWidget"));
    setFixedSize(600, 375);
    setWindowTitle(UploadFormText("上传商品"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_label = new QLabel(UploadFormText("上传信息"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setValue(0);
    layout->addWidget(m_table);
    layout->addWidget(m_label);
    layout->addWidget(m_progressBar);
    layout->addLayout(CreateButtons());
}

QHBoxLayout *UploadWareWidget::CreateButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(20);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_uploadAndListing = UploadFormButton(this, "UploadAndListing", "上传且上架", 120);
    m_uploadAndDelisting = UploadFormButton(this, "UploadAndDelisting", "上传且下架", 120);
    m_upload = UploadFormButton(this, "Upload", "仅上传", 0);
    m_upload->setToolTip(
        UploadFormText("<html><head/><body><p>仅上传不改变线上商品状态<br>本地商品上传后为待售状态</p></body></html>"));
    m_cancel = UploadFormButton(this, "Cancel", "关闭", 0);
    for (QPushButton *button : {m_uploadAndListing, m_uploadAndDelisting, m_upload, m_cancel})
        buttons->addWidget(button);
    return buttons;
}

void UploadWareWidget::SetupTable()
{
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels(
        {UploadFormText("序号"), UploadFormText("商品名称"), UploadFormText("上传状态")});
    const int widths[] = {50, 380, 150};
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // A view does not take ownership of its delegate, hence the table as its parent.
    m_table->setItemDelegate(new core::ui::NoFocusTableViewDelegate(m_table));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
}

void UploadWareWidget::SetUploadWares(const QList<WARE_LIST_STRUCT> &wares)
{
    m_table->setRowCount(wares.size());
    // The list may be set again; ids left from before would shift the indexes against the rows.
    m_clientIds.clear();
    for (int row = 0; row < wares.size(); ++row) {
        m_table->setItem(row, 0, CentredItem(QStringLiteral("%1").arg(row + 1)));
        m_table->setItem(row, 1, CentredItem(wares.at(row).title));
        m_table->setItem(row, 2, CentredItem(tr("准备上传")));
        m_clientIds << wares.at(row).client_id;
    }
    m_label->setText(tr("您选择了%1个商品准备上传").arg(wares.size()));
    m_progressBar->setRange(0, m_clientIds.size());
    // QProgressBar itself fills in %v with the value and %m with the maximum.
    m_progressBar->setFormat(tr("正在上传第%v个商品，共%m个商品"));
    // Nothing is being uploaded until a start button is pressed.
    m_progressBar->setTextVisible(false);
    // A second call would otherwise connect the buttons twice, and one click would start the
    // upload twice.
    connect(m_upload, &QPushButton::clicked, this, &UploadWareWidget::OnUpload, Qt::UniqueConnection);
    connect(m_uploadAndListing, &QPushButton::clicked, this, &UploadWareWidget::OnUploadAndListing,
            Qt::UniqueConnection);
    connect(m_uploadAndDelisting, &QPushButton::clicked, this, &UploadWareWidget::OnUploadAndDelisting,
            Qt::UniqueConnection);
    connect(m_cancel, &QPushButton::clicked, this, &UploadWareWidget::OnCancel, Qt::UniqueConnection);
}

bool UploadWareWidget::IsThreadRunning() const
{
    return m_thread && m_thread->isRunning();
}

// Connected first: a thread that ends meanwhile is seen by the test after it.
void UploadWareWidget::DeleteDialogWhenDone(QWidget *dialog)
{
    if (m_thread)
        connect(m_thread, &QThread::finished, dialog, &QObject::deleteLater);
    // Without a running thread the dialog goes once control is back in the event loop; otherwise
    // the connection above deletes it when the thread finishes.
    if (!IsThreadRunning())
        dialog->deleteLater();
}

void UploadWareWidget::OnCancel()
{
    if (!m_uploading) {
        core::ui::CloseParentDialog(this);
        return;
    }
    if (!ConfirmCancel())
        return;
    // Cleared at once, although the thread may still be busy with its current item: the next click
    // then closes the dialog instead of asking again. OnUploadFinished still brings the final
    // counts.
    m_uploading = false;
    m_cancel->setText(tr("关闭"));
}

void UploadWareWidget::OnUpload()
{
    StartUpload(0);
}

void UploadWareWidget::OnUploadAndListing()
{
    StartUpload(1);
}

void UploadWareWidget::OnUploadAndDelisting()
{
    StartUpload(2);
}

void UploadWareWidget::StartUpload(int option)
{
    m_option = option;
    m_cancel->setText(tr("取消"));
    // This must come before the first use of m_thread, which is null until a start button is
    // pressed.
    EnsureUploadThread();
    m_progressBar->setTextVisible(true);
    m_thread->StartUpload(m_option, m_clientIds);
    // The buttons stay off after the upload too: OnUploadFinished gives back only the close
    // button.
    for (QPushButton *button : {m_uploadAndListing, m_uploadAndDelisting, m_upload})
        button->setEnabled(false);
}

void UploadWareWidget::EnsureUploadThread()
{
    if (!m_thread) {
        m_thread = new WareUploadThread(this);
        connect(m_thread, &WareUploadThread::UploadSignal, this, &UploadWareWidget::OnUpdateInfo);
        connect(m_thread, &WareUploadThread::UploadFinishedSignal, this, &UploadWareWidget::OnUploadFinished);
        // The worker stops until the slot returns, which lets the slot change the goods item by
        // reference and leave a result for it. The signal has to come from the worker: emitted in
        // this widget's own thread it would deadlock.
        connect(m_thread, &WareUploadThread::ConvertWareImg, this, &UploadWareWidget::OnConvertWareImg,
                Qt::BlockingQueuedConnection);
        connect(m_thread, &WareUploadThread::NeedToSyncCommentSignal, this, &UploadWareWidget::NeedToSyncCommentSignal);
    }
    // Set on each start, not only when the thread is made, as a later start finds the thread
    // already there.
    m_uploading = true;
}

void UploadWareWidget::OnUpdateInfo(int index, qint16 state, const WARE_CLASS &newClass, const WARE_CLASS &oldClass,
                                    const QString &info, const QString &strSellerCats)
{
    if (index < 0 || index >= m_clientIds.size())
        return;
    // Sent for failed items too, in spite of its name, so a receiver has to look at the state. The
    // classes change places here: the slot gets the new one first, the signal the old one.
    emit UploadSucceedSignal(m_clientIds.at(index), state, oldClass, newClass, 1, strSellerCats);
    m_label->setText(tr("正在上传第%1个商品...").arg(index + 1));
    // The index starts at 0: the first item is shown as number 1 and moves the bar to 1.
    m_progressBar->setValue(index + 1);
    QTableWidgetItem *item = m_table->item(index, 2);
    if (!item)
        return;
    const QString text = StatusText(info);
    item->setText(text);
    item->setToolTip(core::ui::OutsideRichText::ToolTip(text));
    if (state == WareUploadThread::StateFailed)
        item->setData(Qt::ForegroundRole, QColor(Qt::red));
}

QString UploadWareWidget::StatusText(const QString &info) const
{
    // The code may stand anywhere in the text. The whole text is then replaced by the readable
    // one; other texts are shown unchanged.
    if (info.contains(QLatin1String(kDuplicateSkuCode)))
        return tr("11200033:该商品“商家SKUID”与其他商品重复，请修改后再次上传");
    return info;
}

void UploadWareWidget::OnUploadFinished(int nSucceed, int nFailed)
{
    m_uploading = false;
    // The new format has no placeholders, so the running number gives way to the outcome.
    m_progressBar->setFormat(m_thread && m_thread->IsCanceled() ? tr("上传被取消") : tr("上传完成"));
    m_label->setText(tr("上传成功%1个商品，失败%2个商品").arg(nSucceed).arg(nFailed));
    m_cancel->setEnabled(true);
    m_cancel->setText(tr("关闭"));
}

// Runs while the worker waits for it.
void UploadWareWidget::OnConvertWareImg(entity::WareDataEntity &ware)
{
    m_converter->SetHtml(ware.GetDesc());
    // If the conversion fails, the item and the database keep the old description, and the worker
    // gets the error text below. The database is written only when the converted text differs.
    const bool converted = m_converter->Convert();
    if (converted) {
        const QString html = m_converter->GetHtml();
        if (html != ware.GetDesc()) {
            ware.SetDesc(html);
            database::WareDBMgr::Instance()->GetWareDb()->SetDesc(ware.GetClientId(), html);
        }
    }
    // The result has to be set before the slot returns, because the worker goes on right after
    // that.
    if (m_thread)
        m_thread->SetDescConverted(converted, m_converter->GetErrorMsg());
}

void UploadWareWidget::closeEvent(QCloseEvent *event)
{
    if (m_uploading && !ConfirmCancel()) {
        // An ignored close event keeps the window open and the upload running.
        event->ignore();
        return;
    }
    m_uploading = false;
    event->accept();
}

// Yes cancels the thread: the item in flight still finishes.
bool UploadWareWidget::ConfirmCancel()
{
    if (core::ui::ShowAppQuestionMsgBox(tr("正在上传商品，您确认要取消！"), this, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // m_thread is set here: both callers ask only while m_uploading is true, and
    // EnsureUploadThread sets that after making the thread.
    m_thread->Cancel();
    return true;
}

} // namespace ware
} // namespace Zentrova

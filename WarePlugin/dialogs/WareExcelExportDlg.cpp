/*
 * Lets the user tick the columns of a goods or SKU export, asks for a CSV file and runs one export
 * thread that writes it. SetExportWares supplies the goods and the kind before an export can
 * start. From then on the path is file choice, thread setup, progress frame, column list and
 * start; the thread's signals update the frame, and its stop signal shows the outcome and closes
 * the host dialog. The tick boxes carry their column key as a property, so the list of columns is
 * read back from the widgets themselves.
 */
#include "WarePlugin/dialogs/WareExcelExportDlg.h"

#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/csvexport/WareExportItemCSVThread.h"
#include "WarePlugin/csvexport/WareExportKind.h"
#include "WarePlugin/csvexport/WareExportPlan.h"
#include "common/core/ui/CheckBoxGroup.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/DotLog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// One tick box: its object name, its untranslated label, the column key and the initial state. The
// label is only marked for translation here and is translated when the box is created.
struct BoxSpec
{
    const char *name;
    const char *text;
    const char *purpose;
    Qt::CheckState state;
};

// Grid order; the first three of each tab are always exported.
const BoxSpec kGoodsBoxes[] = {
    {"m_pWARE_ID_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品编号"), "ware_id", Qt::Checked},
    {"m_pTITLE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品名称"), "title", Qt::Checked},
    {"m_pCID_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "岚港分类"), "cid", Qt::Checked},
    {"m_pSKU_INFORMATION_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "SKU信息"), "skus", Qt::Checked},
    {"m_pITEM_NUM_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "货号"), "item_num", Qt::Checked},
    {"m_pCUBAGE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "包装尺寸"), "cubage", Qt::Unchecked},
    {"m_pCOST_PRICE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "成本价"), "cost_price", Qt::Checked},
    {"m_pATTRIBUTE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品属性"), "attributes", Qt::Unchecked},
    {"m_pPACK_LISTING_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "包装清单"), "pack_listing", Qt::Unchecked},
    {"m_pQX_PRICE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "岚港价"), "qx_price", Qt::Checked},
    {"m_pSHOP_CATEGORY_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "店内分类"), "shop_categorys", Qt::Checked},
    {"m_pSERVICE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "售后服务"), "service", Qt::Unchecked},
    {"m_pMARKET_PRICE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "市场价"), "market_price", Qt::Checked},
    {"m_pWEIGHT_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "毛重"), "weight", Qt::Unchecked},
    {"m_pUPC_CODE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "UPC编码"), "upc_code", Qt::Unchecked},
    {"m_pPROPERTY_ALIAS_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "销售属性别名"), "property_alias",
     Qt::Unchecked},
    {"m_pDESC_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品描述"), "desc", Qt::Unchecked},
    {"m_pSpecialAttr_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "特殊属性"), "special_attr", Qt::Unchecked},
    {"m_pOUTER_ID_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "外部ID"), "outer_id", Qt::Checked},
    {"m_pIMAGE_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "统一主图"), "logo", Qt::Unchecked},
    {"m_pSTOCK_NUM_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "库存"), "stock_num", Qt::Checked},
    {"m_pPROPIMGS_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品图片"), "ware_propimgs", Qt::Unchecked},
};

// Some keys, such as ware_id and stock_num, also occur in the goods list. That causes no clash
// because BuildColumnList reads one tab's group at a time.
const BoxSpec kSkuBoxes[] = {
    {"m_pSKUWareId_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品编号"), "ware_id", Qt::Checked},
    {"m_pSKUWareName_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商品名称"), "title", Qt::Checked},
    {"m_pSKUSKUId_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "SKUID"), "sku_id", Qt::Checked},
    {"m_pSKUVenderSKUId_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "商家SKUID"), "outer_id", Qt::Unchecked},
    {"m_pSKUSKUAttribute_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "SKU属性"), "attributes", Qt::Unchecked},
    {"m_pSKUStockNum_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "库存"), "stock_num", Qt::Unchecked},
    {"m_pSKUQXPrice_check", QT_TRANSLATE_NOOP("WareExcelExportDlg", "岚港价"), "qx_price", Qt::Unchecked},
};

const int kFixedBoxes = 3;
const int kQsfUserType = 1;
const char kPurpose[] = "purpose";

// The first boxes are always exported: they stay out of the group.
void AddExportColumnBox(core::ui::CheckBoxGroup *group, QGridLayout *grid, int index, const BoxSpec &spec)
{
    // The context must be the same as in the QT_TRANSLATE_NOOP marks, or the translation is not
    // found. The grid's parent widget is the tab page, which owns the box.
    auto *box = new QCheckBox(QCoreApplication::translate("WareExcelExportDlg", spec.text), grid->parentWidget());
    box->setObjectName(QLatin1String(spec.name));
    // BuildColumnList and TakeOutQsfStock identify a box by this property, not by its label or
    // object name.
    box->setProperty(kPurpose, QLatin1String(spec.purpose));
    box->setCheckState(spec.state);
    // The fixed boxes stay visible and ticked but cannot be changed.
    box->setEnabled(index >= kFixedBoxes);
    // Row 0 belongs to the warning text, so boxes start in row 1, three to a row: index 7 lands in
    // row 3, column 1.
    grid->addWidget(box, 1 + index / 3, index % 3);
    // Outside the group, a fixed box is beyond the reach of select-all and inverse. It is also
    // absent from what BuildColumnList passes on.
    if (index >= kFixedBoxes)
        group->Add(box);
}

} // namespace

WareExcelExportDlg::WareExcelExportDlg(QWidget *parent)
    : QFrame(parent)
{
    SetupUi();
    connect(m_exportButton, &QPushButton::clicked, this, &WareExcelExportDlg::OnExportWareBtnClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &WareExcelExportDlg::OnCloseBtnClicked);
}

// The thread's destructor stops the export and waits for it.
WareExcelExportDlg::~WareExcelExportDlg()
{
    // The thread goes first, while the members its signals write to still exist. Deleting it is
    // harmless when none was ever created.
    delete m_thread;
    m_progress.Close();
}

void WareExcelExportDlg::SetupUi()
{
    setObjectName(QStringLiteral("WareExcelExportDlg"));
    setWindowTitle(tr("商品导出"));
    resize(555, 359);
    setMinimumSize(555, 330);
    setMaximumSize(555, 3150);
    setStyleSheet(QStringLiteral("background-color:white"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // Created without a parent; the page takes it over when BuildTab puts its row into the page's
    // layout. SetExportWares decides whether it is shown.
    m_bookHint = new QLabel(tr("<font color='red'>请确保类目已更新</font>"));
    m_bookHint->setObjectName(QStringLiteral("m_pbookAVdioInfo"));
    m_bookHint->hide();
    // BuildTab also creates the group and stores it in m_goods, so the boxes can be added only
    // after this call.
    QWidget *goods = BuildTab(m_goods, {"m_pSELECT_ALL_check", "m_pINVERSE_check", "m_pWarnLbl"}, tr("全选"),
                              tr("反选"), m_bookHint);
    goods->setObjectName(QStringLiteral("tabSPU"));
    // The page holds a single grid, so this search finds the one BuildTab made. A second grid on
    // the page would make the result ambiguous.
    QGridLayout *goodsGrid = goods->findChild<QGridLayout *>();
    int index = 0;
    for (const BoxSpec &spec : kGoodsBoxes)
        AddExportColumnBox(m_goods, goodsGrid, index++, spec);
    QWidget *skus =
        BuildTab(m_skus, {"m_pSKUAll_check", "m_pSKUInverse_check", "m_pSKUWarnLbl"}, tr("全选"), tr("反选"), nullptr);
    skus->setObjectName(QStringLiteral("tabSKU"));
    QGridLayout *skuGrid = skus->findChild<QGridLayout *>();
    index = 0;
    for (const BoxSpec &spec : kSkuBoxes)
        AddExportColumnBox(m_skus, skuGrid, index++, spec);
    // Must follow the loops above, since it looks for the stock box among those already in the
    // goods group.
    TakeOutQsfStock();
    // The order is fixed: SetExportWares and OnExportWareBtnClicked address the goods tab as 0 and
    // the SKU tab as 1.
    m_tabs->addTab(goods, tr("商品SPU"));
    m_tabs->addTab(skus, tr("商品SKU"));
    m_tabs->setCurrentIndex(0);

    m_exportButton = new QPushButton(tr("导出"));
    m_exportButton->setObjectName(QStringLiteral("m_pExportWareBtn"));
    m_closeButton = new QPushButton(tr("关闭"));
    m_closeButton->setObjectName(QStringLiteral("m_pCloseBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("m_pBtnLayout"));
    buttons->addStretch();
    // 22 pixels high at least: the skin's padding needs more for whole texts.
    for (QPushButton *button : {m_exportButton, m_closeButton}) {
        button->setFixedWidth(70);
        button->setMinimumHeight(22);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

// names: the select-all box, the inverse box and the warning label.
QWidget *WareExcelExportDlg::BuildTab(core::ui::CheckBoxGroup *&group, const QStringList &names, const QString &allName,
                                      const QString &inverseName, QLabel *hint)
{
    // Builds the common frame of a tab: the two select boxes and an optional hint on top, then a
    // grid holding only the warning. The new group is returned through the reference; the caller
    // adds the column boxes to the grid.
    auto *page = new QWidget;
    auto *all = new QCheckBox(allName, page);
    all->setObjectName(names.at(0));
    auto *inverse = new QCheckBox(inverseName, page);
    inverse->setObjectName(names.at(1));
    group = new core::ui::CheckBoxGroup(all, inverse, this);
    auto *top = new QHBoxLayout;
    top->addWidget(all);
    top->addWidget(inverse);
    top->addStretch();
    if (hint)
        top->addWidget(hint);
    auto *warning =
        new QLabel(tr("所要导出的商品本地客户端信息可能与远程服务端信息不一致，建议下载相关信息后再进行导出！"), page);
    warning->setObjectName(names.at(2));
    warning->setWordWrap(true);
    auto *grid = new QGridLayout;
    // The warning spans all three columns, which leaves the rows from 1 on to the boxes.
    grid->addWidget(warning, 0, 0, 1, 3);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

// A QSF merchant's goods carry no stock of their own in these exports.
void WareExcelExportDlg::TakeOutQsfStock()
{
    if (UserInfo::Instance()->GetUserType() != kQsfUserType)
        return;
    // Only the goods tab is searched; the stock box of the SKU tab remains.
    for (QCheckBox *box : m_goods->Boxes()) {
        if (box->property(kPurpose).toString() == QLatin1String("stock_num")) {
            // Hiding alone would not be enough: the box is ticked by default and would still be
            // exported if it stayed in the group.
            box->hide();
            m_goods->Remove(box);
            // Leaves at once, as the group has just changed and its list should not be walked
            // further.
            return;
        }
    }
}

// Call this before the user can export. The kind applies to the goods tab alone; the SKU tab has
// its own fixed kind.
void WareExcelExportDlg::SetExportWares(const QStringList &clientIds, int kind, bool showSkuTab)
{
    m_clientIds = clientIds;
    // Serves as the upper end of the progress bar and as the total in the closing summary.
    m_total = clientIds.size();
    if (EnsureExportThread())
        m_thread->SetWares(clientIds);
    m_showSkuTab = showSkuTab;
    m_tabs->setTabVisible(1, showSkuTab);
    m_kind = kind;
    m_bookHint->setVisible(kind == kExportBooks || kind == kExportAudioVideo);
}

// Passes ticked and unticked boxes alike, each as a key with its state, and leaves the choice to
// ColumnList. The goods tab yields 19 pairs, its 22 boxes less the 3 fixed ones, or 18 once the
// stock box has been taken out; the SKU tab yields 4.
QStringList WareExcelExportDlg::BuildColumnList(int kind) const
{
    QList<WareExportPlan::Box> boxes;
    for (const QCheckBox *box : (kind == kExportSkus ? m_skus : m_goods)->Boxes())
        boxes << qMakePair(box->property(kPurpose).toString(), box->isChecked());
    return WareExportPlan::ColumnList(kind, boxes);
}

void WareExcelExportDlg::OnExportWareBtnClicked()
{
    // The open tab decides: goods use the kind given to SetExportWares, while the second tab
    // exports SKUs whatever that kind is.
    if (m_tabs->currentIndex() == 0)
        StartExport(m_kind);
    else if (m_tabs->currentIndex() == 1)
        StartExport(kExportSkus);
}

bool WareExcelExportDlg::EnsureExportThread()
{
    // The thread object is created once and reused. Connecting again on each call would deliver
    // every signal twice or more.
    if (m_thread)
        return true;
    m_thread = new WareExportItemCSVThread(this);
    connect(m_thread, &WareExportItemCSVThread::ExportCSVStopSignal, this, &WareExcelExportDlg::OnExportCSVStop);
    connect(m_thread, &WareExportItemCSVThread::OneWareExportFinishedSignal, this,
            &WareExcelExportDlg::OnOneWareExportFinished);
    connect(m_thread, &WareExportItemCSVThread::DotLogDataSignal, this, &WareExcelExportDlg::OnDotLog);
    // With this dialog as context object, the lambda runs in the dialog's thread and is
    // disconnected when the dialog is destroyed.
    connect(m_thread, &WareExportItemCSVThread::ExportWareStatusSignal, this,
            [this](const QString &text) { m_progress.SetText(text); });
    connect(m_thread, &WareExportItemCSVThread::ExportCSVLogFileSignal, this,
            [this](const QString &name) { m_logName = name; });
    return true;
}

// The thread gets its kind before Init sees the file. A cancelled file choice or a failed Init
// returns before the host dialog is hidden, so the user can simply try again.
void WareExcelExportDlg::StartExport(int kind)
{
    if (!EnsureExportThread())
        return;
    m_thread->SetKind(kind);
    if (!ChooseFileAndInit(kind))
        return;
    m_logName.clear();
    // ShowProgress hides the parent and therefore needs one; without a parent the export runs with
    // no progress frame.
    if (parentWidget())
        ShowProgress();
    // The columns are set before the start, and a refused column list means the thread is not
    // started.
    if (m_thread->SetColumns(BuildColumnList(kind)))
        m_thread->Start();
}

void WareExcelExportDlg::ShowProgress()
{
    // The host is hidden rather than closed, because this widget must live on to receive the
    // thread's signals. CloseHost ends it afterwards.
    parentWidget()->hide();
    m_progress.Create(tr("正在初始化导出商品..."), tr("取消"), 0, m_total);
    m_progress.SetFormat(tr("已导出%v个商品，共%m个商品,导出完成%p%"));
    m_progress.SetValue(0);
    // The receiver is the thread object, which belongs to the GUI thread, so Stop is called there
    // and need not wait for the worker's own loop.
    if (m_progress.frame)
        connect(m_progress.frame, &core::ui::VaProgressFrame::CancelSignal, m_thread, &WareExportItemCSVThread::Stop);
}

bool WareExcelExportDlg::ChooseFileAndInit(int kind)
{
    const QString start =
        WareExportPlan::RememberedFolder() + QDir::separator() + WareExportPlan::DefaultFileName(kind);
    m_fileName = QFileDialog::getSaveFileName(this, tr("请选择文件保存的路径"), start, tr("CSV(*.csv)"));
    // An empty name means that the user cancelled, which is no error and gets no message.
    if (m_fileName.isEmpty())
        return false;
    QString error;
    const bool ok = EnsureExportThread() && m_thread->Init(m_fileName, error);
    // The folder is remembered even when Init failed, so the next file dialog opens where the user
    // last was.
    WareExportPlan::RememberFolder(m_fileName);
    if (!ok && !error.isEmpty())
        core::ui::ShowAppErrorMsgBox(error, this);
    return ok;
}

// Turns the end of the thread into a closing message. EndOf weighs the error, a cancel and the
// counts, and its result sets the text, the bar and whether the file is offered. The host closes
// only after Exec has returned.
void WareExcelExportDlg::OnExportCSVStop()
{
    if (m_thread) {
        m_progress.SetFinished();
        const WareExportPlan::Outcome end =
            WareExportPlan::EndOf(m_thread->GetError(), m_progress.IsCanceled(), m_done, m_total, m_logName);
        m_progress.SetText(end.text);
        m_progress.SetFormat(end.format);
        // Fills the bar to the total regardless of the last value reported.
        if (end.fullBar)
            m_progress.SetValue(m_total);
        // The frame is missing when the export ran without a parent dialog.
        if (end.offerFile && m_progress.frame)
            m_progress.frame->SetFilePath(m_fileName);
        m_progress.SetButtonText(tr("确定"));
        m_progress.Exec();
    }
    CloseHost();
}

void WareExcelExportDlg::OnDotLog(const QString &message, int nCount)
{
    utils::DotLog::Instance()->Send(QStringLiteral("Ware"), message, nCount, QString());
}

void WareExcelExportDlg::OnOneWareExportFinished(int nValue)
{
    // Counts the signals for the closing summary, whereas the bar follows the number sent by the
    // thread.
    ++m_done;
    m_progress.SetValue(nValue);
}

bool WareExcelExportDlg::IsExporting()
{
    // A worker that has finished its export but not yet left its run no longer counts, so closing
    // at that moment asks no question.
    return m_thread && m_thread->isRunning() && !m_thread->IsFinished();
}

void WareExcelExportDlg::OnCloseBtnClicked()
{
    if (!IsExporting()) {
        CloseHost();
        return;
    }
    // Agreeing only requests the stop. The dialog stays until the thread's stop signal reaches
    // OnExportCSVStop, which shows the result and closes the host.
    if (core::ui::ShowAppQuestionMsgBox(tr("正在导出商品，您确定要取消吗？"), this) == QMessageBox::Yes)
        m_thread->Stop();
}

void WareExcelExportDlg::closeEvent(QCloseEvent *event)
{
    if (!IsExporting()) {
        event->accept();
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(tr("正在导出商品，您确定要关闭吗？"), this) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_thread->Stop();
    // Waits without a limit, so that the worker can post nothing more once the queue is cleared
    // below. Clearing it earlier could leave a later stop signal behind.
    m_thread->wait();
    // The window goes now: no result to show for an export the merchant dropped,
    // and the stop the worker posted must not reach a dialog being deleted.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_progress.Close();
    event->accept();
}

void WareExcelExportDlg::CloseHost()
{
    // Only a QDialog parent is closed; under any other parent, or none, this widget closes itself.
    auto *host = qobject_cast<QDialog *>(parentWidget());
    if (host)
        host->close();
    else
        close();
}

} // namespace ware
} // namespace Zentrova

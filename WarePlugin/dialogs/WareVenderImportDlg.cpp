/*
 * Imports goods from a merchant's Excel workbook in two pages. The first leads from a leaf
 * category to a workbook, whose columns are read at once, and then to the column that identifies a
 * ware; each step enables the next one's button. The second shows one table row per sheet column
 * for choosing targets, and its button runs the import and afterwards closes the window. Reading
 * and importing run on the window's own thread and handle events between steps, so m_busy is both
 * the sign of running work and the stop signal that closeEvent clears.
 */
#include "WarePlugin/dialogs/WareVenderImportDlg.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/dialogs/WareVenderImportDelegate.h"
#include "WarePlugin/dialogs/WareVenderImportModel.h"
#include "WarePlugin/excelimport/VenderRowFields.h"
#include "WarePlugin/excelimport/VenderWareConversion.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

// addItem stores its data argument under this role, so the two have to agree.
const int kCategoryIdRole = Qt::UserRole;

// The form's height, or the text's where the skin's font needs more.
void FitHeight(QWidget *widget, int height)
{
    widget->setFixedHeight(qMax(height, widget->minimumSizeHint().height()));
}

QLabel *FixedLabel(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(qMax(width, label->minimumSizeHint().width()));
    FitHeight(label, 25);
    return label;
}

} // namespace

// The widgets start as children of the dialog and move to their pages in BuildForm. InitState
// comes last, since it selects a page and needs both in the stack.
WareVenderImportDlg::WareVenderImportDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_stackedWidget(new QStackedWidget(this))
    , m_CategoryLev1(new QComboBox(this))
    , m_CategoryLev2(new QComboBox(this))
    , m_CategoryLev3(new QComboBox(this))
    , m_pFileSelectEdit(new QLineEdit(this))
    , m_pfileSelectBtn(new QPushButton(tr("浏览"), this))
    , m_pReadProgressBar(new QProgressBar(this))
    , m_pIdentifyComboBox(new QComboBox(this))
    , m_pIdentifyBtn(new QPushButton(tr("确定"), this))
    , m_pApplyBtn(new QPushButton(tr("设置"), this))
    , m_pTableView(new QTableView(this))
    , m_pImportProgressBar(new QProgressBar(this))
    , m_pCloseBtn(new QPushButton(tr("导入"), this))
{
    setObjectName(QStringLiteral("WareVenderImportDlg"));
    setWindowTitle(tr("导入商家后台Excel"));
    setFixedSize(550, 230);
    BuildForm();
    InitState();
}

WareVenderImportDlg::~WareVenderImportDlg() = default;

void WareVenderImportDlg::BuildForm()
{
    m_stackedWidget->setObjectName(QStringLiteral("m_stackedWidget"));
    // The order fixes the page numbers: 0 is the condition page, which InitState selects, and 1
    // the table page, which CreateMappingTable selects.
    m_stackedWidget->addWidget(BuildConditionPage());
    m_stackedWidget->addWidget(BuildShowPage());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stackedWidget);
}

QWidget *WareVenderImportDlg::BuildConditionPage()
{
    auto *page = new QWidget(m_stackedWidget);
    page->setObjectName(QStringLiteral("m_conditionPage"));
    QLabel *category = FixedLabel(tr("选取岚港目录 ： "), 90, page);
    category->setObjectName(QStringLiteral("m_pCategoryLabel"));
    auto *categories = new QHBoxLayout;
    categories->addWidget(category);
    for (QComboBox *combo : {m_CategoryLev1, m_CategoryLev2, m_CategoryLev3}) {
        combo->setParent(page);
        FitHeight(combo, 22);
        categories->addWidget(combo, 1);
    }
    m_CategoryLev1->setObjectName(QStringLiteral("m_CategoryLev1"));
    m_CategoryLev2->setObjectName(QStringLiteral("m_CategoryLev2"));
    m_CategoryLev3->setObjectName(QStringLiteral("m_CategoryLev3"));
    QLabel *file = FixedLabel(tr("选择文件 ：  "), 80, page);
    file->setObjectName(QStringLiteral("m_pFileLabel"));
    m_pFileSelectEdit->setObjectName(QStringLiteral("m_pFileSelectEdit"));
    m_pFileSelectEdit->setReadOnly(true);
    FitHeight(m_pFileSelectEdit, 25);
    m_pfileSelectBtn->setObjectName(QStringLiteral("m_pfileSelectBtn"));
    FitHeight(m_pfileSelectBtn, 25);
    auto *files = new QHBoxLayout;
    files->addWidget(file);
    files->addWidget(m_pFileSelectEdit, 1);
    files->addWidget(m_pfileSelectBtn);
    m_pReadProgressBar->setObjectName(QStringLiteral("m_pReadProgressBar"));
    FitHeight(m_pReadProgressBar, 22);
    auto *idLabel = new QLabel(tr("确定标识列 ："), page);
    idLabel->setObjectName(QStringLiteral("m_pIdLabel"));
    m_pIdentifyComboBox->setObjectName(QStringLiteral("m_pIdentifyComboBox"));
    m_pIdentifyComboBox->setFixedWidth(150);
    FitHeight(m_pIdentifyComboBox, 22);
    m_pIdentifyBtn->setObjectName(QStringLiteral("m_pIdentifyBtn"));
    auto *applyLabel = new QLabel(tr("设置映射关系 ："), page);
    applyLabel->setObjectName(QStringLiteral("m_pApplyLabel"));
    m_pApplyBtn->setObjectName(QStringLiteral("m_pApplyBtn"));
    auto *steps = new QHBoxLayout;
    steps->addWidget(idLabel);
    steps->addWidget(m_pIdentifyComboBox);
    steps->addWidget(m_pIdentifyBtn);
    steps->addStretch();
    steps->addWidget(applyLabel);
    steps->addWidget(m_pApplyBtn);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->addLayout(categories);
    layout->addLayout(files);
    layout->addWidget(m_pReadProgressBar);
    layout->addStretch();
    layout->addLayout(steps);
    // The casts give the list a single element type. These widgets must belong to the page, not
    // the dialog, or they would stay visible when the stack turns to the other page.
    for (QWidget *widget : {static_cast<QWidget *>(m_pFileSelectEdit), static_cast<QWidget *>(m_pfileSelectBtn),
                            static_cast<QWidget *>(m_pReadProgressBar), static_cast<QWidget *>(m_pIdentifyComboBox),
                            static_cast<QWidget *>(m_pIdentifyBtn), static_cast<QWidget *>(m_pApplyBtn)})
        widget->setParent(page);
    return page;
}

QWidget *WareVenderImportDlg::BuildShowPage()
{
    auto *page = new QWidget(m_stackedWidget);
    page->setObjectName(QStringLiteral("m_showPage"));
    m_pTableView->setObjectName(QStringLiteral("m_pTableView"));
    m_pImportProgressBar->setObjectName(QStringLiteral("m_pImportProgressBar"));
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCloseBtn);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->addWidget(m_pTableView, 1);
    layout->addWidget(m_pImportProgressBar);
    layout->addLayout(buttons);
    for (QWidget *widget : {static_cast<QWidget *>(m_pTableView), static_cast<QWidget *>(m_pImportProgressBar),
                            static_cast<QWidget *>(m_pCloseBtn)})
        widget->setParent(page);
    return page;
}

void WareVenderImportDlg::InitState()
{
    m_pTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pReadProgressBar->hide();
    m_pImportProgressBar->hide();
    m_stackedWidget->setCurrentIndex(0);
    m_pfileSelectBtn->setEnabled(false);
    m_pApplyBtn->setEnabled(false);
    m_pIdentifyBtn->setEnabled(false);
    m_pIdentifyComboBox->clear();
    m_pIdentifyComboBox->setEnabled(false);
    // Filled before the combos are connected, so the first fill does not run OnCategoryLevChanged.
    LoadCategories();
    connect(m_pfileSelectBtn, &QPushButton::clicked, this, &WareVenderImportDlg::OnFileSelectBtnClick);
    connect(m_pApplyBtn, &QPushButton::clicked, this, &WareVenderImportDlg::OnApplyBtnClick);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &WareVenderImportDlg::OnCloseBtnClick);
    connect(m_pIdentifyBtn, &QPushButton::clicked, this, &WareVenderImportDlg::OnIdentifyBtnClick);
    for (QComboBox *combo : {m_CategoryLev1, m_CategoryLev2, m_CategoryLev3})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &WareVenderImportDlg::OnCategoryLevChanged);
}

void WareVenderImportDlg::LoadCategories()
{
    bool ok = false;
    const QList<entity::VenderShopCategoryEntityPtr> categories = CatsLoader::Instance()->GetVenderCats(ok);
    if (!ok)
        return;
    for (const entity::VenderShopCategoryEntityPtr &category : categories)
        m_categoryById.insert(category->GetId(), category);
    FillCategoryCombo(m_CategoryLev1, 0);
}

// Lists the categories whose parent is parentId, with 0 for the top level and -1 to leave the
// combo empty. Clearing and refilling change the current index, so a refill of the second level
// runs OnCategoryLevChanged for that combo too, and this empties the third.
void WareVenderImportDlg::FillCategoryCombo(QComboBox *combo, qint64 parentId)
{
    combo->clear();
    if (parentId == -1)
        return;
    combo->addItem(tr("请选择"), qint64(-1));
    // The map keeps the ids ascending.
    for (const entity::VenderShopCategoryEntityPtr &category : qAsConst(m_categoryById)) {
        if (category->GetFid() == parentId)
            combo->addItem(category->GetName(), category->GetId());
    }
    combo->setCurrentIndex(0);
}

void WareVenderImportDlg::OnCategoryLevChanged(int index)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    const qint64 next = NextParentOf(combo->itemData(index, kCategoryIdRole).toLongLong());
    if (next == -2)
        return;
    if (combo == m_CategoryLev1)
        FillCategoryCombo(m_CategoryLev2, next);
    else if (combo == m_CategoryLev2)
        FillCategoryCombo(m_CategoryLev3, next);
}

// The parent the level below lists, -1 for none; -2 when id is a leaf,
// which becomes the chosen category and leaves the level below as it is.
// Whatever is not a leaf leaves no category chosen.
qint64 WareVenderImportDlg::NextParentOf(qint64 id)
{
    const entity::VenderShopCategoryEntityPtr category = m_categoryById.value(id);
    // For id 120 with GetIsParent 0 the leaf becomes 120 and the result is -2; for id 12 with
    // GetIsParent 1 the leaf becomes -1 and the result is 12. An unknown id, or a category that is
    // neither, gives -1 for both.
    const bool leaf = category && category->GetIsParent() == 0;
    m_leafCategory = leaf ? id : -1;
    EnableLeafSteps();
    if (leaf)
        return -2;
    return category && category->GetIsParent() == 1 ? id : -1;
}

// The file and the identifying column go on only from a chosen leaf: a
// category cleared after the columns were read waits for a new choice.
void WareVenderImportDlg::EnableLeafSteps()
{
    // The category combos stay usable during a read, so m_busy has to be part of the test:
    // otherwise a new choice would enable the file button while the reader is at work.
    const bool leaf = m_leafCategory > 0 && !m_busy;
    m_pfileSelectBtn->setEnabled(leaf);
    m_pIdentifyBtn->setEnabled(leaf && !m_columns.isEmpty());
}

void WareVenderImportDlg::OnFileSelectBtnClick()
{
    const QString path = SelectExcelFile();
    // An empty path means a cancelled choice or an unreadable file; the earlier path and columns
    // stay.
    if (path.isEmpty())
        return;
    m_pFileSelectEdit->setText(path);
    OpenWorkbook(path);
}

// Only reading is tried: nothing here writes the file, and a read-only
// workbook is as good as any.
QString WareVenderImportDlg::SelectExcelFile()
{
    // Nothing remembers this dialog's folder: it opens at home, not where the program was started.
    const QString path = QFileDialog::getOpenFileName(this, tr("选择文件"), QDir::homePath(), tr("Excel(*.xls)"));
    if (path.isEmpty())
        return QString();
    // The file closes again when this function returns, before WareExcelImport opens it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        core::ui::ShowAppMsgBox(tr("文件打开失败，请查看该文件是否被其它程序占用！"), this);
        return QString();
    }
    return path;
}

void WareVenderImportDlg::OpenWorkbook(const QString &path)
{
    m_reader.reset(new WareExcelImport);
    m_reader->SetFilePath(path);
    QString error;
    if (m_reader->Open(error)) {
        ReadColumns();
        return;
    }
    m_reader.reset();
    core::ui::ShowAppMsgBox(error, this);
    m_pReadProgressBar->setFormat(tr("没有可导入的商品"));
    // A bar that has had no value yet shows no text, so it is filled to make the message visible.
    m_pReadProgressBar->setValue(m_pReadProgressBar->maximum());
    m_pReadProgressBar->show();
}

// Events are handled between columns, so the window may close meanwhile:
// the busy flag is tested before the reader is touched again.
void WareVenderImportDlg::ReadColumns()
{
    // Events run during the loop; a click on this button would start a second read inside the
    // first.
    m_pfileSelectBtn->setEnabled(false);
    m_columns.clear();
    m_pIdentifyComboBox->clear();
    InitReadProgress();
    m_busy = true;
    // Sheet columns count from 1. The loop has no step of its own: ReadColumn gets col and has to
    // move it on, or the same column would be read again.
    for (int col = 1; m_busy && m_reader && col <= m_reader->GetColumnCount();) {
        VenderColumn column;
        if (!m_reader->ReadColumn(column, col)) {
            FailReading();
            return;
        }
        // The combo and m_columns grow together, so a combo index is also an index into m_columns.
        // OnIdentifyBtnClick keeps it as m_identifyColumn, and the table's rows use the same
        // numbering.
        m_pIdentifyComboBox->addItem(column.title);
        m_columns.append(column);
        m_pReadProgressBar->setValue(m_columns.size());
        QCoreApplication::processEvents();
    }
    // Cleared before EnableLeafSteps, which keeps both buttons disabled while m_busy is set.
    m_busy = false;
    m_pIdentifyComboBox->setEnabled(true);
    EnableLeafSteps();
    m_reader.reset();
}

void WareVenderImportDlg::InitReadProgress()
{
    m_pReadProgressBar->setRange(0, m_reader->GetColumnCount());
    m_pReadProgressBar->setFormat(tr("读取完成%v列，共 %m 列，读取完成 %p%"));
    m_pReadProgressBar->setValue(0);
    m_pReadProgressBar->show();
}

void WareVenderImportDlg::FailReading()
{
    // A partly read sheet is dropped whole: its columns would otherwise count as ready for the
    // identifying step.
    m_columns.clear();
    m_pIdentifyComboBox->clear();
    m_pReadProgressBar->setFormat(tr("读取失败"));
    m_busy = false;
    m_reader.reset();
}

void WareVenderImportDlg::OnIdentifyBtnClick()
{
    m_identifyColumn = m_pIdentifyComboBox->currentIndex();
    if (m_identifyColumn < 0) {
        ZLOG_ERROR("ware", tr("未选定标识列"));
        return;
    }
    // From here the leaf, the columns and the identifying column must not change, as the table and
    // the import are built from them. With the category combos disabled too, no new choice can
    // make EnableLeafSteps turn a button on again.
    for (QWidget *widget : {static_cast<QWidget *>(m_CategoryLev1), static_cast<QWidget *>(m_CategoryLev2),
                            static_cast<QWidget *>(m_CategoryLev3), static_cast<QWidget *>(m_pfileSelectBtn),
                            static_cast<QWidget *>(m_pIdentifyComboBox), static_cast<QWidget *>(m_pIdentifyBtn)})
        widget->setEnabled(false);
    m_pApplyBtn->setEnabled(true);
}

void WareVenderImportDlg::OnApplyBtnClick()
{
    // m_model also marks that the table exists; a second one would throw away the targets chosen
    // so far.
    if (!m_model)
        CreateMappingTable();
}

void WareVenderImportDlg::CreateMappingTable()
{
    if (m_leafCategory <= 0) {
        ZLOG_ERROR("ware", tr("导入商品：内存分配失败"));
        return;
    }
    m_model = new WareVenderImportModel(this);
    m_model->SetColumns(m_columns);
    m_pTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTableView->setModel(m_model);
    m_delegate = new WareVenderImportDelegate(this);
    m_delegate->SetModel(m_model);
    m_delegate->SetCategory(m_leafCategory);
    // The view takes ownership of neither model nor delegate; both belong to the dialog as their
    // parent.
    m_pTableView->setItemDelegate(m_delegate);
    m_stackedWidget->setCurrentIndex(1);
}

void WareVenderImportDlg::OnCloseBtnClick()
{
    // ImportWares handles events, and a click let through meanwhile would start a second import
    // inside the first.
    m_pCloseBtn->setEnabled(false);
    // The button has two uses: it imports until ImportWares returns true, then reads 完成 and closes
    // the window at the next click.
    if (m_finished) {
        m_finished = false;
        core::ui::CloseParentDialog(this);
    } else if (ImportWares()) {
        m_finished = true;
        m_pCloseBtn->setText(tr("完成"));
    }
    m_pCloseBtn->setEnabled(true);
}

// Returns false just when the import did not start, so the button can be used again once the
// mapping is completed. An import stopped half way or with failed wares still counts as done and
// gives true.
bool WareVenderImportDlg::ImportWares()
{
    if (!m_model || !IdentifyColumnIsSet())
        return false;
    VenderWareConversion conversion(m_model->Columns(), m_identifyColumn, m_leafCategory);
    connect(&conversion, &VenderWareConversion::OneWareImportFinished, this,
            &WareVenderImportDlg::OneWareImportFinished);
    InitImportProgress(conversion.WareCount());
    m_busy = true;
    while (m_busy && conversion.HasNext()) {
        conversion.ConvertNext();
        // The bar counts wares tried, not wares saved; failures are reported through FailedCount
        // after the loop.
        m_pImportProgressBar->setValue(m_pImportProgressBar->value() + 1);
        QCoreApplication::processEvents();
    }
    // Runs after a stop as well, so the wares converted so far go through the same ending.
    conversion.Finish();
    m_busy = false;
    if (conversion.FailedCount() > 0)
        core::ui::ShowAppMsgBox(tr("%1 个商品未能保存，详见日志！").arg(conversion.FailedCount()), this);
    return true;
}

// Works from its arguments alone and builds a fresh VenderRowFields from the columns for the call;
// nothing of the dialog's state is used.
void WareVenderImportDlg::FillWareFromRow(const QList<VenderColumn> &columns, int row, WareDataEntity *ware)
{
    VenderRowFields(columns).FillWareFromRow(row, ware);
}

void WareVenderImportDlg::AddSkuFromRow(const QList<VenderColumn> &columns, int row, WareDataEntity *ware)
{
    VenderWareConversion::AddSkuFromRow(VenderRowFields(columns), row, ware);
}

void WareVenderImportDlg::InitImportedWare(WareDataEntity *ware)
{
    VenderWareConversion::InitImportedWare(ware);
}

bool WareVenderImportDlg::IdentifyColumnIsSet()
{
    const VenderColumn column = m_model->Column(m_identifyColumn);
    if (column.is_set)
        return true;
    core::ui::ShowAppMsgBox(tr("标识列 : %1 的值未设置 ！").arg(column.title), this);
    // The table's row number equals the column index, so identifying column 2 selects row 2 and
    // shows the merchant which target is lacking.
    m_pTableView->setCurrentIndex(m_model->index(m_identifyColumn, WareVenderImportModel::TitleColumn));
    return false;
}

void WareVenderImportDlg::InitImportProgress(int wares)
{
    m_pImportProgressBar->setRange(0, wares);
    m_pImportProgressBar->setFormat(tr("导入完成%v个商品，共 %m 个商品，导入完成 %p%"));
    m_pImportProgressBar->setValue(0);
    m_pImportProgressBar->show();
}

// A running read or import stops at its next check once the flag is clear.
void WareVenderImportDlg::closeEvent(QCloseEvent *event)
{
    // While work runs, this is reached from that loop's processEvents call, so the loop stands
    // still until the merchant has answered. Any answer but OK keeps the window open and the work
    // goes on.
    if (m_busy
        && core::ui::ShowAppMsgBox(tr("数据存取尚未完成，确认停止操作并关闭窗口吗？"), this,
                                   QMessageBox::Ok | QMessageBox::No)
               != QMessageBox::Ok) {
        event->ignore();
        return;
    }
    QCoreApplication::processEvents();
    // A read may still be waiting further up the call stack when its reader goes; it ends because
    // its loop tests m_busy and m_reader first. An import leaves its loop through m_busy and still
    // runs Finish.
    m_reader.reset();
    m_busy = false;
    event->accept();
}

} // namespace ware
} // namespace Zentrova

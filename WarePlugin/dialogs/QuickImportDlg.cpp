/*
 * Imports goods from a CSV file through a worker thread and shows the progress record by record.
 * SetImportType has the thread made, selecting a file resets the page, and starting checks the
 * header and then the record count before the thread runs. A check that fails ends in FailStart
 * with its own text. The thread reports the current record straight to the progress bar, and its
 * stored items go out again as this page's own signal. The page has a fixed size, so a new tip or
 * notice is followed by FitHeight.
 */
#include "WarePlugin/dialogs/QuickImportDlg.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "WarePlugin/csvimport/WareImportItemCSVThread.h"
#include "common/core/ui/OutsideRichText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

const int kQuickImportWidth = 408;
const int kQuickImportMinHeight = 200;

} // namespace

QuickImportDlg::QuickImportDlg(QWidget *parent)
    : CSVImportPageBase(parent)
    , m_pContentLabel(new QLabel(tr("Content"), this))
{
    setObjectName(QStringLiteral("QuickImportDlg"));
    setFrameShape(QFrame::NoFrame);
    setLineWidth(1);
    SetQuestions(tr("正在导入商品，您确定要取消吗？"), tr("正在导入商品，您确定要关闭吗？"));
    BuildForm();
    connect(m_pFileSelectBtn, &QPushButton::clicked, this, &QuickImportDlg::OnSelectFileClicked);
    connect(m_pImportBtn, &QPushButton::clicked, this, &QuickImportDlg::OnStartImportClicked);
    connect(m_LogFile, &QLabel::linkActivated, this, &QuickImportDlg::OnNeedSaveImportLogFile);
    // The layout is complete only now, so the size hint counts its rows.
    FitHeight();
}

void QuickImportDlg::BuildForm()
{
    m_pContentLabel->setObjectName(QStringLiteral("m_pContentLabel"));
    m_pContentLabel->setWordWrap(true);
    m_propmtLabel->setText(tr("导入商品 "));
    m_propmtLabel->setWordWrap(true);
    m_LogFile->setToolTip(ImportLogSaving::LinkToolTip());
    FixRowSize(m_pFileSelectEdit, 220);
    QHBoxLayout *fileRow = FileRow();
    fileRow->setSpacing(10);
    auto *status = new QVBoxLayout;
    status->setSpacing(0);
    status->setContentsMargins(5, 0, 5, 0);
    status->addWidget(m_propmtLabel);
    status->addWidget(m_progressBar);
    auto *page = new QVBoxLayout(this);
    page->setSpacing(8);
    page->setContentsMargins(10, 20, 10, 15);
    page->addWidget(m_pContentLabel);
    page->addLayout(fileRow);
    page->addLayout(status);
    page->addLayout(BottomRow());
}

QHBoxLayout *QuickImportDlg::BottomRow()
{
    m_bottomRow = new QHBoxLayout;
    m_bottomRow->setSpacing(20);
    m_bottomRow->setContentsMargins(0, 10, 0, 0);
    m_bottomRow->addWidget(m_LogFile);
    m_bottomRow->addStretch();
    m_bottomRow->addWidget(m_pImportBtn);
    m_bottomRow->addWidget(m_pCloseBtn);
    return m_bottomRow;
}

// The assistant's page says which of its files it reads.
void QuickImportDlg::SetImportType(int kind)
{
    m_kind = kind;
    EnsureThread();
    // EnsureThread may find a thread that was made for another kind, so the kind is passed on at
    // each call.
    m_thread->SetImportType(kind);
    // The notice is made once, however often this kind is set. It goes in at index 0, left of the
    // log link.
    if (kind == CSV_IMPORT_TAOBAO_ITEMS && !m_kindNotice) {
        m_kindNotice = new QLabel(tr("<font color='red'>只支持淘宝助理5导出的CSV格式</font>"), this);
        m_kindNotice->setObjectName(QStringLiteral("m_pKindNoticeLbl"));
        // Beside the buttons it needs two lines.
        m_kindNotice->setWordWrap(true);
        m_bottomRow->insertWidget(0, m_kindNotice);
        FitHeight();
    }
}

void QuickImportDlg::SetTipText(const QString &text)
{
    core::ui::OutsideRichText::Show(m_pContentLabel, text);
    // A hidden label takes no room in the layout, so the page can shrink again when the tip is
    // emptied.
    m_pContentLabel->setVisible(!text.isEmpty());
    FitHeight();
}

QString QuickImportDlg::TipText() const
{
    // isHidden tells what SetTipText decided; isVisible would also be false while the page itself
    // is not shown.
    return m_pContentLabel->isHidden() ? QString() : m_pContentLabel->text();
}

void QuickImportDlg::OnSelectFileClicked()
{
    m_pImportBtn->setEnabled(false);
    const QString path =
        QFileDialog::getOpenFileName(this, tr("橙岭工作台"), tr("请选择待导入文件"), tr("CSV文件(*.csv)"));
    if (!TakeFile(path, tr("商品CSV导入：未选择文件！")))
        return;
    m_propmtLabel->setText(
        tr("商品CSV导入：准备导入商品(单次最多导入%1个商品)！").arg(WareCSVImportImpl::kMaxImportRecords));
    // A link from the import before does not belong to the new file. This is reached only after
    // TakeFile has accepted the path.
    m_LogFile->hide();
    m_LogFile->clear();
    m_progressBar->reset();
}

void QuickImportDlg::OnStartImportClicked()
{
    m_pImportBtn->setEnabled(false);
    m_pFileSelectBtn->setEnabled(false);
    m_pCloseBtn->setEnabled(false);
    m_progressBar->reset();
    if (!m_thread) {
        FailStart(tr("导入商品CSV：未初始化导入！"));
        return;
    }
    QString error;
    if (!m_thread->CheckHeader(error)) {
        FailStart(error);
        return;
    }
    const qint64 records = m_thread->GetRecordCount();
    // A file with a good header but no records stops here; a range of 0 to 0 would show a busy
    // bar.
    if (records <= 0) {
        FailStart(tr("导入商品CSV：待导入商品为空！"));
        return;
    }
    m_pCloseBtn->setText(tr("取消"));
    m_pCloseBtn->setEnabled(true);
    // The range is the record count, so the number the thread reports can be the bar's value: with
    // 120 records, 30 shows as 25 percent.
    m_progressBar->setRange(0, int(records));
    m_thread->StartImport();
}

void QuickImportDlg::OnNeedSaveImportLogFile(const QString &logfile)
{
    // Without a file name there is no log to save.
    if (logfile.isEmpty())
        return;
    ImportLogSaving::Save(
        logfile, [this](const QString &proposedName, const QString &filter) { return AskSavePath(proposedName, filter); },
        &CSVImportPageBase::Tell);
}

WareImportCSVThread *QuickImportDlg::NewThread()
{
    auto *thread = new WareImportItemCSVThread(this);
    // One signal is connected to the other, so the item's pointer passes through the page
    // untouched to whoever is connected.
    connect(thread, &WareImportItemCSVThread::OneWareImportFinishedSignal, this,
            &QuickImportDlg::OneWareImportFinishedSignal);
    // The bar lives in the page's thread, so a value emitted by the worker is queued to it and the
    // widget is not touched from outside.
    connect(thread, &WareImportItemCSVThread::CurrentImportWareSignal, m_progressBar, &QProgressBar::setValue);
    return thread;
}

// A long tip makes the page taller than its usual 200.
void QuickImportDlg::FitHeight()
{
    // The height is the larger of the hint and the minimum: 260 stays 260, while 150 becomes 200.
    setFixedSize(kQuickImportWidth, qMax(kQuickImportMinHeight, sizeHint().height()));
}

} // namespace ware
} // namespace Zentrova

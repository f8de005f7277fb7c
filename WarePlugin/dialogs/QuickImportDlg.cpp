#include "WarePlugin/dialogs/QuickImportDlg.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/ImportDotLog.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "WarePlugin/csvimport/WareImportItemCSVThread.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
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
const int kQuickImportCloseWaitMs = 3000;
const int kQuickImportRowHeight = 25;

// The form's row height, or the text's where the skin's font needs more.
void FixRowSize(QWidget *widget, int width)
{
    widget->setFixedSize(width, qMax(kQuickImportRowHeight, widget->minimumSizeHint().height()));
}

} // namespace

QuickImportDlg::QuickImportDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_pContentLabel(new QLabel(tr("Content"), this))
    , m_pFileSelectLbl(new QLabel(tr("选择待导入文件 "), this))
    , m_pFileSelectEdit(new QLineEdit(this))
    , m_pFileSelectBtn(new QPushButton(tr("浏览"), this))
    , m_propmtLabel(new QLabel(tr("导入商品 "), this))
    , m_progressBar(new QProgressBar(this))
    , m_LogFile(new QLabel(this))
    , m_pImportBtn(new QPushButton(tr("开始导入"), this))
    , m_pCloseBtn(new QPushButton(tr("关闭"), this))
{
    setObjectName(QStringLiteral("QuickImportDlg"));
    setFrameShape(QFrame::NoFrame);
    setLineWidth(1);
    BuildForm();
    connect(m_pFileSelectBtn, &QPushButton::clicked, this, &QuickImportDlg::OnSelectFileClicked);
    connect(m_pImportBtn, &QPushButton::clicked, this, &QuickImportDlg::OnStartImportClicked);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &QuickImportDlg::OnCloseBtnClicked);
    connect(m_LogFile, &QLabel::linkActivated, this, &QuickImportDlg::OnNeedSaveImportLogFile);
    FitHeight();
}

QuickImportDlg::~QuickImportDlg()
{
    if (IsImporting())
        m_thread->StopImport();
    delete m_thread;
}

void QuickImportDlg::BuildForm()
{
    m_pContentLabel->setObjectName(QStringLiteral("m_pContentLabel"));
    m_pFileSelectLbl->setObjectName(QStringLiteral("m_pFileSelectLbl"));
    m_pFileSelectEdit->setObjectName(QStringLiteral("m_pFileSelectEdit"));
    m_pFileSelectBtn->setObjectName(QStringLiteral("m_pFileSelectBtn"));
    m_propmtLabel->setObjectName(QStringLiteral("m_propmtLabel"));
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_LogFile->setObjectName(QStringLiteral("m_LogFile"));
    m_pImportBtn->setObjectName(QStringLiteral("m_pImportBtn"));
    m_pCloseBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_pContentLabel->setWordWrap(true);
    m_propmtLabel->setMinimumHeight(kQuickImportRowHeight);
    m_propmtLabel->setWordWrap(true);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_LogFile->setOpenExternalLinks(false);
    m_LogFile->setToolTip(ImportLogSaving::LinkToolTip());
    m_LogFile->hide();
    FixRowSize(m_pImportBtn, 80);
    m_pImportBtn->setEnabled(false);
    FixRowSize(m_pCloseBtn, 80);
    auto *status = new QVBoxLayout;
    status->setSpacing(0);
    status->setContentsMargins(5, 0, 5, 0);
    status->addWidget(m_propmtLabel);
    status->addWidget(m_progressBar);
    auto *page = new QVBoxLayout(this);
    page->setSpacing(8);
    page->setContentsMargins(10, 20, 10, 15);
    page->addWidget(m_pContentLabel);
    page->addLayout(FileRow());
    page->addLayout(status);
    page->addLayout(BottomRow());
}

QHBoxLayout *QuickImportDlg::FileRow()
{
    FixRowSize(m_pFileSelectLbl, 90);
    FixRowSize(m_pFileSelectEdit, 220);
    m_pFileSelectEdit->setReadOnly(true);
    FixRowSize(m_pFileSelectBtn, 60);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_pFileSelectLbl);
    row->addWidget(m_pFileSelectEdit);
    row->addWidget(m_pFileSelectBtn);
    return row;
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
    InitThread();
    m_thread->SetImportType(kind);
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
    m_pContentLabel->setText(text);
    m_pContentLabel->setVisible(!text.isEmpty());
    FitHeight();
}

QString QuickImportDlg::TipText() const
{
    return m_pContentLabel->isHidden() ? QString() : m_pContentLabel->text();
}

void QuickImportDlg::OnSelectFileClicked()
{
    m_pImportBtn->setEnabled(false);
    const QString path =
        QFileDialog::getOpenFileName(this, tr("橙岭工作台"), tr("请选择待导入文件"), tr("CSV文件(*.csv)"));
    InitThread();
    if (path.isEmpty()) {
        m_pFileSelectEdit->clear();
        m_propmtLabel->setText(tr("商品CSV导入：未选择文件！"));
        return;
    }
    QString error;
    if (!m_thread->SetFileName(path, error)) {
        m_propmtLabel->setText(error);
        return;
    }
    m_pFileSelectEdit->setText(path);
    m_propmtLabel->setText(
        tr("商品CSV导入：准备导入商品(单次最多导入%1个商品)！").arg(WareCSVImportImpl::kMaxImportRecords));
    m_pImportBtn->setEnabled(true);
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
    if (records <= 0) {
        FailStart(tr("导入商品CSV：待导入商品为空！"));
        return;
    }
    m_pCloseBtn->setText(tr("取消"));
    m_pCloseBtn->setEnabled(true);
    m_progressBar->setRange(0, int(records));
    m_thread->StartImport();
}

// The start stays off until another file is taken.
void QuickImportDlg::FailStart(const QString &text)
{
    m_propmtLabel->setText(text);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
    m_pCloseBtn->setEnabled(true);
}

void QuickImportDlg::OnCloseBtnClicked()
{
    if (m_thread)
        m_pCloseBtn->setEnabled(false);
    if (!IsImporting()) {
        core::ui::CloseParentDialog(this);
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(tr("正在导入商品，您确定要取消吗？"), this) == QMessageBox::Yes)
        m_thread->StopImport();
    else
        m_pCloseBtn->setEnabled(true);
}

void QuickImportDlg::OnImportCSVStop()
{
    if (!m_thread)
        return;
    m_pCloseBtn->setText(tr("关闭"));
    m_pCloseBtn->setEnabled(true);
    m_pImportBtn->setEnabled(false);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
}

void QuickImportDlg::OnNeedSaveImportLogFile(const QString &logfile)
{
    if (logfile.isEmpty())
        return;
    ImportLogSaving::Save(
        logfile,
        [this](const QString &proposedName, const QString &filter) {
            return QFileDialog::getSaveFileName(this, tr("橙岭工作台"), proposedName, filter);
        },
        [](const QString &text) { core::ui::ShowAppMsgBox(text, nullptr, QMessageBox::Ok); });
}

void QuickImportDlg::OnShowLogFile(const QString &logfile)
{
    if (logfile.isEmpty())
        return;
    m_LogFile->setText(ImportLogSaving::LinkText(logfile));
    m_LogFile->show();
}

void QuickImportDlg::OnDotLog(const QString &message, int nCount)
{
    SendImportDotLog(message, nCount);
}

void QuickImportDlg::closeEvent(QCloseEvent *event)
{
    if (!m_thread || !m_thread->isRunning()) {
        event->accept();
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(tr("正在导入商品，您确定要关闭吗？"), this) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    m_thread->StopImport();
    m_thread->wait(kQuickImportCloseWaitMs);
    core::ui::CloseParentDialog(this);
    event->accept();
}

void QuickImportDlg::InitThread()
{
    if (m_thread)
        return;
    m_thread = new WareImportItemCSVThread(this);
    connect(m_thread, &WareImportItemCSVThread::ImportCSVStopSignal, this, &QuickImportDlg::OnImportCSVStop);
    connect(m_thread, &WareImportItemCSVThread::ImportWareStatusSignal, m_propmtLabel, &QLabel::setText);
    connect(m_thread, &WareImportItemCSVThread::ImportCSVLogFileSignal, this, &QuickImportDlg::OnShowLogFile);
    connect(m_thread, &WareImportItemCSVThread::OneWareImportFinishedSignal, this,
            &QuickImportDlg::OneWareImportFinishedSignal);
    connect(m_thread, &WareImportItemCSVThread::CurrentImportWareSignal, m_progressBar, &QProgressBar::setValue);
    connect(m_thread, &WareImportItemCSVThread::DotLogDataSignal, this, &QuickImportDlg::OnDotLog);
}

bool QuickImportDlg::IsImporting()
{
    return m_thread && m_thread->isRunning() && !m_thread->IsImportFinished();
}

// A long tip makes the page taller than its usual 200.
void QuickImportDlg::FitHeight()
{
    setFixedSize(kQuickImportWidth, qMax(kQuickImportMinHeight, sizeHint().height()));
}

} // namespace ware
} // namespace Zentrova

/*
 * Runs the common part of a CSV import page: it takes a file, makes the import thread on first
 * need, shows status and log link, and handles stopping and closing. TakeFile turns the start
 * button on; OnImportCSVStop turns it off and frees the file row again. The page owns the thread
 * through a plain pointer that is null until EnsureThread has run. The close button and the close
 * event both ask IsImporting whether a question is due.
 */
#include "WarePlugin/dialogs/CSVImportPageBase.h"

#include "WarePlugin/csvimport/ImportCommands.h"
#include "WarePlugin/csvimport/ImportDotLog.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/WareImportCSVThread.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace Zentrova {
namespace ware {

using core::ui::Named;

namespace {

// The longest time in milliseconds that closeEvent holds the GUI thread for the worker.
const int kImportPageCloseWaitMs = 3000;

} // namespace

CSVImportPageBase::CSVImportPageBase(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_pFileSelectLbl(Named(new QLabel(tr("选择待导入文件 "), this), "m_pFileSelectLbl"))
    , m_pFileSelectEdit(Named(new QLineEdit(this), "m_pFileSelectEdit"))
    , m_pFileSelectBtn(Named(new QPushButton(tr("浏览"), this), "m_pFileSelectBtn"))
    , m_propmtLabel(Named(new QLabel(this), "m_propmtLabel"))
    , m_progressBar(Named(new QProgressBar(this), "m_progressBar"))
    , m_LogFile(Named(new QLabel(this), "m_LogFile"))
    , m_pImportBtn(Named(new QPushButton(tr("开始导入"), this), "m_pImportBtn"))
    , m_pCloseBtn(Named(new QPushButton(tr("关闭"), this), "m_pCloseBtn"))
{
    FixRowSize(m_pFileSelectLbl, 90);
    FixRowSize(m_pFileSelectBtn, 60);
    FixRowSize(m_pImportBtn, 80);
    FixRowSize(m_pCloseBtn, 80);
    m_pFileSelectEdit->setReadOnly(true);
    m_propmtLabel->setMinimumHeight(kRowHeight);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    // With this off, a click on the link is reported by linkActivated and the label does not open
    // it itself.
    m_LogFile->setOpenExternalLinks(false);
    m_LogFile->hide();
    // Off until TakeFile has accepted a file.
    m_pImportBtn->setEnabled(false);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CSVImportPageBase::OnCloseBtnClicked);
}

void CSVImportPageBase::FixRowSize(QWidget *widget, int width)
{
    widget->setFixedSize(width, qMax(kRowHeight, widget->minimumSizeHint().height()));
}

// The thread's destructor waits for the worker, which a stop has cut short.
CSVImportPageBase::~CSVImportPageBase()
{
    if (IsImporting())
        m_thread->StopImport();
    // Deleted here and not left to later, so that the worker has ended before the child widgets
    // go; the status signal is connected straight to m_propmtLabel. Without a thread the pointer
    // is null and the delete does nothing.
    delete m_thread;
}

void CSVImportPageBase::SetQuestions(const QString &cancel, const QString &close)
{
    m_cancelQuestion = cancel;
    m_closeQuestion = close;
}

QHBoxLayout *CSVImportPageBase::FileRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_pFileSelectLbl);
    row->addWidget(m_pFileSelectEdit);
    row->addWidget(m_pFileSelectBtn);
    return row;
}

void CSVImportPageBase::EnsureThread()
{
    // One thread serves all files of the page. Connecting it a second time would make each slot
    // run twice per signal.
    if (m_thread)
        return;
    m_thread = NewThread();
    connect(m_thread, &WareImportCSVThread::ImportCSVStopSignal, this, &CSVImportPageBase::OnImportCSVStop);
    connect(m_thread, &WareImportCSVThread::ImportWareStatusSignal, m_propmtLabel, &QLabel::setText);
    connect(m_thread, &WareImportCSVThread::ImportCSVLogFileSignal, this, &CSVImportPageBase::OnShowLogFile);
    connect(m_thread, &WareImportCSVThread::DotLogDataSignal, this, &CSVImportPageBase::OnDotLog);
}

bool CSVImportPageBase::TakeFile(const QString &path, const QString &noFileText)
{
    EnsureThread();
    if (path.isEmpty()) {
        m_pFileSelectEdit->clear();
        m_propmtLabel->setText(noFileText);
        return false;
    }
    QString error;
    // The path is shown and the start button turned on only after the thread has accepted the
    // file.
    if (!m_thread->SetFileName(path, error)) {
        core::ui::OutsideRichText::Show(m_propmtLabel, error);
        return false;
    }
    m_pFileSelectEdit->setText(path);
    m_pImportBtn->setEnabled(true);
    return true;
}

void CSVImportPageBase::FailStart(const QString &text)
{
    core::ui::OutsideRichText::Show(m_propmtLabel, text);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
    m_pCloseBtn->setEnabled(true);
}

// The summary, the last status text, stays in the prompt.
void CSVImportPageBase::OnImportCSVStop()
{
    if (!m_thread)
        return;
    m_pCloseBtn->setText(tr("关闭"));
    m_pCloseBtn->setEnabled(true);
    // The file just imported has to be taken again, or another one chosen, before a new start.
    m_pImportBtn->setEnabled(false);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
    // Called last, so that a page's override can change the button states set above.
    ShowImportEnded();
}

void CSVImportPageBase::OnShowLogFile(const QString &logfile)
{
    // An empty name means there is no log to link to.
    if (logfile.isEmpty())
        return;
    m_LogFile->setText(ImportLogSaving::LinkText(logfile));
    m_LogFile->setToolTip(ImportLogSaving::LinkToolTip());
    m_LogFile->show();
}

void CSVImportPageBase::OnDotLog(const QString &message, int nCount)
{
    SendImportDotLog(message, nCount);
}

// The button stays off while the question is open.
void CSVImportPageBase::OnCloseBtnClicked()
{
    if (!IsImporting()) {
        core::ui::CloseParentDialog(this);
        return;
    }
    m_pCloseBtn->setEnabled(false);
    // After a yes the button stays off until OnImportCSVStop turns it on, so the stop is not asked
    // for twice. After a no the import simply goes on.
    if (core::ui::ShowAppQuestionMsgBox(m_cancelQuestion, this) == QMessageBox::Yes)
        m_thread->StopImport();
    else
        m_pCloseBtn->setEnabled(true);
}

void CSVImportPageBase::closeEvent(QCloseEvent *event)
{
    if (IsImporting()) {
        if (core::ui::ShowAppQuestionMsgBox(m_closeQuestion, this) != QMessageBox::Yes) {
            // Ignoring the event keeps the page open and the import running.
            event->ignore();
            return;
        }
        m_thread->StopImport();
        // The wait is bounded: after 3000 ms closing goes on even if the worker is still busy, and
        // the thread's destructor later waits without a limit.
        m_thread->wait(kImportPageCloseWaitMs);
        core::ui::CloseParentDialog(this);
    }
    event->accept();
}

bool CSVImportPageBase::IsImporting() const
{
    // The thread can still be running for a moment after the importer has finished; that counts as
    // ended, so no question is asked then.
    return m_thread && m_thread->isRunning() && !m_thread->IsImportFinished();
}

QString CSVImportPageBase::AskSavePath(const QString &proposedName, const QString &filter)
{
    // The result is empty when the user cancels the dialog.
    return QFileDialog::getSaveFileName(this, ImportCommands::TemplateCaption(), proposedName, filter);
}

void CSVImportPageBase::Tell(const QString &text)
{
    core::ui::ShowAppMsgBox(text, nullptr, QMessageBox::Ok);
}

} // namespace ware
} // namespace Zentrova

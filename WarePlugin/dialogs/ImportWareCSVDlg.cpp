#include "WarePlugin/dialogs/ImportWareCSVDlg.h"

#include "WarePlugin/csvimport/ImportCommands.h"
#include "WarePlugin/csvimport/ImportDotLog.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/ImportWareCSVPlan.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

const int kCloseWaitMs = 3000;
const int kPageWidth = 512;
const int kPageHeight = 207;
const int kRowHeight = 25;

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The form's row height, or the text's where the font needs more, so that
// no text is clipped.
void FixSize(QWidget *widget, int width)
{
    widget->setFixedSize(width, qMax(kRowHeight, widget->minimumSizeHint().height()));
}

QPushButton *FixedButton(QWidget *parent, const QString &text, const char *name, int width)
{
    auto *button = Named(new QPushButton(text, parent), name);
    FixSize(button, width);
    return button;
}

} // namespace

ImportWareCSVDlg::ImportWareCSVDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_pFileSelectLbl(Named(new QLabel(tr("选择待导入文件 "), this), "m_pFileSelectLbl"))
    , m_pFileSelectEdit(Named(new QLineEdit(this), "m_pFileSelectEdit"))
    , m_pFileSelectBtn(FixedButton(this, tr("浏览"), "m_pFileSelectBtn", 60))
    , m_propmtLabel(Named(new QLabel(ImportWareCSVPlan::FirstPrompt(), this), "m_propmtLabel"))
    , m_progressBar(Named(new QProgressBar(this), "m_progressBar"))
{
    setObjectName(QStringLiteral("ImportCSVDlg"));
    SetupUi();
    connect(m_pFileSelectBtn, &QPushButton::clicked, this, &ImportWareCSVDlg::OnSelectFileClicked);
    connect(m_pImportBtn, &QPushButton::clicked, this, &ImportWareCSVDlg::OnStartImportClicked);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &ImportWareCSVDlg::OnCloseBtnClicked);
    connect(m_LogFile, &QLabel::linkActivated, this, &ImportWareCSVDlg::OnNeedSaveImportLogFile);
}

// The thread's destructor waits for the worker, which a stop has cut short.
ImportWareCSVDlg::~ImportWareCSVDlg()
{
    if (m_thread && m_thread->isRunning())
        m_thread->StopImport();
    delete m_thread;
}

void ImportWareCSVDlg::SetupUi()
{
    FixSize(m_pFileSelectLbl, 90);
    m_pFileSelectEdit->setMinimumSize(250, kRowHeight);
    m_pFileSelectEdit->setReadOnly(true);
    m_propmtLabel->setMinimumSize(480, kRowHeight);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(9);
    layout->addLayout(CreateFileRow());
    layout->addWidget(m_propmtLabel);
    layout->addWidget(m_progressBar);
    layout->addWidget(CreateListingGroup());
    layout->addLayout(CreateButtonRow());
    SetTabOrder();
    resize(kPageWidth, kPageHeight);
}

QLayout *ImportWareCSVDlg::CreateFileRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_pFileSelectLbl);
    row->addWidget(m_pFileSelectEdit);
    row->addWidget(m_pFileSelectBtn);
    return row;
}

QGroupBox *ImportWareCSVDlg::CreateListingGroup()
{
    m_pListingGroup = Named(new QGroupBox(this), "m_pListingGroup");
    m_pLocalStorage = Named(new QRadioButton(tr("本地仓库"), m_pListingGroup), "m_pLocalStorage");
    m_pUploadListing = Named(new QRadioButton(tr("上架"), m_pListingGroup), "m_pUploadListing");
    m_pUploadDelisting = Named(new QRadioButton(tr("下架"), m_pListingGroup), "m_pUploadDelisting");
    m_NotifyLabel = Named(new QLabel(ImportWareCSVPlan::HelpLinkText(), m_pListingGroup), "m_NotifyLabel");
    m_NotifyLabel->setOpenExternalLinks(true);
    m_pLocalStorage->hide();
    m_pUploadListing->setChecked(true);
    SetChoicesEnabled(false);
    auto *row = new QHBoxLayout(m_pListingGroup);
    row->addWidget(m_pLocalStorage);
    row->addWidget(m_pUploadListing);
    row->addWidget(m_pUploadDelisting);
    row->addStretch();
    row->addWidget(m_NotifyLabel);
    return m_pListingGroup;
}

QLayout *ImportWareCSVDlg::CreateButtonRow()
{
    m_LogFile = Named(new QLabel(this), "m_LogFile");
    m_LogFile->setOpenExternalLinks(false);
    m_LogFile->hide();
    m_pImportBtn = FixedButton(this, tr("开始导入"), "m_pImportBtn", 80);
    m_pImportBtn->setEnabled(false);
    m_pCloseBtn = FixedButton(this, tr("关闭"), "m_pCloseBtn", 80);
    auto *row = new QHBoxLayout;
    row->addWidget(m_LogFile);
    row->addStretch();
    row->addWidget(m_pImportBtn);
    row->addWidget(m_pCloseBtn);
    return row;
}

void ImportWareCSVDlg::SetTabOrder()
{
    setTabOrder(m_pImportBtn, m_pCloseBtn);
    setTabOrder(m_pCloseBtn, m_pFileSelectEdit);
    setTabOrder(m_pFileSelectEdit, m_pFileSelectBtn);
    setTabOrder(m_pFileSelectBtn, m_pUploadListing);
    setTabOrder(m_pUploadListing, m_pUploadDelisting);
}

void ImportWareCSVDlg::SetImportType(int kind)
{
    m_kind = kind;
    EnsureThread();
    AdaptToKind();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    setFixedSize(sizeHint().expandedTo(QSize(kPageWidth, 0)));
}

void ImportWareCSVDlg::EnsureThread()
{
    if (m_thread)
        return;
    m_thread = new WareImportBookCSVThread(this);
    m_thread->SetImportType(m_kind);
    connect(m_thread, &WareImportCSVThread::ImportCSVStopSignal, this, &ImportWareCSVDlg::OnImportCSVStop);
    connect(m_thread, &WareImportCSVThread::ImportWareStatusSignal, m_propmtLabel, &QLabel::setText);
    connect(m_thread, &WareImportCSVThread::ImportCSVLogFileSignal, this, &ImportWareCSVDlg::OnShowLogFile);
    connect(m_thread, &WareImportCSVThread::DotLogDataSignal, this, &ImportWareCSVDlg::OnDotLog);
}

void ImportWareCSVDlg::AdaptToKind()
{
    const ImportWareCSVPlan::KindLook look = ImportWareCSVPlan::LookOf(m_kind);
    if (look.setsNotice)
        m_propmtLabel->setText(look.notice);
    if (look.clearLink) {
        m_LogFile->clear();
        m_LogFile->hide();
    } else if (!look.templateLink.isEmpty()) {
        m_LogFile->setText(look.templateLink);
        m_LogFile->setToolTip(look.templateToolTip);
        m_LogFile->show();
    }
    m_pListingGroup->setVisible(look.listingShown);
    if (look.listingShown)
        m_NotifyLabel->setVisible(look.helpShown);
}

void ImportWareCSVDlg::SetChoicesEnabled(bool enabled)
{
    m_pUploadListing->setEnabled(enabled);
    m_pUploadDelisting->setEnabled(enabled);
}

void ImportWareCSVDlg::OnSelectFileClicked()
{
    m_pImportBtn->setEnabled(false);
    SetChoicesEnabled(false);
    const QString path = QFileDialog::getOpenFileName(this, ImportCommands::TemplateCaption(),
                                                      ImportWareCSVPlan::OpenProposedName(),
                                                      ImportWareCSVPlan::OpenFilter());
    EnsureThread();
    if (path.isEmpty()) {
        m_pFileSelectEdit->clear();
        m_propmtLabel->setText(ImportWareCSVPlan::NoFileText(m_kindName));
        return;
    }
    QString error;
    if (!m_thread->SetFileName(path, error)) {
        m_propmtLabel->setText(error);
        return;
    }
    m_pFileSelectEdit->setText(path);
    m_pImportBtn->setEnabled(true);
    SetChoicesEnabled(true);
    AdaptToKind();
    m_propmtLabel->setText(ImportWareCSVPlan::ReadyText(m_kindName));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
}

void ImportWareCSVDlg::OnStartImportClicked()
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pImportBtn), static_cast<QWidget *>(m_pFileSelectBtn),
                            static_cast<QWidget *>(m_pCloseBtn), static_cast<QWidget *>(m_pFileSelectEdit)})
        widget->setEnabled(false);
    SetChoicesEnabled(false);
    m_progressBar->setValue(0);
    QString error;
    if (!m_thread) {
        FailBeforeStart(ImportWareCSVPlan::NotInitialisedText(m_kindName));
        return;
    }
    if (!m_thread->CheckHeader(error)) {
        FailBeforeStart(error);
        return;
    }
    m_pCloseBtn->setText(tr("取消"));
    m_pCloseBtn->setEnabled(true);
    m_progressBar->setRange(0, 0);
    m_thread->SetImportParam(QVariant(ImportWareCSVPlan::ListingParam(m_pUploadDelisting->isChecked())));
    m_thread->StartImport();
}

// Start stays off until another file is accepted.
void ImportWareCSVDlg::FailBeforeStart(const QString &error)
{
    m_propmtLabel->setText(error);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
    m_pCloseBtn->setEnabled(true);
}

// The summary, the last status text, stays in the prompt.
void ImportWareCSVDlg::OnImportCSVStop()
{
    if (!m_thread)
        return;
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(100);
    m_pCloseBtn->setText(tr("关闭"));
    m_pCloseBtn->setEnabled(true);
    m_pImportBtn->setEnabled(false);
    SetChoicesEnabled(false);
    m_pFileSelectEdit->setEnabled(true);
    m_pFileSelectBtn->setEnabled(true);
}

void ImportWareCSVDlg::OnShowLogFile(const QString &logfile)
{
    if (logfile.isEmpty())
        return;
    m_LogFile->setText(ImportLogSaving::LinkText(logfile));
    m_LogFile->setToolTip(ImportLogSaving::LinkToolTip());
    m_LogFile->show();
}

// A template link's target is blank; a log link's is the log's file name.
void ImportWareCSVDlg::OnNeedSaveImportLogFile(const QString &logfile)
{
    const auto ask = [this](const QString &name, const QString &filter) { return AskSavePath(name, filter); };
    const auto tell = [this](const QString &text) { Tell(text); };
    if (!logfile.trimmed().isEmpty())
        ImportLogSaving::Save(logfile, ask, tell);
    else if (m_thread)
        ImportWareCSVPlan::SaveTemplate(m_kind, ask, tell, &DownloadAttributeTemplate::Fetch);
}

void ImportWareCSVDlg::OnDotLog(const QString &message, int nCount)
{
    SendImportDotLog(message, nCount);
}

void ImportWareCSVDlg::OnCloseBtnClicked()
{
    if (!IsImporting()) {
        core::ui::CloseParentDialog(this);
        return;
    }
    if (core::ui::ShowAppQuestionMsgBox(ImportWareCSVPlan::CancelQuestion(m_kindName), this,
                                        QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_thread->StopImport();
    else
        m_pCloseBtn->setEnabled(true);
}

void ImportWareCSVDlg::closeEvent(QCloseEvent *event)
{
    if (IsImporting()) {
        if (core::ui::ShowAppQuestionMsgBox(ImportWareCSVPlan::CloseQuestion(m_kindName), this,
                                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        m_thread->StopImport();
        m_thread->wait(kCloseWaitMs);
        core::ui::CloseParentDialog(this);
    }
    event->accept();
}

bool ImportWareCSVDlg::IsImporting() const
{
    return m_thread && m_thread->isRunning() && !m_thread->IsImportFinished();
}

void ImportWareCSVDlg::Tell(const QString &text) const
{
    core::ui::ShowAppMsgBox(text, nullptr, QMessageBox::Ok);
}

QString ImportWareCSVDlg::AskSavePath(const QString &proposedName, const QString &filter)
{
    return QFileDialog::getSaveFileName(this, ImportCommands::TemplateCaption(), proposedName, filter);
}

} // namespace ware
} // namespace Zentrova

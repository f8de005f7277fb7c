/*
 * Runs CSV imports from one page whose look depends on the import kind. SetImportType comes first:
 * it stores the kind, has the worker thread made and adapts the page. Choosing a file then unlocks
 * the listing choices, and starting the import checks the file's header before the thread gets the
 * listing choice and runs. The buttons, the labels, the thread and the kind number are shared with
 * CSVImportPageBase, which is also called to take a file and to report a failed start. One link
 * label serves both the template and the import log.
 */
#include "WarePlugin/dialogs/ImportWareCSVDlg.h"

#include "WarePlugin/csvimport/ImportCommands.h"
#include "WarePlugin/csvimport/ImportLogSaving.h"
#include "WarePlugin/csvimport/ImportWareCSVPlan.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "common/core/ui/Named.h"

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

using core::ui::Named;

namespace {

const int kPageWidth = 512;
const int kPageHeight = 207;

} // namespace

ImportWareCSVDlg::ImportWareCSVDlg(QWidget *parent)
    : CSVImportPageBase(parent)
{
    setObjectName(QStringLiteral("ImportCSVDlg"));
    m_propmtLabel->setText(ImportWareCSVPlan::FirstPrompt());
    // The kind's word starts empty, so the cancel and close questions are built without it until
    // SetKindName is called again.
    SetKindName(QString());
    SetupUi();
    connect(m_pFileSelectBtn, &QPushButton::clicked, this, &ImportWareCSVDlg::OnSelectFileClicked);
    connect(m_pImportBtn, &QPushButton::clicked, this, &ImportWareCSVDlg::OnStartImportClicked);
    connect(m_LogFile, &QLabel::linkActivated, this, &ImportWareCSVDlg::OnNeedSaveImportLogFile);
}

void ImportWareCSVDlg::SetupUi()
{
    m_pFileSelectEdit->setMinimumSize(250, kRowHeight);
    m_propmtLabel->setMinimumSize(480, kRowHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(9);
    layout->addLayout(FileRow());
    layout->addWidget(m_propmtLabel);
    layout->addWidget(m_progressBar);
    layout->addWidget(CreateListingGroup());
    layout->addLayout(CreateButtonRow());
    SetTabOrder();
    resize(kPageWidth, kPageHeight);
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
    // Both choices stay off until OnSelectFileClicked has a file. One is checked already, so an
    // import finds a choice even if the user touches neither.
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
    auto *row = new QHBoxLayout;
    row->addWidget(m_LogFile);
    row->addStretch();
    row->addWidget(m_pImportBtn);
    row->addWidget(m_pCloseBtn);
    return row;
}

void ImportWareCSVDlg::SetTabOrder()
{
    // Qt places the second widget right after the first, so the calls form a chain: each must
    // begin with the widget the one before ended with.
    setTabOrder(m_pImportBtn, m_pCloseBtn);
    setTabOrder(m_pCloseBtn, m_pFileSelectEdit);
    setTabOrder(m_pFileSelectEdit, m_pFileSelectBtn);
    setTabOrder(m_pFileSelectBtn, m_pUploadListing);
    setTabOrder(m_pUploadListing, m_pUploadDelisting);
}

void ImportWareCSVDlg::SetKindName(const QString &word)
{
    m_kindName = word;
    // The questions hold the word inside their text, so they are built anew; texts already shown
    // in the labels stay as they are.
    SetQuestions(ImportWareCSVPlan::CancelQuestion(word), ImportWareCSVPlan::CloseQuestion(word));
}

void ImportWareCSVDlg::SetImportType(int kind)
{
    m_kind = kind;
    // NewThread hands m_kind to the thread it makes, so m_kind has to be stored before this call.
    EnsureThread();
    AdaptToKind();
    // An earlier call left the page at a fixed size. The limits are lifted and the layout is
    // recalculated, so that sizeHint fits the widgets AdaptToKind left visible. The width is at
    // least 512: a hint of 400 by 230 gives 512 by 230, while 560 by 230 is taken whole.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    setFixedSize(sizeHint().expandedTo(QSize(kPageWidth, 0)));
}

WareImportCSVThread *ImportWareCSVDlg::NewThread()
{
    auto *thread = new WareImportBookCSVThread(this);
    thread->SetImportType(m_kind);
    return thread;
}

void ImportWareCSVDlg::AdaptToKind()
{
    const ImportWareCSVPlan::KindLook look = ImportWareCSVPlan::LookOf(m_kind);
    if (look.setsNotice)
        m_propmtLabel->setText(look.notice);
    // There are three cases: the link is removed, replaced by the kind's template link or, when
    // the look asks for neither, left as it was.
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
    // Cancelling the dialog returns a null string; TakeFile gets it together with the text for
    // that case.
    const QString path = QFileDialog::getOpenFileName(this, ImportCommands::TemplateCaption(),
                                                      ImportWareCSVPlan::OpenProposedName(),
                                                      ImportWareCSVPlan::OpenFilter());
    if (!TakeFile(path, ImportWareCSVPlan::NoFileText(m_kindName)))
        return;
    SetChoicesEnabled(true);
    // This puts the template link back where the kind has one, and it may write the kind's notice
    // into the prompt, so the ready text has to be set after it.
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
        FailStart(ImportWareCSVPlan::NotInitialisedText(m_kindName));
        return;
    }
    if (!m_thread->CheckHeader(error)) {
        FailStart(error);
        return;
    }
    // The button was disabled with the others during the header check and comes back, now as
    // cancel, only once the check has passed.
    m_pCloseBtn->setText(tr("取消"));
    m_pCloseBtn->setEnabled(true);
    // A range of 0 to 0 makes Qt show a busy bar without a percentage; ShowImportEnded restores 0
    // to 100.
    m_progressBar->setRange(0, 0);
    const bool delisted = m_pUploadDelisting->isChecked();
    // The cast holds because NewThread makes no other type of thread. The choice must reach the
    // thread before StartImport.
    static_cast<WareImportBookCSVThread *>(m_thread)->SetImportParam(QVariant(ImportWareCSVPlan::ListingParam(delisted)));
    m_thread->StartImport();
}

void ImportWareCSVDlg::ShowImportEnded()
{
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(100);
    SetChoicesEnabled(false);
}

// A template link's target is blank; a log link's is the log's file name.
void ImportWareCSVDlg::OnNeedSaveImportLogFile(const QString &logfile)
{
    const auto ask = [this](const QString &name, const QString &filter) { return AskSavePath(name, filter); };
    const auto tell = [](const QString &text) { Tell(text); };
    // A blank target asks for the template of the current kind; without a thread that request does
    // nothing.
    if (!logfile.trimmed().isEmpty())
        ImportLogSaving::Save(logfile, ask, tell);
    else if (m_thread)
        ImportWareCSVPlan::SaveTemplate(m_kind, ask, tell, &DownloadAttributeTemplate::Fetch);
}

} // namespace ware
} // namespace Zentrova

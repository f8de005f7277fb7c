/*
 * Lays out a message, a bar and four buttons, and keeps the progress of a cancel in three flags
 * that VaProgressDialog reads and partly sets. The work counts as running from construction. The
 * first cancel, by button or by closing, clears m_bRunning and sets m_bCanceled; only a later one
 * closes the window. A normal end clears m_bRunning alone, so the two outcomes stay
 * distinguishable.
 */
#include "common/core/ui/VaProgressFrame.h"

#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace Zentrova {
namespace core {
namespace ui {

VaProgressFrame::VaProgressFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    // The buttons are made in SetupUi, so it has to run before the connections below.
    SetupUi();
    connect(m_pCancel, &QPushButton::clicked, this, &VaProgressFrame::OnCancel);
    // The click is passed on as a signal and no flag is reset: a frame that was cancelled still
    // reports it after a retry click.
    connect(m_pRetry, &QPushButton::clicked, this, &VaProgressFrame::RetrySignal);
    connect(m_pOpenFile, &QPushButton::clicked, this, &VaProgressFrame::OnOpenFile);
    connect(m_pOpenFolder, &QPushButton::clicked, this, &VaProgressFrame::OnOpenFolder);
}

void VaProgressFrame::SetupUi()
{
    setObjectName(QStringLiteral("VaProgressFrame"));
    setWindowTitle(tr("橙岭工作台"));
    // There is no layout, so the size is fixed and each text must fit its rectangle. The bottom
    // row ends at x = 112, 222, 335 and 425 within the width of 435.
    setFixedSize(435, 140);

    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    m_pLabel->setGeometry(12, 19, 411, 19);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setObjectName(QStringLiteral("progressBar"));
    m_pProgressBar->setGeometry(9, 57, 415, 20);
    m_pProgressBar->setValue(24);
    m_pProgressBar->setAlignment(Qt::AlignCenter);

    m_pOpenFile = AddButton(QStringLiteral("openFileButton"), QRect(12, 101, 100, 23), tr("打开文件"));
    m_pOpenFolder = AddButton(QStringLiteral("openFolderButton"), QRect(122, 101, 100, 23), tr("打开所在文件夹"));
    // Retry and cancel share one object name, so a style sheet rule for that name applies to both,
    // and looking a button up by it cannot tell them apart.
    m_pRetry = AddButton(QStringLiteral("pushButton"), QRect(235, 101, 100, 23), QString());
    m_pCancel = AddButton(QStringLiteral("pushButton"), QRect(350, 101, 75, 23), QString());
    // Qt shows children together with their parent unless they were hidden explicitly, hence these
    // calls before the first show.
    m_pOpenFile->hide();
    m_pOpenFolder->hide();
    m_pRetry->hide();
}

QPushButton *VaProgressFrame::AddButton(const QString &objectName, const QRect &geometry, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    return button;
}

void VaProgressFrame::SetFilePath(const QString &path)
{
    m_filePath = path;
    m_pOpenFile->show();
    m_pOpenFolder->show();
}

void VaProgressFrame::ShowRetryButton(bool visible, const QString &caption)
{
    m_pRetry->setVisible(visible);
    m_pRetry->setText(caption);
}

// While the work runs the window stays, so that the caller's loop can see
// the cancel and end before anything it shows goes away.
void VaProgressFrame::OnCancel()
{
    if (!m_bRunning) {
        CloseParentDialog(this);
        return;
    }
    // All flags and the caption are set before the signal, so a slot connected to CancelSignal
    // already sees IsCanceled as true. With m_bRunning cleared, the next click takes the closing
    // branch above.
    m_bCanceled = true;
    m_bRunning = false;
    m_bOpen = true;
    m_pCancel->setText(tr("确定"));
    emit CancelSignal();
}

void VaProgressFrame::OnOpenFile()
{
    OpenOnDesktop(m_filePath);
}

void VaProgressFrame::OnOpenFolder()
{
    OpenOnDesktop(QFileInfo(m_filePath).absolutePath());
}

void VaProgressFrame::OpenOnDesktop(const QString &path)
{
    // A failure leaves the dialog open, so the user can try the other button.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        CloseParentDialog(this);
    else
        ShowAppMsgBox(tr("打开失败!"), this, QMessageBox::Ok);
}

// Escape and the title bar's close cancel a running work quietly: the
// caller's loop notices through IsCanceled.
void VaProgressFrame::closeEvent(QCloseEvent *event)
{
    // The first close during work is swallowed: unlike OnCancel it emits no CancelSignal and
    // leaves the button's caption alone. Because m_bRunning is now false, a second close gets past
    // this branch.
    if (m_bRunning && m_bOpen) {
        m_bRunning = false;
        m_bCanceled = true;
        event->ignore();
        return;
    }
    // VaProgressDialog::Exec reads this flag and does not bring a closed dialog back.
    m_bOpen = false;
    event->accept();
}

} // namespace ui
} // namespace core
} // namespace Zentrova

#include "WarePlugin/window/WareCategoryCommands.h"

#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/window/MenuActions.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

namespace Zentrova {
namespace ware {

WareCategoryCommands::WareCategoryCommands(QWidget *window, QToolButton *button, QStatusBar *statusBar,
                                           QLabel *statusLabel)
    : QObject(window)
    , m_window(window)
    , m_button(button)
    , m_statusBar(statusBar)
    , m_statusLabel(statusLabel)
    , m_sync(new CategorySync(this))
{
    setObjectName(QStringLiteral("ware_category_commands"));
    connect(m_sync, &CategorySync::Running, this, &WareCategoryCommands::OnCatsRunning);
    connect(m_sync, &CategorySync::AutoProgress, this, &WareCategoryCommands::OnAutoSynSetValue);
    connect(m_sync, &CategorySync::AutoFinished, this, &WareCategoryCommands::OnAutoSynCatsFinished);
    connect(m_sync, &CategorySync::ByHandProgress, this, &WareCategoryCommands::OnSynByHandSetValue);
    connect(m_sync, &CategorySync::ByHandFinished, this, &WareCategoryCommands::OnSynCatsByHandFinished);
}

WareCategoryCommands::~WareCategoryCommands()
{
    delete m_sync;
}

void WareCategoryCommands::StartAutoCategoryUpdate()
{
    m_sync->StartAutoCategoryUpdate();
}

void WareCategoryCommands::OnShowCatsMenu()
{
    QMenu *menu = m_button->menu();
    if (!menu)
        return;
    menu->clear();
    AddMenuAction(menu, tr("默认下载方式（速度快，但失败率高）"), this, SLOT(OnPartCatsDownload()));
    AddMenuAction(menu, tr("保守下载方式（速度很慢）"), this, SLOT(OnFullCatsDownload()));
}

void WareCategoryCommands::OnCatsRunning(bool running)
{
    m_button->setEnabled(!running);
}

void WareCategoryCommands::OnPartCatsDownload()
{
    m_button->setEnabled(false);
    StartCatsByHand(false);
}

void WareCategoryCommands::OnFullCatsDownload()
{
    m_button->setEnabled(false);
    StartCatsByHand(true);
}

// The button stays disabled while the automatic update runs; its end enables it.
void WareCategoryCommands::StartCatsByHand(bool byCategory)
{
    if (m_sync->IsAutoRunning()) {
        core::ui::ShowAppMsgBox(CategorySync::AutoRunningText(), m_window, QMessageBox::Ok);
        m_button->setEnabled(false);
        return;
    }
    ShowCatsProgress();
    m_sync->StartByHand(byCategory);
}

void WareCategoryCommands::ShowCatsProgress()
{
    if (!m_progressDlg)
        m_progressDlg.reset(new core::ui::VaProgressDialog);
    m_progressDlg->Create(CategorySync::ByHandLabel(), CategorySync::CancelButtonText(), 0, 100, m_window);
    m_progressDlg->SetValue(0);
    connect(m_progressDlg->frame, &core::ui::VaProgressFrame::CancelSignal, this,
            &WareCategoryCommands::OnCancelCatsDownload, Qt::UniqueConnection);
}

void WareCategoryCommands::AddCatsProgressBar()
{
    m_progressBar = new QProgressBar(m_window);
    m_progressBar->setObjectName(QStringLiteral("cats_progress_bar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setFixedWidth(260);
    m_progressBar->setTextVisible(false);
    m_statusBar->insertWidget(0, m_progressBar);
}

void WareCategoryCommands::OnAutoSynSetValue(int value, const QString &text)
{
    if (!m_progressBar)
        AddCatsProgressBar();
    m_statusLabel->setText(text);
    m_progressBar->setValue(value);
}

// The category caches are reloaded by now, and the class tree rebuilt from them.
void WareCategoryCommands::OnAutoSynCatsFinished(bool success, const QString &text)
{
    Q_UNUSED(success);
    if (m_progressBar) {
        m_statusBar->removeWidget(m_progressBar);
        delete m_progressBar;
        m_progressBar = nullptr;
    }
    m_statusLabel->setText(text);
}

void WareCategoryCommands::OnSynByHandSetValue(int value)
{
    if (m_progressDlg && !m_progressDlg->IsCanceled())
        m_progressDlg->SetValue(value);
}

void WareCategoryCommands::OnCancelCatsDownload()
{
    if (m_progressDlg)
        m_progressDlg->SetButtonEnabled(false);
    m_sync->CancelByHand();
}

void WareCategoryCommands::OnSynCatsByHandFinished(bool success, bool cancelled, const QString &format)
{
    if (!m_progressDlg)
        return;
    m_progressDlg->SetFinished();
    if (success)
        m_progressDlg->SetValue(100);
    // The bar tells the outcome; "更新类目..." is over.
    m_progressDlg->SetText(QString());
    m_progressDlg->SetFormat(format);
    if (cancelled)
        m_progressDlg->SetButtonEnabled(true);
    m_progressDlg->SetButtonText(CategorySync::DoneButtonText());
    m_progressDlg->Exec();
}

} // namespace ware
} // namespace Zentrova

#pragma once

#include "common/core/ui/VaProgressDialog.h"

#include <QObject>
#include <QScopedPointer>

class QLabel;
class QProgressBar;
class QStatusBar;
class QToolButton;

namespace Zentrova {
namespace ware {

class CategorySync;

// The goods window's category updates: once a day by themselves when the
// window opens, with a bar and a text in the status bar, and by hand from
// the tool button or its menu, in a progress dialog that cancels. What runs
// and what it says is CategorySync's; the button stays off while an update
// runs.
class WareCategoryCommands : public QObject
{
    Q_OBJECT

public:
    // All of them are the window's and live as long as it does.
    WareCategoryCommands(QWidget *window, QToolButton *button, QStatusBar *statusBar, QLabel *statusLabel);
    // The update is stopped and awaited before the widgets it reports to go.
    ~WareCategoryCommands() override;

    void StartAutoCategoryUpdate();

public slots:
    // Fills the button's menu as it shows.
    void OnShowCatsMenu();
    void OnPartCatsDownload();
    void OnFullCatsDownload();

private slots:
    void OnCatsRunning(bool running);
    void OnAutoSynSetValue(int value, const QString &text);
    void OnAutoSynCatsFinished(bool success, const QString &text);
    void OnSynByHandSetValue(int value);
    void OnCancelCatsDownload();
    void OnSynCatsByHandFinished(bool success, bool cancelled, const QString &format);

private:
    void StartCatsByHand(bool byCategory);
    void ShowCatsProgress();
    void AddCatsProgressBar();

    QWidget *m_window;
    QToolButton *m_button;
    QStatusBar *m_statusBar;
    QLabel *m_statusLabel;
    QProgressBar *m_progressBar = nullptr;
    QScopedPointer<core::ui::VaProgressDialog> m_progressDlg;
    CategorySync *m_sync = nullptr;
};

} // namespace ware
} // namespace Zentrova

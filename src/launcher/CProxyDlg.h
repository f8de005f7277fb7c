#pragma once

#include <QDialog>
#include <QPoint>

namespace Zentrova {
namespace launcher {

class CButtonEx;

// The wait shown while an update is installed: a title strip, one line of text
// and the cancel button. It accepts when told the updater has ended and
// rejects on cancel, Esc or close.
class CProxyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CProxyDlg(QWidget *parent = nullptr);

    CButtonEx *CancelButton() const;

public slots:
    void OnUpdaterFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    CButtonEx *m_cancelButton;
    QPoint m_dragOffset;
};

} // namespace launcher
} // namespace Zentrova

#pragma once

#include "shell/mainframeui/WizardImage.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTimer;

namespace Zentrova {
namespace mainframe {

// A veil over its parent with the guide's pictures, or a short-lived tip; it
// closes on a click (in its click area, when it has one), when its time is up
// or when it loses the focus.
class WizardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WizardWidget(QWidget *parent = nullptr);

    // msec -1: the tip stays until clicked or the focus goes.
    void SetTip(const QString &text, const QRect &rect, const QString &imageName, int msec);
    void SetImages(const QList<WizardImage> &images);
    void SetClickArea(const QRect &rect);

signals:
    void clicked();

public slots:
    void OnChangeImg();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QTimer *m_pTimer = nullptr;
    QLabel *m_pLabel = nullptr;
    QWidget *m_pContainer = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

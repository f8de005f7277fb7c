#pragma once

#include <QObject>

class QWidget;

namespace Zentrova {
namespace mainframe {

// The first-use guide over a window, shown once per desktop user.
class Guider : public QObject
{
    Q_OBJECT

public:
    explicit Guider(QWidget *widget);

    void ShowGuide();
    void SetGuideDone();

private:
    QWidget *m_pWidget = nullptr;
    bool m_bNeedGuide = false;
};

} // namespace mainframe
} // namespace Zentrova

#pragma once

#include <QWidget>

namespace Zentrova {
namespace mainframe {

// The part of the guide that ends it when pressed.
class CursorWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace mainframe
} // namespace Zentrova

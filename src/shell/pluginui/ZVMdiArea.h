#pragma once

#include <QMdiArea>

namespace Zentrova {
namespace Plugin {

// The multi-document area the plug-ins' sub-windows live in; it reports its
// new size so that maximised sub-windows can follow.
class ZVMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit ZVMdiArea(QWidget *parent = nullptr);

signals:
    void AreaSizeChanged(const QRect &rect);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace Plugin
} // namespace Zentrova

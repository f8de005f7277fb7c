#pragma once

#include <QWidget>

namespace Zentrova {
namespace mainframe {

class ToolTipBtn;

// The common-functions panel folded to its logo; fades in when made.
class CommonFunctionCollapse : public QWidget
{
    Q_OBJECT

public:
    explicit CommonFunctionCollapse(QWidget *parent = nullptr);

signals:
    void logoclicked();
    void HoveredLogo();

private:
    ToolTipBtn *btnLogo = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

class ToolTipBtn;

// The common-functions panel at the bottom right of the home page: the
// common entrances, the QR codes, the instant-messaging client and help,
// each with a label that slides in on hover, under the logo.
class CommonFunction : public QWidget
{
    Q_OBJECT

public:
    explicit CommonFunction(QWidget *parent = nullptr);

signals:
    void openEntrance();
    void openIM();
    void open2DCode();
    void openFeedback();
    void HoverLeaved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SetupUi();
    ToolTipBtn *AddButton(const char *name);
    QLabel *AddTip(ToolTipBtn *button, const QString &text, const char *name = nullptr);
    void AddTips();

    QWidget *btnWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    ToolTipBtn *btnEntrance = nullptr;
    ToolTipBtn *btn2DCode = nullptr;
    ToolTipBtn *btnIM = nullptr;
    ToolTipBtn *btnFeedback = nullptr;
    ToolTipBtn *btnLogo = nullptr;
    bool m_bEntered = false;
};

} // namespace mainframe
} // namespace Zentrova

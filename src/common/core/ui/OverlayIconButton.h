#pragma once

#include <QPushButton>

namespace Zentrova {
namespace core {
namespace ui {

// Push button with a small notification badge at its top-right corner while
// its number is 1 or more.
class OverlayIconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit OverlayIconButton(QWidget *parent = nullptr);

    int Number() const { return m_number; }
    // Where the badge goes, in button coordinates.
    QRect BadgeRect() const;

public slots:
    void SetMsgNumer(int MsgNum);

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number = 0;
    int m_badgeWidth = 7;
    int m_badgeHeight = 7;
};

} // namespace ui
} // namespace core
} // namespace Zentrova

#pragma once

#include <QPushButton>

namespace Zentrova {
namespace core {
namespace ui {

// Push button with a count badge at its top-right corner while its number is
// 1 or more; above the cap the badge reads "<cap>+".
class OverlayIconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit OverlayIconButton(QWidget *parent = nullptr);

    // The largest number shown as it is.
    int maxNumber = 10;

    int Number() const { return m_number; }
    // What the badge reads; empty while nothing is drawn.
    QString BadgeText() const;
    // Where the badge goes, in button coordinates: wide enough for its text.
    QRect BadgeRect() const;

public slots:
    void SetMsgNumer(int MsgNum);

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont BadgeFont() const;

    int m_number = 0;
};

} // namespace ui
} // namespace core
} // namespace Zentrova

#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QToolButton>

namespace Zentrova {
namespace mainframe {

// A tool-bar button whose icon for each state (normal, hover, pressed,
// disabled) is cut from one picture, with an optional "new" mark. The
// picture is decoded once, through the gate of outside pictures (the
// category icons and pushed pictures come from servers); a change of state
// cuts from what the button holds.
class ImageToolBtnEx : public QToolButton
{
    Q_OBJECT

public:
    enum IconState { Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };

    explicit ImageToolBtnEx(QWidget *parent = nullptr);

    void SetImage(const QString &file);
    void SetIconState(int state);
    // Tells, on the button's tool tip, why its picture is not shown.
    void ShowImageRefusal(const QString &reason);
    bool IsReminderShown() const { return m_bShowMark; }
    // The size of the picture the icons are cut from; invalid without one.
    QSize PictureSize() const { return m_pictureSize; }

    // Where each state's icon lies in the picture; set by the owner. A null
    // rectangle leaves the icon as it is in that state.
    QRect m_rcNormal;
    QRect m_rcHover;
    QRect m_rcPressed;
    QRect m_rcDisabled;

public slots:
    void SetShowReminder(bool show);
    void SetShowReminder(int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect StateRect(int state) const;

    QString m_strImage;
    // The top left of the picture, where the cells lie; its whole size.
    QPixmap m_picture;
    QSize m_pictureSize;
    int m_nMarkX = 40;
    int m_nMarkY = 0;
    bool m_bShowMark = false;
    // The part of the picture the icon shows now.
    QRect m_rcApplied;
};

} // namespace mainframe
} // namespace Zentrova

#pragma once

#include <QDialog>
#include <QPoint>

namespace Zentrova {
namespace core {
namespace ui {

class BaseDialogTitle;

// What BaseDialog<T> and TransBaseDialog<T> share: the title bar above one
// content widget, the frame, Escape, moving, edge resizing and maximising by
// dropping the title on the screen's top row. The two variants differ only in
// the values chosen from their Variant.
class FramelessDialogBase : public QDialog
{
    Q_OBJECT

public:
    ~FramelessDialogBase() override;

    BaseDialogTitle *Title() const { return m_pTitle; }
    bool IsResizable() const { return m_bResizable; }
    // Owners may forbid edge resizing before showing (message boxes do).
    void SetResizable(bool resizable) { m_bResizable = resizable; }

    // True when low <= value <= high and the range is not empty.
    static bool IsValueInRange(int high, int low, int value);
    // Whether the translucent variant shows its see-through margin and
    // shadow; decided when it is first shown, never for the plain variant.
    bool DrawsShadow() const { return m_bShadow; }

    void setVisible(bool visible) override;

protected:
    enum class Variant { Plain, Translucent };

    FramelessDialogBase(QWidget *parent, Variant variant);
    // Puts the title bar above the content; a null content gives a bar with a
    // close button over an empty area.
    void InitUi(QWidget *content);
    QWidget *ContentWidget() const { return m_pContent; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool IsTranslucent() const { return m_variant == Variant::Translucent; }
    void UseShadow(bool shadow);
    void PaintPlainFrame();
    int ResizeBand() const;
    QRect TitlePressArea() const;
    void RestoreByDrag(const QMouseEvent *event);
    void ResizeTo(const QPoint &screenPos);
    void UpdateHoverEdges(const QPoint &pos);

    const Variant m_variant;
    BaseDialogTitle *m_pTitle = nullptr;
    QWidget *m_pContent = nullptr;
    Qt::WindowFlags m_contentFlags = Qt::WindowCloseButtonHint;
    QSize m_contentSize;
    bool m_bShadow = false;
    bool m_bMoving = false;
    bool m_bResizable = false;
    bool m_bResizing = false;
    bool m_bLeftEdge = false;
    bool m_bRightEdge = false;
    bool m_bTopEdge = false;
    bool m_bBottomEdge = false;
    QPoint m_dragOffset;
};

} // namespace ui
} // namespace core
} // namespace Zentrova

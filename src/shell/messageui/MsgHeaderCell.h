#pragma once

#include <QLayoutItem>
#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

namespace Zentrova {
namespace mainframe {

// A picture or a line of plain text in a message entry's header, laid out and
// painted in the header's font and colours as a label would show it, without
// being a widget: a page builds and destroys eight headers at each change, and
// a widget per cell under the application's style sheet made that slow.
class MsgHeaderCell : public QLayoutItem
{
public:
    explicit MsgHeaderCell(const QWidget *owner);

    void SetText(const QString &text);
    const QString &Text() const { return m_text; }
    void SetPixmap(const QPixmap &pixmap);
    const QPixmap &Pixmap() const { return m_pixmap; }
    void Paint(QPainter &painter) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool isEmpty() const override;
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;

private:
    int TextAlignment() const;

    const QWidget *m_owner;
    QString m_text;
    QPixmap m_pixmap;
    QRect m_rect;
};

} // namespace mainframe
} // namespace Zentrova

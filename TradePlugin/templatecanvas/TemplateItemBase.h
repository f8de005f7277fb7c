#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QFont>
#include <QGraphicsItem>
#include <QMetaType>
#include <QVector>

namespace Zentrova {
namespace trade {

class TemplateMgrBase;

// One printable field of a template on the editors' canvas: a frame that
// shows the field's caption in its font, selected, moved and resized by eight
// handles, restyled by a font dialog and hidden; it keeps its template record
// in step with what was last painted. The item stays at the scene origin, so
// its coordinates are scene coordinates (96 pixels per inch).
class TemplateItemBase : public QGraphicsItem
{
public:
    TemplateItemBase();

    QRectF boundingRect() const override = 0;
    QPainterPath shape() const override = 0;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override = 0;

    virtual void SetItemInfo(const TEMPLATE_ITEM_INFO &info);
    virtual TEMPLATE_ITEM_INFO GetItemInfo() const;
    virtual void UpdateItemInfo();
    virtual void SetRect(qreal x, qreal y, qreal w, qreal h);
    virtual QRectF GetRect() const;
    virtual void SetFont(const QFont &font);
    virtual void SetFontInfo(QString family, int pointSize, bool bold, bool italic, bool underline,
                             int letterSpacing);
    virtual QFont GetFont() const;
    virtual QString GetText() const;
    virtual void SetText(const QString &text);
    virtual void SetShow(bool show);
    virtual void SetTemplateSize(int widthMm, int heightMm);
    virtual void SetTemplateMgr(TemplateMgrBase *mgr);
    virtual void MoveItemBy(int dx, int dy);
    virtual void DeleteItem();
    virtual void UpdateHandles();

    // The printers' families for the font's name, so that the canvas shows
    // what prints; the name itself stays what the template stores.
    static QFont WithPrintFamilies(QFont font);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override = 0;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override = 0;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override = 0;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override = 0;

    // What both item classes do alike, called from their overrides.
    QPainterPath FrameShape() const;
    void PaintFrame(QPainter *painter);
    void HoverAt(const QPointF &pointer);
    void PressAt(const QPointF &pointer);
    void DragTo(const QPointF &pointer);
    void EditOnDoubleClick();

private:
    int HandleAt(const QPointF &pointer) const;
    void MoveTo(const QPointF &pointer);
    void ChooseFont();
    void ApplyChosenFont(const QFont &chosen, const QFont &oldFont);
    TEMPLATE_ITEM_INFO m_info;
    QFont m_font;
    QRectF m_rect;
    QVector<QRectF> m_handles;
    QPointF m_lastPos;
    int m_dragMode = -1;
    int m_activeHandle = -1;
    int m_boundWidth = 0;
    int m_boundHeight = 0;
    TemplateMgrBase *m_mgr = nullptr;
};

} // namespace trade
} // namespace Zentrova

// The canvas's signals carry items.
Q_DECLARE_METATYPE(Zentrova::trade::TemplateItemBase *)

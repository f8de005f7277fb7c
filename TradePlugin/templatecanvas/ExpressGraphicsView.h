#pragma once

#include "TradePlugin/templatecanvas/ScaledPicture.h"

#include <QGraphicsView>

namespace Zentrova {
namespace trade {

struct TemplateDropData;

// The template editors' canvas: the scene over the template picture (or the
// paper's outline when the template has none), the field tree's drag row
// dropped as a custom text item, the arrow keys and Delete on the selection.
class ExpressGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ExpressGraphicsView(QWidget *parent = nullptr);

    void LoadBackground(const QString &picturePath, int widthMm, int heightMm);
    void SetTemplateSize(int widthMm, int heightMm);
    void MoveSelectedItems(int dx, int dy);
    void DeleteSelectedItems();

signals:
    void AddDefCustomTextItem(QPointF pos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QRect TemplateRect() const;
    bool RowFitsTemplate(const QPoint &pointer, const TemplateDropData &data) const;
    bool KeyOnSelection(int key);

    QString m_picturePath;
    int m_templateWidth = 0;
    int m_templateHeight = 0;
    ScaledPicture m_picture;
};

} // namespace trade
} // namespace Zentrova

#pragma once

#include <QLineEdit>
#include <QPixmap>

namespace Zentrova {
namespace ware {

// The filter field of a searchable combo box's list: a line edit with the
// skin's magnifier drawn at its right end. Without the picture it is a plain
// line edit.
class LineEditWithSearchIcon : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditWithSearchIcon(QWidget *parent = nullptr);

    // Where a picture of that size goes in a field of that size: the square
    // at the right end as high as the field, the picture shrunk to fit it
    // with its proportions kept, centred; empty for an empty picture.
    static QRect IconTarget(const QSize &pixmap, const QSize &field);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_icon;
};

} // namespace ware
} // namespace Zentrova

#pragma once

#include <QPixmap>
#include <QVector>
#include <QWidget>

class QLabel;

namespace Zentrova {
namespace Plugin {

// A row of five stars the merchant rates with: hovering lights the stars up
// to the pointer without clearing the rating given, a click sets the rating.
class RatingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RatingWidget(QWidget *parent = nullptr);

    // 0 to 5.
    int GetRating() const;
    // Stars from first on show full below count and empty from it; the ones
    // before first keep their picture. A count outside 0 to 5, or the count
    // shown already, changes nothing.
    void ShowStars(int count, int first);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int StarsUpTo(int x) const;

    QPixmap m_emptyStar;
    QPixmap m_fullStar;
    QVector<QLabel *> m_stars;
    int m_starCount = 5;
    // How many stars show full; -1 forces the next drawing.
    int m_shown = 0;
    int m_rating = 0;
};

} // namespace Plugin
} // namespace Zentrova

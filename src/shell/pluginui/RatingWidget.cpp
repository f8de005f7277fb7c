/*
 * Turns pointer positions into star counts and keeps two of them: the rating given by a click and
 * the count last drawn. Hovering redraws only the stars from the rating on, and leaving the widget
 * returns to the rating.
 */
#include "shell/pluginui/RatingWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace Zentrova {
namespace Plugin {

namespace {

// A click this close to the left edge clears the rating.
const int kClearMargin = 5;

} // namespace

RatingWidget::RatingWidget(QWidget *parent)
    : QWidget(parent)
    , m_emptyStar(QStringLiteral(":/images/star_empty.png"))
    , m_fullStar(QStringLiteral(":/images/star_full.png"))
{
    setObjectName(QStringLiteral("RatingWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_starCount; ++i) {
        auto *star = new QLabel(this);
        star->setPixmap(m_emptyStar);
        layout->addWidget(star);
        m_stars.append(star);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    adjustSize();
    // Without this, move events arrive only while a mouse button is held.
    setMouseTracking(true);
}

int RatingWidget::GetRating() const
{
    return m_rating;
}

void RatingWidget::ShowStars(int count, int first)
{
    if (count > m_starCount || count < 0 || count == m_shown)
        return;
    for (int i = qMax(first, 0); i < m_starCount; ++i)
        m_stars.at(i)->setPixmap(i < count ? m_fullStar : m_emptyStar);
    m_shown = count;
}

int RatingWidget::StarsUpTo(int x) const
{
    // The left edge already gives 1: at width 150, x 60 gives 60 * 5 / 150 + 1 = 3, and x 150
    // gives 6, which ShowStars ignores.
    return x * m_starCount / qMax(width(), 1) + 1;
}

// A release past the right edge still counts as the last star.
void RatingWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = event->pos().x();
    m_rating = x <= kClearMargin ? 0 : qMin(StarsUpTo(x), m_starCount);
    // Needed after hovering below the rating: with rating 4, hovering over star 2 sets m_shown to
    // 2 but leaves four stars full, and ShowStars(2, 0) would return at once.
    m_shown = -1;
    ShowStars(m_rating, 0);
}

void RatingWidget::mouseMoveEvent(QMouseEvent *event)
{
    ShowStars(StarsUpTo(event->pos().x()), m_rating);
}

void RatingWidget::leaveEvent(QEvent *event)
{
    ShowStars(m_rating, m_rating);
    QWidget::leaveEvent(event);
}

} // namespace Plugin
} // namespace Zentrova

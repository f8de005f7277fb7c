/*
 * Shows a plug-in's rating in one row: five star pictures, the number of users and a button to
 * rate it. The constructor builds the row once, and SetEvaluation then refreshes its pictures,
 * text, button state and tooltip, as often as needed.
 */
#include "shell/pluginui/PluginItemEvalationWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace Zentrova {
namespace Plugin {

namespace {

// Both the number of star labels and the highest score shown.
const int kStars = 5;
const int kStarWidth = 15;

QLabel *FixedLabel(QWidget *parent, int width, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

} // namespace

PluginItemEvalationWidget::PluginItemEvalationWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // This opening bracket is closed by the text that SetEvaluation puts into m_pUseCount.
    layout->addWidget(FixedLabel(this, kStarWidth, QStringLiteral("（")));
    for (int i = 0; i < kStars; ++i) {
        QLabel *star = FixedLabel(this, kStarWidth);
        star->setPixmap(QPixmap(QStringLiteral(":/images/star_full.png")));
        layout->addWidget(star);
        m_stars.append(star);
    }
    m_pUseCount = FixedLabel(this, 95);
    layout->addWidget(m_pUseCount);
    layout->addStretch();
    m_pEvaluateBtn = new QPushButton(tr("评价"), this);
    m_pEvaluateBtn->setObjectName(QStringLiteral("PluginEvaluateBtn"));
    m_pEvaluateBtn->setFlat(true);
    layout->addWidget(m_pEvaluateBtn);
    connect(m_pEvaluateBtn, &QPushButton::clicked, this, &PluginItemEvalationWidget::ClickEvalateBtn);
}

void PluginItemEvalationWidget::SetEvaluation(float score, int useCount, bool canEvaluate)
{
    // Bounds the score to the stars there are: 7.2 is drawn as 5 and -1 as 0.
    ShowScore(qBound(0.0f, score, float(kStars)));
    m_pUseCount->setText(tr("，%1人使用）").arg(useCount));
    m_pEvaluateBtn->setEnabled(canEvaluate);
    // A score of exactly zero stands for not rated yet; others appear with one decimal, such as
    // 4.3.
    setToolTip(score != 0.0f ? QString::number(score, 'f', 1) + tr("分") : tr("尚无人评价"));
}

void PluginItemEvalationWidget::ShowScore(float score)
{
    // Cuts off the fraction: 3.4 gives three full stars, a part star at index 3 and an empty one
    // at index 4. With 5.0 there is no remainder, so all five are full.
    const int full = int(score);
    const bool part = score > float(full);
    for (int i = 0; i < kStars; ++i) {
        QString picture = QStringLiteral(":/images/star_empty.png");
        if (i < full)
            picture = QStringLiteral(":/images/star_full.png");
        else if (i == full && part)
            picture = QStringLiteral(":/images/star_part.png");
        m_stars.at(i)->setPixmap(QPixmap(picture));
    }
}

} // namespace Plugin
} // namespace Zentrova

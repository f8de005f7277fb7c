/*
 * Shows the two links of a company's row and turns a click into a signal with the company's id.
 * The widget changes nothing itself: LogisticsManagerDlg connects to both signals and does the
 * work.
 */
#include "TradePlugin/logistics/LogisticsOpWidget.h"
#include "common/core/ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

QLabel *OpLink(const QString &text, const char *name, QWidget *parent)
{
    // The anchor is what makes QLabel emit linkActivated. Its address is a mere blank, as the
    // connected slots take no argument.
    return Named(new QLabel(QStringLiteral("<a href=\" \">%1</a>").arg(text), parent), QLatin1String(name));
}

} // namespace

LogisticsOpWidget::LogisticsOpWidget(int logisticsId, QWidget *parent)
    : QWidget(parent)
    , m_logisticsId(logisticsId)
{
    setObjectName(QStringLiteral("LogisticsOpWidget"));
    // Equals the width of the operation column in LogisticsManagerDlg::InitTable; change the two
    // together.
    setFixedWidth(110);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    QLabel *setDefaultLabel = OpLink(tr("设为默认"), "setDefaultLabel", this);
    QLabel *deleteLabel = OpLink(tr("删除"), "deleteLabel", this);
    layout->addWidget(setDefaultLabel);
    layout->addWidget(deleteLabel);
    connect(setDefaultLabel, &QLabel::linkActivated, this, &LogisticsOpWidget::OnSetDefault);
    connect(deleteLabel, &QLabel::linkActivated, this, &LogisticsOpWidget::OnDelete);
}

void LogisticsOpWidget::OnSetDefault()
{
    emit setDefault(m_logisticsId);
}

void LogisticsOpWidget::OnDelete()
{
    emit deleteLogistic(m_logisticsId);
}

} // namespace trade
} // namespace Zentrova

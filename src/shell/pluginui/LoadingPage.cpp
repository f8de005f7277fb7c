/*
 * Builds the waiting page, a looping picture above a line of text centred in the window, and
 * starts it at once; there is nothing to call afterwards.
 */
#include "shell/pluginui/LoadingPage.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace Zentrova {
namespace Plugin {

LoadingPage::LoadingPage(QWidget *parent)
    : QWidget(parent)
    , m_movie(new QMovie(QStringLiteral(":/images/loading.gif"), QByteArray(), this))
{
    auto *animation = new QLabel(this);
    animation->setObjectName(QStringLiteral("loadingAnimation"));
    animation->setAlignment(Qt::AlignCenter);
    // The label does not take ownership of the movie; it is freed with this page, its parent.
    animation->setMovie(m_movie);
    auto *text = new QLabel(tr("奋力加载中..."), this);
    text->setObjectName(QStringLiteral("loadingText"));
    text->setAlignment(Qt::AlignCenter);
    // Noto's CJK face stands in for Microsoft YaHei.
    text->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 12));
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(animation);
    layout->addWidget(text);
    // A QMovie shows no animation until it is started.
    m_movie->start();
}

} // namespace Plugin
} // namespace Zentrova

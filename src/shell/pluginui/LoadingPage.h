#pragma once

#include <QWidget>

class QMovie;

namespace Zentrova {
namespace Plugin {

// Shown in a plug-in's sub-window while the plug-in loads: the skin's
// loading animation over "奋力加载中...".
class LoadingPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingPage(QWidget *parent = nullptr);

private:
    QMovie *m_movie;
};

} // namespace Plugin
} // namespace Zentrova

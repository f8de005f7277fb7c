#include "common/core/ui/SharedQuickEngine.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace Zentrova {
namespace core {
namespace ui {

QQmlEngine *SharedQuickEngine::Engine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        engine = new QQmlEngine(QCoreApplication::instance());
    }
    return engine;
}

QQuickWidget *SharedQuickEngine::NewView(const QUrl &qml, QQmlContext *&context, QWidget *parent)
{
    QQmlEngine *engine = Engine();
    auto *view = new QQuickWidget(engine, parent);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    context = new QQmlContext(engine->rootContext(), view);
    auto *component = new QQmlComponent(engine, qml, view);
    QObject *root = component->isReady() ? component->create(context) : nullptr;
    if (root)
        view->setContent(qml, component, root);
    else
        ZLOG_WARN("main", QStringLiteral("QML view not loaded: %1").arg(component->errorString()));
    return view;
}

} // namespace ui
} // namespace core
} // namespace Zentrova

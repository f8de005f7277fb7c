#include "common/core/ui/SharedQuickEngine.h"

#include "common/core/ui/CheckedImageProvider.h"
#include "common/core/ui/PictureRefusals.h"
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

namespace {

QPointer<QQmlEngine> &SharedEngine()
{
    static QPointer<QQmlEngine> engine;
    return engine;
}

// A child of the application object would go when its QObject part goes,
// too late: its picture loader's thread no longer gets the event that ends
// it, and the program hangs on its way out.
void DeleteSharedEngine()
{
    delete SharedEngine().data();
}

} // namespace

void SharedQuickEngine::Preload(const QUrl &qml)
{
    QQmlEngine *engine = Engine();
    const QString name = qml.toString();
    if (engine->findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly))
        return;
    // Kept with the engine, so that its compiled type stays in the engine's cache.
    auto *component = new QQmlComponent(engine, qml, QQmlComponent::Asynchronous, engine);
    component->setObjectName(name);
}

QQmlEngine *SharedQuickEngine::Engine()
{
    QPointer<QQmlEngine> &engine = SharedEngine();
    if (!engine) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        engine = new QQmlEngine;
        engine->addImageProvider(QLatin1String(CheckedImageProvider::kName), new CheckedImageProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("pictureRefusals"), new PictureRefusals(engine));
        qAddPostRoutine(DeleteSharedEngine);
    }
    return engine;
}

QQuickWidget *SharedQuickEngine::NewView(const QUrl &qml, QQmlContext *&context, QWidget *parent)
{
    QQmlEngine *engine = Engine();
    auto *view = new QQuickWidget(engine, parent);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Where the picture leaves room, the row's own background shows.
    view->setClearColor(Qt::transparent);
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

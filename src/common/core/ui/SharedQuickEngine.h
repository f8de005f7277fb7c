#pragma once

#include <QUrl>

class QQmlContext;
class QQmlEngine;
class QQuickWidget;
class QWidget;

namespace Zentrova {
namespace core {
namespace ui {

// The program's QML views: Qt Quick's software scene graph and one QML
// engine for all of them. Measured under Xvfb with 40 views: the OpenGL
// scene graph took 3.1 s and 308 MB more, the software one 0.6 s and 79 MB.
class SharedQuickEngine
{
public:
    // Made on first use, after the scene graph is chosen; deleted as the
    // application object goes.
    static QQmlEngine *Engine();
    // A view of the QML file at qml with a context of its own on the shared
    // engine, handed back in context, so its context properties are its own.
    static QQuickWidget *NewView(const QUrl &qml, QQmlContext *&context, QWidget *parent);
    // Has the engine's loader thread read and compile the QML file at qml
    // and its imports, once per file, so that a first view of it does not
    // wait for them on the GUI thread. Makes the engine if needed.
    static void Preload(const QUrl &qml);
};

} // namespace ui
} // namespace core
} // namespace Zentrova

/*
 * Tests that QML files can be loaded ahead on one shared engine and that views can be made from
 * them. Small QML files are written to a temporary folder, handed to Preload and then either shown
 * through NewView or looked up among the engine's children.
 */
#include "common/core/ui/SharedQuickEngine.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::core::ui::SharedQuickEngine;

class tst_SharedQuickEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewWhileItsFileIsPreloading();
    void preloadOncePerFile();

private:
    QUrl WriteQml(const QString &name, int side);

    QTemporaryDir m_dir;
};

void tst_SharedQuickEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Gives an empty URL when the file cannot be opened. The one argument fills both places: side 45
// gives width: 45 and height: 45. The file is closed on return, before anyone loads it.
QUrl tst_SharedQuickEngine::WriteQml(const QString &name, int side)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QUrl();
    file.write(QStringLiteral("import QtQuick 2.0\nItem { width: %1; height: %1 }\n").arg(side).toUtf8());
    return QUrl::fromLocalFile(file.fileName());
}

// A view asked for before the loader thread is done waits for it and gets
// its root object at once.
void tst_SharedQuickEngine::viewWhileItsFileIsPreloading()
{
    const QUrl qml = WriteQml(QStringLiteral("icon.qml"), 45);
    SharedQuickEngine::Preload(qml);
    QWidget parent;
    QQmlContext *context = nullptr;
    QQuickWidget *view = SharedQuickEngine::NewView(qml, context, &parent);
    QVERIFY(view->rootObject());
    QCOMPARE(view->rootObject()->width(), 45.0);
    QVERIFY(context);
}

void tst_SharedQuickEngine::preloadOncePerFile()
{
    const QUrl qml = WriteQml(QStringLiteral("badge.qml"), 20);
    SharedQuickEngine::Preload(qml);
    SharedQuickEngine::Preload(qml);
    // A loading component is a direct child of the engine, named after its URL; a second Preload
    // must not add another.
    const QList<QQmlComponent *> loads =
        SharedQuickEngine::Engine()->findChildren<QQmlComponent *>(qml.toString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(loads.size(), 1);
    // Loading goes on in the background, so the event loop has to run until it is done.
    QTRY_COMPARE_WITH_TIMEOUT(loads.first()->status(), QQmlComponent::Ready, 10000);
}

QTEST_MAIN(tst_SharedQuickEngine)
#include "tst_SharedQuickEngine.moc"

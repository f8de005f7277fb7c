/*
 * Checks the X11 embedding helper against a running X server. Window lookup is tried with one
 * shown window and two ids expected to match none. Embedding is then judged twice: by the helper's
 * own geometry query and by the output of the external xwininfo tool, so the helper does not vouch
 * for itself. The xwininfo program must be on the path, since its output is what the second half
 * parses.
 */
#include "platform/x11embed/X11Embedding.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>
#include <QtTest>

using Zentrova::x11embed::X11Embedding;

class tst_X11Embedding : public QObject
{
    Q_OBJECT

private slots:
    void knownWindowsExist();
    void embeddedWindowIsAnX11Child();
};

namespace {

// Gives an empty string if the tool has not finished within five seconds, which makes the checks
// on its text fail rather than hang.
QString XwininfoOf(const QStringList &arguments)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), arguments);
    return xwininfo.waitForFinished(5000) ? QString::fromLocal8Bit(xwininfo.readAllStandardOutput()) : QString();
}

int XwininfoValue(const QString &text, const QString &label)
{
    // The label is escaped so that it matches literally. "Width: 800" with label "Width" captures
    // 800; without a match the capture is empty and toInt gives 0.
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s+(-?\\d+)"));
    return line.match(text).captured(1).toInt();
}

} // namespace

void tst_X11Embedding::knownWindowsExist()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(X11Embedding::WindowExists(quint32(window.winId())));
    QVERIFY(!X11Embedding::WindowExists(0));
    QVERIFY(!X11Embedding::WindowExists(0x1fffffff));
}

// The parent stands for the shell's sub-window: the embedding goes through
// the foreign-window path, as it does across processes.
void tst_X11Embedding::embeddedWindowIsAnX11Child()
{
    QWidget parent;
    parent.resize(900, 700);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const quint32 parentId = quint32(parent.winId());

    QScopedPointer<QWindow> foreign;
    // Declared after the foreign window, so it is destroyed before it when the test returns.
    QWidget child(nullptr, Qt::FramelessWindowHint);
    foreign.reset(X11Embedding::EmbedInto(&child, parentId));
    QVERIFY(foreign);
    child.resize(800, 600);
    child.move(10, 20);
    child.show();
    const quint32 childId = quint32(child.winId());
    // The X server applies moves and sizes asynchronously, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(X11Embedding::Geometry(childId), QRect(10, 20, 800, 600));

    const QString children = XwininfoOf({"-children", "-id", QString::number(parentId)});
    // xwininfo prints ids in hexadecimal, hence base 16 here although the id arguments are passed
    // in decimal.
    QVERIFY2(children.contains(QStringLiteral("0x%1").arg(childId, 0, 16)), qPrintable(children));
    const QString info = XwininfoOf({"-id", QString::number(childId)});
    QCOMPARE(XwininfoValue(info, QStringLiteral("Relative upper-left X")), 10);
    QCOMPARE(XwininfoValue(info, QStringLiteral("Relative upper-left Y")), 20);
    QCOMPARE(XwininfoValue(info, QStringLiteral("Width")), 800);
    QCOMPARE(XwininfoValue(info, QStringLiteral("Height")), 600);
    QVERIFY(!X11Embedding::EmbedInto(&child, 0x1fffffff));
}

QTEST_MAIN(tst_X11Embedding)
#include "tst_X11Embedding.moc"

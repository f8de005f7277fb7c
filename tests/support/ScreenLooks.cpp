/*
 * Runs a compositor, paints the X root window and grabs the screen, so tests can judge how windows
 * really look. A test would start the compositor and paint the background before taking a shot,
 * then count the black pixels along its edges.
 */
#include "support/ScreenLooks.h"

#include "platform/x11embed/X11Desktop.h"
#include "platform/x11embed/XcbConnection.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace Zentrova {
namespace test {

CompositorProcess::~CompositorProcess()
{
    Stop();
}

bool CompositorProcess::Start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("xcompmgr"), QStringList());
    if (!m_process.waitForStarted(5000))
        return false;
    // A started process doesn't composite yet, so this waits until the desktop reports a
    // compositor.
    return QTest::qWaitFor([] { return x11embed::X11Desktop::CompositorRunning(); }, 10000);
}

void CompositorProcess::Stop()
{
    // Makes a second Stop harmless, such as the destructor's after an explicit one.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A process that ignores the polite request for five seconds is killed.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    (void)QTest::qWaitFor([] { return !x11embed::X11Desktop::CompositorRunning(); }, 5000);
}

void PaintScreenBackground(quint32 rgb)
{
    const x11embed::XcbConnection connection;
    if (!connection)
        return;
    const uint32_t pixel = rgb;
    xcb_change_window_attributes(connection.get(), connection.Root(), XCB_CW_BACK_PIXEL, &pixel);
    // Setting the attribute repaints nothing; the clear does. Zero width and height reach to the
    // window's far edges.
    xcb_clear_area(connection.get(), 0, connection.Root(), 0, 0, 0, 0);
    // Waiting for a reply sends the queued requests and returns after the server has handled them.
    // Without it the connection could close first. The reply is the caller's to free.
    free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
}

QImage ScreenShotOf(const QWidget *window)
{
    const QRect area = window->frameGeometry();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Window 0 means the whole screen, so whatever overlaps the area is in the picture too.
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

int BlackPixelsInBand(const QImage &image, int band)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Corners count once: a band of 2 in a 10 × 10 image covers 64 pixels.
            const bool inBand = x < band || y < band || x >= image.width() - band || y >= image.height() - band;
            // The mask drops alpha, so just the colour decides.
            if (inBand && (image.pixel(x, y) & 0xFFFFFF) == 0)
                ++black;
        }
    }
    return black;
}

} // namespace test
} // namespace Zentrova

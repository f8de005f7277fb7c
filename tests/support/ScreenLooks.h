#pragma once

#include <QImage>
#include <QProcess>

class QWidget;

namespace Zentrova {
namespace test {

// A compositing manager (xcompmgr) on the test's X display, for the looks
// that show only where one blends windows with what lies below. Stopped on
// destruction.
class CompositorProcess
{
public:
    ~CompositorProcess();
    // False when xcompmgr could not start or did not take hold of the screen
    // within ten seconds.
    bool Start();
    // Returns once the screen is no longer composited.
    void Stop();

private:
    QProcess m_process;
};

// Gives the X screen's background this colour (0xRRGGBB on the 24-bit
// screens of the tests), so that black on the screen is a window's own.
void PaintScreenBackground(quint32 rgb);

// The part of the screen a shown top-level window covers, as the X server
// shows it: a widget's own grab shows neither a compositor's blending nor the
// black that stands for it without one.
QImage ScreenShotOf(const QWidget *window);
// How many pixels in the image's outer band of that width are pure black.
int BlackPixelsInBand(const QImage &image, int band);

} // namespace test
} // namespace Zentrova

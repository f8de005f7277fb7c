/*
 * Waits until the window is exposed, as hidden widgets would be left out, then runs the checks and
 * saves a screenshot last.
 */
#include "LooksWhole.h"

#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QtTest>

namespace Zentrova {
namespace test {

void CheckLooksWhole(QWidget *window, const QString &shot)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    CheckTextsFit(window);
    CheckNoOverlap(window);
    CheckInsideParents(window);
    QVERIFY(window->grab().save(ScreenshotPath(shot)));
}

} // namespace test
} // namespace Zentrova

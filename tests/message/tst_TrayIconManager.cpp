/*
 * Checks the single TrayIconManager instance and the QSystemTrayIcon it creates as a child object:
 * which settings reach the icon, when they do, how clicks are passed on, how it blinks, and what
 * deletion leaves. The cases look at the child icon directly and compare pictures pixel by pixel.
 * Slot order matters: the first case needs a display without a tray host, the second starts one,
 * and the later ones expect a visible icon. cleanup() destroys the instance after each case, so
 * settings do not carry over.
 */
#include "message/ui/TrayIconManager.h"
#include "support/TestPaths.h"

#include <QMenu>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::message::TrayIconManager;

namespace {

// Size and pixel format are fixed so that two images can be compared with ==. An empty icon gives
// a null image.
QImage ImageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ImageOf(const char *resource)
{
    return ImageOf(QIcon(QLatin1String(resource)));
}

} // namespace

// Runs on a real X display. The first case has no tray host; then trayer
// serves as one, as a desktop panel would.
class tst_TrayIconManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void withoutTrayHostEveryCallIsHarmless();
    void trayHostStarts();
    void iconSetBeforeCreationShowsOnCreation();
    void secondCreateChangesNothing();
    void messageLogoComesAndGoes();
    void iconSetWhileHiddenWaits();
    void activationReasons_data();
    void activationReasons();
    void menuAndTipGoToTheIcon();
    void blinkAlternatesWithNothing();
    void deleteRemovesEverything();

private:
    QSystemTrayIcon *TrayIcon(TrayIconManager &manager) const;

    // A member because the tray host must keep running from the case that starts it until
    // cleanupTestCase().
    QProcess m_trayer;
};

void tst_TrayIconManager::initTestCase()
{
    // The pictures are in a resource file outside the test program, so it must be registered
    // before any ":/images" path is used.
    QVERIFY(QResource::registerResource(Zentrova::test::AppDir() + "/skins/default/resource.rcc"));
    QVERIFY(!ImageOf(":/images/logo.png").isNull());
    QVERIFY(!ImageOf(":/images/logo_msg.png").isNull());
    // If the two logos were equal, the later comparisons could not tell the message icon from the
    // normal one.
    QVERIFY(ImageOf(":/images/logo.png") != ImageOf(":/images/logo_msg.png"));
}

void tst_TrayIconManager::cleanupTestCase()
{
    TrayIconManager::DestroyInstance();
    // The host is not running if its case failed or was not selected. Otherwise it is asked to end
    // and given three seconds, as destroying a QProcess that still runs kills the program.
    if (m_trayer.state() != QProcess::NotRunning) {
        m_trayer.terminate();
        m_trayer.waitForFinished(3000);
    }
}

void tst_TrayIconManager::cleanup()
{
    TrayIconManager::DestroyInstance();
}

// Returns null while the manager has no icon, which the cases use to check creation and deletion.
QSystemTrayIcon *tst_TrayIconManager::TrayIcon(TrayIconManager &manager) const
{
    return manager.findChild<QSystemTrayIcon *>();
}

void tst_TrayIconManager::withoutTrayHostEveryCallIsHarmless()
{
    // The case is meaningless if the display already has a tray host, so it fails here at once.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    TrayIconManager *manager = TrayIconManager::Instance();
    QVERIFY(!manager->IsVisible());
    // From here to DeleteTrayIcon() no icon object exists; the calls after that have an icon but
    // no host to show it.
    manager->Show();
    manager->Hide();
    manager->SetToolTips(QStringLiteral("橙岭工作台"));
    manager->SetContextMenu(nullptr);
    manager->ShowReminder();
    manager->StopBlink();
    QVERIFY(!manager->IsBlink());
    manager->DeleteTrayIcon();

    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    manager->SetMessage(true);
    manager->ShowReminder();

    // The icon object and the message state exist, but without a host the icon does not count as
    // visible.
    QVERIFY(!manager->IsVisible());
    QVERIFY(manager->HasMessage());
    QVERIFY(TrayIcon(*manager));
}

void tst_TrayIconManager::trayHostStarts()
{
    m_trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--width", "10"});
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    // The process having started is not enough: the host still has to claim the tray on the
    // display, so this polls for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

// SetIcon() before creation is remembered, and CreateTrayIcon() both applies it and shows the
// icon.
void tst_TrayIconManager::iconSetBeforeCreationShowsOnCreation()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo_msg.png"));
    QVERIFY(!manager->IsVisible());

    manager->CreateTrayIcon();

    QVERIFY(manager->IsVisible());
    QCOMPARE(ImageOf(TrayIcon(*manager)->icon()), ImageOf(":/images/logo_msg.png"));
}

void tst_TrayIconManager::secondCreateChangesNothing()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    QSystemTrayIcon *first = TrayIcon(*manager);
    // The tip marks this object, so a second creation that replaced or reset the icon would be
    // noticed.
    first->setToolTip(QStringLiteral("first"));

    manager->CreateTrayIcon();

    QCOMPARE(manager->findChildren<QSystemTrayIcon *>().size(), 1);
    QCOMPARE(TrayIcon(*manager), first);
    QCOMPARE(first->toolTip(), QStringLiteral("first"));
    QVERIFY(manager->IsVisible());
}

void tst_TrayIconManager::messageLogoComesAndGoes()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    QVERIFY(!manager->HasMessage());

    manager->SetMessage(true);
    QVERIFY(manager->HasMessage());
    QCOMPARE(ImageOf(TrayIcon(*manager)->icon()), ImageOf(":/images/logo_msg.png"));

    // Clearing the message brings back the picture given to SetIcon().
    manager->SetMessage(false);
    QVERIFY(!manager->HasMessage());
    QCOMPARE(ImageOf(TrayIcon(*manager)->icon()), ImageOf(":/images/logo.png"));
}

void tst_TrayIconManager::iconSetWhileHiddenWaits()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    manager->Hide();
    QVERIFY(!manager->IsVisible());

    // While the icon is hidden, SetMessage() records the state but leaves the picture alone, and
    // Show() does not catch up on it.
    manager->SetMessage(true);
    manager->Show();

    QVERIFY(manager->IsVisible());
    QCOMPARE(ImageOf(TrayIcon(*manager)->icon()), ImageOf(":/images/logo.png"));
    QVERIFY(manager->HasMessage());
    // The same value again now changes the picture, so SetMessage() must not return early merely
    // because the state is unchanged.
    manager->SetMessage(true);
    QCOMPARE(ImageOf(TrayIcon(*manager)->icon()), ImageOf(":/images/logo_msg.png"));
}

void tst_TrayIconManager::activationReasons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("middleClicks");
    QTest::newRow("trigger") << int(QSystemTrayIcon::Trigger) << 1 << 0 << 0;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << 0 << 1 << 0;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << 0 << 0 << 1;
    // A context click emits none of the three signals, and neither does an unknown reason.
    QTest::newRow("context") << int(QSystemTrayIcon::Context) << 0 << 0 << 0;
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0 << 0 << 0;
}

void tst_TrayIconManager::activationReasons()
{
    QFETCH(int, reason);
    QFETCH(int, clicks);
    QFETCH(int, doubleClicks);
    QFETCH(int, middleClicks);
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    QSignalSpy clicked(manager, &TrayIconManager::clicked);
    QSignalSpy doubleClicked(manager, &TrayIconManager::doubleClicked);
    QSignalSpy middleClicked(manager, &TrayIconManager::middleClicked);

    // Emitting the icon's own signal takes the place of a real mouse click and runs the same
    // connection inside the manager.
    emit TrayIcon(*manager)->activated(QSystemTrayIcon::ActivationReason(reason));

    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubleClicked.count(), doubleClicks);
    QCOMPARE(middleClicked.count(), middleClicks);
}

void tst_TrayIconManager::menuAndTipGoToTheIcon()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    QMenu menu;
    // Unlike the icon, a tip or menu set before creation is not remembered: the new icon has
    // neither, and both must be set again.
    manager->SetToolTips(QStringLiteral("lost"));
    manager->SetContextMenu(&menu);
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    QSystemTrayIcon *icon = TrayIcon(*manager);
    QVERIFY(icon->toolTip().isEmpty());
    QVERIFY(!icon->contextMenu());

    manager->SetToolTips(QStringLiteral("橙岭工作台"));
    manager->SetContextMenu(&menu);
    manager->ShowReminder();

    QCOMPARE(icon->toolTip(), QStringLiteral("橙岭工作台"));
    QCOMPARE(icon->contextMenu(), &menu);
    // The menu is the caller's: it outlives the manager.
    TrayIconManager::DestroyInstance();
    QVERIFY(menu.addAction(QStringLiteral("打开")));
}

void tst_TrayIconManager::blinkAlternatesWithNothing()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    QSystemTrayIcon *icon = TrayIcon(*manager);
    manager->SetBlinkEclipse(40);
    QVERIFY(!manager->IsBlink());

    manager->StartBlink();
    // IsBlink() is true as soon as blinking starts, whichever picture is showing at that moment.
    QVERIFY(manager->IsBlink());
    // Polling sees both phases, first the empty icon and then the picture again, without relying
    // on exact timing.
    QTRY_VERIFY(icon->icon().isNull());
    QTRY_VERIFY(!icon->icon().isNull());

    manager->StopBlink();
    QVERIFY(!manager->IsBlink());
    // Stopping may fall into the empty phase, so it has to put the picture back. A second stop
    // changes nothing.
    QCOMPARE(ImageOf(icon->icon()), ImageOf(":/images/logo.png"));
    manager->StopBlink();
    QCOMPARE(ImageOf(icon->icon()), ImageOf(":/images/logo.png"));
}

void tst_TrayIconManager::deleteRemovesEverything()
{
    TrayIconManager *manager = TrayIconManager::Instance();
    manager->SetIcon(QStringLiteral(":/images/logo.png"));
    manager->CreateTrayIcon();
    // Deleting in the middle of blinking is the hard case, because the timer must go along with
    // the icon.
    manager->StartBlink();

    manager->DeleteTrayIcon();

    QVERIFY(!TrayIcon(*manager));
    QVERIFY(!manager->IsBlink());
    QVERIFY(!manager->IsVisible());
    QVERIFY(manager->findChildren<QTimer *>().isEmpty());
    manager->CreateTrayIcon();
    // Deletion also forgets the picture, so a newly created icon stays empty until SetIcon() is
    // called again.
    QVERIFY(TrayIcon(*manager)->icon().isNull());
}

// Runs on a QApplication, which QMenu and QSystemTrayIcon need, so unlike the guiless tests this
// one requires a display.
QTEST_MAIN(tst_TrayIconManager)

#include "tst_TrayIconManager.moc"

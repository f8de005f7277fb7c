/*
 * Shows dialogs, the title bar and the settings pages on screen, saves a picture of each and
 * checks what a user would see. Skin, configuration directory, database and settings are prepared
 * once, before the tests run. Each test then builds its own widget on the stack and shows it
 * before measuring, because sizes and pictures are read from the laid-out window. The settings
 * pages run from a data table with one row for each tab.
 */
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "shell/appui/QXZekApplication.h"
#include "shell/mainframeui/About.h"
#include "shell/mainframeui/MainTitleBar.h"
#include "shell/mainframeui/SecurityWarningFrame.h"
#include "shell/mainframeui/SetWhenCloseDialog.h"
#include "shell/settingsui/SettingsFrame.h"
#include "shell/settingsui/SettingsGeneralPage.h"
#include "shell/settingsui/SettingsNetworkPage.h"
#include "support/LayoutChecks.h"
#include "support/SettingsFixture.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include "database/DatabaseManage.h"
#include "settings/CAppSettings.h"
#include "shell/DefaultAppSkin.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::core::ui;
using namespace Zentrova::mainframe;
using Zentrova::test::CheckNoOverlap;
using Zentrova::test::CheckTextsFit;

namespace {

// The window must already be shown, or the wait for exposure runs out and the test fails here.
void Shoot(QWidget *window, const QString &name)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->grab().save(Zentrova::test::ScreenshotPath(name)));
}

// The picture is saved first, so it is there to look at when the text or overlap check fails.
void CheckLooks(QWidget *window, const QString &name)
{
    Shoot(window, name);
    CheckTextsFit(window);
    CheckNoOverlap(window);
}

} // namespace

class tst_MainFrameLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void about();
    void closeChoice();
    void securityWarning();
    void titleBarShowsTheLogo();
    void settingsPages_data();
    void settingsPages();

private:
    Zentrova::test::SettingsFixture m_settings;
    // Removed from disk when the test object is destroyed, so it lasts for the whole run.
    QTemporaryDir m_configHome;
};

void tst_MainFrameLooks::initTestCase()
{
    QVERIFY(Zentrova::test::LoadDefaultAppSkin());
    // Set before the database and settings calls below, so that a lookup of this variable from
    // here on finds the temporary directory and not the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    Zentrova::database::DatabaseManage::Instance()->CheckCreateGlobal();
    QVERIFY(zentrova::settings::CAppSettings::Instance().InitAppSettings(
        zentrova::settings::CAppSettingsBase::PROVIDER_DB));
}

void tst_MainFrameLooks::about()
{
    BaseDialog<About> dialog;
    dialog.show();
    CheckLooks(&dialog, QStringLiteral("about"));
    QCOMPARE(dialog.Content()->size(), QSize(435, 200));
    // A label without a picture returns a null pixmap, so this fails when the logo was not set.
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("label_logo"))->pixmap(Qt::ReturnByValue).isNull());
}

void tst_MainFrameLooks::closeChoice()
{
    BaseDialog<SetWhenCloseDialog> dialog;
    dialog.show();
    CheckLooks(&dialog, QStringLiteral("close-choice"));
    QCOMPARE(dialog.Content()->size(), QSize(355, 210));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("m_InfoIcon"))->pixmap(Qt::ReturnByValue).isNull());
}

// The band's orange carries the program's white tile and name at its left.
void tst_MainFrameLooks::titleBarShowsTheLogo()
{
    // A plain parent without a layout, which is why the bar is given its size by hand.
    QWidget frame;
    frame.resize(1350, 60);
    auto *bar = new MainTitleBar(&frame);
    bar->resize(frame.size());
    frame.show();
    Shoot(&frame, QStringLiteral("title-bar"));
    const QImage logo = bar->findChild<QLabel *>(QStringLiteral("TitleLogo_label"))->grab().toImage();
    int white = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor colour = logo.pixelColor(x, y);
            // All three channels must be above 240: (250, 250, 250) counts, (255, 240, 255) does
            // not.
            white += colour.red() > 240 && colour.green() > 240 && colour.blue() > 240 ? 1 : 0;
        }
    }
    QVERIFY2(white > 300, qPrintable(QString::number(white)));
}

void tst_MainFrameLooks::securityWarning()
{
    BaseDialog<SecurityWarningFrame> dialog;
    // The texts are set before the dialog is shown, so the fixed content size below is checked
    // with a long message in place.
    dialog.Content()->SetTitleText(QStringLiteral("您的账号存在安全风险"));
    dialog.Content()->SetContentText(
        QStringLiteral("检测到您的账号在其他设备上登录，为了保障店铺安全，橙岭工作台需要重新启动。"));
    dialog.show();
    CheckLooks(&dialog, QStringLiteral("security-warning"));
    QCOMPARE(dialog.Content()->size(), QSize(300, 200));
}

void tst_MainFrameLooks::settingsPages_data()
{
    QTest::addColumn<int>("row");
    // The tag also names the screenshot, here settings-general; the number is the row in the tab
    // list.
    QTest::newRow("general") << 0;
    QTest::newRow("network") << 1;
}

void tst_MainFrameLooks::settingsPages()
{
    QFETCH(int, row);
    TransBaseDialog<SettingsFrame> dialog;
    dialog.Content()->findChild<QListWidget *>(QStringLiteral("m_pTabList"))->setCurrentRow(row);
    dialog.show();
    // The frame's own size; the dialog around it grows by its title and margins.
    const QSize frameSize(600, 360);
    // Adds the frame's missing size to the dialog. With a dialog of 640x420 around a frame of
    // 620x380, the new size is 620x400, leaving the same 20x40 around the frame.
    dialog.resize(dialog.size() + frameSize - dialog.Content()->size());
    // Retried while events are processed, since the layout may pass the new size on only later.
    QTRY_COMPARE(dialog.Content()->size(), frameSize);
    Shoot(&dialog, QStringLiteral("settings-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The page not shown keeps its buttons hidden: the texts are checked on what is shown.
    QWidget *page = row == 0 ? static_cast<QWidget *>(dialog.findChild<SettingsGeneralPage *>())
                             : static_cast<QWidget *>(dialog.findChild<SettingsNetworkPage *>());
    for (QWidget *shown : {page, dialog.findChild<QWidget *>(QStringLiteral("m_pBottomWidget"))})
        CheckTextsFit(shown);
    CheckNoOverlap(&dialog);
}

int main(int argc, char **argv)
{
    // The application must exist before the test object, whose members are constructed with it.
    QXZekApplication app(argc, argv);
    tst_MainFrameLooks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainFrameLooks.moc"

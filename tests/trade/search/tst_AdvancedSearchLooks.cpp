#include "SearchPanelEnv.h"

#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QComboBox>
#include <QtTest>

using Zentrova::test::SearchPanelEnv;
using Zentrova::trade::AdvancedSearchDialog;

// The search strip as wide as the order view places it, on a real X display
// with the default skin.
class tst_AdvancedSearchLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextFits_data();
    void everyTextFits();

private:
    SearchPanelEnv m_env;
};

void tst_AdvancedSearchLooks::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_AdvancedSearchLooks::everyTextFits_data()
{
    QTest::addColumn<int>("userType");
    QTest::newRow("QSA") << 0;
    QTest::newRow("QSB") << 2;
}

void tst_AdvancedSearchLooks::everyTextFits()
{
    QFETCH(int, userType);
    AdvancedSearchDialog *panel = m_env.Panel(userType);
    panel->SetOrderState(1);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QCOMPARE(panel->width(), 1180);

    Zentrova::test::CheckTextsFit(panel);
    Zentrova::test::CheckInsideParents(panel);
    Zentrova::test::CheckNoOverlap(panel);
    // CheckTextsFit leaves combo boxes out: each has the room its longest item needs.
    for (const QComboBox *combo : panel->findChildren<QComboBox *>()) {
        if (combo->isVisible() && combo->maximumWidth() > combo->minimumSizeHint().width())
            QVERIFY2(combo->width() >= combo->minimumSizeHint().width(), qPrintable(combo->objectName()));
    }
    const QString name = QStringLiteral("trade_advanced_search_%1").arg(userType);
    QVERIFY(panel->grab().save(Zentrova::test::ScreenshotPath(name)));
}

QTEST_MAIN(tst_AdvancedSearchLooks)
#include "tst_AdvancedSearchLooks.moc"

/*
 * Takes one progress dialog to its finished state and checks that its buttons and texts fit
 * without overlapping, then saves a screenshot. The steps build on each other: the layout checks
 * need a window that is already exposed and holds its final texts.
 */
#include "common/core/ui/VaProgressDialog.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"

#include <QPushButton>
#include <QtTest>

using Zentrova::core::ui::VaProgressDialog;

// The progress dialog on a real X display, as a finished export leaves it.
class tst_VaProgressLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void finishedExportOffersFileAndFolder();
};

// With the default skin, as the program shows it.
void tst_VaProgressLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
}

void tst_VaProgressLooks::finishedExportOffersFileAndFolder()
{
    VaProgressDialog progress;
    progress.Create(QStringLiteral("正在导出商品..."), QStringLiteral("取消"), 0, 120);
    // A failed QVERIFY returns from the case, so the later uses of frame are reached only when
    // Create has made one.
    QVERIFY(progress.frame);
    progress.SetValue(120);
    progress.SetFinished();
    progress.frame->SetFilePath(QStringLiteral("/tmp/商品导出.xls"));
    progress.SetText(QStringLiteral("导出完成，共导出120个商品"));
    progress.SetFormat(QStringLiteral("已导出%v个商品，共%m个商品,导出完成%p%"));
    progress.SetButtonText(QStringLiteral("确定"));
    QWidget *dialog = progress.frame->window();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    // findChildren returns hidden buttons as well, at any depth below the frame, so only the
    // visible ones are counted.
    int shownButtons = 0;
    for (const QPushButton *button : progress.frame->findChildren<QPushButton *>())
        shownButtons += button->isVisible() ? 1 : 0;
    QCOMPARE(shownButtons, 3);
    Zentrova::test::CheckTextsFit(dialog);
    Zentrova::test::CheckNoOverlap(dialog);
    QVERIFY(dialog->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("progress-finished"))));
}

QTEST_MAIN(tst_VaProgressLooks)
#include "tst_VaProgressLooks.moc"

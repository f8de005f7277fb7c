/*
 * Feeds four generated pictures to the page for an item held only in memory, then checks what the
 * exposed window really draws. The skin and the QML file must be in place before the page is
 * built, which initTestCase sees to. Content and main picture are settled while the page is still
 * hidden; the checks of texts, label and pixels follow once it is exposed.
 */
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/WareImgsManager.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QImage>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

using Zentrova::ware::WareImgsPage;
using Zentrova::ware::entity::WareDataEntity;

// The images page on a real X display, in the default skin, with a screenshot.
class tst_WareImgsPageLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fourPicturesTheSecondMain();

private:
    Zentrova::test::WareDbEnv m_env;
    QTemporaryDir m_sources;
};

void tst_WareImgsPageLooks::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + "/plugin/商品管理/qml/WareImgsList.qml",
                        Zentrova::ware::GetQmlDir() + "WareImgsList.qml"));
}

void tst_WareImgsPageLooks::fourPicturesTheSecondMain()
{
    // Four different colours, since equal pictures would be refused as duplicates.
    const QColor colours[] = {Qt::red, QColor(0x2d8cf0), QColor(0x19be6b), QColor(0xff9900)};
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        QImage image(800, 800, QImage::Format_RGB32);
        image.fill(colours[i]);
        files << m_sources.filePath(QStringLiteral("%1.png").arg(i));
        QVERIFY(image.save(files.last()));
    }
    // Declared before the page, which keeps a pointer to it and is destroyed first.
    WareDataEntity ware(QStringLiteral("{looks}"));
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    WareImgsPage page;
    page.resize(757, 400);
    page.SetWareData(&ware);
    page.AddChosenFiles(files);
    QMetaObject::invokeMethod(page.findChild<QQuickWidget *>()->rootObject(), "signalSetMainBtnClicked",
                              Q_ARG(int, 1));
    QList<Zentrova::ware::entity::WareImgEntityPtr> shown;
    page.Manager()->GetImages(shown);
    QVERIFY(shown.at(1)->GetIsMain() && !shown.at(0)->GetIsMain());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    Zentrova::test::CheckTextsFit(&page);
    const QLabel *rules = page.findChild<QLabel *>("label_2");
    // The wrapped text must not need more height than the label has at its present width.
    QVERIFY(rules->heightForWidth(rules->width()) <= rules->height());
    QVERIFY(rules->geometry().right() < page.width());
    // The first cell shows its picture, loaded apart: red in its middle.
    const QQuickWidget *view = page.findChild<QQuickWidget *>();
    // The point lies inside the first cell in the view's coordinates and is mapped to the page,
    // because the grab covers the page.
    const QPoint cell = view->mapTo(&page, QPoint(80, 60));
    QTRY_COMPARE(QColor(page.grab().toImage().pixel(cell)), QColor(Qt::red));
    QVERIFY(page.grab().toImage().save(Zentrova::test::ScreenshotPath(QStringLiteral("ware-images-page"))));
}

QTEST_MAIN(tst_WareImgsPageLooks)
#include "tst_WareImgsPageLooks.moc"

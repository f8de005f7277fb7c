/*
 * Shows the goods editor, the box that lists what a save lacks, and the preview window on screen,
 * and saves a screenshot of each. The editor and the box are also checked for texts that do not
 * fit and for overlapping widgets. One item stored by initTestCase serves the stored row of
 * looks(); the other tests start from an empty template or from an entity built in memory. Pages
 * load asynchronously and boxes run modally, so signal spies and box answers are set up before the
 * call that needs them.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/EditPage/PreviewWidget.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::ware::WareEditerWidget;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;

// The goods editor on a real X display: in its dialog for a new template and
// for a stored item, with screenshots.
class tst_WareEditerLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looks_data();
    void looks();
    void promptBoxLooks();
    void previewLooks();

private:
    Zentrova::test::WareDbEnv m_env;
};

void tst_WareEditerLooks::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    WareDataEntity ware(QStringLiteral("{stored}"));
    ware.SetTitle(QStringLiteral("纯棉短袖T恤 男士夏季圆领宽松上衣"));
    ware.SetItemNum(QStringLiteral("TX-2024-001"));
    // Prices are whole hundredths, so 8900 stands for 89.00.
    ware.SetQxPrice(8900);
    ware.SetStockNum(120);
    ware.SetDesc(QStringLiteral("<p>柔软透气，<b>不起球</b>。</p>"));
    ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&ware));
}

void tst_WareEditerLooks::looks_data()
{
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<int>("mode");
    // The empty id goes with a mode that makes a new item, while the other row needs the id stored
    // by initTestCase.
    QTest::newRow("new template") << QString() << int(WareEditerWidget::NEW_TEMPLATE);
    QTest::newRow("stored item") << QStringLiteral("{stored}") << int(WareEditerWidget::EDIT_WARE);
}

void tst_WareEditerLooks::looks()
{
    QFETCH(QString, clientId);
    QFETCH(int, mode);
    BaseDialog<WareEditerWidget> dialog;
    WareEditerWidget *editor = dialog.Content();
    // The spy has to exist before SetWare starts loading the description, or an early loadFinished
    // would go unnoticed.
    QSignalSpy loaded(editor->findChild<QWebView *>(), &QWebView::loadFinished);
    QVERIFY(editor->SetWare(clientId, mode, true));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The count is asked first because wait() only reacts to a further signal and would time out
    // if the page had already loaded.
    QVERIFY(loaded.count() || loaded.wait());
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A tab's page is shown and laid out only while it is current, so each one is brought
        // forward before it is measured and grabbed.
        tabs->setCurrentIndex(tab);
        Zentrova::test::CheckTextsFit(&dialog);
        Zentrova::test::CheckNoOverlap(&dialog);
        const QString name = QStringLiteral("goods-editor-%1-%2").arg(mode).arg(tab);
        QVERIFY(dialog.grab().save(Zentrova::test::ScreenshotPath(name)));
    }
}

// The list of what the pages refuse, under the prompt of what to fill in.
void tst_WareEditerLooks::promptBoxLooks()
{
    BaseDialog<WareEditerWidget> dialog;
    WareEditerWidget *editor = dialog.Content();
    QVERIFY(editor->SetWare(QString(), WareEditerWidget::NEW_TEMPLATE, true));
    // An empty stock is refused by a check of its own, with another text. Filling it in lets the
    // save get as far as the list of refusals.
    editor->findChild<QLineEdit *>(QStringLiteral("m_pstockNumEdit"))->setText(QStringLiteral("5"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Zentrova::test::ModalAnswers answers;
    // Queued before OnSave, because the box runs its own event loop inside that call. The handler
    // returns false until it is given the visible prompt box, so that nothing is measured or
    // grabbed too early.
    answers.Then([](QDialog *box) {
        if (!box->findChild<QLabel *>(QStringLiteral("msgbox_promptctrl")) || !box->isVisible())
            return false;
        Zentrova::test::CheckTextsFit(box);
        Zentrova::test::CheckNoOverlap(box);
        box->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("goods-editor-prompt-box")));
        return Zentrova::test::ModalAnswers::Click(QMessageBox::Ok)(box);
    });
    editor->OnSave();
    QCOMPARE(answers.Pending(), 0);
    // The basic page's refusals come first, in its order of checks.
    QVERIFY2(answers.Seen().first().contains(
                 QStringLiteral("1. 岚港价为必填项且必须大于0!\n2. 商品名称不能为空！\n3. 商品主图不能为空\n4. 商品描述不能为空！")),
             qPrintable(answers.Seen().first()));
}

void tst_WareEditerLooks::previewLooks()
{
    const QString page = Zentrova::ware::GetPreviewPagePath();
    QVERIFY(QDir().mkpath(QFileInfo(page).path()));
    // QFile::copy does not overwrite, so a page left by an earlier run has to go first. The result
    // is not checked, as there may be nothing to remove.
    QFile::remove(page);
    QVERIFY(QFile::copy(Zentrova::test::AppDir() + QStringLiteral("/plugin/商品管理/preview/preview.html"), page));
    auto *ware = new WareDataEntity(QStringLiteral("{preview}"));
    ware->SetTitle(QStringLiteral("纯棉短袖T恤 男士夏季圆领宽松上衣"));
    ware->SetMarketPrice(12900);
    ware->SetQxPrice(8900);
    ware->SetDesc(QStringLiteral("<p>柔软透气，<b>不起球</b>。</p><p>100%纯棉，夏季常穿。</p>"));
    // Each text is one SKU, with name:value pairs joined by ^. Two colours and two sizes would
    // make four SKUs; 藏青 in XL is left out, so the choices are not a full grid.
    for (const char *text : {"颜色:白色^尺码:L", "颜色:白色^尺码:XL", "颜色:藏青^尺码:L"}) {
        Zentrova::ware::entity::WareSkuEntityPtr sku(new Zentrova::ware::entity::WareSkuEntity);
        sku->SetAttributes(QString::fromUtf8(text));
        ware->SkuList().append(sku);
    }
    PreviewWidget preview(ware);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *view = preview.findChild<QWebView *>();
    // The page fills in after the window is exposed, so the element is polled for before the grab.
    QTRY_VERIFY(!view->page()->mainFrame()->findFirstElement(QStringLiteral("dl.color")).isNull());
    QVERIFY(preview.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("goods-preview"))));
}

QTEST_MAIN(tst_WareEditerLooks)
#include "tst_WareEditerLooks.moc"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "common/core/ui/BaseDialog.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QTabWidget>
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
    QTest::newRow("new template") << QString() << int(WareEditerWidget::NEW_TEMPLATE);
    QTest::newRow("stored item") << QStringLiteral("{stored}") << int(WareEditerWidget::EDIT_WARE);
}

void tst_WareEditerLooks::looks()
{
    QFETCH(QString, clientId);
    QFETCH(int, mode);
    BaseDialog<WareEditerWidget> dialog;
    WareEditerWidget *editor = dialog.Content();
    QSignalSpy loaded(editor->findChild<QWebView *>(), &QWebView::loadFinished);
    QVERIFY(editor->SetWare(clientId, mode, true));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(loaded.count() || loaded.wait());
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        Zentrova::test::CheckTextsFit(&dialog);
        Zentrova::test::CheckNoOverlap(&dialog);
        const QString name = QStringLiteral("goods-editor-%1-%2").arg(mode).arg(tab);
        QVERIFY(dialog.grab().save(Zentrova::test::ScreenshotPath(name)));
    }
}

QTEST_MAIN(tst_WareEditerLooks)
#include "tst_WareEditerLooks.moc"

#include "common/core/plugin/Plugin.h"
#include "support/DemoSandbox.h"
#include "support/DemoTradeModule.h"
#include "support/TestPaths.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// The detail panels as make demo shows them: selecting an order fills both,
// a remark typed and sent shows in the sandbox's log and the order database,
// a consignee name edited lands in the order database.
class tst_DetailPanelsOnSandbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void panelsFollowTheSelectionAndStoreEdits();

private:
    QString Stored(const QString &column, const QString &orderId) const;
    template <typename T>
    T *Child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir m_root;
    QString m_appDir;
    Zentrova::test::DemoSandbox m_sandbox;
    Zentrova::test::DemoTradeModule m_module;
    QScopedPointer<QWidget> m_window;
};

void tst_DetailPanelsOnSandbox::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_appDir = m_root.filePath(QStringLiteral("app"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Zentrova::test::AppDir(), m_appDir}), 0);
    m_sandbox.Start(m_appDir);
    QVERIFY2(m_module.Load(m_appDir, 0), qPrintable(m_module.ErrorString()));
    m_window.reset(m_module.Plugin()->CreateWidget());
    QVERIFY(m_window);
    m_window->resize(1237, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
}

void tst_DetailPanelsOnSandbox::cleanupTestCase()
{
    m_window.reset();
    m_sandbox.Stop();
}

QString tst_DetailPanelsOnSandbox::Stored(const QString &column, const QString &orderId) const
{
    return Zentrova::test::DemoSandbox::OrderDbValue(
               m_appDir, QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column, orderId))
        .toString();
}

void tst_DetailPanelsOnSandbox::panelsFollowTheSelectionAndStoreEdits()
{
    auto *table = Child<QTableView>("m_tableView");
    QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() >= 2, 30000);
    table->selectRow(1);
    const QString second = table->model()->index(1, 0).data().toString();
    QCOMPARE(Child<QLabel>("label_OrderID")->text(), second);
    // An order with goods lines.
    int row = 0;
    for (; row < table->model()->rowCount(); ++row) {
        table->selectRow(row);
        if (Child<QTableView>("tableView_Wares")->model()->rowCount() > 0)
            break;
    }
    QVERIFY(row < table->model()->rowCount());
    const QString orderId = table->model()->index(row, 0).data().toString();
    QCOMPARE(Child<QLabel>("label_OrderID")->text(), orderId);

    const QString remark = QStringLiteral("易碎 \"轻放\"");
    Child<QLineEdit>("lineEdit_SellorRemark")->setText(remark);
    Child<QPushButton>("UpLoadBtn")->click();
    QByteArray log;
    const QByteArray line = QStringLiteral("seller remark saved: order %1: %2").arg(orderId, remark).toUtf8();
    QTRY_VERIFY_WITH_TIMEOUT((log += m_sandbox.ReadOutput()).contains(line), 10000);
    QTRY_COMPARE(Stored(QStringLiteral("seller_remark"), orderId), remark);

    m_window->findChildren<QTabBar *>(QStringLiteral("trademanage_tabbar")).last()->setCurrentIndex(1);
    auto *name = Child<QLineEdit>("lineEdit_receiverName");
    QTRY_VERIFY(name->isVisible());
    QVERIFY(!name->text().isEmpty());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(name, &in);
    name->setText(QStringLiteral("林晓's"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name, &out);
    QCOMPARE(Stored(QStringLiteral("fullname"), orderId), QStringLiteral("林晓's"));
}

QTEST_MAIN(tst_DetailPanelsOnSandbox)
#include "tst_DetailPanelsOnSandbox.moc"

#include "TradePlugin/window/TradeMainWidget.h"
#include "settings/CUserConfig.h"
#include "trade/TradeRequestEnv.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::TradeMainWidget;

namespace {

zentrova::settings::CUserConfig &Config()
{
    return zentrova::settings::CUserConfig::Instance();
}

} // namespace

// The order view's commands over a real order database and the fake order
// service: the context menu, the checks before each dialog, the dialogs'
// results taken back into the list.
class tst_OrderCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void contextMenuShowsOnRowsOnly();
    void selectAllSelectsEveryRow();

private:
    void Store(qint64 id, int state);
    TradeMainWidget *NewView(int userType = 0);
    QTableView *Table() const;
    void SelectRows(const QList<int> &rows);
    // The entries of the context menu opened at pos, "~" before a disabled
    // one; empty when none opened. A chosen entry is triggered.
    QStringList MenuAt(const QPoint &pos, const QString &choose = QString());

    TradeRequestEnv m_env;
    QScopedPointer<TradeMainWidget> m_view;
};

void tst_OrderCommands::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    QVERIFY(Config().InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("commands")));
}

void tst_OrderCommands::init()
{
    QVERIFY(m_env.Reset());
    m_env.ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    m_env.ServiceServer().On("zentrova.buried.point.add", FakeApiReply::Json("{}"));
    QVERIFY(Config().SetAutoDownloadOrder(false));
}

void tst_OrderCommands::cleanup()
{
    m_view.reset();
    TradeRequestEnv::SetUser();
}

void tst_OrderCommands::Store(qint64 id, int state)
{
    QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,order_start_time) "
                                           "VALUES (%1,%2,'2026-12-01T09:%3:00')")
                                .arg(id)
                                .arg(state)
                                .arg(id % 60, 2, 10, QLatin1Char('0'))));
}

TradeMainWidget *tst_OrderCommands::NewView(int userType)
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_view.reset(new TradeMainWidget);
    m_view->resize(1200, 700);
    m_view->show();
    return m_view.data();
}

QTableView *tst_OrderCommands::Table() const
{
    return m_view->findChild<QTableView *>(QStringLiteral("m_tableView"));
}

void tst_OrderCommands::SelectRows(const QList<int> &rows)
{
    QItemSelectionModel *selection = Table()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(Table()->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList tst_OrderCommands::MenuAt(const QPoint &pos, const QString &choose)
{
    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            shown << (action->isEnabled() ? QString() : QStringLiteral("~")) + action->text();
            if (action->text() == choose)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    poll.start(10);
    QMetaObject::invokeMethod(m_view.data(), "OnViewContextMenu", Q_ARG(QPoint, pos));
    return shown;
}

void tst_OrderCommands::contextMenuShowsOnRowsOnly()
{
    Store(1, 0);
    Store(2, 0);
    NewView();
    QTRY_COMPARE(Table()->model()->rowCount(), 2);
    const QRect lastRow = Table()->visualRect(Table()->model()->index(1, 1));
    QVERIFY(MenuAt(lastRow.center() + QPoint(0, lastRow.height() * 2)).isEmpty());
    SelectRows({0});
    const QStringList menu = MenuAt(lastRow.center());
    QCOMPARE(menu.first(), QStringLiteral("勾选"));
    QVERIFY(menu.contains(QStringLiteral("全选")));
    QCOMPARE(menu.last(), QStringLiteral("订单详情"));
    SelectRows({0, 1});
    QVERIFY(!MenuAt(lastRow.center()).join(QLatin1Char(' ')).contains(QStringLiteral("订单详情")));
}

void tst_OrderCommands::selectAllSelectsEveryRow()
{
    for (qint64 id = 1; id <= 3; ++id)
        Store(id, 0);
    NewView();
    QTRY_COMPARE(Table()->model()->rowCount(), 3);
    SelectRows({0});
    MenuAt(Table()->visualRect(Table()->model()->index(0, 1)).center(), QStringLiteral("全选"));
    QCOMPARE(Table()->selectionModel()->selectedRows().size(), 3);
}

QTEST_MAIN(tst_OrderCommands)
#include "tst_OrderCommands.moc"

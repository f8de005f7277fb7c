/*
 * Shows the order list in a real window and checks that the default column widths leave room for
 * the titles and cell texts on screen. initTestCase does the work once: it sets up settings and
 * orders, shows the view, lets TradeListLoader fill the model and saves a screenshot. The two
 * tests that follow only read from that view, so they depend on its size and on the screen being
 * 1600 pixels wide.
 */
#include "TradePlugin/Database/OrderListQuery.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeColumnLayout.h"
#include "TradePlugin/table/TradeListLoader.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/NoFocusDelegate.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "settings/CUserConfig.h"
#include "support/OrdersFixture.h"
#include "support/SettingsFixture.h"
#include "support/TestPaths.h"
#include "support/UserConfigFixture.h"

#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::OrdersFixture;

namespace {

const int kOrders = 200;

// The width a title needs with a sort indicator, as the header measures it.
int TitleWidth(const QHeaderView *header, int column)
{
    // Asks the style for the section's size instead of measuring the bare text, so margins and the
    // sort arrow are included.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = header->model()->headerData(column, Qt::Horizontal).toString();
    option.sortIndicator = QStyleOptionHeader::SortDown;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

} // namespace

// The order list over 200 fixture orders on a real X display of 1600 pixels,
// as a merchant first sees it, with a screenshot.
class tst_TradeTableLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShowTakesTheScreensWidths();
    void noTextIsClipped();

private:
    // Declared first and so destroyed last: the view goes before the model, and both go while the
    // settings still exist.
    Zentrova::test::SettingsFixture m_fixture;
    QScopedPointer<TradeTableModel> m_model;
    QScopedPointer<TradeTableView> m_view;
};

void tst_TradeTableLooks::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(Zentrova::test::InitUserConfig(QStringLiteral("looks-user")));
    QVERIFY(OrdersFixture::Write(kOrders));
    m_model.reset(new TradeTableModel);
    m_view.reset(new TradeTableView);
    m_view->SetTradeModel(m_model.data());
    m_view->resize(1500, 800);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    // The view is already showing the empty model, so the rows arrive in it as they do for a user.
    TradeListLoader loader(m_model.data());
    QSignalSpy finished(&loader, &TradeListLoader::Finished);
    loader.Load(OrderListQuery::NewestFirst());
    // wait counts only signals that arrive while it runs, so the load has to finish through the
    // event loop, not within Load.
    QVERIFY(finished.wait());
    QCOMPARE(m_model->rowCount(), kOrders);
    QVERIFY(m_view->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("trade_order_table"))));
}

void tst_TradeTableLooks::firstShowTakesTheScreensWidths()
{
    const int screen = m_view->screen()->availableGeometry().width();
    // Checked first, because the widths depend on the screen and a different one would fail in a
    // less telling way below.
    QCOMPARE(screen, 1600);
    const QMap<int, int> widths = TradeColumnLayout::DefaultWidths(screen);
    QCOMPARE(m_view->columnWidth(kColumnOrderId), widths.value(kColumnOrderId));
    QCOMPARE(m_view->columnWidth(kColumnGoods), 200);
    QCOMPARE(m_view->columnWidth(kColumnInvoice), widths.value(kColumnInvoice));
    QCOMPARE(zentrova::settings::CUserConfig::Instance().GetOrderColumnInfo().size(), int(kOrderColumnCount));
}

// Goods and attribute lines are many to a cell and end in an ellipsis by design.
void tst_TradeTableLooks::noTextIsClipped()
{
    const QHeaderView *header = m_view->horizontalHeader();
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    // The last row that can be seen; only visible rows are measured. rowAt gives -1 where no row
    // is, so the list must fill the viewport for the loop to check anything.
    const int lastRow = m_view->rowAt(m_view->viewport()->height() - 1);
    for (int column = 0; column < kOrderColumnCount; ++column) {
        if (m_view->isColumnHidden(column))
            continue;
        QVERIFY2(TitleWidth(header, column) <= header->sectionSize(column),
                 qPrintable(QStringLiteral("title of column %1: %2 > %3").arg(column).arg(TitleWidth(header, column)).arg(header->sectionSize(column))));
        if (column == kColumnGoods || column == kColumnAttributes)
            continue;
        for (int row = 0; row <= lastRow; ++row) {
            const QModelIndex index = m_model->index(row, column);
            // An order id cell with a mark needs 20 pixels beyond its text.
            const bool marked = column == kColumnOrderId && !index.data(Qt::UserRole + 1).toString().isEmpty();
            const int needed = m_view->itemDelegate()->sizeHint(option, index).width() + (marked ? 20 : 0);
            QVERIFY2(needed <= m_view->columnWidth(column),
                     qPrintable(QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(index.data().toString())));
        }
    }
}

QTEST_MAIN(tst_TradeTableLooks)
#include "tst_TradeTableLooks.moc"

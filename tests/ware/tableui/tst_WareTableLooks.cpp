/*
 * Checks how the goods table looks: that default column widths fill the screen on first use, and
 * that labels and cells fit while the frozen columns stay put. Each test builds its own
 * WareTableViewModel and WareTableView, but both share the user settings that initTestCase opens
 * and in which the view keeps its column layout. Qt Test runs the slots in the order declared, so
 * the default widths are tested first, before another view can store a layout.
 */
#include "WarePlugin/tableui/WareHeaderView.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "settings/CUserConfig.h"
#include "support/SettingsFixture.h"
#include "support/TestPaths.h"
#include "support/UserConfigFixture.h"

#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

using namespace Zentrova::ware;

namespace {

// Wares() picks from this list by i % 13 and from the next one by i % 4, so the divisors must
// change along with the lengths.
const int kStatuses[] = {1, 2, 4, 8, 513, 514, 516, 520, 1026, 1028, 2013, 2014, 2015};
const int kUploadStates[] = {-1, 0, 1, 2};

// Fields cycle with different periods, so that special values meet in varying mixtures. Row 35,
// for example, has ware_id 0 (35 % 5), a template name (35 % 7), no error text (35 % 11 is 2) and
// status 1028 (entry 9).
QList<WARE_LIST_STRUCT> Wares(int count)
{
    QList<WARE_LIST_STRUCT> wares;
    for (int i = 0; i < count; ++i) {
        WARE_LIST_STRUCT ware;
        ware.client_id = QStringLiteral("client-%1").arg(i);
        ware.ware_id = i % 5 ? 1000000000 + i : 0;
        ware.title = QStringLiteral("纯棉短袖T恤 %1号").arg(i);
        ware.template_name = i % 7 ? QString() : QStringLiteral("夏装模板");
        ware.cid = 9700 + i % 30;
        ware.ware_status = qint16(kStatuses[i % 13]);
        ware.item_num = QStringLiteral("HZ-%1").arg(i, 5, 10, QLatin1Char('0'));
        ware.cost_price = 4500 + i;
        ware.market_price = 12900 + i;
        ware.qx_price = 9900 + i;
        // Every third row gets a real price range, 8900 to 19900; in the others both ends equal
        // qx_price, 9904 twice for i = 4.
        ware.min_qxprice = i % 3 ? ware.qx_price : 8900;
        ware.max_qxprice = i % 3 ? ware.qx_price : 19900;
        ware.stock_num = i * 3;
        ware.modified = QDateTime(QDate(2024, 5, 1), QTime(9, 30)).addSecs(i * 61);
        ware.upload_status = kUploadStates[i % 4];
        ware.error_msg = i % 11 ? QString() : QStringLiteral("缺少主图");
        wares << ware;
    }
    return wares;
}

// The label, its margins and a sort arrow must fit the section.
void CheckLabelsFit(QHeaderView *header)
{
    const QFontMetrics metrics = header->fontMetrics();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
                        + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        // A hidden section reports size 0 and would fail below, so it must be skipped before the
        // width is compared.
        if (header->isSectionHidden(column) || title.isEmpty())
            continue;
        // A failed check returns from this helper only: the test counts as failed, yet its caller
        // goes on.
        QVERIFY2(metrics.horizontalAdvance(title) + margins <= header->sectionSize(column), qPrintable(title));
    }
}

// Fixed-form cells show whole; the title and error texts may be cut by design.
void CheckCellsFit(QTableView *view, const QAbstractItemModel *model)
{
    // Text margins on both sides and the grid line.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    // rowAt() gives -1 below the last row, which would leave nothing to check, so the caller must
    // supply enough rows to fill the viewport.
    const int lastRow = qMin(model->rowCount() - 1, view->rowAt(view->viewport()->height() - 1));
    for (int row = view->rowAt(0); row >= 0 && row <= lastRow; ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column) || column == kColumnTitle || column == kColumnErrorMsg)
                continue;
            const QModelIndex cell = model->index(row, column);
            // The text is measured in the font the model gives for that cell; without one the cast
            // yields a default QFont, the application's font.
            const QFontMetrics metrics(qvariant_cast<QFont>(cell.data(Qt::FontRole)), view->viewport());
            const QString text = cell.data().toString();
            QVERIFY2(metrics.horizontalAdvance(text) + margins <= view->columnWidth(column), qPrintable(text));
        }
    }
}

} // namespace

class tst_WareTableLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShowTakesDefaultWidthsAndStoresThem();
    void frozenPartStaysWhileTheRestScrolls();

private:
    Zentrova::test::SettingsFixture m_fixture;
};

void tst_WareTableLooks::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(Zentrova::test::InitUserConfig(QStringLiteral("looks-user")));
}

void tst_WareTableLooks::firstShowTakesDefaultWidthsAndStoresThem()
{
    WareTableViewModel model;
    WareTableView view;
    view.SetWareModel(&model);
    // QRect::right() is the last pixel inside the screen, hence the + 1. What remains, from the
    // view's left edge less row numbers and frame, is the room for the columns.
    const int available = view.screen()->availableGeometry().right() + 1 - view.mapToGlobal(QPoint()).x()
                          - view.verticalHeader()->sizeHint().width() - view.frameWidth();
    int used = 0;
    for (int column = 0; column < kWareColumnCount; ++column) {
        if (column != kColumnCid)
            used += view.columnWidth(column);
    }
    // Every sized column loses at most a pixel to truncation; the title takes the rest.
    QVERIFY2(used <= available && used >= available - 11, qPrintable(QStringLiteral("%1 of %2").arg(used).arg(available)));
    QVERIFY(view.columnWidth(kColumnTitle) > view.columnWidth(kColumnWareId));
    // Records lie in visual order. No column has been moved here, so a column's constant is also
    // its place in the stored list.
    const QVector<zentrova::settings::_tagColumnInfo> stored = zentrova::settings::CUserConfig::Instance().GetWareColumnInfo();
    QCOMPARE(stored.size(), int(kWareColumnCount));
    QCOMPARE(stored.at(kColumnTitle).width, view.columnWidth(kColumnTitle));
}

void tst_WareTableLooks::frozenPartStaysWhileTheRestScrolls()
{
    WareTableViewModel model;
    model.SetWares(Wares(200));
    WareTableView view;
    view.resize(1000, 520);
    view.SetWareModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTableView *frozen = view.FrozenView();
    const QRect frozenBefore = frozen->geometry();

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    // If all columns fitted into the 1000 pixels, nothing would scroll and the comparisons below
    // would prove nothing.
    QVERIFY(view.horizontalScrollBar()->value() > 0);
    QCoreApplication::processEvents();
    // The frozen part must keep its place and its own header offset, and must still start at the
    // same row as the rest.
    QCOMPARE(frozen->geometry(), frozenBefore);
    QCOMPARE(frozen->horizontalHeader()->offset(), 0);
    QCOMPARE(frozen->rowAt(0), view.rowAt(0));
    CheckLabelsFit(view.horizontalHeader());
    CheckLabelsFit(frozen->horizontalHeader());
    CheckCellsFit(&view, &model);
    QVERIFY(view.window()->grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("ware-table"))));
}

// The class with Q_OBJECT sits in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_WareTableLooks)
#include "tst_WareTableLooks.moc"

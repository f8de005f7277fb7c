/*
 * Builds a SKU page from a goods entity and a price page, ticks five value boxes and measures
 * whether the result fits. The database environment is made with the test object; initTestCase
 * then adds the skin and the category before the test function uses them. Layout is measured only
 * after the window is exposed. The two helpers here look at the table's cells and header, while
 * the shared layout checks go over the whole page.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/EditCheckbox.h"
#include "WarePlugin/EditPage/SkuEditTableHeaderView.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/EditPage/WareSkuPage.h"
#include "support/CategoryFixture.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::EditCheckbox;
using Zentrova::ware::SkuEditTableHeaderView;
using Zentrova::ware::WareBasisInfo;
using Zentrova::ware::WareSkuPage;
using Zentrova::ware::entity::WareDataEntity;

namespace {

const int kApplyIcon = 25;

// Every cell's text fits its column beside its icon; stock and price cells
// leave the apply icon's strip free.
void CheckCellsFit(QTableWidget *table, int attributes)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            // With attributes at 2, as the test passes it, the strip is asked for in columns 3 and
            // 4 and is 0 elsewhere.
            const int icon = column == attributes + 1 || column == attributes + 2 ? kApplyIcon : 0;
            // Column 1 is charged the table's icon width plus a gap of 8, whatever attributes is.
            const int colour = column == 1 ? table->iconSize().width() + 8 : 0;
            // A text 40 pixels wide in column 3 needs 40 + 25 + 0 + 8 = 73, so a column of 73
            // passes and one of 72 fails.
            const int needed = table->fontMetrics().horizontalAdvance(item->text()) + icon + colour + 8;
            // A failure returns from this helper only: the test is marked failed, but the caller
            // goes on to its next check.
            QVERIFY2(needed <= table->columnWidth(column), qPrintable(item->text()));
        }
    }
}

// Each title with its star, and the price and stock sections with their controls.
void CheckHeaderFits(QTableWidget *table)
{
    auto *header = qobject_cast<SkuEditTableHeaderView *>(table->horizontalHeader());
    for (int column = 0; column < table->columnCount(); ++column) {
        // A hidden column reports a width of 0, which no title could fit.
        if (table->isColumnHidden(column))
            continue;
        // The controls' width decides only in columns 3, 4 and from 6 on; columns 0 to 2 and
        // column 5 pass whatever it is.
        QVERIFY2(header->ControlsWidth(column) <= table->columnWidth(column) || column < 3 || column == 5,
                 qPrintable(table->horizontalHeaderItem(column)->text()));
        const int title = header->fontMetrics().horizontalAdvance(table->horizontalHeaderItem(column)->text());
        QVERIFY2(title < table->columnWidth(column), qPrintable(table->horizontalHeaderItem(column)->text()));
    }
    // isVisible() is true only while the page itself is shown, so this must run after show().
    // geometry() is relative to the parent, which fits header->rect() for direct children of the
    // header.
    for (QWidget *control : header->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QPushButton *>(control))
            QVERIFY2(control->isVisible() && header->rect().contains(control->geometry()), qPrintable(QStringLiteral("%1 %2,%3 %4x%5 in %6x%7").arg(control->objectName()).arg(control->x()).arg(control->y()).arg(control->width()).arg(control->height()).arg(header->width()).arg(header->height())));
    }
}

} // namespace

// The SKU page on a real X display in the default skin, with a screenshot:
// two groups of boxes, colours with their icons, six rows and the header's
// apply controls.
class tst_WareSkuPageLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoGroupsSixRowsAndHeaderControls();

private:
    Zentrova::test::WareDbEnv m_env;
};

void tst_WareSkuPageLooks::initTestCase()
{
    // Qt Test runs this slot first and skips the test function if a check here fails.
    QVERIFY(m_env.IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(CategoryFixture::WriteSkuCategory());
}

void tst_WareSkuPageLooks::twoGroupsSixRowsAndHeaderControls()
{
    // Declared before both pages, which are given its address, so that it is destroyed after them.
    WareDataEntity ware(QStringLiteral("{looks}"));
    ware.SetCid(CategoryFixture::SkuCid);
    ware.SetPropertyAlias(QStringLiteral("1201:41012:天蓝"));
    WareBasisInfo basis;
    basis.SetWareData(&ware);
    basis.findChild<QLineEdit *>(QStringLiteral("m_pQXPriceEdit"))->setText(QStringLiteral("129.00"));
    WareSkuPage page;
    page.SetBasisInfoPage(&basis);
    QVERIFY(page.SetWareData(&ware));
    for (EditCheckbox *box : page.findChildren<EditCheckbox *>()) {
        // Two values and three values are ticked, and 2 x 3 combinations give the six rows
        // expected below.
        if (box->ValueId() == 41011 || box->ValueId() == 41012 || (box->ValueId() >= 41001 && box->ValueId() <= 41003))
            box->setChecked(true);
    }
    page.resize(900, 560);
    page.show();
    // Sizes and visibility are not settled until the window is exposed, so the measuring waits for
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("SkuTableWidget"));
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(page.findChildren<QGroupBox *>().size(), 2);
    Zentrova::test::CheckTextsFit(&page);
    Zentrova::test::CheckNoOverlap(&page);
    CheckCellsFit(table, 2);
    CheckHeaderFits(table);
    // Still reached when a helper above has failed, so the picture shows the faulty layout; an
    // unwritable path fails the test too.
    QVERIFY(page.grab().save(Zentrova::test::ScreenshotPath(QStringLiteral("goods-editor-sku-page"))));
}

QTEST_MAIN(tst_WareSkuPageLooks)
#include "tst_WareSkuPageLooks.moc"

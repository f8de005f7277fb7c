/*
 * Checks the table settings that WareClassView::For returns for a goods class: hidden columns,
 * tabs, sort column and enabled buttons. The second argument decides whether the stock column is
 * hidden, and the third supplies the sort column for search results. CurrentTabIndex then works on
 * the tabs of the returned view to choose which one is current. Columns and tabs are written as
 * plain numbers, so renumbering them means changing these tables too.
 */
#include "WarePlugin/table/WareClassView.h"

#include <QtTest>

using Zentrova::ware::WareClassView;

// QTest stores column values through the metatype system, and the hidden columns and tabs travel
// as QList<int>.
Q_DECLARE_METATYPE(QList<int>)

class tst_WareClassView : public QObject
{
    Q_OBJECT

private slots:
    void eachClassShowsItsColumnsTabsSortAndButtons_data();
    void eachClassShowsItsColumnsTabsSortAndButtons();
    void merchantWithoutStockNeverSeesIt_data();
    void merchantWithoutStockNeverSeesIt();
    void rebuiltTabsKeepTheRememberedOneOrTakeTheFirst_data();
    void rebuiltTabsKeepTheRememberedOneOrTakeTheFirst();
};

// Buttons: u upload, b batch edit, d delete; a letter for each that works.
void tst_WareClassView::eachClassShowsItsColumnsTabsSortAndButtons_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<int>("searchSort");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QString>("buttons");
    // In every row the sort column is a visible one: where column 2 is hidden, sorting falls to 5.
    // Keep this true when changing either list.
    QTest::newRow("root") << -1 << 2 << QList<int>{1, 4, 13} << QList<int>{1, 2, 3} << 2 << "ubd";
    QTest::newRow("templates") << 1 << 2 << QList<int>{2, 4, 12, 13} << QList<int>{} << 5 << "bd";
    QTest::newRow("on sale") << 2 << 2 << QList<int>{1, 4} << QList<int>{1, 2, 3} << 2 << "ubd";
    QTest::newRow("for sale") << 3 << 2 << QList<int>{1, 4} << QList<int>{1, 2, 3} << 2 << "ubd";
    QTest::newRow("local store") << 4 << 2 << QList<int>{1, 2, 4, 12} << QList<int>{1, 3} << 5 << "ubd";
    QTest::newRow("recycle bin") << 5 << 2 << QList<int>{1, 2, 4, 12, 13} << QList<int>{1} << 5 << "d";
    QTest::newRow("search result") << 6 << 2 << QList<int>{1, 4, 12, 13} << QList<int>{1} << 2 << "ub";
    // Only the search sort differs from the row above, and the sort column follows it from 2 to 3.
    // Classes 1, 4 and 5 return 5 although they are passed 2, so they ignore it.
    QTest::newRow("repeated-goods search") << 6 << 3 << QList<int>{1, 4, 12, 13} << QList<int>{1} << 3 << "ub";
}

void tst_WareClassView::eachClassShowsItsColumnsTabsSortAndButtons()
{
    QFETCH(int, classType);
    QFETCH(int, searchSort);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, tabs);
    QFETCH(int, sortColumn);
    QFETCH(QString, buttons);
    const WareClassView view = WareClassView::For(classType, 0, searchSort);
    // List comparison includes the order, so For() must return the columns in the ascending order
    // used in the data rows.
    QCOMPARE(view.hiddenColumns, hidden);
    QCOMPARE(view.tabs, tabs);
    QCOMPARE(view.sortColumn, sortColumn);
    QCOMPARE(view.uploadEnabled, buttons.contains('u'));
    QCOMPARE(view.batchEditEnabled, buttons.contains('b'));
    QCOMPARE(view.deleteEnabled, buttons.contains('d'));
}

void tst_WareClassView::merchantWithoutStockNeverSeesIt_data()
{
    QTest::addColumn<int>("classType");
    // Covers the same seven class types as the table above, so a new class has to be added in both
    // places.
    for (const int classType : {-1, 1, 2, 3, 4, 5, 6})
        QTest::addRow("class %d", classType) << classType;
}

void tst_WareClassView::merchantWithoutStockNeverSeesIt()
{
    QFETCH(int, classType);
    const int stock = 11;
    // Only the value 1 hides the stock column. Both 2 and -1 leave it visible, as does the 0
    // passed by the other tests, whose hidden lists do not contain 11.
    QVERIFY(WareClassView::For(classType, 1, 2).hiddenColumns.contains(stock));
    QVERIFY(!WareClassView::For(classType, 2, 2).hiddenColumns.contains(stock));
    QVERIFY(!WareClassView::For(classType, -1, 2).hiddenColumns.contains(stock));
}

void tst_WareClassView::rebuiltTabsKeepTheRememberedOneOrTakeTheFirst_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<int>("index");
    // The remembered value is a tab, not a position. Class 4 has the tabs {1, 3}, so tab 3 is at
    // index 1, while in class 2 with {1, 2, 3} it is at index 2.
    QTest::newRow("upload failed into the local store") << 4 << 3 << 1;
    // Tab 2 does not exist in {1, 3}, so the first tab is taken.
    QTest::newRow("not uploaded into the local store") << 4 << 2 << 0;
    QTest::newRow("upload failed into on sale") << 2 << 3 << 2;
    QTest::newRow("no tab before") << 3 << -1 << 0;
    // An empty tab list gives -1 instead of 0, since there is no first tab to fall back on.
    QTest::newRow("templates have none") << 1 << 1 << -1;
}

void tst_WareClassView::rebuiltTabsKeepTheRememberedOneOrTakeTheFirst()
{
    QFETCH(int, classType);
    QFETCH(int, remembered);
    QFETCH(int, index);
    QCOMPARE(WareClassView::For(classType, 0, 2).CurrentTabIndex(remembered), index);
}

QTEST_GUILESS_MAIN(tst_WareClassView)
#include "tst_WareClassView.moc"

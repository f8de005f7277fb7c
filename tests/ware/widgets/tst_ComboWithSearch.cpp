/*
 * Drives a combo box whose list keeps a filter row at index 0, and a line edit that paints a
 * search icon in a square at its right end. The combo tests insert items after the filter row, set
 * text in the list's filter edit and read back which rows are hidden, so an item's row is one
 * higher than its number among the items. The icon tests check the placement arithmetic by itself,
 * then compare painted pixels, and there the picture's resource file has to be registered before
 * the edit is built.
 */
#include "WarePlugin/widgets/ComboWithSearch.h"
#include "WarePlugin/widgets/LineEditWithSearchIcon.h"
#include "WarePlugin/widgets/ListWidgetWithSearch.h"
#include "support/TestPaths.h"

#include <QImage>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::ware::ComboWithSearch;
using Zentrova::ware::LineEditWithSearchIcon;
using Zentrova::ware::ListWidgetWithSearch;

namespace {

// qRgb gives an opaque value (alpha 255), so it can be compared directly with what QImage::pixel
// returns.
const QRgb kIconColour = qRgb(255, 0, 0);

// Starts at row 1 because row 0 is the filter row. The hidden state comes from the list and the
// text from the combo; the row numbers agree because both work on one model.
QStringList ShownItems(const ComboWithSearch &combo)
{
    QStringList shown;
    for (int row = 1; row < combo.count(); ++row) {
        if (!combo.ListWidget()->isRowHidden(row))
            shown << combo.itemText(row);
    }
    return shown;
}

// A skin of the test's own whose magnifier is a plain red picture of that size.
bool RegisterIconSkin(const QTemporaryDir &dir, const QSize &size)
{
    // RGB32 has no transparency, so the painted picture covers the edit's background and its
    // pixels keep the exact fill colour.
    QImage icon(size, QImage::Format_RGB32);
    icon.fill(kIconColour);
    if (!icon.save(dir.filePath(QStringLiteral("icon.png"))))
        return false;
    QFile qrc(dir.filePath(QStringLiteral("icon.qrc")));
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    // The alias puts the picture at :/images/combo_search.png whatever its name on disk. The name
    // inside the element is resolved relative to the qrc file, so both must lie in the same
    // directory.
    qrc.write("<RCC><qresource prefix=\"/\"><file alias=\"images/combo_search.png\">icon.png</file></qresource></RCC>");
    // rcc is a separate process that reads the file from disk, so the text has to be flushed
    // before it starts.
    qrc.close();
    const QString rcc = dir.filePath(QStringLiteral("icon.rcc"));
    // Blocks until rcc ends. A start failure or a crash gives a negative result, so registration
    // is tried only after a clean exit code of 0.
    return QProcess::execute(QStringLiteral(ZV_RCC_PROGRAM), {QStringLiteral("-binary"), qrc.fileName(),
                                                              QStringLiteral("-o"), rcc}) == 0
        && QResource::registerResource(rcc);
}

} // namespace

class tst_ComboWithSearch : public QObject
{
    Q_OBJECT

private slots:
    void listIsTheViewAndItemsFollowTheFilterRow();
    void filterHidesItemsWithoutTheText_data();
    void filterHidesItemsWithoutTheText();
    void emptyComboFiltersNothing();
    void currentItemCountsWithoutTheFilterRow();
    void openingAgainShowsEveryItem_data();
    void openingAgainShowsEveryItem();
    void iconTargetFitsTheSquare_data();
    void iconTargetFitsTheSquare();
    void defaultSkinDrawsTheMagnifier();
    // Has to run after defaultSkinDrawsTheMagnifier: slots run in declaration order,
    // RegisterIconSkin leaves its resource registered, and that test needs an edit built with no
    // picture at hand.
    void wideIconIsDrawnAtTheSquaresWidthCentred();
};

void tst_ComboWithSearch::listIsTheViewAndItemsFollowTheFilterRow()
{
    ComboWithSearch combo;
    ListWidgetWithSearch *list = combo.ListWidget();
    QVERIFY(list);
    QCOMPARE(combo.view(), static_cast<QAbstractItemView *>(list));
    QCOMPARE(combo.model(), list->model());
    QCOMPARE(combo.count(), 1);
    const QListWidgetItem *filterRow = list->item(0);
    // The exact set matters: without Qt::ItemIsSelectable the filter row cannot be picked as a
    // value, while ordinary items must have that flag.
    QCOMPARE(filterRow->flags(), Qt::ItemIsEnabled | Qt::ItemIsEditable);
    QCOMPARE(list->FilterEdit()->maxLength(), 50);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);

    // Using count() as the insert position appends behind the filter row; position 0 would push
    // that row down.
    combo.insertItems(combo.count(), {QStringLiteral("红"), QStringLiteral("蓝")});
    combo.setItemIcon(2, QIcon(QPixmap(8, 8)));
    QCOMPARE(combo.count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("红"));
    QVERIFY(!list->item(2)->icon().isNull());
    QVERIFY(list->item(1)->flags() & Qt::ItemIsSelectable);
}

void tst_ComboWithSearch::filterHidesItemsWithoutTheText_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    const QStringList all = {"xAbz", "abc", "q"};
    QTest::newRow("any case, anywhere") << "ab" << QStringList({"xAbz", "abc"});
    // Taken literally, the blanks would match nothing; trimmed and compared without case, the text
    // finds "q".
    QTest::newRow("trimmed") << " Q " << QStringList({"q"});
    QTest::newRow("blanks show all") << "   " << all;
    QTest::newRow("nothing matches") << "zz" << QStringList();
}

void tst_ComboWithSearch::filterHidesItemsWithoutTheText()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    ComboWithSearch combo;
    combo.insertItems(combo.count(), {QStringLiteral("xAbz"), QStringLiteral("abc"), QStringLiteral("q")});
    combo.ListWidget()->FilterEdit()->setText(filter);
    QCOMPARE(ShownItems(combo), shown);
    // The filter row must survive even "zz", or there would be no edit left to change the filter
    // with.
    QVERIFY(!combo.ListWidget()->isRowHidden(0));
}

void tst_ComboWithSearch::emptyComboFiltersNothing()
{
    ComboWithSearch combo;
    // Real key events are used, so the check also shows that typed characters stay in the edit
    // when there is no item to search.
    QTest::keyClicks(combo.ListWidget()->FilterEdit(), QStringLiteral("abc"));
    QCOMPARE(combo.ListWidget()->FilterEdit()->text(), QStringLiteral("abc"));
    QCOMPARE(combo.count(), 1);
    QVERIFY(!combo.ListWidget()->isRowHidden(0));
}

void tst_ComboWithSearch::currentItemCountsWithoutTheFilterRow()
{
    ComboWithSearch combo;
    combo.insertItems(combo.count(), {QStringLiteral("a"), QStringLiteral("b")});
    combo.SetCurrentItem(0);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.currentText(), QStringLiteral("a"));
    combo.SetCurrentItem(1);
    QCOMPARE(combo.currentIndex(), 2);
    // Adding one to -1 would land on index 0, the filter row, so the call has to leave the
    // selection at 2.
    combo.SetCurrentItem(-1);
    QCOMPARE(combo.currentIndex(), 2);
}

void tst_ComboWithSearch::openingAgainShowsEveryItem_data()
{
    QTest::addColumn<int>("opening");
    QTest::newRow("click") << 0;
    QTest::newRow("double-click") << 1;
    QTest::newRow("key") << 2;
}

void tst_ComboWithSearch::openingAgainShowsEveryItem()
{
    QFETCH(int, opening);
    ComboWithSearch combo;
    combo.insertItems(combo.count(), {QStringLiteral("xAbz"), QStringLiteral("abc"), QStringLiteral("q")});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Leaves one item showing, so that the reset done by opening can be seen.
    combo.ListWidget()->FilterEdit()->setText(QStringLiteral("q"));
    QCOMPARE(ShownItems(combo), QStringList({"q"}));
    const QPoint centre = combo.rect().center();
    // Sent alone, with no press before it, so the combo has to react to the double-click event
    // itself.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, combo.mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    if (opening == 0)
        QTest::mouseClick(&combo, Qt::LeftButton);
    else if (opening == 1)
        QCoreApplication::sendEvent(&combo, &doubleClick);
    else
        QTest::keyClick(&combo, Qt::Key_Space);
    QVERIFY(combo.ListWidget()->FilterEdit()->text().isEmpty());
    QCOMPARE(ShownItems(combo), QStringList({"xAbz", "abc", "q"}));
    combo.hidePopup();
}

void tst_ComboWithSearch::iconTargetFitsTheSquare_data()
{
    QTest::addColumn<QSize>("pixmap");
    QTest::addColumn<QRect>("target");
    // A field of 100 by 20: the square runs from x 80 to 99.
    QTest::newRow("fits, centred") << QSize(10, 10) << QRect(85, 5, 10, 10);
    // 20 - 11 leaves 9, halved to a margin of 4; with that margin on both sides the target is 20 -
    // 8 = 12 wide.
    QTest::newRow("odd difference leaves a pixel more") << QSize(11, 11) << QRect(84, 4, 12, 12);
    QTest::newRow("wider than the square") << QSize(60, 20) << QRect(80, 7, 20, 6);
    // Shrunk to the height of 20 the picture is 5 wide. The margin is 15 / 2 = 7, which gives x 87
    // and a width of 20 - 14 = 6.
    QTest::newRow("higher than the square") << QSize(10, 40) << QRect(87, 0, 6, 20);
    QTest::newRow("no picture") << QSize(0, 0) << QRect();
}

void tst_ComboWithSearch::iconTargetFitsTheSquare()
{
    QFETCH(QSize, pixmap);
    QFETCH(QRect, target);
    QCOMPARE(LineEditWithSearchIcon::IconTarget(pixmap, QSize(100, 20)), target);
}

void tst_ComboWithSearch::defaultSkinDrawsTheMagnifier()
{
    const QString skin = Zentrova::test::AppDir() + QStringLiteral("/skins/default/resource.rcc");
    QVERIFY(QResource::registerResource(skin));
    // Built while the skin is registered, and the skin is gone before either edit paints. The
    // picture must therefore be loaded during construction, and the second edit has none.
    LineEditWithSearchIcon withIcon;
    QVERIFY(QResource::unregisterResource(skin));
    LineEditWithSearchIcon plain;
    for (QLineEdit *edit : {static_cast<QLineEdit *>(&withIcon), static_cast<QLineEdit *>(&plain)})
        edit->resize(120, 24);
    const QImage drawn = withIcon.grab().toImage();
    const QImage bare = plain.grab().toImage();
    // The square is as wide as the edit is high: 120 - 24 = 96. Left of it the two edits must
    // match exactly, inside it they must differ.
    QVERIFY(drawn.copy(0, 0, 96, 24) == bare.copy(0, 0, 96, 24));
    QVERIFY(drawn.copy(96, 0, 24, 24) != bare.copy(96, 0, 24, 24));
}

void tst_ComboWithSearch::wideIconIsDrawnAtTheSquaresWidthCentred()
{
    QTemporaryDir dir;
    QVERIFY(RegisterIconSkin(dir, QSize(60, 20)));
    LineEditWithSearchIcon edit;
    edit.resize(120, 24);
    const QImage drawn = edit.grab().toImage();
    // 60 by 20 shrinks to 24 by 8 in the 24-pixel square at x 96, rows 8 to 15.
    for (int y = 0; y < 24; ++y) {
        const bool inside = y >= 8 && y < 16;
        // Columns 96 and 119 are the first and last of the square, so both being red proves the
        // picture spans its full width.
        QCOMPARE(drawn.pixel(96, y) == kIconColour, inside);
        QCOMPARE(drawn.pixel(119, y) == kIconColour, inside);
    }
    QVERIFY(drawn.pixel(95, 12) != kIconColour);
}

QTEST_MAIN(tst_ComboWithSearch)
#include "tst_ComboWithSearch.moc"

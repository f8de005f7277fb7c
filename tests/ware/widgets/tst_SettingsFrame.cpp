/*
 * Runs the column settings dialog against a user's settings database and checks what its boxes
 * show, what gets stored and how a table already on screen follows. Data goes from the stored
 * layout into the boxes when the dialog opens, and from the boxes back into the configuration
 * through the apply or OK button. The merchant model and the stored layout are shared by the whole
 * process, so both are set anew before each test, and a test that needs other values must set them
 * before it opens the dialog.
 */
#include "WarePlugin/widgets/SettingsFrame.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "common/core/ui/BaseDialog.h"
#include "settings/CUserConfig.h"
#include "support/SettingsFixture.h"
#include "support/UserConfigFixture.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::SettingsFixture;
using Zentrova::ware::SettingsFrame;
using Zentrova::ware::TableInfo;
using Zentrova::ware::WareTableView;
using Zentrova::ware::WareTableViewModel;
using zentrova::settings::_tagColumnInfo;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::CUserConfig;
using Layout = QVector<_tagColumnInfo>;
namespace ware = Zentrova::ware;

namespace {

// Used both to set up the configuration and to build the database path. The two must agree, or the
// failing-store test would put its trigger into another file.
const QString kUser = QStringLiteral("ware-settings-user");

CUserConfig &Config()
{
    return CUserConfig::Instance();
}

// Replaces the shared user info with a fresh record in which just the model is set. The value
// stays until the next call, so it must be set before the dialog is built.
void SetMerchantModel(int model)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = model;
    ware::UserInfo::Instance()->SetUserInfo(info);
}

// Every column at 90 pixels, market price moved to the front of the optional ones.
Layout StoredLayout()
{
    Layout layout;
    // The width is 90 plus the column number, so column 5 gets 95 and a record's width shows which
    // column it belongs to.
    for (int column = 0; column < ware::kWareColumnCount; ++column)
        layout << _tagColumnInfo(column, 90 + column, true);
    // Until this move a record's place in the list equals its column number, which is why column
    // constants can serve as positions. Afterwards records have to be found by their column field.
    layout.move(ware::kColumnMarketPrice, ware::kColumnModified);
    return layout;
}

} // namespace

class tst_SettingsFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boxesFollowTheMerchantModel_data();
    void boxesFollowTheMerchantModel();
    void savingHidesTheColumnInTheLiveTable();
    void selectAllFollowsTheBoxes();
    void cancelDropsTheChanges();
    void nothingStoredStoresAnEmptyLayout();
    void cancelWithNothingStoredShowsEveryColumnAgain();
    void failedStoreKeepsTheDialogOpen();

private:
    // The lookup helpers below use the dialog without checking it, so this must come first in a
    // test.
    void OpenDialog();
    QCheckBox *Box(int column) const;
    QCheckBox *SelectAll() const;
    QPushButton *Button(const char *name) const;
    QList<QCheckBox *> Boxes() const;
    QString UserConfigDbPath() const { return m_fixture.FilePath(QStringLiteral("users/%1/userconfig.db").arg(kUser)); }

    // Declared before the dialog and therefore destroyed after it.
    SettingsFixture m_fixture;
    QScopedPointer<BaseDialog<SettingsFrame>> m_dialog;
};

void tst_SettingsFrame::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
    QVERIFY(Zentrova::test::InitUserConfig(kUser));
}

void tst_SettingsFrame::init()
{
    SetMerchantModel(0);
    QVERIFY(Config().SetWareColumnInfo(StoredLayout()));
}

// Runs after a failed test too, so no dialog is left open when the next test stores its layout.
void tst_SettingsFrame::cleanup()
{
    m_dialog.reset();
}

void tst_SettingsFrame::OpenDialog()
{
    // Always a new dialog, so its boxes start from whatever is stored at this moment.
    m_dialog.reset(new BaseDialog<SettingsFrame>);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
}

// A column's box carries the column number as its object name, for example "5". The result is null
// when the column has no box.
QCheckBox *tst_SettingsFrame::Box(int column) const
{
    return m_dialog->Content()->findChild<QCheckBox *>(QString::number(column));
}

// Found by its caption, unlike the column boxes; null when no box has that text.
QCheckBox *tst_SettingsFrame::SelectAll() const
{
    for (QCheckBox *box : m_dialog->Content()->findChildren<QCheckBox *>()) {
        if (box->text() == QStringLiteral("全选"))
            return box;
    }
    return nullptr;
}

// Leaves out the select-all box, so callers can count and loop over the column boxes alone.
QList<QCheckBox *> tst_SettingsFrame::Boxes() const
{
    QList<QCheckBox *> boxes = m_dialog->Content()->findChildren<QCheckBox *>();
    boxes.removeAll(SelectAll());
    return boxes;
}

QPushButton *tst_SettingsFrame::Button(const char *name) const
{
    return m_dialog->Content()->findChild<QPushButton *>(QLatin1String(name));
}

void tst_SettingsFrame::boxesFollowTheMerchantModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("selectAllRow");
    // Nine boxes at four to a row reach into row 2, so select-all stands in row 3. Eight boxes
    // fill rows 0 and 1 exactly, and it moves up to row 2.
    QTest::newRow("model 0") << 0 << QList<int>({5, 6, 7, 8, 9, 10, 11, 12, 13}) << 3;
    QTest::newRow("model 1, no stock") << 1 << QList<int>({5, 6, 7, 8, 9, 10, 12, 13}) << 2;
}

void tst_SettingsFrame::boxesFollowTheMerchantModel()
{
    QFETCH(int, model);
    QFETCH(QList<int>, columns);
    QFETCH(int, selectAllRow);
    SetMerchantModel(model);
    OpenDialog();
    const SettingsFrame *frame = m_dialog->Content();
    QCOMPARE(frame->windowTitle(), QStringLiteral("商品管理设置"));
    QCOMPARE(frame->findChild<QListWidget *>(QStringLiteral("m_pTabList"))->item(0)->text(), QStringLiteral("商品列表"));
    QVERIFY(Button("m_pOKBtn")->isDefault());
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
    QCOMPARE(Button("m_pApplyBtn")->text(), QStringLiteral("保存"));

    QList<int> shown;
    const QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    // Reached through the select-all box, which shares its grid with the column boxes.
    auto *grid = qobject_cast<QGridLayout *>(SelectAll()->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    for (int i = 0; i < columns.size(); ++i) {
        QCheckBox *box = Box(columns.at(i));
        QVERIFY(box);
        QCOMPARE(box->text(), titles.value(columns.at(i)));
        QVERIFY(box->isChecked());
        grid->getItemPosition(grid->indexOf(box), &row, &column, &rowSpan, &columnSpan);
        // Boxes fill the grid row by row: the sixth one, i = 5, belongs at column 1, row 1.
        QCOMPARE(QPoint(column, row), QPoint(i % 4, i / 4));
    }
    // The loop finds missing boxes; this count finds extra ones, such as a stock box under model
    // 1.
    QCOMPARE(Boxes().size(), columns.size());
    grid->getItemPosition(grid->indexOf(SelectAll()), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(0, selectAllRow));
    QVERIFY(SelectAll()->isChecked());
}

void tst_SettingsFrame::savingHidesTheColumnInTheLiveTable()
{
    // Declared before the table, so the table that points to it is destroyed first.
    WareTableViewModel model;
    WareTableView table;
    table.SetWareModel(&model);
    table.resize(1200, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Must be read before saving, because a hidden column reports a width of 0. The stored record
    // is expected to keep this earlier width.
    const int itemNumWidth = table.columnWidth(ware::kColumnItemNum);
    const int marketPricePlace = table.horizontalHeader()->visualIndex(ware::kColumnMarketPrice);
    QVERIFY(!table.isColumnHidden(ware::kColumnItemNum));

    OpenDialog();
    QCOMPARE(Box(ware::kColumnItemNum)->text(), QStringLiteral("货号"));
    Box(ware::kColumnItemNum)->click();
    QVERIFY(Button("m_pApplyBtn")->isEnabled());
    QVERIFY(!SelectAll()->isChecked());
    Button("m_pApplyBtn")->click();

    QVERIFY(table.isColumnHidden(ware::kColumnItemNum));
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
    // Apply stores and leaves the dialog open, whereas OK closes it once the store succeeds.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(table.horizontalHeader()->visualIndex(ware::kColumnMarketPrice), marketPricePlace);
    const Layout stored = Config().GetWareColumnInfo();
    QCOMPARE(stored.size(), int(ware::kWareColumnCount));
    // Searches by column number, since a record's place in the list follows the column order and
    // not the number.
    for (const _tagColumnInfo &record : stored) {
        if (record.column == ware::kColumnItemNum)
            QCOMPARE(record, _tagColumnInfo(ware::kColumnItemNum, itemNumWidth, false));
    }
}

void tst_SettingsFrame::selectAllFollowsTheBoxes()
{
    Layout layout = StoredLayout();
    // Of the boxes 5 to 13, this leaves 6, 8, 10 and 12 checked and the other five unchecked.
    for (_tagColumnInfo &record : layout)
        record.visible = record.column % 2 == 0;
    QVERIFY(Config().SetWareColumnInfo(layout));
    OpenDialog();
    QVERIFY(!SelectAll()->isChecked());
    for (QCheckBox *box : Boxes()) {
        QCOMPARE(box->isChecked(), box->objectName().toInt() % 2 == 0);
        if (!box->isChecked())
            box->click();
    }
    // Nobody clicked select-all so far; it has to turn on by itself once the last column box is
    // checked.
    QVERIFY(SelectAll()->isChecked());
    Box(ware::kColumnStatus)->click();
    QVERIFY(!SelectAll()->isChecked());
    // Clicked while clear, it checks all boxes; the second click below clears them all.
    SelectAll()->click();
    for (const QCheckBox *box : Boxes())
        QVERIFY(box->isChecked());
    SelectAll()->click();
    for (const QCheckBox *box : Boxes())
        QVERIFY(!box->isChecked());
    QVERIFY(Button("m_pApplyBtn")->isEnabled());
}

void tst_SettingsFrame::cancelDropsTheChanges()
{
    OpenDialog();
    Box(ware::kColumnCostPrice)->click();
    SelectAll()->click();
    Button("m_pCancelBtn")->click();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(Config().GetWareColumnInfo(), StoredLayout());

    // Shows the same dialog again instead of building a new one, so the boxes must have been put
    // back by the dialog itself.
    m_dialog->Content()->show();
    m_dialog->show();
    for (const QCheckBox *box : Boxes())
        QVERIFY(box->isChecked());
    QVERIFY(SelectAll()->isChecked());
    // Putting the boxes back must not count as a change of its own.
    QVERIFY(!Button("m_pApplyBtn")->isEnabled());
}

void tst_SettingsFrame::nothingStoredStoresAnEmptyLayout()
{
    QVERIFY(Config().SetWareColumnInfo(Layout()));
    OpenDialog();
    QVERIFY(Box(ware::kColumnStock)->isChecked());
    Box(ware::kColumnStock)->click();
    // Created after the empty layout is stored, so the one signal counted comes from the OK
    // button.
    QSignalSpy changed(&Config(), &CAppSettingsBase::signalSettingsChanged);
    Button("m_pOKBtn")->click();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(changed.count(), 1);
    // With no records there is none to mark as hidden, so the cleared stock box leaves no trace in
    // the store.
    QVERIFY(Config().GetWareColumnInfo().isEmpty());

    // The table then takes its default widths, every column shown.
    WareTableViewModel model;
    WareTableView table;
    table.SetWareModel(&model);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(!table.isColumnHidden(ware::kColumnStock));
    // Showing the table writes a full layout: one record for each column, where before there were
    // none.
    QCOMPARE(Config().GetWareColumnInfo().size(), int(ware::kWareColumnCount));
}

// A column without a stored record opens shown, so a close shows it again.
void tst_SettingsFrame::cancelWithNothingStoredShowsEveryColumnAgain()
{
    QVERIFY(Config().SetWareColumnInfo(Layout()));
    OpenDialog();
    Box(ware::kColumnStock)->click();
    QVERIFY(!SelectAll()->isChecked());
    Button("m_pCancelBtn")->click();
    QVERIFY(Config().GetWareColumnInfo().isEmpty());

    m_dialog->Content()->show();
    m_dialog->show();
    // These boxes have no stored record to go back to, so the result rests on the default of being
    // shown.
    for (const QCheckBox *box : Boxes())
        QVERIFY2(box->isChecked(), qPrintable(box->text()));
    QVERIFY(SelectAll()->isChecked());
}

void tst_SettingsFrame::failedStoreKeepsTheDialogOpen()
{
    // The trigger makes inserts into the settings table fail inside the database, while reading
    // still works and the dialog can open as usual.
    QVERIFY(SettingsFixture::Exec(UserConfigDbPath(),
                                  QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                                 "BEGIN SELECT RAISE(ABORT, 'read-only'); END")));
    OpenDialog();
    Box(ware::kColumnErrorMsg)->click();
    Button("m_pOKBtn")->click();
    // Results are collected first and checked after the trigger is dropped. A failing QVERIFY
    // returns at once and would leave the trigger in place for later stores.
    const bool openAfterOk = m_dialog->isVisible();
    const bool applyAfterOk = Button("m_pApplyBtn")->isEnabled();
    Button("m_pApplyBtn")->click();
    const bool applyAfterApply = Button("m_pApplyBtn")->isEnabled();
    QVERIFY(SettingsFixture::Exec(UserConfigDbPath(), QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY(openAfterOk);
    QVERIFY(applyAfterOk);
    // A failed store must leave the change pending, so that the user can try again.
    QVERIFY(applyAfterApply);
}

QTEST_MAIN(tst_SettingsFrame)
#include "tst_SettingsFrame.moc"

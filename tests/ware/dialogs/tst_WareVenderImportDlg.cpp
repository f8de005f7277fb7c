/*
 * Drives the vender import from workbook to database: pick a category, read an .xls into columns,
 * give each column a target, map attribute texts to value ids, then import and check the stored
 * rows and the announced items. Most tests work the real dialog through Page; the mapping dialog
 * and the static row steps are also tested alone. Modal windows block the call that opens them, so
 * their answers are queued in ModalAnswers beforehand, and Pending() at 0 afterwards proves that
 * each was used. init() gives every test a new user and fresh categories, so no test relies on
 * rows stored by another.
 */
#include "VenderImportPage.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareSkuEntity.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/WareVenderImportDelegate.h"
#include "WarePlugin/dialogs/WareVenderImportDlg.h"
#include "WarePlugin/dialogs/WareVenderImportModel.h"
#include "WarePlugin/dialogs/WareVenderMappingDlg.h"
#include "WarePlugin/dialogs/WareVenderMappingModel.h"
#include "common/core/ui/BaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/WareDbEnv.h"
#include "support/XlsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <vector>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::ModalAnswers;
using Zentrova::ware::VenderColumn;
using Zentrova::ware::WareVenderImportDelegate;
using Zentrova::ware::WareVenderImportDlg;
using Zentrova::ware::WareVenderImportModel;
using Zentrova::ware::WareVenderMappingDlg;
using Zentrova::ware::WareVenderMappingModel;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;

using Page = Zentrova::test::VenderImportPage;
using Zentrova::test::Choose;
using Zentrova::test::Entries;

namespace {

// These ids lead the attribute strings checked below: 1001 for the colour and 1002 for the
// material, as in 1001:2001|1002:3001.
const qint64 kColour = Page::kColour;
const qint64 kMaterial = Page::kMaterial;

} // namespace

class tst_WareVenderImportDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void unknownTitleShowsTheReadersMessage();
    void everyColumnIsRead();
    void categoryLevels();
    void categoryClearedAfterReadingIsChosenAgain();
    void workbookDialogOpensAtHome();
    void stockNeverOfferedToStocklessMerchants();
    void eachTargetServesOneColumn();
    void clearedChoiceAsksForADoubleClick();
    void attributeRowAsksForItsValuesInRed();
    void closingWhileReadingAsks();
    void mappingShowsEveryRowsOwnText();
    void reopenedMappingShowsStoredNames();
    void setAllAndClearAll();
    void acceptedMappingMarksTheRowSet_data();
    void acceptedMappingMarksTheRowSet();
    void attributeWithoutValuesIsRefused();
    void importStoresAndAnnouncesEveryItem();
    void unmappedIdentifyingColumnImportsNothing();
    void unsavedItemsAreCountedAtTheEnd();
    void closingWhileImportingKeepsWhatWasStored();
    void demoSampleBringsFifteenGoodsWithTheirSkus();
    void rowSteps_data();
    void rowSteps();

private:
    QString Workbook(const QJsonArray &rows);
    QString GoodsBook(int goods);
    static VenderColumn ColourColumn(const QStringList &cells);

    QScopedPointer<Zentrova::test::WareDbEnv> m_env;
    QTemporaryDir m_dir;
    // Counts over the whole run, since m_dir is shared by the tests: the books become book1.xls,
    // book2.xls and so on, and none overwrites an earlier one.
    int m_books = 0;
};

void tst_WareVenderImportDlg::initTestCase()
{
    m_env.reset(new Zentrova::test::WareDbEnv);
    QVERIFY(m_env->IsValid());
}

// Runs before every test and every data row. The user info is reset because a test may leave
// another merchant model behind, and the new user comes before CreateTables() so that the tables
// and categories are made for that user.
void tst_WareVenderImportDlg::init()
{
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(Zentrova::core::plugin::PLUGIN_USER_INFO());
    m_env->UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(Page::WriteCategories());
}

// Flattens the rows into [row, column, value] triples, the form handed to WriteXls. The rows
// {"商品编号"} and {1} become [0,0,"商品编号"] and [1,0,1]. Rows may differ in length, and JSON numbers
// stay numbers. A failed write gives an empty path.
QString tst_WareVenderImportDlg::Workbook(const QJsonArray &rows)
{
    QJsonArray cells;
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        for (int c = 0; c < row.size(); ++c)
            cells.append(QJsonArray{r, c, row.at(c)});
    }
    const QString path = m_dir.filePath(QStringLiteral("book%1.xls").arg(++m_books));
    // One sheet of these cells; braces around one array copy it or nest it, by compiler.
    QJsonArray sheets;
    sheets.append(cells);
    return Zentrova::test::WriteXls(path, sheets) ? path : QString();
}

// goods items of one row each: 商品编号 G<n>, 商品名称 商品<n>, 岚港价, 库存, 商品属性.
QString tst_WareVenderImportDlg::GoodsBook(int goods)
{
    QJsonArray rows;
    rows.append(QJsonArray{"商品编号", "商品名称", "岚港价", "库存", "商品属性"});
    // Numbers are padded to three digits, G000, G001 and on, so each row has its own 商品编号 and
    // identifying by it gives one item per row. Even rows are 纯白 and odd ones 浅灰. The five titles
    // are why the tests using this book see five table rows, 商品属性 being row 4.
    for (int i = 0; i < goods; ++i)
        rows.append(QJsonArray{QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i),
                               "99.50", 5, i % 2 ? "浅灰" : "纯白"});
    return Workbook(rows);
}

// Builds an attribute column as it stands before any mapping: need_mapping is true, is_set is left
// alone, and the aid is the colour's. Tests change the copy they get to reach other states.
VenderColumn tst_WareVenderImportDlg::ColourColumn(const QStringList &cells)
{
    VenderColumn column;
    column.title = QStringLiteral("attributes");
    column.target_title = QStringLiteral("颜色");
    column.target_field = QStringLiteral("attributes");
    column.aid = kColour;
    column.need_mapping = true;
    column.cells = cells;
    // mapped_values runs parallel to cells, one entry per row, with an empty string for a text not
    // yet mapped.
    for (int i = 0; i < cells.size(); ++i)
        column.mapped_values << QString();
    return column;
}

// One unknown title refuses the whole book, although 商品编号 beside it is known: no column reaches
// the identifying box. The bar still ends full and visible, with a text saying there is nothing to
// import.
void tst_WareVenderImportDlg::unknownTitleShowsTheReadersMessage()
{
    Page page;
    QVERIFY(Choose(page.Combo("m_CategoryLev1"), "服饰内衣"));
    QVERIFY(Choose(page.Combo("m_CategoryLev2"), "配件"));
    ModalAnswers answers;
    // The answers are used in the order the windows appear, first the file choice and then the
    // message. Both must be queued before the click, which does not return until the windows are
    // gone.
    answers.Then(ModalAnswers::ChooseFile(Workbook({QJsonArray{"商品编号", "SPU_编号"}, QJsonArray{1, 2}})))
        .Then(ModalAnswers::Click(QMessageBox::Ok));
    page.Button("m_pfileSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains("商品导入：无法识别的字段：SPU_编号"),
             qPrintable(answers.Seen().join(' ')));
    auto *bar = page.Child<QProgressBar>("m_pReadProgressBar");
    QCOMPARE(bar->format(), QString("没有可导入的商品"));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!bar->isHidden());
    QCOMPARE(page.Combo("m_pIdentifyComboBox")->count(), 0);
    QVERIFY(!page.Combo("m_pIdentifyComboBox")->isEnabled());
}

// Each sheet column becomes one table row, named by its field and not by its sheet title: 岚港价 is
// listed as qx_price. Repeated texts are kept, so the two A rows still give three cells per
// column; grouping by item comes only with the import.
void tst_WareVenderImportDlg::everyColumnIsRead()
{
    Page page;
    const QString book = Workbook({QJsonArray{"商品编号", "商品名称", "岚港价", "库存", "商品属性"},
                                   QJsonArray{"A", "甲", 99, 1, "纯白"}, QJsonArray{"B", "乙", 10, 2, "浅灰"},
                                   QJsonArray{"A", "丙", 12, 3, "纯白"}});
    QVERIFY(page.OpenTable(book, 0));
    QCOMPARE(Entries(page.Combo("m_pIdentifyComboBox")),
             QStringList({"ware_id", "title", "qx_price", "stock_num", "attributes"}));
    QCOMPARE(page.Child<QLineEdit>("m_pFileSelectEdit")->text(), book);
    QCOMPARE(page.Child<QProgressBar>("m_pReadProgressBar")->text(), QString("读取完成5列，共 5 列，读取完成 100%"));
    QCOMPARE(page.Model()->rowCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(page.Model()->Column(row).cells.size(), 3);
    QCOMPARE(page.Model()->Column(1).cells, QStringList({"甲", "乙", "丙"}));
    QCOMPARE(page.Model()->index(1, 0).data().toString(), QString("title"));
    QCOMPARE(page.Model()->index(1, 1).data().toString(), QString("双击选择"));
    // With the table open, category and identifying column are locked, since the targets on offer
    // depend on the one and the grouping of rows on the other.
    for (const char *name : {"m_CategoryLev1", "m_pIdentifyComboBox"})
        QVERIFY(!page.Combo(name)->isEnabled());
}

// Follows the three category boxes and the file button, which is enabled only while the choice is
// complete. 男装 still needs a third level, whereas 配件 is enough by itself.
void tst_WareVenderImportDlg::categoryLevels()
{
    Page page;
    QComboBox *lev1 = page.Combo("m_CategoryLev1");
    QComboBox *lev2 = page.Combo("m_CategoryLev2");
    QComboBox *lev3 = page.Combo("m_CategoryLev3");
    QCOMPARE(Entries(lev1), QStringList({"请选择", "服饰内衣", "图书"}));
    QVERIFY(Choose(lev1, "服饰内衣"));
    QCOMPARE(Entries(lev2), QStringList({"请选择", "男装", "配件"}));
    QCOMPARE(lev3->count(), 0);
    QVERIFY(Choose(lev2, "男装"));
    QCOMPARE(Entries(lev3), QStringList({"请选择", "T恤"}));
    QVERIFY(!page.Button("m_pfileSelectBtn")->isEnabled());
    QVERIFY(Choose(lev2, "配件"));
    QVERIFY(page.Button("m_pfileSelectBtn")->isEnabled());
    // 配件 does not refill the third box, which still lists the entries for 男装, so its content
    // cannot be used to tell whether the category is complete. Going back to 请选择 on the second
    // level empties it.
    QCOMPARE(Entries(lev3), QStringList({"请选择", "T恤"}));
    QVERIFY(Choose(lev2, "请选择"));
    QVERIFY(!page.Button("m_pfileSelectBtn")->isEnabled());
    QCOMPARE(lev3->count(), 0);
}

// 请选择 after the columns were read leaves nothing to identify against; the
// merchant picks the category again and goes on to the mapping table.
void tst_WareVenderImportDlg::categoryClearedAfterReadingIsChosenAgain()
{
    Page page;
    QComboBox *lev3 = page.Combo("m_CategoryLev3");
    QVERIFY(Choose(page.Combo("m_CategoryLev1"), "服饰内衣"));
    QVERIFY(Choose(page.Combo("m_CategoryLev2"), "男装"));
    QVERIFY(Choose(lev3, "T恤"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(GoodsBook(2)));
    page.Button("m_pfileSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(page.Button("m_pIdentifyBtn")->isEnabled());

    // The columns stay read while the category is gone. Both buttons are then clicked to show that
    // neither leads on: the stack stays on page 0 and the third box stays open for a new choice.
    QVERIFY(Choose(lev3, "请选择"));
    page.Button("m_pIdentifyBtn")->click();
    page.Button("m_pApplyBtn")->click();
    QCOMPARE(page.Child<QStackedWidget>("m_stackedWidget")->currentIndex(), 0);
    QVERIFY(lev3->isEnabled());
    QVERIFY(!page.Button("m_pfileSelectBtn")->isEnabled());

    QVERIFY(Choose(lev3, "T恤"));
    QVERIFY(page.Button("m_pIdentifyBtn")->isEnabled());
    page.Button("m_pIdentifyBtn")->click();
    page.Button("m_pApplyBtn")->click();
    QCOMPARE(page.Child<QStackedWidget>("m_stackedWidget")->currentIndex(), 1);
    // The five columns come from the first reading; no file is chosen a second time.
    QCOMPARE(page.Model()->rowCount(), 5);
    QVERIFY(page.Offered(0).contains("颜色"));
}

void tst_WareVenderImportDlg::workbookDialogOpensAtHome()
{
    Page page;
    QVERIFY(Choose(page.Combo("m_CategoryLev1"), "服饰内衣"));
    QVERIFY(Choose(page.Combo("m_CategoryLev2"), "配件"));
    // Filled in by the queued answer while the click runs, so it has to be declared before the
    // answers that refer to it.
    QString opened;
    ModalAnswers answers;
    answers.Then(ModalAnswers::CancelFileSeeingFolder(opened));
    page.Button("m_pfileSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(opened, QDir::homePath());
}

void tst_WareVenderImportDlg::stockNeverOfferedToStocklessMerchants()
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    // The user info is set before each page is built, and each model gets a new page. Model 1
    // loses 库存量 and model 0 keeps it; the start and the end of the list are the same for both.
    for (int model : {0, 1}) {
        info.model = model;
        Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
        Page page;
        QVERIFY(page.OpenTable(GoodsBook(2), 0));
        QCOMPARE(page.Offered(0).contains("库存量"), model != 1);
        QCOMPARE(page.Offered(0).mid(0, 3), QStringList({"请选择", "成本价", "商品介绍"}));
        // The attributes of the chosen category follow the fixed fields, so they are looked for
        // from the end, whether or not 库存量 is in the list.
        QCOMPARE(page.Offered(0).mid(page.Offered(0).size() - 2), QStringList({"颜色", "材质"}));
    }
}

// A target in use is taken off every row's offer, and changing a row's target puts the old one
// back. After row 0 goes from 货号 to 商品毛重, row 1 is offered 货号 again but no longer 商品毛重.
void tst_WareVenderImportDlg::eachTargetServesOneColumn()
{
    Page page;
    QVERIFY(page.OpenTable(GoodsBook(2), 0));
    QVERIFY(page.ChooseTarget(0, "货号"));
    QVERIFY(!page.Offered(1).contains("货号"));
    // Even the row that holds the target is not offered it again, so the list cannot be searched
    // for a row's present choice; Column() tells it.
    QVERIFY(!page.Offered(0).contains("货号"));
    QVERIFY(page.ChooseTarget(0, "商品毛重"));
    QVERIFY(page.Offered(1).contains("货号"));
    QVERIFY(!page.Offered(1).contains("商品毛重"));
    const VenderColumn column = page.Model()->Column(0);
    QCOMPARE(column.target_field, QString("weight"));
    // A plain field is set as soon as it is chosen. An attribute is not: it also needs its values
    // mapped.
    QVERIFY(column.is_set);
    QCOMPARE(page.Model()->index(0, 1).data().toString(), QString("商品毛重"));
    QCOMPARE(page.Model()->index(0, 2).data().toString(), QString("已设置"));
}

void tst_WareVenderImportDlg::clearedChoiceAsksForADoubleClick()
{
    Page page;
    QVERIFY(page.OpenTable(GoodsBook(2), 0));
    QVERIFY(page.ChooseTarget(1, "商品名称"));
    QVERIFY(page.ChooseTarget(1, "请选择"));
    QCOMPARE(page.Model()->index(1, 1).data().toString(), QString("双击选择"));
    QCOMPARE(page.Model()->index(1, 2).data().toString(), QString());
    // Clearing stores unavailable_item and not an empty field. Both mean that the column fills
    // nothing, as rowSteps() checks.
    QCOMPARE(page.Model()->Column(1).target_field, QString("unavailable_item"));
    QVERIFY(!page.Model()->Column(1).is_set);
    QVERIFY(page.Offered(0).contains("商品名称"));
}

void tst_WareVenderImportDlg::attributeRowAsksForItsValuesInRed()
{
    Page page;
    page.dialog.show();
    QVERIFY(page.OpenTable(GoodsBook(2), 0));
    QVERIFY(page.ChooseTarget(4, "颜色"));
    QCOMPARE(page.Model()->index(4, 1).data().toString(), QString("颜色"));
    QCOMPARE(page.Model()->index(4, 2).data().toString(), QString("请设定属性值"));
    const VenderColumn column = page.Model()->Column(4);
    QCOMPARE(column.aid, kColour);
    // The pair marks a half-finished row: the target is chosen and its values are not. The state
    // text in column 2 depends on it.
    QVERIFY(column.need_mapping && !column.is_set);
    QVERIFY(!page.Offered(0).contains("颜色"));
    // A selected row may be painted in the highlight colours, which would hide the red text from
    // the pixel count.
    page.Table()->clearSelection();
    // The viewport is grabbed and not the table, because visualRect() answers in viewport
    // coordinates. Those match the image's pixels at a device pixel ratio of 1.
    const QImage shot = page.Table()->viewport()->grab().toImage();
    auto redIn = [&shot, &page](int row, int col) {
        const QRect cell = page.Table()->visualRect(page.Model()->index(row, col));
        int red = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                red += shot.pixelColor(x, y) == QColor(255, 0, 0);
        return red;
    };
    // Only pure red counts, and smoothed letter edges are blends that do not, so a low threshold
    // is enough to prove red text. The target's cell beside it must have none, which shows that
    // the state cell alone is coloured.
    QVERIFY(redIn(4, 2) > 10);
    QCOMPARE(redIn(4, 1), 0);
}

// Ok at the sixth column stops the read there; No at the third reads on.
void tst_WareVenderImportDlg::closingWhileReadingAsks()
{
    QJsonArray header;
    QJsonArray values;
    // Forty columns leave plenty unread after the sixth. The two titles take turns, which also
    // shows that a title may occur more than once in a book.
    for (int i = 0; i < 40; ++i) {
        header.append(i % 2 ? "商品名称" : "货号");
        values.append(i);
    }
    Page page;
    page.dialog.show();
    QVERIFY(Choose(page.Combo("m_CategoryLev1"), "服饰内衣"));
    QVERIFY(Choose(page.Combo("m_CategoryLev2"), "配件"));
    auto *bar = page.Child<QProgressBar>("m_pReadProgressBar");
    // The bar moves by one for each column read, and the slot runs directly inside the reading, so
    // close() and its question interrupt the read at an exact column.
    connect(bar, &QProgressBar::valueChanged, &page.dialog, [&page](int value) {
        if (value == 3 || value == 6)
            page.dialog.close();
    });
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(Workbook({header, values})))
        .Then(ModalAnswers::Click(QMessageBox::No))
        .Then(ModalAnswers::Click(QMessageBox::Ok));
    page.Button("m_pfileSelectBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(' ').contains("数据存取尚未完成，确认停止操作并关闭窗口吗？"));
    QCOMPARE(bar->value(), 6);
    // The columns read up to the stop are kept: 6 of the 40.
    QCOMPARE(page.Combo("m_pIdentifyComboBox")->count(), 6);
    QVERIFY(!page.dialog.isVisible());
}

// Equal texts are not merged: 纯白 fills rows 0 and 2, so each sheet row can get a value of its own
// and the row numbers match the column's cells.
void tst_WareVenderImportDlg::mappingShowsEveryRowsOwnText()
{
    BaseDialog<WareVenderMappingDlg> dialog;
    QVERIFY(dialog.Content()->SetColumn(ColourColumn({"纯白", "浅灰", "纯白", "红"})));
    auto *model = qobject_cast<WareVenderMappingModel *>(dialog.findChild<QTableView *>("m_tableView")->model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 4);
    QStringList texts;
    for (int row = 0; row < 4; ++row)
        texts << model->index(row, 0).data().toString();
    QCOMPARE(texts, QStringList({"纯白", "浅灰", "纯白", "红"}));
    QCOMPARE(Entries(dialog.findChild<QComboBox *>("m_pComboBox")), QStringList({"请选择", "白色", "灰色", "红色"}));
    // The box that sets one value for many rows stays disabled until checkBox is ticked, as
    // setAllAndClearAll() does.
    QVERIFY(!dialog.findChild<QComboBox *>("m_pComboBox")->isEnabled());
}

// Stored ids are turned back into names for display. 2001 shows 白色, and 2002,2003 shows 灰色;红色, so
// ids are parted by commas and names by semicolons. An id the catalogue lacks, here 9999, shows
// nothing, just like an empty entry.
void tst_WareVenderImportDlg::reopenedMappingShowsStoredNames()
{
    VenderColumn column = ColourColumn({"纯白", "浅灰", "灰", "x"});
    column.mapped_values = QStringList{"2001", "2002,2003", "9999", ""};
    BaseDialog<WareVenderMappingDlg> dialog;
    QVERIFY(dialog.Content()->SetColumn(column));
    const QAbstractItemModel *model = dialog.findChild<QTableView *>("m_tableView")->model();
    QStringList names;
    for (int row = 0; row < 4; ++row)
        names << model->index(row, 1).data().toString();
    QCOMPARE(names, QStringList({"白色", "灰色;红色", "", ""}));
}

// The order matters: the rows are ticked through the header, checkBox then enables the value box,
// and the value chosen there reaches the ticked rows. Unticking checkBox empties the mapped values
// again; the header's box clears the row ticks.
void tst_WareVenderImportDlg::setAllAndClearAll()
{
    BaseDialog<WareVenderMappingDlg> dialog;
    QVERIFY(dialog.Content()->SetColumn(ColourColumn({"纯白", "浅灰", "红"})));
    auto *model = qobject_cast<WareVenderMappingModel *>(dialog.findChild<QTableView *>("m_tableView")->model());
    // The select-all box lives inside the horizontal header and is found there by type, which
    // keeps it apart from the dialog's own checkBox.
    auto *header = dialog.findChild<QTableView *>("m_tableView")->horizontalHeader()->findChild<QCheckBox *>();
    QVERIFY(header);
    header->setChecked(true);
    QCOMPARE(model->CheckedRows().size(), 3);
    QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    dialog.findChild<QCheckBox *>("checkBox")->setChecked(true);
    QVERIFY(dialog.findChild<QComboBox *>("m_pComboBox")->isEnabled());
    QVERIFY(Choose(dialog.findChild<QComboBox *>("m_pComboBox"), "红色"));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model->index(row, 1).data().toString(), QString("红色"));
        // One cell carries both forms: the display role gives the name to read, ValueIdsRole the
        // id that is stored.
        QCOMPARE(model->index(row, 1).data(WareVenderMappingModel::ValueIdsRole).toString(), QString("2003"));
    }
    dialog.findChild<QCheckBox *>("checkBox")->setChecked(false);
    QCOMPARE(model->Column().mapped_values, QStringList({"", "", ""}));
    QCOMPARE(model->index(0, 1).data().toString(), QString());
    header->setChecked(false);
    QVERIFY(model->CheckedRows().isEmpty());
}

void tst_WareVenderImportDlg::acceptedMappingMarksTheRowSet_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("确定") << true;
    QTest::newRow("frame closed") << false;
}

// A press on the attribute row's last cell opens the mapping; 确定 with one
// row chosen sets the column, the frame's close leaves the row as it was.
void tst_WareVenderImportDlg::acceptedMappingMarksTheRowSet()
{
    QFETCH(bool, accept);
    Page page;
    page.dialog.show();
    QVERIFY(page.OpenTable(GoodsBook(3), 0));
    QVERIFY(page.ChooseTarget(4, "颜色"));
    ModalAnswers answers;
    // The step declines a dialog without mapping content, so it is kept for the right one.
    answers.Then([accept](QDialog *dialog) {
        auto *mapping = dialog->findChild<WareVenderMappingDlg *>();
        if (!mapping)
            return false;
        QAbstractItemModel *model = dialog->findChild<QTableView *>("m_tableView")->model();
        // Only the middle of three rows is mapped. That is enough for the column to count as set,
        // and the two others keep their empty entries.
        model->setData(model->index(1, 1), "2002", WareVenderMappingModel::ValueIdsRole);
        if (accept)
            dialog->findChild<QPushButton *>("m_pushButton")->click();
        else
            dialog->close();
        return true;
    });
    const QRect cell = page.Table()->visualRect(page.Model()->index(4, 2));
    // The press alone opens the mapping and does not return until it is closed, so the column can
    // be checked right after. The page was shown first to give the cell a real place on screen.
    QTest::mousePress(page.Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(answers.Pending(), 0);
    const VenderColumn column = page.Model()->Column(4);
    QCOMPARE(column.is_set, accept);
    // After the frame's close the value written above is missing here: the mapping works on its
    // own copy of the column, and only 确定 brings it back to the page.
    QCOMPARE(column.mapped_values, accept ? QStringList({"", "2002", ""}) : QStringList({"", "", ""}));
    QCOMPARE(page.Model()->index(4, 2).data().toString(), QString(accept ? "已设置" : "请设定属性值"));
}

// SetColumn() refuses in two ways. An attribute without values in the catalogue is reported in a
// message box; an aid of -1 only goes to the log. A caller has to heed the false in both cases.
void tst_WareVenderImportDlg::attributeWithoutValuesIsRefused()
{
    VenderColumn column = ColourColumn({"棉"});
    column.aid = kMaterial;
    BaseDialog<WareVenderMappingDlg> dialog;
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    QVERIFY(!dialog.Content()->SetColumn(column));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(' ').contains("属性值为空！"));
    // The capture has to begin before the second refusal, whose only trace is a log line.
    Zentrova::test::LogCapture log;
    column.aid = -1;
    BaseDialog<WareVenderMappingDlg> second;
    QVERIFY(!second.Content()->SetColumn(column));
    QVERIFY(log.Text().contains("导入对话框内存分配失败！"));
}

// Column 0 identifies the items, so the two A rows become one item with two SKUs, and B is the
// second item. The item itself takes title and colour from its first row: 甲 and 2001, not 丙 and
// 2002.
void tst_WareVenderImportDlg::importStoresAndAnnouncesEveryItem()
{
    Page page;
    page.dialog.show();
    QVERIFY(page.OpenTable(
        Workbook({QJsonArray{"商品编号", "商品名称", "岚港价", "商品属性"}, QJsonArray{"A", "甲", "99", "纯白"},
                  QJsonArray{"B", "乙", "10", "浅灰"}, QJsonArray{"A", "丙", "99.50", "浅灰"}}),
        0));
    QVERIFY(page.ChooseTarget(0, "货号"));
    QVERIFY(page.ChooseTarget(1, "商品名称"));
    QVERIFY(page.ChooseTarget(2, "岚港价"));
    QVERIFY(page.ChooseTarget(3, "颜色"));
    // A copy is changed and then written back with SetColumn(), which stands in for the mapping
    // dialog. The three values belong to the three sheet rows in order.
    VenderColumn colour = page.Model()->Column(3);
    colour.mapped_values = QStringList{"2001", "2002", "2002"};
    colour.is_set = true;
    page.Model()->SetColumn(3, colour);
    QPushButton *button = page.Button("m_pCloseBtn");
    button->click();
    QCOMPARE(page.Titles(), QStringList({"甲", "乙"}));
    QCOMPARE(button->text(), QString("完成"));
    QCOMPARE(page.Child<QProgressBar>("m_pImportProgressBar")->text(),
             QString("导入完成2个商品，共 2 个商品，导入完成 100%"));
    QCOMPARE(page.announced.at(0)->SkuList().size(), 2);
    QCOMPARE(page.announced.at(0)->GetAttributes(), QString("1001:2001"));
    // Prices are stored in hundredths: 99 becomes 9900 and 99.50 becomes 9950. Both rows belong to
    // A. B's 10 would be 1000 and is absent, since an item with a single row gets no SKU. The
    // inner query sorts the prices so that the text can be compared.
    QCOMPARE(m_env
                 ->Scalar("Ware", "SELECT group_concat(qx_price, ' ') FROM (SELECT qx_price FROM ware_sku "
                                  "ORDER BY qx_price)")
                 .toString(),
             QString("9900 9950"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data WHERE cid = 111 AND ware_status = 2014").toInt(), 2);
    // The same button imports first and, once it reads 完成, closes. The second click must not
    // import again, so the number of announced items stays at 2.
    button->click();
    QCOMPARE(page.announced.size(), size_t(2));
    QVERIFY(!page.dialog.isVisible());
}

// The 1 makes title the identifying column, and only column 0 gets a target. The import then stops
// before anything is stored, names the column by its field, and puts the current cell on its row
// so that the merchant sees what to set.
void tst_WareVenderImportDlg::unmappedIdentifyingColumnImportsNothing()
{
    Page page;
    QVERIFY(page.OpenTable(GoodsBook(2), 1));
    QVERIFY(page.ChooseTarget(0, "货号"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    page.Button("m_pCloseBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(' ').contains("标识列 : title 的值未设置 ！"));
    QCOMPARE(page.Table()->currentIndex(), page.Model()->index(1, 0));
    QCOMPARE(page.Button("m_pCloseBtn")->text(), QString("导入"));
    QVERIFY(page.announced.empty());
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 0);
}

void tst_WareVenderImportDlg::unsavedItemsAreCountedAtTheEnd()
{
    // The trigger makes the insert of one item fail: ABORT undoes that statement and leaves the
    // others alone. It is made for this test's user, and init() moves on to a new one.
    QVERIFY(m_env->ExecStatement("Ware", "CREATE TRIGGER refuse BEFORE INSERT ON ware_data WHEN NEW.title = '商品1' "
                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Page page;
    QVERIFY(page.OpenTable(GoodsBook(3), 0));
    QVERIFY(page.ChooseTarget(0, "货号"));
    QVERIFY(page.ChooseTarget(1, "商品名称"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    page.Button("m_pCloseBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains("1 个商品未能保存，详见日志！"), qPrintable(answers.Seen().join(' ')));
    // The refused item is the second of three, so 商品2 proves that the import goes on after a
    // failure. An item that was not saved is not announced either.
    QCOMPARE(page.Titles(), QStringList({"商品0", "商品2"}));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 2);
}

// Stopping does not undo anything: the five items stored by then remain in the database, and the
// same five have been announced.
void tst_WareVenderImportDlg::closingWhileImportingKeepsWhatWasStored()
{
    Page page;
    page.dialog.show();
    QVERIFY(page.OpenTable(GoodsBook(30), 0));
    QVERIFY(page.ChooseTarget(0, "货号"));
    QVERIFY(page.ChooseTarget(1, "商品名称"));
    auto *bar = page.Child<QProgressBar>("m_pImportProgressBar");
    // The bar counts items here, and the slot runs inside the import. Closing at 5 therefore asks
    // its question with exactly five of the thirty done.
    connect(bar, &QProgressBar::valueChanged, &page.dialog, [&page](int value) {
        if (value == 5)
            page.dialog.close();
    });
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    page.Button("m_pCloseBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(page.announced.size(), size_t(5));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 5);
    QVERIFY(!page.dialog.isVisible());
}

// The sample make demo offers, mapped as the demo walk does it: 15 items
// of 40 rows.
void tst_WareVenderImportDlg::demoSampleBringsFifteenGoodsWithTheirSkus()
{
    const QString book = m_dir.filePath(QStringLiteral("商家后台商品.xls"));
    QVERIFY(Zentrova::test::WriteXlsKind("vender", book));
    Page page;
    page.dialog.show();
    QVERIFY(page.OpenTable(book, 0));
    // One entry per sheet column, in sheet order. 请选择 leaves row 2 without a target. The colour is
    // at row 6, which is the row pressed below to open the mapping.
    const QStringList targets{"货号",   "商品名称", "请选择",    "岚港价",  "市场价",
                              "库存量", "颜色",     "商家skuid", "商品毛重"};
    for (int row = 0; row < targets.size(); ++row)
        QVERIFY2(page.ChooseTarget(row, targets.at(row)), qPrintable(targets.at(row)));
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        QTableView *table = dialog->findChild<QTableView *>("m_tableView");
        if (!table)
            return false;
        QAbstractItemModel *model = table->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // The model's rows are the sheet's rows, so texts repeat and each one is mapped: 纯白 to
            // 2001, anything else to 2002.
            const bool white = model->index(row, 0).data().toString() == QStringLiteral("纯白");
            model->setData(model->index(row, 1), white ? "2001" : "2002", WareVenderMappingModel::ValueIdsRole);
        }
        dialog->findChild<QPushButton *>("m_pushButton")->click();
        return true;
    });
    QTest::mousePress(page.Table()->viewport(), Qt::LeftButton, {},
                      page.Table()->visualRect(page.Model()->index(6, 2)).center());
    // The colour must be mapped before the import starts, or the SKUs would carry no colour
    // values.
    QCOMPARE(answers.Pending(), 0);
    page.Button("m_pCloseBtn")->click();
    QCOMPARE(page.announced.size(), size_t(15));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data WHERE ware_status = 2014").toInt(), 15);
    // Rows of one item with the same colour are one SKU: the later row's.
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_sku").toInt(), 30);
    QCOMPARE(m_env
                 ->Scalar("Ware", "SELECT group_concat(attributes) FROM (SELECT DISTINCT attributes FROM "
                                  "ware_sku ORDER BY attributes)")
                 .toString(),
             QString("1001:2001,1001:2002"));
    // One SKU is followed from sheet to table: its price is stored in hundredths, so 6125 stands
    // for 61.25, beside the stock and the merchant's own SKU id.
    QCOMPARE(m_env
                 ->Scalar("Ware", "SELECT qx_price || '/' || stock_num || '/' || outer_id FROM ware_sku "
                                  "WHERE outer_id = 'SKU-00002-1'")
                 .toString(),
             QString("6125/15/SKU-00002-1"));
}

void tst_WareVenderImportDlg::rowSteps_data()
{
    // Row 1's cells: title, 岚港价, 市场价, 库存, weight, length, 颜色 and 材质 value ids.
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<qint64>("qxPrice");
    QTest::addColumn<qint64>("marketPrice");
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<double>("weight");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("attributes");

    // Whole prices are multiplied by 100, 99 to 9900, while stock, weight and length are taken as
    // they are. Attributes are written as aid:values and joined by a bar in column order.
    QTest::newRow("whole numbers") << QStringList{"衬衫", "99", "120", "3", "1.25", "30", "2001", "3001"}
                                   << qint64(9900) << qint64(12000) << qint64(3) << 1.25 << qint64(30)
                                   << "1001:2001|1002:3001";
    // Blanks around a number and a leading plus are accepted, and a single decimal counts as
    // tenths: +12.3 gives 1230. Two values of one attribute stay together behind its id, parted by
    // a comma.
    QTest::newRow("two decimals and blanks")
        << QStringList{"帽子", "99.50", " +12.3 ", " 7 ", "0.5", "12", "2001,2002", "3002"} << qint64(9950)
        << qint64(1230) << qint64(7) << 0.5 << qint64(12) << "1001:2001,2002|1002:3002";
    // Prices stay at the item's -1; numbers become 0; unmapped values leave the id alone.
    QTest::newRow("neither prices nor numbers")
        << QStringList{"", "99.505", "-5", "x", "abc", "abc", "", ""} << qint64(-1) << qint64(-1) << qint64(0) << 0.0
        << qint64(0) << "1001:|1002:";
}

// The page's row steps on a new item, for row 1 of a sheet whose row 0
// differs; columns mapped to nothing or to no catalogue field fill nothing.
void tst_WareVenderImportDlg::rowSteps()
{
    QFETCH(QStringList, cells);
    QFETCH(qint64, qxPrice);
    QFETCH(QString, attributes);
    // Makes a column of two rows. Row 0 always has cell 1 and value 2003, so a step that reads the
    // wrong row gives a visibly different result.
    auto column = [](const QString &field, const QString &cell, qint64 aid = -1, const QString &values = {}) {
        VenderColumn mapped;
        mapped.target_field = field;
        mapped.aid = aid;
        mapped.cells = QStringList{"1", cell};
        mapped.mapped_values = QStringList{"2003", values};
        return mapped;
    };
    // The attribute columns stand at both ends to show that the joined text follows column order
    // across other fields. The two columns without a usable target carry the aids 1003 and 1004,
    // which would turn up in the attributes if they were read.
    const QList<VenderColumn> columns{column("attributes", "纯白", kColour, cells.at(6)),
                                      column("title", cells.at(0)),
                                      column("qx_price", cells.at(1)),
                                      column("market_price", cells.at(2)),
                                      column("stock_num", cells.at(3)),
                                      column("weight", cells.at(4)),
                                      column("length", cells.at(5)),
                                      column("outer_id", "S-1"),
                                      column("unavailable_item", "9", 1003, "4001"),
                                      column(QString(), "9", 1004, "4002"),
                                      column("attributes", "棉", kMaterial, cells.at(7))};
    const QDateTime noon(QDate(2020, 5, 1), QTime(12, 0));
    // The server time is set before the item is initialised, because the created time is taken
    // from it. The check allows a minute after noon in case that clock runs on.
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(uint(noon.toSecsSinceEpoch()));
    WareDataEntity ware(QStringLiteral("{c1}"));
    // A value other than 0, so that the check below can tell that InitImportedWare() resets it.
    ware.SetWareId(77);
    WareVenderImportDlg::InitImportedWare(&ware);
    QCOMPARE(ware.GetWareId(), qint64(0));
    QCOMPARE(int(ware.GetWareStatus()), 2014);
    QVERIFY2(ware.GetCreated() >= noon && ware.GetCreated() < noon.addSecs(60),
             qPrintable(ware.GetCreated().toString()));
    QCOMPARE(ware.GetModified(), ware.GetCreated());

    WareVenderImportDlg::FillWareFromRow(columns, 1, &ware);
    QCOMPARE(ware.GetTitle(), cells.at(0));
    QCOMPARE(ware.GetQxPrice(), qxPrice);
    // QTEST compares with the data column of that name directly, which is why these values are not
    // fetched above.
    QTEST(ware.GetMarketPrice(), "marketPrice");
    QTEST(ware.GetStockNum(), "stock");
    QTEST(ware.GetWeight(), "weight");
    QTEST(ware.GetLength(), "length");
    QCOMPARE(ware.GetOuterId(), QString("S-1"));
    QCOMPARE(ware.GetAttributes(), attributes);

    // SKUs are appended in the order of the calls, so row 0 is the first and row 1 the second.
    // They differ in their attributes and stay two entries.
    WareVenderImportDlg::AddSkuFromRow(columns, 0, &ware);
    WareVenderImportDlg::AddSkuFromRow(columns, 1, &ware);
    QCOMPARE(ware.SkuList().size(), 2);
    QCOMPARE(ware.SkuList().at(0)->GetAttributes(), QString("1001:2003|1002:2003"));
    const WareSkuEntity &sku = *ware.SkuList().at(1);
    QCOMPARE(sku.GetAttributes(), attributes);
    QCOMPARE(sku.GetQxPrice(), qxPrice);
    QTEST(sku.GetStockNum(), "stock");
    QCOMPARE(sku.GetOuterId(), QString("S-1"));
    // A SKU does not take over 市场价: it stays at -1 even where the item has 12000.
    QCOMPARE(sku.GetMarketPrice(), qint64(-1));
    // Client id, ware id and times come from the item and not from the sheet, so the item has to
    // be initialised before its SKUs are added.
    QCOMPARE(sku.GetClientId(), QString("{c1}"));
    QCOMPARE(sku.GetWareId(), qint64(0));
    QCOMPARE(sku.GetCreated(), ware.GetCreated());
    QCOMPARE(sku.GetModified(), ware.GetCreated());
}

QTEST_MAIN(tst_WareVenderImportDlg)
#include "tst_WareVenderImportDlg.moc"

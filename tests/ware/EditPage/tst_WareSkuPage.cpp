/*
 * Checks how ticking attribute values builds the SKU table, and how that table reaches the stock
 * total, the images page and the database. The categories are written once, one for each shape the
 * tests need; a test then builds a SkuPageFixture on a category id, calls SetWareData, ticks boxes
 * and reads the table. With two attributes, column 0 is the SKU id, 1 and 2 the values, 3 the
 * stock, 4 the price and 5 the code. The database is shared by all tests, so those that read whole
 * tables empty them first. Answers to boxes and menus must be prepared before the action that
 * opens them.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/EditCheckbox.h"
#include "WarePlugin/EditPage/SkuEditDelegate.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "WarePlugin/EditPage/WareSkuPage.h"
#include "WarePlugin/commands/WareEditSave.h"
#include "WarePlugin/core/UserInfo.h"
#include "common/network/config/NetworkConfig.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"
#include "support/WareDbEnv.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using Zentrova::test::CategoryFixture;
using Zentrova::test::ChooseMenuEntry;
using Zentrova::test::ModalAnswers;
using Zentrova::ware::EditCheckbox;
using Zentrova::ware::SkuEditDelegate;
using Zentrova::ware::WareBasisInfo;
using Zentrova::ware::WareEditSave;
using Zentrova::ware::WareSkuPage;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

namespace {

// Colour and size values of the fixture's own category, CategoryFixture::SkuCid.
const qint64 kRed = 41011;
const qint64 kBlue = 41012;
const qint64 kSizeS = 41001;
const qint64 kSizeM = 41002;
// Ids of the categories that initTestCase writes, each with the attributes one kind of test needs.
const qint64 kThirteenColours = 9820;
const qint64 kTwelveColours = 9821;
const qint64 kThreeAttributes = 9822;
const qint64 kNoSaleAttribute = 9823;
const qint64 kWideIds = 9824;
const qint64 kOneAttribute = 9825;
const qint64 kFiftyColours = 9826;
// Both are too big for a signed 32-bit integer: cut to 32 bits, 5000000001 would become 705032705
// and 2147483653 would turn negative.
const qint64 kWideRed = Q_INT64_C(5000000001);
const qint64 kWideS = Q_INT64_C(2147483653);

// The goods item, its basic page and the SKU page over them.
struct SkuPageFixture
{
    // Fills the item before the basic page reads it, and links the basic page before the SKU page
    // loads. SetWareData on the SKU page is left to the test, so that it can attach spies first
    // and see the signals of the load.
    explicit SkuPageFixture(qint64 cid, const QList<WareSkuEntityPtr> &skus = {})
    {
        ware.SetCid(cid);
        ware.SetClientId(QStringLiteral("{sku-page}"));
        ware.SetQxPrice(1999);
        ware.SetMarketPrice(10000);
        ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
        ware.SkuList() = skus;
        basis.SetWareData(&ware);
        page.SetBasisInfoPage(&basis);
    }

    // Returns null when the category has no such value. Check does not test for that, so it may
    // only be given values of the current category.
    EditCheckbox *Box(qint64 vid) const
    {
        for (EditCheckbox *box : page.findChildren<EditCheckbox *>()) {
            if (box->ValueId() == vid)
                return box;
        }
        return nullptr;
    }
    QTableWidget *Table() const { return page.findChild<QTableWidget *>(QStringLiteral("SkuTableWidget")); }
    QLabel *Info() const { return page.findChild<QLabel *>(QStringLiteral("SkuInfo")); }
    QLineEdit *Stock() const { return basis.findChild<QLineEdit *>(QStringLiteral("m_pstockNumEdit")); }
    // Null when the header has no such control, which headerControls uses to test for its absence.
    QLineEdit *HeaderField(const char *name) const
    {
        return Table()->horizontalHeader()->findChild<QLineEdit *>(QLatin1String(name));
    }
    // Gives "first-second" per row from columns 1 and 2, so it fits tables with two attributes
    // only. Cells covered by a span have items of their own, so every row yields its colour.
    QStringList Rows() const
    {
        QStringList rows;
        QTableWidget *table = Table();
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, 1)->text() + QLatin1Char('-') + table->item(row, 2)->text();
        return rows;
    }
    // Ticks one box at a time in the given order, so every box not yet ticked sends its own
    // signals. It never clears a box.
    void Check(const QList<qint64> &vids) const
    {
        for (qint64 vid : vids)
            Box(vid)->setChecked(true);
    }

    // The order matters: the page is destroyed first, then the basic page it was linked to, then
    // the item both work on.
    WareDataEntity ware{QStringLiteral("{sku-page}")};
    WareBasisInfo basis;
    WareSkuPage page;
};

// The client id must equal that of the fixture's item. Prices are in hundredths, so 1999 appears
// in the table as 19.99.
WareSkuEntityPtr Sku(const QString &attributes, qint64 skuId)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId(QStringLiteral("{sku-page}"));
    sku->SetAttributes(attributes);
    sku->SetSkuId(skuId);
    sku->SetStockNum(5);
    sku->SetQxPrice(1999);
    return sku;
}

// UserInfo is a single shared instance, so the type stays until the next call. Type 1 hides the
// stock column and -1 leaves it visible.
void SetUserType(int type)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = type;
    Zentrova::ware::UserInfo::Instance()->SetUserInfo(info);
}

} // namespace

// The SKU page offscreen over the category and goods databases: its boxes,
// table, editing rules, header controls and save.
class tst_WareSkuPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void colourBoxesComeFirstWithIcons();
    void checksFillTheTable();
    void storedSkusCheckTheirValues();
    void moreButton_data();
    void moreButton();
    void pageTexts_data();
    void pageTexts();
    void emptyCategoryEmitsNoColours();
    void threeAttributesShowNoBoxes();
    void wideValueIdsReachTheRows();
    void hundredRowsShowTheLimit();
    void editors_data();
    void editors();
    void stockEditShowsTheTotal();
    void cellMenuAppliesToSameValue_data();
    void cellMenuAppliesToSameValue();
    void applyIconShowsThePointingHand();
    void headerControls_data();
    void headerControls();
    void headerAppliesToEmptyCells();
    void hiddenStockIsStillChecked();
    void refusedAliasFallsBackToTheName();
    void unchangedPageSavesNothing();
    void checkedValuesAreSaved();
    void checkedColoursReachTheImagesPage();

private:
    Zentrova::test::WareDbEnv m_env;
};

void tst_WareSkuPage::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(CategoryFixture::WriteSkuCategory());
    // SaleAttribute takes the first value id and a count, and numbers the values upwards: 80601
    // with 50 gives 80601 to 80650, named 色1, 色2 and so on. The plain entry for 8030 is not a sale
    // attribute.
    const QMap<qint64, QList<CategoryFixture::Attribute>> categories = {
        {kThirteenColours, {CategoryFixture::SaleAttribute(8000, "颜色", 80001, 13, "色")}},
        {kTwelveColours, {CategoryFixture::SaleAttribute(8010, "颜色", 80101, 12, "色")}},
        {kThreeAttributes,
         {CategoryFixture::SaleAttribute(8020, "颜色", 80201, 2, "色"),
          CategoryFixture::SaleAttribute(8021, "尺码", 80211, 2, "码"),
          CategoryFixture::SaleAttribute(8022, "版本", 80221, 2, "版")}},
        {kNoSaleAttribute, {{8030, "材质"}}},
        {kWideIds,
         {CategoryFixture::SaleAttribute(8040, "颜色", kWideRed, 2, "色"),
          CategoryFixture::SaleAttribute(8041, "尺码", kWideS, 2, "码")}},
        {kOneAttribute, {CategoryFixture::SaleAttribute(8050, "尺码", 80501, 3, "码")}},
        {kFiftyColours,
         {CategoryFixture::SaleAttribute(8060, "颜色", 80601, 50, "色"),
          CategoryFixture::SaleAttribute(8061, "尺码", 80701, 3, "码")}},
    };
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        QVERIFY(CategoryFixture::WriteAttributes(it.key(), it.value(), {}));
}

void tst_WareSkuPage::init()
{
    // Undoes the type a previous test or row may have set.
    SetUserType(-1);
}

void tst_WareSkuPage::colourBoxesComeFirstWithIcons()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    // Attached before SetWareData, because the signal is sent during the load.
    QSignalSpy colours(&f.page, &WareSkuPage::ColorAttributeChangedSignal);
    QVERIFY(f.page.SetWareData(&f.ware));
    const QList<QGroupBox *> groups = f.page.findChildren<QGroupBox *>();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0)->title(), QStringLiteral("颜色分类:"));
    QCOMPARE(groups.at(1)->title(), QStringLiteral("尺码:"));
    QCOMPARE(groups.at(0)->findChildren<EditCheckbox *>().size(), 4);
    // Colour values carry an icon, sizes none.
    QVERIFY(!f.Box(kRed)->icon().isNull());
    QVERIFY(f.Box(kSizeS)->icon().isNull());
    QCOMPARE(f.Table()->horizontalHeaderItem(1)->text(), QStringLiteral("颜色分类"));
    QCOMPARE(f.Table()->horizontalHeaderItem(2)->text(), QStringLiteral("尺码"));
    // The load reports its colours exactly once, even with nothing ticked, and the flag true marks
    // it as a load.
    QCOMPARE(colours.size(), 1);
    QCOMPARE(colours.first().at(1).toBool(), true);
}

void tst_WareSkuPage::checksFillTheTable()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    // New rows take their price from this field as it stands, which is why 19.90 shows up below
    // and not the item's 1999.
    f.basis.findChild<QLineEdit *>(QStringLiteral("m_pQXPriceEdit"))->setText(QStringLiteral("19.90"));
    QVERIFY(f.page.SetWareData(&f.ware));
    QSignalSpy colours(&f.page, &WareSkuPage::ColorAttributeChangedSignal);
    QSignalSpy changed(&f.page, &WareSkuPage::WareChangedSignal);
    f.Check({kSizeS, kSizeM, kRed, kBlue});
    // Sizes were ticked before colours and S before M, yet the rows run by colour and put M first:
    // the order comes from the category, not from the ticks.
    QCOMPARE(f.Rows(), (QStringList{"红-M", "红-S", "蓝-M", "蓝-S"}));
    // Each colour cell spans its two sizes, so the spans start at rows 0 and 2.
    QCOMPARE(f.Table()->rowSpan(0, 1), 2);
    QCOMPARE(f.Table()->rowSpan(2, 1), 2);
    QCOMPARE(f.Table()->item(0, 1)->data(Qt::DecorationRole).value<QColor>(), QColor("#ff0000"));
    QCOMPARE(f.Table()->item(0, 4)->text(), QStringLiteral("19.90"));
    QCOMPARE(changed.size(), 4);
    // Four ticks change the item four times, but only the two colour ticks send a new colour list.
    QCOMPARE(colours.size(), 2);
    QCOMPARE(colours.last().at(0).value<QList<SKU_ATT_VALUE_TYPE>>().size(), 2);
    QCOMPARE(colours.last().at(1).toBool(), false);
    // isVisibleTo also works while the page itself has not been shown.
    QVERIFY(f.Box(kRed)->AliasEditor()->isVisibleTo(&f.page));
    f.Box(kSizeM)->setChecked(false);
    QCOMPARE(f.Rows(), (QStringList{"红-S", "蓝-S"}));
    // Unticking a size removes its rows and sends no colour list.
    QCOMPARE(colours.size(), 2);
}

void tst_WareSkuPage::storedSkusCheckTheirValues()
{
    // Only red with S and blue with M are stored. Ticking their values yields every combination,
    // hence four rows, of which the first is the stored SKU 812 with its stock of 5.
    SkuPageFixture f(CategoryFixture::SkuCid, {Sku(QStringLiteral("1201:41011^1200:41001"), 812),
                                               Sku(QStringLiteral("1201:41012^1200:41002"), 0)});
    QSignalSpy changed(&f.page, &WareSkuPage::WareChangedSignal);
    QVERIFY(f.page.SetWareData(&f.ware));
    QCOMPARE(f.Rows(), (QStringList{"红-S", "红-M", "蓝-S", "蓝-M"}));
    QCOMPARE(f.Table()->item(0, 0)->text(), QStringLiteral("812"));
    QCOMPARE(f.Table()->item(0, 3)->text(), QStringLiteral("5"));
    QVERIFY(f.Box(kBlue)->isChecked());
    QVERIFY(!f.Box(kBlue)->AliasEditor()->isHidden());
    // Ticks set by the load must not count as changes by the user.
    QCOMPARE(changed.size(), 0);
}

void tst_WareSkuPage::moreButton_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<bool>("more");
    QTest::addColumn<int>("shownAfterResize");
    // Twelve boxes stay visible in the folded state, so the thirteenth colour is the first that
    // needs the button.
    QTest::newRow("13 colours") << kThirteenColours << true << 12;
    QTest::newRow("12 colours") << kTwelveColours << false << 12;
}

// Before the page first shows all boxes stand; the first resize folds them
// into two lines.
void tst_WareSkuPage::moreButton()
{
    QFETCH(qint64, cid);
    QFETCH(bool, more);
    QFETCH(int, shownAfterResize);
    SkuPageFixture f(cid);
    QVERIFY(f.page.SetWareData(&f.ware));
    const QList<EditCheckbox *> boxes = f.page.findChildren<EditCheckbox *>();
    // isHidden is asked because isVisible is false for every child of a page not yet shown.
    QVERIFY(std::none_of(boxes.cbegin(), boxes.cend(), [](EditCheckbox *box) { return box->isHidden(); }));
    auto *button = f.page.findChild<QPushButton *>(QStringLiteral("skueditmorebtn"));
    QCOMPARE(!button->isHidden(), more);
    QCOMPARE(button->text(), QStringLiteral("更多"));
    f.page.resize(500, 400);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    // Waits, because the boxes are folded while the window system's events are handled.
    QTRY_COMPARE(int(std::count_if(boxes.cbegin(), boxes.cend(), [](EditCheckbox *box) { return box->isVisible(); })),
                 shownAfterResize);
    QCOMPARE(button->isVisible(), more);
    if (!more)
        return;
    button->click();
    QCOMPARE(button->text(), QStringLiteral("收起"));
    QVERIFY(std::all_of(boxes.cbegin(), boxes.cend(), [](EditCheckbox *box) { return box->isVisible(); }));
}

void tst_WareSkuPage::pageTexts_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("text");
    QTest::newRow("no category") << qint64(-1) << QStringLiteral("岚港分类");
    QTest::newRow("no sale attribute") << kNoSaleAttribute << QStringLiteral("请先设置类目销售属性!");
    // Only a negative id means that no category was chosen; 0 counts as a category without sale
    // attributes and gets the same text and link.
    QTest::newRow("category 0 is chosen") << qint64(0) << QStringLiteral("请先设置类目销售属性!");
}

void tst_WareSkuPage::pageTexts()
{
    QFETCH(qint64, cid);
    QFETCH(QString, text);
    SkuPageFixture f(cid);
    QSignalSpy colours(&f.page, &WareSkuPage::ColorAttributeChangedSignal);
    QVERIFY(f.page.SetWareData(&f.ware));
    QVERIFY2(f.Info()->text().contains(text), qPrintable(f.Info()->text()));
    QVERIFY(!f.Info()->isHidden());
    QVERIFY(f.Table()->isHidden());
    // Without a category the load sends no colour list; with one it sends a single list.
    QCOMPARE(colours.size(), cid < 0 ? 0 : 1);
    if (cid >= 0) {
        const QString url = Zentrova::network::config::NetworkConfig::Instance()->GetCategoryAttribUrl();
        QVERIFY(f.Info()->text().contains(QStringLiteral("<a href=\"%1\">点此登录设置</a>").arg(url)));
    }
}

void tst_WareSkuPage::emptyCategoryEmitsNoColours()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed});
    // Attached after the tick, so it counts only what the change of category sends.
    QSignalSpy colours(&f.page, &WareSkuPage::ColorAttributeChangedSignal);
    f.page.ChangeCategory(-1);
    QCOMPARE(colours.size(), 1);
    QVERIFY(colours.first().at(0).value<QList<SKU_ATT_VALUE_TYPE>>().isEmpty());
    // The flag is false, so the receiver takes the empty list as a change and not as a load.
    QCOMPARE(colours.first().at(1).toBool(), false);
    QVERIFY(f.page.findChildren<EditCheckbox *>().isEmpty());
    QVERIFY(f.Info()->text().contains(QStringLiteral("岚港分类")));
    f.page.ChangeCategory(CategoryFixture::SkuCid);
    QVERIFY(f.Info()->isHidden());
    // Four colours and four sizes.
    QCOMPARE(f.page.findChildren<EditCheckbox *>().size(), 8);
}

void tst_WareSkuPage::threeAttributesShowNoBoxes()
{
    // Has to exist before the load, which writes the line checked at the end.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    SkuPageFixture f(kThreeAttributes);
    f.ware.SetWareId(77);
    QVERIFY(f.page.SetWareData(&f.ware));
    QVERIFY(f.page.findChildren<EditCheckbox *>().isEmpty());
    // One id column, three for the attributes, then stock, price and code: the table is still laid
    // out, but stays empty.
    QCOMPARE(f.Table()->columnCount(), 7);
    QCOMPARE(f.Table()->rowCount(), 0);
    QVERIFY(log.Has("INFO", "ware", QStringLiteral("商品77的类别:%1销售属性大于2个").arg(kThreeAttributes)));
}

// Ids past 32 bits check their own value and reach the row whole.
void tst_WareSkuPage::wideValueIdsReachTheRows()
{
    SkuPageFixture f(kWideIds);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kWideRed, kWideS});
    QCOMPARE(f.Rows(), QStringList{"色1-码1"});
    // The cell keeps the value id under Qt::UserRole next to the displayed name.
    QCOMPARE(f.Table()->item(0, 1)->data(Qt::UserRole).toLongLong(), kWideRed);
    QCOMPARE(f.Table()->item(0, 2)->data(Qt::UserRole).toLongLong(), kWideS);
    QStringList errors;
    QVERIFY(f.page.SaveWareData(errors));
    QCOMPARE(f.ware.SkuList().first()->GetAttributes(), QStringLiteral("8040:%1^8041:%2").arg(kWideRed).arg(kWideS));
}

void tst_WareSkuPage::hundredRowsShowTheLimit()
{
    SkuPageFixture f(kFiftyColours);
    QVERIFY(f.page.SetWareData(&f.ware));
    // Two sizes with 50 colours give exactly 100 rows, the most that are allowed.
    f.Check({80701, 80702});
    for (qint64 vid = 80601; vid <= 80650; ++vid)
        f.Check({vid});
    QCOMPARE(f.Table()->rowCount(), 100);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // A third size would make 150 rows. The box opens inside setChecked, so the answer had to be
    // prepared above.
    f.Check({80703});
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("提示：SKU最多只能添加100个！")));
    // The tick itself stays; only the table refuses to grow.
    QVERIFY(f.Box(80703)->isChecked());
    QCOMPARE(f.Table()->rowCount(), 100);
}

void tst_WareSkuPage::editors_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Whole numbers without a leading zero for the stock, at most two decimals for the price,
    // where the leading digit may be left out.
    QTest::newRow("stock 012") << 3 << "012" << false;
    QTest::newRow("stock -1") << 3 << "-1" << false;
    QTest::newRow("stock 0") << 3 << "0" << true;
    QTest::newRow("stock 999999999") << 3 << "999999999" << true;
    QTest::newRow("price 12.5") << 4 << "12.5" << true;
    QTest::newRow("price .5") << 4 << ".5" << true;
    QTest::newRow("price 0.99") << 4 << "0.99" << true;
    QTest::newRow("price 12.345") << 4 << "12.345" << false;
    QTest::newRow("price 01") << 4 << "01" << false;
}

void tst_WareSkuPage::editors()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeS});
    QAbstractItemDelegate *delegate = f.Table()->itemDelegate();
    const QStyleOptionViewItem option;
    const QModelIndex index = f.Table()->model()->index(0, column);
    // The delegate is called directly, without opening an editor in the table, so the test owns
    // the widget. It is deleted before the fixture, whose viewport is its parent.
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.Table()->viewport(), option, index));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(line && line->validator());
    int pos = 0;
    // Intermediate counts as refused too, since only Acceptable lets a line edit finish.
    QCOMPARE(line->validator()->validate(text, pos) == QValidator::Acceptable, accepted);
    // The id and both value columns get an editor as well, but a read-only one.
    for (int readOnly : {0, 1, 2}) {
        std::unique_ptr<QWidget> cell(
            delegate->createEditor(f.Table()->viewport(), option, f.Table()->model()->index(0, readOnly)));
        QVERIFY(qobject_cast<QLineEdit *>(cell.get())->isReadOnly());
    }
    std::unique_ptr<QWidget> code(
        delegate->createEditor(f.Table()->viewport(), option, f.Table()->model()->index(0, 5)));
    QCOMPARE(qobject_cast<QLineEdit *>(code.get())->maxLength(), 30);
}

void tst_WareSkuPage::stockEditShowsTheTotal()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeS, kSizeM});
    QAbstractItemDelegate *delegate = f.Table()->itemDelegate();
    const QModelIndex index = f.Table()->model()->index(1, 3);
    std::unique_ptr<QWidget> editor(delegate->createEditor(f.Table()->viewport(), QStyleOptionViewItem(), index));
    qobject_cast<QLineEdit *>(editor.get())->setText(QStringLiteral(" 7 "));
    // Set before the edit is committed, because setModelData adds up the column: 2 + 7 = 9. The
    // blanks around the 7 are trimmed on the way into the cell.
    f.Table()->item(0, 3)->setText(QStringLiteral("2"));
    delegate->setModelData(editor.get(), f.Table()->model(), index);
    QCOMPARE(f.Table()->item(1, 3)->text(), QStringLiteral("7"));
    QCOMPARE(f.Stock()->text(), QStringLiteral("9"));
    // With SKUs the item's stock is the sum of the rows, so its field can't be edited.
    QVERIFY(!f.Stock()->isEnabled());
}

void tst_WareSkuPage::cellMenuAppliesToSameValue_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("prices");
    // The rows are 红-M, 红-S, 蓝-M, 蓝-S. From row 0 the same colour reaches rows 0 and 1, the same
    // size rows 0 and 2.
    QTest::newRow("same colour") << "应用到同一颜色" << QStringList{"8.80", "8.80", "19.99", "19.99"};
    QTest::newRow("same size") << "应用到同一尺码" << QStringList{"8.80", "19.99", "8.80", "19.99"};
}

// A release in the icon's strip of a price cell opens the menu.
void tst_WareSkuPage::cellMenuAppliesToSameValue()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, prices);
    SkuPageFixture f(CategoryFixture::SkuCid);
    f.basis.findChild<QLineEdit *>(QStringLiteral("m_pQXPriceEdit"))->setText(QStringLiteral("19.99"));
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kBlue, kSizeM, kSizeS});
    f.page.resize(900, 500);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.Table()->item(0, 4)->setText(QStringLiteral("8.80"));
    const QRect cell = f.Table()->visualItemRect(f.Table()->item(0, 4));
    // Prepared before the click, which does not return until the menu is closed.
    ChooseMenuEntry(entry);
    // Ten pixels from the right edge lies in the strip of the icon; the rest of the cell does not
    // open the menu.
    QTest::mouseClick(f.Table()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 10, cell.center().y()));
    QStringList shown;
    for (int row = 0; row < 4; ++row)
        shown << f.Table()->item(row, 4)->text();
    QCOMPARE(shown, prices);
}

// Moves without a button, as the window system sends them.
void tst_WareSkuPage::applyIconShowsThePointingHand()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    f.basis.findChild<QLineEdit *>(QStringLiteral("m_pQXPriceEdit"))->setText(QStringLiteral("19.99"));
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeM});
    f.page.resize(900, 500);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    QWidget *viewport = f.Table()->viewport();
    QWindow *window = f.page.window()->windowHandle();
    const QRect cell = f.Table()->visualItemRect(f.Table()->item(0, 4));
    const auto moveTo = [&](const QPoint &point) {
        // The move goes to the window and is delivered from there, so the viewport sees it only if
        // it tracks the mouse without a pressed button. The point is mapped from viewport to
        // global to window coordinates.
        QTest::mouseMove(window, window->mapFromGlobal(viewport->mapToGlobal(point)));
    };
    moveTo(QPoint(cell.right() - 10, cell.center().y()));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(cell.left() + 5, cell.center().y()));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
}

void tst_WareSkuPage::headerControls_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("stockControl");
    QTest::addColumn<bool>("stockHidden");
    // With a single attribute the stock column is shown but its header has no input field; with
    // user type 1 the column itself is hidden.
    QTest::newRow("one attribute") << kOneAttribute << -1 << false << false;
    QTest::newRow("two attributes") << CategoryFixture::SkuCid << -1 << true << false;
    QTest::newRow("two attributes, no stock") << CategoryFixture::SkuCid << 1 << false << true;
}

void tst_WareSkuPage::headerControls()
{
    QFETCH(qint64, cid);
    QFETCH(int, userType);
    QFETCH(bool, stockControl);
    QFETCH(bool, stockHidden);
    SetUserType(userType);
    SkuPageFixture f(cid);
    QVERIFY(f.page.SetWareData(&f.ware));
    // The number of attributes shifts the columns: stock is n + 1 and price n + 2, so 2 and 3 for
    // one attribute, 3 and 4 for two.
    const int n = cid == kOneAttribute ? 1 : 2;
    QVERIFY(f.HeaderField("SkuEditHeaderPriceEdit"));
    QCOMPARE(f.HeaderField("SkuEditHeaderStockEdit") != nullptr, stockControl);
    QCOMPARE(f.Table()->isColumnHidden(n + 1), stockHidden);
    QVERIFY(!f.Table()->isColumnHidden(n + 2));
}

void tst_WareSkuPage::headerAppliesToEmptyCells()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeS, kSizeM});
    f.page.resize(900, 500);
    f.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    // Row 1 becomes the only cell without a price; row 0 keeps the 19.99 it took from the item.
    f.Table()->item(1, 4)->setText(QString());
    auto *button = f.Table()->horizontalHeader()->findChildren<QPushButton *>().first();
    QSignalSpy changed(&f.page, &WareSkuPage::WareChangedSignal);
    ChooseMenuEntry(QStringLiteral("应用到所有未填sku"));
    // The header field is still empty, so there is nothing to apply and no change is reported.
    button->click();
    QCOMPARE(changed.size(), 0);
    f.HeaderField("SkuEditHeaderPriceEdit")->setText(QStringLiteral("9.90"));
    ChooseMenuEntry(QStringLiteral("应用到所有未填sku"));
    button->click();
    QCOMPARE(f.Table()->item(0, 4)->text(), QStringLiteral("19.99"));
    QCOMPARE(f.Table()->item(1, 4)->text(), QStringLiteral("9.90"));
    // One signal for the whole action. The spy was attached after the cell was emptied, so that
    // edit is not counted.
    QCOMPARE(changed.size(), 1);
}

void tst_WareSkuPage::hiddenStockIsStillChecked()
{
    SetUserType(1);
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeS});
    // The user can't see this column for type 1, but saving checks it all the same.
    f.Table()->item(0, 3)->setText(QString());
    QStringList errors;
    QVERIFY(!f.page.SaveWareData(errors));
    QCOMPARE(errors, QStringList{"SKU属性库存不能为空！"});
}

void tst_WareSkuPage::refusedAliasFallsBackToTheName()
{
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kBlue, kSizeS});
    QLineEdit *alias = f.Box(kBlue)->AliasEditor();
    alias->setText(QStringLiteral("红"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // setText does not emit editingFinished, so the test sends it to have the alias checked.
    emit alias->editingFinished();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join(QLatin1Char('\n')).contains(QStringLiteral("别名已经存在")));
    // 红 is already the name of another value, so the field returns to the value's own name.
    QCOMPARE(alias->text(), QStringLiteral("蓝"));
    alias->setText(QStringLiteral("深蓝"));
    emit alias->editingFinished();
    QCOMPARE(f.Rows(), (QStringList{"红-S", "深蓝-S"}));
    alias->setText(QString());
    emit alias->editingFinished();
    // An emptied alias also falls back to the name.
    QCOMPARE(alias->text(), QStringLiteral("蓝"));
}

void tst_WareSkuPage::unchangedPageSavesNothing()
{
    SkuPageFixture f(CategoryFixture::SkuCid, {Sku(QStringLiteral("1201:41013^1200:41004"), 0)});
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&f.ware));
    QVERIFY(f.page.SetWareData(&f.ware));
    QStringList errors;
    QVERIFY(f.page.SaveWareData(errors));
    QVERIFY(errors.isEmpty());
    // Nothing was ticked by hand, so the save leaves the loaded SKU list and its row as they were.
    QCOMPARE(f.ware.SkuList().size(), 1);
    QCOMPARE(m_env.Scalar("Ware", "SELECT COUNT(*) FROM ware_sku WHERE client_id='{sku-page}'").toInt(), 1);
}

void tst_WareSkuPage::checkedValuesAreSaved()
{
    // The queries below name no item for ware_sku, so rows left by other tests would be read as
    // well.
    QVERIFY(m_env.Exec("Ware", "DELETE FROM ware_sku"));
    SkuPageFixture f(CategoryFixture::SkuCid);
    QVERIFY(f.page.SetWareData(&f.ware));
    f.Check({kRed, kSizeS});
    f.Table()->item(0, 4)->setText(QStringLiteral("19.99"));
    WareEditSave save;
    QStringList errors;
    QVERIFY(f.page.SaveWareData(errors));
    QVERIFY(save.Store(&f.ware, QString()));
    // 19.99 in the cell is stored in hundredths as 1999.
    QCOMPARE(m_env.Scalar("Ware", "SELECT qx_price FROM ware_sku").toLongLong(), 1999);
    // Every ticked value is written as attribute:value:name, with its own name where no alias was
    // typed.
    QCOMPARE(m_env.Scalar("Ware", "SELECT property_alias FROM ware_data WHERE client_id='{sku-page}'").toString(),
             QStringLiteral("1201:41011:红^1200:41001:S"));
}

// The editor hands the checked colours to its images page, at load and on every check.
void tst_WareSkuPage::checkedColoursReachTheImagesPage()
{
    QVERIFY(m_env.Exec("Ware", "DELETE FROM ware_sku"));
    SkuPageFixture f(CategoryFixture::SkuCid, {Sku(QStringLiteral("1201:41011^1200:41001"), 0)});
    // The fixture serves only to write the item; the editor loads it again by its client id.
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&f.ware));
    Zentrova::ware::WareEditerWidget editor;
    QVERIFY(editor.SetWare(f.ware.GetClientId(), Zentrova::ware::WareEditerWidget::EDIT_WARE, false));
    auto *combo = editor.findChild<Zentrova::ware::WareImgsPage *>()->findChild<QComboBox *>();
    const auto texts = [combo] {
        QStringList items;
        // Entry 0 is the prompt of the images page and not a colour.
        for (int i = 1; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    };
    QCOMPARE(texts(), QStringList{"红"});
    for (EditCheckbox *box : editor.findChildren<EditCheckbox *>()) {
        if (box->ValueId() == kBlue)
            box->setChecked(true);
    }
    QCOMPARE(texts(), (QStringList{"红", "蓝"}));
}

QTEST_MAIN(tst_WareSkuPage)
#include "tst_WareSkuPage.moc"

/*
 * Checks which attribute controls SpecialAttrWidget offers for an account type, and how it carries
 * an item's values into them and back. The account type sits in the UserInfo singleton and has to
 * be set before a panel is built; cleanup resets it after each case. Most cases go through
 * ShownItem, which pairs a panel with a fully set item, then change controls, save, and compare
 * the item's fields and the error texts. The name lists at the top are the expected values, each
 * wider list built on the narrower one.
 */
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/SpecialAttrWidget.h"
#include "WarePlugin/core/UserInfo.h"
#include "support/NamedChild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Zentrova::test::NamedChild;
using Zentrova::ware::SpecialAttrWidget;
using Zentrova::ware::UserInfo;
using Zentrova::ware::entity::WareDataEntity;

namespace {

// Object names of the child controls. The order matters, because Visible keeps it and the results
// are compared as lists.
const QStringList kInvoice{"m_pInvoiceLbl", "m_pis_can_vatCheck"};
const QStringList kThree =
    kInvoice + QStringList{"m_pPayTypeLbl", "m_pis_pay_firstCheck", "m_pLiquidLbl", "m_pis_special_wetCheck"};
// The serial number label and box are left out: the panel is expected to keep them hidden, and
// controlsPerAccountType asks for them separately.
const QStringList kAll = kThree
                         + QStringList{
                             "m_pAbroadLbl",
                             "m_pis_importedCheck",
                             "m_pis_shelf_lifeCheck",
                             "m_pshelf_life_daysEdit",
                             "m_pQualityLbl",
                             "m_pEleEquipLbl",
                             "m_pis_appliances_cardCheck",
                             "m_pWareTypeLbl",
                             "m_pware_big_small_modelCombo",
                             "m_pHealthLbl",
                             "m_pis_health_productCheck",
                             "m_pPackageLbl",
                             "m_pware_pack_typeCombo",
                         };
// Property names of the item. BoxesOf derives the check box names from them, so is_can_vat becomes
// m_pis_can_vatCheck.
const QStringList kThreeFields{"is_can_vat", "is_pay_first", "is_special_wet"};
const QStringList kAllFields =
    kThreeFields + QStringList{"is_imported", "is_health_product", "is_appliances_card", "is_shelf_life"};

// Replaces the whole user info with a default one in which just the type is set. Panels built
// afterwards are the ones meant to follow it.
void UseAccountType(int type)
{
    Zentrova::core::plugin::PLUGIN_USER_INFO info;
    info.model = type;
    UserInfo::Instance()->SetUserInfo(info);
}

// Every flag set, a shelf life of 30 days, a size class and a package type.
void FillEverything(WareDataEntity &ware)
{
    // is_serial_no is set too, so that a save which wrongly clears it is noticed. The names must
    // match declared properties, since setProperty with an unknown name merely adds a dynamic one.
    for (const QString &field : kAllFields + QStringList{"is_serial_no"})
        ware.setProperty(field.toLatin1().constData(), true);
    ware.SetShelfLifeDays(30);
    // Codes, not list positions; package type 2 is expected to show as 易碎品.
    ware.SetWareBigSmallModel(3);
    ware.SetWarePackType(2);
}

// A panel of an account type and an item with everything set, which Load shows.
struct ShownItem
{
    // Static, so it can run in the initializer list, where the type has to be set before the
    // panel's constructor runs.
    static std::unique_ptr<SpecialAttrWidget> PanelOf(int type)
    {
        UseAccountType(type);
        return std::make_unique<SpecialAttrWidget>();
    }

    // Fills the item but does not load it, so a case can still change single values before calling
    // Load.
    explicit ShownItem(int type)
        : panel(PanelOf(type))
    {
        FillEverything(ware);
    }

    void Load() { panel->SetWareData(&ware); }

    // Members are destroyed in reverse order, so the panel goes before this item.
    WareDataEntity ware;
    std::unique_ptr<SpecialAttrWidget> panel;
};

// The panel must already be shown, as isVisible is false for children of a hidden window. A
// control that does not exist counts as not visible, so the result cannot tell the two apart.
QStringList Visible(SpecialAttrWidget &panel, const QStringList &names)
{
    QStringList visible;
    for (const QString &name : names) {
        auto *widget = panel.findChild<QWidget *>(name);
        if (widget && widget->isVisible())
            visible << name;
    }
    return visible;
}

QStringList Checked(SpecialAttrWidget &panel)
{
    QStringList checked;
    for (QCheckBox *box : panel.findChildren<QCheckBox *>()) {
        if (box->isChecked())
            checked << box->objectName();
    }
    // Sorted because the order of findChildren follows the widget tree; BoxesOf sorts as well, so
    // the two lists can be compared.
    checked.sort();
    return checked;
}

QStringList BoxesOf(const QStringList &fields)
{
    QStringList boxes;
    for (const QString &field : fields)
        boxes << QStringLiteral("m_p%1Check").arg(field);
    boxes.sort();
    return boxes;
}

// Looks at is_serial_no besides the panel's fields, so a change to it shows up in the result.
QStringList FieldsSetTo(const WareDataEntity &ware, bool value)
{
    QStringList fields;
    for (const QString &field : kAllFields + QStringList{"is_serial_no"}) {
        if (ware.property(field.toLatin1().constData()).toBool() == value)
            fields << field;
    }
    return fields;
}

} // namespace

// The special attributes panel per account type, offscreen.
class tst_SpecialAttrWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void controlsPerAccountType_data();
    void controlsPerAccountType();
    void loadedAndStoredPerAccountType_data();
    void loadedAndStoredPerAccountType();
    void nothingChosenPackageIsReportedAndStored();
    void shelfLifeDays_data();
    void shelfLifeDays();
    void uncheckedShelfLifeStoresMinusOne();
    void storedDaysOutOfRangeShowEmpty_data();
    void storedDaysOutOfRangeShowEmpty();
    void loadingReportsNoChange_data();
    void loadingReportsNoChange();
    void combosSelectTheStoredCodes();
};

// Qt Test calls this after each data row too, even a failed one, so no account type leaks into the
// next through the singleton.
void tst_SpecialAttrWidget::cleanup()
{
    UseAccountType(-1);
}

void tst_SpecialAttrWidget::controlsPerAccountType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<int>("packEntries");
    // The last column is the number of package entries. Types -1 and 3 show all controls but with
    // empty combo boxes; the lists are filled for type 1.
    QTest::newRow("0") << 0 << kInvoice << 0;
    QTest::newRow("911") << 911 << kInvoice << 0;
    QTest::newRow("2") << 2 << kThree << 0;
    QTest::newRow("5") << 5 << kThree << 0;
    QTest::newRow("1") << 1 << kAll << 6;
    QTest::newRow("-1") << -1 << kAll << 0;
    QTest::newRow("3") << 3 << kAll << 0;
}

void tst_SpecialAttrWidget::controlsPerAccountType()
{
    QFETCH(int, type);
    QFETCH(QStringList, visible);
    QFETCH(int, packEntries);
    UseAccountType(type);
    SpecialAttrWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.objectName(), QStringLiteral("SpecialAttrWidget"));
    QCOMPARE(panel.title(), QStringLiteral("特殊属性"));
    QCOMPARE(Visible(panel, kAll + QStringList{"m_pSerialNoLbl", "m_pis_serial_noCheck"}), visible);
    // Counts boxes whether visible or not. The full panel has 7 boxes named in kAll plus the
    // hidden serial number box, so 8; the smaller panels have 1 or 3 and no hidden one.
    QCOMPARE(panel.findChildren<QCheckBox *>().size(),
             visible.filter("Check").size() + (visible.size() == kAll.size() ? 1 : 0));
    // The smaller panels may lack this combo box, and then there is nothing to count. Where it
    // exists, both combo boxes are either filled or empty together.
    if (auto *pack = panel.findChild<QComboBox *>("m_pware_pack_typeCombo")) {
        QCOMPARE(pack->count(), packEntries);
        QCOMPARE(panel.findChild<QComboBox *>("m_pware_big_small_modelCombo")->count(), packEntries ? 9 : 0);
    }
}

void tst_SpecialAttrWidget::loadedAndStoredPerAccountType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("0") << 0 << QStringList{"is_can_vat"};
    QTest::newRow("911") << 911 << QStringList{"is_can_vat"};
    QTest::newRow("2") << 2 << kThreeFields;
    QTest::newRow("5") << 5 << kThreeFields;
    QTest::newRow("1") << 1 << kAllFields;
    // Types -1 and 3 show every control, yet load and store just the three basic fields.
    QTest::newRow("-1") << -1 << kThreeFields;
    QTest::newRow("3") << 3 << kThreeFields;
}

// An item with every flag set shows the type's fields checked; with every
// box unchecked, a save clears those fields and no other.
void tst_SpecialAttrWidget::loadedAndStoredPerAccountType()
{
    QFETCH(int, type);
    QFETCH(QStringList, fields);
    ShownItem shown(type);
    shown.Load();
    SpecialAttrWidget &panel = *shown.panel;
    WareDataEntity &ware = shown.ware;
    QCOMPARE(Checked(panel), BoxesOf(fields));
    // Unchecks the boxes outside the type's fields as well; saving must still leave those fields
    // true. For type 1 this also turns the shelf life off, so no days are demanded by the save.
    for (QCheckBox *box : panel.findChildren<QCheckBox *>())
        box->setChecked(false);
    QStringList errors;
    QVERIFY(panel.SaveWareData(errors));
    QVERIFY(errors.isEmpty());
    // The item started with every flag true, so whatever is false now was cleared by the save.
    // is_serial_no is in no expected list and therefore has to stay true.
    QStringList cleared = FieldsSetTo(ware, false);
    cleared.sort();
    QStringList expected = fields;
    expected.sort();
    QCOMPARE(cleared, expected);
}

void tst_SpecialAttrWidget::nothingChosenPackageIsReportedAndStored()
{
    ShownItem shown(1);
    shown.Load();
    SpecialAttrWidget &panel = *shown.panel;
    WareDataEntity &ware = shown.ware;
    auto *pack = NamedChild<QComboBox>(panel, "m_pware_pack_typeCombo");
    QCOMPARE(pack->currentText(), QStringLiteral("易碎品"));
    // Entry 0 is the prompt 请选择, which counts as no choice.
    pack->setCurrentIndex(0);
    QCOMPARE(pack->currentText(), QStringLiteral("请选择"));
    QStringList errors;
    // A false result does not mean that nothing was written: the package type goes from 2 to 0
    // while the size class keeps its 3.
    QVERIFY(!panel.SaveWareData(errors));
    QCOMPARE(errors, QStringList{"未选择商品包装"});
    QCOMPARE(ware.GetWarePackType(), qint16(0));
    QCOMPARE(ware.GetWareBigSmallModel(), qint16(3));
}

void tst_SpecialAttrWidget::shelfLifeDays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("stored");
    const QString none;
    const QString empty = QStringLiteral("保质期不能为空！");
    // With the days missing, the save fails and the item keeps the 30 it was filled with.
    QTest::newRow("nothing") << none << none << empty << 30;
    // A leading zero is refused while typing, so the edit stays empty and the outcome is the same
    // as for nothing typed.
    QTest::newRow("a zero") << QString("0") << none << empty << 30;
    QTest::newRow("ten") << QString("10") << QString("10") << none << 10;
    // The edit takes four digits at most: the 5 is dropped and 1234 is stored.
    QTest::newRow("five digits") << QString("12345") << QString("1234") << none << 1234;
    QTest::newRow("letters") << QString("7d") << QString("7") << none << 7;
}

void tst_SpecialAttrWidget::shelfLifeDays()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, error);
    QFETCH(int, stored);
    ShownItem shown(1);
    shown.Load();
    SpecialAttrWidget &panel = *shown.panel;
    WareDataEntity &ware = shown.ware;
    auto *days = NamedChild<QLineEdit>(panel, "m_pshelf_life_daysEdit");
    QVERIFY(days->isEnabled());
    // Loading put 30 into the edit, and the typed keys would otherwise be added to it.
    days->clear();
    // Sent as key presses, so the edit can refuse single characters: of 7d only the 7 is kept.
    QTest::keyClicks(days, typed);
    QCOMPARE(days->text(), kept);
    QStringList errors;
    QCOMPARE(panel.SaveWareData(errors), error.isEmpty());
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(ware.GetShelfLifeDays(), stored);
}

void tst_SpecialAttrWidget::uncheckedShelfLifeStoresMinusOne()
{
    ShownItem shown(1);
    shown.Load();
    SpecialAttrWidget &panel = *shown.panel;
    WareDataEntity &ware = shown.ware;
    QSignalSpy changed(&panel, &SpecialAttrWidget::DataChangedSignal);
    NamedChild<QCheckBox>(panel, "m_pis_shelf_lifeCheck")->setChecked(false);
    auto *days = NamedChild<QLineEdit>(panel, "m_pshelf_life_daysEdit");
    QVERIFY(!days->isEnabled());
    QVERIFY(days->text().isEmpty());
    // At least one, because unchecking also empties the days edit and may be reported more than
    // once.
    QVERIFY(changed.count() >= 1);
    QStringList errors;
    QVERIFY(panel.SaveWareData(errors));
    QVERIFY(!ware.GetIsShelfLife());
    // -1 stands for no shelf life in the item, and the empty edit is no error while the box is
    // unchecked.
    QCOMPARE(ware.GetShelfLifeDays(), -1);
    NamedChild<QCheckBox>(panel, "m_pis_shelf_lifeCheck")->setChecked(true);
    QVERIFY(days->isEnabled());
}

void tst_SpecialAttrWidget::storedDaysOutOfRangeShowEmpty_data()
{
    QTest::addColumn<int>("days");
    // The values lie just outside what the edit accepts: 10000 has five digits, and 0 and -1 are
    // below the first valid day.
    QTest::newRow("10000") << 10000;
    QTest::newRow("-1") << -1;
    QTest::newRow("0") << 0;
}

void tst_SpecialAttrWidget::storedDaysOutOfRangeShowEmpty()
{
    QFETCH(int, days);
    ShownItem shown(1);
    // Overrides the 30 days before loading. The shelf life flag stays set, which is why the edit
    // is expected to be enabled though empty.
    shown.ware.SetShelfLifeDays(days);
    shown.Load();
    auto *edit = NamedChild<QLineEdit>(*shown.panel, "m_pshelf_life_daysEdit");
    QVERIFY(edit->isEnabled());
    QVERIFY(edit->text().isEmpty());
}

void tst_SpecialAttrWidget::loadingReportsNoChange_data()
{
    QTest::addColumn<bool>("firstShelfLife");
    QTest::addColumn<bool>("secondShelfLife");
    // The rows cover the box being switched off, switched on and left alone by the second load, as
    // a toggled box could report a change by itself.
    QTest::newRow("set, then not") << true << false;
    QTest::newRow("not, then set") << false << true;
    QTest::newRow("set twice") << true << true;
}

void tst_SpecialAttrWidget::loadingReportsNoChange()
{
    QFETCH(bool, firstShelfLife);
    QFETCH(bool, secondShelfLife);
    ShownItem shown(1);
    shown.ware.SetIsShelfLife(firstShelfLife);
    shown.Load();
    SpecialAttrWidget &panel = *shown.panel;
    WareDataEntity second;
    second.SetIsShelfLife(secondShelfLife);
    second.SetShelfLifeDays(400);
    second.SetWarePackType(5);
    // Created after the first load, so it counts only what the second one emits.
    QSignalSpy changed(&panel, &SpecialAttrWidget::DataChangedSignal);
    panel.SetWareData(&second);
    QCOMPARE(changed.count(), 0);
    // The 400 days appear only if the second item has the flag set; otherwise the edit is blank
    // despite the stored number.
    QCOMPARE(NamedChild<QLineEdit>(panel, "m_pshelf_life_daysEdit")->text(),
             secondShelfLife ? QStringLiteral("400") : QString());
    // One change by hand must give exactly one signal, which shows that the zero above was not due
    // to signals staying blocked after loading.
    NamedChild<QCheckBox>(panel, "m_pis_importedCheck")->setChecked(true);
    QCOMPARE(changed.count(), 1);
}

void tst_SpecialAttrWidget::combosSelectTheStoredCodes()
{
    UseAccountType(1);
    SpecialAttrWidget panel;
    WareDataEntity ware;
    ware.SetWareBigSmallModel(8);
    // 9 matches no package entry, so nothing is selected (index -1) rather than the prompt at
    // index 0, while size code 8 is found.
    ware.SetWarePackType(9);
    panel.SetWareData(&ware);
    QCOMPARE(NamedChild<QComboBox>(panel, "m_pware_big_small_modelCombo")->currentText(), QStringLiteral("超小件"));
    QCOMPARE(NamedChild<QComboBox>(panel, "m_pware_pack_typeCombo")->currentIndex(), -1);
    QStringList errors;
    // No selection is refused just like the prompt, and the unknown 9 is replaced by 0 in the
    // item; the size code stays 8.
    QVERIFY(!panel.SaveWareData(errors));
    QCOMPARE(ware.GetWarePackType(), qint16(0));
    QCOMPARE(ware.GetWareBigSmallModel(), qint16(8));
}

QTEST_MAIN(tst_SpecialAttrWidget)
#include "tst_SpecialAttrWidget.moc"

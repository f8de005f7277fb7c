/*
 * Builds a fixed-size search form in code and turns its contents into one query. The constructor
 * creates the widgets first, then fits limits, status values, date fields and the account's stock
 * rule to them, and wires the buttons last. The two category fields are read-only: their pickers
 * write the name as text and the id as a dynamic property on the same edit. A search copies the
 * widgets into an AdvanceSearchFields value, has its ranges checked, and then either shows the
 * error and stays open, or emits the built query and accepts the surrounding dialog.
 */
#include "WarePlugin/widgets/AdvanceSearchWidget.h"

#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/widgets/PickMarketCategory.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

const int kAdvanceStatisticCategory = 1;
const int kAdvanceStatisticSearch = 208004;
const int kAdvanceStocklessModel = 1;
// Plain fields cover grid columns 1 to 4, the same width as a picker row, whose edit takes two
// columns and whose two buttons take one each.
const int kAdvanceSpanToEnd = 4;
// The pick and clear slots write under these keys and Fields reads them. A key that differs
// between writer and reader gives no error, just an invalid QVariant that converts to 0 or an
// empty string.
const char kAdvanceCidProperty[] = "cid";
const char kAdvanceShopProperty[] = "shop_categorys";

// The parent has to own the validator, because QLineEdit::setValidator does not take ownership.
// QRegularExpressionValidator matches the whole input, so a pattern without ^ and $ is as strict
// as one with them.
QValidator *AdvanceValidator(const QString &pattern, QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

} // namespace

// BuildForm must come first: the later steps dereference the widget pointers, which are null until
// it has run.
AdvanceSearchWidget::AdvanceSearchWidget(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    // Qt can carry a WareQuery through a queued connection only when the type is registered, so
    // this is done before anyone can receive the search signal.
    qRegisterMetaType<WareQuery>();
    BuildForm();
    SetLimitsAndValidators();
    FillStatusBox();
    PrepareDateFields();
    ApplyAccountRule();
    Connect();
}

void AdvanceSearchWidget::BuildForm()
{
    setObjectName(QStringLiteral("AdvanceSearchWidget"));
    setFixedSize(418, 390);
    setWindowTitle(tr("高级搜索"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(6);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(6);
    BuildGrid(grid);
    outer->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(SearchBtn = new QPushButton(tr("查询"), this));
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    buttons->addWidget(CancelBtn = new QPushButton(tr("关闭"), this));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    outer->addLayout(buttons);
    // Mouse tracking is set per widget and is not inherited. The loop therefore runs after the
    // last child has been created, and the form needs its own call because findChildren does not
    // return the form itself.
    for (QWidget *child : findChildren<QWidget *>())
        child->setMouseTracking(true);
    setMouseTracking(true);
    // Needs every input and both bottom buttons to exist, hence the last step.
    SetTabOrder();
}

void AdvanceSearchWidget::BuildGrid(QGridLayout *grid)
{
    grid->addWidget(NewLabel("label_2", tr("商品名称")), 0, 0);
    grid->addWidget(WareNameEdit = NewEdit("WareNameEdit"), 0, 1, 1, kAdvanceSpanToEnd);
    grid->addWidget(NewLabel("label_6", tr("商品编号")), 1, 0);
    grid->addWidget(WareIdEdit = NewEdit("WareIdEdit"), 1, 1, 1, kAdvanceSpanToEnd);
    grid->addWidget(NewLabel("label_3", tr("商品货号")), 2, 0);
    grid->addWidget(ItemNumEdit = NewEdit("ItemNumEdit"), 2, 1, 1, kAdvanceSpanToEnd);
    // C++ does not fix the order in which these arguments are evaluated, so the widgets of a
    // picker row may be created in any order. The tab order must not rely on creation order, and
    // SetTabOrder states it explicitly.
    AddPickerRow(grid, 3, NewLabel("label_4", tr("岚港分类")), QxCategoryEdit = NewEdit("QxCategoryEdit"),
                 SelectQxCategoryBtn = NewSmallButton("SelectQxCategoryBtn", tr("..."), tr("选择")),
                 ClearQxCategoryBtn = NewSmallButton("ClearQxCategoryBtn", tr("X"), tr("清空")));
    AddPickerRow(grid, 4, NewLabel("label_5", tr("店内分类")), ShopCategoryEdit = NewEdit("ShopCategoryEdit"),
                 SelectShopCategoryBtn = NewSmallButton("SelectShopCategoryBtn", tr("..."), tr("选择")),
                 ClearShopCategoryBtn = NewSmallButton("ClearShopCategoryBtn", tr("X"), tr("清空")));
    grid->addWidget(NewLabel("label_7", tr("SKU编号")), 5, 0);
    grid->addWidget(SKUIDEdit = NewEdit("SKUIDEdit"), 5, 1, 1, kAdvanceSpanToEnd);
    grid->addWidget(NewLabel("label_8", tr("商品状态")), 6, 0);
    grid->addWidget(WareStateComb = new QComboBox(this), 6, 1, 1, kAdvanceSpanToEnd);
    WareStateComb->setObjectName(QStringLiteral("WareStateComb"));
    grid->addWidget(NewLabel("label_9", tr("上架时间")), 7, 0);
    OnLineTime1 = new core::ui::QueryDateTimeEdit(this);
    OnLineTime1->setObjectName(QStringLiteral("OnLineTime1"));
    OnLineTime2 = new core::ui::QueryDateTimeEdit(this);
    OnLineTime2->setObjectName(QStringLiteral("OnLineTime2"));
    grid->addLayout(RangeRow("horizontalLayout_6", OnLineTime1, NewLabel("label_12", tr("-")), OnLineTime2), 7, 1, 1,
                    kAdvanceSpanToEnd);
    grid->addWidget(NewLabel("label_10", tr("岚港价")), 8, 0);
    grid->addLayout(RangeRow("horizontalLayout_7", QxPriceEdit1 = NewEdit("QxPriceEdit1"), NewLabel("label_14", tr("-")),
                             QxPriceEdit2 = NewEdit("QxPriceEdit2")),
                    8, 1, 1, kAdvanceSpanToEnd);
    grid->addWidget(NewLabel("label_11", tr("商品库存")), 9, 0);
    grid->addLayout(RangeRow("horizontalLayout_8", WareStockEdit1 = NewEdit("WareStockEdit1"),
                             NewLabel("label_13", tr("-")), WareStockEdit2 = NewEdit("WareStockEdit2")),
                    9, 1, 1, kAdvanceSpanToEnd);
}

// The edit is read-only so that its text can change through the pick and clear slots alone. Typed
// text would no longer match the id stored on the edit.
void AdvanceSearchWidget::AddPickerRow(QGridLayout *grid, int row, QLabel *label, QLineEdit *edit,
                                       QPushButton *select, QPushButton *clear)
{
    edit->setReadOnly(true);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
    grid->addWidget(select, row, 3);
    grid->addWidget(clear, row, 4);
}

// The returned layout has no parent yet; the caller's addLayout gives it one. The widgets already
// belong to the form, so the row merely positions them.
QHBoxLayout *AdvanceSearchWidget::RangeRow(const char *layoutName, QWidget *first, QLabel *dash, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(layoutName));
    row->addWidget(first);
    row->addWidget(dash);
    row->addWidget(second);
    return row;
}

// The object name is more than a label for debugging: ApplyAccountRule finds the stock labels by
// it, since no member points to them.
QLabel *AdvanceSearchWidget::NewLabel(const char *objectName, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

QLineEdit *AdvanceSearchWidget::NewEdit(const char *objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

QPushButton *AdvanceSearchWidget::NewSmallButton(const char *objectName, const QString &text, const QString &tip)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(tip);
    // As narrow as the form was drawn, as high as the skin's font needs.
    button->setFixedWidth(30);
    return button;
}

void AdvanceSearchWidget::SetLimitsAndValidators()
{
    WareNameEdit->setMaxLength(45);
    ItemNumEdit->setMaxLength(50);
    // Exactly ten digits are acceptable. Fewer, or none, count as intermediate: they can be typed,
    // but the edit does not emit returnPressed for them. An eleventh digit is refused.
    for (QLineEdit *number : {WareIdEdit, SKUIDEdit})
        number->setValidator(AdvanceValidator(QStringLiteral("[0-9]{10}"), number));
    // Up to nine digits without a leading zero, or a single 0, then optionally a point with at
    // most two decimals. "12.50", ".5", "0." and an empty field pass; "012" and "1.234" are
    // refused while typing.
    for (QLineEdit *price : {QxPriceEdit1, QxPriceEdit2})
        price->setValidator(AdvanceValidator(QStringLiteral("^(([1-9][0-9]{0,8})|0)?(\\.[0-9]{0,2})?$"), price));
}

// The number beside each text is what Fields reads through currentData, so entries can be
// reordered or translated without changing the search. The first entry added becomes the current
// one, which makes -1 the initial value.
void AdvanceSearchWidget::FillStatusBox()
{
    WareStateComb->addItem(tr("请选择"), -1);
    WareStateComb->addItem(tr("在售商品"), 0);
    WareStateComb->addItem(tr("待售商品"), 1);
    WareStateComb->addItem(tr("本地仓库商品"), 2);
}

void AdvanceSearchWidget::PrepareDateFields()
{
    for (core::ui::QueryDateTimeEdit *field : {OnLineTime1, OnLineTime2}) {
        field->setCalendarPopup(true);
        field->SetDateRange(0, 0);
    }
}

// Decides both whether the stock row is shown and what Fields reports as withStock, so form and
// query follow the same rule.
bool AdvanceSearchWidget::WithStock() const
{
    return UserInfo::Instance()->GetUserType() != kAdvanceStocklessModel;
}

// Merchants who keep no stock see no stock row at all.
void AdvanceSearchWidget::ApplyAccountRule()
{
    if (!WithStock()) {
        // The names must match those given in BuildGrid: findChild returns null for an unknown
        // name and the hide call would then dereference it. The hidden edits still exist, so
        // Fields can read them and gets empty texts.
        for (const char *name : {"label_11", "WareStockEdit1", "label_13", "WareStockEdit2"})
            findChild<QWidget *>(QLatin1String(name))->hide();
        return;
    }
    // Accepts 0 to 999999999 without leading zeros: "0" and "120" pass, "007" does not.
    for (QLineEdit *stock : {WareStockEdit1, WareStockEdit2})
        stock->setValidator(AdvanceValidator(QStringLiteral("^([1-9][0-9]{0,8}|0)$"), stock));
}

void AdvanceSearchWidget::SetTabOrder()
{
    const QList<QWidget *> order = {WareNameEdit, WareIdEdit, ItemNumEdit, QxCategoryEdit, SelectQxCategoryBtn,
                                    ShopCategoryEdit, SelectShopCategoryBtn, SKUIDEdit, WareStateComb, OnLineTime1,
                                    OnLineTime2, QxPriceEdit1, QxPriceEdit2, WareStockEdit1, WareStockEdit2,
                                    SearchBtn, CancelBtn};
    // Each call places the second widget directly after the first, so the pairs must run front to
    // back: name to id, then id to item number, and so on. Starting at 1 keeps i - 1 valid.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// Return in a number field searches only with ten digits: the validator
// holds back returnPressed until then.
void AdvanceSearchWidget::Connect()
{
    connect(CancelBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnClose);
    connect(SearchBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnSearch);
    connect(SelectQxCategoryBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnSelectQxCategory);
    connect(SelectShopCategoryBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnSelectShopCategory);
    connect(ClearQxCategoryBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnClearQxCategory);
    connect(ClearShopCategoryBtn, &QPushButton::clicked, this, &AdvanceSearchWidget::OnClearShopCategory);
    for (QLineEdit *edit : {WareNameEdit, WareIdEdit, ItemNumEdit, SKUIDEdit})
        connect(edit, &QLineEdit::returnPressed, this, &AdvanceSearchWidget::OnSearch);
}

// Copies the widgets as they stand and validates nothing; OnSearch passes the result on to
// CheckRanges.
AdvanceSearchFields AdvanceSearchWidget::Fields() const
{
    AdvanceSearchFields fields;
    fields.title = WareNameEdit->text();
    fields.wareId = WareIdEdit->text();
    fields.itemNum = ItemNumEdit->text();
    fields.qxCategory = QxCategoryEdit->text();
    // Before any category has been picked the property does not exist. The invalid QVariant then
    // yields cid 0 here and an empty string for the shop ids below.
    fields.cid = QxCategoryEdit->property(kAdvanceCidProperty).toLongLong();
    fields.shopCategory = ShopCategoryEdit->text();
    fields.shopCategorys = ShopCategoryEdit->property(kAdvanceShopProperty).toString();
    fields.skuId = SKUIDEdit->text();
    fields.listingStatus = WareStateComb->currentData().toInt();
    // A blank date field becomes a null QDateTime, so an open end of the range can be told from a
    // real time.
    fields.onlineFrom = OnLineTime1->IsBlank() ? QDateTime() : OnLineTime1->dateTime();
    fields.onlineTo = OnLineTime2->IsBlank() ? QDateTime() : OnLineTime2->dateTime();
    fields.priceFrom = QxPriceEdit1->text();
    fields.priceTo = QxPriceEdit2->text();
    fields.withStock = WithStock();
    fields.stockFrom = WareStockEdit1->text();
    fields.stockTo = WareStockEdit2->text();
    return fields;
}

void AdvanceSearchWidget::OnClose()
{
    core::ui::CloseParentDialog(this);
}

// A range error returns before anything is counted or emitted, and the form stays open with its
// input intact. Otherwise the query goes out before the dialog is accepted.
void AdvanceSearchWidget::OnSearch()
{
    const AdvanceSearchFields fields = Fields();
    const AdvanceSearchQuery::RangeError error = AdvanceSearchQuery::CheckRanges(fields);
    if (error != AdvanceSearchQuery::NoRangeError) {
        ShowRangeError(error);
        return;
    }
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kAdvanceStatisticCategory, kAdvanceStatisticSearch, 1);
    emit AdvanceSearchSignal(AdvanceSearchQuery::Build(fields));
    core::ui::AcceptParentDialog(this);
}

void AdvanceSearchWidget::ShowRangeError(AdvanceSearchQuery::RangeError error)
{
    // Stock is the default case, so any error that is neither time nor price is reported as a
    // stock error. A new RangeError value needs its own branch here.
    QString text = tr("终止库存需大于开始库存");
    QWidget *start = WareStockEdit1;
    if (error == AdvanceSearchQuery::TimeRangeError) {
        text = tr("终止时间需大于开始时间");
        start = OnLineTime1;
    } else if (error == AdvanceSearchQuery::PriceRangeError) {
        text = tr("终止价格需大于开始价格");
        start = QxPriceEdit1;
    }
    core::ui::ShowAppMsgBox(text, this);
    // Focus moves to the start field of the failing range, where the user can correct it.
    start->setFocus();
}

// A cancelled choice leaves the field and its id as they were.
void AdvanceSearchWidget::OnSelectQxCategory()
{
    QString name;
    qint64 cid = 0;
    if (!PickMarketCategory(this, name, cid))
        return;
    // Name and id have to change together; otherwise Fields would hand over the new name with the
    // old id.
    QxCategoryEdit->setText(name);
    QxCategoryEdit->setProperty(kAdvanceCidProperty, cid);
}

// One shop category at most, none preselected; an accepted choice is taken
// as it comes, also when empty.
void AdvanceSearchWidget::OnSelectShopCategory()
{
    core::ui::BaseDialog<SellerCategoryDlg> dialog(this);
    if (!dialog.Content())
        return;
    dialog.Content()->SetSellerCats(QString(), 1);
    // Any result but 1 leaves before the edit is touched, so an earlier choice survives. The names
    // and ids below are read while the dialog object is still alive on the stack.
    if (dialog.exec() != 1)
        return;
    ShopCategoryEdit->setText(dialog.Content()->GetSelectedNames());
    ShopCategoryEdit->setProperty(kAdvanceShopProperty, dialog.Content()->GetSelectedIds());
}

void AdvanceSearchWidget::OnClearQxCategory()
{
    QxCategoryEdit->clear();
    // A cid of 0 reads the same in Fields as a category that was never picked.
    QxCategoryEdit->setProperty(kAdvanceCidProperty, 0);
}

void AdvanceSearchWidget::OnClearShopCategory()
{
    ShopCategoryEdit->clear();
    ShopCategoryEdit->setProperty(kAdvanceShopProperty, 0);
}

} // namespace ware
} // namespace Zentrova

/*
 * Builds the two-row order search panel and turns what is entered into an OrderSearchCondition.
 * The constructor lays out the widgets; Initialize then fills the combos and connects the signals,
 * and has to run before the panel is used. The user type, read once at construction, decides what
 * two of the first-row combos hold, and filling, clearing and reading must agree on it.
 * SetOrderState adapts the time kinds to the state tab. BuildCondition collects both rows into
 * OrderSearchFields, checks the time range and builds the condition.
 */
#include "TradePlugin/search/AdvancedSearchDialog.h"

#include "TradePlugin/core/UserInfo.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// The data of the state combo's first item, so GetSelectedState returns 11 while no state is
// chosen.
const int kSearchNoState = 11;
const int kSearchFinishedState = 10;
const int kSearchOverseasType = 911;
const QString kSearchChoose = QStringLiteral("请选择");
const QString kSearchFullFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

// One combo entry: the source text to translate and the value stored as item data. The first entry
// of each table stands for no choice, which ChosenSearchData tells by its index, not by the -1.
struct SearchComboItem
{
    const char *text;
    int data;
};

const SearchComboItem kSearchPayTypes[] = {{"请选择", -1}, {"货到付款", 1}, {"邮局汇款", 2}, {"在线支付", 4},
                                {"公司转帐", 5}, {"银行卡转帐", 6}, {"校园自提", 150}};
const SearchComboItem kSearchReceipts[] = {{"所有", -1}, {"否", 0}, {"是", 1}};
const SearchComboItem kSearchPrintStates[] = {{"所有", -1}, {"未打印", 0}, {"已打印", 1}};
const char *const kSearchCentres[] = {"北京", "上海", "广州", "武汉", "成都", "沈阳", "西安"};

// The panel's texts, in the translation context of its form.
QString SearchText(const char *text)
{
    return QCoreApplication::translate("AdvancedSearch", text);
}

// The array's length is deduced, so a table can grow without a count to keep up. Clearing first
// lets a combo be filled again without doubled entries.
template <size_t N>
void FillSearchItems(QComboBox *combo, const SearchComboItem (&items)[N])
{
    combo->clear();
    for (const SearchComboItem &item : items)
        combo->addItem(SearchText(item.text), item.data);
    combo->setCurrentIndex(0);
}

// The item data of a combo moved off its first item; null on it.
QVariant ChosenSearchData(const QComboBox *combo)
{
    // An index of -1, nothing selected, gives null as well as 0 does.
    return combo->currentIndex() > 0 ? combo->currentData() : QVariant();
}

// The label has no parent yet; the panel becomes its owner when BuildForm adds the finished row to
// the layout.
QLabel *AddSearchLabel(QHBoxLayout *row, const char *name, const char *text, QWidget *buddy = nullptr)
{
    auto *label = Named(new QLabel(SearchText(text)), QLatin1String(name));
    label->setBuddy(buddy);
    row->addWidget(label);
    return label;
}

// A combo box's own minimum follows its longest item, which a fixed
// minimum would override and clip.
template <typename T>
T *AddSearchField(QHBoxLayout *row, const char *name, int minWidth, int maxWidth)
{
    // The receipt combo, 50 to 50, is fixed at 50 pixels. The payment combo, 60 to 100, gets only
    // the maximum, and its 60 goes unused.
    auto *field = Named(new T, QLatin1String(name));
    if (!qobject_cast<QComboBox *>(field) || minWidth == maxWidth)
        field->setMinimumWidth(minWidth);
    field->setMaximumWidth(maxWidth);
    row->addWidget(field);
    return field;
}

QPushButton *AddSearchButton(QHBoxLayout *row, const char *name, const char *text)
{
    auto *button = Named(new QPushButton(SearchText(text)), QLatin1String(name));
    // A click leaves the keyboard focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // Below the style's 80 px, which the first row has no room for at 1180 px.
    button->setMinimumWidth(56);
    row->addWidget(button);
    return button;
}

void SetSearchValidator(QWidget *field, const QString &pattern)
{
    // The field is the validator's parent and deletes it. A combo takes a validator only while it
    // is editable, so setEditable(true) has to come first.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(pattern), field);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setValidator(validator);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setValidator(validator);
}

// The state tab's second time kind, null for none; false when the tab leaves
// the combo as it was.
bool SecondTimeKind(int state, int userType, const char *&text)
{
    // State 2 gives "本地发货时间" for user type 911 and "本地出库时间" for the others; state 0 gives no
    // second kind. An unlisted state leaves text untouched, so the caller must look at the result
    // first.
    switch (state) {
    case 0: case 3: case 8: case 9:
        text = nullptr;
        return true;
    case 1: case 5: case 6: case 10:
        text = "本地出库时间";
        return true;
    case 2: case 7:
        text = userType == kSearchOverseasType ? "本地发货时间" : "本地出库时间";
        return true;
    default:
        return false;
    }
}

} // namespace

// The user type is copied here, so a later change in the user record does not reach a panel
// already made.
AdvancedSearchDialog::AdvancedSearchDialog(QWidget *parent, const QMap<QString, QVariant> &states)
    : QWidget(parent, Qt::FramelessWindowHint)
    , m_userType(UserInfo::Instance()->GetUserType())
    , m_states(states)
{
    BuildForm();
}

void AdvancedSearchDialog::BuildForm()
{
    setObjectName(QStringLiteral("AdvancedSearch"));
    resize(1180, 61);
    // Made on the panel itself, so adding the rows below gives their widgets the panel as parent.
    auto *rows = new QVBoxLayout(this);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setContentsMargins(10, 4, 0, 6);
    rows->addLayout(BuildFirstRow());
    rows->addLayout(BuildSecondRow());
}

QHBoxLayout *AdvancedSearchDialog::BuildFirstRow()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("Search_HLayout_2"));
    row->setSpacing(4);
    AddSearchLabel(row, "label_2", "   用户名");
    m_UserPin_Edit = AddSearchField<QLineEdit>(row, "m_UserPin_Edit", 70, 100);
    m_UserPin_Edit->setMaximumHeight(30);
    AddSearchLabel(row, "label", "订单编号");
    m_OrderId_Edit = AddSearchField<QLineEdit>(row, "m_OrderId_Edit", 70, 100);
    m_OrderId_Edit->setMaximumHeight(30);
    m_Time_Select = AddSearchField<QComboBox>(row, "m_Time_Select", 60, QWIDGETSIZE_MAX);
    BuildDateEdits(row);
    label_paytype = AddSearchLabel(row, "label_paytype", "支付方式");
    m_PayType_ComboBox = AddSearchField<QComboBox>(row, "m_PayType_ComboBox", 60, 100);
    label_DC = AddSearchLabel(row, "label_DC", "配送中心");
    m_DC_ComboBox = AddSearchField<QComboBox>(row, "m_DC_ComboBox", 60, 100);
    AddSearchLabel(row, "label_OrderStatus", "订单状态");
    m_OrderStatus_ComboBox = AddSearchField<QComboBox>(row, "m_OrderStatus_ComboBox", 60, 100);
    m_SearchBtn = AddSearchButton(row, "m_SearchBtn", "查询");
    m_RestoryBtn = AddSearchButton(row, "m_RestoryBtn", "还原");
    row->addStretch();
    return row;
}

void AdvancedSearchDialog::BuildDateEdits(QHBoxLayout *row)
{
    m_Start_TimeEdit = AddSearchField<core::ui::QueryDateTimeEdit>(row, "m_Start_TimeEdit", 0, 140);
    label_TimeSpan = AddSearchLabel(row, "label_TimeSpan", "至");
    m_End_TimeEdit = AddSearchField<core::ui::QueryDateTimeEdit>(row, "m_End_TimeEdit", 0, 140);
    for (core::ui::QueryDateTimeEdit *edit : {m_Start_TimeEdit, m_End_TimeEdit}) {
        edit->setCalendarPopup(true);
        edit->setSpecialValueText(QString());
    }
    // Holds until the time kind first changes, when OnSelectTimeComboBoxChanged sets a format of
    // its own.
    m_Start_TimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QHBoxLayout *AdvancedSearchDialog::BuildSecondRow()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    QLabel *name = AddSearchLabel(row, "label_customname", "客户姓名");
    m_lineEdit_CustomName = AddSearchField<QLineEdit>(row, "m_lineEdit_CustomName", 100, 100);
    QLabel *goods = AddSearchLabel(row, "label_productname", "商品名称");
    m_lineEdit_ProductName = AddSearchField<QLineEdit>(row, "m_lineEdit_ProductName", 0, QWIDGETSIZE_MAX);
    m_pAdvPayTypeLabel = AddSearchLabel(row, "m_pAdvPayTypeLabel", "支付方式");
    m_pAdvPayTypeComboBox = AddSearchField<QComboBox>(row, "m_pAdvPayTypeComboBox", 0, 150);
    QLabel *receipt = AddSearchLabel(row, "label_receipt", "是否开发票");
    m_Receipt_ComboBox = AddSearchField<QComboBox>(row, "m_Receipt_ComboBox", 50, 50);
    QLabel *slip = AddSearchLabel(row, "label_stockoutprint", "出库单打印状态");
    m_StockoutPrint_ComboBox = AddSearchField<QComboBox>(row, "m_StockoutPrint_ComboBox", 62, 62);
    QLabel *waybill = AddSearchLabel(row, "label_invoiceprint", "快递单打印状态");
    m_InvoicePrint_ComboBox = AddSearchField<QComboBox>(row, "m_InvoicePrint_ComboBox", 62, 62);
    AddSearchLabel(row, "label_awbno", "运单号");
    m_lineEdit_AwbNo = AddSearchField<QLineEdit>(row, "m_lineEdit_AwbNo", 0, QWIDGETSIZE_MAX);
    // The buddies are set at the end because each label is made before its field, to keep them in
    // order in the row.
    name->setBuddy(m_lineEdit_CustomName);
    goods->setBuddy(m_lineEdit_ProductName);
    m_pAdvPayTypeLabel->setBuddy(m_pAdvPayTypeComboBox);
    receipt->setBuddy(m_Receipt_ComboBox);
    slip->setBuddy(m_StockoutPrint_ComboBox);
    waybill->setBuddy(m_InvoicePrint_ComboBox);
    row->addStretch();
    return row;
}

// Call it once: a second call would connect the signals again, and one click would then start two
// searches.
void AdvancedSearchDialog::Initialize(bool hideSecondPayType)
{
    // A hidden second payment combo stays empty; ReadSecondRow skips it for being hidden.
    if (!hideSecondPayType)
        FillSearchItems(m_pAdvPayTypeComboBox, kSearchPayTypes);
    m_pAdvPayTypeComboBox->setHidden(hideSecondPayType);
    m_pAdvPayTypeLabel->setHidden(hideSecondPayType);
    InitCombos();
    // They show nothing until a day is picked.
    m_Start_TimeEdit->SetDateRange(0, 0);
    m_End_TimeEdit->SetDateRange(0, 0);
    // Connected last, so that filling the time combo above does not run its slot.
    ConnectSignals();
}

void AdvancedSearchDialog::ConnectSignals()
{
    // Qt 5 has this signal with an int and with a QString, so the overload must be named.
    connect(m_Time_Select, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AdvancedSearchDialog::OnSelectTimeComboBoxChanged);
    // A line edit reports Enter only while its validator accepts the text. The patterns set in
    // InitCombos accept an empty field, so Enter works there too.
    for (QLineEdit *edit :
         {m_UserPin_Edit, m_OrderId_Edit, m_lineEdit_CustomName, m_lineEdit_ProductName, m_lineEdit_AwbNo})
        connect(edit, &QLineEdit::returnPressed, this, &AdvancedSearchDialog::signalSearchBtnClicked);
    connect(m_SearchBtn, &QPushButton::clicked, this, &AdvancedSearchDialog::signalSearchBtnClicked);
    connect(m_RestoryBtn, &QPushButton::clicked, this, &AdvancedSearchDialog::signalRecoverBtnClicked);
}

// Qt 5's QRegularExpression takes "{,22}" literally, so the bounds are written out.
void AdvancedSearchDialog::InitCombos()
{
    m_lineEdit_CustomName->clear();
    m_lineEdit_ProductName->clear();
    FillSearchItems(m_Receipt_ComboBox, kSearchReceipts);
    FillSearchItems(m_StockoutPrint_ComboBox, kSearchPrintStates);
    FillSearchItems(m_InvoicePrint_ComboBox, kSearchPrintStates);
    // Up to 15 letters or digits; the order number below takes up to 22 digits.
    SetSearchValidator(m_lineEdit_AwbNo, QStringLiteral("^[a-zA-Z0-9]{0,15}$"));
    SetSearchValidator(m_OrderId_Edit, QStringLiteral("^[\\d]{0,22}$"));
    // For these user types the payment combo holds provinces and the centre combo holds logistics
    // companies, whatever the members are called. The labels change here, the contents in
    // SetupAreaCombos, and ReadFirstRow reads them accordingly.
    if (SearchesByProvince()) {
        label_paytype->setText(SearchText("配送区域"));
        label_DC->setText(SearchText("物流公司"));
    }
    SetupAreaCombos();
    FillStateCombo();
}

void AdvancedSearchDialog::SetupAreaCombos()
{
    m_Time_Select->clear();
    m_Time_Select->addItem(SearchText("下单时间"));
    if (SearchesByProvince()) {
        m_PayType_ComboBox->setEditable(false);
        m_PayType_ComboBox->setInsertPolicy(QComboBox::NoInsert);
        FillProvinceCombo();
        FillLogisticsCombo();
    } else if (m_userType == 2 || m_userType == 5) {
        // Editable, so a centre missing from the list can be typed; NoInsert keeps typed text from
        // becoming an item.
        m_DC_ComboBox->setEditable(true);
        m_DC_ComboBox->setInsertPolicy(QComboBox::NoInsert);
        // Any text without an apostrophe. This has to follow setEditable, or the validator would
        // not be taken.
        SetSearchValidator(m_DC_ComboBox, QStringLiteral("[^']*"));
        FillSearchItems(m_PayType_ComboBox, kSearchPayTypes);
        for (const char *centre : kSearchCentres)
            m_DC_ComboBox->addItem(SearchText(centre));
        // Adding the first item to an empty combo selects it, so the selection is taken off again
        // to start blank.
        m_DC_ComboBox->setCurrentIndex(-1);
    } else {
        // For any other user type both combos stay empty, and only the order time is offered.
        ZLOG_ERROR("trade", SearchText("未知的用户类型"));
    }
}

void AdvancedSearchDialog::FillProvinceCombo()
{
    const QString path = network::config::ConfigFilePath(QStringLiteral("addressList.ini"));
    const QFileInfo file(path);
    // Without the list the combo stays as it is, with no item past the first to choose, so the
    // search runs without a province.
    if (!file.exists() || file.size() == 0) {
        ZLOG_ERROR("trade", SearchText("区域配置文件%1不存在或为空！").arg(path));
        core::ui::ShowAppErrorMsgBox(SearchText("区域配置文件不存在或为空，重新安装将修复该问题！"), this);
        return;
    }
    const QStringList provinces =
        utils::IniSetting(path).GetValue(QStringLiteral("provinceList"), QStringLiteral("p")).toStringList();
    m_PayType_ComboBox->clear();
    m_PayType_ComboBox->addItem(kSearchChoose);
    m_PayType_ComboBox->addItems(provinces);
    m_PayType_ComboBox->setCurrentIndex(0);
}

void AdvancedSearchDialog::FillLogisticsCombo()
{
    // For user types 2 and 5 this combo holds the distribution centres, which a refill would wipe
    // out.
    if (!SearchesByProvince())
        return;
    m_DC_ComboBox->clear();
    m_DC_ComboBox->addItem(kSearchChoose);
    const utils::HubnestHelp::LogisticsMap &companies = utils::HubnestHelp::Instance()->GetLogisticsInfo();
    // The company's key goes in as item data and comes back as logisticsId; the name is only
    // shown.
    for (auto company = companies.cbegin(); company != companies.cend(); ++company)
        m_DC_ComboBox->addItem(company->logisticsName, company.key());
    m_DC_ComboBox->setCurrentIndex(0);
}

void AdvancedSearchDialog::FillStateCombo()
{
    m_OrderStatus_ComboBox->clear();
    m_OrderStatus_ComboBox->addItem(kSearchChoose, kSearchNoState);
    // The map is keyed by the state's name, so the items follow the order of the names, not of the
    // state numbers. User type 911 is not offered state 10.
    for (auto state = m_states.cbegin(); state != m_states.cend(); ++state) {
        if (m_userType != kSearchOverseasType || state.value().toInt() != kSearchFinishedState)
            m_OrderStatus_ComboBox->addItem(state.key(), state.value());
    }
}

// Rebuilds the time kinds for a state tab and goes back to the order time. State 5 gets two
// entries and state 0 one; a state that SecondTimeKind does not know keeps the present choice.
void AdvancedSearchDialog::SetOrderState(int state)
{
    const char *second = nullptr;
    if (!SecondTimeKind(state, m_userType, second))
        return;
    // Once the signals are connected, clearing and refilling run OnSelectTimeComboBoxChanged with
    // -1 and then 0, which brings the end time back.
    m_Time_Select->clear();
    m_Time_Select->addItem(SearchText("下单时间"));
    if (second)
        m_Time_Select->addItem(SearchText(second));
    m_Time_Select->setCurrentIndex(0);
}

void AdvancedSearchDialog::OnSelectTimeComboBoxChanged(int index)
{
    // The second time kind is searched by a single day, so the end goes away and the start shows
    // no time of day. The -1 of an emptied combo counts as a range.
    const bool outBoundDay = index == 1;
    label_TimeSpan->setHidden(outBoundDay);
    m_End_TimeEdit->setHidden(outBoundDay);
    m_Start_TimeEdit->setDisplayFormat(outBoundDay ? QStringLiteral("yyyy/MM/dd") : kSearchFullFormat);
}

// Takes every condition back to its blank state, but leaves the chosen time kind alone.
void AdvancedSearchDialog::ClearConditions()
{
    m_UserPin_Edit->clear();
    m_OrderId_Edit->clear();
    m_PayType_ComboBox->setCurrentIndex(0);
    // The company list has "请选择" at 0, while the centre list starts with a real centre and is
    // blank only at -1.
    m_DC_ComboBox->setCurrentIndex(SearchesByProvince() ? 0 : -1);
    m_OrderStatus_ComboBox->setCurrentIndex(0);
    m_Start_TimeEdit->SetBlank(true);
    m_End_TimeEdit->SetBlank(true);
    m_lineEdit_CustomName->clear();
    m_lineEdit_ProductName->clear();
    m_lineEdit_AwbNo->clear();
    for (QComboBox *combo : {m_Receipt_ComboBox, m_pAdvPayTypeComboBox, m_StockoutPrint_ComboBox,
                             m_InvoicePrint_ComboBox})
        combo->setCurrentIndex(0);
}

// BuildCondition does not put this state into its fields, so the caller has to ask for it
// separately.
int AdvancedSearchDialog::GetSelectedState() const
{
    return m_OrderStatus_ComboBox->currentData().toInt();
}

OrderSearchCondition AdvancedSearchDialog::BuildCondition(const QString &base)
{
    OrderSearchFields fields;
    ReadFirstRow(fields);
    ReadSecondRow(fields);
    // Checked before building: a refused range shows the message and returns a default-constructed
    // condition, which the caller must expect.
    if (OrderSearchCondition::RefusesTimeRange(fields)) {
        core::ui::ShowAppMsgBox(SearchText("终止时间需大于开始时间"), this);
        return OrderSearchCondition();
    }
    return OrderSearchCondition::Build(base, fields);
}

bool AdvancedSearchDialog::SearchesByProvince() const
{
    // Filling, clearing and reading the two combos all ask here, so a new user type is added in
    // one place.
    return m_userType == 0 || m_userType == kSearchOverseasType;
}

void AdvancedSearchDialog::ReadFirstRow(OrderSearchFields &fields) const
{
    fields.orderId = m_OrderId_Edit->text();
    fields.pin = m_UserPin_Edit->text();
    // OnSelectTimeComboBoxChanged hides the end time for a single day. isHidden looks at that edit
    // alone, so the answer holds even while the panel itself is not on screen.
    fields.outBoundDay = m_End_TimeEdit->isHidden();
    // A blank edit still has some date inside, so it is asked first; the field then keeps its
    // default, invalid time.
    if (!m_Start_TimeEdit->IsBlank())
        fields.start = m_Start_TimeEdit->dateTime();
    if (!m_End_TimeEdit->IsBlank())
        fields.end = m_End_TimeEdit->dateTime();
    if (SearchesByProvince()) {
        // Index 0 is "请选择". The provinces carry no item data, so the shown text is the value.
        if (!m_PayType_ComboBox->isHidden() && m_PayType_ComboBox->currentIndex() > 0)
            fields.province = m_PayType_ComboBox->currentText();
        if (!m_DC_ComboBox->isHidden())
            fields.logisticsId = ChosenSearchData(m_DC_ComboBox);
    } else {
        if (!m_PayType_ComboBox->isHidden())
            fields.payType = ChosenSearchData(m_PayType_ComboBox);
        // The text rather than the item, since a centre may have been typed; it is empty when none
        // is given.
        if (!m_DC_ComboBox->isHidden())
            fields.centre = m_DC_ComboBox->currentText();
    }
}

void AdvancedSearchDialog::ReadSecondRow(OrderSearchFields &fields) const
{
    fields.consignee = m_lineEdit_CustomName->text();
    fields.goods = m_lineEdit_ProductName->text();
    if (!m_pAdvPayTypeComboBox->isHidden())
        fields.secondPayType = ChosenSearchData(m_pAdvPayTypeComboBox);
    // Null means "所有" and sets no condition, whereas "否" gives a valid 0, so these fields must be
    // tested for null and not for zero.
    fields.invoice = ChosenSearchData(m_Receipt_ComboBox);
    fields.slipPrinted = ChosenSearchData(m_StockoutPrint_ComboBox);
    fields.waybillPrinted = ChosenSearchData(m_InvoicePrint_ComboBox);
    fields.waybill = m_lineEdit_AwbNo->text();
}

} // namespace trade
} // namespace Zentrova

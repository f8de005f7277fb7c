/*
 * Builds the editor's basic page for one goods item, loads the item's values into its controls,
 * and checks and writes them back. SetWareData keeps a bare pointer to the item, and the later
 * calls work on it through m_ware. Typing goes out as WareChangedSignal. A save runs the checks,
 * writes the form even when some fail, and collects one message per failed check. SaveFinished
 * must follow a save, because it settles which seller categories count as stored. The main
 * picture's path lives in the QML context, not in a member.
 */
#include "WarePlugin/EditPage/WareBasisInfo.h"

#include "WarePlugin/BatchEditer/StockEditRule.h"
#include "WarePlugin/BatchEditer/TitleEditRule.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/ImagePickFolder.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/EditPage/SpecialAttrWidget.h"
#include "common/utils/ControlChars.h"
#include "WarePlugin/core/StringToDouble.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/CatsBrowserDlg.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/SharedQuickEngine.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QQmlContext>
#include <QQuickWidget>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// A merchant of this model keeps no stock in the goods plug-in.
const int kModelWithoutStock = 1;
// The limit handed to the seller category picker.
const int kMaxSellerCats = 10;
const int kTitleLength = 45;
const int kItemNumLength = 50;
const char kPlainBorder[] = "border-color:#CBCBCB";
const char kErrorBorder[] = "border-color: #FF0000";
// ShowMainImage puts this before a local path and GetMainImagePath takes it off again, so both
// must use the same prefix.
const char kFileUrl[] = "file:///";
const int kImageViewSide = 150;
const int kPickButtonWidth = 40;

// Limits what can be typed. The validator is a child of the edit and is deleted with it.
void SetPattern(QLineEdit *edit, const char *pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
}

} // namespace

// The order matters: SetupUi creates the controls that the other three use, and the signals are
// connected last, so that setting up limits and placeholders reports no change.
WareBasisInfo::WareBasisInfo(QWidget *parent)
    : WareEditInterface(parent)
{
    SetupUi();
    InitControls();
    SetTabOrder();
    ConnectSignals();
}

void WareBasisInfo::SetupUi()
{
    setObjectName(QStringLiteral("WareBasisInfo"));
    resize(1017, 502);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pBasisScroll = new QScrollArea(this);
    m_pBasisScroll->setObjectName(QStringLiteral("m_pBasisScroll"));
    m_pBasisScroll->setWidgetResizable(true);
    auto *contents = new QWidget(m_pBasisScroll);
    contents->setMinimumSize(980, 500);
    auto *grid = new QGridLayout(contents);
    grid->addWidget(CreateBasisGroup(), 0, 0);
    // Spans rows 0 to 3 beside the three stacked groups; row 3 holds nothing on the left and takes
    // the spare height, which keeps those groups together at the top.
    grid->addWidget(CreateCategoryGroup(), 0, 1, 4, 1);
    m_pSpecialAttr = new SpecialAttrWidget(contents);
    m_pSpecialAttr->setObjectName(QStringLiteral("m_pSpecialAttr"));
    m_pSpecialAttr->setTitle(tr("功能设置"));
    grid->addWidget(m_pSpecialAttr, 1, 0);
    grid->addWidget(CreateExtGroup(), 2, 0);
    grid->setRowStretch(3, 1);
    // Room beyond the form's own goes to the category's path and attributes.
    grid->setColumnStretch(1, 1);
    m_pBasisScroll->setWidget(contents);
    layout->addWidget(m_pBasisScroll);
}

// A red star before the label, the skin's star picture where it has one.
QWidget *WareBasisInfo::StarLabel(QLabel *label)
{
    // The row becomes the label's parent once the label is in its layout. InitControls relies on
    // this to hide star and label together.
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    const QPixmap star(QStringLiteral(":/images/xinghao.png"));
    if (star.isNull()) {
        // The star turns the label into rich text, so its own text is escaped first; otherwise a
        // "<" in a translation would be read as markup.
        label->setText(QStringLiteral("<b><font color=red>*</font></b>") + label->text().toHtmlEscaped());
    } else {
        auto *picture = new QLabel(row);
        picture->setPixmap(star);
        box->addWidget(picture);
    }
    box->addWidget(label);
    return row;
}

// Puts the label in the cell left of the edit, so column must be at least 1: the weight at row 2,
// column 3 has its label in column 2. With a unit, the edit and the unit text share the one cell.
QLineEdit *WareBasisInfo::AddEdit(QGridLayout *grid, const char *name, const QString &label, int row, int column,
                                  const QString &unit, bool star)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setAttribute(Qt::WA_MouseTracking);
    auto *title = new QLabel(label, this);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(star ? StarLabel(title) : title, row, column - 1);
    if (unit.isEmpty()) {
        grid->addWidget(edit, row, column);
    } else {
        auto *field = new QHBoxLayout;
        field->addWidget(edit);
        field->addWidget(new QLabel(unit, this));
        grid->addLayout(field, row, column);
    }
    // The stock label is the one label kept in a member, because InitControls hides it for
    // merchants without stock.
    if (qstrcmp(name, "m_pstockNumEdit") == 0)
        m_pstockNumLbl = title;
    return edit;
}

QGroupBox *WareBasisInfo::CreateBasisGroup()
{
    auto *group = new QGroupBox(tr("商品信息"), this);
    group->setObjectName(QStringLiteral("m_pBasisInfoGroup"));
    group->setMinimumSize(690, 210);
    auto *grid = new QGridLayout(group);
    m_ptitleEdit = AddEdit(grid, "m_ptitleEdit", tr("商品名称："), 0, 1, QString(), true);
    // AddEdit gave the edit a single cell. Adding it again moves it to a place five columns wide,
    // since a widget holds one place in its parent's layout. The advertising text below is treated
    // the same way.
    grid->addWidget(m_ptitleEdit, 0, 1, 1, 5);
    m_pAdContentEdit = AddEdit(grid, "m_pAdContentEdit", tr("商品广告词："), 1, 1, QString(), false);
    grid->addWidget(m_pAdContentEdit, 1, 1, 1, 5);
    m_pcostPriceEdit = AddEdit(grid, "m_pcostPriceEdit", tr("成本价："), 2, 1, tr("元"), false);
    m_pQXPriceEdit = AddEdit(grid, "m_pQXPriceEdit", tr("岚港价："), 3, 1, tr("元"), true);
    m_pmarketPriceEdit = AddEdit(grid, "m_pmarketPriceEdit", tr("市场价："), 4, 1, tr("元"), true);
    m_pdiscountEdit = AddEdit(grid, "m_pdiscountEdit", tr(" 折扣："), 5, 1, QStringLiteral("%"), false);
    m_pweightEdit = AddEdit(grid, "m_pweightEdit", tr("商品毛重："), 2, 3, tr("公斤"), true);
    m_plengthEdit = AddEdit(grid, "m_plengthEdit", tr("【包装】长："), 3, 3, QStringLiteral("mm"), true);
    m_pwideEdit = AddEdit(grid, "m_pwideEdit", tr("【包装】宽："), 4, 3, QStringLiteral("mm"), true);
    m_phighEdit = AddEdit(grid, "m_phighEdit", tr("【包装】高："), 5, 3, QStringLiteral("mm"), true);
    m_pitemNumEdit = AddEdit(grid, "m_pitemNumEdit", tr("货号："), 2, 5, QString(), false);
    m_pUPCEdit = AddEdit(grid, "m_pUPCEdit", tr("UPC 编码："), 3, 5, QString(), false);
    m_pstockNumEdit = AddEdit(grid, "m_pstockNumEdit", tr("库存量："), 4, 5, QString(), true);
    // Set by the AddEdit call just before, which knows the stock edit by its object name; renaming
    // that edit would leave this pointer unset.
    m_pstockNumLbl->setObjectName(QStringLiteral("m_pstockNumLbl"));
    grid->addLayout(CreateMainImageBox(), 0, 6, 6, 1);
    return group;
}

// The view shows the picture or a placeholder as the page's context
// properties say; the QML file takes them as they come.
QLayout *WareBasisInfo::CreateMainImageBox()
{
    // ShowMainImage and GetMainImagePath work on m_pContext, and both do nothing useful while it
    // is null.
    m_pImgView = core::ui::SharedQuickEngine::NewView(QmlFileUrl(QStringLiteral("basicImg.qml")), m_pContext, this);
    m_pImgView->setObjectName(QStringLiteral("ImgView"));
    m_pImgView->setFixedSize(kImageViewSide, kImageViewSide);
    m_pImgSelectBtn = new QPushButton(tr("选择"), this);
    m_pImgSelectBtn->setObjectName(QStringLiteral("m_pImgSelectBtn"));
    m_pImgSelectBtn->setMinimumSize(70, 23);
    auto *box = new QVBoxLayout;
    box->addWidget(m_pImgView, 0, Qt::AlignHCenter);
    box->addWidget(m_pImgSelectBtn, 0, Qt::AlignHCenter);
    box->addStretch(1);
    return box;
}

QGroupBox *WareBasisInfo::CreateCategoryGroup()
{
    auto *group = new QGroupBox(tr("分类信息"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    group->setMinimumWidth(270);
    auto *grid = new QGridLayout(group);
    // Narrow edges and gaps leave a three-level path whole.
    grid->setHorizontalSpacing(3);
    grid->setContentsMargins(4, 9, 4, 9);
    m_pSellerCatsEdit = new QLineEdit(this);
    m_pSellerCatsEdit->setObjectName(QStringLiteral("m_pSellerCatsEdit"));
    // Both category paths are read-only: their text comes from loading an item or from the
    // pickers, which is why ConnectSignals listens to textChanged for them.
    m_pSellerCatsEdit->setReadOnly(true);
    m_pSellerCatsBtn = new QPushButton(tr("选择"), this);
    m_pSellerCatsBtn->setObjectName(QStringLiteral("m_pSellerCatsBtn"));
    grid->addWidget(new QLabel(tr("店内分类："), this), 1, 0);
    grid->addWidget(m_pSellerCatsEdit, 1, 1);
    grid->addWidget(m_pSellerCatsBtn, 1, 2);
    m_pQXCategoryEdit = new QLineEdit(this);
    m_pQXCategoryEdit->setObjectName(QStringLiteral("m_pQXCategoryEdit"));
    m_pQXCategoryEdit->setReadOnly(true);
    m_pQXCategoryBtn = new QPushButton(tr("选择"), this);
    m_pQXCategoryBtn->setObjectName(QStringLiteral("m_pQXCategoryBtn"));
    grid->addWidget(StarLabel(new QLabel(tr("岚港分类："), this)), 2, 0);
    grid->addWidget(m_pQXCategoryEdit, 2, 1);
    grid->addWidget(m_pQXCategoryBtn, 2, 2);
    grid->addWidget(new QLabel(tr("  商品属性："), this), 4, 0);
    m_pAttr = new CategoryAttributeBrowser(this);
    m_pAttr->setObjectName(QStringLiteral("m_pAttr"));
    grid->addWidget(m_pAttr, 5, 0, 1, 3);
    // The paths want the room more than the buttons.
    for (QPushButton *button : {m_pSellerCatsBtn, m_pQXCategoryBtn})
        button->setMaximumWidth(kPickButtonWidth);
    grid->setRowStretch(5, 1);
    return group;
}

QGroupBox *WareBasisInfo::CreateExtGroup()
{
    auto *group = new QGroupBox(tr("其它商品信息"), this);
    group->setObjectName(QStringLiteral("m_pExtInfoGroup"));
    auto *grid = new QGridLayout(group);
    m_pPackListingEdit = new QTextEdit(this);
    m_pPackListingEdit->setObjectName(QStringLiteral("m_pPackListingEdit"));
    m_pServiceEdit = new QTextEdit(this);
    m_pServiceEdit->setObjectName(QStringLiteral("m_pServiceEdit"));
    for (QTextEdit *edit : {m_pPackListingEdit, m_pServiceEdit}) {
        // Pasted text arrives without formatting, which suits the item: it is read, limited and
        // stored as plain text.
        edit->setAcceptRichText(false);
        edit->setMaximumHeight(60);
    }
    grid->addWidget(new QLabel(tr("包装清单："), this), 0, 0);
    grid->addWidget(m_pPackListingEdit, 1, 0);
    grid->addWidget(new QLabel(tr("售后服务："), this), 0, 1);
    grid->addWidget(m_pServiceEdit, 1, 1);
    return group;
}

// Sets length limits and input patterns once, at construction. The user type is asked here too, so
// the user's record has to be in UserInfo before the page is created.
void WareBasisInfo::InitControls()
{
    m_ptitleEdit->setMaxLength(kTitleLength);
    m_ptitleEdit->setPlaceholderText(tr("商品名称，45个字符内"));
    m_pAdContentEdit->setMaxLength(kTitleLength);
    m_pAdContentEdit->setPlaceholderText(tr("广告语，45个字符内"));
    m_pitemNumEdit->setMaxLength(kItemNumLength);
    m_pdiscountEdit->setReadOnly(true);
    // Up to nine digits without a leading zero, then up to two decimals: "0.5", ".5", "12." and an
    // empty field pass, while "012" and "1.234" do not.
    for (QLineEdit *price : {m_pcostPriceEdit, m_pQXPriceEdit, m_pmarketPriceEdit})
        SetPattern(price, "^(([1-9][0-9]{0,8})|0)?(\\.[0-9]{0,2})?$");
    // At most four digits before the point and three after it, so 9999.999 is the largest weight
    // that can be typed.
    SetPattern(m_pweightEdit, "^(([1-9][0-9]{0,3})|0)?(\\.[0-9]{0,3})?$");
    // Whole numbers from 1 to 99999; a leading zero, and so 0 itself, cannot be typed.
    for (QLineEdit *size : {m_plengthEdit, m_pwideEdit, m_phighEdit})
        SetPattern(size, "^([1-9][0-9]{0,4})$");
    if (!IsWithStock()) {
        m_pstockNumEdit->hide();
        m_pstockNumLbl->hide();
        // The stock label was made with a star, so its parent is the small row from StarLabel.
        // Without the star the parent would be the whole group, and this line would hide all of
        // it.
        m_pstockNumLbl->parentWidget()->hide(); // its row, with the star
        return;
    }
    m_pstockNumEdit->setEnabled(true);
    // Zero is a valid stock; otherwise up to nine digits without a leading zero.
    SetPattern(m_pstockNumEdit, "^([1-9][0-9]{0,8}|0)$");
}

// Chains neighbours in pairs, so a control's place in the list is its place in the tab order. The
// controls must already share a window, hence the call after SetupUi.
void WareBasisInfo::SetTabOrder()
{
    const QList<QWidget *> order{m_ptitleEdit,       m_pcostPriceEdit, m_pQXPriceEdit,    m_pmarketPriceEdit,
                                 m_pdiscountEdit,    m_pweightEdit,    m_plengthEdit,     m_pwideEdit,
                                 m_phighEdit,        m_pitemNumEdit,   m_pUPCEdit,        m_pstockNumEdit,
                                 m_pPackListingEdit, m_pServiceEdit,   m_pSellerCatsEdit, m_pSellerCatsBtn,
                                 m_pQXCategoryEdit,  m_pQXCategoryBtn, m_pBasisScroll};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// textEdited fires for typing only, textChanged also for setText. Fields wired through textEdited
// therefore stay silent while an item is loaded, whereas the text boxes and the category paths can
// report a change then.
void WareBasisInfo::ConnectSignals()
{
    connect(m_pSellerCatsBtn, &QPushButton::clicked, this, &WareBasisInfo::OnSellerCatsBtnClicked);
    connect(m_pQXCategoryBtn, &QPushButton::clicked, this, &WareBasisInfo::OnQXCatsBtnClicked);
    connect(m_pImgSelectBtn, &QPushButton::clicked, this, &WareBasisInfo::OnImgSelectBtnClicked);
    // Writing the discount from this slot cannot loop back, since setText does not emit
    // textEdited.
    for (QLineEdit *price : {m_pmarketPriceEdit, m_pQXPriceEdit})
        connect(price, &QLineEdit::textEdited, this, &WareBasisInfo::OnDiscountChanged);
    // Slots run in the order they were connected, so an over-long text is cut before the change is
    // reported.
    for (QTextEdit *text : {m_pPackListingEdit, m_pServiceEdit}) {
        connect(text, &QTextEdit::textChanged, this, &WareBasisInfo::OnTextEditChanged);
        connect(text, &QTextEdit::textChanged, this, &WareEditInterface::WareChangedSignal);
    }
    connect(m_ptitleEdit, &QLineEdit::textEdited, this, &WareBasisInfo::OnWareTitleEditChanged);
    connect(m_pAdContentEdit, &QLineEdit::textEdited, this, &WareBasisInfo::OnWareAdContentEditChanged);
    for (QLineEdit *edit : {m_pcostPriceEdit, m_pQXPriceEdit, m_pmarketPriceEdit, m_pweightEdit, m_plengthEdit,
                            m_pwideEdit, m_phighEdit, m_pstockNumEdit, m_pitemNumEdit, m_pUPCEdit})
        connect(edit, &QLineEdit::textEdited, this, &WareEditInterface::WareChangedSignal);
    for (QLineEdit *edit : {m_pSellerCatsEdit, m_pQXCategoryEdit})
        connect(edit, &QLineEdit::textChanged, this, &WareEditInterface::WareChangedSignal);
    connect(m_pSpecialAttr, &SpecialAttrWidget::DataChangedSignal, this, &WareEditInterface::WareChangedSignal);
    connect(m_pAttr, &CategoryAttributeBrowser::ValueChangedSignal, this, &WareEditInterface::WareChangedSignal);
    // These fields get their red border from a failed check and lose it when the user types.
    for (QLineEdit *edit :
         {m_ptitleEdit, m_pQXPriceEdit, m_pmarketPriceEdit, m_pweightEdit, m_plengthEdit, m_pwideEdit, m_phighEdit})
        connect(edit, &QLineEdit::textEdited, this, &WareBasisInfo::OnTextEdited);
    // Stock and category can also be filled by code, through SetStockNum or the picker, so their
    // red border has to go on textChanged.
    for (QLineEdit *edit : {m_pstockNumEdit, m_pQXCategoryEdit})
        connect(edit, &QLineEdit::textChanged, this, &WareBasisInfo::OnTextEdited);
}

// The item is not owned and must outlive its use here. A null item returns false and leaves the
// controls as they were; SaveWareData and FillWareEntity then refuse to run.
bool WareBasisInfo::SetWareData(entity::WareDataEntity *entity)
{
    m_ware = entity;
    if (!m_ware)
        return false;
    LoadData();
    m_pSpecialAttr->SetWareData(m_ware);
    return true;
}

// Fills the controls from m_ware, which must not be null. The special attributes are not covered
// here: SetWareData hands the item to their widget afterwards.
void WareBasisInfo::LoadData()
{
    m_ptitleEdit->setText(utils::RemoveControlChars(m_ware->GetTitle()));
    m_pAdContentEdit->setText(utils::RemoveControlChars(m_ware->GetAdContent()));
    m_pcostPriceEdit->setText(WareBasisRules::PriceText(m_ware->GetCostPrice()));
    m_pQXPriceEdit->setText(WareBasisRules::PriceText(m_ware->GetQxPrice()));
    m_pmarketPriceEdit->setText(WareBasisRules::PriceText(m_ware->GetMarketPrice()));
    // The discount is worked out from the two stored prices and never written back, as its field
    // is read-only and WriteForm leaves it out.
    m_pdiscountEdit->setText(WareBasisRules::StoredDiscountText(m_ware->GetQxPrice(), m_ware->GetMarketPrice()));
    m_pweightEdit->setText(WareBasisRules::WeightText(m_ware->GetWeight()));
    m_plengthEdit->setText(WareBasisRules::SizeText(m_ware->GetLength()));
    m_pwideEdit->setText(WareBasisRules::SizeText(m_ware->GetWide()));
    m_phighEdit->setText(WareBasisRules::SizeText(m_ware->GetHigh()));
    InitStockNum();
    m_pitemNumEdit->setText(m_ware->GetItemNum());
    m_pUPCEdit->setText(m_ware->GetUpcCode());
    // A longer stored text keeps its first 100 characters.
    m_pPackListingEdit->setPlainText(m_ware->GetPackListing().left(WareBasisRules::TextLimit()));
    m_pServiceEdit->setPlainText(m_ware->GetService().left(WareBasisRules::TextLimit()));
    LoadCategory();
    m_sellerCatIds = m_ware->GetShopCategorys();
    // Kept as the comparison base: SaveFinished tells from it whether the save changed the seller
    // categories, and restores it if storing failed.
    m_storedSellerCats = m_sellerCatIds;
    m_pSellerCatsEdit->setText(m_sellerCatIds.isEmpty() ? QString()
                                                        : CatsLoader::Instance()->GetSellerCatsText(m_sellerCatIds));
    LoadMainImage();
}

bool WareBasisInfo::IsWithStock() const
{
    return UserInfo::Instance()->GetUserType() != kModelWithoutStock;
}

// A list holding a single SKU without attributes counts as having no sale SKUs: the stock is then
// the item's own and can be typed.
bool WareBasisInfo::HasSaleSkus(entity::WareDataEntity *ware)
{
    const QList<entity::WareSkuEntityPtr> &skus = ware->SkuList();
    return !skus.isEmpty() && !(skus.size() == 1 && skus.first()->GetAttributes().isEmpty());
}

// With sale SKUs the stock is theirs: summed up and not typed here.
void WareBasisInfo::InitStockNum()
{
    if (!IsWithStock() || !m_ware)
        return;
    if (!HasSaleSkus(m_ware)) {
        m_pstockNumEdit->setEnabled(true);
        // A negative stock means none is set and shows as an empty field; CheckStock writes -1 for
        // merchants without stock.
        m_pstockNumEdit->setText(m_ware->GetStockNum() < 0 ? QString() : QString::number(m_ware->GetStockNum()));
        return;
    }
    // SKUs without attributes are left out of the sum. With stocks of 5 and 7 on two SKUs with
    // attributes and 3 on one without, the field shows 12.
    qint64 sum = 0;
    for (const entity::WareSkuEntityPtr &sku : m_ware->SkuList()) {
        if (!sku->GetAttributes().isEmpty())
            sum += sku->GetStockNum();
    }
    m_pstockNumEdit->setText(QString::number(sum));
    m_pstockNumEdit->setEnabled(false);
}

// Shows the category's path and its attributes with the item's stored values. A missing category,
// or one with no path in the list, empties both; if the list cannot be read, both stay as they
// are.
void WareBasisInfo::LoadCategory()
{
    // An online item keeps its category, so the picker is closed to it.
    m_pQXCategoryBtn->setEnabled(!WareBasisRules::IsOnlineWare(m_ware->GetWareStatus()));
    // The category the item came with. FillAttributes compares against it to tell whether the
    // stored attribute values still belong to the item's category.
    m_loadedCid = m_ware->GetCid();
    if (m_loadedCid <= 0) {
        m_pQXCategoryEdit->clear();
        m_pAttr->Clear();
        return;
    }
    bool ok = false;
    const QList<entity::VenderShopCategoryEntityPtr> cats = CatsLoader::Instance()->GetVenderCats(ok);
    if (!ok) {
        ZLOG_INFO("ware", tr("类目数据暂时为空"));
        return;
    }
    const QString path = WareBasisRules::CategoryPath(cats, m_loadedCid);
    if (path.isEmpty()) {
        m_pQXCategoryEdit->clear();
        m_pAttr->Clear();
        return;
    }
    m_pQXCategoryEdit->setText(path);
    m_pAttr->SetCategory(m_loadedCid, m_ware->GetAttributes(), m_ware->GetInputPids(), m_ware->GetInputStrs());
}

void WareBasisInfo::OnDiscountChanged()
{
    m_pdiscountEdit->setText(WareBasisRules::TypedDiscountText(m_pQXPriceEdit->text(), m_pmarketPriceEdit->text()));
}

// A picker that refuses the ids or is cancelled changes nothing.
void WareBasisInfo::OnSellerCatsBtnClicked()
{
    core::ui::BaseDialog<SellerCategoryDlg> dialog(this);
    SellerCategoryDlg *picker = dialog.Content();
    // The ids are handed over before the dialog opens, so the check runs from left to right: no
    // picker, refused ids, then a cancelled dialog.
    if (!picker || !picker->SetSellerCats(m_sellerCatIds, kMaxSellerCats) || dialog.exec() != QDialog::Accepted)
        return;
    // The pick stays in the page until SaveWareData or FillWareEntity writes it into an item.
    m_sellerCatIds = picker->GetSelectedIds();
    m_pSellerCatsEdit->setText(picker->GetSelectedNames());
}

// Unlike the seller categories, a picked category goes into the item at once, before any save,
// because FillAttributes later reads the category from the item.
void WareBasisInfo::OnQXCatsBtnClicked()
{
    core::ui::BaseDialog<CatsBrowserDlg> dialog(this);
    CatsBrowserDlg *browser = dialog.Content();
    if (!browser) {
        ZLOG_ERROR("ware", tr("CatsBrowserDlg类型指针为空"));
        return;
    }
    browser->ShowForCategory(m_ware ? m_ware->GetCid() : 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString name;
    qint64 cid = -1;
    // Accepting without a selected category empties the path and the attributes. The item keeps
    // its category id, and no signal is sent.
    if (!browser->GetSelectedCategory(name, cid)) {
        m_pQXCategoryEdit->clear();
        m_pAttr->Clear();
        return;
    }
    if (!name.trimmed().isEmpty())
        m_pQXCategoryEdit->setText(name.trimmed());
    if (m_ware && cid > 0)
        m_ware->SetCid(cid);
    // The values start empty, since the old ones belonged to the previous category's attributes.
    m_pAttr->SetCategory(cid, QString(), QString(), QString());
    emit QxCatsChangedSignal(cid);
}

// Serves both text boxes, finding the edited one through sender(), so it works only as a slot of a
// QTextEdit.
void WareBasisInfo::OnTextEditChanged()
{
    auto *edit = qobject_cast<QTextEdit *>(sender());
    if (!edit || edit->toPlainText().size() <= WareBasisRules::TextLimit())
        return;
    QTextCursor cursor = edit->textCursor();
    int position = cursor.position();
    // LimitedText also moves the cursor position to fit the shortened text. Its result must be no
    // longer than TextLimit, because setPlainText below emits textChanged and enters this slot
    // again; the length test above ends that second round.
    const QString kept = WareBasisRules::LimitedText(edit->toPlainText(), position, position);
    edit->setPlainText(kept);
    // setPlainText puts the cursor back at the start, so a fresh cursor is taken and moved to
    // where the user was typing.
    cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

// setText moves the cursor to the end, so the text is replaced only if control characters were
// really removed. Ordinary typing in the middle of a title keeps its place.
void WareBasisInfo::OneLine(QLineEdit *edit, const QString &text)
{
    const QString line = utils::RemoveControlChars(text);
    if (line != edit->text())
        edit->setText(line);
}

void WareBasisInfo::OnWareTitleEditChanged(const QString &text)
{
    OneLine(m_ptitleEdit, text);
    emit WareChangedSignal();
}

void WareBasisInfo::OnWareAdContentEditChanged(const QString &text)
{
    OneLine(m_pAdContentEdit, text);
    emit WareChangedSignal();
}

// Typing a value takes the red mark away.
void WareBasisInfo::OnTextEdited()
{
    // The style is compared first, so that a style sheet is not set again on every keystroke. A
    // field holding only blanks keeps its red border.
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit && !edit->text().trimmed().isEmpty() && edit->styleSheet() != QLatin1String(kPlainBorder))
        edit->setStyleSheet(QLatin1String(kPlainBorder));
}

void WareBasisInfo::SetErrorBorder(QWidget *widget)
{
    widget->setStyleSheet(QLatin1String(kErrorBorder));
}

// Gathers the texts as typed, without trimming. The stock is not part of it; CheckStock reads that
// field itself.
WareBasisRules::Form WareBasisInfo::TypedForm() const
{
    WareBasisRules::Form form;
    form.cost = m_pcostPriceEdit->text();
    form.qxPrice = m_pQXPriceEdit->text();
    form.market = m_pmarketPriceEdit->text();
    form.weight = m_pweightEdit->text();
    form.length = m_plengthEdit->text();
    form.wide = m_pwideEdit->text();
    form.high = m_phighEdit->text();
    form.title = m_ptitleEdit->text();
    form.category = m_pQXCategoryEdit->text();
    return form;
}

// Maps a rule's field to its control. NoField gives null, and Report then adds the message without
// marking or focusing anything.
QWidget *WareBasisInfo::FieldWidget(WareBasisRules::Field field) const
{
    switch (field) {
    case WareBasisRules::CostPrice:
        return m_pcostPriceEdit;
    case WareBasisRules::QxPrice:
        return m_pQXPriceEdit;
    case WareBasisRules::MarketPrice:
        return m_pmarketPriceEdit;
    case WareBasisRules::Weight:
        return m_pweightEdit;
    case WareBasisRules::Length:
        return m_plengthEdit;
    case WareBasisRules::Wide:
        return m_pwideEdit;
    case WareBasisRules::High:
        return m_phighEdit;
    case WareBasisRules::Stock:
        return m_pstockNumEdit;
    case WareBasisRules::Title:
        return m_ptitleEdit;
    case WareBasisRules::Category:
        return m_pQXCategoryEdit;
    case WareBasisRules::NoField:
        break;
    }
    return nullptr;
}

// Turns the result of one check into a message, a red border where the rule asks for it, and the
// focus. As a save runs all checks, the last failing one that names a control ends up with the
// focus.
bool WareBasisInfo::Report(bool passed, const WareBasisRules::Problem &problem, QStringList &errors)
{
    if (passed)
        return true;
    errors << problem.message;
    if (QWidget *field = FieldWidget(problem.field)) {
        if (problem.marked)
            SetErrorBorder(field);
        field->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool WareBasisInfo::CheckNumbers(QStringList &errors)
{
    WareBasisRules::Problem problem;
    // The inner call fills problem before Report's body runs, and Report takes it by reference, so
    // it sees the filled value.
    return Report(WareBasisRules::CheckNumbers(TypedForm(), problem), problem, errors);
}

// The kept item takes the typed stock, refused or not.
bool WareBasisInfo::CheckStock(QStringList &errors)
{
    if (!IsWithStock()) {
        m_ware->SetStockNum(-1);
        return true;
    }
    WareBasisRules::Problem problem;
    qint64 stock = 0;
    const bool passed = WareBasisRules::CheckStock(m_pstockNumEdit->text(), stock, problem);
    // Written to m_ware even when called from FillWareEntity, so the entity being filled does not
    // get its stock from here.
    m_ware->SetStockNum(stock);
    return Report(passed, problem, errors);
}

bool WareBasisInfo::CheckRequired(QStringList &errors)
{
    WareBasisRules::Problem problem;
    return Report(WareBasisRules::CheckRequired(TypedForm(), problem), problem, errors);
}

// A category whose attributes could not be read shows none: the item keeps
// its stored ones rather than losing them to an empty editor.
bool WareBasisInfo::FillAttributes(QStringList &errors, entity::WareDataEntity *ware)
{
    bool complete = true;
    if (!m_pAttr->IsComplete()) {
        errors << tr("商品属性不完整！");
        complete = false;
    }
    // All three conditions are needed: the editor shows nothing, it still stands on the loaded
    // category, and so does the item. After a change of category the old values must not survive,
    // so the empty ones are written.
    if (!m_pAttr->HasAttributes() && m_pAttr->GetCategory() == m_loadedCid && ware->GetCid() == m_loadedCid)
        return complete;
    QMap<qint64, QString> features;
    // The brand is one of the category's attributes and its id differs by category, so it is
    // looked up by name for the item's category. WriteForm sets no category, so an entity passed
    // to FillWareEntity must already carry one.
    database::WareDBMgr::Instance()->GetCategoryDb()->GetAttributeByName(features, tr("品牌"), ware->GetCid());
    QString attributes, inputPids, inputStrs;
    qint64 brandVid = 0;
    m_pAttr->GetAttributeValues(attributes, inputPids, inputStrs, brandVid, WareBasisRules::BrandAid(features));
    ware->SetBrandId(brandVid);
    ware->SetAttributes(attributes);
    ware->SetInputPids(inputPids);
    ware->SetInputStrs(inputStrs);
    return complete;
}

// Writes the plain fields only. Stock, main picture, attributes, special attributes and seller
// categories are set by the callers' other steps.
void WareBasisInfo::WriteForm(entity::WareDataEntity *ware) const
{
    ware->SetCostPrice(WareBasisRules::PriceCents(m_pcostPriceEdit->text()));
    ware->SetQxPrice(WareBasisRules::PriceCents(m_pQXPriceEdit->text()));
    ware->SetMarketPrice(WareBasisRules::PriceCents(m_pmarketPriceEdit->text()));
    ware->SetWeight(StringToDouble(m_pweightEdit->text()));
    // An empty size turns into 0 here, as toLongLong gives 0 for text that is not a number.
    ware->SetHigh(m_phighEdit->text().toLongLong());
    ware->SetLength(m_plengthEdit->text().toLongLong());
    ware->SetWide(m_pwideEdit->text().toLongLong());
    ware->SetTitle(utils::RemoveControlChars(m_ptitleEdit->text().trimmed()));
    ware->SetAdContent(utils::RemoveControlChars(m_pAdContentEdit->text().trimmed()));
    ware->SetItemNum(m_pitemNumEdit->text().trimmed());
    ware->SetUpcCode(m_pUPCEdit->text().trimmed());
    ware->SetPackListing(m_pPackListingEdit->toPlainText().trimmed());
    ware->SetService(m_pServiceEdit->toPlainText().trimmed());
}

// The batch pages' title and stock rules and the goods checks' prices: values that may not be stored at all.
bool WareBasisInfo::AllowsInput(QString &error)
{
    StockEditInput stock;
    stock.stockText = m_pstockNumEdit->text().trimmed();
    return TitleEditRule::CheckTitle(m_ptitleEdit->text().trimmed(), error)
           && (!IsWithStock() || !m_pstockNumEdit->isEnabled() || StockEditRule::Check(stock, error))
           && PriceAllowed(error);
}

// The typed prices against each other and the item's SKU prices; without a
// 市场价 yet there is nothing to hold the 岚港价 against.
bool WareBasisInfo::PriceAllowed(QString &error)
{
    const qint64 market = WareBasisRules::PriceCents(m_pmarketPriceEdit->text());
    if (!m_ware || market <= 0)
        return true;
    // The typed prices go into a local entity built from the item, so that the check sees them
    // together with the item's SKUs.
    entity::WareDataEntity typed(*m_ware);
    typed.SetQxPrice(WareBasisRules::PriceCents(m_pQXPriceEdit->text()));
    typed.SetMarketPrice(market);
    return database::WareDBMgr::Instance()->GoodsChecks().ValidatePrices(&typed, error);
}

// Gives the price as typed now, which may differ from the item's until a save.
double WareBasisInfo::GetQxPrice() const
{
    return StringToDouble(m_pQXPriceEdit->text());
}

// Sets field and item together. The field's textChanged clears a red border, but no
// WareChangedSignal follows, since that one waits for typing.
void WareBasisInfo::SetStockNum(qint64 stock)
{
    m_pstockNumEdit->setText(QString::number(stock));
    if (m_ware)
        m_ware->SetStockNum(stock);
}

// Disabling the field also takes the stock rule out of AllowsInput.
void WareBasisInfo::SetStockEditEnabled(bool enabled)
{
    m_pstockNumEdit->setEnabled(enabled);
}

// Every check runs; the values are written whatever they gave.
bool WareBasisInfo::SaveWareData(QStringList &errors)
{
    if (!m_ware)
        return false;
    bool complete = CheckNumbers(errors);
    // The check stands left of &&, so it runs even after an earlier failure and the user gets all
    // messages at once. Swapping the operands would skip it.
    complete = CheckStock(errors) && complete;
    complete = CheckRequired(errors) && complete;
    complete = SaveMainImage(errors) && complete;
    WriteForm(m_ware);
    complete = FillAttributes(errors, m_ware) && complete;
    complete = m_pSpecialAttr->SaveWareData(errors) && complete;
    m_ware->SetShopCategorys(m_sellerCatIds);
    return complete;
}

// Fills another entity from the form. The picture is checked but not copied into the user's
// folder, and the special attributes are not written. m_ware must be set too, since CheckStock and
// the picture check use it.
bool WareBasisInfo::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    if (!entity || !m_ware)
        return false;
    bool complete = CheckNumbers(errors);
    complete = CheckStock(errors) && complete;
    complete = CheckRequired(errors) && complete;
    complete = CheckMainImage(errors) && complete;
    // This entity gets the full path or address as shown, whereas SaveMainImage stores a bare file
    // name in the item.
    entity->SetLogo(GetMainImagePath());
    WriteForm(entity);
    complete = FillAttributes(errors, entity) && complete;
    entity->SetShopCategorys(m_sellerCatIds);
    return complete;
}

// Templates and local goods live here; other states count as marketplace goods. Needs m_ware to be
// set.
bool WareBasisInfo::IsLocalWare() const
{
    const int status = m_ware->GetWareStatus();
    return status == entity::WareDataEntity::WARE_TEMPLATE || status == entity::WareDataEntity::WARE_LOCAL;
}

// An empty path shows the placeholder text. Showing a picture, or none, also clears the red border
// left by CheckMainImage.
void WareBasisInfo::ShowMainImage(const QString &path)
{
    if (!m_pContext)
        return;
    m_pContext->setContextProperty(QStringLiteral("ImgShow"), !path.isEmpty());
    m_pContext->setContextProperty(QStringLiteral("TextShow"), path.isEmpty());
    const bool local = !path.isEmpty() && !IsRemoteImageName(path);
    if (m_pImgView->styleSheet() != QLatin1String(kPlainBorder))
        m_pImgView->setStyleSheet(QLatin1String(kPlainBorder));
    m_pContext->setContextProperty(QStringLiteral("ImgPath"), local ? QLatin1String(kFileUrl) + path : path);
}

QString WareBasisInfo::GetMainImagePath() const
{
    if (!m_pContext)
        return QString();
    QString path = m_pContext->contextProperty(QStringLiteral("ImgPath")).toString();
    if (path.startsWith(QLatin1String(kFileUrl)))
        path.remove(0, int(qstrlen(kFileUrl)));
    return path;
}

// Only goods that live here take a picked picture; the window's images page
// is told what the page shows.
void WareBasisInfo::LoadMainImage()
{
    m_pImgSelectBtn->setEnabled(IsLocalWare());
    const QString logo = m_ware->GetLogo();
    // Only the file name of a stored local logo counts; the folder is always the current user's
    // pictures folder. Empty and remote logos are passed on unchanged.
    const QString path =
        logo.isEmpty() || IsRemoteImageName(logo) ? logo : GetUserImagesPath(CurrentUid()) + QFileInfo(logo).fileName();
    emit WareImageChange(path);
    ShowMainImage(path);
}

// The picked file keeps its own path until a save stores it under the item's
// name. A cancelled or refused pick leaves an earlier pick still to be stored:
// the view goes on showing it.
void WareBasisInfo::OnImgSelectBtnClicked()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("选择图片"), ImagePickStartFolder(), tr("Images(*.png *.jpg)"));
    // A cancelled dialog gives an empty path, which CheckImage turns down without a message.
    if (!CheckImage(file, true))
        return;
    // Tells SaveMainImage that the shown file still has to be copied.
    m_mainImageChanged = true;
    RememberImagePickFolder(file);
    ShowMainImage(file);
    emit WareImageChange(file);
    emit WareChangedSignal();
}

// True if the file may be used. A missing file is only logged, while a refused picture is
// explained to the user in a message box.
bool WareBasisInfo::CheckImage(const QString &path, bool checkSize)
{
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        ZLOG_INFO("ware", path + tr(" \n该目录下没有相应文件,请检查该文件是否已经被移动或删除！\n"));
        return false;
    }
    const QString refusal = ImageRefusal(path, checkSize);
    if (refusal.isEmpty())
        return true;
    core::ui::ShowAppMsgBox(refusal, nullptr, QMessageBox::Ok);
    return false;
}

// The file's size is looked at before the picture is read, and the picture
// passes the gate of outside pictures: a small file may declare more pixels
// than memory holds or ask the decoder for endless work.
QString WareBasisInfo::ImageRefusal(const QString &path, bool checkSize)
{
    using picture::PictureGate;
    if (QFileInfo(path).size() > kMaxWareImageBytes)
        return tr("请选择图片大小小于 1M 的图片");
    const picture::CheckedPicture checked = PictureGate::LoadFile(path);
    if (!checked.Passed()) {
        ZLOG_INFO("ware", PictureGate::RefusalText(path, checked.verdict));
        // Both verdicts get one common message about the format; other refusals show the gate's
        // own reason.
        const bool format = checked.verdict == PictureGate::Unreadable || checked.verdict == PictureGate::WrongFormat;
        return format ? tr("图片加载失败，请检查图片格式是否正确！") : PictureGate::ReasonText(checked.verdict);
    }
    if (checkSize && checked.image.size() != QSize(kWareImageSide, kWareImageSide))
        return tr("图片不是%1px*%2px的，请选择尺寸为%1px*%2px的图片！").arg(kWareImageSide).arg(kWareImageSide);
    return QString();
}

// Goods that live here need a picture of their own; marketplace goods keep
// their address.
bool WareBasisInfo::CheckMainImage(QStringList &errors)
{
    const QString path = GetMainImagePath();
    QString missing;
    if (path.isEmpty())
        missing = tr("商品主图不能为空");
    else if (IsLocalWare() && IsRemoteImageName(path))
        missing = tr("商品主图不能为网络图片");
    if (missing.isEmpty())
        return true;
    errors << missing;
    SetErrorBorder(m_pImgView);
    m_pImgSelectBtn->setFocus(Qt::OtherFocusReason);
    return false;
}

// A picked picture, and every picture of a copy, is copied into the user's
// pictures folder under a name of the item's own; the source stays where it is.
bool WareBasisInfo::SaveMainImage(QStringList &errors)
{
    const bool ok = CheckMainImage(errors);
    const bool store = ok && (m_mainImageChanged || m_copyMode);
    m_mainImageChanged = false;
    if (!store)
        return ok;
    const QString source = GetMainImagePath();
    const QString current = GetUserImagesPath(CurrentUid()) + QFileInfo(m_ware->GetLogo()).fileName();
    const QString target = MakeLogoFilePath(source, m_ware->GetClientId());
    // The shown file already is the item's stored one, so there is nothing to copy and the logo
    // stays.
    if (target == current)
        return true;
    // QFile::copy does not overwrite, so a target that already exists is used as it is. If copying
    // fails, the item is left without a logo rather than with a name that has no file.
    if (target.isEmpty() || (!QFile::exists(target) && !QFile::copy(source, target))) {
        errors << tr("商品主图保存失败，请检查路径是否正确！");
        m_ware->SetLogo(QString());
        return false;
    }
    // Only the name is stored; LoadMainImage puts the user's folder before it again.
    m_ware->SetLogo(QFileInfo(target).fileName());
    return true;
}

// To be called after SaveWareData with the outcome of storing the item.
void WareBasisInfo::SaveFinished(bool stored)
{
    if (!m_ware)
        return;
    if (!stored) {
        // The item gets its earlier seller categories back, while m_sellerCatIds keeps the user's
        // pick for the next save.
        m_ware->SetShopCategorys(m_storedSellerCats);
        return;
    }
    // Sent before the base is updated, since it carries both the old and the new ids. Afterwards
    // the two are equal, so another save without a new pick sends nothing.
    if (m_storedSellerCats != m_sellerCatIds)
        emit sigWareSellerCatChanged(m_ware->GetWareId(), m_ware->GetClientId(), m_storedSellerCats, m_sellerCatIds);
    m_storedSellerCats = m_sellerCatIds;
}

} // namespace ware
} // namespace Zentrova

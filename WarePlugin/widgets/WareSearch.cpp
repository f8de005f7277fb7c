/*
 * Builds the one-row search form for goods and turns its fields into a query. The constructor
 * creates the widgets first, because the limits, the status entries and the connections use their
 * pointers. A search reads the fields into a WareSearchFields value, builds the query from it and
 * emits SearchWareSignal. The category field takes its text from the category picker, and the
 * matching id is kept in the field's dynamic "cid" property.
 */
#include "WarePlugin/widgets/WareSearch.h"

#include "WarePlugin/widgets/PickMarketCategory.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

WareSearch::WareSearch(QWidget *parent)
    : QWidget(parent)
{
    // Lets a WareQuery travel through queued signal connections.
    qRegisterMetaType<WareQuery>();
    BuildForm();
    // Accepts ten digits and nothing else. QLineEdit withholds returnPressed until the validator
    // is satisfied, so Enter in this field searches with a full number, while the button also
    // reads a partial or empty one.
    lineEdit_WareId->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{10}")), lineEdit_WareId));
    lineEdit_WareName->setMaxLength(45);
    lineEdit_ItemNum->setMaxLength(50);
    FillStatusBox();
    Connect();
}

void WareSearch::BuildForm()
{
    setObjectName(QStringLiteral("WareSearch"));
    resize(1024, 23);
    setMaximumHeight(60);
    setWindowTitle(QStringLiteral("AdvanceSearch4Ware"));
    // The fixed 50-pixel labels hold their four characters at 12 pixels.
    QFont rowFont = font();
    rowFont.setPixelSize(12);
    setFont(rowFont);
    auto *row = new QWidget(this);
    // NewLabel, NewEdit and NewButton find their parent by this name, so it is set before
    // AddFields.
    row->setObjectName(QStringLiteral("SearchWidget"));
    AddRow(row);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("search_horizontalLayout"));
    rowLayout->setSpacing(6);
    rowLayout->setContentsMargins(3, 0, 0, 0);
    AddFields(rowLayout);
    // Looks the labels up by object name and so has to follow AddFields.
    SetFieldSizes();
}

void WareSearch::AddFields(QHBoxLayout *rowLayout)
{
    rowLayout->addWidget(NewLabel(QStringLiteral("label_skuid"), tr("商品编号")));
    rowLayout->addWidget(lineEdit_WareId = NewEdit(QStringLiteral("lineEdit_WareId")));
    rowLayout->addWidget(NewLabel(QStringLiteral("label_warename"), tr("商品名称")));
    rowLayout->addWidget(lineEdit_WareName = NewEdit(QStringLiteral("lineEdit_WareName")));
    rowLayout->addWidget(NewLabel(QStringLiteral("label_itemnum"), tr("商品货号")));
    rowLayout->addWidget(lineEdit_ItemNum = NewEdit(QStringLiteral("lineEdit_ItemNum")));
    rowLayout->addWidget(NewLabel(QStringLiteral("label_langangcats"), tr("岚港分类")));
    rowLayout->addWidget(lineEdit_Category = NewEdit(QStringLiteral("lineEdit_Category")));
    rowLayout->addWidget(SelectBtn = NewButton(QStringLiteral("SelectBtn"), tr("选择"), 50));
    rowLayout->addWidget(NewLabel(QStringLiteral("label_warestatus"), tr("商品状态")));
    // The layout was created on the row widget, so this is the same parent that the helpers look
    // up.
    comboBox_ListingStatus = new QComboBox(rowLayout->parentWidget());
    comboBox_ListingStatus->setObjectName(QStringLiteral("comboBox_ListingStatus"));
    comboBox_ListingStatus->setMouseTracking(true);
    rowLayout->addWidget(comboBox_ListingStatus);
    rowLayout->addWidget(m_SearchBtn = NewButton(QStringLiteral("m_SearchBtn"), tr("查询"), 30));
    rowLayout->addWidget(ClearBtn = NewButton(QStringLiteral("ClearBtn"), tr("清空"), 30));
    // The expanding spacer takes the spare width and keeps the fields together at the left.
    rowLayout->addItem(new QSpacerItem(13, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void WareSearch::SetFieldSizes()
{
    // The names repeat those given in AddFields; renaming a label there means renaming it here
    // too.
    findChild<QLabel *>(QStringLiteral("label_skuid"))->setFixedWidth(50);
    findChild<QLabel *>(QStringLiteral("label_warename"))->setFixedWidth(50);
    findChild<QLabel *>(QStringLiteral("label_itemnum"))->setMaximumWidth(50);
    lineEdit_WareId->setFixedWidth(80);
    lineEdit_WareName->setFixedWidth(145);
    lineEdit_ItemNum->setMaximumWidth(80);
    lineEdit_Category->setFixedWidth(150);
    // Typing is barred, so the text comes from the picker along with its id.
    lineEdit_Category->setReadOnly(true);
}

void WareSearch::AddRow(QWidget *row)
{
    setMouseTracking(true);
    row->setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
}

QLabel *WareSearch::NewLabel(const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, findChild<QWidget *>(QStringLiteral("SearchWidget")));
    label->setObjectName(objectName);
    label->setMouseTracking(true);
    return label;
}

QLineEdit *WareSearch::NewEdit(const QString &objectName)
{
    auto *edit = new QLineEdit(findChild<QWidget *>(QStringLiteral("SearchWidget")));
    edit->setObjectName(objectName);
    edit->setMouseTracking(true);
    return edit;
}

QPushButton *WareSearch::NewButton(const QString &objectName, const QString &text, int maxWidth)
{
    auto *button = new QPushButton(text, findChild<QWidget *>(QStringLiteral("SearchWidget")));
    button->setObjectName(objectName);
    button->setMaximumWidth(maxWidth);
    button->setMouseTracking(true);
    return button;
}

void WareSearch::FillStatusBox()
{
    // The numbers are the values handed to the query, not row positions: the second row holds 0.
    // The first row stands for no choice, and ClearControl returns to it.
    comboBox_ListingStatus->addItem(tr("请选择"), -1);
    comboBox_ListingStatus->addItem(tr("在售商品"), 0);
    comboBox_ListingStatus->addItem(tr("待售商品"), 1);
    comboBox_ListingStatus->addItem(tr("本地仓库商品"), 2);
}

void WareSearch::Connect()
{
    connect(m_SearchBtn, &QPushButton::clicked, this, &WareSearch::OnSearchBtnClicked);
    // Enter in these fields works like the search button; the read-only category field has no such
    // connection.
    for (QLineEdit *edit : {lineEdit_WareId, lineEdit_WareName, lineEdit_ItemNum})
        connect(edit, &QLineEdit::returnPressed, this, &WareSearch::OnSearchBtnClicked);
    connect(SelectBtn, &QPushButton::clicked, this, &WareSearch::OnSelectCategoryClicked);
    connect(ClearBtn, &QPushButton::clicked, this, &WareSearch::ClearControl);
}

WareSearchFields WareSearch::Fields() const
{
    WareSearchFields fields;
    fields.wareId = lineEdit_WareId->text();
    fields.title = lineEdit_WareName->text();
    fields.itemNum = lineEdit_ItemNum->text();
    fields.category = lineEdit_Category->text();
    // Before the first choice the property is unset and reads as 0.
    fields.cid = lineEdit_Category->property("cid").toLongLong();
    fields.listingStatus = comboBox_ListingStatus->currentData().toInt();
    return fields;
}

// Every press counts for the statistics, also one that finds nothing to search.
void WareSearch::OnSearchBtnClicked()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(1, 208005, 1);
    const WareQuery query = WareSearchQuery::Build(Fields());
    // An empty query sends no signal.
    if (!query.IsEmpty())
        emit SearchWareSignal(query);
}

// The category's "cid" stays; the empty field keeps it out of the next search.
void WareSearch::ClearControl()
{
    lineEdit_WareId->clear();
    lineEdit_WareName->clear();
    lineEdit_Category->clear();
    lineEdit_ItemNum->clear();
    comboBox_ListingStatus->setCurrentIndex(0);
    // Sent last, so that a directly connected receiver finds the form already empty.
    emit ClearSearchSignal();
}

// A cancelled or empty choice leaves the field as it was.
void WareSearch::OnSelectCategoryClicked()
{
    // Locals take the result, so the field and its id change together after a successful pick.
    QString name;
    qint64 cid = 0;
    if (!PickMarketCategory(this, name, cid))
        return;
    lineEdit_Category->setText(name);
    lineEdit_Category->setProperty("cid", cid);
}

} // namespace ware
} // namespace Zentrova

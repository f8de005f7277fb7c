/*
 * Shows one order in a detail panel: its number, buyer, remarks, error text and a table of its
 * items. SetOrder is the entry point; it loads the order from the database into a reused entity
 * and fills the labels and the table from it. The seller remark can be sent and fetched through
 * SellerRemarkExchange, whose answers come later and may belong to an order no longer shown, so
 * the slots compare the number with m_orderId. The panel is disabled until an order is set.
 */
#include "TradePlugin/window/OrderWareDetail.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/commands/OrderDetailTexts.h"
#include "TradePlugin/commands/SellerRemarkExchange.h"
#include "TradePlugin/core/MoneyCents.h"
#include "TradePlugin/widgets/ScrolledContents.h"
#include "common/core/ui/Named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

// Goes out with each remark message as the time in milliseconds to show it, here three seconds.
const int kRemarkStatusMs = 3000;
const int kRemarkLength = 500;
const int kNameColumnWidth = 300;

// The order has to match the header labels in InitWareTable and the items appended in
// FillWareTable, since both are given by position. ColumnCount must stay last: it gives the model
// its 9 columns.
enum Column
{
    SkuName,
    SkuId,
    ProductNo,
    Price,
    Count,
    SellerPrice,
    Freight,
    Coupons,
    TotalPrice,
    ColumnCount
};

// The place is fixed within the parent, with no layout to move it, so a longer text does not push
// its neighbours aside.
QLabel *PlacedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = Named(new QLabel(text, parent), name);
    label->setGeometry(place);
    return label;
}

} // namespace

OrderWareDetail::OrderWareDetail(QWidget *parent)
    : QWidget(parent)
    , m_wareModel(new QStandardItemModel(0, ColumnCount, this))
    , m_remark(new SellerRemarkExchange(this))
{
    // Has to come first: it creates the buttons and the table that the following lines use.
    BuildForm();
    InitWareTable();
    connect(m_uploadBtn, &QPushButton::clicked, this, &OrderWareDetail::UploadSellorRemark);
    connect(m_downloadBtn, &QPushButton::clicked, this, &OrderWareDetail::DownloadSellorRemark);
    connect(m_remark, &SellerRemarkExchange::UploadFinished, this, &OrderWareDetail::OnRemarkSaveFinished);
    connect(m_remark, &SellerRemarkExchange::DownloadFinished, this, &OrderWareDetail::OnRemarkUpdateFinished);
    connect(m_remark, &SellerRemarkExchange::RemarkStored, this, &OrderWareDetail::UpdateMemorySellerRemark);
    // Nothing is shown yet, so the remark cannot be edited or sent until SetOrder has an order.
    setEnabled(false);
}

OrderWareDetail::~OrderWareDetail() = default;

void OrderWareDetail::BuildForm()
{
    setObjectName(QStringLiteral("OrderWareDetail"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1197, 233);
    setMaximumHeight(233);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    // The panel is at most 233 high, so its contents go into a scrolled area.
    QWidget *contents = AddScrolledContents(this, outer);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->addWidget(BuildHeader());
    m_wareTable = new QTableView(contents);
    m_wareTable->setObjectName(QStringLiteral("tableView_Wares"));
    m_wareTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_wareTable);
}

// Three lines at fixed places: number and buyer, buyer's remark, seller remark.
QWidget *OrderWareDetail::BuildHeader()
{
    // Made without a parent; adding it to the layout in BuildForm gives it one.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("widget"));
    header->setMinimumHeight(90);
    auto *row = new QHBoxLayout(header);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QWidget(header);
    fields->setObjectName(QStringLiteral("widget_2"));
    // The fields are placed by hand, so no layout works out this width. It is where the last
    // button ends: 530 + 70 = 600.
    fields->setMinimumWidth(600);
    PlacedLabel(fields, QStringLiteral("label"), tr("订单编号："), QRect(10, 5, 70, 22));
    m_orderIdLabel = PlacedLabel(fields, QStringLiteral("label_OrderID"), QString(), QRect(80, 5, 160, 22));
    PlacedLabel(fields, QStringLiteral("label_3"), tr("用户名："), QRect(250, 5, 60, 22));
    m_userNameLabel = PlacedLabel(fields, QStringLiteral("label_UserName"), QString(), QRect(310, 5, 280, 22));
    PlacedLabel(fields, QStringLiteral("label_5"), tr("订单备注："), QRect(10, 33, 70, 22));
    m_orderRemarkLabel = PlacedLabel(fields, QStringLiteral("label_OrderRemark"), QString(), QRect(80, 33, 541, 22));
    // The buyer's name and remark show as written, never as markup.
    m_userNameLabel->setTextFormat(Qt::PlainText);
    m_orderRemarkLabel->setTextFormat(Qt::PlainText);
    PlacedLabel(fields, QStringLiteral("label_7"), tr("卖家备注："), QRect(10, 61, 70, 24));
    m_remarkEdit = new QLineEdit(fields);
    m_remarkEdit->setObjectName(QStringLiteral("lineEdit_SellorRemark"));
    // Qt cuts text set by the program at this length as well, not only typed text.
    m_remarkEdit->setMaxLength(kRemarkLength);
    m_remarkEdit->setGeometry(80, 61, 360, 24);
    m_uploadBtn = new QPushButton(tr("提交"), fields);
    m_uploadBtn->setObjectName(QStringLiteral("UpLoadBtn"));
    m_uploadBtn->setGeometry(450, 60, 70, 26);
    m_downloadBtn = new QPushButton(tr("同步"), fields);
    m_downloadBtn->setObjectName(QStringLiteral("DownloadBtn"));
    m_downloadBtn->setGeometry(530, 60, 70, 26);
    row->addWidget(fields);
    // Takes up the spare width, which keeps the error label at the right edge.
    row->addStretch();
    m_errorLabel = new QLabel(header);
    m_errorLabel->setObjectName(QStringLiteral("label_ErrMsg"));
    m_errorLabel->setMinimumWidth(150);
    row->addWidget(m_errorLabel);
    return header;
}

void OrderWareDetail::InitWareTable()
{
    m_wareTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wareModel->setHorizontalHeaderLabels({tr("商品名称"), tr("SKUID"), tr("货号"), tr("单价"), tr("数量"),
                                            tr("货款金额"), tr("运费"), tr("优惠信息"), tr("订单金额")});
    m_wareTable->setModel(m_wareModel);
    // Set after the model, because the header has no column to resize before that.
    m_wareTable->setColumnWidth(SkuName, kNameColumnWidth);
}

void OrderWareDetail::SetOrder(qint64 orderId)
{
    // Created at the first order and reused afterwards; the Clear below keeps the last order's
    // data from mixing with the next.
    if (!m_order)
        m_order.reset(new utils::entity::OrderDataEntity(this));
    m_order->Clear();
    // A negative number leaves the fields and m_orderId untouched; the remark exchange keeps its
    // order too, with an empty remark.
    if (orderId < 0) {
        m_remark->SetShown(m_remark->ShownOrder(), QString());
        return;
    }
    // Set before the panel is emptied or filled, so remark answers are compared with the new order
    // from here on.
    m_orderId = orderId;
    if (orderId == 0) {
        // The remark requests keep the last order: an answer still due for it is stored.
        m_remark->SetShown(m_remark->ShownOrder(), QString());
        ClearPanel();
        setEnabled(false);
        return;
    }
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadFullOrder(orderId, m_order.data());
    // The exchange learns the order together with its stored remark, so later uploads and
    // downloads are meant for this order.
    m_remark->SetShown(orderId, m_order->GetSellerRemark());
    ShowOrderInfo();
    FillWareTable();
    setEnabled(true);
}

void OrderWareDetail::ClearPanel()
{
    m_orderIdLabel->clear();
    m_orderRemarkLabel->clear();
    m_userNameLabel->clear();
    m_remarkEdit->clear();
    // Only the rows go; clear() on the model would drop the header labels too.
    m_wareModel->removeRows(0, m_wareModel->rowCount());
    m_errorLabel->clear();
}

void OrderWareDetail::ShowOrderInfo()
{
    m_orderIdLabel->setText(QString::number(m_order->GetOrderId()));
    m_orderRemarkLabel->setText(m_order->GetOrderRemark());
    m_userNameLabel->setText(m_order->GetPin());
    m_remarkEdit->setText(m_order->GetSellerRemark());
    SetErrorText(m_order->GetErrorMsg());
}

void OrderWareDetail::SetErrorText(const QString &text)
{
    // An empty text empties the label instead of passing through ErrorLine. Called from outside as
    // well, when a command reports an error for the order shown.
    m_errorLabel->setText(text.isEmpty() ? QString() : OrderDetailTexts::ErrorLine(text));
}

// The order's amounts and coupons are one cell each beside all its items.
void OrderWareDetail::FillWareTable()
{
    m_wareModel->removeRows(0, m_wareModel->rowCount());
    // Spans belong to the view, not the model, so they outlive the removed rows and the last
    // order's would cover cells of this one.
    m_wareTable->clearSpans();
    const QString coupons = OrderDetailTexts::CouponLines(m_order->GetCouponList());
    // The amounts and coupons of the order are repeated in every row; once the cells are joined,
    // only those of the first row are seen.
    for (const utils::entity::OrderItemEntityPtr &item : m_order->GetItemList()) {
        m_wareModel->appendRow({new QStandardItem(item->GetSkuName()),
                                new QStandardItem(QString::number(item->GetSkuId())),
                                new QStandardItem(item->GetProductNo()),
                                new QStandardItem(YuanText(item->GetQxPrice())),
                                new QStandardItem(QString::number(item->GetItemTotal())),
                                new QStandardItem(YuanText(m_order->GetOrderSellerPrice())),
                                new QStandardItem(YuanText(m_order->GetFreightPrice())), new QStandardItem(coupons),
                                new QStandardItem(YuanText(m_order->GetOrderTotalPrice()))});
    }
    const int rows = m_wareModel->rowCount();
    // With no row or just one there is nothing to join.
    if (rows < 2)
        return;
    // For three items each of these columns becomes one cell over rows 0 to 2, while name, SKU,
    // product number, price and count stay separate for each item.
    for (int column : {Freight, SellerPrice, Coupons, TotalPrice})
        m_wareTable->setSpan(0, column, rows, 1);
}

void OrderWareDetail::UploadSellorRemark()
{
    // The button is switched off only if the upload was taken on; OnRemarkSaveFinished switches it
    // on again.
    if (m_remark->Upload(m_remarkEdit->text()))
        m_uploadBtn->setEnabled(false);
}

void OrderWareDetail::DownloadSellorRemark()
{
    // Both are off before the request, so the edit is not sent while its text may be about to be
    // replaced. OnRemarkUpdateFinished switches them on again, so it has to come after a failed
    // download too.
    m_uploadBtn->setEnabled(false);
    m_downloadBtn->setEnabled(false);
    m_remark->Download();
}

void OrderWareDetail::OnRemarkSaveFinished(qint64 orderId, bool ok, const QString &message)
{
    // A success frees the button whichever order it was for; a failure does so only for the order
    // shown. The message goes out in both cases.
    if (ok || orderId == m_orderId)
        m_uploadBtn->setEnabled(true);
    emit SaveRemarkFinished(message, kRemarkStatusMs);
}

// An answer for an order no longer shown leaves the edit alone.
void OrderWareDetail::OnRemarkUpdateFinished(qint64 orderId, bool ok, const QString &remark, const QString &message)
{
    m_downloadBtn->setEnabled(true);
    // setText moves the cursor and clears the undo history, so an unchanged remark is not set
    // again. A failed download leaves the typed text in place.
    if (ok && orderId == m_orderId && remark != m_remarkEdit->text())
        m_remarkEdit->setText(remark);
    emit SaveRemarkFinished(message, kRemarkStatusMs);
    m_uploadBtn->setEnabled(true);
}

} // namespace trade
} // namespace Zentrova

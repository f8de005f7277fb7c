/*
 * Builds the export workbook in memory and writes it to disk on Save. The chosen column indexes
 * drive everything: a sheet column's index decides its title, its width, whether it is filled per
 * item or per order, and whether it is merged over the order's rows. Call SetColumns first, then
 * WriteHeader, then AddOrder for the orders in turn, and Save at the end. AddOrder moves the next
 * free row on after a complete block, and a refusal leaves its reason in m_refusal.
 */
#include "TradePlugin/export/OrderExcelWriter.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/Database/entity/OrderTexts.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QObject>
#include <QRegularExpression>

namespace Zentrova {
namespace trade {

using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

const int kSheet = 0;
const int kSheetCount = 3;
const int kStoreOrder = 24;

// Prices are held as whole cents; 1999 becomes 19.99 in the sheet.
double Yuan(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace

OrderExcelWriter::OrderExcelWriter(const QString &path, int firstRow)
    : m_book(new excel::WorkbookWriter(kSheetCount))
    , m_path(path)
    , m_nextRow(firstRow)
{
}

OrderExcelWriter::~OrderExcelWriter() = default;

// These sheet titles are separate from the dialog's box titles and differ in places: index 0 is
// 订单号 here and 订单编号 there. Both lists must keep the same index for the same column.
QString OrderExcelWriter::ColumnTitle(int index)
{
    switch (index) {
    case 0:
        return QObject::tr("订单号");
    case 1:
        return QObject::tr("商品ID");
    case 2:
        return QObject::tr("商品信息");
    case 3:
        return QObject::tr("订购数量");
    case 4:
        return QObject::tr("支付方式");
    case 5:
        return QObject::tr("下单时间");
    case 6:
        return QObject::tr("岚港价");
    case 7:
        return QObject::tr("订单金额");
    case 8:
        return QObject::tr("货款金额");
    case 9:
        return QObject::tr("应付金额");
    case 10:
        return QObject::tr("当前状态");
    case 11:
        return QObject::tr("客户姓名");
    case 12:
        return QObject::tr("收货人地址");
    case 13:
        return QObject::tr("固定电话");
    case 14:
        return QObject::tr("手机号码");
    case 15:
        return QObject::tr("订单备注");
    case 16:
        return QObject::tr("卖家备注");
    case 17:
        return QObject::tr("发票类型");
    case 18:
        return QObject::tr("发票抬头");
    case 19:
        return QObject::tr("发票内容");
    case 20:
        return QObject::tr("物流公司");
    case 21:
        return QObject::tr("运单号");
    case 22:
        return QObject::tr("货号");
    case 23:
        return QObject::tr("商家SKUID");
    case 24:
        return QObject::tr("岚仓订单");
    default:
        return QString();
    }
}

// The columns left out include the six filled per item (1, 2, 3, 6, 22, 23); merging those would
// hide the values of the items below the first.
bool OrderExcelWriter::IsMerged(int index)
{
    return index == 0 || index == 4 || index == 5 || (index >= 7 && index <= 21);
}

quint16 OrderExcelWriter::Width(int index)
{
    if (index == 2)
        return 20000;
    return index == 12 || index == 15 || index == 16 ? 10000 : 2857;
}

bool OrderExcelWriter::WriteHeader()
{
    // The book is null once Release has run, so a released writer refuses instead of crashing.
    if (!m_book) {
        ZLOG_DEBUG("trade", QObject::tr("未能获取活动工作表，初始化表格失败！"));
        return false;
    }
    // c is the place in the sheet and m_columns.at(c) the column index: with 0, 7, 21 chosen,
    // sheet column 1 is titled 订单金额.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_book->SetText(kSheet, 0, c, ColumnTitle(m_columns.at(c)))) {
            ZLOG_ERROR("trade", QObject::tr("未能获取活动单元格！"));
            return false;
        }
        m_book->SetColumnWidth(kSheet, c, Width(m_columns.at(c)));
    }
    // Saving the bare header makes a path that can't be written fail here, before the first order
    // is read.
    return Save();
}

bool OrderExcelWriter::AddOrder(const OrderDataEntity &order)
{
    // Row 0 holds the titles, so a writer started with first row 0 puts its first block in row 1.
    m_nextRow = qMax(m_nextRow, 1);
    const QList<OrderItemEntityPtr> &items = order.ItemsInPlace();
    const int n = items.size();
    if (n == 0) {
        ZLOG_ERROR("trade", QObject::tr("订单数据集为空"));
        return Refuse(QObject::tr("没有商品"));
    }
    if (!m_book) {
        ZLOG_ERROR("trade", QObject::tr("未能获取活动工作表，初始化表格失败！"));
        return Refuse(QObject::tr("写入表格失败"));
    }
    // A block is written whole or not at all: the format ends at row 65 535.
    if (m_nextRow + n > excel::WorkbookWriter::kMaxRows) {
        // The logged row is the last one the block would need: from row 65534, three items reach
        // 65536, one past the end.
        ZLOG_ERROR("trade", QObject::tr("未能获取活动单元格 %1--%2！").arg(m_nextRow + n - 1).arg(0));
        return Refuse(QObject::tr("超出表格的最大行数%1").arg(excel::WorkbookWriter::kMaxRows));
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        const int index = m_columns.at(c);
        // Per-item indexes fill n cells downwards from m_nextRow; the others write one cell in the
        // block's first row. The list must agree with the cases in WriteItemCells.
        const bool written = index == 1 || index == 2 || index == 3 || index == 6 || index == 22 || index == 23
                                 ? WriteItemCells(items, index, m_nextRow, c)
                                 : WriteOrderCell(order, index, m_nextRow, c);
        if (IsMerged(index))
            m_book->Merge(kSheet, m_nextRow, c, n, 1);
        if (!written) {
            ZLOG_ERROR("trade", QObject::tr("未能获取活动单元格 %1--%2！").arg(m_nextRow).arg(c));
            return Refuse(QObject::tr("写入表格失败"));
        }
    }
    // Moves on after the last column has succeeded, so a refused order leaves m_nextRow at the
    // start of its block.
    m_nextRow += n;
    return true;
}

bool OrderExcelWriter::Refuse(const QString &reason)
{
    m_refusal = reason;
    return false;
}

bool OrderExcelWriter::WriteOrderCell(const OrderDataEntity &order, int index, int row, int col)
{
    // Amounts go in as number cells so that Excel can add them up; the order's other values are
    // written as text.
    switch (index) {
    case 7:
        return m_book->SetNumber(kSheet, row, col, Yuan(order.GetOrderTotalPrice()));
    case 8:
        return m_book->SetNumber(kSheet, row, col, Yuan(order.GetOrderSellerPrice()));
    case 9:
        return m_book->SetNumber(kSheet, row, col, Yuan(order.GetShouldPay()));
    default:
        break;
    }
    // A null pointer means the text isn't stored in the order as such and OrderText has to build
    // it.
    if (const QString *stored = StoredText(order, index))
        return PutText(row, col, *stored);
    return PutText(row, col, OrderText(order, index));
}

// The order's own texts, read where they lie: a copy counts a reference in
// the order's memory, and after the process has started a helper program
// the system copies every page so written first.
const QString *OrderExcelWriter::StoredText(const OrderDataEntity &order, int index)
{
    // The pointers lead into the order itself, so they hold only while the order lives and its
    // texts stay unchanged.
    switch (index) {
    case 11:
        return &order.GetFullname();
    case 12:
        return &order.GetFullAddress();
    case 13:
        return &order.GetTelephone();
    case 14:
        return &order.GetMobile();
    case 15:
        return &order.GetOrderRemark();
    case 16:
        return &order.GetSellerRemark();
    case 21:
        return &order.GetAwbNo();
    case kStoreOrder:
        return &order.GetStoreOrder();
    default:
        return nullptr;
    }
}

QString OrderExcelWriter::OrderText(const OrderDataEntity &order, int index) const
{
    switch (index) {
    case 0:
        // Written as text because an Excel number keeps about 15 significant digits, and a longer
        // order number would lose its last ones.
        return QString::number(order.GetOrderId());
    case 4:
        return utils::entity::PayTypeText(order.GetPayType());
    case 5:
        return order.GetOrderStartTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case 10:
        return utils::entity::OrderStateText(order.GetOrderState());
    case 17:
    case 18:
    case 19:
        return InvoicePart(order.GetInvoiceInfo(), index);
    case 20: {
        const utils::HubnestHelp::LogisticsMap &companies = utils::HubnestHelp::Instance()->GetLogisticsInfo();
        const auto found = companies.constFind(order.GetLogisticsId());
        // A logistics id that isn't in the map leaves the cell empty and doesn't stop the run.
        return found == companies.constEnd() ? QString() : found.value().logisticsName;
    }
    default:
        return QString();
    }
}

// Fills one sheet column for the whole block, item j in row + j, so the items' order must be the
// same for each column. The first cell that fails ends the column and makes AddOrder refuse the
// order.
bool OrderExcelWriter::WriteItemCells(const QList<OrderItemEntityPtr> &items, int index, int row, int col)
{
    for (int j = 0; j < items.size(); ++j) {
        const OrderItemEntityPtr &item = items.at(j);
        bool written = true;
        switch (index) {
        case 1:
            written = PutText(row + j, col, QString::number(item->GetSkuId()));
            break;
        case 2:
            written = PutText(row + j, col, item->GetSkuName());
            break;
        case 3:
            written = m_book->SetNumber(kSheet, row + j, col, item->GetItemTotal());
            break;
        case 6:
            written = m_book->SetNumber(kSheet, row + j, col, Yuan(item->GetQxPrice()));
            break;
        case 22:
            written = PutText(row + j, col, item->GetProductNo());
            break;
        // AddOrder passes six indexes here and five have their own case, so this one is 23, the
        // merchant's SKU id.
        default:
            written = PutText(row + j, col, item->GetOuterSkuId());
            break;
        }
        if (!written)
            return false;
    }
    return true;
}

// An empty text leaves the cell empty.
bool OrderExcelWriter::PutText(int row, int col, const QString &text)
{
    // An empty text counts as written; otherwise an order without a telephone number would be
    // refused.
    return text.isEmpty() || m_book->SetText(kSheet, row, col, text);
}

bool OrderExcelWriter::Save()
{
    if (m_book && m_book->Save(m_path))
        return true;
    ZLOG_ERROR("trade", QObject::tr("excel 文件保存失败！"));
    return false;
}

// After this WriteHeader, AddOrder and Save return false, as the book is gone. The refusal text
// and the next row stay readable.
void OrderExcelWriter::Release()
{
    m_book.reset();
    m_path.clear();
    m_columns.clear();
}

QString OrderExcelWriter::InvoicePart(const QString &invoice, int index)
{
    static const QString labels[] = {QStringLiteral("发票类型"), QStringLiteral("发票抬头"),
                                     QStringLiteral("发票内容")};
    // Empty parts are dropped, so a closing semicolon doesn't count towards the two parts needed.
    const QStringList parts = invoice.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Index 17 is part 0. For "发票类型:普通;发票抬头:个人" index 18 takes part 1, "发票抬头:个人", and loses the
    // label and colon to give "个人"; index 19 asks for part 2, which isn't there, and gives an
    // empty text.
    const int part = index - 17;
    if (parts.size() < 2 || part < 0 || part > 2 || part >= parts.size())
        return QString();
    QString text = parts.at(part);
    text.remove(labels[part]);
    // The colon may be half or full width, so both are matched.
    static const QRegularExpression colon(QStringLiteral(":|："));
    return text.remove(colon);
}

} // namespace trade
} // namespace Zentrova

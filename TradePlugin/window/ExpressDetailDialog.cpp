/*
 * Builds the panel for one order and keeps it filled: a sender read from a file, the logistics
 * company and waybill number, four consignee fields, the invoice and an error line. SetOrderId
 * only stores the id; VisibilityChanged(true) reads the order into m_order and hands it to
 * ShowOrder, which Refresh, UpdateOrder and OnModifyOrderInfo also use to redraw. An edit travels
 * the other way: a field's signal reaches SaveReceiverTelephoneToDb, which finds the column and
 * checks the text, then SaveReceiverField writes it under m_orderId and passes the changed row on
 * through UpdateModelReceiverInfo.
 */
#include "TradePlugin/window/ExpressDetailDialog.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/commands/OrderDetailTexts.h"
#include "TradePlugin/core/PhoneMasks.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/widgets/CustomReceiverInfo.h"
#include "TradePlugin/widgets/CustomResizeComboBox.h"
#include "TradePlugin/widgets/ScrolledContents.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kComboMinimumWidth = 250;
const int kReceiverMinimumWidth = 400;

// Cut to what the combo shows, measured by its first character.
QString FittedAddress(const QString &address, const QComboBox *combo)
{
    // The combo's own font and present width decide the cut, so the result fits that width alone;
    // a resize comes back here through UpdateSenderInfo and FillSenders.
    const QFontMetrics metrics(combo->font());
    const int width = combo->width();
    // An empty address leaves here, which also keeps at(0) below within range.
    if (address.isEmpty() || metrics.horizontalAdvance(address) < width)
        return address;
    const int charWidth = metrics.horizontalAdvance(address.at(0));
    // A first character without width would otherwise end in a division by zero.
    if (charWidth <= 0)
        return address;
    // Three characters are given up for the dots: with a width of 250 and a first character 12
    // wide, 250 / 12 is 20, so 17 characters and the dots remain. A width of 30 gives 2 - 3 = -1,
    // which qMax raises to 0; left() with a negative count would return the whole address.
    return address.left(qMax(0, width / charWidth - 3)) + QStringLiteral("...");
}

// The column each receiver field is stored in.
QString ColumnOf(const QString &objectName)
{
    // The keys are the object names BuildReceiverColumn gives the fields, letter for letter,
    // lineEdit_receierAddr included. Renaming a field there without changing its key here would
    // leave its edits unsaved.
    static const QMap<QString, QString> kColumns{
        {QStringLiteral("lineEdit_receiverName"), QStringLiteral("fullname")},
        {QStringLiteral("lineEdit_receierAddr"), QStringLiteral("full_address")},
        {QStringLiteral("lineEdit_receiver_MobilePhone"), QStringLiteral("mobile")},
        {QStringLiteral("lineEdit_receiver_FixedPhone"), QStringLiteral("telephone")}};
    // An unknown name gives an empty string, which SaveReceiverTelephoneToDb takes as nothing to
    // store.
    return kColumns.value(objectName);
}

} // namespace

// m_logistics is a reference member, so it has to be bound in the initialiser list and its map
// must outlive the panel. BuildForm runs first because the lines after it use the widgets it
// creates, and m_senderPath is set before LoadSenderInfo reads from it.
ExpressDetailDialog::ExpressDetailDialog(QWidget *parent)
    : QWidget(parent)
    , m_logistics(utils::HubnestHelp::Instance()->GetLogisticsInfo())
{
    BuildForm();
    m_senderPath = GetSenderInfoIniPath(CurrentUid());
    m_errorLabel->hide();
    m_trackBtn->hide();
    ConnectSignals();
    LoadSenderInfo();
    SetEditable(false);
}

ExpressDetailDialog::~ExpressDetailDialog() = default;

void ExpressDetailDialog::BuildForm()
{
    setObjectName(QStringLiteral("ExpressDetailDialog"));
    setWindowTitle(QStringLiteral("ExpressDetailDialog"));
    resize(978, 357);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    QWidget *contents = AddScrolledContents(this, outer);
    auto *columns = new QHBoxLayout(contents);
    columns->setObjectName(QStringLiteral("horizontalLayout_5"));
    columns->addWidget(BuildSenderColumn());
    columns->addWidget(BuildReceiverColumn());
    auto *errorColumn = new QVBoxLayout;
    errorColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    // This text is not meant to be seen: the constructor hides the label, and ShowError sets a new
    // text whenever it shows it.
    m_errorLabel = Named(new QLabel(QStringLiteral("TextLabel"), contents), QStringLiteral("label_Errormsg"));
    errorColumn->addWidget(m_errorLabel);
    errorColumn->addStretch();
    columns->addLayout(errorColumn);
}

// The column is made without a parent; adding it to the layout in BuildForm gives it one, and the
// parent then owns it.
QWidget *ExpressDetailDialog::BuildSenderColumn()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(column);
    widget->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(widget);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    m_senderName = new QComboBox(widget);
    m_senderName->setObjectName(QStringLiteral("comboBox_senderName"));
    m_senderName->setMinimumWidth(kComboMinimumWidth);
    m_senderAddr = new CustomResizeComboBox(widget);
    m_senderAddr->setObjectName(QStringLiteral("comboBox_senderAddr"));
    m_senderAddr->setMinimumWidth(kComboMinimumWidth);
    m_logisticsName = Named(new QLabel(widget), QStringLiteral("label_logisticsName"));
    m_awbNumber = Named(new QLabel(widget), QStringLiteral("label_awb_Number"));
    // The marketplace's texts show as written, never as markup.
    m_logisticsName->setTextFormat(Qt::PlainText);
    m_awbNumber->setTextFormat(Qt::PlainText);
    m_trackBtn = new QPushButton(tr("物流跟踪"), widget);
    m_trackBtn->setObjectName(QStringLiteral("pushButton"));
    auto *waybill = new QHBoxLayout;
    waybill->setObjectName(QStringLiteral("horizontalLayout_2"));
    waybill->addWidget(m_awbNumber);
    waybill->addWidget(m_trackBtn);
    grid->addWidget(Named(new QLabel(tr("发货人"), widget), QStringLiteral("label")), 0, 0);
    grid->addWidget(m_senderName, 0, 1);
    grid->addWidget(Named(new QLabel(tr("发货地址"), widget), QStringLiteral("label_2")), 1, 0);
    grid->addWidget(m_senderAddr, 1, 1);
    grid->addWidget(Named(new QLabel(tr("快递公司："), widget), QStringLiteral("label_10")), 2, 0);
    grid->addWidget(m_logisticsName, 2, 1);
    grid->addWidget(Named(new QLabel(tr("运单号："), widget), QStringLiteral("label_12")), 3, 0);
    grid->addLayout(waybill, 3, 1);
    row->addLayout(grid);
    row->addStretch();
    layout->addWidget(widget);
    auto *below = new QScrollArea(column);
    below->setObjectName(QStringLiteral("scrollArea_2"));
    below->setFrameShape(QFrame::NoFrame);
    auto *belowContents = new QWidget(below);
    belowContents->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    below->setWidget(belowContents);
    layout->addWidget(below);
    return column;
}

CustomReceiverInfo *ExpressDetailDialog::AddReceiverField(QWidget *parent, const QString &name, int minimumWidth)
{
    auto *field = Named(new CustomReceiverInfo(parent), name);
    field->setMinimumWidth(minimumWidth);
    return field;
}

QWidget *ExpressDetailDialog::BuildReceiverColumn()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("widget_2"));
    auto *layout = new QVBoxLayout(column);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_receiverName = AddReceiverField(column, QStringLiteral("lineEdit_receiverName"), kReceiverMinimumWidth);
    m_receiverAddr = AddReceiverField(column, QStringLiteral("lineEdit_receierAddr"), kReceiverMinimumWidth);
    m_mobile = AddReceiverField(column, QStringLiteral("lineEdit_receiver_MobilePhone"), 0);
    m_fixedPhone = AddReceiverField(column, QStringLiteral("lineEdit_receiver_FixedPhone"), 0);
    const QList<QPair<QString, QWidget *>> rows{{tr("收货人"), m_receiverName},
                                                {tr("收货地址"), m_receiverAddr},
                                                {tr("手机号码"), m_mobile},
                                                {tr("固定电话"), m_fixedPhone}};
    for (int i = 0; i < rows.size(); ++i) {
        // The rows 0 to 3 become label_3 to label_6, which continues from label and label_2 in the
        // sender column and stops short of label_7 below.
        grid->addWidget(Named(new QLabel(rows.at(i).first, column), QStringLiteral("label_%1").arg(i + 3)), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    layout->addLayout(grid);
    m_invoiceType = Named(new QLabel(column), QStringLiteral("label_invoiceType"));
    m_invoiceContents = Named(new QLabel(column), QStringLiteral("label_invoiceContents"));
    m_invoiceTitle = Named(new QLabel(column), QStringLiteral("label_invoiceTitle"));
    for (QLabel *label : {m_invoiceType, m_invoiceContents, m_invoiceTitle})
        label->setTextFormat(Qt::PlainText);
    auto *invoice = new QHBoxLayout;
    invoice->setObjectName(QStringLiteral("horizontalLayout_4"));
    invoice->addWidget(Named(new QLabel(tr("发票类型"), column), QStringLiteral("label_7")));
    invoice->addWidget(m_invoiceType);
    invoice->addStretch();
    invoice->addWidget(Named(new QLabel(tr("发票内容"), column), QStringLiteral("label_8")));
    invoice->addWidget(m_invoiceContents);
    layout->addLayout(invoice);
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout_9"));
    title->addWidget(Named(new QLabel(tr("发票抬头"), column), QStringLiteral("label_9")));
    title->addWidget(m_invoiceTitle);
    title->addStretch();
    layout->addLayout(title);
    return column;
}

void ExpressDetailDialog::ConnectSignals()
{
    connect(m_senderName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ExpressDetailDialog::SenderNameChanged);
    // The addresses are cut to the width of this combo, so a new size means filling it again. That
    // goes through a full VisibilityChanged(true), which reads the order anew as well.
    connect(m_senderAddr, &CustomResizeComboBox::sizeChange, this, &ExpressDetailDialog::UpdateSenderInfo);
    // One slot serves the four fields and tells them apart by sender().
    for (CustomReceiverInfo *field : {m_receiverName, m_receiverAddr, m_mobile, m_fixedPhone})
        connect(field, &CustomReceiverInfo::saveReceiverTelephone, this, &ExpressDetailDialog::SaveReceiverTelephoneToDb);
}

// The sender and the invoice are shown, the consignee is edited.
void ExpressDetailDialog::SetEditable(bool editable)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_senderName, m_senderAddr, m_invoiceType,
                                                             m_invoiceContents, m_invoiceTitle})
        widget->setEnabled(editable);
    // The argument plays no part here: the consignee fields stay enabled even after the
    // SetEditable(false) of the constructor.
    for (CustomReceiverInfo *field : {m_receiverName, m_receiverAddr, m_mobile, m_fixedPhone})
        field->setEnabled(true);
}

// Without a sender name the senders shown before stay.
void ExpressDetailDialog::LoadSenderInfo()
{
    const SENDER_INFO sender = ReadSenderInfo(m_senderPath);
    if (sender.Name.isEmpty())
        return;
    m_senders.clear();
    // After the clear the map holds this one sender, with a single address made by joining the
    // parts without a separator, from the province down to the street address.
    m_senders.insert(sender.Name, {sender.Province + sender.City + sender.CityArea + sender.Town + sender.Address});
}

// Keeps a copy of the row, which SaveReceiverField brings up to date and emits. It must belong to
// the order given to SetOrderId, as nothing here compares the two.
void ExpressDetailDialog::SetOrderListRow(const ORDER_LIST_STRUCT &order)
{
    m_listRow = order;
}

void ExpressDetailDialog::SetOrderId(qint64 orderId)
{
    m_orderId = orderId;
}

void ExpressDetailDialog::VisibilityChanged(bool bVisible)
{
    if (!bVisible)
        return;
    LoadSenderInfo();
    // The record is made on the first showing and again after UpdateOrder has dropped it;
    // otherwise the same object is filled anew.
    if (!m_order)
        m_order.reset(new utils::entity::OrderDataEntity(this));
    // Cleared before the id is tested, so that without an order the fields stand empty instead of
    // showing the one before.
    ClearPanel();
    if (m_orderId <= 0)
        return;
    LoadOrderForPrint(m_orderId, m_order.data());
    ShowOrder(m_order.data());
}

void ExpressDetailDialog::UpdateSenderInfo()
{
    VisibilityChanged(true);
}

void ExpressDetailDialog::ClearPanel()
{
    m_senderName->clear();
    m_senderAddr->clear();
    // A focused field shows its full text: no order's phone may stay behind it.
    for (CustomReceiverInfo *field : {m_receiverName, m_receiverAddr, m_mobile, m_fixedPhone}) {
        field->clear();
        field->SetFullText(QString());
    }
    for (QLabel *label : {m_logisticsName, m_awbNumber, m_invoiceType, m_invoiceContents, m_invoiceTitle})
        label->clear();
}

// Draws from the record in memory without reading the database.
void ExpressDetailDialog::Refresh()
{
    if (!m_order)
        return;
    ShowOrder(m_order.data());
    update();
}

void ExpressDetailDialog::SetErrorText(const QString &text)
{
    // The text is kept even while no order is loaded and is used by the next ShowOrder. It
    // outlasts a change of order: only another call replaces it, and an empty text takes it away.
    m_extraError = text;
    Refresh();
}

// The panel lets go of its own record: until the next VisibilityChanged(true)
// neither Refresh nor UpdateOrder shows anything.
void ExpressDetailDialog::UpdateOrder(utils::entity::OrderDataEntity *order)
{
    // The comparison is with the record loaded, not with m_orderId, which SetOrderId may already
    // have moved on. After a successful call m_order is null, so a second call is turned away
    // here.
    if (!order || !m_order || order->GetOrderId() != m_order->GetOrderId())
        return;
    m_order.reset();
    ShowOrder(order);
    // Saving goes by m_orderId, so it has to name the order now on screen.
    m_orderId = order->GetOrderId();
    update();
}

void ExpressDetailDialog::OnModifyOrderInfo(QVariantMap &changes, qint64 orderId)
{
    if (!m_order || changes.isEmpty() || orderId <= 0 || orderId != m_order->GetOrderId())
        return;
    // The changes go into the record held, so a later Refresh shows them too.
    m_order->FromVariantMap(changes);
    ShowOrder(m_order.data());
    update();
}

void ExpressDetailDialog::ShowOrder(utils::entity::OrderDataEntity *order)
{
    FillSenders();
    // For an id the map does not hold, value() gives a default entry, so an unknown company needs
    // no case of its own.
    m_logisticsName->setText(m_logistics.value(order->GetLogisticsId()).logisticsName);
    m_awbNumber->setText(order->GetAwbNo());
    m_receiverName->setText(order->GetFullname());
    m_receiverName->SetFullText(order->GetFullname());
    m_receiverAddr->setText(order->GetFullAddress());
    m_receiverAddr->SetFullText(order->GetFullAddress());
    // The whole number goes to SetFullText and only its mask into the visible text; swapping the
    // two would show the phone numbers openly. Name and address use the same text for both.
    m_mobile->SetFullText(order->GetMobile());
    m_mobile->setText(PhoneMasks::Mobile(order->GetMobile()));
    m_fixedPhone->SetFullText(order->GetTelephone());
    m_fixedPhone->setText(PhoneMasks::FixedPhone(order->GetTelephone()));
    ShowInvoice(order->GetInvoiceInfo());
    // The order's own error comes before the one from SetErrorText; with both empty ShowError
    // hides the line.
    ShowError(order->GetErrorMsg().isEmpty() ? m_extraError : order->GetErrorMsg());
}

void ExpressDetailDialog::FillSenders()
{
    LoadSenderInfo();
    m_senderName->clear();
    m_senderAddr->clear();
    for (auto it = m_senders.cbegin(); it != m_senders.cend(); ++it) {
        // The first name added to the empty combo becomes current, and SenderNameChanged then
        // empties the address box. The addresses must therefore follow the name; added before it,
        // they would be cleared at once.
        m_senderName->addItem(it.key());
        for (const QString &address : it.value())
            m_senderAddr->addItem(FittedAddress(address, m_senderAddr));
    }
    // The first name is already current by now, so this raises no further signal and the addresses
    // just added stay.
    if (m_senderName->count())
        m_senderName->setCurrentIndex(0);
}

void ExpressDetailDialog::ShowInvoice(const QString &info)
{
    InvoiceTexts invoice;
    // An invoice text that cannot be split sets none of the three labels; on the way through
    // VisibilityChanged(true) they are then blank, since ClearPanel ran before.
    if (!OrderDetailTexts::SplitInvoice(info, invoice))
        return;
    m_invoiceType->setText(invoice.type);
    m_invoiceContents->setText(invoice.contents);
    m_invoiceTitle->setText(invoice.title);
}

void ExpressDetailDialog::ShowError(const QString &text)
{
    m_errorLabel->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        m_errorLabel->setText(OrderDetailTexts::ErrorLine(text));
}

// A name is never an address: picking a sender empties the address box.
void ExpressDetailDialog::SenderNameChanged(int nIndex)
{
    // Clearing the name combo reports -1, as in ClearPanel and FillSenders; there is no name to
    // look up then.
    if (nIndex == -1)
        return;
    const int found = m_senderAddr->findText(m_senderName->itemText(nIndex), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_senderAddr->setCurrentIndex(found);
    else
        m_senderAddr->clear();
}

void ExpressDetailDialog::SaveReceiverTelephoneToDb()
{
    // sender() is set only while a signal is being delivered. Called directly, the slot finds no
    // field, gets an empty column and stores nothing.
    auto *field = qobject_cast<CustomReceiverInfo *>(sender());
    const QString column = field ? ColumnOf(field->objectName()) : QString();
    if (column.isEmpty())
        return;
    // The text is checked before anything is written, so a refused one reaches neither the
    // database nor m_listRow.
    const QString problem = OrderDetailTexts::ReceiverTextProblem(field->text());
    if (!problem.isEmpty()) {
        core::ui::ShowAppErrorMsgBox(problem, this);
        return;
    }
    SaveReceiverField(column, field->text());
}

// The value is bound: a quote in a name is stored as typed.
void ExpressDetailDialog::SaveReceiverField(const QString &column, const QString &value)
{
    // One column is written at a time. When that fails the method ends here, with m_listRow
    // unchanged and no signal sent, so the list does not show a value that was not stored.
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetConsignee(m_orderId, {{column, value}})) {
        core::ui::ShowAppErrorMsgBox(tr("商家修改发件人信息%1失败！").arg(column), this);
        return;
    }
    // Name and address are taken from their fields whichever column was saved. The mobile is taken
    // only from a value just saved, because its field may be showing the mask, which must not get
    // into the row.
    m_listRow.fullname = m_receiverName->text();
    m_listRow.full_address = m_receiverAddr->text();
    if (column == QLatin1String("mobile"))
        m_listRow.mobile = value;
    // A telephone is stored but not announced: nothing in m_listRow was set from it.
    if (column != QLatin1String("telephone"))
        emit UpdateModelReceiverInfo(m_listRow);
    ZLOG_INFO("trade", tr("商家修改发件人信息%1成功！").arg(column));
}

} // namespace trade
} // namespace Zentrova

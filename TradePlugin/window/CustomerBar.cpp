#include "TradePlugin/window/CustomerBar.h"

#include "TradePlugin/commands/ExportPasswordSend.h"
#include "TradePlugin/commands/RegularCustomerCheck.h"
#include "TradePlugin/commands/SellerRemarkExchange.h"
#include "TradePlugin/dialogs/SenderInfo.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

CustomerBar::CustomerBar(QWidget *parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
    , m_remark(new SellerRemarkExchange(this))
    , m_regular(new RegularCustomerCheck(this))
    , m_password(new ExportPasswordSend(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(AddButton(tr("修改卖家备注…"), QStringLiteral("remarkButton")), &QPushButton::clicked, this,
            &CustomerBar::EditRemark);
    connect(AddButton(tr("老客户?"), QStringLiteral("regularButton")), &QPushButton::clicked, this,
            &CustomerBar::AskRegular);
    connect(AddButton(tr("发件人设置…"), QStringLiteral("senderButton")), &QPushButton::clicked, this,
            &CustomerBar::ShowSender);
    connect(AddButton(tr("发送解压密码"), QStringLiteral("passwordButton")), &QPushButton::clicked, this,
            &CustomerBar::SendPassword);
    m_status->setObjectName(QStringLiteral("customerStatus"));
    layout->addWidget(m_status);
    connect(m_remark, &SellerRemarkExchange::UploadFinished, m_status,
            [this](qint64, bool, const QString &message) { m_status->setText(message); });
    connect(m_remark, &SellerRemarkExchange::RemarkStored, this, &CustomerBar::RemarkSaved);
    connect(m_regular, &RegularCustomerCheck::Finished, m_status,
            [this](qint64, bool, bool, const QString &text) { m_status->setText(text); });
    connect(m_password, &ExportPasswordSend::Finished, this, [this](const QString &identity, const QString &err) {
        m_status->setText(err.isEmpty() ? tr("解压密码已发送（%1）").arg(identity) : err);
    });
}

// The regular-customer worker is waited for by its owner, a child.
CustomerBar::~CustomerBar() = default;

void CustomerBar::SetCurrentOrder(const std::function<qint64()> &currentOrder)
{
    m_currentOrder = currentOrder;
}

QString CustomerBar::Status() const
{
    return m_status->text();
}

QPushButton *CustomerBar::AddButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    layout()->addWidget(button);
    return button;
}

qint64 CustomerBar::CurrentOrder()
{
    const qint64 orderId = m_currentOrder ? m_currentOrder() : 0;
    if (!orderId)
        m_status->setText(tr("请先选中订单"));
    return orderId;
}

void CustomerBar::EditRemark()
{
    const qint64 orderId = CurrentOrder();
    bool ok = false;
    const QString remark = orderId ? QInputDialog::getText(this, tr("修改卖家备注"), tr("卖家备注："),
                                                            QLineEdit::Normal, QString(), &ok)
                                   : QString();
    if (!ok)
        return;
    m_status->setText(tr("正在保存卖家备注…"));
    m_remark->SetShown(orderId, QString());
    m_remark->Upload(remark);
}

void CustomerBar::AskRegular()
{
    const qint64 orderId = CurrentOrder();
    if (orderId)
        m_status->setText(m_regular->Start(orderId) ? tr("正在查询老客户…") : tr("查询未能开始"));
}

void CustomerBar::ShowSender()
{
    SenderInfo::RunEditor(this);
}

void CustomerBar::SendPassword()
{
    m_status->setText(tr("正在发送解压密码…"));
    m_password->Start();
}

} // namespace trade
} // namespace Zentrova

/*
 * Shows a user record and the last message pushed to the widget, and mirrors both in object
 * properties. The constructor publishes the record and builds the labels once, so the record's
 * text stays as it was made; a later message replaces only the message label's text and the
 * property "lastMessage".
 */
#include "SampleWidget.h"

#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace test {

SampleWidget::SampleWidget(const core::plugin::PLUGIN_USER_INFO &info, QWidget *parent)
    : PluginWidgetBase(parent)
    , m_message(new QLabel(QStringLiteral("尚未收到消息"), this))
{
    KeepRecord(info);
    auto *record = new QLabel(DescribeRecord(info), this);
    record->setObjectName(QStringLiteral("record"));
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("示例插件"), this));
    layout->addWidget(record);
    layout->addWidget(m_message);
    layout->addStretch();
}

void SampleWidget::HandleNotifyMessage(QVariant message)
{
    setProperty("lastMessage", message);
    const QJsonDocument json = QJsonDocument::fromVariant(message);
    // Maps and lists become one line of compact JSON. A plain text or a number gives a null
    // document, so its own text is shown instead.
    const QString text = json.isNull() ? message.toString() : QString::fromUtf8(json.toJson(QJsonDocument::Compact));
    m_message->setText(QStringLiteral("收到消息：%1").arg(text));
}

void SampleWidget::KeepRecord(const core::plugin::PLUGIN_USER_INFO &info)
{
    setProperty("access_token", info.access_token);
    setProperty("app_key", info.app_key);
    setProperty("app_secret_key", info.app_secret_key);
    setProperty("uid", info.uid);
    setProperty("vender_id", info.vender_id);
    setProperty("shop_id", info.shop_id);
    setProperty("model", info.model);
    setProperty("flash_sale", info.flash_sale);
}

QString SampleWidget::DescribeRecord(const core::plugin::PLUGIN_USER_INFO &info)
{
    // Each arg() call fills the lowest marker still left, so the calls have to stay in the order
    // of the numbers in the text.
    return QStringLiteral("用户：%1\n商家编号：%2\n店铺编号：%3\n模式：%4\n店铺标记：%5\n"
                          "应用：%6\n令牌：%7 字节，密钥：%8 字节")
        .arg(QString::fromUtf8(info.uid))
        .arg(info.vender_id)
        .arg(info.shop_id)
        .arg(info.model)
        .arg(info.flash_sale)
        .arg(QString::fromLatin1(info.app_key))
        .arg(info.access_token.size())
        .arg(info.app_secret_key.size());
}

} // namespace test
} // namespace Zentrova

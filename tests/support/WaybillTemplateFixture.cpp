/*
 * Writes waybill template folders for tests and the demo: the items and paper size go into
 * template.ini, and the same items are drawn as a form into template.jpg. Item geometry is in
 * pixels at 96 dpi, the scale of the picture too, so boxes and items line up without conversion.
 * The demo methods supply names, papers and groups, and InstallDemo passes them to Write and
 * WriteBackground.
 */
#include "support/WaybillTemplateFixture.h"

#include "TradePlugin/core/TemplateItemEntry.h"
#include "common/utils/IniTextFormat.h"
#include "support/FakeLogisticsService.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSettings>

namespace Zentrova {
namespace test {

using trade::TEMPLATE_ITEM_INFO;

namespace {

int Pixels(qreal millimetres)
{
    // An inch is 25.4 mm, and the fraction is cut off: 230 mm gives 869 pixels, 100 mm gives 377
    // (from 377.95).
    return int(millimetres * 96 / 25.4);
}

TEMPLATE_ITEM_INFO Caption(const QString &caption, const QRect &geometry)
{
    // The captions share this one type and differ only in text and place.
    return WaybillTemplateFixture::Item(QStringLiteral("otherMsg"), caption, geometry);
}

// Boxes around the items of every group, each with its caption small and
// pale in its lower right corner, where the printed value seldom reaches.
void DrawForm(QPainter &painter, const WaybillTemplateFixture::Groups &groups)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Set in pixels, so that the captions keep their size whatever resolution the image reports.
    font.setPixelSize(8);
    painter.setFont(font);
    for (const QList<TEMPLATE_ITEM_INFO> &items : groups) {
        for (const TEMPLATE_ITEM_INFO &item : items) {
            // Four pixels of margin on each side: an item at (60, 40) of 150 x 22 gets a box at
            // (56, 36) of 158 x 30. The sizes are cast to int because the item may hold them as
            // another number type.
            const QRect box(item.x - 4, item.y - 4, int(item.width) + 8, int(item.height) + 8);
            painter.setPen(QPen(QColor(200, 80, 40), 2));
            painter.drawRect(box);
            painter.setPen(QColor(225, 160, 130));
            // Drawn 3 pixels in from the right and 2 up from the bottom, clear of the box's line.
            painter.drawText(box.adjusted(0, 0, -3, -2), Qt::AlignRight | Qt::AlignBottom, item.text);
        }
    }
}

} // namespace

TEMPLATE_ITEM_INFO WaybillTemplateFixture::Item(const QString &type, const QString &text, const QRect &geometry)
{
    TEMPLATE_ITEM_INFO item;
    item.type = type;
    item.text = text;
    item.x = geometry.x();
    item.y = geometry.y();
    // The conversion would turn a negative size into a huge one, so geometry needs a width and
    // height of zero or more.
    item.width = unsigned(geometry.width());
    item.height = unsigned(geometry.height());
    item.show = true;
    item.FontName = QStringLiteral("宋体");
    item.FontSize = 10;
    item.FontLetterSpace = 100;
    return item;
}

bool WaybillTemplateFixture::Write(const QString &folder, const Groups &groups, const QSizeF &paperMm, int logisticsId)
{
    if (!QDir().mkpath(folder))
        return false;
    QSettings ini(QDir(folder).filePath(QStringLiteral("template.ini")), utils::IniTextFormat::Format());
    // Drops what an earlier template.ini in this folder held; otherwise groups missing from the
    // new set would stay in the file.
    ini.clear();
    ini.beginGroup(QStringLiteral("Info"));
    ini.setValue(QStringLiteral("TemplateName"), QDir(folder).dirName());
    ini.setValue(QStringLiteral("LogisticsId"), logisticsId);
    // Written as text with one decimal, so 230 becomes "230.0".
    ini.setValue(QStringLiteral("Width"), QString::number(paperMm.width(), 'f', 1));
    ini.setValue(QStringLiteral("Height"), QString::number(paperMm.height(), 'f', 1));
    // The group must be closed before the items are written, or their keys would land below Info.
    ini.endGroup();
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group)
        trade::TemplateItemEntry::WriteGroup(ini, group.key(), group.value());
    // Writes the file now, since QSettings may otherwise put it off until destruction, when a
    // failure could no longer be reported through status.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool WaybillTemplateFixture::WriteBackground(const QString &folder, const Groups &groups, const QSizeF &paperMm)
{
    QImage image(Pixels(paperMm.width()), Pixels(paperMm.height()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper colour has to cover it before drawing.
    image.fill(QColor(255, 250, 240));
    QPainter painter(&image);
    DrawForm(painter, groups);
    // The painter must let go of the image before it is saved. The folder is not made here, so
    // Write has to come first for a new template.
    painter.end();
    return image.save(QDir(folder).filePath(QStringLiteral("template.jpg")), "JPG");
}

QString WaybillTemplateFixture::DemoName()
{
    return QStringLiteral("演示快递");
}

QSizeF WaybillTemplateFixture::DemoPaper()
{
    return QSizeF(230, 127);
}

WaybillTemplateFixture::Groups WaybillTemplateFixture::DemoGroups()
{
    // The paper of 230 x 127 mm is 869 x 480 pixels. The sender's items keep to the left half and
    // the receiver's to the right, whose widest ones end at 840 (470 + 370), leaving room for the
    // box's margin.
    Groups groups;
    groups[QStringLiteral("SenderInfo")] = {
        Item(QStringLiteral("senderName"), QStringLiteral("寄件人姓名"), QRect(60, 40, 150, 22)),
        Item(QStringLiteral("senderMobile"), QStringLiteral("寄件人电话"), QRect(230, 40, 160, 22)),
        Item(QStringLiteral("senderUnit"), QStringLiteral("寄件单位"), QRect(60, 72, 330, 22)),
        Item(QStringLiteral("senderAddr"), QStringLiteral("寄件人地址"), QRect(60, 104, 330, 44)),
        Item(QStringLiteral("senderPostcode"), QStringLiteral("寄件人邮编"), QRect(230, 156, 160, 22)),
        Item(QStringLiteral("sendDate"), QStringLiteral("寄件日期"), QRect(60, 380, 200, 22))};
    groups[QStringLiteral("Receiver")] = {
        Item(QStringLiteral("receiveName"), QStringLiteral("收件人姓名"), QRect(470, 40, 150, 22)),
        Item(QStringLiteral("receiveMobile"), QStringLiteral("收件人电话"), QRect(640, 40, 200, 22)),
        Item(QStringLiteral("receiveCity"), QStringLiteral("到达城市"), QRect(470, 72, 370, 22)),
        Item(QStringLiteral("receiveAddr"), QStringLiteral("收件人地址"), QRect(470, 104, 370, 44)),
        Item(QStringLiteral("receivePostcode"), QStringLiteral("收件人邮编"), QRect(640, 156, 200, 22))};
    groups[QStringLiteral("CommodityInfo")] = {
        Item(QStringLiteral("orderId"), QStringLiteral("订单号"), QRect(60, 200, 330, 22)),
        Item(QStringLiteral("num"), QStringLiteral("件数"), QRect(60, 232, 80, 22)),
        Item(QStringLiteral("commodityNo"), QStringLiteral("商品编号"), QRect(60, 264, 330, 88))};
    groups[QStringLiteral("OtherInfo")] = {
        Item(QStringLiteral("otherMsg_should_pay"), QStringLiteral("应收金额"), QRect(470, 200, 160, 22)),
        Item(QStringLiteral("otherMsg_order_remark"), QStringLiteral("订单备注"), QRect(470, 232, 370, 44)),
        Item(QStringLiteral("otherMsg_seller_remark"), QStringLiteral("商家备注"), QRect(470, 284, 370, 44)),
        Caption(QStringLiteral("易碎品 轻拿轻放"), QRect(470, 380, 200, 22))};
    return groups;
}

QString WaybillTemplateFixture::PlatformName()
{
    return QStringLiteral("岚港快递");
}

QSizeF WaybillTemplateFixture::PlatformPaper()
{
    return QSizeF(100, 180);
}

WaybillTemplateFixture::Groups WaybillTemplateFixture::PlatformGroups()
{
    const QStringList captions{QStringLiteral("收件人姓名"), QStringLiteral("收件人手机号码"), QStringLiteral("收件人地址"),
                               QStringLiteral("发件人姓名"), QStringLiteral("发件人手机号码"), QStringLiteral("发件人地址"),
                               QStringLiteral("运单号"), QStringLiteral("代收金额"), QStringLiteral("打印日期"),
                               QStringLiteral("订单号"), QStringLiteral("备注"), QStringLiteral("商家备注"),
                               QStringLiteral("包裹序列"), QStringLiteral("商家SKUID"), QStringLiteral("岚港快递")};
    QList<TEMPLATE_ITEM_INFO> items{Caption(QStringLiteral("顶部条形码"), QRect(30, 20, 300, 60))};
    // One row every 28 pixels with items 24 high, so 4 pixels stay between them: the first row is
    // at 100, the fifteenth at 492.
    for (int i = 0; i < captions.size(); ++i)
        items.append(Caption(captions.at(i), QRect(30, 100 + 28 * i, 320, 24)));
    // Moves the last caption from 492 down to 560, just above the lower barcode at 600. This must
    // happen before that barcode is appended, as last() would then be the barcode.
    items.last().y = 560;
    items.append(Caption(QStringLiteral("底部条形码"), QRect(30, 600, 300, 60)));
    return {{QStringLiteral("OtherInfo"), items}};
}

bool WaybillTemplateFixture::InstallDemo(const QString &templatesDir)
{
    const QString demo = QDir(templatesDir).filePath(DemoName());
    const QString platform = QDir(templatesDir).filePath(PlatformName());
    // Each template.ini is written before its picture because Write makes the folder. The first
    // failure skips the rest, which can leave one template installed without the other.
    return Write(demo, DemoGroups(), DemoPaper(), FakeLogisticsService::DemoId) && WriteBackground(demo, DemoGroups(), DemoPaper())
           && Write(platform, PlatformGroups(), PlatformPaper(), FakeLogisticsService::ExpressId)
           && WriteBackground(platform, PlatformGroups(), PlatformPaper());
}

} // namespace test
} // namespace Zentrova

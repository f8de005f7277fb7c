/*
 * Shows two captioned QR codes side by side in a fixed-size frame. The constructor first lays out
 * two empty labels, then reads the addresses from the settings and gives each label a picture
 * painted by CodePicture. The pictures are made once, so a later change of the settings does not
 * reach an open frame.
 */
#include "shell/mainframeui/Sweep2DCodeFrame.h"

#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframeui/QrCodePicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace Zentrova {
namespace mainframe {

namespace {

// Leaves 20 pixels on either side of the code, and room for the caption below it.
const QSize kPictureSize(240, 250);
const int kCodeSide = 200;

} // namespace

Sweep2DCodeFrame::Sweep2DCodeFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    // Creates the labels that receive the pictures below.
    SetupUi();
    const HomePageSettings settings;
    m_TZSubscribe2DCode->setPixmap(CodePicture(settings.GetSubscribeCodeAddress(), tr("关注微信服务号")));
    m_TZMobile2DCode->setPixmap(CodePicture(settings.GetMobileCodeAddress(), tr("下载手机客户端")));
}

// The code of a deployment's address with what it is for below; nothing
// where the deployment names no address.
QPixmap Sweep2DCodeFrame::CodePicture(const QString &address, const QString &caption)
{
    const QImage code = QrCodePicture::Draw(address, kCodeSide);
    if (code.isNull())
        return QPixmap();
    QPixmap picture(kPictureSize);
    // A new pixmap has undefined content; without the fill, the area around the code and caption
    // could show garbage.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Centred at x (240 - 200) / 2 = 20 and covering y 10 to 209.
    painter.drawImage((kPictureSize.width() - kCodeSide) / 2, 10, code);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(0x33, 0x33, 0x33));
    // The caption's box starts at y 215, 5 pixels below the code, and has the remaining 35 pixels
    // of height.
    painter.drawText(QRect(0, kCodeSide + 15, kPictureSize.width(), kPictureSize.height() - kCodeSide - 15),
                     Qt::AlignHCenter | Qt::AlignTop, caption);
    return picture;
}

void Sweep2DCodeFrame::SetupUi()
{
    setObjectName(QStringLiteral("Sweep2DCodeFrame"));
    setWindowTitle(tr("扫一扫二维码"));
    setFixedSize(600, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_TZSubscribe2DCode = AddCode("m_TZSubscribe2DCode", 0);
    m_TZMobile2DCode = AddCode("m_TZMobile2DCode", 1);
}

// Needs gridLayout to exist already. Both labels expand, so the columns share the frame's width.
QLabel *Sweep2DCodeFrame::AddCode(const char *name, int column)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setMinimumSize(0, 0);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(label, 0, column);
    return label;
}

} // namespace mainframe
} // namespace Zentrova

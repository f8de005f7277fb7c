/*
 * Switches one card between its figures and its settings and passes the user's actions on. Both
 * panels receive the same ShopDataItem pointers, so what the settings write on OK is what the
 * figures panel reads on its next Refresh. The figure setters just store the lists; the first
 * Refresh turns them into widgets and so must come after them. Storing choices and hiding the card
 * are left to the receiver of the signals.
 */
#include "shell/mainframeui/CShopGroupDataShowWidget.h"

#include "shell/mainframeui/CShopGroupDataSettingWidget.h"
#include "shell/mainframeui/CShopGroupDataWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace Zentrova {
namespace mainframe {

CShopGroupDataShowWidget::CShopGroupDataShowWidget(QWidget *parent)
    : QWidget(parent)
{
    // A title strip of 50 pixels plus a panel of 295 give 345; both panels sit at the same place
    // and take turns being visible.
    setFixedSize(238, 345);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("ShopGroupTitle"));
    m_pTitle->setStyleSheet(
        QStringLiteral("font-family:\"Noto Serif CJK SC\";font-size:16px;font-weight:bold;color:#666666"));
    m_pTitle->move(10, 18);
    m_pSetBtn = AddImageButton("ShopGroupSetBtn", "shopgroupset", 192);
    m_pCloseBtn = AddImageButton("ShopGroupCloseBtn", "shopgroupclose", 212);
    m_pData = new CShopGroupDataWidget(this);
    m_pData->move(0, 50);
    m_pSetting = new CShopGroupDataSettingWidget(this);
    m_pSetting->move(0, 50);
    m_pSetting->hide();
    connect(m_pSetBtn, &QPushButton::clicked, this, &CShopGroupDataShowWidget::OnClickSettingBtn);
    connect(m_pCloseBtn, &QPushButton::clicked, this, &CShopGroupDataShowWidget::OnClickCloseBtn);
    connect(m_pSetting, &CShopGroupDataSettingWidget::ClickOkSignal, this, &CShopGroupDataShowWidget::OnSettingClickOk);
    connect(m_pSetting, &CShopGroupDataSettingWidget::ClickCancelSignal, this,
            &CShopGroupDataShowWidget::OnSettingClickCancel);
}

QPushButton *CShopGroupDataShowWidget::AddImageButton(const char *name, const char *image, int x)
{
    auto *button = new QPushButton(this);
    const QString id = QLatin1String(name);
    const QString base = QLatin1String(image);
    button->setObjectName(id);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(x, 10, 16, 16);
    // With shopgroupset as the image, %2 yields shopgroupsetnormal.png and, under the pointer,
    // shopgroupsethover.png. The id selector keeps the rules to this button.
    button->setStyleSheet(QStringLiteral("QPushButton#%1{border:none;background:transparent;"
                                         "background-image:url(:/images/%2normal.png);}"
                                         "QPushButton#%1:hover{background-image:url(:/images/%2hover.png);}")
                              .arg(id, base));
    return button;
}

void CShopGroupDataShowWidget::paintEvent(QPaintEvent *)
{
    // Seen in the title strip, as the panels below paint themselves white.
    QPainter(this).fillRect(rect(), QColor(0xF5, 0xF5, 0xF5));
}

void CShopGroupDataShowWidget::SetIconPath(const QString &path)
{
    m_pData->SetIconPath(path);
}

void CShopGroupDataShowWidget::SetTitle(const QString &title)
{
    m_pTitle->setText(title);
    m_pTitle->adjustSize();
}

void CShopGroupDataShowWidget::SetTodayFigures(const QVector<ShopDataItem *> &figures)
{
    m_pData->SetTodayFigures(figures);
    m_pSetting->SetTodayFigures(figures);
}

void CShopGroupDataShowWidget::SetOtherFigures(const QVector<ShopDataItem *> &figures)
{
    m_pData->SetOtherFigures(figures);
    m_pSetting->SetOtherFigures(figures);
}

void CShopGroupDataShowWidget::SetGroupName(const QString &group)
{
    m_strGroupName = group;
}

QString CShopGroupDataShowWidget::GroupName() const
{
    return m_strGroupName;
}

void CShopGroupDataShowWidget::Refresh()
{
    m_pData->Refresh();
    // The guard keeps a repeated refresh from adding the rows again and from disturbing choices
    // still being edited.
    if (!m_pSetting->IsBuilt())
        m_pSetting->Build();
}

void CShopGroupDataShowWidget::ShowSettings(bool shown)
{
    m_pSetting->setVisible(shown);
    m_pData->setVisible(!shown);
    // The set and close buttons vanish while the settings are open, which leaves OK and Cancel as
    // the way back to the figures.
    m_pSetBtn->setVisible(!shown);
    m_pCloseBtn->setVisible(!shown);
}

void CShopGroupDataShowWidget::OnClickSettingBtn()
{
    ShowSettings(true);
}

void CShopGroupDataShowWidget::OnSettingClickCancel()
{
    ShowSettings(false);
}

void CShopGroupDataShowWidget::OnSettingClickOk()
{
    ShowSettings(false);
    // The settings wrote the figures before signalling, so the labels take the new focus and
    // listing here, before the choices are reported.
    m_pData->Refresh();
    emit ItemCfgChanged(m_strGroupName);
}

void CShopGroupDataShowWidget::OnClickCloseBtn()
{
    emit CloseSignal();
}

} // namespace mainframe
} // namespace Zentrova

/*
 * Shows a goods item inside a local HTML page. The constructor sets up the web view and starts the
 * load; once that ends, onPageLoaded looks up the page's elements by tag and id and writes the
 * item's values into them. The ids in the selectors therefore have to match those in the page
 * file. Texts and markup take separate paths, and picture names are turned into addresses before
 * they are set.
 */
#include "WarePlugin/EditPage/PreviewWidget.h"

#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/WarePreviewContent.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "markpane/DescriptionPage.h"

#include <QFile>
#include <QHBoxLayout>
#include <QUrlQuery>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

using Zentrova::ware::WarePreviewContent;

namespace {

// setPlainText shows tags in the value as characters and does not parse them, so merchant texts
// belong here. An element the page lacks is skipped.
void SetElementText(const QWebElement &document, const QString &selector, const QString &text)
{
    QWebElement element = document.findFirst(selector);
    if (!element.isNull())
        element.setPlainText(text);
}

// The string is parsed as markup, so plain item texts must not come this way.
void SetElementMarkup(const QWebElement &document, const QString &selector, const QString &markup)
{
    QWebElement element = document.findFirst(selector);
    if (!element.isNull())
        element.setInnerXml(markup);
}

// The picture host the marketplace's picture names are relative to.
QString PictureSpace()
{
    return Zentrova::network::config::NetworkConfig::Instance()->GetImgZoneUrl();
}

QString PreviewShopName()
{
    const auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    // Without a current user the shop name is left empty.
    return user ? user->GetShopName() : QString();
}

} // namespace

PreviewWidget::PreviewWidget(Zentrova::ware::entity::WareDataEntity *entity, QWidget *parent)
    : QWidget(parent)
    , m_ware(entity)
{
    // SetupUi comes first: it creates the page that LoadPage fills and connects loadFinished
    // before a load can end.
    SetupUi();
    LoadPage();
}

PreviewWidget::~PreviewWidget()
{
    // The entity must have no other owner, or it would be deleted twice.
    delete m_ware;
}

void PreviewWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PreviewWidget"));
    resize(954, 843);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebView(this);
    m_view->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_view);
    setWindowTitle(tr("预览"));
    m_page = new DescriptionPage(m_view);
    // Set before the first load, so the folder is known when the page asks for a picture.
    m_page->SetPictureFolder(Zentrova::ware::GetUserImagesPath(Zentrova::ware::CurrentUid()));
    m_view->setPage(m_page);
    connect(m_view, &QWebView::loadFinished, this, &PreviewWidget::onPageLoaded);
    connect(m_view, &QWebView::linkClicked, this, &PreviewWidget::onLinkClicked);
    // A refused picture does not stop the preview; the window title alone tells the merchant.
    connect(m_page, &DescriptionPage::PictureRefused, this,
            [this] { setWindowTitle(tr("预览（有图片未通过检查，未显示）")); });
}

// The page's own file, read here: the page itself may load nothing.
void PreviewWidget::LoadPage()
{
    const QString path = Zentrova::ware::GetPreviewPagePath();
    QFile file(path);
    // A file that cannot be opened gives an empty page; the fill steps then find none of their
    // elements and write nothing.
    const QString html = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The file's own address serves as the base against which relative names in the page are
    // resolved.
    m_page->ShowHtml(html, QUrl::fromLocalFile(path));
}

// The elements exist only after the load, so filling waits for this signal. The result is ignored:
// whatever elements are there get filled.
void PreviewWidget::onPageLoaded(bool suc)
{
    Q_UNUSED(suc)
    if (!m_ware)
        return;
    const QWebElement document = m_page->mainFrame()->documentElement();
    FillTexts(document);
    FillMarkup(document);
}

void PreviewWidget::FillTexts(const QWebElement &document)
{
    SetElementText(document, QStringLiteral("h1[id=ware_name]"), m_ware->GetTitle());
    QWebElement image = document.findFirst(QStringLiteral("img[id=main_img]"));
    if (!image.isNull()) {
        const QString folder = Zentrova::ware::GetUserImagesPath(Zentrova::ware::CurrentUid());
        // The logo is first resolved with the user's picture folder and then, like the
        // description's pictures, made into an address with the picture host.
        image.setAttribute(QStringLiteral("src"), WarePreviewContent::PictureAddress(
                                                      WarePreviewContent::LogoSource(m_ware->GetLogo(), folder),
                                                      PictureSpace()));
        image.setAttribute(QStringLiteral("alt"), m_ware->GetTitle());
    }
    SetElementText(document, QStringLiteral("del[id=market_price]"),
                   tr("￥") + WarePreviewContent::PriceText(m_ware->GetMarketPrice()));
    SetElementText(document, QStringLiteral("strong[id=qx_price]"), WarePreviewContent::PriceText(m_ware->GetQxPrice()));
    SetElementText(document, QStringLiteral("a[id=owner]"), PreviewShopName());
    SetElementText(document, QStringLiteral("li[id=detail_name]"), tr("商品名称：%0").arg(m_ware->GetTitle()));
}

// The description is markup by nature; an item without SKUs keeps the
// page's own choice block.
void PreviewWidget::FillMarkup(const QWebElement &document)
{
    // The description goes in first, because the loop below works on the img elements it brings
    // along.
    SetElementMarkup(document, QStringLiteral("div[id=content_desc]"), DescriptionPage::ShownMarkup(m_ware->GetDesc()));
    // Read against the page's own file, the description's picture names
    // would name files beside it.
    for (QWebElement picture : document.findAll(QStringLiteral("div[id=content_desc] img"))) {
        picture.setAttribute(QStringLiteral("src"), WarePreviewContent::PictureAddress(
                                                        picture.attribute(QStringLiteral("src")), PictureSpace()));
    }
    const QString blocks = WarePreviewContent::SaleAttributeBlocks(m_ware->SkuList());
    if (!blocks.isEmpty())
        SetElementMarkup(document, QStringLiteral("div[id=choose]"), blocks);
}

void PreviewWidget::onLinkClicked(QUrl url)
{
    // The page asks to be closed through a link whose query holds clickedLink=closeLink. close()
    // only hides the window unless it is set to delete itself on closing, and the item lives until
    // the widget is destroyed.
    if (QUrlQuery(url).queryItemValue(QStringLiteral("clickedLink")) == QLatin1String("closeLink"))
        close();
}

/*
 * Puts the description editor on a page and moves the item's HTML between the two. SetWareData
 * pushes the stored text into the editor and raises a loading flag, which the web view's
 * loadFinished or the editor's change signal lowers. A save goes through CurrentHtml, which asks
 * the editor for its text only once that flag is down.
 */
#include "WarePlugin/EditPage/WareMarkpane.h"

#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "markpane/Markpane.h"
#include "markpane/MarkupText.h"

#include <QVBoxLayout>
#include <QWebView>

namespace Zentrova {
namespace ware {

WareMarkpane::WareMarkpane(QWidget *parent)
    : WareEditInterface(parent)
{
    setObjectName(QStringLiteral("WareMarkpane"));
    resize(570, 382);
    setWindowTitle(QStringLiteral("WareMarkpane"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = new Markpane(this);
    m_editor->setAttribute(Qt::WA_MouseTracking);
    m_editor->SetPictureFolder(GetUserImagesPath(CurrentUid()));
    layout->addWidget(m_editor);
    const auto stopLoading = [this] { m_loading = false; };
    connect(m_editor->findChild<QWebView *>(), &QWebView::loadFinished, this, stopLoading);
    connect(m_editor, &Markpane::HtmlChangedSignal, this, stopLoading);
}

// Loading is no change of the merchant's.
bool WareMarkpane::SetWareData(entity::WareDataEntity *entity)
{
    m_ware = entity;
    // Taken off before each load and put back after it, so a second item does not leave two
    // connections that would report one edit twice.
    disconnect(m_editor, &Markpane::HtmlChangedSignal, this, &WareEditInterface::WareChangedSignal);
    m_loading = true;
    m_editor->SetHtml(m_ware ? m_ware->GetDesc() : QString());
    return connect(m_editor, &Markpane::HtmlChangedSignal, this, &WareEditInterface::WareChangedSignal);
}

bool WareMarkpane::SaveWareData(QStringList &errors)
{
    return FillWareEntity(errors, m_ware);
}

bool WareMarkpane::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    const QString html = CurrentHtml();
    // A null entity is refused with the same message as an empty text, and neither changes the
    // item.
    if (html.isEmpty() || !entity) {
        errors << tr("商品描述不能为空！");
        return false;
    }
    entity->SetDesc(html.left(markpane::kDescriptionLimit));
    return true;
}

// While the editor still loads, it shows the previous item's document.
QString WareMarkpane::CurrentHtml()
{
    QString html;
    if (m_loading)
        html = m_ware ? m_ware->GetDesc() : QString();
    else
        m_editor->GetHtml(html);
    return html;
}

void WareMarkpane::SetFocus()
{
    m_editor->SetFocus();
}

} // namespace ware
} // namespace Zentrova

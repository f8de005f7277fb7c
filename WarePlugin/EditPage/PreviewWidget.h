#pragma once

#include <QUrl>
#include <QWidget>

class DescriptionPage;
class QWebElement;
class QWebView;

namespace Zentrova {
namespace ware {
namespace entity {
class WareDataEntity;
}
} // namespace ware
} // namespace Zentrova

// How a goods item would look on the marketplace's item page: the plug-in's
// preview page with the item's values written into its marked elements. The
// item's texts go in as text and only its description as markup; the page
// runs no script, and no link but its close link does anything.
class PreviewWidget : public QWidget
{
    Q_OBJECT

public:
    // Takes ownership of entity, the editor's filled copy of its item.
    explicit PreviewWidget(Zentrova::ware::entity::WareDataEntity *entity, QWidget *parent = nullptr);
    ~PreviewWidget() override;

public slots:
    void onPageLoaded(bool suc);
    void onLinkClicked(QUrl url);

private:
    void SetupUi();
    void LoadPage();
    void FillTexts(const QWebElement &document);
    void FillMarkup(const QWebElement &document);

    QWebView *m_view = nullptr;
    DescriptionPage *m_page = nullptr;
    Zentrova::ware::entity::WareDataEntity *m_ware = nullptr;
};

/*
 * Filters a frame's navigation by the scheme of the requested address.
 */
#include "TradePlugin/templates/TemplateWebPage.h"

#include <QNetworkRequest>

namespace Zentrova {
namespace trade {

TemplateWebPage::TemplateWebPage(QObject *parent)
    : GatedWebPage(parent)
{
}

bool TemplateWebPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type)
{
    Q_UNUSED(frame);
    Q_UNUSED(type);
    const QString scheme = request.url().scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace trade
} // namespace Zentrova

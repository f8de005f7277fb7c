#pragma once

#include "webpictures/GatedWebPage.h"

namespace Zentrova {
namespace trade {

// The template page as the download browser holds it: only http and https
// navigate; every other address, the download links included, stays unread
// here (the view reads a clicked download link from its anchor).
class TemplateWebPage : public webpictures::GatedWebPage
{
    Q_OBJECT

public:
    explicit TemplateWebPage(QObject *parent);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;
};

} // namespace trade
} // namespace Zentrova

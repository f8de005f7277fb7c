#pragma once

#include "markpane/MarkpaneExport.h"
#include "webpictures/GatedWebPage.h"

#include <QString>
#include <QUrl>

// A web page that shows one goods description and nothing else.
// Descriptions come from the marketplace and from imported files, so the
// page never leaves the document it was given (a refresh, a frame, a form,
// a script) and fetches only pictures: http and https addresses (bodies as
// sent, within the limit of the program's other pictures) and the files of
// the user's pictures folder; each reaches the page only when the picture
// gate lets it through. Pictures the web engine would decode itself (data:
// addresses, however spelled) are kept out by the picture policy, and inline
// SVG is not drawn. The markup itself is shown as given: what the page
// keeps out stays in the document, for GetHtml and the database. Scripts
// are off; a clicked link is only reported (linkClicked, with links
// delegated).
class MARKPANE_EXPORT DescriptionPage : public Zentrova::webpictures::GatedWebPage
{
    Q_OBJECT

public:
    explicit DescriptionPage(QObject *parent = nullptr);

    // The folder whose files the page may show; none without it.
    void SetPictureFolder(const QString &folder);
    // Replaces the document; the only way a document gets in. Relative
    // addresses in it are read against baseUrl. False when html is too long
    // to show: the page then tells so instead.
    bool ShowHtml(const QString &html, const QUrl &baseUrl = QUrl());
    void ShowBlank();
    // The engine holds some fifteen bytes for each character of markup, so a
    // description is shown only up to many times what the editor stores.
    static constexpr int kMaxShownChars = 1 << 20;
    // markup, or when it is too long to show the notice shown in its place.
    static QString ShownMarkup(const QString &markup);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;

private:
    bool m_ownLoad = false;
};

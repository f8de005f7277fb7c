#pragma once

#include "markpane/MarkpaneExport.h"

#include <QString>
#include <QUrl>
#include <QWebPage>


// A web page that shows one goods description and nothing else.
// Descriptions come from the marketplace and from imported files, so the
// page never leaves the document it was given (a refresh, a frame, a form,
// a script) and fetches only pictures: http and https addresses (bodies as
// sent, within the limit of the program's other pictures), data: and the
// files of the user's pictures folder. Scripts are off; a clicked link
// is only reported (linkClicked, with links delegated).
class MARKPANE_EXPORT DescriptionPage : public QWebPage
{
    Q_OBJECT

public:
    explicit DescriptionPage(QObject *parent = nullptr);

    // The folder whose files the page may show; none without it.
    void SetPictureFolder(const QString &folder);
    // Replaces the document; the only way a document gets in. Relative
    // addresses in it are read against baseUrl.
    void ShowHtml(const QString &html, const QUrl &baseUrl = QUrl());
    void ShowBlank();

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;

private:
    bool m_ownLoad = false;
};

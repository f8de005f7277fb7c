#pragma once

#include "markpane/MarkpaneExport.h"

#include <QString>
#include <QUrl>
#include <QWebPage>


// A web page that shows one goods description and nothing else.
// Descriptions come from the marketplace and from imported files, so the
// page never leaves the document it was given (a refresh, a frame, a form,
// a script) and fetches only pictures: http and https addresses (bodies as
// sent, within the limit of the program's other pictures), data: addresses
// within that limit and the files of the user's pictures folder; each
// reaches the page only when the picture gate lets it through. Scripts are
// off; a clicked link is only reported (linkClicked, with links delegated).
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
    // html with every data: address cut to an empty one when it is longer
    // than a web picture may be (the page's parser costs many times its
    // length) or holds a picture the gate refuses: the page decodes these
    // itself. For markup put into a shown page too.
    static QString WithAdmittedData(const QString &html);

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request, NavigationType type) override;

private:
    bool m_ownLoad = false;
};

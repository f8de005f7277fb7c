#pragma once

#include "support/FakeHttpResponse.h"
#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace test {

// The service's waybill template page: one download link per offered
// template, "qxva://" followed by the Base64 of its archive's address, and a
// plain link to a second page. Offered archives are served beside the page.
class FakeTemplatePage
{
public:
    // pagePath: where the page lies; archives go into its folder.
    FakeTemplatePage(FakeHttpServer &server, const QString &pagePath);

    // Serves answer as fileName beside the page and links title to it with
    // a download link; answers the anchor's id.
    QString Offer(const QString &title, const QString &fileName, const FakeHttpResponse &answer);
    // The same with the archive made when it is asked for.
    QString Offer(const QString &title, const QString &fileName, const FakeHttpServer::Handler &answer);
    // Links title to href as it stands; answers the anchor's id.
    QString Link(const QString &title, const QString &href);
    // The page's download link to this address.
    static QString QxvaLink(const QString &address);
    // An archive as the service sends it.
    static FakeHttpResponse ZipFile(const QByteArray &archive);
    // A template's archive: its folder first, then template.ini,
    // template.jpg and the script AwbEngine, as the service packs them.
    static QByteArray TemplateZip(const QString &folder, const QByteArray &ini, const QByteArray &picture,
                                  const QByteArray &script);
    // The path of the page the plain link ("more") opens.
    QString MorePagePath() const;

private:
    void RoutePage();

    FakeHttpServer &m_server;
    const QString m_pagePath;
    const QString m_folder;
    QList<QPair<QString, QString>> m_links;
};

} // namespace test
} // namespace Zentrova

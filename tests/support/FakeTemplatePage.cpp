/*
 * Builds the template page from a growing list of links and hands it to the fake server as
 * finished HTML. Both forms of Offer end in Link, which appends to m_links and has the whole page
 * routed again, so a page fetched earlier doesn't show later links. Archives and the second page
 * share the page's folder.
 */
#include "support/FakeTemplatePage.h"

#include "support/FakeHttpServer.h"
#include "support/ZipBuilder.h"

namespace Zentrova {
namespace test {

// The folder keeps the last slash: "/tpl/index.html" gives "/tpl/". The page is routed at once,
// with an empty list.
FakeTemplatePage::FakeTemplatePage(FakeHttpServer &server, const QString &pagePath)
    : m_server(server)
    , m_pagePath(pagePath)
    , m_folder(pagePath.left(pagePath.lastIndexOf(QLatin1Char('/')) + 1))
{
    RoutePage();
    m_server.Route("GET", MorePagePath(),
                   FakeHttpResponse::Html("<html><body><h3 id=\"more\">更多模板</h3></body></html>"));
}

QString FakeTemplatePage::Offer(const QString &title, const QString &fileName, const FakeHttpResponse &answer)
{
    // Naming the Handler type selects the other overload; the lambda holds its own copy of the
    // answer.
    return Offer(title, fileName, FakeHttpServer::Handler([answer](const FakeHttpRequest &) { return answer; }));
}

QString FakeTemplatePage::Offer(const QString &title, const QString &fileName, const FakeHttpServer::Handler &answer)
{
    m_server.Route("GET", m_folder + fileName, answer);
    return Link(title, QxvaLink(m_server.Url(m_folder + fileName)));
}

QString FakeTemplatePage::Link(const QString &title, const QString &href)
{
    // The id is the position in the list, the same number RoutePage writes, so the first link is
    // "t0". Links are not removed, so an id stays valid.
    m_links.append({title, href});
    RoutePage();
    return QStringLiteral("t%1").arg(m_links.size() - 1);
}

FakeHttpResponse FakeTemplatePage::ZipFile(const QByteArray &archive)
{
    FakeHttpResponse response;
    response.body = archive;
    return response.SetHeader("Content-Type", "application/zip");
}

QString FakeTemplatePage::QxvaLink(const QString &address)
{
    return QStringLiteral("qxva://") + QString::fromLatin1(address.toUtf8().toBase64());
}

QByteArray FakeTemplatePage::TemplateZip(const QString &folder, const QByteArray &ini, const QByteArray &picture,
                                         const QByteArray &script)
{
    // The folder's entry name ends in "/", and its mode 040755 marks a Unix directory.
    const QByteArray top = folder.toUtf8() + '/';
    return BuildZip({ZipMember::Stored(top, QByteArray(), 040755), ZipMember::Deflated(top + "template.ini", ini),
                     ZipMember::Stored(top + "template.jpg", picture), ZipMember::Deflated(top + "AwbEngine", script)});
}

QString FakeTemplatePage::MorePagePath() const
{
    return m_folder + QStringLiteral("more.html");
}

void FakeTemplatePage::RoutePage()
{
    QString items;
    // Address and title go into one arg call, so a "%3" inside an address is not mistaken for the
    // title's placeholder.
    for (int i = 0; i < m_links.size(); ++i)
        items += QStringLiteral("<li><a id=\"t%1\" href=\"%2\">%3</a></li>\n")
                     .arg(i)
                     .arg(m_links.at(i).second.toHtmlEscaped(), m_links.at(i).first.toHtmlEscaped());
    const QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>快递模板</title></head><body>\n"
                                        "<ul id=\"templates\">\n%1</ul>\n<a id=\"more\" href=\"%2\">更多模板</a>\n"
                                        "</body></html>")
                             .arg(items, MorePagePath());
    m_server.Route("GET", m_pagePath, FakeHttpResponse::Html(page.toUtf8()));
}

} // namespace test
} // namespace Zentrova

/*
 * Gives catalogue reads one common ending, with the subclass supplying the parsing.
 */
#include "shell/plugin/request/PluginCatalogueRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

PluginCatalogueRequest::PluginCatalogueRequest(QObject *parent)
    : PluginRequestImpl(parent)
{
}

bool PluginCatalogueRequest::ReadAndReport(const network::http::HTTP_RETURN_RESULT &result,
                                           const PluginReplyTexts &texts)
{
    QVariantMap response;
    const bool ok = ReadResponse(result, texts, response);
    if (ok)
        Fill(response);
    // Emitted after Fill, so a directly connected slot already finds the new data in the request.
    emit requestFinished(ok);
    return ok;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova

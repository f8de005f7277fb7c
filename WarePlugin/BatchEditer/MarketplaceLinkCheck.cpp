#include "WarePlugin/BatchEditer/MarketplaceLinkCheck.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

#include <QRegularExpression>
#include <QUrl>

namespace Zentrova {
namespace ware {

namespace {

// An <a> tag up to its href value. Quoted attribute values are stepped over
// whole, so a ">" or "href=" inside one neither ends the tag nor counts.
const QRegularExpression &AnchorHref()
{
    static const QRegularExpression re(
        QStringLiteral("<a(?=[\\s/>])(?:\"[^\"]*\"|'[^']*'|[^>\"'])*?(?<=[\\s/\"'])href\\s*=\\s*"
                       "(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]*))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString HrefValue(const QRegularExpressionMatch &match)
{
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return QString();
}

// Browsers read a backslash as a slash and drop blanks inside addresses; QUrl
// does neither, so such a target cannot be judged and is refused.
bool HasAmbiguousCharacters(const QString &target)
{
    for (const QChar ch : target) {
        if (ch == QLatin1Char('\\') || ch.isSpace() || ch.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

QUrl ParseTarget(const QString &target)
{
    if (target.startsWith(QLatin1String("//")))
        return QUrl(QStringLiteral("http:") + target);
    QUrl url(target);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + target);
    return url;
}

} // namespace

MarketplaceLinkCheck::MarketplaceLinkCheck(const QString &domain)
    : m_domain(domain.trimmed().toLower())
{
}

QString MarketplaceLinkCheck::ConfiguredDomain()
{
    utils::IniSetting ini(GetConfigFilePath());
    return ini.GetText(QStringLiteral("Marketplace"), QStringLiteral("domain"), QStringLiteral("zentrova.com"));
}

QString MarketplaceLinkCheck::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("marketplace.ini"));
}

bool MarketplaceLinkCheck::Passes(const QString &html) const
{
    auto matches = AnchorHref().globalMatch(html);
    while (matches.hasNext()) {
        if (!IsMarketplaceLink(HrefValue(matches.next()).trimmed()))
            return false;
    }
    return true;
}

bool MarketplaceLinkCheck::IsMarketplaceLink(const QString &target) const
{
    if (m_domain.isEmpty() || HasAmbiguousCharacters(target))
        return false;
    const QUrl url = ParseTarget(target);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const QString host = url.host().toLower();
    return host == m_domain || host.endsWith(QLatin1Char('.') + m_domain);
}

} // namespace ware
} // namespace Zentrova

#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// Texts that end up on the marketplace's goods pages may link only to the
// marketplace itself. Every <a … href=…> tag counts, in any letter case, with
// the target quoted or not; a target passes when its host is the marketplace
// domain or one of its sub-domains.
class MarketplaceLinkCheck
{
public:
    explicit MarketplaceLinkCheck(const QString &domain);

    // [Marketplace] domain of config/marketplace.ini, "zentrova.com" without it.
    static QString ConfiguredDomain();
    static QString GetConfigFilePath();

    // True when every link in html leads to the marketplace (or there is none).
    bool Passes(const QString &html) const;
    bool IsMarketplaceLink(const QString &target) const;

private:
    QString m_domain;
};

} // namespace ware
} // namespace Zentrova

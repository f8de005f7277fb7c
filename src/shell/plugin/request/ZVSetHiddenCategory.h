#pragma once

#include "common/network/request/ZekServerRequestImpl.h"
#include "shell/plugin/request/PluginRequestImpl.h"

#include <QStringList>

namespace Zentrova {
namespace Plugin {
namespace request {

// Stores which categories the merchant hid from the tool bar. Run blocking.
class ZVSetHiddenCategory : public PluginRequestImpl<network::request::ZekServerRequestImpl>
{
    Q_OBJECT

public:
    explicit ZVSetHiddenCategory(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    void SetHiddenCategoryIds(const QStringList &ids);

private:
    QStringList m_lstHiddenCategoryIds;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova

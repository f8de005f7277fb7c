#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Zentrova {
namespace core {
namespace plugin {

// What the shell hands a native plug-in before it asks for the plug-in's
// widget. Shell and plug-ins are built from this one header, so the layout
// is shared; the shell overwrites every field before handing it over.
struct PLUGIN_USER_INFO
{
    // The token the shell keeps for this plug-in, as ASCII.
    QByteArray access_token;
    QByteArray app_key;
    // Signs the plug-in's own open-platform requests.
    QByteArray app_secret_key;
    // UTF-8: merchants' user ids may be Chinese.
    QByteArray uid;
    qint64 vender_id = -1;
    qint64 shop_id = -1;
    int model = -1;
    // 8 marks a flash-sale merchant.
    int flash_sale = 0;
};

} // namespace plugin
} // namespace core
} // namespace Zentrova

#include "WarePlugin/request/ZekWareAdd.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/request/UserImageFile.h"
#include "common/network/request/JsonObjectText.h"

#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace ware {
namespace request {

ZekWareAdd::ZekWareAdd(QObject *parent)
    : IZekWareUpload(parent)
{
    m_propertyNames.insert(QStringLiteral("cid"));
}

QByteArray ZekWareAdd::GetMethod() const
{
    return QByteArrayLiteral("zeltro.ware.add");
}

// A record without a local main picture gets neither the picture nor the
// default listing choice.
void ZekWareAdd::BuildExtraJson(network::request::JsonObjectText &json) const
{
    const QString path = mainPicture.isEmpty() ? LogoImageFile(ware->GetLogo()) : mainPicture;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() == 0)
        return;
    QFile file(path);
    // Base64 needs no escaping, and the gateway takes the text as it stands.
    if (file.open(QIODevice::ReadOnly))
        json.Add(QStringLiteral("ware_image"), QString::fromLatin1(file.readAll().toBase64()));
    if (optionType == 0)
        AddText(json, QStringLiteral("option_type"), QStringLiteral("offsale"));
}

bool ZekWareAdd::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    return ReadAnswer(result, QStringLiteral("ware_add_response"));
}

} // namespace request
} // namespace ware
} // namespace Zentrova

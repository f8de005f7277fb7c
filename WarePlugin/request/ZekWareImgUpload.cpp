/*
 * Sends one picture file as Base64 text and turns the path in the reply into a full address.
 * Upload must run first: it loads imageData, which GetParamJson only reads, and then starts the
 * request whose reply reaches RequstResult.
 */
#include "WarePlugin/request/ZekWareImgUpload.h"

#include "WarePlugin/request/UserImageFile.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace ware {
namespace request {

ZekWareImgUpload::ZekWareImgUpload(QObject *parent)
    : ZekRequestBase(parent)
{
}

QByteArray ZekWareImgUpload::GetMethod() const
{
    return QByteArrayLiteral("langang.imgzone.picture.upload");
}

QByteArray ZekWareImgUpload::GetParamJson() const
{
    network::request::JsonObjectText json;
    // Base64 holds only letters, digits, plus, slash and equals signs, so it can enter the JSON
    // unescaped.
    json.Add(QStringLiteral("image_data"), QString::fromLatin1(imageData));
    return json.Utf8();
}

bool ZekWareImgUpload::Upload(int timeOutMs)
{
    imageData.clear();
    pictureUrl.clear();
    QFile file(UserImageFileOf(filePath));
    if (file.open(QIODevice::ReadOnly))
        imageData = file.readAll().toBase64();
    // One test covers a file that did not open and one with no bytes, since both leave imageData
    // empty.
    if (imageData.isEmpty()) {
        m_errorMsg = tr("图片文件无法读取：%1").arg(QDir::toNativeSeparators(filePath));
        return false;
    }
    return StartSyncRequest(timeOutMs);
}

bool ZekWareImgUpload::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    pictureUrl.clear();
    QVariant json;
    QVariant response;
    // The key is matched as text, so its spelling "responce" must stay as it is.
    if (!CheckAnswer(result, QStringLiteral("langang_imgzone_picture_upload_responce"), json, response))
        return false;
    const QVariantMap members = response.toMap();
    // An absent code converts to 0 and passes, which leaves the path test below to catch such a
    // reply.
    if (members.value(QStringLiteral("code")).toInt() != 0) {
        ZLOG_ERROR("trade", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), ReplyForLog(result.body)));
        return false;
    }
    const QString path = members.value(QStringLiteral("picture_url")).toString();
    if (path.isEmpty()) {
        ZLOG_ERROR("trade", QStringLiteral("api[%1] request return url is empty! json:%2")
                                .arg(MethodText(), ReplyForLog(result.body)));
        return false;
    }
    // Plain concatenation: no slash is put between base and path.
    pictureUrl = network::config::NetworkConfig::Instance()->GetImgZoneUrl() + path;
    return true;
}

} // namespace request
} // namespace ware
} // namespace Zentrova

#pragma once

#include "base/CSingleton.h"
#include "platform/hubnest/Hubnest.h"

#include <QLibrary>

namespace Zentrova {
namespace utils {

// The module's access point to the shared state. It loads the Hubnest library
// by name from the application folder and forwards to its object; when the
// library or its export is missing, getters answer neutral values and setters
// do nothing, so callers never need to check. Forwarders take no lock of
// their own: the shared object guards its fields.
class HubnestHelp : public CSingleton<HubnestHelp>
{
    friend class CSingleton<HubnestHelp>;

public:
    using TemplateList = QList<QPair<QString, QString>>;
    using LogisticsMap = QMap<int, tag_LOGISTICS_INFO>;

    hubnest::Hubnest *GetHubnest() const;
    hubnest::CurrentUser *GetCurrentUser() const;

    void SetServerTime(uint secsSinceEpoch);
    // The local clock without the library.
    QDateTime GetServerTime() const;

    void SetUUID(const QString &uuid);
    QString GetUUID() const;
    QString GetZentrovaVersion() const;
    void SetAesKey(const QByteArray &key);
    QByteArray GetAesKey() const;
    void SetAppSecret(const QByteArray &secret);
    QByteArray GetAppSecret() const;
    void SetAppKey(const QByteArray &key);
    QByteArray GetAppKey() const;

    // Without the library: a list (map) of the calling thread, emptied on
    // every call, so whatever a caller put in it is never seen again.
    TemplateList &GetTemplateInfo();
    LogisticsMap &GetLogisticsInfo();

protected:
    // Loads the library from the given folder instead of the application folder.
    explicit HubnestHelp(const QString &folder);
    ~HubnestHelp() override;

private:
    HubnestHelp();

    QLibrary m_library;
    hubnest::Hubnest *m_hubnest = nullptr;
};

} // namespace utils
} // namespace Zentrova

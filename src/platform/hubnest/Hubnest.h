#pragma once

#include "base/CSingleton.h"
#include "platform/hubnest/CurrentUser.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QtGlobal>

#if defined(HUBNEST_LIBRARY)
#define HUBNEST_EXPORT Q_DECL_EXPORT
#else
#define HUBNEST_EXPORT Q_DECL_IMPORT
#endif

namespace Zentrova {
namespace hubnest {

// The shared state of one process: the logged-in user, the keys and the
// server clock. Modules reach it through virtual calls only, so a module that
// loads the library by name needs no link-time symbol of it.
class Hubnest
{
public:
    virtual CurrentUser *GetCurrentUser() = 0;

    // Seconds since 1970 on the server's clock; kept as an offset from the
    // local clock, so the server time moves on with it.
    virtual void SetServerTime(uint secsSinceEpoch) = 0;
    virtual QDateTime GetServerTime() const = 0;
    // Server time at which the current login completed; invalid before one.
    virtual QDateTime GetLoginTime() const = 0;

    virtual void SetUUID(const QString &uuid) = 0;
    virtual QString GetUUID() const = 0;
    virtual QString GetZentrovaVersion() const = 0;

    virtual void SetAesKey(const QByteArray &key) = 0;
    virtual QByteArray GetAesKey() const = 0;
    virtual void SetAppSecret(const QByteArray &secret) = 0;
    virtual QByteArray GetAppSecret() const = 0;
    virtual void SetAppKey(const QByteArray &key) = 0;
    virtual QByteArray GetAppKey() const = 0;

    // (template name, client id) pairs; the goods windows change the list in
    // place from the GUI thread.
    virtual QList<QPair<QString, QString>> &GetTemplateInfo() = 0;
    // Logistics companies by id; the order windows refill the map in place
    // from the GUI thread.
    virtual QMap<int, tag_LOGISTICS_INFO> &GetLogisticsInfo() = 0;

protected:
    // One object per process, never freed by callers.
    virtual ~Hubnest() = default;
};

} // namespace hubnest
} // namespace Zentrova

// The one object of the process; resolved by this name when the library is loaded at run time.
extern "C" HUBNEST_EXPORT Zentrova::hubnest::Hubnest *GetHubnest();

// Modules that link the library reach the same object through the singleton
// accessors too.
template <>
inline Zentrova::hubnest::Hubnest *CSingleton<Zentrova::hubnest::Hubnest>::Instance()
{
    return GetHubnest();
}

template <>
inline Zentrova::hubnest::CurrentUser *CSingleton<Zentrova::hubnest::CurrentUser>::Instance()
{
    return GetHubnest()->GetCurrentUser();
}

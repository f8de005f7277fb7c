#pragma once

#include <QObject>
#include <QString>

namespace zentrova {
namespace settings {

// Where one store of section/field/value entries lives; the settings objects
// send every read and write through one of these.
class ISettingProvider : public QObject
{
public:
    enum StoreKind { APP_SETTINGS_STORE = 0, USER_CONFIG_STORE = 1 };

    // userName names the user's folder where the provider keeps one per user.
    virtual bool Init(int storeKind, const QString &userName) = 0;
    virtual bool UnInit() { return true; }

    virtual bool SetItem(const QString &section, const QString &field, float value) = 0;
    virtual bool SetItem(const QString &section, const QString &field, int value) = 0;
    virtual bool SetItem(const QString &section, const QString &field, const QString &value) = 0;

    virtual QString GetStrItem(const QString &section, const QString &field, const QString &defaultValue) = 0;
    virtual int GetNumItem(const QString &section, const QString &field, int defaultValue) = 0;
    virtual float GetFloatItem(const QString &section, const QString &field, float defaultValue) = 0;
};

} // namespace settings
} // namespace zentrova

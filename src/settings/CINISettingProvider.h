#pragma once

#include "settings/ISettingProvider.h"

namespace Zentrova {
namespace utils {
class IniSetting;
}
} // namespace Zentrova

namespace zentrova {
namespace settings {

// Keeps a store in an ini file of the application folder: every section is a
// group, every field a key.
class CINISettingProvider : public ISettingProvider
{
public:
    bool Init(int storeKind, const QString &userName) override;

    bool SetItem(const QString &section, const QString &field, float value) override;
    bool SetItem(const QString &section, const QString &field, int value) override;
    bool SetItem(const QString &section, const QString &field, const QString &value) override;

    QString GetStrItem(const QString &section, const QString &field, const QString &defaultValue) override;
    int GetNumItem(const QString &section, const QString &field, int defaultValue) override;
    float GetFloatItem(const QString &section, const QString &field, float defaultValue) override;

private:
    bool Write(const QString &section, const QString &field, const QVariant &value);
    QVariant Read(const QString &section, const QString &field, const QVariant &defaultValue);

    Zentrova::utils::IniSetting *m_ini = nullptr;
};

} // namespace settings
} // namespace zentrova

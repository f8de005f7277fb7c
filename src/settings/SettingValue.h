#pragma once

#include "settings/SettingCodec.h"

namespace zentrova {
namespace settings {

// One setting declared once: its store, section, key and default, with the
// value cached in between. Load() reads the store (the default where the entry
// is missing); Set() caches and writes. Before the first Load the value is
// T()'s, as the stores' members always were before they were read.
template <typename T>
class SettingValue
{
public:
    SettingValue(CAppSettingsBase &store, QString section, QString key, T fallback = T())
        : m_store(store)
        , m_section(std::move(section))
        , m_key(std::move(key))
        , m_default(fallback)
        , m_value()
    {
    }

    void Load() { m_value = SettingCodec<T>::Read(m_store, m_section, m_key, m_default); }
    const T &Get() const { return m_value; }

    // The new value is kept also when the write fails, as every setter of the stores does.
    bool Set(const T &value)
    {
        m_value = value;
        return SettingCodec<T>::Write(m_store, m_section, m_key, value);
    }

    const QString &Section() const { return m_section; }
    const QString &Key() const { return m_key; }

private:
    CAppSettingsBase &m_store;
    const QString m_section;
    const QString m_key;
    const T m_default;
    T m_value;
};

} // namespace settings
} // namespace zentrova

/*
 * Connects SettingValue to the typed accessors of CAppSettingsBase: Read fetches an entry with a
 * fallback, Write stores one and thereby announces it. The general template is only declared, so a
 * setting of a type without its own specialisation does not compile once it is loaded or set.
 */
#pragma once

#include "settings/CAppSettingsBase.h"
#include "settings/ColumnLayout.h"

namespace zentrova {
namespace settings {

// How a value of one type is kept in a store: flags as 0/1 numbers,
// layouts as their text. One specialisation per stored type.
template <typename T>
struct SettingCodec;

template <>
struct SettingCodec<bool>
{
    static bool Read(CAppSettingsBase &store, const QString &section, const QString &key, bool fallback)
    {
        // The fallback travels as a number too: true becomes 1, and a missing entry then reads 1
        // and gives true. Any stored number but 0 counts as true.
        return store.GetNumItem(section, key, fallback ? 1 : 0) != 0;
    }
    static bool Write(CAppSettingsBase &store, const QString &section, const QString &key, bool value)
    {
        return store.SetItem(section, key, value ? 1 : 0);
    }
};

template <>
struct SettingCodec<int>
{
    static int Read(CAppSettingsBase &store, const QString &section, const QString &key, int fallback)
    {
        return store.GetNumItem(section, key, fallback);
    }
    static bool Write(CAppSettingsBase &store, const QString &section, const QString &key, int value)
    {
        return store.SetItem(section, key, value);
    }
};

template <>
struct SettingCodec<float>
{
    static float Read(CAppSettingsBase &store, const QString &section, const QString &key, float fallback)
    {
        return store.GetFloatItem(section, key, fallback);
    }
    static bool Write(CAppSettingsBase &store, const QString &section, const QString &key, float value)
    {
        return store.SetItem(section, key, value);
    }
};

template <>
struct SettingCodec<QString>
{
    static QString Read(CAppSettingsBase &store, const QString &section, const QString &key, const QString &fallback)
    {
        // With the database provider an empty stored text also gives the fallback, so an empty
        // string cannot be told from a missing entry there.
        return store.GetStrItem(section, key, fallback);
    }
    static bool Write(CAppSettingsBase &store, const QString &section, const QString &key, const QString &value)
    {
        return store.SetItem(section, key, value);
    }
};

template <>
struct SettingCodec<QVector<_tagColumnInfo>>
{
    using Layout = QVector<_tagColumnInfo>;
    static Layout Read(CAppSettingsBase &store, const QString &section, const QString &key, const Layout &fallback)
    {
        // Read without a default, so that empty text stands for a missing entry.
        const QString text = store.GetStrItem(section, key);
        // Text without one usable record, such as "5", gives an empty layout, not the fallback.
        return text.isEmpty() ? fallback : ParseColumnLayout(text);
    }
    static bool Write(CAppSettingsBase &store, const QString &section, const QString &key, const Layout &value)
    {
        return store.SetItem(section, key, SerializeColumnLayout(value));
    }
};

} // namespace settings
} // namespace zentrova

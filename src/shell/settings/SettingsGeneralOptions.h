#pragma once

#include "platform/registry/AutoStart.h"

#include <QObject>
#include <QString>

#include <array>

namespace Zentrova {
namespace mainframe {

// What the general settings page shows and edits: start with the session,
// automatic login, the close choice and whether to ask about it. Holds the
// shown values and which of them the merchant edited, saves and discards
// them, and follows changes stored elsewhere. The page only mirrors it.
class SettingsGeneralOptions : public QObject
{
    Q_OBJECT

public:
    enum Option { AutoRun, AutoLogin, QuitOption, NoClue, OptionCount };
    Q_ENUM(Option)

    explicit SettingsGeneralOptions(const registry::AutoStart &autoStart, QObject *parent = nullptr);
    ~SettingsGeneralOptions() override;

    // The value shown; QuitOption true means quitting, NoClue true means not asking.
    bool Value(Option option) const;
    bool IsEdited() const;
    // The merchant changed an option.
    void Edit(Option option, bool value);
    // Stores the edited options; false (WriteFailed told why) keeps the rest edited.
    bool Apply();
    // Shows the stored values again in place of unsaved edits.
    void Reset();

signals:
    void OptionsEdited();
    // A value to show that did not come from the merchant's own edit.
    void ValueShown(Zentrova::mainframe::SettingsGeneralOptions::Option option, bool value);
    void WriteFailed(const QString &text);

public slots:
    void OnSettingsChanged(QString section, QString field);

private:
    void ReadAutoRun();
    void WriteAutoRun(bool on);
    // Stops at the first refused write; the options after it stay edited.
    bool StoreEdited();
    bool Store(Option option);
    static bool StoredValue(Option option);
    void Show(Option option, bool value);
    void Listen(bool listening);

    registry::AutoStart m_autoStart;
    std::array<bool, OptionCount> m_values{};
    std::array<bool, OptionCount> m_dirty{};
    bool m_edited = false;
    bool m_listening = false;
};

} // namespace mainframe
} // namespace Zentrova

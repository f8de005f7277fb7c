/*
 * Keeps a working copy of the general options between their page and the settings stores. Edit
 * changes the copy and marks the option dirty; Apply writes the dirty options, and Reset puts
 * their stored values back. Changes made elsewhere arrive through OnSettingsChanged and are passed
 * to the page by ValueShown. AutoRun differs from the rest: it lives in the autostart entry as
 * well as in a stored flag, and the two are brought into line on reading and writing.
 */
#include "shell/settings/SettingsGeneralOptions.h"

#include "settings/CAppSettings.h"
#include "settings/CUserConfig.h"

namespace Zentrova {
namespace mainframe {

namespace {

using zentrova::settings::CAppSettings;
using zentrova::settings::CAppSettingsBase;
using zentrova::settings::CUserConfig;

const QString kGeneral = QStringLiteral("General");
const QString kMainPanelOption = QStringLiteral("MainPanelOption");

} // namespace

SettingsGeneralOptions::SettingsGeneralOptions(const registry::AutoStart &autoStart, QObject *parent)
    : QObject(parent)
    , m_autoStart(autoStart)
{
    // Read before listening starts, so a correction of the stored flag does not come back as a
    // change. ValueShown has no receivers yet; a page takes its first values from Value().
    ReadAutoRun();
    for (Option option : {AutoLogin, QuitOption, NoClue})
        m_values[option] = StoredValue(option);
    Listen(true);
}

SettingsGeneralOptions::~SettingsGeneralOptions() = default;

bool SettingsGeneralOptions::Value(Option option) const
{
    return m_values[option];
}

bool SettingsGeneralOptions::IsEdited() const
{
    return m_edited;
}

void SettingsGeneralOptions::Edit(Option option, bool value)
{
    m_values[option] = value;
    m_dirty[option] = true;
    m_edited = true;
    emit OptionsEdited();
}

bool SettingsGeneralOptions::Apply()
{
    if (!m_edited)
        return true;
    // Our own writes announce themselves too; they must not come back as changes.
    Listen(false);
    const bool stored = StoreEdited();
    // After a failure too: what others store must still be shown.
    Listen(true);
    if (!stored) {
        emit WriteFailed(tr("无法写入配置文件！"));
        return false;
    }
    // Reached only when all dirty options were stored. After a failure it stays true, so the next
    // Apply tries again.
    m_edited = false;
    return true;
}

bool SettingsGeneralOptions::StoreEdited()
{
    for (Option option : {AutoRun, AutoLogin, QuitOption, NoClue}) {
        if (!m_dirty[option])
            continue;
        // Stops at the first failure. If AutoRun is stored and AutoLogin fails, AutoRun is no
        // longer dirty, while AutoLogin and any edited options after it stay dirty for the next
        // Apply.
        if (!Store(option))
            return false;
        m_dirty[option] = false;
    }
    return true;
}

void SettingsGeneralOptions::Reset()
{
    if (!m_edited)
        return;
    for (Option option : {AutoRun, AutoLogin, QuitOption, NoClue}) {
        // Options without an edit are left alone, as their copy already follows the stores.
        if (m_dirty[option])
            Show(option, StoredValue(option));
        m_dirty[option] = false;
    }
    m_edited = false;
}

void SettingsGeneralOptions::OnSettingsChanged(QString section, QString field)
{
    // The section is compared too, so a field of the same name elsewhere is ignored.
    if (section == kGeneral && field == QLatin1String("AutoRun"))
        ReadAutoRun();
    else if (section == kGeneral && field == QLatin1String("AutoLogin"))
        Show(AutoLogin, StoredValue(AutoLogin));
    else if (section == kMainPanelOption && field == QLatin1String("QuitOption"))
        Show(QuitOption, StoredValue(QuitOption));
    else if (section == kMainPanelOption && field == QLatin1String("MainPanelCloseOption"))
        Show(NoClue, StoredValue(NoClue));
}

// The autostart entry is what really starts us; the stored flag follows it.
// Storing only a change keeps a listening page from answering its own store.
void SettingsGeneralOptions::ReadAutoRun()
{
    // If the flag says on but the entry is missing, the flag is set to off and off is shown.
    const bool on = m_autoStart.IsEnabled();
    if (CAppSettings::Instance().GetAutoRun() != on)
        CAppSettings::Instance().SetAutoRun(on);
    Show(AutoRun, on);
}

// When the entry did not end up as asked (its folder cannot be written), the
// option is stored as it really is, without a message.
void SettingsGeneralOptions::WriteAutoRun(bool on)
{
    m_autoStart.SetEnabled(on);
    // Asked again instead of trusting the call, which is how a failed change is noticed.
    const bool actual = m_autoStart.IsEnabled();
    if (actual == on)
        return;
    CAppSettings::Instance().SetAutoRun(actual);
    // Apply has switched listening off by now, so the page would not learn of the correction from
    // the store's signal.
    Show(AutoRun, actual);
}

bool SettingsGeneralOptions::Store(Option option)
{
    const bool value = m_values[option];
    switch (option) {
    case AutoRun:
        // The flag goes first: if it cannot be stored, the autostart entry is left untouched and
        // the option stays dirty.
        if (!CAppSettings::Instance().SetAutoRun(value))
            return false;
        WriteAutoRun(value);
        return true;
    case AutoLogin:
        return CUserConfig::Instance().SetAutoLogin(value);
    case QuitOption:
        return CUserConfig::Instance().SetQuitOption(value);
    default:
        // NoClue is stored inverted: true here is false in MainPanelCloseOption. StoredValue turns
        // it back, so both places must change together.
        return CUserConfig::Instance().SetMainPanelCloseOption(!value);
    }
}

bool SettingsGeneralOptions::StoredValue(Option option)
{
    switch (option) {
    case AutoRun:
        return CAppSettings::Instance().GetAutoRun();
    case AutoLogin:
        return CUserConfig::Instance().GetAutoLogin();
    case QuitOption:
        return CUserConfig::Instance().GetQuitOption();
    default:
        return !CUserConfig::Instance().GetMainPanelCloseOption();
    }
}

// Sets the copy without marking it dirty, so a value that came from the stores is not taken for an
// edit.
void SettingsGeneralOptions::Show(Option option, bool value)
{
    m_values[option] = value;
    emit ValueShown(option, value);
}

void SettingsGeneralOptions::Listen(bool listening)
{
    // Connecting twice would run OnSettingsChanged twice for each change.
    if (listening == m_listening)
        return;
    m_listening = listening;
    for (CAppSettingsBase *settings : {static_cast<CAppSettingsBase *>(&CAppSettings::Instance()),
                                       static_cast<CAppSettingsBase *>(&CUserConfig::Instance())}) {
        if (listening)
            connect(settings, &CAppSettingsBase::signalSettingsChanged, this, &SettingsGeneralOptions::OnSettingsChanged);
        else
            disconnect(settings, &CAppSettingsBase::signalSettingsChanged, this,
                       &SettingsGeneralOptions::OnSettingsChanged);
    }
}

} // namespace mainframe
} // namespace Zentrova

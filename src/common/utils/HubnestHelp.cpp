/*
 * Resolves one exported function from a library loaded at run time and keeps the object it
 * returns. The constructor is the only place that sets that pointer; each later call tests it and
 * either forwards or falls back. A failed load is therefore not retried during the object's life.
 */
#include "common/utils/HubnestHelp.h"

#include "common/network/http/LogRedaction.h"

#include <QCoreApplication>
#include <QDir>

namespace Zentrova {
namespace utils {

namespace {

using GetHubnestFunction = hubnest::Hubnest *(*)();

// Clears the fallback container before handing it out, so entries a caller left there do not show
// up in the next answer.
template <typename T>
T &Emptied(T &container)
{
    container.clear();
    return container;
}

} // namespace

HubnestHelp::HubnestHelp()
    : HubnestHelp(QCoreApplication::applicationDirPath())
{
}

HubnestHelp::HubnestHelp(const QString &folder)
{
    // QLibrary completes the name to the platform's file name (libHubnest.so).
    m_library.setFileName(QDir(folder).absoluteFilePath(QStringLiteral("Hubnest")));
    if (!m_library.load())
        return;
    // The export is looked up by its plain name, so the library has to provide it unmangled and
    // with this signature.
    if (auto getHubnest = reinterpret_cast<GetHubnestFunction>(m_library.resolve("GetHubnest")))
        m_hubnest = getHubnest();
}

HubnestHelp::~HubnestHelp()
{
    // Pointers taken from GetHubnest or GetCurrentUser must not be used after this, as the
    // library's code may be unmapped.
    m_library.unload();
}

hubnest::Hubnest *HubnestHelp::GetHubnest() const
{
    return m_hubnest;
}

hubnest::CurrentUser *HubnestHelp::GetCurrentUser() const
{
    return m_hubnest ? m_hubnest->GetCurrentUser() : nullptr;
}

void HubnestHelp::SetServerTime(uint secsSinceEpoch)
{
    if (m_hubnest)
        m_hubnest->SetServerTime(secsSinceEpoch);
}

QDateTime HubnestHelp::GetServerTime() const
{
    return m_hubnest ? m_hubnest->GetServerTime() : QDateTime::currentDateTime();
}

void HubnestHelp::SetUUID(const QString &uuid)
{
    if (m_hubnest)
        m_hubnest->SetUUID(uuid);
}

QString HubnestHelp::GetUUID() const
{
    return m_hubnest ? m_hubnest->GetUUID() : QString();
}

QString HubnestHelp::GetZentrovaVersion() const
{
    return m_hubnest ? m_hubnest->GetZentrovaVersion() : QString();
}

void HubnestHelp::SetAesKey(const QByteArray &key)
{
    if (m_hubnest)
        m_hubnest->SetAesKey(key);
}

QByteArray HubnestHelp::GetAesKey() const
{
    return m_hubnest ? m_hubnest->GetAesKey() : QByteArray();
}

void HubnestHelp::SetAppSecret(const QByteArray &secret)
{
    // Runs ahead of the null check, so the log code gets the secret even when there is no library
    // to store it.
    network::http::RememberSecretForLog(QString::fromUtf8(secret));
    if (m_hubnest)
        m_hubnest->SetAppSecret(secret);
}

QByteArray HubnestHelp::GetAppSecret() const
{
    return m_hubnest ? m_hubnest->GetAppSecret() : QByteArray();
}

void HubnestHelp::SetAppKey(const QByteArray &key)
{
    if (m_hubnest)
        m_hubnest->SetAppKey(key);
}

QByteArray HubnestHelp::GetAppKey() const
{
    return m_hubnest ? m_hubnest->GetAppKey() : QByteArray();
}

HubnestHelp::TemplateList &HubnestHelp::GetTemplateInfo()
{
    // One object per thread: two calls on a thread return the same list, and the second empties
    // what the first returned.
    static thread_local TemplateList none;
    return m_hubnest ? m_hubnest->GetTemplateInfo() : Emptied(none);
}

HubnestHelp::LogisticsMap &HubnestHelp::GetLogisticsInfo()
{
    static thread_local LogisticsMap none;
    return m_hubnest ? m_hubnest->GetLogisticsInfo() : Emptied(none);
}

} // namespace utils
} // namespace Zentrova

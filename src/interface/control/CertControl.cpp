/*
 * Passes the page script's calls to the certificate store, which reads its files anew each time,
 * and returns the signature as text.
 */
#include "interface/control/CertControl.h"

namespace Zentrova {
namespace Interface {

CertControl::CertControl(QObject *parent)
    : QObject(parent)
{
}

bool CertControl::isInstalled() const
{
    return m_store.IsInstalled();
}

QString CertControl::serialNumber() const
{
    return m_store.SerialNumber();
}

QString CertControl::sign(const QString &text) const
{
    return QString::fromLatin1(m_store.Sign(text.toUtf8()).toBase64());
}

} // namespace Interface
} // namespace Zentrova

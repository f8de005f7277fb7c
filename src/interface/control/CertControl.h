#pragma once

#include "interface/control/CertStore.h"

#include <QObject>
#include <QString>

namespace Zentrova {
namespace Interface {

// The certificate control as the certificate page's script sees it: whether
// the merchant's certificate is installed, its serial number, and signatures
// made with its key. Handed only to our own local certificate page.
class CertControl : public QObject
{
    Q_OBJECT

public:
    explicit CertControl(QObject *parent = nullptr);

    Q_INVOKABLE bool isInstalled() const;
    Q_INVOKABLE QString serialNumber() const;
    // Base64 of the SHA-256 signature of the text's UTF-8 bytes; empty when
    // there is no certificate to sign with.
    Q_INVOKABLE QString sign(const QString &text) const;

private:
    CertStore m_store;
};

} // namespace Interface
} // namespace Zentrova

#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QWebView>

namespace Zentrova {
namespace Interface {
class CertControl;
}

namespace Plugin {
namespace request {

class ZVCertCheck;
class ZVCertSwitch;
class ZVGetCertList;

// The certificate check of the logged-in account, start to end: a view that is
// never shown loads the certificate page, whose script drives the certificate
// control, and the certificate requests ask the server around it.
class ZVCertInterface : public QWebView
{
    Q_OBJECT

public:
    // Starts loading the certificate page at once.
    explicit ZVCertInterface(QWidget *parent = nullptr);
    ~ZVCertInterface() override;

    // Whether the certificate control is installed; waits for a page load when
    // the page has not said so yet.
    bool CheckInstalled();
    // True when the account needs no certificate or its certificate verifies.
    bool CertCheck();
    // Has the page sign the challenge and the server verify the signature.
    bool CertSign();

signals:
    void initFinished();

public slots:
    void OnLoadFinished(bool ok);

private slots:
    void OnWindowObjectCleared();

private:
    void LoadPage();
    void WaitForLoad();
    // The certificate page gets the control only when it is one of ours on this machine.
    bool IsLocalPage() const;
    bool SignAndVerify(const QString &challenge);

    bool m_installed = false;
    bool m_loading = false;
    QString m_certList;
    QUrl m_pageUrl;
    Interface::CertControl *m_pControl = nullptr;
    QSharedPointer<ZVCertSwitch> m_certSwitch;
    QSharedPointer<ZVGetCertList> m_getCertList;
    QSharedPointer<ZVCertCheck> m_certCheck;
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova

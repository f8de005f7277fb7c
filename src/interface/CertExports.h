#pragma once

#include <QString>

class QWidget;

// What the certificate library offers the shell and other modules. All of
// them run in the GUI thread and block it: modal dialogs, local event loops,
// child processes.
namespace Zentrova {
namespace Interface {

// True when the account needs no certificate or its certificate was verified.
bool CurrentCertCheck();
// Installs the certificate control when it is missing, opens the enrolment
// site and answers the certificate check that follows; false when the merchant
// gives up.
bool InstallPluginAndCert(QWidget *parent);
// Downloads the control's installer to savePath in a progress dialog; true
// when this download put the file there.
bool DownLoadCertPlugin(QString &savePath, QWidget *parent);
// Opens the certificate enrolment site for the logged-in merchant, without a
// second login; nothing happens when no login-free token can be had.
void OpenCertPage();
// Runs the program and waits for it; true only when it exited with code 0.
bool OpenCertPlugin(QString &programPath);

} // namespace Interface
} // namespace Zentrova

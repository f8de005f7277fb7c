/*
 * Asks in a modal box without a parent window whether to upgrade and, only on Yes, hands the
 * product site to the desktop's browser; the call blocks until the box is answered.
 */
#include "shell/startupui/NewVersionQuestion.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace Zentrova {
namespace mainframe {

namespace {

const char kProductSite[] = "https://www.zentrova.com/";

} // namespace

void AskAboutNewVersion()
{
    const auto answer = QMessageBox::information(nullptr, QStringLiteral("橙岭工作台"),
                                                 QStringLiteral("有新的版本，是否升级!"),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(kProductSite)));
}

} // namespace mainframe
} // namespace Zentrova

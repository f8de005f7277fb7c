#pragma once

namespace Zentrova {
namespace mainframe {

// "有新的版本，是否升级!": on yes, opens the product site in the browser.
void AskAboutNewVersion();

} // namespace mainframe
} // namespace Zentrova

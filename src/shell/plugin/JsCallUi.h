#pragma once

#include <QString>

#include <functional>

namespace Zentrova {
namespace Plugin {

// What the command bridge asks of the merchant, supplied by the sub-window:
// file dialogs and the download dialog. Each call returns when its dialog closes.
class JsCallUi
{
public:
    typedef std::function<void(bool success, const QString &filePath)> DownloadFinished;
    typedef std::function<void()> DownloadCanceled;

    virtual ~JsCallUi() = default;

    // The chosen path; empty when the merchant cancelled.
    virtual QString GetSaveFileName(const QString &caption, const QString &proposed, const QString &filter) = 0;
    virtual QString GetOpenFileName(const QString &caption, const QString &proposed, const QString &filter) = 0;
    // Downloads url into filePath in the download dialog; the outcome is
    // reported through one of the two, once.
    virtual void RunDownload(const QString &url, const QString &filePath, const DownloadFinished &finished,
                             const DownloadCanceled &canceled) = 0;
};

} // namespace Plugin
} // namespace Zentrova

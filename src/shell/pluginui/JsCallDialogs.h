#pragma once

#include "shell/plugin/JsCallUi.h"

#include <QPointer>

class QWidget;

namespace Zentrova {
namespace Plugin {

// The dialogs a web plug-in's commands open over its sub-window.
class JsCallDialogs : public JsCallUi
{
public:
    explicit JsCallDialogs(QWidget *parent);

    QString GetSaveFileName(const QString &caption, const QString &proposed, const QString &filter) override;
    QString GetOpenFileName(const QString &caption, const QString &proposed, const QString &filter) override;
    void RunDownload(const QString &url, const QString &filePath, const DownloadFinished &finished,
                     const DownloadCanceled &canceled) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace Plugin
} // namespace Zentrova

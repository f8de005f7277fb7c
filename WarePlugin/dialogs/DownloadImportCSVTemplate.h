#pragma once

#include <QWidget>

namespace Zentrova {
namespace ware {

// Downloads the import template of a kind to a place the merchant chooses,
// under the progress dialog; made for one call and never shown. The chosen
// file stays until the new template has arrived.
class DownloadImportCSVTemplate : public QWidget
{
    Q_OBJECT

public:
    explicit DownloadImportCSVTemplate(QWidget *parent = nullptr);
    ~DownloadImportCSVTemplate() override;

    // kind: 4 books, 5 audio-video goods, 11 the category lookup, 12 the description's format.
    void Download(int kind);

private:
    // Empty when the merchant cancelled or the file can't be written.
    QString GetSaveFileName(QWidget *parent, const QString &suggestedName);
};

} // namespace ware
} // namespace Zentrova

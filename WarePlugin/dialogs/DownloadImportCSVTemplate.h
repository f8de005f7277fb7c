#pragma once

#include <QWidget>

namespace Zentrova {
namespace ware {

// Downloads the import template of a kind to a place the merchant chooses;
// made for one call and never shown. For now it keeps the kind it was asked
// for and neither asks nor writes anything.
class DownloadImportCSVTemplate : public QWidget
{
    Q_OBJECT

public:
    explicit DownloadImportCSVTemplate(QWidget *parent = nullptr);

    void Download(int kind);
    // The kind of the last Download; 0 before.
    int RequestedKind() const { return m_kind; }

private:
    int m_kind = 0;
};

} // namespace ware
} // namespace Zentrova

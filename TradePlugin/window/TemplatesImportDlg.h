#pragma once

#include <QWidget>

namespace Zentrova {
namespace trade {

// The template package import, for now: it says the import is still to come
// and closes.
class TemplatesImportDlg : public QWidget
{
    Q_OBJECT

public:
    explicit TemplatesImportDlg(QWidget *parent = nullptr);
};

} // namespace trade
} // namespace Zentrova

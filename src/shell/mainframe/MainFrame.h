#pragma once

#include <QFrame>

class QLabel;

namespace Zentrova {
namespace mainframe {

// The shell's main window after a login. For now a plain window that names
// the logged-in shop; the entry builds exactly one, calls Init and shows it.
class MainFrame : public QFrame
{
    Q_OBJECT

public:
    explicit MainFrame(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainFrame() override;

    // Post-login set-up: names the window and the page after the current shop.
    void Init();

    static QSize DefaultSize();

private:
    void PlaceOnDesktop();

    QLabel *m_pShopName = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

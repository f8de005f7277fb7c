#pragma once

#include <QFrame>

class QGridLayout;
class QLabel;

namespace Zentrova {
namespace mainframe {

// The two QR codes: the subscription account and the mobile application, of
// the addresses in config/homepage.ini.
class Sweep2DCodeFrame : public QFrame
{
    Q_OBJECT

public:
    explicit Sweep2DCodeFrame(QWidget *parent = nullptr);

private:
    static QPixmap CodePicture(const QString &address, const QString &caption);
    void SetupUi();
    QLabel *AddCode(const char *name, int column);

    QGridLayout *gridLayout = nullptr;
    QLabel *m_TZSubscribe2DCode = nullptr;
    QLabel *m_TZMobile2DCode = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

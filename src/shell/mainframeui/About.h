#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// The about frame: logo, product name, client identifier and version.
class About : public QFrame
{
    Q_OBJECT

public:
    explicit About(QWidget *parent = nullptr);
    ~About() override;

public slots:
    void CloseAbout();

private:
    void SetupUi();

    QLabel *label_logo = nullptr;
    QPushButton *pushButton = nullptr;
    QWidget *verticalLayoutWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *label_4 = nullptr;
};

} // namespace mainframe
} // namespace Zentrova

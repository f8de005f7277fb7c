/*
 * Builds a small fixed-size frame by hand: the logo and the confirm button sit at set coordinates,
 * while the texts stack in a column between them. The identifier and version are read once, during
 * construction, and do not change while the frame is open.
 */
#include "shell/mainframeui/About.h"

#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/SkinLooks.h"
#include "common/utils/HubnestHelp.h"
#include "shell/app/ClientVersion.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

// Labels appear from top to bottom in the order of the calls. The parent widget owns the label;
// the returned pointer is only for further setup.
QLabel *AddLabel(QWidget *parent, QVBoxLayout *layout, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    layout->addWidget(label);
    return label;
}

} // namespace

About::About(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    connect(pushButton, &QPushButton::clicked, this, &About::CloseAbout);
}

// Qt's parent tree deletes the child widgets and the layout, so nothing is freed here.
About::~About() = default;

void About::SetupUi()
{
    setObjectName(QStringLiteral("About"));
    // The coordinates below rely on this size. The text column ends at y 10 + 150 = 160, just
    // above the button's top at 162, and the button ends at x 340 + 75 = 415, within 435.
    setFixedSize(435, 200);
    setWindowTitle(tr("关于-橙岭工作台"));

    label_logo = new QLabel(this);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(27, 24, 80, 80);
    label_logo->setPixmap(QPixmap(core::ui::SkinLogoPath()));
    label_logo->setAlignment(Qt::AlignCenter);
    pushButton = new QPushButton(QStringLiteral("确 定"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(340, 162, 75, 23);

    verticalLayoutWidget = new QWidget(this);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayoutWidget->setGeometry(150, 10, 281, 150);
    verticalLayout = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    label_2 = AddLabel(verticalLayoutWidget, verticalLayout, "label_2", QStringLiteral("岚港商城 橙岭工作台"));
    label_5 = AddLabel(verticalLayoutWidget, verticalLayout, "label_5", utils::HubnestHelp::Instance()->GetUUID());
    // Lets the user select and copy the identifier. Setting the flags replaces the label's
    // default, so link access by mouse is named again to keep it.
    label_5->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                     | Qt::LinksAccessibleByMouse);
    versionLabel = AddLabel(verticalLayoutWidget, verticalLayout, "versionLabel", tr("版本：%1").arg(ClientVersion()));
    label_4 = AddLabel(verticalLayoutWidget, verticalLayout, "label_4",
                       QStringLiteral("© 岚港商城 保留所有权利"));
}

void About::CloseAbout()
{
    core::ui::CloseParentDialog(this);
}

} // namespace mainframe
} // namespace Zentrova

/*
 * Builds the link form, presets it and accepts it once both address and text are filled. The
 * constructor creates the widgets and the open modes; SetLinkInfo may then preset them. OnOk
 * checks through the same trimming getters that the caller reads after acceptance, so what was
 * checked is what the caller gets.
 */
#include "markpane/InsertLinkWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *NewLinkField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

InsertLinkWidget::InsertLinkWidget(QWidget *parent)
    : InsertDialogFrame(parent)
{
    SetupUi();
    // The limit also cuts text passed to setText, not only typed input.
    LinkEdit->setMaxLength(1024);
    // Item data and index are the same number, 0 to 3; SetLinkInfo selects by index while
    // GetOpenMode reads the data, so keep both in step.
    comboBox->addItem(tr("默认"), 0);
    comboBox->addItem(tr("新窗口"), 1);
    comboBox->addItem(tr("当前窗口"), 2);
    comboBox->addItem(tr("父窗口"), 3);
    connect(OkButton, &QPushButton::clicked, this, &InsertLinkWidget::OnOk);
}

void InsertLinkWidget::SetupUi()
{
    setObjectName(QStringLiteral("InsertLinkWidget"));
    resize(399, 123);
    setWindowTitle(tr("超链接"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    LinkEdit = NewLinkField(this, "LinkEdit");
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setMaximumWidth(150);
    LinkText = NewLinkField(this, "LinkText");
    grid->addWidget(new QLabel(tr("链接地址:"), this), 0, 0);
    grid->addWidget(LinkEdit, 0, 1);
    grid->addWidget(new QLabel(tr("打开方式:"), this), 1, 0);
    grid->addWidget(comboBox, 1, 1);
    grid->addWidget(new QLabel(tr("链接文字:"), this), 2, 0);
    grid->addWidget(LinkText, 2, 1);
    layout->addLayout(grid);
    layout->addLayout(CreateButtonRow(&OkButton, &CancelButton));
    setTabOrder(LinkEdit, comboBox);
    setTabOrder(comboBox, LinkText);
    setTabOrder(LinkText, OkButton);
    setTabOrder(OkButton, CancelButton);
}

void InsertLinkWidget::SetLinkInfo(const QString &url, int openMode, const QString &text)
{
    // The selected preset is replaced by the first key typed; a given address is left unselected.
    if (url.isEmpty()) {
        LinkEdit->setText(QStringLiteral("http://"));
        LinkEdit->selectAll();
    } else {
        LinkEdit->setText(url);
    }
    // A mode out of range, such as 4, leaves the current choice as it is.
    if (openMode >= 0 && openMode <= 3)
        comboBox->setCurrentIndex(openMode);
    LinkText->setText(text.isEmpty() ? tr("点击打开链接") : text);
    LinkEdit->setFocus();
}

QString InsertLinkWidget::GetLinkUrl() const
{
    return LinkEdit->text().trimmed();
}

QString InsertLinkWidget::GetLinkText() const
{
    return LinkText->text().trimmed();
}

int InsertLinkWidget::GetOpenMode() const
{
    return comboBox->currentData().toInt();
}

void InsertLinkWidget::OnOk()
{
    // The getters trim, so an entry of blanks alone is refused as empty.
    if (GetLinkUrl().isEmpty())
        Refuse(tr("提示：请输入链接地址！"), LinkEdit);
    else if (GetLinkText().isEmpty())
        Refuse(tr("提示：显示文字不能为空！"), LinkText);
    else
        AcceptDialog();
}

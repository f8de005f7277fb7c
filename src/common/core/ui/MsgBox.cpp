/*
 * Builds the inside of a message box and records which button answered it. Init is called once and
 * works from top to bottom: icon and text go into a grid, an optional prompt follows, then the
 * button row, which must exist before CreateButton fills it. A click reaches Answer through a
 * Response slot or a lambda; Answer ends the parent dialog and stores the code for Result(). If a
 * layout or container cannot be allocated, Init logs it and stops, leaving the box partly built
 * and without buttons.
 */
#include "common/core/ui/MsgBox.h"

#include "common/core/ui/Button.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/utils/ZLog.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

#include <new>

namespace Zentrova {
namespace core {
namespace ui {

MsgBox::MsgBox(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
}

MsgBox::~MsgBox()
{
    // A QImage is no QObject, so no parent deletes it. It is null when the box has no icon.
    delete m_pIconImage;
}

QString MsgBox::GetButtonText(int code)
{
    // Expects one code, not a mask: a combination such as Yes | No matches no case and gives an
    // empty text. The cases cover each bit that CreateButton tries.
    switch (code) {
    case QMessageBox::Ok:
        return tr("确定");
    case QMessageBox::Save:
        return tr("保存");
    case QMessageBox::SaveAll:
        return tr("全部保存");
    case QMessageBox::Open:
        return tr("打开");
    case QMessageBox::Yes:
        return tr("是");
    case QMessageBox::YesToAll:
        return tr("全部是");
    case QMessageBox::No:
        return tr("否");
    case QMessageBox::NoToAll:
        return tr("全部否");
    case QMessageBox::Abort:
        return tr("中止");
    case QMessageBox::Retry:
        return tr("重试");
    case QMessageBox::Ignore:
        return tr("忽略");
    case QMessageBox::Close:
        return tr("关闭");
    case QMessageBox::Cancel:
        return tr("取消");
    case QMessageBox::Discard:
        return tr("放弃");
    case QMessageBox::Help:
        return tr("帮助");
    case QMessageBox::Apply:
        return tr("应用");
    case QMessageBox::Reset:
        return tr("重置");
    case QMessageBox::RestoreDefaults:
        return tr("恢复默认");
    default:
        return QString();
    }
}

void MsgBox::Init(int iconKind, const QString &title, const QString &text, int buttons, bool longText)
{
    // The empty prompt makes the longer Init leave out the separator and second text.
    Init(iconKind, title, text, QString(), buttons, longText);
}

void MsgBox::Init(int iconKind, const QString &title, const QString &text, const QString &prompt, int buttons,
                  bool longText)
{
    m_result = 0;
    setWindowTitle(title);

    m_pMainLayout = new (std::nothrow) QVBoxLayout(this);
    if (!m_pMainLayout) {
        ZLOG_ERROR("main", tr("内存分配失败，消息框垂直布局器未成功创建"));
        return;
    }
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pMainLayout->setSpacing(0);

    if (!BuildInfoArea(iconKind, text, longText))
        return;
    if (!prompt.isEmpty())
        AddPrompt(prompt);
    if (!BuildButtonArea())
        return;
    setContentsMargins(0, 0, 0, 0);
    CreateButton(buttons);
}

bool MsgBox::BuildInfoArea(int iconKind, const QString &text, bool longText)
{
    m_pGridLayout = new (std::nothrow) QGridLayout;
    if (!m_pGridLayout) {
        ZLOG_ERROR("main", tr("内存分配失败，消息框网格布局器未成功创建"));
        return false;
    }
    m_pGridLayout->setSpacing(10);
    AddIcon(iconKind);
    AddText(text, longText);

    m_pInfoCtr = new (std::nothrow) QWidget(this);
    if (!m_pInfoCtr) {
        ZLOG_ERROR("main", tr("内存分配失败，消息框标签容器未成功创建"));
        return false;
    }
    m_pInfoCtr->setMinimumSize(260, 70);
    // The container takes over the grid and becomes parent of the widgets in it, which were
    // created as children of the box.
    m_pInfoCtr->setLayout(m_pGridLayout);
    m_pInfoCtr->setObjectName(QStringLiteral("msgbox_infoctr"));
    m_pMainLayout->addWidget(m_pInfoCtr);
    return true;
}

void MsgBox::AddIcon(int iconKind)
{
    m_pIconLabel = new QLabel(this);
    // The label stays a child of the box outside the grid, so it must be hidden or it would appear
    // over the box's corner.
    if (iconKind == NoIcon) {
        m_pIconLabel->hide();
        return;
    }
    // Kinds other than Question, Failure among them, share the info picture.
    const QString path = iconKind == Question ? QStringLiteral(":/images/query.png")
                                              : QStringLiteral(":/images/info.png");
    m_pIconImage = new QImage(path);
    m_pIconLabel->setPixmap(QPixmap::fromImage(*m_pIconImage));
    m_pIconLabel->setFixedSize(48, 48);
    m_pGridLayout->addWidget(m_pIconLabel, 0, 0);
}

// A box often tells the server's own error text: markup in it shows without
// its pictures.
void MsgBox::AddText(const QString &text, bool longText)
{
    QWidget *textWidget;
    if (longText) {
        // Long text gets a wider box; the current height becomes the minimum height.
        setMinimumSize(330, height());
        m_pTextEdit = new QTextEdit(this);
        m_pTextEdit->setReadOnly(true);
        OutsideRichText::Show(m_pTextEdit, text);
        textWidget = m_pTextEdit;
    } else {
        m_pTextLabel = new QLabel(this);
        m_pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pTextLabel->setWordWrap(true);
        OutsideRichText::Show(m_pTextLabel, text);
        textWidget = m_pTextLabel;
    }
    m_pGridLayout->addWidget(textWidget, 0, 1);
}

void MsgBox::AddPrompt(const QString &prompt)
{
    auto *splitter = new QFrame(this);
    splitter->setObjectName(QStringLiteral("msgbox_promptsplitter"));
    splitter->setFrameShape(QFrame::HLine);
    splitter->setFrameShadow(QFrame::Sunken);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("msgbox_promptctrl"));
    label->setWordWrap(true);
    label->setContentsMargins(9, 6, 9, 6);
    OutsideRichText::Show(label, prompt);
    // Added before BuildButtonArea runs, which places the prompt between the text and the buttons.
    m_pMainLayout->addWidget(splitter);
    m_pMainLayout->addWidget(label);
}

bool MsgBox::BuildButtonArea()
{
    m_pBtnLayout = new (std::nothrow) QHBoxLayout;
    if (!m_pBtnLayout) {
        ZLOG_ERROR("main", tr("内存分配失败，消息框水平布局器未成功创建"));
        return false;
    }
    m_pBtnLayout->setSizeConstraint(QLayout::SetMinimumSize);
    m_pBtnLayout->setSpacing(20);
    m_pBtnLayout->setContentsMargins(9, 3, 9, 3);
    m_pBtnLayout->setAlignment(Qt::AlignRight);

    m_pBtnCtr = new (std::nothrow) QWidget(this);
    if (!m_pBtnCtr) {
        ZLOG_ERROR("main", tr("内存分配失败，消息框按钮容器未成功创建"));
        return false;
    }
    m_pBtnCtr->setLayout(m_pBtnLayout);
    m_pBtnCtr->setFixedHeight(40);
    m_pBtnCtr->setObjectName(QStringLiteral("msgbox_btnctr"));
    m_pMainLayout->addWidget(m_pBtnCtr);
    return true;
}

void MsgBox::CreateButton(int buttons)
{
    // Walks the mask one bit at a time from Ok to RestoreDefaults, so buttons appear in order of
    // their code and not as the caller wrote them: No | Yes gives Yes (0x4000), then No (0x10000).
    for (int code = QMessageBox::Ok; code <= QMessageBox::RestoreDefaults; code <<= 1) {
        if (!(buttons & code))
            continue;
        auto *button = new (std::nothrow) Button(code, this);
        if (!button) {
            ZLOG_ERROR("main", tr("内存分配失败，消息框按钮未成功创建"));
            // One failed button is skipped and the remaining ones are still made.
            continue;
        }
        button->setText(GetButtonText(code));
        connect(button, &Button::SignalOk, this, &MsgBox::ResponseOk);
        connect(button, &Button::SignalCancel, this, &MsgBox::ResponseCancel);
        connect(button, &Button::SignalYes, this, &MsgBox::ResponseYes);
        connect(button, &Button::SignalNo, this, &MsgBox::ResponseNO);
        // These four codes have their own signals, connected above. The other codes are answered
        // from clicked, and their answer closes the dialog without accepting it.
        if (code != QMessageBox::Ok && code != QMessageBox::Cancel && code != QMessageBox::Yes
            && code != QMessageBox::No)
            connect(button, &QPushButton::clicked, this, [this, code] { Answer(code, false); });
        // The row's layout belongs to m_pBtnCtr, so adding the button moves it there from the box.
        m_pBtnLayout->addWidget(button, 0, Qt::AlignRight);
        m_buttons.append(button);
    }
}

void MsgBox::SetDefaultButton(int code)
{
    // Works on the buttons Init made, so it has to be called after Init. A code with no button
    // here clears the default from them all and moves no focus.
    for (Button *button : qAsConst(m_buttons)) {
        const bool isDefault = button->Code() == code;
        button->setDefault(isDefault);
        if (isDefault)
            button->setFocus();
    }
}

// Tells the dialog to finish before the result is set; exec() returns only
// once control is back in its loop, so the caller reads the final value.
void MsgBox::Answer(int code, bool accepted)
{
    // The dialog must be the direct parent, as it is for content placed in a dialog's layout. With
    // another parent, or none, the box closes itself.
    auto *dialog = qobject_cast<QDialog *>(parentWidget());
    if (dialog && accepted)
        dialog->accept();
    else if (dialog)
        dialog->close();
    else
        close();
    // Reached through a button alone: closing by Escape or the title bar does not pass here and
    // leaves the result at 0.
    m_result = code;
}

void MsgBox::ResponseOk()
{
    // Ok and Yes accept, so exec() returns Accepted for them; Cancel and No close the dialog
    // instead. Callers that need the exact button read Result().
    Answer(QMessageBox::Ok, true);
}

void MsgBox::ResponseCancel()
{
    Answer(QMessageBox::Cancel, false);
}

void MsgBox::ResponseYes()
{
    Answer(QMessageBox::Yes, true);
}

void MsgBox::ResponseNO()
{
    Answer(QMessageBox::No, false);
}

} // namespace ui
} // namespace core
} // namespace Zentrova

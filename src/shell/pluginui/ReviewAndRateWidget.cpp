/*
 * Collects three star ratings and an optional comment and closes its parent dialog with the
 * outcome. The OK button goes through Refusal, which checks that the three ratings are given and
 * that a comment is not too short; only an empty refusal accepts the dialog. The upper length
 * limit is kept earlier, while the text changes, by OnTextChanged. After acceptance the answers
 * are read through the getters, so the widget must still exist then.
 */
#include "shell/pluginui/ReviewAndRateWidget.h"

#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "shell/pluginui/RatingWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace Zentrova {
namespace Plugin {

ReviewAndRateWidget::ReviewAndRateWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
{
    // Creates the buttons and the comment field, so it must run before the connections below.
    SetupUi();
    connect(btnOk, &QPushButton::clicked, this, &ReviewAndRateWidget::OnOk);
    connect(btnCancel, &QPushButton::clicked, this, &ReviewAndRateWidget::OnCancel);
    connect(m_pCommentEdit, &QTextEdit::textChanged, this, &ReviewAndRateWidget::OnTextChanged);
}

void ReviewAndRateWidget::SetupUi()
{
    setObjectName(QStringLiteral("ReviewAndRateWidget"));
    setWindowTitle(tr("评论"));
    resize(352, 253);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    m_pServiceName = new QLabel(this);
    m_pServiceName->setObjectName(QStringLiteral("m_pServiceName"));
    // The plug-in's name from the server, shown as written.
    m_pServiceName->setTextFormat(Qt::PlainText);
    AddRow(0, "label", tr("服务名称："), m_pServiceName);
    widgetQuality = new RatingWidget(this);
    widgetQuality->setObjectName(QStringLiteral("widgetQuality"));
    AddRow(1, "label_3", tr("产品质量："), widgetQuality);
    widgetService = new RatingWidget(this);
    widgetService->setObjectName(QStringLiteral("widgetService"));
    AddRow(2, "label_4", tr("服务态度："), widgetService);
    widgetDesc = new RatingWidget(this);
    widgetDesc->setObjectName(QStringLiteral("widgetDesc"));
    AddRow(3, "label_5", tr("描述相符："), widgetDesc);
    m_pCommentEdit = new QTextEdit(this);
    m_pCommentEdit->setObjectName(QStringLiteral("m_pCommentEdit"));
    m_pCommentEdit->setFixedHeight(100);
    // The field is 100 pixels high, so its label is aligned to the top instead of the middle of
    // the row.
    AddRow(4, "label_6", tr("有话要说："), m_pCommentEdit)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridLayout->addWidget(MakeButtonRow(), 6, 0, 1, 2);
}

QLabel *ReviewAndRateWidget::AddRow(int row, const char *name, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    gridLayout->addWidget(label, row, 0);
    gridLayout->addWidget(field, row, 1);
    return label;
}

QWidget *ReviewAndRateWidget::MakeButtonRow()
{
    auto *row = new QWidget(this);
    horizontalLayout = new QHBoxLayout(row);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    btnOk = new QPushButton(tr("确定"), row);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("取消"), row);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(btnOk);
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addStretch();
    return row;
}

void ReviewAndRateWidget::SetServiceName(const QString &name)
{
    m_pServiceName->setText(name);
}

int ReviewAndRateWidget::GetQuality() const
{
    return widgetQuality->GetRating();
}

int ReviewAndRateWidget::GetService() const
{
    return widgetService->GetRating();
}

int ReviewAndRateWidget::GetDescription() const
{
    return widgetDesc->GetRating();
}

QString ReviewAndRateWidget::GetComment() const
{
    // Returned with its leading and trailing white space, although the length checks count the
    // trimmed text.
    return m_pCommentEdit->toPlainText();
}

QString ReviewAndRateWidget::Refusal() const
{
    // Collects the missing ratings first, so that one message can name them together: quality 4
    // with service and description 0 names the latter two.
    QString missing;
    if (GetQuality() == 0)
        missing += tr(" 产品质量");
    if (GetService() == 0)
        missing += tr(" 服务态度");
    if (GetDescription() == 0)
        missing += tr(" 描述相符");
    if (!missing.isEmpty())
        return tr("请先为:%1进行评论再提交!").arg(missing);
    // The comment is optional: blank text has trimmed length 0 and passes, while lengths from 1 to
    // just below MinCommentLength are refused.
    const int length = GetComment().trimmed().length();
    if (length > 0 && length < MinCommentLength)
        return tr("长度错误，允许输入的长度为5到200个字符！");
    return QString();
}

void ReviewAndRateWidget::OnOk()
{
    const QString refusal = Refusal();
    if (refusal.isEmpty())
        core::ui::AcceptParentDialog(this);
    else
        core::ui::ShowAppMsgBox(refusal, this);
}

void ReviewAndRateWidget::OnCancel()
{
    core::ui::CloseParentDialog(this);
}

// Cuts what is typed or pasted before the cursor until the comment fits,
// in one pass; with the cursor at the start the end goes instead.
void ReviewAndRateWidget::OnTextChanged()
{
    // removeSelectedText emits textChanged again and would enter this slot anew; the flag makes
    // those calls return at once.
    if (m_bCutting)
        return;
    m_bCutting = true;
    QTextCursor cursor = m_pCommentEdit->textCursor();
    int excess = GetComment().trimmed().length() - MaxCommentLength;
    // Measured again after each cut, as removing outer white space may not shorten the trimmed
    // text. With 3 letters too many and the cursor at position 2, the first pass removes 2, the
    // next jumps to the end and removes 1.
    while (excess > 0) {
        if (cursor.position() == 0)
            cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, qMin(excess, cursor.position()));
        cursor.removeSelectedText();
        excess = GetComment().trimmed().length() - MaxCommentLength;
    }
    // textCursor returned a copy, so the position reached here has to be handed back to the edit.
    m_pCommentEdit->setTextCursor(cursor);
    m_bCutting = false;
}

} // namespace Plugin
} // namespace Zentrova

/*
 * Provides a title above a plain-text input and reports after each edit whether the input holds
 * text. The text itself is not sent with the signal; the owner fetches it through GetContent.
 */
#include "WarePlugin/BatchEditerUi/DescBatchEditBase.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "common/core/ui/Named.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

DescBatchEditBase::DescBatchEditBase(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    // Connected after SetupUi because m_pContentEdit is null until then.
    connect(m_pContentEdit, &QPlainTextEdit::textChanged, this, &DescBatchEditBase::OnPlainEditContentChanged);
}

void DescBatchEditBase::SetupUi()
{
    setObjectName(QStringLiteral("DescBatchEditBase"));
    m_pTitleLabel = core::ui::Named(new QLabel(this), "m_pTitleLabel");
    m_pContentEdit = core::ui::Named(new QPlainTextEdit(this), "m_pContentEdit");
    // Only the horizontal policy changes; the editor's own vertical policy is kept.
    m_pContentEdit->setSizePolicy(QSizePolicy::Expanding, m_pContentEdit->sizePolicy().verticalPolicy());
    m_pContentEdit->setStyleSheet(QStringLiteral("QPlainTextEdit{ border: 1px solid #95c3f1 }"));
    auto *inner = form::NamedLayout<QVBoxLayout>("verticalLayout", 0, 0);
    inner->addWidget(m_pTitleLabel);
    inner->addWidget(m_pContentEdit);
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout_2", 6, 0);
    setLayout(outer);
    outer->addLayout(inner);
}

void DescBatchEditBase::SetTitle(const QString &title)
{
    m_pTitleLabel->setText(title);
}

QString DescBatchEditBase::GetContent() const
{
    return m_pContentEdit->toPlainText();
}

void DescBatchEditBase::OnPlainEditContentChanged()
{
    // The flag describes this input alone: clearing it sends false even if a neighbouring input
    // still has text, so an owner of several inputs must combine them. Whitespace counts as text.
    emit changeContentSignal(!m_pContentEdit->toPlainText().isEmpty());
}

} // namespace ware
} // namespace Zentrova

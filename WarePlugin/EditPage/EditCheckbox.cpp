/*
 * Builds a check box of fixed size with a line edit laid over it and shows one of two faces: the
 * elided name with a tool tip, or the alias editor with no name. m_fullText holds the whole name,
 * because the box's own text may be elided or blank.
 */
#include "WarePlugin/EditPage/EditCheckbox.h"

#include "common/core/ui/OutsideRichText.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Zentrova {
namespace ware {

namespace {

const int kBoxWidth = 100;
const int kBoxHeight = 25;
const int kLabelWidth = 80;
const int kEditorWidth = 50;
const char kValueIdProperty[] = "vid";

// One to fifteen ideographs, letters, digits or the signs a merchant uses in
// a value's name.
QRegularExpression AliasPattern()
{
    // The validator matches the whole input, so a sixteenth character is refused even without an
    // end anchor.
    return QRegularExpression(QStringLiteral("^[一-龥a-zA-Z0-99\\\\!@#$%\\^&\\+\\-\\*/_\\(\\)=\\|\\.]{1,15}"));
}

} // namespace

// The editor is as tall as the box, so a typed alias shows whole.
EditCheckbox::EditCheckbox(const QString &valueText, bool firstAttribute, QWidget *parent)
    : QCheckBox(parent)
    , m_fullText(valueText)
    , m_editor(new QLineEdit(valueText, this))
{
    setFixedSize(kBoxWidth, kBoxHeight);
    m_editor->setGeometry(firstAttribute ? 40 : 20, 0, kEditorWidth, kBoxHeight);
    m_editor->setFixedSize(kEditorWidth, kBoxHeight);
    m_editor->setValidator(new QRegularExpressionValidator(AliasPattern(), m_editor));
    m_editor->hide();
}

void EditCheckbox::SetLabelText(const QString &text)
{
    m_fullText = text;
    // The icon's width comes off the label's 80 pixels: a 20-pixel icon leaves 60 for the text.
    setText(fontMetrics().elidedText(text, Qt::ElideRight, kLabelWidth - iconSize().width()));
}

void EditCheckbox::SetEditMode(bool on)
{
    if (!m_editor)
        return;
    m_editor->setVisible(on);
    // Taken before the label is blanked below, or a name set through setText alone would be lost.
    if (m_fullText.isEmpty())
        m_fullText = text();
    // An alias already typed stays; only an empty editor is filled again.
    if (m_editor->text().isEmpty())
        m_editor->setText(m_fullText);
    if (on) {
        setText(QString());
        setToolTip(QString());
    } else {
        SetLabelText(m_fullText);
        setToolTip(core::ui::OutsideRichText::ToolTip(m_fullText));
    }
}

void EditCheckbox::SetValueId(qint64 vid)
{
    setProperty(kValueIdProperty, vid);
    m_editor->setProperty(kValueIdProperty, vid);
}

qint64 EditCheckbox::ValueId() const
{
    // A box without an id gives 0.
    return property(kValueIdProperty).toLongLong();
}

} // namespace ware
} // namespace Zentrova

/*
 * Builds the font tool bar, passes the user's choices on as signals and shows an item's font in
 * the lists. It changes no font itself: whoever listens does that. The two directions share the
 * flag m_showing, which ShowFont() raises so that its own selections are not reported as choices.
 * Undo and redo come from the given stack and work apart from the font tools, so disabling these
 * leaves them alone.
 */
#include "TradePlugin/templatecanvas/TemplateFontToolBar.h"

#include "TradePlugin/templatefiles/TemplateFontRules.h"
#include "common/core/ui/Named.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QUndoStack>

// The resources of a static library are registered by name, outside any namespace.
static void InitTemplateCanvasResources()
{
    Q_INIT_RESOURCE(templatecanvas);
}

namespace Zentrova {
namespace trade {

using core::ui::Named;

TemplateFontToolBar::TemplateFontToolBar(QUndoStack *undoStack, int spacingPrecision, QWidget *parent)
    : QToolBar(parent)
    , m_spacingPrecision(spacingPrecision)
{
    // The icon paths used by the later steps need the resources registered first; those of a
    // static library are not reliably registered without this call.
    InitTemplateCanvasResources();
    setObjectName(QStringLiteral("templates_main_toolbar"));
    AddLists();
    addSeparator();
    AddStyleActions();
    addSeparator();
    AddUndoActions(undoStack);
    // Connected after the lists are filled, because adding the first entry to an empty box selects
    // it and would be reported as a choice.
    ReportChoices();
    EnableFontTools(false);
}

void TemplateFontToolBar::AddLists()
{
    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("m_pFontName"));
    m_fontName->setFixedWidth(100);
    m_fontSize = new QComboBox(this);
    m_fontSize->setObjectName(QStringLiteral("m_pFontSize"));
    m_fontSize->setFixedWidth(60);
    m_fontSize->addItems(TemplateFontRules::SizeEntries());
    m_textSpace = new QComboBox(this);
    m_textSpace->setObjectName(QStringLiteral("m_pTextSpace"));
    m_textSpace->setFixedWidth(60);
    m_textSpace->addItems(TemplateFontRules::SpacingEntries());
    addWidget(m_fontName);
    addWidget(Named(new QLabel(tr("字号"), this), QStringLiteral("label_FontSize")));
    addWidget(m_fontSize);
    addWidget(Named(new QLabel(tr("文字间隔"), this), QStringLiteral("label_TextSpace")));
    addWidget(m_textSpace);
    addWidget(Named(new QLabel(tr("%"), this), QStringLiteral("label_Sign")));
}

QAction *TemplateFontToolBar::AddStyleAction(const QString &icon, const QString &text)
{
    return addAction(QIcon(icon), text);
}

void TemplateFontToolBar::AddStyleActions()
{
    m_bold = AddStyleAction(QStringLiteral(":/images/templates_font_bold.png"), tr("粗体"));
    m_italic = AddStyleAction(QStringLiteral(":/images/templates_font_italic.png"), tr("斜体"));
    m_underline = AddStyleAction(QStringLiteral(":/images/templates_font_underline.png"), tr("下划线"));
}

void TemplateFontToolBar::AddUndoActions(QUndoStack *undoStack)
{
    // The stack's own actions enable themselves and carry the text of the next step, so no code
    // here has to follow the stack.
    m_undo = undoStack->createUndoAction(this, tr("撤销"));
    m_undo->setIcon(QIcon(QStringLiteral(":/images/templates_font_undo.png")));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = undoStack->createRedoAction(this, tr("重做"));
    m_redo->setIcon(QIcon(QStringLiteral(":/images/templates_font_redo.png")));
    m_redo->setShortcut(QKeySequence::Redo);
    addAction(m_undo);
    addAction(m_redo);
}

// The lists' own index signals, so that typing into the editable family box
// changes nothing before a family is picked.
void TemplateFontToolBar::ReportChoices()
{
    connect(m_fontName, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // An index of -1 means that the box has no current entry, so there is no family to report.
        if (!m_showing && index >= 0)
            emit FontNameChosen(m_fontName->itemText(index));
    });
    connect(m_fontSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!m_showing)
            emit FontSizeChosen(index);
    });
    connect(m_textSpace, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!m_showing)
            emit LetterSpaceChosen(m_textSpace->itemText(index));
    });
    // triggered() comes from a click or shortcut, not from setChecked(), so setting an action's
    // state from code reports nothing.
    connect(m_bold, &QAction::triggered, this, &TemplateFontToolBar::BoldChosen);
    connect(m_italic, &QAction::triggered, this, &TemplateFontToolBar::ItalicChosen);
    connect(m_underline, &QAction::triggered, this, &TemplateFontToolBar::UnderlineChosen);
}

void TemplateFontToolBar::EnableFontTools(bool enabled)
{
    m_fontName->setEnabled(enabled);
    m_fontSize->setEnabled(enabled);
    m_textSpace->setEnabled(enabled);
    EnableStyleActions(enabled);
}

void TemplateFontToolBar::EnableStyleActions(bool enabled)
{
    m_bold->setEnabled(enabled);
    m_italic->setEnabled(enabled);
    m_underline->setEnabled(enabled);
}

void TemplateFontToolBar::ShowFont(const QFont &font)
{
    // The signals of setCurrentIndex() arrive before it returns, so the flag covers all three
    // selections; an early return added below must lower it again.
    m_showing = true;
    // findText() gives -1 for a family not in the list, and qMax turns that into entry 0.
    m_fontName->setCurrentIndex(qMax(0, m_fontName->findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive)));
    m_fontSize->setCurrentIndex(
        TemplateFontRules::ShownEntry(TemplateFontRules::SizeEntries(), TemplateFontRules::SizeText(font.pointSize())));
    // The spacing is looked up as text, so the digits of m_spacingPrecision decide whether it
    // matches an entry.
    m_textSpace->setCurrentIndex(TemplateFontRules::ShownEntry(TemplateFontRules::SpacingEntries(),
                                                               TemplateFontRules::SpacingText(font.letterSpacing(), m_spacingPrecision)));
    m_showing = false;
}

// The tool bar keeps ownership of the boxes and actions that these accessors hand out.
QFontComboBox *TemplateFontToolBar::FontNameBox() const
{
    return m_fontName;
}

QComboBox *TemplateFontToolBar::FontSizeBox() const
{
    return m_fontSize;
}

QComboBox *TemplateFontToolBar::TextSpaceBox() const
{
    return m_textSpace;
}

QAction *TemplateFontToolBar::BoldAction() const
{
    return m_bold;
}

QAction *TemplateFontToolBar::ItalicAction() const
{
    return m_italic;
}

QAction *TemplateFontToolBar::UnderlineAction() const
{
    return m_underline;
}

QAction *TemplateFontToolBar::UndoAction() const
{
    return m_undo;
}

QAction *TemplateFontToolBar::RedoAction() const
{
    return m_redo;
}

} // namespace trade
} // namespace Zentrova

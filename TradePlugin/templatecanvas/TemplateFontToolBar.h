#pragma once

#include <QToolBar>

class QComboBox;
class QFontComboBox;
class QUndoStack;

namespace Zentrova {
namespace trade {

// The template editors' font tool bar: family, size and letter-spacing lists,
// bold, italic and underline, then undo and redo of the editor's stack. It
// reports the merchant's choices; showing an item's font reports none.
class TemplateFontToolBar : public QToolBar
{
    Q_OBJECT

public:
    // spacingPrecision: the significant digits of the letter spacing looked
    // up in its list ('g' form); QLocale::FloatingPointShortest for the
    // shortest form.
    TemplateFontToolBar(QUndoStack *undoStack, int spacingPrecision, QWidget *parent);

    // The three lists and the three style actions.
    void EnableFontTools(bool enabled);
    void EnableStyleActions(bool enabled);
    // Selects the font's family, size and spacing; an entry not listed
    // selects the list's first one.
    void ShowFont(const QFont &font);

    QFontComboBox *FontNameBox() const;
    QComboBox *FontSizeBox() const;
    QComboBox *TextSpaceBox() const;
    QAction *BoldAction() const;
    QAction *ItalicAction() const;
    QAction *UnderlineAction() const;
    QAction *UndoAction() const;
    QAction *RedoAction() const;

signals:
    void FontNameChosen(QString name);
    void FontSizeChosen(int index);
    void LetterSpaceChosen(QString text);
    void BoldChosen(bool checked);
    void ItalicChosen();
    void UnderlineChosen();

private:
    void AddLists();
    void AddStyleActions();
    void AddUndoActions(QUndoStack *undoStack);
    void ReportChoices();
    QAction *AddStyleAction(const QString &icon, const QString &text);
    const int m_spacingPrecision;
    bool m_showing = false;
    QFontComboBox *m_fontName = nullptr;
    QComboBox *m_fontSize = nullptr;
    QComboBox *m_textSpace = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};

} // namespace trade
} // namespace Zentrova

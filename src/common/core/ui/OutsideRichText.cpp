#include "common/core/ui/OutsideRichText.h"

#include <QImage>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVariant>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

// Reads and decodes nothing the markup names; counts what it asked for. A
// picture gets an empty stand-in: without one, the engine would read a
// picture's file itself.
class UnloadingDocument : public QTextDocument
{
public:
    explicit UnloadingDocument(const QString &html)
    {
        setHtml(html);
    }

    int Requests() const { return m_requests; }

protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        ++m_requests;
        if (type != ImageResource)
            return QVariant();
        QImage standIn(1, 1, QImage::Format_ARGB32);
        standIn.fill(Qt::transparent);
        return standIn;
    }

private:
    int m_requests = 0;
};

// Where the pictures are, the last first, so that replacing one moves none
// still to come.
QList<int> PicturePositions(const QTextDocument &document)
{
    QList<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            for (int i = 0; i < fragment.length(); ++i)
                positions.prepend(fragment.position() + i);
        }
    }
    return positions;
}

// A picture is laid out, and loaded, only when its document is shown or
// measured: this one never is before its pictures are gone.
void ReplacePictures(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (const int position : PicturePositions(document)) {
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.insertText(OutsideRichText::PictureNote(), QTextCharFormat());
    }
}

// What a label makes of the markup: nothing to load, no picture.
bool LoadsNothing(const QString &html)
{
    const UnloadingDocument shown(html);
    return shown.Requests() == 0 && PicturePositions(shown).isEmpty();
}

} // namespace

QString OutsideRichText::PictureNote()
{
    return QStringLiteral("[图片未显示]");
}

// Text that a label would show as plain stays plain, markup that names
// nothing to load stays as it came. A fragment's markup leaves out the
// engine's default font, so the label's own font holds. Backgrounds named by address are kept in the markup; such
// text falls back to its plain form.
QString OutsideRichText::Html(const QString &outside)
{
    if (outside.isEmpty())
        return QString();
    if (!Qt::mightBeRichText(outside))
        return Qt::convertFromPlainText(outside, Qt::WhiteSpaceNormal);
    UnloadingDocument document(outside);
    if (document.Requests() == 0 && PicturePositions(document).isEmpty())
        return outside;
    ReplacePictures(document);
    const QString html = QTextDocumentFragment(&document).toHtml();
    return LoadsNothing(html) ? html : Qt::convertFromPlainText(document.toPlainText());
}

void OutsideRichText::Show(QLabel *label, const QString &outside)
{
    const bool rich = Qt::mightBeRichText(outside);
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setText(rich ? Html(outside) : outside);
}

void OutsideRichText::Show(QTextEdit *view, const QString &outside)
{
    if (Qt::mightBeRichText(outside))
        view->setHtml(Html(outside));
    else
        view->setPlainText(outside);
}

QString OutsideRichText::ToolTip(const QString &plain)
{
    return Qt::mightBeRichText(plain) ? Qt::convertFromPlainText(plain, Qt::WhiteSpaceNormal) : plain;
}

} // namespace ui
} // namespace core
} // namespace Zentrova

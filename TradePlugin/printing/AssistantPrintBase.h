#pragma once

#include <QObject>
#include <QSharedPointer>

class QFont;
class QPainter;
class QPixmap;
class QPrinter;
class QRect;
class QTextDocument;

namespace Zentrova {
namespace trade {

// One printer chosen by name with its paper form, drawing texts, pictures
// and rich text placed in template pixels (96 dpi) scaled to the printer.
class AssistantPrintBase : public QObject
{
    Q_OBJECT

public:
    explicit AssistantPrintBase(QObject *parent = nullptr);

    bool SelectPrinter(const QString &name);
    // Without the paper form the page keeps its size and margins.
    bool SetPrinterAndPaper(const QString &name, const QString &form, float width, float height);
    QPrinter *GetPrinter() const;
    QString GetPrinterName() const;
    void NewPage();

    QRect &MapRect(QRect &rect) const;
    void DrawText(QPainter *painter, QRect &rect, const QFont &font, int flags, const QString &text);
    void DrawPixmap(QPainter *painter, QRect &rect, const QPixmap &pixmap);
    // Goes on over as many pages as the document needs below the item.
    void DrawDocument(QPainter *painter, const QFont &font, QTextDocument *document, QRect &rect);
    void DrawDocumentInRect(QPainter *painter, QTextDocument *document, const QRect &deviceRect);
    // Draws the document's part from top to bottom (document pixels) at the
    // device point where.
    void DrawDocumentPage(QPainter *painter, QTextDocument *document, qreal top, qreal bottom, const QPoint &where);

    float scale = 0;
    qint64 horizontalOffset = 0;
    qint64 verticalOffset = 0;

private:
    QSharedPointer<QPrinter> m_printer;
    QString m_name;
};

} // namespace trade
} // namespace Zentrova

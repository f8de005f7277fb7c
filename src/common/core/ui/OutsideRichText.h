#pragma once

#include <QString>

class QLabel;
class QTextEdit;

namespace Zentrova {
namespace core {
namespace ui {

// Rich text that came from outside (message contents, marketplace and server
// texts) for Qt's text engine, which would itself load and decode whatever
// the markup names: data: addresses, local files, our resources, style
// sheets. What this gives back names nothing to load: every picture is
// replaced by a short note, so none passes by the picture gate.
class OutsideRichText
{
public:
    // Shown where the markup had a picture.
    static QString PictureNote();
    // The markup as rich text for a label or document (Qt::RichText), its
    // text, links and looks kept. Markup whose looks would still load
    // something shows as its plain text.
    static QString Html(const QString &outside);
    // Shows a text from outside as Qt::AutoText would read it: plain text as
    // it stands, markup as rich text without its pictures.
    static void Show(QLabel *label, const QString &outside);
    static void Show(QTextEdit *view, const QString &outside);
    // A plain text from outside as a tool tip, which Qt would read as rich
    // text when it looks like markup: then it is escaped.
    static QString ToolTip(const QString &plain);
};

} // namespace ui
} // namespace core
} // namespace Zentrova

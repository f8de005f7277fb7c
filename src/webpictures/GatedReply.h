#pragma once

#include "webpictures/ForwardedReply.h"

#include <QByteArray>

namespace Zentrova {
namespace webpictures {

// A reply for a page that loads what its server gives. The web engine
// marks a document, a style sheet and a script by the Accept header it
// gives their requests itself (before the Referer): those are never taken
// for a picture, whatever their first bytes, except a document that would
// show as one (its type a picture's, or a type the engine sniffs and a
// picture's first bytes). Any other request may be a picture's (the engine
// asks for pictures, fonts and its scripts' fetches alike): a body is taken
// as a picture by its first bytes (the engine picks a decoder by them), its
// picture type, or markup under a type the engine sniffs (an SVG drawing),
// and as a font by a font's first bytes. A picture comes whole, within the
// limit of the program's other pictures, and the page gets the gate's PNG
// copy of it or a refusal; a font comes whole, and only when its directory
// claims no more than FontDirectory allows. Anything else streams on as it
// comes, within the limit of a page's part, carrying the picture policy for
// a document made of it.
class GatedReply : public ForwardedReply
{
    Q_OBJECT

public:
    explicit GatedReply(QNetworkReply *inner, QObject *parent = nullptr);

protected:
    bool Held() const override;

private:
    enum Kind { Undecided, Other, Picture, Font };

    void OnMetaData();
    void OnReadyRead();
    void OnFinished();
    void Decide();
    void EndFont();

    Kind m_kind = Undecided;
    // What the request tells of the engine's use of the body.
    int m_asked = 0;
    qint64 m_received = 0;
};

} // namespace webpictures
} // namespace Zentrova

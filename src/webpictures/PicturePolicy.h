#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace webpictures {

// The web engine decodes data: and blob: addresses itself, past a page's
// network access and so past the picture gate. A document carrying this
// policy loads pictures only from addresses that come through that access.
QByteArray PicturePolicy();
// The policy as the first element of a document given as markup; the parser
// puts it into the head, so the body stays as given.
QString PolicyElement();
// markup with the policy element first.
QString WithPolicy(const QString &markup);
// The address of a picture the policy kept out, from the engine's console
// message, cut after maxChars (a data: address may hold megabytes); empty
// for any other message.
QString RefusedByPolicy(const QString &message, int maxChars);

} // namespace webpictures
} // namespace Zentrova

#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace network {
namespace http {

// Request texts as they may be logged: the values of tokens, signatures,
// secrets, passwords and keys are replaced by "***", in the form fields as
// well as in JSON members inside them (the parameter JSON of a request).

// A form-encoded body (key=value&...), still encoded; a body that is no form
// (plain JSON) has its JSON members redacted.
QByteArray RedactFormForLog(const QByteArray &form);
// A url whose query is redacted like a form body.
QString RedactUrlForLog(const QString &url);
// A JSON reply: its secret members masked, the rest as it stands. Replies are
// never split as forms, since their texts may hold '&' and '='.
QByteArray RedactJsonForLog(const QByteArray &json);

// Every secret the process holds is masked by its value too, wherever it
// stands in a logged line (every ZLOG line passes RedactKnownSecrets). Values
// shorter than four characters are not taken: they would mask ordinary text.
void RememberSecretForLog(const QString &secret);
// The values of a url's secret query items (named like the form fields above).
void RememberUrlSecretsForLog(const QString &url);
QString RedactKnownSecrets(const QString &text);

} // namespace http
} // namespace network
} // namespace Zentrova

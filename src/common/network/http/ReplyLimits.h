#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace network {
namespace http {

// How much body one exchange may bring, by kind of reply. An exchange past its
// limit is aborted at once and fails; a caller whose reply is of a larger kind
// names that kind's limit.
namespace ReplyLimits {

const qint64 kMebibyte = 1024 * 1024;

// JSON answers of the gateway, the service server and the push endpoint's pulls.
const qint64 kApiReply = 8 * kMebibyte;
// Files saved where the user asked (HTTP_KIND_DOWNLOAD).
const qint64 kFileDownload = 256 * kMebibyte;
// The full category download: about 100 MB today, with room to grow.
const qint64 kCategoryReply = 192 * kMebibyte;
// A plug-in's archive: a native module with its libraries.
const qint64 kPluginArchive = 256 * kMebibyte;
// Plug-in and category icons.
const qint64 kPluginIcon = 1 * kMebibyte;
// Pushed background pictures and the goods' pictures.
const qint64 kPicture = 8 * kMebibyte;
// One document, script or style sheet of a web page of outside content.
const qint64 kWebPagePart = 8 * kMebibyte;
// One record of the push stream still waiting for its line feed.
const qint64 kStreamRecord = 4 * kMebibyte;

} // namespace ReplyLimits

} // namespace http
} // namespace network
} // namespace Zentrova

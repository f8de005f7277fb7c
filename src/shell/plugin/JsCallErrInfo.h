#pragma once

#include <QString>

namespace Zentrova {
namespace Plugin {

// The message of each code a web plug-in's command is answered with.
class JsCallErrInfo
{
public:
    enum Code {
        OtherReason = -1,
        Success = 0,
        MethodNotExist = 1,
        JsonInvalid = 2,
        NoParams = 3,
        NoMethod = 4,
        NoCallback = 5,
        EmptyParameter = 6,
        NullPointer = 7,
        NoVersion = 8,
        EmptyVersion = 9,
        NoUrl = 10,
        EmptyUrl = 11,
        UrlInvalid = 12,
        NoFileChosen = 13,
        DownloadFailed = 14,
        DownloadCanceled = 15,
        NoAppKey = 16,
        NoAppSecret = 17,
        AppKeyInvalid = 18,
        AppSecretInvalid = 19,
    };

    // The empty text for a code without a message.
    static QString Message(int code);
};

} // namespace Plugin
} // namespace Zentrova

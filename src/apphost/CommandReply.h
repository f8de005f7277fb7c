#pragma once

#include <QString>

namespace Zentrova {
namespace Plugin {

// The shell's answer to a page's command: a JSON object with "result" (what
// the page's call returns) and/or "callback" (script to run in the page).
struct CommandReply
{
    bool hasResult = false;
    QString result;
    bool hasCallback = false;
    QString callback;

    // False for text that is no JSON object; members that are no strings are
    // left out.
    static bool Parse(const QString &text, CommandReply &reply);
};

} // namespace Plugin
} // namespace Zentrova

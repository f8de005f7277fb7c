#pragma once

#include <QMap>
#include <QString>

#include <memory>

namespace Zentrova {
namespace Plugin {

struct JsCallRequest;

namespace JSCallSpace {

class IErrFilter;

// The filter of every command the bridge knows, by command name.
class JsCallFilterMap
{
public:
    static const JsCallFilterMap &Instance();

    // 7 without a request; 1 (also set as the request's code) for a command
    // without filter; otherwise 0, with the filter's result as the request's code.
    int Check(JsCallRequest *request) const;

private:
    JsCallFilterMap();

    QMap<QString, std::shared_ptr<IErrFilter>> m_filters;
};

} // namespace JSCallSpace
} // namespace Plugin
} // namespace Zentrova

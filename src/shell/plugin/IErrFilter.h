#pragma once

namespace Zentrova {
namespace Plugin {

struct JsCallRequest;

namespace JSCallSpace {

// Checks a parsed command before its handler runs: 0 lets it run, any other
// value is the code it is answered with.
class IErrFilter
{
public:
    virtual int Check(const JsCallRequest &request) const = 0;
    virtual ~IErrFilter() = default;
};

// Every command speaks version "1.0" of the bridge.
class CRegReceiveMsgsFilter : public IErrFilter
{
public:
    int Check(const JsCallRequest &request) const override;
};

class CGetSaveFileFilter : public CRegReceiveMsgsFilter
{
};

class CGetOpenFileFilter : public CRegReceiveMsgsFilter
{
};

class CGetUserInfoFilter : public CRegReceiveMsgsFilter
{
};

// A download needs a non-empty "url" first.
class CDownloadFileFilter : public IErrFilter
{
public:
    int Check(const JsCallRequest &request) const override;
};

} // namespace JSCallSpace
} // namespace Plugin
} // namespace Zentrova

#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/utils/ZLog.h"

#include <QVariantMap>

#include <functional>

namespace Zentrova {
namespace Plugin {
namespace request {

// What a plug-in request's reply is judged by: the member that holds the
// answer, the text for a non-zero code (with "%1" for the code) and the
// sentence that precedes " (code)" when the common check refuses the reply.
// A null stem keeps the common check's own text.
struct PluginReplyTexts
{
    QString responseKey;
    QString codeMessage;
    QString stem;
};

// The reply handling shared by the catalogue, authorisation, developer-test
// and privilege requests, over whichever service-server base a request needs.
template <class Base>
class PluginRequestImpl : public Base
{
public:
    explicit PluginRequestImpl(QObject *parent = nullptr)
        : Base(parent)
    {
    }

protected:
    // True only for a reply that passed the common check, holds the response
    // member and a code of 0; response is that member. checked runs as soon
    // as the common check passed. Every failure leaves its error text.
    bool ReadResponse(const network::http::HTTP_RETURN_RESULT &result, const PluginReplyTexts &texts,
                      QVariantMap &response, const std::function<void()> &checked = nullptr)
    {
        QVariant json;
        if (!this->CheckResultError(result, json)) {
            if (!texts.stem.isNull())
                this->m_errorMsg = this->FailureText(texts.stem, json);
            return false;
        }
        if (checked)
            checked();
        // A reply without its member (a time-out's text is one) is no empty success.
        if (!this->GetResponseObject(json, texts.responseKey, response)) {
            this->m_errorMsg = texts.stem.isNull() ? texts.codeMessage.arg(Base::RejectedReplyCode)
                                                   : this->FailureText(texts.stem, json);
            return false;
        }
        const int code = response.value(QStringLiteral("code")).toInt();
        if (code == 0)
            return true;
        ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2")
                               .arg(this->MethodText(), this->ReplyForLog(result.body)));
        this->m_errorMsg = texts.codeMessage.arg(code);
        return false;
    }
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova

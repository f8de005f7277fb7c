#pragma once

#include "TradePlugin/request/FourLevelAddress.h"
#include "TradePlugin/request/ZekRequestBase.h"

#include <QList>

namespace Zentrova {
namespace trade {

// The region requests of one address level; the levels differ only in the
// values of AreaLevel and in the signal each emits once per run.
class ZekAreaRequest : public ZekRequestBase
{
    Q_OBJECT

public:
    struct AreaLevel
    {
        const char *method;
        const char *answerKey;
        // Without a parent the parameter text is empty (the provinces).
        bool hasParent;
    };

    ZekAreaRequest(const AreaLevel &level, QObject *parent);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;
    QList<FourLevelAddress> Regions() const;
    // The provinces have no parent: their request ignores it.
    void SetParentId(qint64 parentId);

signals:
    // Every level's answer, beside the level's own signal.
    void RegionsFinished(bool bSuc, const QList<Zentrova::trade::FourLevelAddress> &regions);

protected:
    virtual QString FailureText() const = 0;
    virtual void EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions) = 0;

private:
    void Finish(bool ok);
    static FourLevelAddress ReadRegion(const QVariantMap &object);

    AreaLevel m_level;
    qint64 m_parentId = 0;
    QList<FourLevelAddress> m_regions;
};

} // namespace trade
} // namespace Zentrova

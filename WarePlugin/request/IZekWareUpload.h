#pragma once

#include "WarePlugin/request/ZekRequestBase.h"

#include <QSet>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {
namespace entity {
class WareDataEntity;
}

namespace request {

// Add and update of a whole ware: the record and its SKUs as parameter JSON in
// the all-strings shape the gateway expects, every value escaped.
class IZekWareUpload : public ZekRequestBase
{
    Q_OBJECT

public:
    // 0 upload only, 1 upload and list on sale, 2 upload and keep off sale.
    int optionType = 0;
    // Not owned; null: the parameter JSON is empty.
    entity::WareDataEntity *ware = nullptr;

    explicit IZekWareUpload(QObject *parent = nullptr);

    QByteArray GetParamJson() const override;
    QByteArray BuildWareJson() const;
    // The members add appends after the record's own.
    virtual void BuildExtraJson(network::request::JsonObjectText &json) const = 0;
    QVariant GetResult() const;

protected:
    // The answer object name into the answer.
    bool ReadAnswer(const network::http::HTTP_RETURN_RESULT &result, const QString &name);

    // The record's properties sent as they are, in the record's order.
    QSet<QString> m_propertyNames;
    QVariant m_answer;

private:
    void AddSimpleFields(network::request::JsonObjectText &json) const;
    void AddPrices(network::request::JsonObjectText &json) const;
    void AddSkuLists(network::request::JsonObjectText &json) const;
    void AddFlags(network::request::JsonObjectText &json) const;
};

} // namespace request
} // namespace ware
} // namespace Zentrova

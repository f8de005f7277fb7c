#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QVariantMap>

namespace Zentrova {
namespace ware {

// What the online updates of item numbers, SKU prices and stock share: a
// header that holds each known title once, a template of those titles, the
// record map of one record and one request per record on an exchange that a
// stop cuts short. A kind gives its titles, field rule, completeness and request.
class WareCSVOnlineUpdateImport : public WareCSVImportImpl
{
    Q_OBJECT

public:
    static constexpr int kRequestTimeoutMs = 180000;

    bool Import() override;
    bool SaveTemplate() override;
    // The kind's rule for one field; error says why it failed (may stay empty).
    virtual bool CheckFieldValue(const QString &title, const QString &value, QString &error) = 0;

protected:
    // titles and properties pair up; debugName names the kind in debug lines.
    WareCSVOnlineUpdateImport(const QStringList &titles, const QStringList &properties, const QString &debugName,
                              QObject *parent);

    void InitFieldMap() override;
    bool ReadHeader() override;
    bool CheckHeaderFields() override;
    bool ImportRecord(const QStringList &fields, QString &error) override;

    virtual bool IsRecordComplete(const QVariantMap &record) const = 0;
    // Why an incomplete record failed.
    virtual QString IncompleteText() const = 0;
    // The kind's request for a complete record.
    virtual bool SendUpdate(const QVariantMap &record, network::http::SyncHttpRequest &exchange,
                            QString &error) = 0;

    // A goods or SKU id: 6 to 19 digits without a leading zero, within 64 bits.
    static bool IsIdText(const QString &value);
    static QString InvalidValueText(const QString &title);

private:
    QVariantMap RecordMap(const QStringList &fields, qint64 recordNumber);

    const QStringList m_titles;
    const QStringList m_properties;
    const QString m_debugName;
    qint64 m_recordNumber = 0;
};

} // namespace ware
} // namespace Zentrova

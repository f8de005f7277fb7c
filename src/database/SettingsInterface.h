#pragma once

#include <QObject>
#include <QString>

namespace Zentrova {
namespace database {

// A settings database: section/field/value texts.
class SettingsInterface : public QObject
{
    Q_OBJECT

public:
    explicit SettingsInterface(QObject *parent = nullptr);
    ~SettingsInterface() override;

    // Creates the tables of a fresh file or brings an existing one up to date.
    virtual bool CheckCreateTable() = 0;
    virtual bool SetItem(const QString &section, const QString &field, const QString &value) = 0;
    // True only when the pair exists; value is then replaced by the stored text.
    virtual bool QueryItem(const QString &section, const QString &field, QString &value) = 0;
};

} // namespace database
} // namespace Zentrova

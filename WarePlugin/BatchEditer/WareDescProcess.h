#pragma once

#include <QObject>
#include <QString>

namespace Zentrova {
namespace ware {

// Applies a description mode to one item's HTML description and reads and
// writes descriptions in the goods database.
class WareDescProcess : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 30000;

    explicit WareDescProcess(QObject *parent = nullptr);

    // type: a DESC_EDIT_TYPE; first and second are the mode's two texts.
    bool ProcessDesc(const QString &oldDesc, QString &newDesc, int type, const QString &first, const QString &second);
    // An item without a row leaves desc as it was.
    bool ReadDesc(const QString &clientId, QString &desc);
    // The text goes to the database as it is (the statement binds it).
    bool SaveDesc(const QString &clientId, const QString &desc);

    // The message of the last operation that set one.
    QString m_strMsg;
};

} // namespace ware
} // namespace Zentrova

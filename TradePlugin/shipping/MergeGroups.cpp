/*
 * Groups order rows that share a key, which is built from the receiver or from cky2_name depending
 * on the user type. BuildMergeGroups gets each row's key from MergeKeyOf, which hashes the fields
 * through MergeKey. MergeCount then works on the finished groups.
 */
#include "TradePlugin/shipping/MergeGroups.h"

#include <QCryptographicHash>
#include <QHash>
#include <QTextCodec>

namespace Zentrova {
namespace trade {

namespace {

const QChar kFieldSeparator(0x1F);

bool MergesByReceiver(int userType)
{
    return userType == 0 || userType == 911;
}

} // namespace

QString MergeKey(const QStringList &fields)
{
    static QTextCodec *const gb18030 = QTextCodec::codecForName("GB18030");
    const QByteArray bytes = gb18030->fromUnicode(fields.join(kFieldSeparator));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString MergeKeyOf(const ORDER_LIST_STRUCT &row, int userType)
{
    if (MergesByReceiver(userType))
        return MergeKey({row.fullname, row.mobile, row.full_address});
    return MergeKey({row.cky2_name});
}

QVector<QList<int>> BuildMergeGroups(const QList<ORDER_LIST_STRUCT> &rows, int userType)
{
    QVector<QList<int>> groups;
    // Maps a key to its group's position in groups; positions stay valid because groups are only
    // appended.
    QHash<QString, int> groupOfKey;
    for (int i = 0; i < rows.size(); ++i) {
        const QString key = MergeKeyOf(rows.at(i), userType);
        auto found = groupOfKey.constFind(key);
        if (found == groupOfKey.constEnd()) {
            // Taken before the append, the size is the index the new group is about to get.
            groupOfKey.insert(key, groups.size());
            groups.append(QList<int>{i});
        } else {
            // Rows with keys A, B, A give the groups {0, 2} and {1}.
            groups[found.value()].append(i);
        }
    }
    return groups;
}

int MergeCount(const QVector<QList<int>> &groups)
{
    int count = 0;
    for (const QList<int> &group : groups) {
        // Groups of 3, 1 and 2 rows count as 5.
        if (group.size() >= 2)
            count += group.size();
    }
    return count;
}

} // namespace trade
} // namespace Zentrova

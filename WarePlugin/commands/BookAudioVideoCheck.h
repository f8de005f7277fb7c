#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace Zentrova {
namespace ware {

// Whether the checked goods may be exported as books (kind 3) or audio-video
// goods (kind 4): their categories are compared with the kind's categories in
// the marketplace category cache, which is only read.
class BookAudioVideoCheck
{
public:
    // Shows a refusal to the merchant.
    using Tell = std::function<void(const QString &text)>;
    // Asks the merchant; true for Yes.
    using Ask = std::function<bool(const QString &question)>;

    static constexpr int kBooks = 3;
    static constexpr int kAudioVideo = 4;

    // True when the export may go on: every checked category is of the kind,
    // or the merchant agreed to go on with the mixed goods.
    static bool CheckBookAudioVideoWares(const QSet<qint64> &cids, int kind, const Tell &tell, const Ask &ask);

    // The kind's name as the messages show it; empty for another kind.
    static QString KindName(int kind);
    // The third-level categories whose goods are of the kind: books under
    // 图书, audio-video goods under 影视, 音乐 and 教育音像.
    static QSet<qint64> KindCategories(int kind);
};

} // namespace ware
} // namespace Zentrova

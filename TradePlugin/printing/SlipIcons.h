#pragma once

#include "common/network/http/HttpTypes.h"
#include "platform/picturegate/PictureGate.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class QPixmap;

namespace Zentrova {
namespace trade {

// The order icons of platform slips (self-pickup marks and order levels) in
// the user's own cache, the order folder's "images". Missing ones are fetched
// from the image server before a run draws, all at once and each once per
// run, so that a page never waits on the network. A download counts only
// when it answers 200 with a PNG that passes the gate of outside pictures;
// it is written under a temporary name and renamed, so that a half or wrong
// file never lands in the cache.
class SlipIcons : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeOutMs = 180000;

    explicit SlipIcons(QObject *parent = nullptr);

    static QString Folder();
    static QString PickUpSignFile(qint16 type);
    static QString OrderLevelFile(const QString &prefix, qint16 level);
    // Null when the file is missing or no PNG that passes the gate.
    static QPixmap Load(const QString &file);
    // Moves a downloaded part to file when it is a PNG that passes the gate.
    static picture::PictureGate::Verdict Keep(const QString &part, const QString &file);
    // Why this object's download of file was refused; empty when it was not.
    QString Refusal(const QString &file) const;

    // Downloads every file not yet in the folder and returns when all have
    // ended, at the latest after timeOutMs.
    void FetchMissing(const QStringList &files, int timeOutMs = kDefaultTimeOutMs);

signals:
    void AllEnded();

private:
    void Fetch(const QString &file, int timeOutMs);
    void OnDownloaded(const QString &file, network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result);

    QSet<QString> m_running;
    QHash<QString, QString> m_refusals;
};

} // namespace trade
} // namespace Zentrova

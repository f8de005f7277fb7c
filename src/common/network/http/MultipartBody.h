#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Zentrova {
namespace network {
namespace http {

// A multipart/form-data body. The boundary is random and chosen when the body
// is built so that it occurs in none of the parts; names lose quotes and line
// breaks, which would end their header early.
class MultipartBody
{
public:
    void AddText(const QByteArray &name, const QByteArray &value);
    void AddFile(const QByteArray &name, const QString &fileName, const QString &contentType,
                 const QByteArray &data);

    // Chooses the boundary and returns the whole body.
    QByteArray Build();
    // "multipart/form-data;boundary=" and the boundary of the last Build.
    QByteArray ContentType() const;

private:
    struct Part
    {
        QByteArray head;
        QByteArray data;
    };

    static QByteArray HeaderSafe(QByteArray text);
    bool OccursInParts(const QByteArray &boundary) const;

    QList<Part> m_parts;
    QByteArray m_boundary;
};

} // namespace http
} // namespace network
} // namespace Zentrova

#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

namespace Zentrova {
namespace boundedhost {

// A host's answer to one request: a kind and a body made of parts written
// one after another as they lie, so that a handler hands on the pixels or
// text it made without copying them into a buffer of the answer's.
class HostAnswer
{
public:
    // Starts the answer anew: a kind (static text) and an empty body.
    void Set(const char *kind);
    const char *Kind() const { return m_kind; }
    // Shared, not copied.
    void Append(const QByteArray &bytes);
    // Copied: a few bytes of the handler's own.
    void AppendCopy(const void *data, int size);
    // Memory that keeper holds until the answer is written.
    void AppendHeld(const char *data, qint64 size, std::shared_ptr<const void> keeper);
    qint64 BodySize() const;
    // The frame of the answer on fd; false when it could not be written.
    bool Write(int fd) const;
    void Clear();

private:
    struct Part
    {
        const char *data;
        qint64 size;
    };

    const char *m_kind = "";
    std::vector<Part> m_parts;
    std::vector<QByteArray> m_shared;
    std::vector<std::shared_ptr<const void>> m_keepers;
};

} // namespace boundedhost
} // namespace Zentrova

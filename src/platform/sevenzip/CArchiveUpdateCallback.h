#pragma once

#include "platform/sevenzip/ArchiveFileItem.h"
#include "platform/sevenzip/ArchiveProgress.h"
#include "platform/sevenzip/CMyUnknownImp.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace archive {

class SevenZipEngine;

// What the engine asks while it packs: the items, their bytes, the password;
// progress goes to the caller's bar. The caller owns it (a stack object
// serves) and hands it to one packing operation.
class CArchiveUpdateCallback final
    : public CMyUnknownImp<CArchiveUpdateCallback, Lifetime::OwnedByCaller, engine::IArchiveUpdateCallback2,
                           engine::ICryptoGetTextPassword2>
{
public:
    CArchiveUpdateCallback() = default;

    // bar: an object with the slots setRange(int, int) and setValue(int).
    void SetProgressBar(QObject *bar);
    void SetPassword(const QString &password);

    // Set by the operation before the engine runs.
    void Prepare(const SevenZipEngine *engine, const QVector<ArchiveFileItem> *items);
    // Files that could not be read, so were left out of the archive.
    const QStringList &FailedPaths() const { return m_failedPaths; }

    engine::HRESULT QueryInterface(const engine::GUID &iid, void **out) override;
    engine::HRESULT SetTotal(std::uint64_t total) override;
    engine::HRESULT SetCompleted(const std::uint64_t *completed) override;
    engine::HRESULT GetUpdateItemInfo(std::uint32_t index, std::int32_t *newData, std::int32_t *newProps,
                                      std::uint32_t *indexInArchive) override;
    engine::HRESULT GetProperty(std::uint32_t index, engine::PROPID propId, engine::PROPVARIANT *value) override;
    engine::HRESULT GetStream(std::uint32_t index, engine::ISequentialInStream **in) override;
    engine::HRESULT SetOperationResult(std::int32_t result) override;
    engine::HRESULT GetVolumeSize(std::uint32_t index, std::uint64_t *size) override;
    engine::HRESULT GetVolumeStream(std::uint32_t index, engine::ISequentialOutStream **volume) override;
    engine::HRESULT CryptoGetTextPassword2(std::int32_t *passwordIsDefined, engine::BSTR *password) override;

private:
    engine::HRESULT ItemProperty(const ArchiveFileItem &item, engine::PROPID propId,
                                 engine::PROPVARIANT *value) const;

    const SevenZipEngine *m_engine = nullptr;
    const QVector<ArchiveFileItem> *m_items = nullptr;
    ArchiveProgress m_progress;
    bool m_passwordDefined = false;
    QString m_password;
    QStringList m_failedPaths;
};

} // namespace archive
} // namespace Zentrova

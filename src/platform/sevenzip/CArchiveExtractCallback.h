#pragma once

#include "platform/sevenzip/ArchiveProgress.h"
#include "platform/sevenzip/CMyUnknownImp.h"
#include "platform/sevenzip/COutFileStream.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace archive {

class SevenZipEngine;

// What the engine asks while it unpacks: where each item goes. Every item
// lands below the output folder as a plain file (links are never made, no
// attribute of the archive is applied), replacing a file of the same name
// only once its bytes came out whole. The caller owns it (a stack object
// serves) and hands it to one unpacking operation.
class CArchiveExtractCallback final
    : public CMyUnknownImp<CArchiveExtractCallback, Lifetime::OwnedByCaller, engine::IArchiveExtractCallback,
                           engine::ICryptoGetTextPassword>
{
public:
    CArchiveExtractCallback() = default;
    ~CArchiveExtractCallback();

    // bar: an object with the slots setRange(int, int) and setValue(int).
    void SetProgressBar(QObject *bar);
    // Unpacks only the items below these top folders (all when empty); the
    // others are logged and left.
    void SetIncludedFolders(const QStringList &folders);

    // Checks every item of the opened archive before anything is written:
    // false when the archive lists more than maxItems, when one has a path
    // that would leave the output folder, is a link, or when all together
    // hold more than maxBytes. Chooses the items to unpack.
    bool Prepare(const SevenZipEngine *engine, engine::IInArchive *archive, const QString &outputFolder,
                 qint64 maxBytes, quint32 maxItems);
    const QVector<std::uint32_t> &ChosenItems() const { return m_chosen; }
    // Items that came out damaged or could not be written.
    quint64 ErrorCount() const { return m_errors; }
    // Drops what an aborted run left open, and the archive.
    void Finish();

    engine::HRESULT QueryInterface(const engine::GUID &iid, void **out) override;
    engine::HRESULT SetTotal(std::uint64_t total) override;
    engine::HRESULT SetCompleted(const std::uint64_t *completed) override;
    engine::HRESULT GetStream(std::uint32_t index, engine::ISequentialOutStream **out,
                              std::int32_t askExtractMode) override;
    engine::HRESULT PrepareOperation(std::int32_t askExtractMode) override;
    engine::HRESULT SetOperationResult(std::int32_t result) override;
    engine::HRESULT CryptoGetTextPassword(engine::BSTR *password) override;

private:
    struct ItemInfo
    {
        QString path;
        bool isDirectory = false;
        quint64 size = 0;
        QDateTime modified;
        bool isLink = false;
        // The solid block the item is decoded in; -1 for none.
        qint64 block = -1;
    };

    bool ReadItem(std::uint32_t index, ItemInfo &item) const;
    bool ChooseItems(std::uint32_t count, quint64 &written, quint64 &decoded);
    bool IsIncluded(const QString &path) const;
    engine::HRESULT OpenOutput(const QString &fullPath, engine::ISequentialOutStream **out);
    void EndOutput(bool whole);

    const SevenZipEngine *m_engine = nullptr;
    engine::IInArchive *m_archive = nullptr;
    QString m_outputFolder;
    QStringList m_includedFolders;
    QVector<std::uint32_t> m_chosen;
    ArchiveProgress m_progress;
    ItemInfo m_item;
    QString m_fullPath;
    COutFileStream *m_output = nullptr;
    qint64 m_remainingBytes = 0;
    quint64 m_errors = 0;
};

} // namespace archive
} // namespace Zentrova

/*
 * Fixes the binary contract through which the program and the engine call each other's objects.
 * The order of virtual methods decides their vtable slots and the order of fields their offsets,
 * so neither may change, even for methods that nothing calls. To unpack, IInArchive reads through
 * an IInStream and asks an IArchiveExtractCallback for output streams; to pack, IOutArchive asks
 * an IArchiveUpdateCallback for items and their data. Both sides share objects by AddRef and
 * Release.
 */
#pragma once

#include <cstdint>

// Our declarations of the 7-Zip engine's archive interfaces, as its shared
// library (7z.so of p7zip-full, engine version 23 or later) lays them out on
// x86-64 Linux: COM-style objects without a virtual destructor in IUnknown,
// 32-bit HRESULT, 16-byte PROPVARIANT, BSTRs of 32-bit wchar_t that only the
// library's own SysAllocString and SysFreeString may make and free.

namespace Zentrova {
namespace archive {
namespace engine {

using HRESULT = std::int32_t;
using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using BSTR = wchar_t *;

constexpr HRESULT S_OK = 0;
// Positive, so it is no error, yet a comparison with S_OK rejects it.
constexpr HRESULT S_FALSE = 1;
// The codes with the top bit set turn negative in the 32-bit signed type: 0x80004001 becomes
// -2147467263.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// The fields fill 16 bytes without padding, and CreateObject receives the struct by address.
struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

inline bool operator==(const GUID &a, const GUID &b)
{
    // The engine's interface ids differ only in Data4, so that part is compared first:
    // IID_IInStream and IID_IOutStream differ in Data4[5], 3 against 4.
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3;
}

// The engine's identifiers share one pattern: {23170F69-40C1-278A-0000-00gg00ii0000},
// gg the interface group, ii the interface.
constexpr GUID EngineInterfaceId(std::uint8_t group, std::uint8_t id)
{
    // Group 0x06 with id 0x60 ends in 0000-000600600000.
    return GUID{0x23170F69, 0x40C1, 0x278A, {0, 0, 0, group, 0, id, 0, 0}};
}

// This is COM's own id for IUnknown and does not follow the engine's pattern.
constexpr GUID IID_IUnknown{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IProgress = EngineInterfaceId(0x00, 0x05);
constexpr GUID IID_ISequentialInStream = EngineInterfaceId(0x03, 0x01);
constexpr GUID IID_ISequentialOutStream = EngineInterfaceId(0x03, 0x02);
constexpr GUID IID_IInStream = EngineInterfaceId(0x03, 0x03);
constexpr GUID IID_IOutStream = EngineInterfaceId(0x03, 0x04);
constexpr GUID IID_IStreamGetSize = EngineInterfaceId(0x03, 0x06);
constexpr GUID IID_IStreamGetProps = EngineInterfaceId(0x03, 0x08);
constexpr GUID IID_ICryptoGetTextPassword = EngineInterfaceId(0x05, 0x10);
constexpr GUID IID_ICryptoGetTextPassword2 = EngineInterfaceId(0x05, 0x11);
constexpr GUID IID_ISetProperties = EngineInterfaceId(0x06, 0x03);
constexpr GUID IID_IArchiveOpenCallback = EngineInterfaceId(0x06, 0x10);
constexpr GUID IID_IArchiveExtractCallback = EngineInterfaceId(0x06, 0x20);
constexpr GUID IID_IInArchive = EngineInterfaceId(0x06, 0x60);
constexpr GUID IID_IArchiveUpdateCallback = EngineInterfaceId(0x06, 0x80);
constexpr GUID IID_IArchiveUpdateCallback2 = EngineInterfaceId(0x06, 0x82);
constexpr GUID IID_IOutArchive = EngineInterfaceId(0x06, 0xA0);
// The class of the 7z format's handler.
constexpr GUID CLSID_Format7z{0x23170F69, 0x40C1, 0x278A, {0x10, 0, 0, 0x01, 0x10, 0x07, 0, 0}};

// Windows file time: 100-nanosecond steps since 1601-01-01 UTC.
struct FILETIME
{
    // The low half comes first; the time is high << 32 | low. One second is 10000000 steps, and
    // the Unix epoch lies at 116444736000000000.
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};

// The tag decides which union member of a PROPVARIANT may be read; with VT_EMPTY none holds a
// value.
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI4 = 19,
    VT_UI8 = 21,
    VT_FILETIME = 64,
};

// True has all bits set, so comparing boolVal with 1 would miss it.
constexpr std::int16_t VARIANT_TRUE = -1;
constexpr std::int16_t VARIANT_FALSE = 0;

struct PROPVARIANT
{
    VARTYPE vt;
    // Together with vt, the three reserved words take 8 bytes and put the union at offset 8.
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        std::int16_t boolVal;
        std::uint32_t ulVal;
        std::uint64_t uhVal;
        // Owned by the variant: VariantClear frees it, so it must come from the library's
        // SysAllocString.
        BSTR bstrVal;
        FILETIME filetime;
    };
};
// Stops the build when a change to the fields would shift what the engine reads and writes.
static_assert(sizeof(PROPVARIANT) == 16, "the engine's PROPVARIANT is 16 bytes");

// Item properties the client reads or answers.
enum : PROPID {
    // The numbers are the engine's own and cross the library boundary as they are, so they cannot
    // be renumbered.
    kpidPath = 3,
    kpidIsDir = 6,
    kpidSize = 7,
    kpidAttrib = 9,
    kpidCTime = 10,
    kpidATime = 11,
    kpidMTime = 12,
    kpidIsAnti = 21,
    kpidBlock = 27,
    kpidSymLink = 54,
    kpidHardLink = 90,
};

// Module properties of GetModuleProp.
enum : PROPID {
    kModuleInterfaceType = 0, // 0: IUnknown without a virtual destructor
    // Version 23.01 reads as 23 << 16 | 1, that is 1507329.
    kModuleVersion = 1,       // major << 16 | minor
};

// Handed to the extract callback as askExtractMode; only the extract mode calls for output to be
// kept.
enum : std::int32_t {
    kExtractModeExtract = 0,
    kExtractModeTest = 1,
    kExtractModeSkip = 2,
};

// Other results reported for an item mean it was not processed correctly.
enum : std::int32_t {
    kOperationOK = 0,
};

// Windows attribute bits; the high half holds a Unix mode when 0x8000 is set.
constexpr std::uint32_t kAttribReadOnly = 0x01;
constexpr std::uint32_t kAttribDirectory = 0x10;
constexpr std::uint32_t kAttribArchive = 0x20;
// A regular file with mode 0644 (0x81A4) is stored as 0x81A48000, before other attribute bits are
// added.
constexpr std::uint32_t kAttribUnixExtension = 0x8000;

struct IUnknown
{
    // On success the caller holds a counted reference and has to release it.
    virtual HRESULT QueryInterface(const GUID &iid, void **out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    // A virtual destructor would add slots and shift the methods of every derived interface. Being
    // protected, this one also stops a delete through an interface pointer; Release ends the
    // object.
    ~IUnknown() = default;
};

struct ISequentialInStream : IUnknown
{
    // Fewer bytes than asked may arrive; S_OK with none processed marks the end of the stream.
    virtual HRESULT Read(void *data, std::uint32_t size, std::uint32_t *processed) = 0;

protected:
    ~ISequentialInStream() = default;
};

struct ISequentialOutStream : IUnknown
{
    // May take only part of the data, so the caller goes by processed, not by size.
    virtual HRESULT Write(const void *data, std::uint32_t size, std::uint32_t *processed) = 0;

protected:
    ~ISequentialOutStream() = default;
};

struct IInStream : ISequentialInStream
{
    // An origin of 0, 1 or 2 counts the offset from the start, the current position or the end.
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition) = 0;

protected:
    ~IInStream() = default;
};

struct IOutStream : ISequentialOutStream
{
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t *newPosition) = 0;
    // The sixth slot: three from IUnknown, then Write and Seek.
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;

protected:
    ~IOutStream() = default;
};

struct IStreamGetSize : IUnknown
{
    virtual HRESULT GetSize(std::uint64_t *size) = 0;

protected:
    ~IStreamGetSize() = default;
};

struct IStreamGetProps : IUnknown
{
    virtual HRESULT GetProps(std::uint64_t *size, FILETIME *cTime, FILETIME *aTime, FILETIME *mTime,
                             std::uint32_t *attrib) = 0;

protected:
    ~IStreamGetProps() = default;
};

struct IProgress : IUnknown
{
    virtual HRESULT SetTotal(std::uint64_t total) = 0;
    // The count comes by pointer, while SetTotal takes its number by value. A result other than
    // S_OK, such as E_ABORT, stops the operation.
    virtual HRESULT SetCompleted(const std::uint64_t *completed) = 0;

protected:
    ~IProgress() = default;
};

struct ICryptoGetTextPassword : IUnknown
{
    // The engine frees the string it gets, so it must be made by the library's SysAllocString.
    virtual HRESULT CryptoGetTextPassword(BSTR *password) = 0;

protected:
    ~ICryptoGetTextPassword() = default;
};

struct ICryptoGetTextPassword2 : IUnknown
{
    // With passwordIsDefined set to 0 the archive is packed without a password.
    virtual HRESULT CryptoGetTextPassword2(std::int32_t *passwordIsDefined, BSTR *password) = 0;

protected:
    ~ICryptoGetTextPassword2() = default;
};

struct IArchiveOpenCallback : IUnknown
{
    // Either pointer may be null when the engine does not know that number.
    virtual HRESULT SetTotal(const std::uint64_t *files, const std::uint64_t *bytes) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t *files, const std::uint64_t *bytes) = 0;

protected:
    ~IArchiveOpenCallback() = default;
};

struct IArchiveExtractCallback : IProgress
{
    // Called for an item before PrepareOperation and SetOperationResult. A stream put in out
    // carries a reference that the engine releases; a null one means the item is not written.
    virtual HRESULT GetStream(std::uint32_t index, ISequentialOutStream **out, std::int32_t askExtractMode) = 0;
    virtual HRESULT PrepareOperation(std::int32_t askExtractMode) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;

protected:
    ~IArchiveExtractCallback() = default;
};

struct IArchiveUpdateCallback : IProgress
{
    // For an item that no earlier archive holds, newData and newProps are 1 and indexInArchive is
    // 0xFFFFFFFF.
    virtual HRESULT GetUpdateItemInfo(std::uint32_t index, std::int32_t *newData, std::int32_t *newProps,
                                      std::uint32_t *indexInArchive) = 0;
    // The engine clears the value afterwards, so a string in it must come from the library's
    // allocator.
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT *value) = 0;
    virtual HRESULT GetStream(std::uint32_t index, ISequentialInStream **in) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;

protected:
    ~IArchiveUpdateCallback() = default;
};

struct IArchiveUpdateCallback2 : IArchiveUpdateCallback
{
    virtual HRESULT GetVolumeSize(std::uint32_t index, std::uint64_t *size) = 0;
    virtual HRESULT GetVolumeStream(std::uint32_t index, ISequentialOutStream **volume) = 0;

protected:
    ~IArchiveUpdateCallback2() = default;
};

struct IInArchive : IUnknown
{
    // The archive keeps using the stream after Open returns, so it has to stay usable until Close.
    virtual HRESULT Open(IInStream *stream, const std::uint64_t *maxCheckStartPosition,
                         IArchiveOpenCallback *callback) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT GetNumberOfItems(std::uint32_t *count) = 0;
    // The caller clears the value after reading it, or a returned string leaks.
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT *value) = 0;
    // Indexes go in ascending order; a count of 0xFFFFFFFF with null indices stands for all items.
    virtual HRESULT Extract(const std::uint32_t *indices, std::uint32_t count, std::int32_t testMode,
                            IArchiveExtractCallback *callback) = 0;
    virtual HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT *value) = 0;
    virtual HRESULT GetNumberOfProperties(std::uint32_t *count) = 0;
    virtual HRESULT GetPropertyInfo(std::uint32_t index, BSTR *name, PROPID *propId, VARTYPE *type) = 0;
    virtual HRESULT GetNumberOfArchiveProperties(std::uint32_t *count) = 0;
    virtual HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR *name, PROPID *propId, VARTYPE *type) = 0;

protected:
    ~IInArchive() = default;
};

struct IOutArchive : IUnknown
{
    // count is the number of items in the finished archive; the callback is asked about them by
    // index.
    virtual HRESULT UpdateItems(ISequentialOutStream *out, std::uint32_t count, IArchiveUpdateCallback *callback) = 0;
    virtual HRESULT GetFileTimeType(std::uint32_t *type) = 0;

protected:
    ~IOutArchive() = default;
};

struct ISetProperties : IUnknown
{
    // names and values run in parallel, names[i] belonging to values[i], with count entries in
    // both.
    virtual HRESULT SetProperties(const wchar_t *const *names, const PROPVARIANT *values, std::uint32_t count) = 0;

protected:
    ~ISetProperties() = default;
};

// The library's exports.
using CreateObjectFunc = HRESULT (*)(const GUID *classId, const GUID *interfaceId, void **out);
using GetModulePropFunc = HRESULT (*)(PROPID propId, PROPVARIANT *value);
using SysAllocStringFunc = BSTR (*)(const wchar_t *text);
using SysFreeStringFunc = void (*)(BSTR text);
using VariantClearFunc = HRESULT (*)(PROPVARIANT *value);

} // namespace engine
} // namespace archive
} // namespace Zentrova

#include "core/dictLookupU.h"

#include "text/classAccentFoldingU.h"
#include "text/classCaseInfoU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>
#include <cstring>

QString LookupKey(const TWdWritingSystem* writingSystem, const QString& text) {
    QString key = text.trimmed();
    if (writingSystem)
        key = writingSystem->ToLowerCase(writingSystem->Sorting().RemoveIgnoreChars(key));
    else
        key = TMzWritingSystemCaseInfo::SystemLowerCase(key);
    return FoldAccents(key);
}

namespace {
/// The walk of FindLookupRow over any test of a row.
template <typename TMatches> int FindRow(int count, int focusedRow, TMatches matches) {
    if (count <= 0)
        return -1;
    // When the row before the focused one matches too, the first match may lie above: start at the top.
    const bool keepPlace = focusedRow > 0 && focusedRow < count && !matches(focusedRow - 1);
    const int start = keepPlace ? focusedRow : 0;
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (matches(row))
            return row;
    }
    return -1;
}

constexpr quint32 kUnmade = 0xFFFFFFFF;
constexpr quint32 kEmpty = 0xFFFFFFFE;
/// A slot is the block's number in its upper half and the key's place in the block in the lower.
constexpr int kBlockShift = 16;
constexpr qsizetype kFirstBlock = 1024;
constexpr qsizetype kLargestBlock = qsizetype(1) << kBlockShift;
/// A length below 128 takes one byte; a longer one two, the first with its top bit set.
constexpr qsizetype kMaxKeyBytes = 0x7FFF;

qsizetype LengthBytes(qsizetype length) {
    return length < 0x80 ? 1 : 2;
}
} // namespace

int FindLookupRow(const QString& key, int count, int focusedRow, const std::function<QString(int)>& rowKey) {
    if (key.isEmpty())
        return -1;
    return FindRow(count, focusedRow, [&](int row) { return rowKey(row).startsWith(key); });
}

TWdLookupKeys::TWdLookupKeys(const TWdWritingSystem* writingSystem, std::function<QString(int)> rowText,
                             int count)
    : FWritingSystem(writingSystem), FRowText(std::move(rowText)) {
    Reset(count);
}

TWdLookupKeys::~TWdLookupKeys() = default;

void TWdLookupKeys::Reset(int count) {
    FSlots.assign(static_cast<size_t>(std::max(0, count)), kUnmade);
    FNextAhead = 0;
    FBlocks.clear();
    FBlockSize = 0;
    FBlockUsed = 0;
    FBlockBytes = 0;
}

quint32 TWdLookupKeys::Store(const QByteArray& key) {
    // Typed text is far shorter; a longer key keeps its beginning.
    const qsizetype length = std::min(key.size(), kMaxKeyBytes);
    const qsizetype needed = LengthBytes(length) + length;
    if (FBlocks.empty() || FBlockUsed + needed > FBlockSize) {
        // Blocks grow to the largest size, so a short list stays small and a long one wastes little.
        FBlockSize = std::min(FBlockSize == 0 ? kFirstBlock : FBlockSize * 2, kLargestBlock);
        FBlocks.push_back(std::make_unique<char[]>(static_cast<size_t>(FBlockSize)));
        FBlockUsed = 0;
        FBlockBytes += static_cast<size_t>(FBlockSize);
    }
    char* at = FBlocks.back().get() + FBlockUsed;
    if (length < 0x80) {
        *at++ = static_cast<char>(length);
    } else {
        *at++ = static_cast<char>(0x80 | (length >> 8));
        *at++ = static_cast<char>(length & 0xFF);
    }
    std::memcpy(at, key.constData(), static_cast<size_t>(length));
    const quint32 slot = static_cast<quint32>((FBlocks.size() - 1) << kBlockShift) | quint32(FBlockUsed);
    FBlockUsed += needed;
    return slot;
}

QByteArrayView TWdLookupKeys::StoredKey(int row) {
    quint32& slot = FSlots[static_cast<size_t>(row)];
    if (slot == kUnmade) {
        const QString text = FRowText(row);
        const QString key = text.isEmpty() ? QString() : LookupKey(FWritingSystem, text);
        slot = key.isEmpty() ? kEmpty : Store(key.toUtf8());
    }
    if (slot == kEmpty)
        return {};
    const auto* at = reinterpret_cast<const uchar*>(FBlocks[slot >> kBlockShift].get() + (slot & 0xFFFF));
    if (at[0] < 0x80)
        return QByteArrayView(at + 1, at[0]);
    return QByteArrayView(at + 2, ((at[0] & 0x7F) << 8) | at[1]);
}

bool TWdLookupKeys::MakeKeysAhead(int rows) {
    const int end = std::min(Count(), FNextAhead + std::max(0, rows));
    for (; FNextAhead < end; ++FNextAhead)
        StoredKey(FNextAhead);
    return FNextAhead < Count();
}

QString TWdLookupKeys::Key(int row) {
    return QString::fromUtf8(StoredKey(row));
}

int TWdLookupKeys::Find(const QString& typed, int focusedRow) {
    const QString key = LookupKey(FWritingSystem, typed);
    if (key.isEmpty())
        return -1;
    // UTF-8 keeps prefixes: a key begins with the typed text exactly when its bytes begin with its bytes.
    const QByteArray bytes = key.toUtf8();
    return FindRow(Count(), focusedRow, [&](int row) { return StoredKey(row).startsWith(bytes); });
}

size_t TWdLookupKeys::MemoryBytes() const {
    return FSlots.capacity() * sizeof(quint32) + FBlockBytes;
}

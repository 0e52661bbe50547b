#include "core/dictLookupU.h"

#include "text/classAccentFoldingU.h"
#include "text/classCaseInfoU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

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
constexpr quint32 kWide = 0x80000000;
constexpr qsizetype kMaxNarrow = 0xFF;
/// Typed text is far shorter; a longer key keeps its beginning.
constexpr qsizetype kMaxWide = 0xFFFF;

bool IsNarrow(const QString& text) {
    return text.size() <= kMaxNarrow &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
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

void TWdLookupKeys::Reset(int count) {
    FSlots.assign(static_cast<size_t>(std::max(0, count)), kUnmade);
    FNarrow.clear();
    FWide.clear();
}

quint32 TWdLookupKeys::Slot(int row) {
    quint32& slot = FSlots[static_cast<size_t>(row)];
    if (slot != kUnmade)
        return slot;
    const QString text = FRowText(row);
    const QString key = text.isEmpty() ? QString() : LookupKey(FWritingSystem, text);
    if (key.isEmpty()) {
        slot = kEmpty;
    } else if (IsNarrow(key)) {
        slot = static_cast<quint32>(FNarrow.size());
        FNarrow.push_back(static_cast<uchar>(key.size()));
        for (QChar c : key)
            FNarrow.push_back(static_cast<uchar>(c.unicode()));
    } else {
        const qsizetype length = std::min(key.size(), kMaxWide);
        slot = kWide | static_cast<quint32>(FWide.size());
        FWide.push_back(static_cast<char16_t>(length));
        FWide.insert(FWide.end(), key.utf16(), key.utf16() + length);
    }
    return slot;
}

QString TWdLookupKeys::Key(int row) {
    const quint32 slot = Slot(row);
    if (slot == kEmpty)
        return QString();
    if (slot & kWide) {
        const char16_t* at = FWide.data() + (slot & ~kWide);
        return QString(reinterpret_cast<const QChar*>(at + 1), at[0]);
    }
    const uchar* at = FNarrow.data() + slot;
    return QString::fromLatin1(reinterpret_cast<const char*>(at + 1), at[0]);
}

bool TWdLookupKeys::StartsWith(int row, QStringView key) {
    const quint32 slot = Slot(row);
    if (slot == kEmpty)
        return false;
    if (slot & kWide) {
        const char16_t* at = FWide.data() + (slot & ~kWide);
        return QStringView(at + 1, at[0]).startsWith(key);
    }
    const uchar* at = FNarrow.data() + slot;
    return QLatin1StringView(reinterpret_cast<const char*>(at + 1), at[0]).startsWith(key);
}

int TWdLookupKeys::Find(const QString& typed, int focusedRow) {
    const QString key = LookupKey(FWritingSystem, typed);
    if (key.isEmpty())
        return -1;
    return FindRow(Count(), focusedRow, [&](int row) { return StartsWith(row, key); });
}

size_t TWdLookupKeys::MemoryBytes() const {
    return FSlots.capacity() * sizeof(quint32) + FNarrow.capacity() + FWide.capacity() * sizeof(char16_t);
}

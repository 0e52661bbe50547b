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

int FindLookupRow(const QString& key, int count, int focusedRow, const std::function<QString(int)>& rowKey) {
    if (key.isEmpty() || count <= 0)
        return -1;
    const auto matches = [&](int row) { return rowKey(row).startsWith(key); };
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

TWdLookupKeys::TWdLookupKeys(const TWdWritingSystem* writingSystem, std::function<QString(int)> rowText,
                             int count)
    : FWritingSystem(writingSystem), FRowText(std::move(rowText)) {
    Reset(count);
}

void TWdLookupKeys::Reset(int count) {
    FKeys.assign(static_cast<size_t>(std::max(0, count)), std::nullopt);
}

const QString& TWdLookupKeys::Key(int row) {
    std::optional<QString>& key = FKeys[static_cast<size_t>(row)];
    if (!key) {
        const QString text = FRowText(row);
        key = text.isEmpty() ? QString() : LookupKey(FWritingSystem, text);
    }
    return *key;
}

int TWdLookupKeys::Find(const QString& typed, int focusedRow) {
    return FindLookupRow(LookupKey(FWritingSystem, typed), Count(), focusedRow,
                         [this](int row) { return Key(row); });
}

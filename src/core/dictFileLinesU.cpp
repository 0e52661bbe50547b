#include "core/dictFileLinesU.h"

#include "platform/platBulkMemoryU.h"

namespace {
bool IsLineEnd(char16_t c) {
    return c == u'\n' || c == u'\r';
}

/// How many lines SetText makes of the text: one per line end, CR LF counting once, and one for text after
/// the last line end. Line ends are rare among the characters, so one comparison passes over the rest.
size_t CountLines(const char16_t* data, qsizetype n) {
    size_t count = 0;
    const char16_t* const end = data + n;
    for (const char16_t* p = data; p < end; ++p) {
        if (*p > u'\r')
            continue;
        count += *p == u'\n' || (*p == u'\r' && (p + 1 == end || p[1] != u'\n'));
    }
    return count + (n > 0 && !IsLineEnd(data[n - 1]));
}

/// Reserves exactly: a large lexicon has millions of lines, and a list grown by doubling would hold up
/// to twice the memory it needs, copied at every step.
void ReserveOffsets(std::vector<uint32_t>& starts, size_t count) {
    starts.reserve(count);
    BulkMemory::AdviseLargePages(starts.data(), count * sizeof(uint32_t));
}
} // namespace

bool TWdFileLines::SetText(QString text) {
    Clear();
    if (text.size() > kMaxTextSize)
        return false;
    FText = std::move(text);
    const char16_t* data = reinterpret_cast<const char16_t*>(FText.constData());
    const qsizetype n = FText.size();
    if (n == 0)
        return true;
    ReserveOffsets(FStarts, CountLines(data, n) + 1);
    FStarts.push_back(0);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c > u'\r' || !IsLineEnd(c))
            continue;
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        FStarts.push_back(uint32_t(i + 1));
    }
    // Text after the last line end is a line too; its end is the end of the text.
    if (!IsLineEnd(data[n - 1]))
        FStarts.push_back(uint32_t(n));
    return true;
}

void TWdFileLines::Clear() {
    // Releases the memory too: the next lexicon opened may be much smaller.
    FText = QString();
    std::vector<uint32_t>().swap(FStarts);
}

void TWdFileLines::Append(QStringView line) {
    if (FStarts.empty())
        FStarts.push_back(0);
    FText.append(line);
    FText.append(u'\n');
    FStarts.push_back(uint32_t(FText.size()));
}

qsizetype TWdFileLines::LineLength(uint32_t start, uint32_t next) const {
    const char16_t* data = reinterpret_cast<const char16_t*>(FText.constData());
    if (next == start || !IsLineEnd(data[next - 1]))
        return next - start;
    const bool crLf = data[next - 1] == u'\n' && next - start >= 2 && data[next - 2] == u'\r';
    return next - start - (crLf ? 2 : 1);
}

QStringList TWdFileLines::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        list << At(i).toString();
    return list;
}

#include "core/dictFileLinesU.h"

namespace {
/// How many lines SetText makes of the text: one per line end, CR LF counting once, and one for text after
/// the last line end.
size_t CountLines(const char16_t* data, qsizetype n) {
    size_t count = 0;
    for (qsizetype i = 0; i < n; ++i)
        count += data[i] == u'\n' || (data[i] == u'\r' && (i + 1 == n || data[i + 1] != u'\n'));
    return count + (n > 0 && data[n - 1] != u'\n' && data[n - 1] != u'\r');
}
} // namespace

void TWdFileLines::SetText(QString text) {
    Clear();
    FText = std::move(text);
    const char16_t* data = reinterpret_cast<const char16_t*>(FText.constData());
    const qsizetype n = FText.size();
    // Counted first: a large lexicon has millions of lines, and lists grown by doubling would hold up to
    // twice the memory they need, copied at every step.
    const size_t count = CountLines(data, n);
    FStarts.reserve(count);
    FLengths.reserve(count);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        FStarts.push_back(start);
        FLengths.push_back(int(i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        FStarts.push_back(start);
        FLengths.push_back(int(n - start));
    }
}

void TWdFileLines::Clear() {
    // Releases the memory too: the next lexicon opened may be much smaller.
    FText = QString();
    std::vector<qsizetype>().swap(FStarts);
    std::vector<int>().swap(FLengths);
}

void TWdFileLines::Append(QStringView line) {
    FStarts.push_back(FText.size());
    FLengths.push_back(int(line.size()));
    FText.append(line);
}

QStringList TWdFileLines::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        list << Line(i);
    return list;
}

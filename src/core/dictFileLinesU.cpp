#include "core/dictFileLinesU.h"

void TWdFileLines::SetText(QString text) {
    Clear();
    FText = std::move(text);
    const char16_t* data = reinterpret_cast<const char16_t*>(FText.constData());
    const qsizetype n = FText.size();
    FStarts.reserve(size_t(n / 24));
    FLengths.reserve(size_t(n / 24));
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
    FText.clear();
    FStarts.clear();
    FLengths.clear();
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

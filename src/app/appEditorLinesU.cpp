/*
 * Turns database lines into editor lines and back, and keeps them in an owning list.
 * SplitEditorLine takes a string apart and GetMarkerAndText puts it together again, so FromStrings
 * followed by ToStrings keeps even a bare space after a marker. The list holds its lines through
 * pointers, so a line's address survives insertions and deletions around it.
 */
#include "app/appEditorLinesU.h"

QString TWdEditorLine::GetMarkerAndText() const {
    if (!HasMarker())
        return FText;
    const bool space = !FText.isEmpty() || FSpaceAfterMarker;
    return space ? GetMarkerWithBackslash() + QLatin1Char(' ') + FText : GetMarkerWithBackslash();
}

TWdEditorLine SplitEditorLine(const QString& line) {
    // A lone backslash is too short to name a marker and stays as text.
    if (!line.startsWith(QLatin1Char('\\')) || line.size() < 2)
        return TWdEditorLine(QString(), line);
    // The first space ends the marker, so further spaces belong to the text: "\tx  word" gives
    // "tx" and " word".
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0)
        return TWdEditorLine(line.mid(1), QString());
    TWdEditorLine result(line.mid(1, space - 1), line.mid(space + 1));
    // "\tx " leaves no text after the space; the flag tells it from "\tx" when the line is
    // written.
    result.FSpaceAfterMarker = result.FText.isEmpty();
    return result;
}

TWdEditorLine* TWdEditorLines::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(index)].get();
}

TWdEditorLine* TWdEditorLines::Add(const QString& marker, const QString& text) {
    FItems.push_back(std::make_unique<TWdEditorLine>(marker, text));
    return FItems.back().get();
}

TWdEditorLine* TWdEditorLines::Insert(int index) {
    InsertLine(index, TWdEditorLine());
    // The same clamping as InsertLine, now against the grown list: Insert(9) on 3 lines puts the
    // new line at 3, and min(9, 4 - 1) finds it there.
    return Item(std::min(std::max(index, 0), Count() - 1));
}

void TWdEditorLines::InsertLine(int index, const TWdEditorLine& line) {
    const int at = std::min(std::max(index, 0), Count());
    FItems.insert(FItems.begin() + at, std::make_unique<TWdEditorLine>(line));
}

void TWdEditorLines::Delete(int index) {
    if (index >= 0 && index < Count())
        FItems.erase(FItems.begin() + index);
}

void TWdEditorLines::Assign(const TWdEditorLines& other) {
    // The own lines go first, so `other` must be a different list; operator= checks that before
    // calling.
    FItems.clear();
    for (const auto& line : other.FItems)
        FItems.push_back(std::make_unique<TWdEditorLine>(*line));
}

bool TWdEditorLines::Equals(const TWdEditorLines& other) const {
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!((*this)[i] == other[i]))
            return false;
    return true;
}

void TWdEditorLines::DeleteSelectedLines() {
    std::erase_if(FItems, [](const auto& line) { return line->FSelected; });
}

void TWdEditorLines::RemoveBlankLinesAtEnd() {
    // Both parts must be blank: a marker without text is kept. A list of blank lines ends up
    // empty.
    while (!FItems.empty() && FItems.back()->FMarker.trimmed().isEmpty() &&
           FItems.back()->FText.trimmed().isEmpty())
        FItems.pop_back();
}

void TWdEditorLines::UnselectAll() {
    for (auto& line : FItems)
        line->FSelected = false;
}

void TWdEditorLines::Select(int from, int to) {
    for (int i = 0; i < Count(); ++i)
        (*this)[i].FSelected = i >= from && i <= to;
}

int TWdEditorLines::GetSelectedCount() const {
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& l) { return l->FSelected; }));
}

int TWdEditorLines::GetFirstSelectedIndex() const {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].FSelected)
            return i;
    return -1;
}

int TWdEditorLines::GetLastSelectedIndex() const {
    for (int i = Count() - 1; i >= 0; --i)
        if ((*this)[i].FSelected)
            return i;
    return -1;
}

QStringList TWdEditorLines::ToStrings() const {
    QStringList result;
    for (const auto& line : FItems)
        result << line->GetMarkerAndText();
    return result;
}

TWdEditorLines TWdEditorLines::FromStrings(const QStringList& lines) {
    TWdEditorLines result;
    for (const QString& line : lines)
        result.InsertLine(result.Count(), SplitEditorLine(line));
    return result;
}

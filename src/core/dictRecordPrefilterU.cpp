#include "core/dictRecordPrefilterU.h"

#include "core/dictDatabaseLinesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictTextMatchU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <cstring>

namespace {
bool IsPlainAsciiWord(const QString& word) {
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber())
            return false;
    return true;
}

bool AnyTextConverted(const TWdLexicon& lexicon) {
    TWdWritingSystems& systems = const_cast<TWdLexicon&>(lexicon).WritingSystems();
    for (int i = 0; i < systems.Count(); ++i)
        if (systems.Item(i)->NeedsUnicodeConvert())
            return true;
    return false;
}

unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

/// Combining marks (U+0300 to U+036F): folding may drop them, so a word may run across them.
bool IsCombiningMark(const unsigned char* p, const unsigned char* end) {
    return end - p >= 2 && ((p[0] == 0xCC) || (p[0] == 0xCD && p[1] <= 0xAF));
}

/// Characters that lower-casing and folding may turn into one ASCII letter: Latin letters from U+00C0 on
/// (accented letters, İ), and the ranges of U+1000 to U+2FFF that hold Latin extensions and letter-like
/// symbols such as the Kelvin sign. Any of them stands in for any one letter of the word.
bool MayFoldToAsciiLetter(unsigned char lead) {
    return (lead >= 0xC3 && lead <= 0xC9) || lead == 0xE1 || lead == 0xE2;
}

/// Whether the folded text could hold the lower-case ASCII word starting at `p`: ASCII bytes compare
/// regardless of case, combining marks are passed over, letters that may fold match any one letter.
bool MayMatchAt(const unsigned char* p, const unsigned char* end, const QByteArray& word) {
    qsizetype k = 0;
    while (k < word.size()) {
        if (p >= end)
            return false;
        if (*p < 0x80) {
            if (AsciiLower(*p) != static_cast<unsigned char>(word[k]))
                return false;
            ++p;
            ++k;
        } else if (IsCombiningMark(p, end)) {
            p += 2;
        } else if (MayFoldToAsciiLetter(*p)) {
            p += SequenceLength(*p);
            ++k;
        } else {
            return false;
        }
    }
    return true;
}

bool MayContainWord(const char* bytes, size_t size, const QByteArray& word) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    const auto first = static_cast<unsigned char>(word[0]);
    for (; p < end; ++p) {
        if (*p < 0x80 ? AsciiLower(*p) == first : (*p >= 0xC0 && MayFoldToAsciiLetter(*p)))
            if (MayMatchAt(p, end, word))
                return true;
    }
    return false;
}
} // namespace

TWdRecordPrefilter::TWdRecordPrefilter(const TWdLexicon& lexicon, const TWdTextMatcher& matcher)
    : FLexicon(lexicon) {
    if (IsPlainAsciiWord(matcher.RequiredText()) && !lexicon.FileStrings().IsEmpty() &&
        !AnyTextConverted(lexicon))
        FWord = matcher.RequiredText().toLower().toLatin1();
}

bool TWdRecordPrefilter::MayMatch(const TWdEntryRecord& record) const {
    const TWdDatabaseLines& lines = FLexicon.FileStrings();
    const int first = record.DataStartLine();
    const int last = record.DataEndLine();
    if (FWord.isEmpty() || record.HasEditedLines() || first < 0 || last < first || last >= lines.Count())
        return true;
    const QByteArrayView start = lines.Utf8(first);
    const QByteArrayView end = lines.Utf8(last);
    const char* bytes = start.data();
    const auto size = size_t(end.data() + end.size() - bytes);
    // Formatting codes are taken out of field texts, which can join what the lines keep apart.
    if (std::memchr(bytes, '|', size))
        return true;
    return MayContainWord(bytes, size, FWord);
}

/*
 * Gathers the searchable text of lexicon entries and writes it out as a JavaScript object. Add
 * makes one record per entry and passes its texts through Fold, which also notes in the shared
 * FFolds table how single characters fold. ScriptLines writes both the records and that table, so
 * it belongs after the last Add.
 */
#include "export/dictWebSearchIndexU.h"

#include "core/dictLookupU.h"
#include "export/dictWebResourcesU.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A summary long enough to tell homonyms apart in a result list, short enough to keep the index small.
constexpr qsizetype kSummaryLength = 80;

// Blank texts are left out, so no separator stands beside nothing: "dog", " " and "hound" joined
// with "; " give "dog; hound".
QString Joined(const TWdWebSearchIndex::TTexts& texts, const QString& separator) {
    QStringList parts;
    for (const auto& [ws, text] : texts)
        if (!text.trimmed().isEmpty())
            parts << text.simplified();
    return parts.join(separator);
}
} // namespace

TWdWebSearchIndex::TWdWebSearchIndex(const TWdWritingSystem* vernacular) : FVernacular(vernacular) {
}

// The loop only fills FFolds, looking at each code point once because FSeen outlives the call; the
// key itself comes from folding the whole text at the end.
QString TWdWebSearchIndex::Fold(const TWdWritingSystem* ws, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // The bound check keeps text[i + 1] in range: a high surrogate that ends the text is taken
        // as a single unit.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype at = i;
        i += pair ? 2 : 1;
        if (FSeen.contains(code))
            continue;
        FSeen.insert(code);
        const QString ch = text.mid(at, pair ? 2 : 1);
        if (ch.trimmed().isEmpty())
            continue;
        const QString folded = LookupKey(ws, ch);
        if (folded != ch)
            FFolds.insert(ch, folded);
    }
    return LookupKey(ws, text).simplified();
}

void TWdWebSearchIndex::Add(const QString& page, int entryIndex, const QString& headword,
                            const TTexts& glosses, const TTexts& definitions) {
    TItem item;
    item.Page = page;
    item.EntryIndex = entryIndex;
    item.Headword = headword.simplified();
    item.Summary = Joined(glosses, u"; "_s);
    // The ellipsis counts towards the limit: a summary of 81 characters keeps at most its first 79
    // and gains the mark, which makes 80.
    if (item.Summary.size() > kSummaryLength)
        item.Summary = item.Summary.left(kSummaryLength - 1).trimmed() + QChar(0x2026);
    QStringList glossKeys;
    for (const auto& [ws, text] : glosses)
        glossKeys << Fold(ws, text);
    QStringList definitionKeys;
    for (const auto& [ws, text] : definitions)
        definitionKeys << Fold(ws, text);
    // The parts stay apart (U+0001) so the search can rank a headword match above a gloss match.
    item.Key = Fold(FVernacular, headword) + QChar(1) + glossKeys.join(u' ').simplified() + QChar(1) +
               definitionKeys.join(u' ').simplified();
    // Empty parts at the end cost no space: a bare headword is stored without separators. Leading
    // ones stay, so a definition without glosses still stands after the second separator.
    while (item.Key.endsWith(QChar(1)))
        item.Key.chop(1);
    FEntries.push_back(std::move(item));
}

QStringList TWdWebSearchIndex::ScriptLines() const {
    QStringList lines;
    lines << u"// The search index of this site, made by Glossmere with the pages."_s
          << u"var glossmereSearchIndex = {"_s;
    QStringList keys = FFolds.keys();
    // A QHash has no dependable order, so the keys are sorted to give the same script for the same
    // entries.
    std::sort(keys.begin(), keys.end());
    QString fold = u"fold: {"_s;
    for (qsizetype i = 0; i < keys.size(); ++i)
        fold += (i > 0 ? u","_s : QString()) + WdWeb::JsString(keys[i]) + u':' +
                WdWeb::JsString(FFolds.value(keys[i]));
    lines << fold + u"},"_s << u"entries: ["_s;
    for (size_t i = 0; i < FEntries.size(); ++i) {
        const TItem& item = FEntries[i];
        lines << u'[' + WdWeb::JsString(item.Page) + u',' + QString::number(item.EntryIndex) + u',' +
                     WdWeb::JsString(item.Headword) + u',' + WdWeb::JsString(item.Summary) + u',' +
                     WdWeb::JsString(item.Key) + (i + 1 < FEntries.size() ? u"],"_s : u"]"_s);
    }
    lines << u"]};"_s;
    return lines;
}

#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TWdWritingSystem;

/// The words an exported site can be searched by, written beside the pages as a script that assigns them
/// to a variable (a page opened from a folder may load a script but not read a data file). Each entry
/// keeps its page, its number, its headword and a gloss summary to show, and one key: the headword, the
/// glosses and the definitions folded as the lexicon's lookup folds them. The folding of every character
/// met goes along, so the search folds what is typed the same way.
class TWdWebSearchIndex {
public:
    using TTexts = std::vector<std::pair<const TWdWritingSystem*, QString>>;

    /// `vernacular` folds the headwords; may be null.
    explicit TWdWebSearchIndex(const TWdWritingSystem* vernacular);

    /// One entry written on lexicon page `page` ("01") with the anchor "e" + `entryIndex`. Texts are
    /// plain (without formatting codes).
    void Add(const QString& page, int entryIndex, const QString& headword, const TTexts& glosses,
             const TTexts& definitions);
    int Count() const { return static_cast<int>(FEntries.size()); }
    /// The script: `var glossmereSearchIndex = {fold: {...}, entries: [[page, entry, headword, summary,
    /// key], ...]};`.
    QStringList ScriptLines() const;
    /// The key of a text as stored: folded by the writing system, blanks collapsed.
    QString Fold(const TWdWritingSystem* ws, const QString& text);

private:
    struct TItem {
        QString Page;
        int EntryIndex = 0;
        QString Headword;
        QString Summary;
        QString Key;
    };

    const TWdWritingSystem* FVernacular;
    std::vector<TItem> FEntries;
    /// Every character met (a whole code point) and how it folds, when it folds to something else.
    QHash<QString, QString> FFolds;
    QSet<char32_t> FSeen;
};

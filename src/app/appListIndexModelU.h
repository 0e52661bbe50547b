#pragma once

#include "app/appListRolesU.h"
#include "app/appListTwoLevelModelU.h"
#include "core/dictLookupU.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <optional>

class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecord;
class TWdIndexRecords;
class TWdLexicon;

/// What selecting a row of an index tree shows.
struct TAppIndexTarget {
    enum TKind {
        /// Nothing to show: an item that leads nowhere.
        itNothing,
        /// One entry: `Record` with `Entry`.
        itEntry,
        /// The page of the entries behind `Item`.
        itItemPage,
    };
    TKind Kind = itNothing;
    TWdEntryRecord* Record = nullptr;
    TWdEntry* Entry = nullptr;
    TWdIndexRecord* Item = nullptr;
};

/// The entries shown under an item, one per entry of its senses (each entry once): when they are two
/// or more, or always in the part-of-speech index; for an item that leads to entries directly, when it
/// leads to two or more. Empty otherwise.
std::vector<TWdEntry*> IndexItemEntries(TWdIndexRecord& item);

/// An item whose senses lie in one entry, or with one entry, shows that entry; an item leading to more
/// entries shows its page. `entryRow` is the row of an entry under the item (its entry is shown), -1 for
/// the item itself.
TAppIndexTarget IndexTarget(TWdIndexRecord& item, int entryRow = -1);

/// One index tab's tree: the items of a language index or of the part-of-speech index, and under an item
/// that leads to several entries one row per entry (under every part of speech, whatever the count).
class TAppIndexTreeModel : public TAppTwoLevelModel {
    Q_OBJECT
public:
    explicit TAppIndexTreeModel(QObject* parent = nullptr);
    ~TAppIndexTreeModel() override;

    /// The index a tab shows, or null for none (a model reset). The tree's direction is its language's,
    /// the lexicon language's for the part-of-speech index.
    void SetIndex(TWdLexicon* lexicon, TWdIndexRecords* index);
    TWdIndexRecords* Index() const { return FIndex; }
    /// The index's items or their senses changed: the rows are made again.
    void Reload();
    Qt::LayoutDirection Direction() const;

    /// Font and colour of the item rows (the index language's list style); font of the entry rows (the
    /// lexicon language's list style). None leaves the view's.
    void SetRowFont(const QFont& font) { FRowFont = font; }
    void SetRowColor(const QColor& color) { FRowColor = color; }
    void SetEntryFont(const QFont& font) { FEntryFont = font; }

    TWdIndexRecord* Item(int row) const;
    /// What selecting the row shows.
    TAppIndexTarget Target(const QModelIndex& index) const;
    /// The item row the lookup box selects for the typed text from the focused item row, as the Lexicon
    /// list's lookup does; -1 when nothing matches. Entry rows are never chosen.
    int Find(const QString& typed, int focusedRow);
    /// Makes up to `rows` more lookup keys, so the first keystroke after a load need not make them all;
    /// false once every key is made. Meant for slices of idle time (a zero-interval timer).
    bool MakeLookupKeys(int rows);
    /// Bytes the model keeps for its rows: the lookup keys made so far.
    size_t MemoryBytes() const { return FKeys ? FKeys->MemoryBytes() : 0; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int TopRowCount() const override;
    int ChildRowCount(int topRow) const override;

private:
    QVariant ItemData(TWdIndexRecord& item, int role) const;
    QVariant EntryData(TWdIndexRecord& item, TWdEntry& entry, int role) const;

    TWdLexicon* FLexicon = nullptr;
    TWdIndexRecords* FIndex = nullptr;
    std::unique_ptr<TWdLookupKeys> FKeys;
    std::optional<QFont> FRowFont;
    std::optional<QColor> FRowColor;
    std::optional<QFont> FEntryFont;
};

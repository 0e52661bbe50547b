#pragma once

#include "app/appListRolesU.h"
#include "app/appListTwoLevelModelU.h"
#include "core/dictSearchU.h"

#include <QFont>
#include <optional>

class TWdLexicon;

/// The Search list: one row per group that found something ("Lexical Entries (3)", then Definitions,
/// Examples, Morphology), each with its records under it; "Lexical Entries (0)" alone when nothing was
/// found; no rows before a search, after Clear and after a text that made no valid pattern.
class TAppSearchResultsModel : public TAppTwoLevelModel {
    Q_OBJECT
public:
    explicit TAppSearchResultsModel(QObject* parent = nullptr);

    /// Runs the search on the lexicon's displayed records and shows its results (a model reset). False,
    /// with the rows empty and the expression engine's message in Results().ErrorString(), when the text
    /// made no valid pattern.
    bool Run(TWdLexicon& lexicon, const TWdSearchRequest& request);
    /// Shows results found elsewhere (a model reset).
    void SetResults(TWdSearchResults results);
    /// No rows: a lexicon was closed or opened (a model reset).
    void Clear();
    const TWdSearchResults& Results() const { return FResults; }

    /// Font of the group rows (the interface font; made bold here) and of the record rows (the lexicon
    /// language's list style). None leaves the view's.
    void SetTitleFont(const QFont& font);
    void SetRowFont(const QFont& font) { FRowFont = font; }

    /// The row a finished search selects: the first record of the first group, or that group itself
    /// (ChooseSearchSelection); invalid when nothing was found.
    QModelIndex SelectionIndex() const;
    /// The group of a group row or of a record row under it; Lexical Entries for the zero-hit row.
    std::optional<TWdSearchGroup> Group(const QModelIndex& index) const;
    /// A group row's records (none for the zero-hit row); the match list its page shows.
    const std::vector<TWdEntryRecord*>* GroupRecords(const QModelIndex& index) const;
    TWdEntryRecord* Record(const QModelIndex& index) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int TopRowCount() const override;
    int ChildRowCount(int topRow) const override;

private:
    QVariant GroupData(int row, int role) const;
    QVariant RecordData(TWdSearchGroup group, TWdEntryRecord& record, int role) const;

    TWdSearchResults FResults;
    /// The groups shown, in row order; empty with no rows or the zero-hit row.
    std::vector<TWdSearchGroup> FGroups;
    /// A search ran and its pattern was valid: at least the zero-hit row is shown.
    bool FHasRows = false;
    std::optional<QFont> FTitleFont;
    std::optional<QFont> FRowFont;
};

#pragma once

#include "app/appListRolesU.h"
#include "core/dictLookupU.h"

#include <QAbstractListModel>
#include <QFont>
#include <memory>
#include <optional>
#include <vector>

class TWdEntryRecord;
class TWdLexicon;

/// The Lexicon list: one row per record in display order, produced when the view asks. Records that are
/// not displayed are left out, except in edit mode, where every record has a row and those not displayed
/// are red. Also the Sort from End list (TAppSortFromEndModel), in the end-of-word order, names only.
class TAppLexiconListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class TOrder { oDisplay, oEndOfWord };

    explicit TAppLexiconListModel(QObject* parent = nullptr);
    ~TAppLexiconListModel() override;

    /// The lexicon after a load, or null after it was closed: the rows are made again (a model reset).
    void SetLexicon(TWdLexicon* lexicon);
    TWdLexicon* Lexicon() const { return FLexicon; }
    /// The records or their displayed flags changed (an edit was committed): the rows are made again.
    void Reload();
    /// Edit mode: every record has a row. A model reset when it changes.
    void SetEditMode(bool editMode);
    bool EditMode() const { return FEditMode; }

    /// Font of the rows (the lexicon language's list style); none leaves the view's.
    void SetRowFont(const QFont& font);
    void SetIcons(const TAppListIcons& icons) { FIcons = icons; }
    TOrder Order() const { return FOrder; }

    TWdEntryRecord* Record(int row) const;
    /// The row of a record; -1 when it has none (not displayed, outside edit mode).
    int RowOfRecord(const TWdEntryRecord* record) const;
    /// The row the lookup box selects for the typed text, searching from the focused row (-1 for none)
    /// as the lookup does; -1 when nothing matches. Records not displayed are never found.
    int Find(const QString& typed, int focusedRow);
    /// Makes up to `rows` more lookup keys, so the first keystroke after a load need not make them all;
    /// false once every key is made. Meant for slices of idle time (a zero-interval timer).
    bool MakeLookupKeys(int rows);
    /// Bytes the model keeps for its rows: the row map and the lookup keys made so far.
    size_t MemoryBytes() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    TAppLexiconListModel(TOrder order, QObject* parent);

private:
    void Rebuild();
    int RecordCount() const;
    TWdEntryRecord* RecordAt(int position) const;
    QString RowText(const TWdEntryRecord& record) const;

    TOrder FOrder;
    TWdLexicon* FLexicon = nullptr;
    bool FEditMode = false;
    /// Positions of the records shown, ascending; empty when every record is shown.
    std::vector<int> FRows;
    int FRowCount = 0;
    std::unique_ptr<TWdLookupKeys> FKeys;
    std::optional<QFont> FFont;
    TAppListIcons FIcons;
};

/// The Sort from End list: records in the end-of-word order, each by its name alone.
class TAppSortFromEndModel : public TAppLexiconListModel {
    Q_OBJECT
public:
    explicit TAppSortFromEndModel(QObject* parent = nullptr)
        : TAppLexiconListModel(TOrder::oEndOfWord, parent) {}
};

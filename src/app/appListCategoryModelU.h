#pragma once

#include "app/appListRolesU.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <optional>
#include <vector>

class TWdCategory;
class TWdLexicon;

/// The Category tree: the top-level categories, under a category its sub-categories or, when it has
/// none, its entries. A category is shown when it has a displayed entry somewhere below it, an entry
/// when its record is displayed; in edit mode everything is shown and entries of records not displayed
/// are red. The rows under a category are worked out when the view first asks for them.
class TAppCategoryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TAppCategoryTreeModel(QObject* parent = nullptr);

    /// The lexicon after a load, or null after it was closed (a model reset).
    void SetLexicon(TWdLexicon* lexicon);
    TWdLexicon* Lexicon() const { return FLexicon; }
    /// The displayed flags or the filing changed: the rows are made again.
    void Reload();
    void SetEditMode(bool editMode);
    bool EditMode() const { return FEditMode; }

    /// Font of the category rows (the category-index style); of the entry rows (the list style, made
    /// neither bold nor italic here). None leaves the view's. Set before the lexicon: rows already shown
    /// keep their font until they are painted again.
    void SetTitleFont(const QFont& font) { FTitleFont = font; }
    void SetRowFont(const QFont& font);
    void SetIcons(const TAppListIcons& icons) { FIcons = icons; }

    /// The index of a category's row; invalid when it is not shown.
    QModelIndex IndexOfCategory(const TWdCategory* category) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    /// The positions of the shown children of `category` (the top level for null): of its
    /// sub-categories, or of its entries when it has none.
    const std::vector<int>& ShownChildren(const TWdCategory* category) const;
    bool IsShown(const TWdCategory& category) const;
    bool IsShown(const TWdEntry& entry) const;
    static bool HoldsEntries(const TWdCategory* category);
    TWdCategory* ChildCategory(const TWdCategory* parent, int position) const;
    /// The category an index's row is a child of (null at the top).
    static TWdCategory* ParentOf(const QModelIndex& index);
    TWdCategory* CategoryAt(const QModelIndex& index) const;
    TWdEntry* EntryAt(const QModelIndex& index) const;
    QVariant CategoryData(TWdCategory& category, int role) const;
    QVariant EntryData(TWdEntry& entry, int role) const;

    TWdLexicon* FLexicon = nullptr;
    bool FEditMode = false;
    mutable QHash<const TWdCategory*, std::vector<int>> FShown;
    std::optional<QFont> FTitleFont;
    std::optional<QFont> FRowFont;
    TAppListIcons FIcons;
};

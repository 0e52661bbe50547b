#pragma once

#include "app/appListTextsU.h"
#include "widgets/wgtListDelegateU.h"

#include <QColor>
#include <QIcon>

class TWdCategory;
class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecord;

/// The data roles of the browsing lists' models, besides Qt's display, decoration, font, foreground and
/// alignment roles and TWgListRole::RowHeight. Pointers are borrowed from the lexicon and given as
/// `void*` in the variant (read them with the helpers below); absent where a row has none.
namespace TAppListRole {
enum : int {
    /// TWdEntryRecord*: the record a row stands for.
    Record = TWgListRole::FirstModelRole,
    /// TWdEntry*: the entry a row stands for (the record's main entry, or a category's or index
    /// item's entry).
    Entry,
    /// TWdCategory*: a category row's category.
    Category,
    /// TWdIndexRecord*: an index item row's item; an index entry row's parent item.
    IndexItem,
    /// int, TAppListNode: what kind of row it is.
    NodeKind,
    /// int, TWdSearchGroup: a search group row's group, and the group of a record row under it.
    SearchGroup,
    /// int, TAppListIcon: the icon's kind, also when no icon image is set.
    IconKind,
};
}

/// The kinds of rows the lists show.
enum class TAppListNode { lnRecord, lnCategory, lnIndexItem, lnIndexEntry, lnSearchGroup };

/// The colours the lists give their rows (the window text colour is left to the view).
inline const QColor kListOmittedColor = QColor(255, 0, 0);
inline const QColor kListNavy = QColor(0, 0, 128);
inline const QColor kListPurple = QColor(128, 0, 128);
/// Height of category rows and search group rows.
inline constexpr int kListTitleRowHeight = 18;

template <typename T> T* ListRowPointer(const QVariant& value) {
    return static_cast<T*>(value.value<void*>());
}
inline TWdEntryRecord* ListRecord(const QModelIndex& index) {
    return ListRowPointer<TWdEntryRecord>(index.data(TAppListRole::Record));
}
inline TWdEntry* ListEntry(const QModelIndex& index) {
    return ListRowPointer<TWdEntry>(index.data(TAppListRole::Entry));
}
inline TWdCategory* ListCategory(const QModelIndex& index) {
    return ListRowPointer<TWdCategory>(index.data(TAppListRole::Category));
}
inline TWdIndexRecord* ListIndexItem(const QModelIndex& index) {
    return ListRowPointer<TWdIndexRecord>(index.data(TAppListRole::IndexItem));
}

/// The images of the row icons; a kind without an image shows none.
struct TAppListIcons {
    QIcon Picture;
    QIcon Sound;
    QIcon Film;

    QVariant Decoration(TAppListIcon kind) const {
        const QIcon* icon = kind == TAppListIcon::liPicture ? &Picture
                            : kind == TAppListIcon::liSound ? &Sound
                            : kind == TAppListIcon::liFilm  ? &Film
                                                            : nullptr;
        return icon && !icon->isNull() ? QVariant(*icon) : QVariant();
    }
};

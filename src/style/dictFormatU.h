#pragma once

#include "style/classStylesU.h"
#include "text/dictDisplayNamesU.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class TWdWritingSystem;

/// What a format styles. ftTreeView to ftInputButtons are user-interface elements, ftUserStyle is a user
/// style, all others are fields; ftMiniHeading is the small label before fields.
enum class TWdFormatType {
    ftNone,
    ftTreeView,
    ftTreeViewTitle,
    ftInputBox,
    ftTitle,
    ftAlphaButtons,
    ftInputButtons,
    ftEntryName,
    ftSubEntry,
    ftExample,
    ftCrossRef,
    ftVariant,
    ftMainEntryCrossRef,
    ftMorph,
    ftLexicalFunction,
    ftParadigm,
    ftGloss,
    ftEncycInfo,
    ftPartOfSpeech,
    ftMiniHeading,
    ftLanguageLabel,
    ftPhoneticForm,
    ftExampleReference,
    ftBorrowedWord,
    ftEtymology,
    ftScientific,
    ftHomonymIndex,
    ftNotes,
    ftCustomField,
    ftCategory,
    ftCategoryIndex,
    ftCategoryTable,
    ftCategoryDescription,
    ftUserStyle,
};

/// A set of format types; there are more of them than the 32 bits of the general enumeration set.
class TWdFormatTypes {
public:
    constexpr TWdFormatTypes() = default;
    constexpr TWdFormatTypes(std::initializer_list<TWdFormatType> members) {
        for (TWdFormatType member : members)
            Include(member);
    }
    constexpr void Include(TWdFormatType member) { FBits |= Bit(member); }
    constexpr void Exclude(TWdFormatType member) { FBits &= ~Bit(member); }
    constexpr bool Contains(TWdFormatType member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool operator==(const TWdFormatTypes&) const = default;

private:
    static constexpr std::uint64_t Bit(TWdFormatType member) {
        return std::uint64_t{1} << static_cast<unsigned>(member);
    }
    std::uint64_t FBits = 0;
};

/// True for the user-interface types ftTreeView to ftInputButtons.
bool IsInterfaceFormatType(TWdFormatType type);

/// The single-entry view, the multiple-entry view (lists, exports, printing) or a user-interface control.
enum class TWdFormatViewType { fvtNone, fvtSingle, fvtMultiple, fvtInterface };

enum class TWdFieldLinkStyle { flsNone, flsEntryLink, flsGoogleLink, flsMorphologyLink };
/// Whether a field shows no label, the same label in every view, or a label of its own per view.
enum class TWdLabelStyle { flbNone, flbSame, flbDifferent };
/// A user style marks text with an inline code (usQRV, the tag is the code) or an XML-like element
/// named by the tag (usXML).
enum class TWdUserStyleType { usQRV, usXML };

/// The style and labels of a format in one view.
class TWdFormatView {
public:
    explicit TWdFormatView(TWdFormatViewType viewType = TWdFormatViewType::fvtNone) : FViewType(viewType) {}
    /// Copies type, labels and style.
    void Assign(const TWdFormatView& source);
    bool Equals(const TWdFormatView& other) const;

    TWdFormatViewType ViewType() const { return FViewType; }
    void SetViewType(TWdFormatViewType value) { FViewType = value; }
    TMzFontStyleInfo& Style() { return FStyle; }
    const TMzFontStyleInfo& Style() const { return FStyle; }
    /// The label text per interface language.
    TWdDisplayNames& Labels() { return FLabels; }
    const TWdDisplayNames& Labels() const { return FLabels; }

private:
    TWdFormatViewType FViewType;
    TMzFontStyleInfo FStyle;
    TWdDisplayNames FLabels;
};

/// The views of a format in order. Views it creates are owned; views added by reference (the
/// configuration reader collects the views a font element applies to this way) are only listed.
class TWdFormatViews {
public:
    TWdFormatViews() = default;
    TWdFormatViews(const TWdFormatViews&) = delete;
    TWdFormatViews& operator=(const TWdFormatViews&) = delete;

    TWdFormatView* Add(TWdFormatViewType viewType);
    void Add(TWdFormatView* view);
    void Clear();
    /// Replaces the views by owned copies of `source`'s.
    void Assign(const TWdFormatViews& source);
    /// Same number of views, equal position by position.
    bool Equals(const TWdFormatViews& other) const;

    /// The last view of that type, or null.
    TWdFormatView* GetView(TWdFormatViewType viewType) const;
    int Count() const { return static_cast<int>(FList.size()); }
    TWdFormatView* Item(int i) const { return FList[static_cast<size_t>(i)]; }
    TWdFormatView* First() const { return FList.empty() ? nullptr : FList.front(); }

private:
    std::vector<TWdFormatView*> FList;
    std::vector<std::unique_ptr<TWdFormatView>> FCreatedList;
};

/// The styles of one field or interface element per view, optionally belonging to a writing system and
/// carrying a tag (kind of note, custom field, user style code).
class TWdFormat {
public:
    explicit TWdFormat(TWdFormatType formatType = TWdFormatType::ftNone) : FFormatType(formatType) {}
    virtual ~TWdFormat() = default;
    TWdFormat(const TWdFormat&) = delete;
    TWdFormat& operator=(const TWdFormat&) = delete;

    /// Copies everything, the writing-system reference included; the subclasses add their own fields.
    virtual void Assign(const TWdFormat& source);
    /// A new format of the same class with the same contents.
    virtual std::unique_ptr<TWdFormat> Clone() const = 0;
    /// Same class and contents. Writing systems are equal when they are the same object or copies of
    /// each other (see `SameWritingSystem`).
    virtual bool Equals(const TWdFormat& other) const;

    TWdFormatType FormatType() const { return FFormatType; }
    void SetFormatType(TWdFormatType value) { FFormatType = value; }
    QString Tag() const { return FTag; }
    void SetTag(const QString& value) { FTag = value; }
    QString Description() const { return FDescription; }
    void SetDescription(const QString& value) { FDescription = value; }
    /// Only user styles that the user created may be deleted.
    bool CanDelete() const { return FCanDelete; }
    void SetCanDelete(bool value) { FCanDelete = value; }
    /// Borrowed; null for formats of no writing system.
    TWdWritingSystem* WritingSystem() const { return FWritingSystem; }
    void SetWritingSystem(TWdWritingSystem* value) { FWritingSystem = value; }
    TWdFormatViews& Views() { return FViews; }
    const TWdFormatViews& Views() const { return FViews; }

protected:
    TWdFormatType FFormatType;
    QString FTag;
    QString FDescription;
    bool FCanDelete = false;
    TWdWritingSystem* FWritingSystem = nullptr;
    TWdFormatViews FViews;
};

/// Whether two writing-system references name the same writing system: the same object, copies linked
/// by their assign links, or the same position in their collections.
bool SameWritingSystem(const TWdWritingSystem* a, const TWdWritingSystem* b);

/// The format of a field: a single-entry and a multiple-entry view, how it links and how it is labelled.
class TWdFieldFormat : public TWdFormat {
public:
    explicit TWdFieldFormat(TWdFormatType formatType = TWdFormatType::ftNone);
    void Assign(const TWdFormat& source) override;
    std::unique_ptr<TWdFormat> Clone() const override;
    bool Equals(const TWdFormat& other) const override;

    TWdFormatView* GetSingleEntryView() const { return FViews.GetView(TWdFormatViewType::fvtSingle); }
    TWdFormatView* GetMultipleEntryView() const { return FViews.GetView(TWdFormatViewType::fvtMultiple); }
    /// Empty for label style none; with same, the first view's label for `lang` (else its first label);
    /// with different, the label of the view of `viewType` (empty when there is no such view).
    QString GetLabel(TWdFormatViewType viewType, const QString& lang) const;

    TWdFieldLinkStyle LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(TWdFieldLinkStyle value) { FLinkStyle = value; }
    TWdLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TWdLabelStyle value) { FLabelStyle = value; }

private:
    TWdFieldLinkStyle FLinkStyle = TWdFieldLinkStyle::flsNone;
    TWdLabelStyle FLabelStyle = TWdLabelStyle::flbNone;
};

/// The format of a user-interface control: one view of type interface.
class TWdInterfaceFormat : public TWdFormat {
public:
    explicit TWdInterfaceFormat(TWdFormatType formatType = TWdFormatType::ftNone);
    std::unique_ptr<TWdFormat> Clone() const override;

    TWdFormatView* GetView() const { return FViews.GetView(TWdFormatViewType::fvtInterface); }
};

/// A user style: text marked with an inline code or an XML-like element, styled in both entry views.
class TWdUserStyleFormat : public TWdFormat {
public:
    explicit TWdUserStyleFormat(TWdUserStyleType styleType = TWdUserStyleType::usQRV);
    void Assign(const TWdFormat& source) override;
    std::unique_ptr<TWdFormat> Clone() const override;
    bool Equals(const TWdFormat& other) const override;

    TWdFormatView* GetSingleEntryView() const { return FViews.GetView(TWdFormatViewType::fvtSingle); }
    TWdFormatView* GetMultipleEntryView() const { return FViews.GetView(TWdFormatViewType::fvtMultiple); }
    /// The regular expression that finds text styled by this user style, the tag escaped so that it
    /// stays literal: for usQRV the braced inline code "|tag{...}", for usXML the element
    /// "<tag>...</tag>"; group 1 is the styled text.
    QString GetPattern() const;

    TWdUserStyleType StyleType() const { return FStyleType; }
    void SetStyleType(TWdUserStyleType value) { FStyleType = value; }

private:
    TWdUserStyleType FStyleType;
};

/*
 * Holds how formats and their views are copied, compared and searched. A format keeps a list of
 * views, and each subclass constructor creates the views its getters expect. Clone makes an object
 * of the same class and fills it through Assign, which replaces those views by copies. Equals
 * starts in the base class with a check of the class, on which the subclass comparisons rely.
 * Writing systems are borrowed throughout and compared by SameWritingSystem.
 */
#include "style/dictFormatU.h"

#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QRegularExpression>
#include <typeinfo>

using namespace Qt::StringLiterals;

// Relies on the order of the enumeration: a type inserted between these two becomes an interface
// type.
bool IsInterfaceFormatType(TWdFormatType type) {
    return type >= TWdFormatType::ftTreeView && type <= TWdFormatType::ftInputButtons;
}

void TWdFormatView::Assign(const TWdFormatView& source) {
    FViewType = source.FViewType;
    FLabels.Assign(source.FLabels);
    FStyle.Assign(source.FStyle);
}

bool TWdFormatView::Equals(const TWdFormatView& other) const {
    return FViewType == other.FViewType && FStyle.Equals(other.FStyle) && FLabels.Equals(other.FLabels);
}

// The returned pointer survives later additions, as the vector moves the owning pointers and not
// the views.
TWdFormatView* TWdFormatViews::Add(TWdFormatViewType viewType) {
    FCreatedList.push_back(std::make_unique<TWdFormatView>(viewType));
    FList.push_back(FCreatedList.back().get());
    return FList.back();
}

// The caller keeps ownership and must keep the view alive while it is listed. Null is ignored.
void TWdFormatViews::Add(TWdFormatView* view) {
    if (view)
        FList.push_back(view);
}

void TWdFormatViews::Clear() {
    FList.clear();
    FCreatedList.clear();
}

void TWdFormatViews::Assign(const TWdFormatViews& source) {
    // Clear would destroy the views about to be copied.
    if (&source == this)
        return;
    Clear();
    for (const TWdFormatView* view : source.FList)
        Add(view->ViewType())->Assign(*view);
}

bool TWdFormatViews::Equals(const TWdFormatViews& other) const {
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const TWdFormatView* a, const TWdFormatView* b) { return a->Equals(*b); });
}

// Searches backwards, so of two views of one type the later one wins.
TWdFormatView* TWdFormatViews::GetView(TWdFormatViewType viewType) const {
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        if ((*it)->ViewType() == viewType)
            return *it;
    return nullptr;
}

// Tries identity, then the assign links in both directions, then positions. Two systems at index 2
// of different collections count as the same, whatever they contain.
bool SameWritingSystem(const TWdWritingSystem* a, const TWdWritingSystem* b) {
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    if (a->AssignLink() == b || b->AssignLink() == a)
        return true;
    if (!a->Parent() || !b->Parent())
        return false;
    const int index = a->Parent()->IndexOf(a);
    // Without the first test, two systems missing from their parents' lists would match, both with
    // the same negative index.
    return index >= 0 && index == b->Parent()->IndexOf(b);
}

void TWdFormat::Assign(const TWdFormat& source) {
    if (&source == this)
        return;
    FFormatType = source.FFormatType;
    FTag = source.FTag;
    FDescription = source.FDescription;
    FCanDelete = source.FCanDelete;
    FWritingSystem = source.FWritingSystem;
    FViews.Assign(source.FViews);
}

bool TWdFormat::Equals(const TWdFormat& other) const {
    // The exact class is compared first, so the static casts in the subclasses' Equals are valid
    // once this returns true.
    return typeid(*this) == typeid(other) && FFormatType == other.FFormatType && FTag == other.FTag &&
           FDescription == other.FDescription && FCanDelete == other.FCanDelete &&
           SameWritingSystem(FWritingSystem, other.FWritingSystem) && FViews.Equals(other.FViews);
}

// The order matters: the single-entry view has to come first, because First() supplies the shared
// label.
TWdFieldFormat::TWdFieldFormat(TWdFormatType formatType) : TWdFormat(formatType) {
    FViews.Add(TWdFormatViewType::fvtSingle);
    FViews.Add(TWdFormatViewType::fvtMultiple);
}

void TWdFieldFormat::Assign(const TWdFormat& source) {
    TWdFormat::Assign(source);
    // A source of another class still passes on its base contents; link and label style then stay
    // as they were.
    if (const auto* field = dynamic_cast<const TWdFieldFormat*>(&source)) {
        FLinkStyle = field->FLinkStyle;
        FLabelStyle = field->FLabelStyle;
    }
}

std::unique_ptr<TWdFormat> TWdFieldFormat::Clone() const {
    auto copy = std::make_unique<TWdFieldFormat>(FFormatType);
    copy->Assign(*this);
    return copy;
}

bool TWdFieldFormat::Equals(const TWdFormat& other) const {
    if (!TWdFormat::Equals(other))
        return false;
    const auto& field = static_cast<const TWdFieldFormat&>(other);
    return FLinkStyle == field.FLinkStyle && FLabelStyle == field.FLabelStyle;
}

QString TWdFieldFormat::GetLabel(TWdFormatViewType viewType, const QString& lang) const {
    const TWdFormatView* view = nullptr;
    switch (FLabelStyle) {
    case TWdLabelStyle::flbNone:
        return {};
    case TWdLabelStyle::flbSame:
        // `viewType` plays no part here; flbSame takes the first view for every request.
        view = FViews.First();
        break;
    case TWdLabelStyle::flbDifferent:
        view = FViews.GetView(viewType);
        break;
    }
    return view ? view->Labels().GetDisplayName(lang) : QString();
}

TWdInterfaceFormat::TWdInterfaceFormat(TWdFormatType formatType) : TWdFormat(formatType) {
    FViews.Add(TWdFormatViewType::fvtInterface);
}

std::unique_ptr<TWdFormat> TWdInterfaceFormat::Clone() const {
    // No Assign override is needed, as the class adds no fields to the base.
    auto copy = std::make_unique<TWdInterfaceFormat>(FFormatType);
    copy->Assign(*this);
    return copy;
}

TWdUserStyleFormat::TWdUserStyleFormat(TWdUserStyleType styleType)
    : TWdFormat(TWdFormatType::ftUserStyle), FStyleType(styleType) {
    FViews.Add(TWdFormatViewType::fvtSingle);
    FViews.Add(TWdFormatViewType::fvtMultiple);
}

void TWdUserStyleFormat::Assign(const TWdFormat& source) {
    TWdFormat::Assign(source);
    if (const auto* user = dynamic_cast<const TWdUserStyleFormat*>(&source))
        FStyleType = user->FStyleType;
}

std::unique_ptr<TWdFormat> TWdUserStyleFormat::Clone() const {
    auto copy = std::make_unique<TWdUserStyleFormat>(FStyleType);
    copy->Assign(*this);
    return copy;
}

bool TWdUserStyleFormat::Equals(const TWdFormat& other) const {
    return TWdFormat::Equals(other) && FStyleType == static_cast<const TWdUserStyleFormat&>(other).FStyleType;
}

// The match is lazy and stops at the first closing mark: with tag "fv", "|fv{a} b}" yields "a". By
// default the dot does not match a line break, so styled text must stay on one line unless the
// caller sets that option.
QString TWdUserStyleFormat::GetPattern() const {
    // Users name their styles freely: "x.y" or "a+" must match only themselves.
    const QString tag = QRegularExpression::escape(FTag);
    if (FStyleType == TWdUserStyleType::usXML)
        return u"<"_s + tag + u">(.*?)</"_s + tag + u">"_s;
    return u"\\|"_s + tag + u"\\{(.*?)\\}"_s;
}

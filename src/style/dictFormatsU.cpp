/*
 * Keeps the formats in one list and answers every look-up by scanning it, with FindFirst taking
 * the test to apply. The adders set up a new format and pass it to Append, which stores it and
 * returns a plain pointer to it. Writing systems are held as bare pointers and compared by
 * address, never by content. After Assign the pointers must therefore be moved to the new owner's
 * writing systems before look-ups with those can succeed.
 */
#include "style/dictFormatsU.h"

#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TWdFormats::~TWdFormats() = default;

// Returns a modifiable format from a const method, because constness of the list does not extend
// to what its unique_ptrs point at. The list keeps ownership.
template <typename F> TWdFormat* TWdFormats::FindFirst(F&& matches) const {
    for (const auto& format : FList)
        if (matches(*format))
            return format.get();
    return nullptr;
}

// Takes the plain pointer before the move, which leaves the parameter empty. Growth of the vector
// moves the owning pointers and not the formats, so the result stays valid until that format is
// erased.
template <typename T> T* TWdFormats::Append(std::unique_ptr<T> format) {
    T* result = format.get();
    FList.push_back(std::move(format));
    return result;
}

TWdFieldFormat* TWdFormats::AddFieldFormat(TWdFormatType type, const QString& tag, TWdWritingSystem* ws) {
    auto format = std::make_unique<TWdFieldFormat>(type);
    format->SetTag(tag);
    format->SetWritingSystem(ws);
    return Append(std::move(format));
}

TWdInterfaceFormat* TWdFormats::AddInterfaceFormat(TWdFormatType type, TWdWritingSystem* ws) {
    auto format = std::make_unique<TWdInterfaceFormat>(type);
    format->SetWritingSystem(ws);
    return Append(std::move(format));
}

TWdUserStyleFormat* TWdFormats::AddUserStyleFormat(TWdUserStyleType styleType, const QString& tag) {
    auto format = std::make_unique<TWdUserStyleFormat>(styleType);
    format->SetTag(tag);
    format->GetSingleEntryView()->Style().SetAttributes(u"Arial"_s, 10, 0, TMzColors::clBlack);
    format->GetMultipleEntryView()->Style().SetAttributes(u"Arial"_s, 9, 0, TMzColors::clBlack);
    return Append(std::move(format));
}

TWdFormat* TWdFormats::FindOrAdd(TWdFormatType type, const QString& tag, TWdWritingSystem* ws) {
    // All three values must agree: a format with the same type and tag but another writing system
    // does not count, and a new one is added.
    if (TWdFormat* found = GetFormat(type, tag, ws))
        return found;
    if (IsInterfaceFormatType(type))
        return AddInterfaceFormat(type, ws);
    if (type == TWdFormatType::ftUserStyle) {
        TWdUserStyleFormat* format = AddUserStyleFormat(TWdUserStyleType::usQRV, tag);
        // AddUserStyleFormat takes no writing system, so it is set here; otherwise the next call
        // with the same arguments might not find this format.
        format->SetWritingSystem(ws);
        return format;
    }
    return AddFieldFormat(type, tag, ws);
}

// A null writing system is no wildcard: it matches only formats that have none.
TWdFormat* TWdFormats::GetFormat(TWdFormatType type, const TWdWritingSystem* ws) const {
    return FindFirst([&](const TWdFormat& f) { return f.FormatType() == type && f.WritingSystem() == ws; });
}

TWdFormat* TWdFormats::GetFormat(TWdFormatType type, const QString& tag) const {
    return FindFirst([&](const TWdFormat& f) { return f.FormatType() == type && f.Tag() == tag; });
}

TWdFormat* TWdFormats::GetFormat(TWdFormatType type, const QString& tag, const TWdWritingSystem* ws) const {
    return FindFirst([&](const TWdFormat& f) {
        return f.FormatType() == type && f.Tag() == tag && f.WritingSystem() == ws;
    });
}

TWdFormat* TWdFormats::GetFormat(TWdFormatType type) const {
    return FindFirst([&](const TWdFormat& f) { return f.FormatType() == type; });
}

// The cast comes after the search, so if the first match is of another class the result is null
// even when a field format follows later in the list.
TWdFieldFormat* TWdFormats::GetFieldFormat(TWdFormatType type, const TWdWritingSystem* ws) const {
    return dynamic_cast<TWdFieldFormat*>(GetFormat(type, ws));
}

TWdFieldFormat* TWdFormats::GetFieldFormat(TWdFormatType type, const QString& tag) const {
    return dynamic_cast<TWdFieldFormat*>(GetFormat(type, tag));
}

TWdFieldFormat* TWdFormats::GetFieldFormat(TWdFormatType type, const QString& tag,
                                           const TWdWritingSystem* ws) const {
    return dynamic_cast<TWdFieldFormat*>(GetFormat(type, tag, ws));
}

TWdFieldFormat* TWdFormats::GetFieldFormat(TWdFormatType type) const {
    return dynamic_cast<TWdFieldFormat*>(GetFormat(type));
}

TWdUserStyleFormat* TWdFormats::GetUserFormat(const QString& tag) const {
    return dynamic_cast<TWdUserStyleFormat*>(GetFormat(TWdFormatType::ftUserStyle, tag));
}

// The result points into the format itself, so changes through it alter the stored style, and it
// must not be used once the format is gone.
TMzFontStyleInfo* TWdFormats::GetFontInfo(TWdFormatType type, const QString& tag, TWdFormatViewType viewType,
                                          const TWdWritingSystem* ws) const {
    const TWdFormat* format = GetFormat(type, tag, ws);
    TWdFormatView* view = format ? format->Views().GetView(viewType) : nullptr;
    return view ? &view->Style() : nullptr;
}

QString TWdFormats::GetFontName(TWdFormatType type, const QString& tag, TWdFormatViewType viewType,
                                const TWdWritingSystem* ws) const {
    const TMzFontStyleInfo* info = GetFontInfo(type, tag, viewType, ws);
    return info ? info->FontName() : QString();
}

bool TWdFormats::HasLanguage(const TWdWritingSystem* ws) const {
    return FindFirst([&](const TWdFormat& f) { return f.WritingSystem() == ws; }) != nullptr;
}

bool TWdFormats::HasUserStyleType(TWdUserStyleType styleType) const {
    return FindFirst([&](const TWdFormat& f) {
               const auto* user = dynamic_cast<const TWdUserStyleFormat*>(&f);
               return user && user->StyleType() == styleType;
           }) != nullptr;
}

// Compares addresses, so an equal copy from another list gives -1.
int TWdFormats::IndexOf(const TWdFormat* format) const {
    for (size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == format)
            return static_cast<int>(i);
    return -1;
}

bool TWdFormats::Delete(int index) {
    // The range is tested first because Item does not check its index. After a removal later
    // formats move down by one: deleting index 2 of 5 makes the former index 3 the new 2.
    if (index < 0 || index >= Count() || !Item(index)->CanDelete())
        return false;
    FList.erase(FList.begin() + index);
    return true;
}

void TWdFormats::Assign(const TWdFormats& source) {
    // Without this test, assigning a list to itself would clear it before anything was copied.
    if (&source == this)
        return;
    Clear();
    for (const auto& format : source.FList)
        FList.push_back(format->Clone());
}

bool TWdFormats::Equals(const TWdFormats& other) const {
    // Passing both end iterators makes lists of different length unequal instead of reading past
    // the shorter one.
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

QStringList TWdFormats::GetFontNamesForWritingSystem(const TWdWritingSystem* ws) const {
    QStringList result;
    // Without this exit a null would match the formats that have no writing system and return
    // their fonts.
    if (!ws)
        return result;
    for (const auto& format : FList) {
        if (format->WritingSystem() != ws)
            continue;
        for (int i = 0; i < format->Views().Count(); ++i) {
            const QString name = format->Views().Item(i)->Style().FontName();
            // The first spelling met is kept: "Arial" followed by "arial" yields only "Arial".
            if (!result.contains(name, Qt::CaseInsensitive))
                result.append(name);
        }
    }
    result.sort(Qt::CaseInsensitive);
    return result;
}

namespace {
void SetFontOfAllViews(TWdFormat& format, const QString& font) {
    for (int i = 0; i < format.Views().Count(); ++i)
        format.Views().Item(i)->Style().SetFontName(font);
}
} // namespace

void TWdFormats::ChangeDefaultFontName(TWdWritingSystem* ws, const QString& font) {
    // A null cannot be given a default font, and the loop would otherwise change the formats of no
    // writing system. ChangeFontNames is the way to reach those.
    if (!ws)
        return;
    ws->SetDefaultFontName(font);
    for (const auto& format : FList)
        if (format->WritingSystem() == ws)
            SetFontOfAllViews(*format, font);
}

void TWdFormats::ChangeFontNames(const TWdFormatTypes& types, const TWdWritingSystem* ws,
                                 const QString& font) {
    for (const auto& format : FList)
        if (format->WritingSystem() == ws && types.Contains(format->FormatType()))
            SetFontOfAllViews(*format, font);
}

void TWdFormats::RemoveLanguageFormats(const TWdWritingSystem* ws) {
    // The null test protects the formats without a writing system, which would all be erased.
    // Unlike Delete, this does not ask CanDelete.
    if (ws)
        std::erase_if(FList, [&](const auto& format) { return format->WritingSystem() == ws; });
}

void TWdFormats::UpdateLanguagePointers(const TWdWritingSystems& writingSystems) {
    // The test also changes the format it looks at. That works because std::erase_if applies it
    // exactly once to each element; a second call would look up the pointer already moved. Formats
    // without a writing system stay as they are.
    std::erase_if(FList, [&](const auto& format) {
        if (!format->WritingSystem())
            return false;
        TWdWritingSystem* moved = writingSystems.GetLanguageFromAssignLink(format->WritingSystem());
        format->SetWritingSystem(moved);
        return moved == nullptr;
    });
}

void TWdFormats::RepointWritingSystems(const TWdWritingSystems& from, const TWdWritingSystems& to) {
    std::erase_if(FList, [&](const auto& format) {
        if (!format->WritingSystem())
            return false;
        const int index = from.IndexOf(format->WritingSystem());
        // With three writing systems in `from` and two in `to`, a format at index 1 moves to the
        // second of `to`, while one at index 2 fails the bound, gets null and is erased. Both
        // lists must therefore be in corresponding order.
        TWdWritingSystem* moved = index >= 0 && index < to.Count() ? to.Item(index) : nullptr;
        format->SetWritingSystem(moved);
        return moved == nullptr;
    });
}

bool TWdFormats::IsReservedUserStyleName(const QString& tag) {
    static const QStringList reserved = {u"fi"_s, u"fv"_s, u"fe"_s, u"fn"_s,
                                         u"fr"_s, u"fb"_s, u"ul"_s, u"ui"_s};
    // The comparison is case-sensitive, so "FI" is not reserved.
    return reserved.contains(tag);
}

QStringList TWdFormats::GetUserStyleTags(TWdUserStyleType styleType) const {
    QStringList result;
    for (const auto& format : FList) {
        const auto* user = dynamic_cast<const TWdUserStyleFormat*>(format.get());
        // Empty and repeated tags are returned too.
        if (user && user->StyleType() == styleType)
            result.append(user->Tag());
    }
    return result;
}

std::vector<TWdUserStylePattern> TWdFormats::GetUserStylePatterns() const {
    std::vector<TWdUserStylePattern> result;
    for (const auto& format : FList) {
        auto* user = dynamic_cast<TWdUserStyleFormat*>(format.get());
        // Untagged styles are skipped, so positions in the result need not agree with positions
        // among the user styles. Each entry points at a format this list still owns and must not
        // outlive it.
        if (!user || user->Tag().isEmpty())
            continue;
        QRegularExpression regEx(user->GetPattern());
        // A tag that is not valid text (a lone surrogate, say) cannot be compiled even when escaped; the
        // rest of the styles still apply.
        if (regEx.isValid())
            result.push_back({user, std::move(regEx)});
    }
    return result;
}

/*
 * Keeps an ordered list of writing systems, in which position and language type together say what
 * each one is for. Two containers share the work: `FCreateList` owns the objects made here, while
 * `FList` holds raw pointers in display order and may also point to objects owned elsewhere.
 * Lookups, counts and moves go through `FList` alone; creation and removal have to keep both in
 * step. Copying a collection links each copy with its original, so that an edited copy can be
 * traced back later.
 */
#include "text/dictWritingSystemsU.h"

#include "text/dictLanguagePresetsU.h"

#include <algorithm>

namespace {
// Hyphens and equals signs mark affixes and clitics; they should not move a word in the alphabet.
const QString kDefaultIgnoreChars = QStringLiteral("- =");
} // namespace

TWdWritingSystems::TWdWritingSystems(TMzCollatorFactory* factory, const QStringList& locales)
    : FCollatorFactory(factory), FLocales(locales) {
}

TWdWritingSystems::~TWdWritingSystems() = default;

// The new object is owned but not yet listed, so the caller must put it into `FList`. Growth of
// `FCreateList` moves only the smart pointers, which keeps the raw pointers in `FList` valid.
TWdWritingSystem* TWdWritingSystems::CreateOwned() {
    FCreateList.push_back(std::make_unique<TWdWritingSystem>(this));
    TWdWritingSystem* ws = FCreateList.back().get();
    ws->Sorting().LoadIgnoreChars(kDefaultIgnoreChars);
    return ws;
}

TWdWritingSystem* TWdWritingSystems::Add() {
    TWdWritingSystem* ws = CreateOwned();
    FList.push_back(ws);
    return ws;
}

void TWdWritingSystems::Add(TWdWritingSystem* ws) {
    if (ws)
        FList.push_back(ws);
}

void TWdWritingSystems::ApplyGlossPreset(TWdWritingSystem& ws, const TWdGlossPreset& preset) const {
    ws.SetLanguageType(TWdWritingSystemType::ltGloss);
    ws.SetIsIndexed(true);
    ws.DisplayNames().LoadTranslations(&FLocales, preset.Name);
    ws.SetMarkerChar(preset.MarkerChar);
    ws.SetTextDirection(preset.Direction);
    ws.Sorting().SetSortingStyle(preset.SortingStyle);
    // Presets with full defaults supply case lists and a sort order; the others carry just a sort
    // order, and the case rules stay as they were.
    if (preset.Defaults) {
        const TWdLanguageDefaults& lists = *preset.Defaults;
        ws.CaseInfo().Load(lists.LowerCase, lists.UpperCase(), lists.CaseAssociations());
        ws.Sorting().LoadSortOrder(lists.SortOrder);
    } else {
        ws.Sorting().LoadSortOrder(preset.SortOrder);
    }
}

TWdWritingSystem* TWdWritingSystems::AddByName(const QString& name) {
    TWdWritingSystem* ws = Add();
    if (const TWdGlossPreset* preset = FindGlossPreset(name))
        ApplyGlossPreset(*ws, *preset);
    else if (!name.isEmpty())
        ws->DisplayNames().Add(QStringLiteral("en"), name);
    return ws;
}

TWdWritingSystem* TWdWritingSystems::AddAlternative(const QString& name) {
    TWdWritingSystem* ws = CreateOwned();
    ws->SetLanguageType(TWdWritingSystemType::ltLexiconAlternative);
    ws->SetIsIndexed(true);
    ws->DisplayNames().Add(QStringLiteral("en"), name);
    // Without a gloss writing system the search gives the end of the list, so the new one is
    // appended.
    const auto firstGloss = std::find_if(
        FList.begin(), FList.end(), [](const TWdWritingSystem* item) { return item->GetIsGlossLanguage(); });
    FList.insert(firstGloss, ws);
    // Counting after the insertion includes the new one: with one alternative already listed, it
    // gets "2".
    ws->SetMarkerChar(QString::number(AlternativeLanguageCount()));
    return ws;
}

// `source` is not const because linking changes its writing systems too. The self-check matters,
// since `Clear` would otherwise empty the source before it is copied.
void TWdWritingSystems::Assign(TWdWritingSystems& source) {
    if (&source == this)
        return;
    Clear();
    for (TWdWritingSystem* original : source.FList) {
        TWdWritingSystem* copy = Add();
        copy->Assign(*original);
        TWdWritingSystem::LinkPair(copy, original);
    }
}

// Passing both end iterators makes lists of different length unequal instead of reading past the
// shorter one.
bool TWdWritingSystems::Equals(const TWdWritingSystems& other) const {
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const TWdWritingSystem* a, const TWdWritingSystem* b) { return a->Equals(*b); });
}

void TWdWritingSystems::Clear() {
    FList.clear();
    FCreateList.clear();
}

// Unlisting comes first, while `ws` still exists; one owned elsewhere matches nothing in
// `FCreateList` and survives.
void TWdWritingSystems::Remove(TWdWritingSystem* ws) {
    std::erase(FList, ws);
    std::erase_if(FCreateList, [ws](const auto& owned) { return owned.get() == ws; });
}

void TWdWritingSystems::RemoveLanguage(const QString& name) {
    if (TWdWritingSystem* ws = GetLanguageFromName(name))
        Remove(ws);
}

void TWdWritingSystems::RemoveLanguageAsAssignLink(const TWdWritingSystem* ws) {
    if (TWdWritingSystem* copy = GetLanguageFromAssignLink(ws))
        Remove(copy);
}

void TWdWritingSystems::Exchange(int i, int j) {
    if (i < 0 || j < 0 || i >= Count() || j >= Count())
        return;
    std::swap(FList[static_cast<size_t>(i)], FList[static_cast<size_t>(j)]);
}

int TWdWritingSystems::IndexOf(const TWdWritingSystem* ws) const {
    const auto it = std::find(FList.begin(), FList.end(), ws);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

int TWdWritingSystems::CountByType(TWdWritingSystemTypes types) const {
    return static_cast<int>(std::count_if(FList.begin(), FList.end(), [&](const TWdWritingSystem* ws) {
        return types.Contains(ws->LanguageType());
    }));
}

// `n` counts down only on a type match: for types main, gloss, gloss, asking for gloss with `n` =
// 1 gives the third item.
TWdWritingSystem* TWdWritingSystems::GetByType(TWdWritingSystemTypes types, int n) const {
    for (TWdWritingSystem* ws : FList)
        if (types.Contains(ws->LanguageType()) && n-- == 0)
            return ws;
    return nullptr;
}

TWdWritingSystem* TWdWritingSystems::GetFirstGlossLanguage() const {
    return GetByType({TWdWritingSystemType::ltGloss}, 0);
}

TWdWritingSystem* TWdWritingSystems::GetLexiconLanguage() const {
    return GetByType({TWdWritingSystemType::ltLexiconMain}, 0);
}

int TWdWritingSystems::GetGlossLanguageCount() const {
    return CountByType({TWdWritingSystemType::ltGloss});
}

int TWdWritingSystems::AlternativeLanguageCount() const {
    return CountByType({TWdWritingSystemType::ltLexiconAlternative});
}

TWdWritingSystem* TWdWritingSystems::GetLanguageFromName(const QString& name) const {
    for (TWdWritingSystem* ws : FList)
        if (ws->HasName(name))
            return ws;
    return nullptr;
}

TWdWritingSystem* TWdWritingSystems::GetLanguageFromMarkerChar(const QString& ch) const {
    for (TWdWritingSystem* ws : FList)
        if (ws->MarkerChar() == ch)
            return ws;
    return nullptr;
}

// Unlinked writing systems hold a null link, so without this check a null `ws` would match the
// first of them.
TWdWritingSystem* TWdWritingSystems::GetLanguageFromAssignLink(const TWdWritingSystem* ws) const {
    if (!ws)
        return nullptr;
    for (TWdWritingSystem* item : FList)
        if (item->AssignLink() == ws)
            return item;
    return nullptr;
}

// Compares the result of `GetCode`, so derived codes count as well as stored ones.
bool TWdWritingSystems::HasCode(const QString& code) const {
    return std::any_of(FList.begin(), FList.end(), [&](const TWdWritingSystem* ws) {
        return ws->GetCode().compare(code, Qt::CaseInsensitive) == 0;
    });
}

void TWdWritingSystems::UseAsMainLexiconLanguage(TWdWritingSystem* ws) {
    const int index = IndexOf(ws);
    if (index < 0 || FList.empty())
        return;
    TWdWritingSystem* former = FList.front();
    // When `ws` is already first, its indexed flag stays untouched.
    if (former != ws) {
        former->SetLanguageType(TWdWritingSystemType::ltLexiconAlternative);
        former->SetIsIndexed(true);
    }
    ws->SetLanguageType(TWdWritingSystemType::ltLexiconMain);
    Exchange(0, index);
}

// Neighbour swaps keep the others in order: moving A to 2 in A, B, C, D gives B, C, A, D, where a
// single exchange would give C, B, A, D. An unknown name yields index -1 and changes nothing.
void TWdWritingSystems::ChangePosition(const QString& name, int index) {
    int from = IndexOf(GetLanguageFromName(name));
    if (from < 0 || index < 0 || index >= Count())
        return;
    for (; from < index; ++from)
        Exchange(from, from + 1);
    for (; from > index; --from)
        Exchange(from, from - 1);
}

bool TWdWritingSystems::InitialiseRecodexConverters(const TPlTextConverter* engine, const QString& baseDir) {
    bool allReady = true;
    // The call stands left of `&&` so that the remaining converters are still initialised after
    // one has failed.
    for (TWdWritingSystem* ws : FList)
        allReady = ws->InitialiseRecodexConverter(engine, baseDir) && allReady;
    return allReady;
}

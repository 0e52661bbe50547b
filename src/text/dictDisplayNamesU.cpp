/*
 * Keeps names by language code in a list, and a process-wide list of translators that can fill
 * them. A scoped translator adds itself on construction and takes itself out on destruction; the
 * newest one left is active, or one that returns the text unchanged. LoadTranslations asks the
 * active translator for each locale and stores the answers through Add.
 */
#include "text/dictDisplayNamesU.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {
/// The translators in place, the newest last. They need not go in the order they came: a window's data
/// module may outlive the next one's.
struct TTranslators {
    std::mutex Lock;
    std::vector<const TWdTranslator*> List;
};

// Built on first use, so it also works during static initialisation.
TTranslators& Translators() {
    static TTranslators translators;
    return translators;
}
} // namespace

// The lock covers only the lookup. The returned reference is used without it, so the translator
// must stay in place meanwhile.
const TWdTranslator& ActiveTranslator() {
    static const TWdNullTranslator nullTranslator;
    TTranslators& translators = Translators();
    const std::lock_guard lock(translators.Lock);
    return translators.List.empty() ? nullTranslator : *translators.List.back();
}

TWdScopedTranslator::TWdScopedTranslator(const TWdTranslator* translator) : FSaved(translator) {
    if (!translator)
        return;
    TTranslators& translators = Translators();
    const std::lock_guard lock(translators.Lock);
    translators.List.push_back(translator);
}

TWdScopedTranslator::~TWdScopedTranslator() {
    if (!FSaved)
        return;
    TTranslators& translators = Translators();
    const std::lock_guard lock(translators.Lock);
    // Searching from the back removes the newest entry when one translator was added twice.
    const auto it = std::find(translators.List.rbegin(), translators.List.rend(), FSaved);
    if (it != translators.List.rend())
        translators.List.erase(std::next(it).base());
}

const TWdDisplayName* TWdDisplayNames::Find(const QString& lang) const {
    for (const auto& item : FItems)
        if (item->Lang == lang)
            return item.get();
    return nullptr;
}

TWdDisplayName* TWdDisplayNames::Add(const QString& lang, const QString& name) {
    auto* existing = const_cast<TWdDisplayName*>(Find(lang));
    if (existing) {
        if (!name.isEmpty())
            existing->DisplayName = name;
        return existing;
    }
    // Each item has its own allocation, so returned pointers survive growth of the list, until the
    // item is removed.
    FItems.push_back(std::make_unique<TWdDisplayName>(TWdDisplayName{lang, name}));
    return FItems.back().get();
}

void TWdDisplayNames::Remove(const QString& lang) {
    std::erase_if(FItems, [&](const auto& item) { return item->Lang == lang; });
}

void TWdDisplayNames::Assign(const TWdDisplayNames& source) {
    // Clearing first would empty the source too.
    if (&source == this)
        return;
    FItems.clear();
    for (const auto& item : source.FItems)
        FItems.push_back(std::make_unique<TWdDisplayName>(*item));
}

bool TWdDisplayNames::Equals(const TWdDisplayNames& other) const {
    // Passing both ends makes lists of different length unequal.
    return std::equal(
        FItems.begin(), FItems.end(), other.FItems.begin(), other.FItems.end(),
        [](const auto& a, const auto& b) { return a->Lang == b->Lang && a->DisplayName == b->DisplayName; });
}

QString TWdDisplayNames::FirstText() const {
    return FItems.empty() ? QString() : FItems.front()->DisplayName;
}

QString TWdDisplayNames::GetDisplayNameOrBlank(const QString& lang) const {
    const TWdDisplayName* item = Find(lang);
    return item ? item->DisplayName : QString();
}

QString TWdDisplayNames::GetDisplayName(const QString& lang) const {
    const TWdDisplayName* item = Find(lang);
    return item ? item->DisplayName : FirstText();
}

bool TWdDisplayNames::IsEmpty() const {
    return std::none_of(FItems.begin(), FItems.end(),
                        [](const auto& item) { return !item->DisplayName.isEmpty(); });
}

void TWdDisplayNames::LoadTranslations(const QStringList* locales, const QString& text) {
    if (!locales)
        return;
    const TWdTranslator& translator = ActiveTranslator();
    // An empty translation leaves an existing name alone but still adds a missing locale.
    for (const QString& locale : *locales)
        Add(locale, translator.Translate(locale, text));
}

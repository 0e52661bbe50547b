/*
 * Wraps ICU collators: the factory opens one from a locale or from rule lines, and the wrapper
 * compares words, builds sort keys and closes the ICU handle when it is destroyed. Both ways of
 * opening check the process-wide availability flag first and report an ICU failure as a warning in
 * the caller's list with a null result, so the pointer must be tested before use. Comparison and
 * sort keys cut words by the same rule, so words that differ only past the cut count as equal in
 * both.
 */
#include "text/classCollatorU.h"

#include <QCoreApplication>
#include <atomic>
#include <unicode/parseerr.h>
#include <unicode/ucol.h>
#include <vector>

namespace {

// Atomic because factories may be asked from several threads while the flag is shared by them all.
std::atomic<bool> gIcuAvailable{true};

// Collation looks at no more than this many UTF-16 units of a word.
constexpr int kMaxCollatedUnits = 199;
// Most sort keys fit; a longer one is asked for again with the size ICU reports.
constexpr int kSortKeyBuffer = 1000;

// The pointer refers to the string's own data, so text must outlive the ICU call and stay
// unmodified during it.
const UChar* Units(const QString& text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

/// The length to collate: at most kMaxCollatedUnits units, never ending inside a surrogate pair.
int32_t CollatedLength(const QString& text) {
    if (text.size() <= kMaxCollatedUnits)
        return static_cast<int32_t>(text.size());
    // If unit 198, the last one inside the limit, opens a surrogate pair, it is dropped and 198
    // units are collated instead of 199.
    const bool splitsPair = text[kMaxCollatedUnits - 1].isHighSurrogate();
    return kMaxCollatedUnits - (splitsPair ? 1 : 0);
}

QString Tr(const char* text) {
    return QCoreApplication::translate("TMzCollatorFactory", text);
}

/// Which rule line holds a position of the joined rules, and where inside it.
void LocateInRules(const QStringList& rules, int position, int* line, int* offset) {
    *line = -1;
    *offset = position;
    int start = 0;
    for (int i = 0; i < rules.size(); ++i) {
        const int length = static_cast<int>(rules[i].size());
        // An error just past the end of the last line belongs to that line.
        if (position < start + length || i == rules.size() - 1) {
            *line = i;
            *offset = position - start;
            return;
        }
        start += length;
    }
}

} // namespace

TMzCollator::TMzCollator(UCollator* coll, const QString& locale, TMzCollatorFactory* factory)
    : FLocale(locale), FColl(coll), FFactory(factory) {
}

TMzCollator::~TMzCollator() {
    ucol_close(FColl);
}

int TMzCollator::Compare(const QString& a, const QString& b) const {
    const UCollationResult result =
        ucol_strcoll(FColl, Units(a), CollatedLength(a), Units(b), CollatedLength(b));
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

void TMzCollator::GetSortKey(const QString& text, TIntegerList& keyList) const {
    const int32_t length = CollatedLength(text);
    std::vector<uint8_t> key(kSortKeyBuffer);
    int32_t size = ucol_getSortKey(FColl, Units(text), length, key.data(), static_cast<int32_t>(key.size()));
    // ICU returns the size the whole key needs even when the buffer is too small. The first
    // buffer's content is then incomplete, so the key is built again from the start.
    if (size > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(size));
        size = ucol_getSortKey(FColl, Units(text), length, key.data(), size);
    }
    // Keys are appended after whatever the list already holds; a caller that wants one key alone
    // must pass an empty list.
    keyList.Reserve(keyList.Count() + size);
    for (int32_t i = 0; i < size; ++i)
        keyList.Add(key[static_cast<size_t>(i)]);
}

int TMzCollator::GetStrength() const {
    UErrorCode status = U_ZERO_ERROR;
    const UColAttributeValue value = ucol_getAttribute(FColl, UCOL_STRENGTH, &status);
    return U_SUCCESS(status) ? static_cast<int>(value) : static_cast<int>(UCOL_TERTIARY);
}

// Strength affects both Compare and GetSortKey, so keys made before a change must not be compared
// with keys made after it.
void TMzCollator::SetStrength(int value) {
    UErrorCode status = U_ZERO_ERROR;
    ucol_setAttribute(FColl, UCOL_STRENGTH, static_cast<UColAttributeValue>(value), &status);
}

TMzCollatorFactory& TMzCollatorFactory::Shared() {
    static TMzCollatorFactory factory;
    return factory;
}

void TMzCollatorFactory::SetIcuAvailableForTesting(bool available) {
    gIcuAvailable = available;
}

bool TMzCollatorFactory::DllsExist() const {
    return gIcuAvailable;
}

bool TMzCollatorFactory::DllsExist(const QString& folder) const {
    Q_UNUSED(folder);
    return gIcuAvailable;
}

bool TMzCollatorFactory::CheckAvailable(TMzErrors& errors) const {
    if (DllsExist())
        return true;
    errors.Add(TMzErrorType::erWarning, Tr("Could not find ICU DLLs"));
    return false;
}

std::unique_ptr<TMzCollator> TMzCollatorFactory::CreateCollatorFromLocale(const QString& locale,
                                                                          TMzErrors& errors) {
    if (!CheckAvailable(errors))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // The temporary Latin-1 copy lives until the end of this statement, long enough for ucol_open
    // to read the name.
    UCollator* coll = ucol_open(locale.toLatin1().constData(), &status);
    // ICU warnings do not count as failures, so a locale without data of its own can still yield a
    // collator through ICU's fallback.
    if (U_FAILURE(status)) {
        errors.Add(TMzErrorType::erWarning, Tr("Could not open the ICU collator for locale \"%1\": %2")
                                                .arg(locale, QString::fromLatin1(u_errorName(status))));
        return nullptr;
    }
    return std::unique_ptr<TMzCollator>(new TMzCollator(coll, locale, this));
}

std::unique_ptr<TMzCollator> TMzCollatorFactory::CreateCollatorFromRules(const QStringList& rules,
                                                                         TMzErrors& errors) {
    if (!CheckAvailable(errors))
        return nullptr;
    const QString joined = rules.join(QString());
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    UCollator* coll = ucol_openRules(Units(joined), static_cast<int32_t>(joined.size()), UCOL_OFF,
                                     UCOL_TERTIARY, &parseError, &status);
    if (U_SUCCESS(status))
        return std::unique_ptr<TMzCollator>(new TMzCollator(coll, QString(), this));
    // ICU counts no lines in rules, only the offset into the joined text.
    int line = -1;
    int offset = 0;
    // A negative offset is raised to 0 so that the lookup starts within the rules.
    LocateInRules(rules, std::max(parseError.offset, 0), &line, &offset);
    // The line is -1 when there are no rules, and indexing the list with it would be out of range.
    const QString lineText = line >= 0 ? rules[line] : QString();
    errors.Add(TMzErrorType::erWarning, Tr("Error parsing ICU rules on line ") + QString::number(line + 1) +
                                            QStringLiteral(", ") + Tr("offset ") + QString::number(offset) +
                                            QStringLiteral(": ") + lineText);
    return nullptr;
}

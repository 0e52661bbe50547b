/*
 * Holds the built-in case, sort and input-button lists of major languages and the setups for gloss
 * writing systems, and finds them by name or code. Both tables are built on first use and then
 * stay unchanged for the life of the process, so callers may hold the returned pointers. Presets
 * point into the table of defaults instead of copying its lists. The capitals and case pairs are
 * not stored but derived from the small letters each time they are asked for.
 */
#include "text/dictLanguagePresetsU.h"

#include "text/classCaseInfoU.h"
#include "text/classCharListU.h"

#include <QStringList>
#include <vector>

namespace {
// Shared by Russian and Bulgarian, so a change here affects both. The letters run in the same
// order as the groups of kCyrillicOrder; keep the two in step.
const QString kCyrillicLower =
    QStringLiteral("а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я");
// Each " | " starts a new sort group. Here "Е е" and "Ё ё" are separate groups, whereas the French
// table puts "E e É é È è" into one.
const QString kCyrillicOrder = QStringLiteral(
    "А а | Б б | В в | Г г | Д д | Е е | Ё ё | Ж ж | З з | И и | Й й | К к | Л л | М м | Н н | О о | П п | "
    "Р р | С с | Т т | У у | Ф ф | Х х | Ц ц | Ч ч | Ш ш | Щ щ | Ъ ъ | Ы ы | Ь ь | Э э | Ю ю | Я я");

// Fields in order: English name, code, small letters, sort order, input buttons, letters joined
// with the one before. An empty button list makes LoadDefaultCaseAndSortOrderIfBlank hide the
// buttons of a writing system that has none of its own.
const std::vector<TWdLanguageDefaults>& DefaultsTable() {
    // The presets keep addresses of these elements, so the vector is const and must never be
    // resized.
    static const std::vector<TWdLanguageDefaults> table = {
        {QStringLiteral("English"), QStringLiteral("en"),
         QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z"),
         QStringLiteral("A a | B b | C c | D d | E e | F f | G g | H h | I i | J j | K k | L l | M m | N n | "
                        "O o | P p | Q q | R r | S s | T t | U u | V v | W w | X x | Y y | Z z"),
         QString(), QString()},
        {QStringLiteral("French"), QStringLiteral("fr"),
         QStringLiteral("a à â b c ç d e é è f g h i ï î j k l m n o ô p q r s t u û ü v w x y z"),
         QStringLiteral("A a À à Â â | B b | C c Ç ç | D d | E e É é È è | F f | G g | H h | I i Ï ï Î î | "
                        "J j | K k | L l | M m | N n | O o Ô ô | P p | Q q | R r | S s | T t | U u Ü ü Û û | "
                        "V v | W w | X x | Y y | Z z"),
         QStringLiteral("à â ç é è ê ï î ô û ü"), QStringLiteral("ç")},
        {QStringLiteral("Spanish"), QStringLiteral("es"),
         QStringLiteral("a á b c d e é f g h i í j k l m n ñ o ó p q r s t u ú ü v w x y z"),
         QStringLiteral("A a Á á | B b | C c | D d | E e É é | F f | G g | H h | I i Í í | J j | K k | L l | "
                        "M m | N n Ñ ñ | O o Ó ó | P p | Q q | R r | S s | T t | U u Ú ú Ü ü | V v | W w | "
                        "X x | Y y | Z z"),
         QStringLiteral("á é í ñ ó ú ü"), QString()},
        {QStringLiteral("Portuguese"), QStringLiteral("pt"),
         QStringLiteral("a á à â ã b c ç d e é ê f g h i í j k l m n o ó ò ô õ p q r s t u ú ü v w x y z"),
         QStringLiteral("A a Á á Â â Ã ã | B b | C c | D d | E e É é Ê ê | F f | G g | H h | I i Í í | J j | "
                        "K k | L l | M m | N n | O o Ó ó Ò ò Ô ô Õ õ | P p | Q q | R r | S s | T t | "
                        "U u Ú ú Ü ü | V v | W w | X x | Y y | Z z"),
         QStringLiteral("á à â ã ç é ê í ó ò ô õ ú ü"), QString()},
        {QStringLiteral("German"), QStringLiteral("de"),
         QStringLiteral("a ä b c d e f g h i j k l m n o ö p q r s ß t u ü v w x y z"),
         QStringLiteral(
             "A a Ä ä | B b | C c | D d | E e | F f | G g | H h | I i | J j | K k | L l | M m | "
             "N n | O o Ö ö | P p | Q q | R r | S s | T t | U u Ü ü | V v | W w | X x | Y y | Z z"),
         QStringLiteral("ä ö ü ß"), QString()},
        {QStringLiteral("Russian"), QStringLiteral("ru"), kCyrillicLower, kCyrillicOrder, QString(),
         QString()},
        {QStringLiteral("Bulgarian"), QStringLiteral("bg"), kCyrillicLower, kCyrillicOrder, QString(),
         QString()},
    };
    return table;
}

// Exact and case-sensitive: a misspelt name gives null, which would leave the preset without
// lists.
const TWdLanguageDefaults* DefaultsNamed(const QString& englishName) {
    return FindLanguageDefaults([&](const QString& name) { return name == englishName; });
}

// Arabic letters have no case; hamza forms sort with their base letter.
const QString kArabicOrder = QStringLiteral(
    "U+0627 U+0623 U+0625 U+0649 | U+0628 | U+062A | U+062B | U+062C | U+062D | U+062E | U+062F | U+0630 | "
    "U+0633 | U+0634 | U+0635 | U+0636 | U+0637 | U+0638 | U+0639 | U+063A | U+0641 | U+0642 | U+0643 | "
    "U+06AF | U+0644 | U+0645 | U+0646 | U+0647 | U+0648 U+0624 | U+064A U+0626");

// A preset takes its lists either from Defaults or from its own SortOrder. Arabic is the one with
// null Defaults and a filled SortOrder; in the others SortOrder is empty and the order is found
// through Defaults. Code that reads a preset therefore has to test Defaults for null first.
std::vector<TWdGlossPreset> MakeGlossPresets() {
    using Style = TMzWritingSystemSortingStyle;
    return {
        {QStringLiteral("English"), QStringLiteral("e"), Style::ssBuiltIn, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("English")), QString()},
        {QStringLiteral("French"), QStringLiteral("n"), Style::ssBuiltIn, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("French")), QString()},
        {QStringLiteral("German"), QStringLiteral("g"), Style::ssCustomSimple, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("German")), QString()},
        {QStringLiteral("Spanish"), QStringLiteral("n"), Style::ssBuiltIn, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("Spanish")), QString()},
        {QStringLiteral("Portuguese"), QStringLiteral("n"), Style::ssBuiltIn, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("Portuguese")), QString()},
        {kArabicName, QStringLiteral("r"), Style::ssCustomSimple, Qt::RightToLeft, nullptr, kArabicOrder},
        {QStringLiteral("Russian"), QStringLiteral("n"), Style::ssCustomSimple, Qt::LeftToRight,
         DefaultsNamed(QStringLiteral("Russian")), QString()},
    };
}
} // namespace

QString TWdLanguageDefaults::UpperCase() const {
    QStringList capitals;
    for (const QString& small : CharListFromString(LowerCase)) {
        const QString capital = TMzWritingSystemCaseInfo::SystemUpperCase(small);
        // A letter that the conversion returns unchanged has no capital, and listing it would put
        // a small letter among the capitals.
        if (capital != small)
            capitals.append(capital);
    }
    return capitals.join(QLatin1Char(' '));
}

// For the French run "c ç d", "c" opens the group "C c", "ç" is listed in JoinedWithPrevious and
// extends it to "C c Ç ç", and "d" opens "D d". The result reads "C c Ç ç | D d".
QString TWdLanguageDefaults::CaseAssociations() const {
    QStringList groups;
    for (const QString& small : CharListFromString(LowerCase)) {
        const QString capital = TMzWritingSystemCaseInfo::SystemUpperCase(small);
        if (capital == small)
            continue;
        const QString pair = capital + QLatin1Char(' ') + small;
        // A joined letter needs a group to extend; if it comes first in the alphabet it opens a
        // group of its own.
        if (JoinedWithPrevious.contains(small) && !groups.isEmpty())
            groups.last() += QLatin1Char(' ') + pair;
        else
            groups.append(pair);
    }
    return groups.join(QStringLiteral(" | "));
}

// Each language is tried by name and then by code before the next one, so table order decides when
// the predicate would accept several.
const TWdLanguageDefaults* FindLanguageDefaults(const std::function<bool(const QString&)>& answersTo) {
    for (const TWdLanguageDefaults& defaults : DefaultsTable())
        if (answersTo(defaults.EnglishName) || answersTo(defaults.Code))
            return &defaults;
    return nullptr;
}

const TWdGlossPreset* FindGlossPreset(const QString& name) {
    // Built on the first call, which also builds the defaults table the presets point into.
    static const std::vector<TWdGlossPreset> presets = MakeGlossPresets();
    for (const TWdGlossPreset& preset : presets)
        if (preset.Name == name)
            return &preset;
    return nullptr;
}

/*
 * Exports the whole lexicon as one Kova XML file. WriteDocument prepares the name index and the
 * ids, then gathers the header, the records and the queued sub-entries as lines in memory, and
 * saves them in a single atomic step at the end. The header lists the writing systems and the
 * category tree as ranges. FormatText converts the lexicon's inline formatting codes to span
 * elements, while EscapeText handles plain values. FIds must be prepared before the header, since
 * the categories take their guids from it.
 */
#include "export/dictKovaDocumentWriterU.h"

#include "base/dictConfigValuesU.h"
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictKovaIdsU.h"
#include "export/dictKovaTextU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"
#include "text/classAtomicFileU.h"
#include "text/dictWritingSystemsU.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// Spans travel through formatting as these noncharacters (which StripNoncharacters keeps out of the
// lexicon's own text), so escaping leaves them alone and no stored text can forge one.
constexpr char16_t kSpanOpen = 0xFDE0;
constexpr char16_t kSpanOpenEnd = 0xFDE1;
constexpr char16_t kSpanClose = 0xFDE2;

QString ProgressCaption(int record, int count) {
    return u"Exporting record %1 of %2"_s.arg(record).arg(count);
}
} // namespace

TWdKovaDocumentWriter::TWdKovaDocumentWriter() = default;
TWdKovaDocumentWriter::~TWdKovaDocumentWriter() = default;

// Formatting codes first become marker characters, then the text is escaped, and only then do the
// markers become span tags. Writing the tags earlier would expose their angle brackets to the
// escaping.
QString TWdKovaDocumentWriter::FormatText(const QString& source) {
    QString text = WdHtml::StripNoncharacters(source);
    // Stored entities are reduced to a plain ampersand first, so that the escaping further down
    // does not work on an entity that is already there.
    text.replace(u"&amp;"_s, u"&"_s);
    QStringList classes;
    // A marker carries only the position of its class in the list, between the two opening
    // characters. The class name itself thus stays out of reach of the later steps: a style tag
    // with an underscore keeps it, although underscores in the text become spaces. A class is
    // added for each code tried, whether or not the text uses it, so positions depend on the order
    // of the calls.
    const auto span = [&classes](const QString& className) {
        classes << className;
        return QChar(kSpanOpen) + QString::number(classes.size() - 1) + QChar(kSpanOpenEnd);
    };
    const QString close(QChar{kSpanClose});
    // Text with neither a bar nor a colon skips these seven passes.
    if (text.contains(u'|') || text.contains(u':')) {
        static const std::pair<const char16_t*, const char16_t*> codes[] = {
            {u"fi", u"italic"},           {u"fb", u"bold"},           {u"sc", u"italic-underline"},
            {u"ui", u"italic-underline"}, {u"ub", u"bold-underline"}, {u"uc", u"underline"},
        };
        for (const auto& [code, className] : codes)
            text = AddFormatByRegEx(text, QString::fromUtf16(code), 3, span(QString::fromUtf16(className)),
                                    close);
        text = AddFormatByRegEx(text, u"u"_s, 2, span(u"underline"_s), close);
    }
    if (const TWdFormats* formats = Formats()) {
        // User styles come before the built-in i, b and u tags, so a user style with one of those
        // tags gets the first go at the text. Styles of type usQRV are matched like the character
        // codes above, the others as tag pairs.
        for (int i = 0; i < formats->Count(); ++i) {
            const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats->Item(i));
            if (!style || style->FormatType() != TWdFormatType::ftUserStyle || style->Tag().isEmpty())
                continue;
            if (style->StyleType() == TWdUserStyleType::usQRV)
                text = AddFormatByRegEx(text, style->Tag(), 3, span(style->Tag()), close);
            else
                text = ReplaceTagPair(text, style->Tag(), span(style->Tag()), close);
        }
    }
    for (const auto& [tag, className] :
         {std::pair{u"i"_s, u"italic"_s}, std::pair{u"b"_s, u"bold"_s}, std::pair{u"u"_s, u"underline"_s}})
        text = ReplaceTagPair(text, tag, span(className), close);
    // This has to follow the replacements above, which still need their tag pairs in the text.
    text = WdKova::RemoveTagPairs(text);
    text.replace(u'_', u' ');
    text = WdKova::EscapeCharacters(text);
    if (!classes.isEmpty()) {
        static const QRegularExpression opening(QChar(kSpanOpen) + u"(\\d+)"_s + QChar(kSpanOpenEnd));
        QString result;
        qsizetype last = 0;
        // The result is put together from the stretches between markers. With "italic" at position
        // 0, the marker holding 0 becomes a span of class "italic"; the class name is escaped here
        // because it never went through the escaping of the text.
        for (auto it = opening.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            result += QStringView(text).mid(last, match.capturedStart() - last);
            result +=
                u"<span class=\""_s + WdKova::Escape(classes.value(match.captured(1).toInt())) + u"\">"_s;
            last = match.capturedEnd();
        }
        result += QStringView(text).mid(last);
        text = result;
    }
    text.replace(close, u"</span>"_s);
    // Takes out any marker character that did not form a complete opening.
    return WdHtml::StripNoncharacters(text);
}

QString TWdKovaDocumentWriter::EscapeText(const QString& text) {
    return WdKova::Escape(text);
}

bool TWdKovaDocumentWriter::WriteDocument(TWdProgress* progress) {
    ParseAllDeferredFields();
    // A local progress object takes the place of a null one, so the code below can use it
    // unconditionally.
    TWdProgress unwatched;
    TWdProgress& watched = progress ? *progress : unwatched;
    Errors().clear();
    if (!Dictionary() || !Settings()) {
        Errors() << u"There is no lexicon to export"_s;
        return false;
    }
    const QString fileName = Settings()->KovaFileName();
    if (fileName.isEmpty()) {
        Errors() << u"No file name was given for the Kova export"_s;
        return false;
    }
    FNames = std::make_unique<TWdEntryNameIndex>(*Dictionary());
    watched.SetCaption(u"Preparing to export..."_s);
    Settings()->SetExportCount(0);
    // The writer may be used again, so entries queued or collected by an earlier run must not
    // reach this document.
    FSubEntries.clear();
    FCollected.clear();
    FIds = std::make_unique<TWdKovaIds>(*Dictionary());
    FIds->Prepare(*Dictionary());

    QStringList lines;
    WriteHeader(lines);
    // A cancelled export returns false without adding a message. Nothing has been saved by then,
    // so an existing file stays as it was.
    if (!WriteLines(watched, lines) || watched.Cancelled)
        return false;
    lines << u"</kova>"_s;
    QString error;
    if (!SaveFileAtomically(fileName, lines.join(u"\r\n"_s).toUtf8(), &error)) {
        Errors() << (error.isEmpty() ? u"Could not write document \""_s + fileName + u'"' : error);
        return false;
    }
    watched.SetPosition(100);
    return true;
}

bool TWdKovaDocumentWriter::WriteLines(TWdProgress& progress, QStringList& lines) {
    const TWdEntryRecords& records = Dictionary()->Records();
    const int count = records.Count();
    QElapsedTimer sinceCaption;
    sinceCaption.start();
    for (int i = 0; i < count && !progress.Cancelled; ++i) {
        // The first record sets the caption at once; after that it changes at most every 200
        // milliseconds, however fast the records go by.
        if (i == 0 || sinceCaption.elapsed() >= 200) {
            progress.SetCaption(ProgressCaption(i + 1, count));
            sinceCaption.restart();
        }
        // The product is computed in 64 bits because a large index times 100 could overflow an
        // int. Record index 50 of 200 gives 25. The loop stays below 100, which WriteDocument sets
        // once the file is saved.
        progress.SetPosition(static_cast<int>(qint64(i) * 100 / count));
        if (TWdEntry* entry = records.Items(i)->Entry())
            WriteEntry(*entry, lines);
    }
    // By index: writing a sub-entry may queue further ones, which land behind it.
    for (size_t i = 0; i < FSubEntries.size() && !progress.Cancelled; ++i)
        WriteEntry(*FSubEntries[i], lines);
    progress.SetCaption(ProgressCaption(count, count));
    return !progress.Cancelled;
}

void TWdKovaDocumentWriter::WriteHeader(QStringList& lines) {
    lines << u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s
          << u"<?oxygen RNGSchema=\"kova.rng\" type=\"xml\"?>"_s << u"<?blueprint schema=\"kova.rng\"?>"_s
          << QString()
          << u"<kova version=\"0.13\" producer=\"Glossmere."_s + EscapeText(ProgramVersionString()) + u"\">"_s
          << QString() << u" <header>"_s << u"  <ranges>"_s;
    WriteDialectRange(lines);
    lines << u"  <range id=\"semantic-domain\">"_s;
    const TWdCategories& categories = Dictionary()->Categories();
    for (int i = 0; i < categories.Count(); ++i)
        WriteCategory(*categories.Items(i), QString(), lines);
    lines << u"  </range>"_s << u"  </ranges>"_s << u" </header>"_s;
}

void TWdKovaDocumentWriter::WriteDialectRange(QStringList& lines) {
    lines << u"  <range id=\"dialect\">"_s;
    const TWdWritingSystems& languages = Dictionary()->WritingSystems();
    // The enclosing element is written even if the list has no usable names, and names without
    // text are skipped.
    const auto names = [&lines, this](const QString& element, const TWdDisplayNames& list) {
        lines << u"    <"_s + element + u'>';
        for (int n = 0; n < list.Count(); ++n)
            if (const TWdDisplayName& name = list.Item(n); !name.DisplayName.isEmpty())
                lines << u"     <form lang=\""_s + EscapeText(name.Lang) + u"\"><text>"_s +
                             EscapeText(name.DisplayName) + u"</text></form>"_s;
        lines << u"    </"_s + element + u'>';
    };
    for (int i = 0; i < languages.Count(); ++i) {
        const TWdWritingSystem* language = languages.Item(i);
        const QString code = language->GetCode();
        // The id is the language's code, or its output name when it has no code. LangAttribute
        // follows the same rule, so both must change together for lang values to keep matching
        // these ids.
        lines << u"   <range-element id=\""_s +
                     EscapeText(code.isEmpty() ? language->GetOutputName() : code) + u"\">"_s;
        names(u"label"_s, language->DisplayNames());
        names(u"abbrev"_s, language->Abbreviations());
        lines << u"   </range-element>"_s;
    }
    lines << u"  </range>"_s;
}

// The first non-empty choice wins: domain name, semantic index, then the category's number.
// WriteCategory uses the result as the id, in the guid's key and as the parent of the
// sub-categories, so the three agree.
QString TWdKovaDocumentWriter::CategoryId(const TWdCategory& category) {
    if (!category.DomainName().isEmpty())
        return category.DomainName();
    if (!category.SemanticIndex().isEmpty())
        return category.SemanticIndex();
    return QString::number(category.CategoryIndex());
}

// The tree is written as a flat list, each category ahead of its sub-categories, with the nesting
// kept only in the parent attribute.
void TWdKovaDocumentWriter::WriteCategory(const TWdCategory& category, const QString& parentId,
                                          QStringList& lines) {
    const QString id = CategoryId(category);
    QString line = u"   <range-element guid=\""_s +
                   TWdKovaIds::GuidText(FIds->Guid(u"semantic-domain"_s + QChar(0x1F) + id)) + u"\" id=\""_s +
                   EscapeText(id) + u'"';
    // The test is for null, not empty: the top-level call passes a null string and so gets no
    // parent attribute.
    if (!parentId.isNull())
        line += u" parent=\""_s + EscapeText(parentId) + u'"';
    lines << line + u'>';
    if (!category.DisplayNames().IsEmpty()) {
        lines << u"    <label>"_s;
        for (int n = 0; n < category.DisplayNames().Count(); ++n)
            if (const TWdDisplayName& name = category.DisplayNames().Item(n); !name.DisplayName.isEmpty())
                lines << u"     <form lang=\""_s + EscapeText(name.Lang) + u"\"><text>"_s +
                             EscapeText(name.DisplayName) + u"</text></form>"_s;
        lines << u"    </label>"_s;
    }
    lines << u"   </range-element>"_s;
    // The tree owns its sub-categories, so it has no cycles to guard against.
    for (int i = 0; i < category.Count(); ++i)
        WriteCategory(*category.Items(i), id, lines);
}

QString TWdKovaDocumentWriter::LangAttribute(const TWdWritingSystem* language) const {
    // A missing language is written as English, so the attribute is present in every case.
    if (!language)
        return u"lang=\"en\""_s;
    const QString code = language->GetCode();
    return u"lang=\""_s + WdKova::Escape(code.isEmpty() ? language->GetOutputName() : code) + u'"';
}

QString TWdKovaDocumentWriter::VernacularLang() const {
    return LangAttribute(Dictionary()->Language());
}

bool WriteKovaFile(TWdDictionary& dictionary, const QString& file, TWdProgress* progress,
                   QStringList* errors) {
    // The settings are declared before the writer and so are destroyed after it, which keeps the
    // pointer given to the writer valid for its whole life.
    TWdDocumentWriterSettings settings;
    settings.SetKovaFileName(file);
    settings.SetDocumentType(TWdDocType::dtKovaXml);
    TWdKovaDocumentWriter writer;
    writer.SetDictionary(&dictionary);
    writer.SetSettings(&settings);
    const bool written = writer.WriteDocument(progress);
    // The caller's list is replaced, also after a successful export.
    if (errors)
        *errors = writer.Errors();
    return written;
}

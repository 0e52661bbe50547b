#include "base/dictProgressU.h"
#include "cli/cliDumpU.h"
#include "core/dictEntryU.h"
#include "document/dictDictionaryU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "testCopies.h"
#include "testSupport.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
bool ExportKova(TWdDictionary& dict, const QString& file) {
    TWdProgress progress;
    return WriteKovaFile(dict, file, &progress);
}

/// Lower-case text without any combining mark, whatever the composition.
QString WithoutMarks(const QString& text) {
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

/// A dump line as both forms can say it, or empty for a line Kova does not carry. What Kova leaves out or
/// says otherwise:
/// - borrowed words, bibliography, etymology, morphology, usage and vernacular glosses are not exported;
/// - a part of speech has no writing system, and stands in the senses only (not beside the headword);
/// - a sense's number is its place; the entries' numbers follow the file, where sub-entries come last;
/// - several glosses of one language come back joined by " ; ";
/// - a relation's target reads "word 2" for "word2": they are compared as the pages show them, without
///   trailing digits and spaces;
/// - "_" in a text comes back as a space; a lexical function's label in small letters;
/// - only the first part of speech of a sense is exported;
/// - glosses and variants are split at ";" into parts (empty parts dropped); a paradigm "Pl: form" comes
///   back as the variant "form";
/// - a relation's target is found by the headword look-up, which may settle on a word that differs in case
///   or accents: targets are compared lower-cased and folded, with a homonym number or without;
/// - semantic domains, like pictures, are compared per top-level entry, whatever their level; in an entry of
///   one sense, the fields written before its gloss come back as the entry's, so there every field is
///   compared whatever its level;
/// - a formatting code |x{text} comes back as the span markup <x>text</x>;
/// - file references use "/" for "\\", and a picture keeps only its file name (what follows ";" is a width);
/// - lexical-function glosses are not exported;
/// - a picture before the first gloss of an entry's only sense comes back as the entry's: pictures are
///   compared per top-level entry, whatever their level;
/// - a variant's text is read as a variant field is, split at "," (or ";"): a variant or paradigm of several
///   forms comes back as one variant per form;
/// - a lexical function is written with its label as the relation type, and the labels "ref", "llcr",
///   "main" and "_component-lexeme" are the types of cross-references: such a function comes back as
///   cross-references to its values;
/// - what stands in an entry's first sense while that sense is still empty is read as the entry's: when the
///   first of several senses has no gloss or definition, its fields before its first example come back
///   beside the headword.
QString Normalised(QString line) {
    static const QRegularExpression dropped(QStringLiteral(
        "^\\s*(morphology|borrowed-word|bibliography|etymology|etymology-gloss|usage|gloss\\[vernacular\\]|"
        "lexfunction-value-gloss)[:\\[]"));
    static const QRegularExpression number(QStringLiteral(" #[0-9]+$"));
    static const QRegularExpression senseNumber(QStringLiteral("^(\\s*sense [0-9]+) \\[.*\\]$"));
    static const QRegularExpression partOfSpeech(QStringLiteral("part-of-speech\\[[^]]*\\]"));
    static const QRegularExpression homonym(
        QStringLiteral("^(\\s*(?:crossref|main-crossref|lexfunction-value|variant): .*?)[0-9 ]+$"));
    static const QRegularExpression target(
        QStringLiteral("^\\s*(?:crossref|main-crossref|lexfunction-value): "));
    static const QRegularExpression function(QStringLiteral("^(\\s*lexfunction: )(.*)$"));
    static const QRegularExpression code(QStringLiteral("\\|([a-z]+)\\{([^}]*)\\}"));
    static const QRegularExpression file(QStringLiteral("^\\s*(picture|sound|file|example-sound):"));
    if (dropped.match(line).hasMatch())
        return {};
    line.remove(number);
    line.replace(senseNumber, QStringLiteral("\\1"));
    line.replace(partOfSpeech, QStringLiteral("part-of-speech"));
    line.replace(QStringLiteral(" ; "), QStringLiteral("; "));
    if (const QRegularExpressionMatch m = homonym.match(line); m.hasMatch())
        line = WithoutMarks(m.captured(1).toLower());
    else if (target.match(line).hasMatch())
        line = WithoutMarks(line.toLower());
    static const QRegularExpression paradigm(QStringLiteral("^(\\s*)paradigm: [^:]*: (.*)$"));
    line.replace(paradigm, QStringLiteral("\\1variant: \\2"));
    static const QRegularExpression parts(QStringLiteral("^(\\s*(?:gloss\\[[^]]*\\]|variant): )(.*)$"));
    if (const QRegularExpressionMatch m = parts.match(line); m.hasMatch()) {
        static const QRegularExpression separator(QStringLiteral("[;,]"));
        const bool variant = line.trimmed().startsWith(QStringLiteral("variant"));
        QStringList pieces;
        for (const QString& piece : variant ? m.captured(2).split(separator) : m.captured(2).split(u';'))
            if (!piece.trimmed().isEmpty())
                pieces << piece.trimmed();
        line = m.captured(1) + pieces.join(QStringLiteral("; "));
    }
    line.replace(u'_', u' ');
    if (const QRegularExpressionMatch m = function.match(line); m.hasMatch())
        line = m.captured(1) + m.captured(2).toLower();
    line.replace(code, QStringLiteral("<\\1>\\2</\\1>"));
    if (file.match(line).hasMatch())
        line.replace(u'\\', u'/');
    if (line.trimmed().startsWith(QStringLiteral("picture: ")))
        line = line.trimmed().section(u';', 0, 0);
    return line;
}

/// A lexical function whose label is a relation type of its own ("ref", "llcr", "main",
/// "_component-lexeme") is written with that type, which reads back as a cross-reference: the type of the
/// relations its values become, or empty.
QString RelationTypeOfFunction(const QString& raw) {
    const QString label = raw.trimmed().toLower();
    if (label == u"lexfunction: ref" || label == u"lexfunction: llcr")
        return QStringLiteral("crossref: ");
    if (label == u"lexfunction: main" || label == u"lexfunction: _component-lexeme")
        return QStringLiteral("main-crossref: ");
    return {};
}

/// When the first of several senses has no gloss or definition, its fields up to its first example,
/// sub-sense or sub-entry move beside the headword, in order (see `Normalised`).
void FirstEmptySenseToEntry(QStringList& entry) {
    const qsizetype first = entry.indexOf(QStringLiteral("  sense 1"));
    if (first < 0)
        return;
    qsizetype end = first + 1;
    while (end < entry.size() && entry[end].startsWith(QStringLiteral("    ")))
        ++end;
    const auto own = [](const QString& line) { return line.size() > 4 && line[4] != u' '; };
    for (qsizetype i = first + 1; i < end; ++i)
        if (own(entry[i]) && (entry[i].startsWith(QStringLiteral("    gloss[")) ||
                              entry[i].startsWith(QStringLiteral("    definition["))))
            return;
    QStringList moved;
    for (qsizetype i = first + 1; i < end && own(entry[i]);) {
        const QString field = entry[i].mid(4);
        if (field.startsWith(QStringLiteral("example")) || field.startsWith(QStringLiteral("subsense")) ||
            field.startsWith(QStringLiteral("entry ")))
            break;
        if (field.startsWith(QStringLiteral("part-of-speech")) ||
            field.startsWith(QStringLiteral("reversal"))) {
            ++i;
            continue;
        }
        moved << QStringLiteral("  ") + field;
        entry.removeAt(i);
        --end;
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        entry.insert(first + i, moved[i]);
}

/// Each top-level entry's lines, normalised, under its first line; records of one name without homonym
/// numbers stand under one key in any order. A part of speech beside a headword is left out.
QMap<QString, QList<QStringList>> EntryBlocks(TWdDictionary& dict) {
    const QStringList lines = DumpEntriesAsText(DumpEntries(dict)).split(u'\n', Qt::SkipEmptyParts);
    QMap<QString, QList<QStringList>> blocks;
    QStringList* block = nullptr;
    bool inSense = false;
    bool senseHasPartOfSpeech = false;
    QString functionAsRelation;
    for (const QString& raw : lines) {
        QString line = Normalised(raw);
        if (line.isEmpty())
            continue;
        if (const QString type = RelationTypeOfFunction(raw); !type.isEmpty()) {
            functionAsRelation = type;
            continue;
        }
        if (line.trimmed().startsWith(QStringLiteral("lexfunction-value: ")) && !functionAsRelation.isEmpty())
            line = line.section(QStringLiteral("lexfunction-value: "), 0, 0) + functionAsRelation +
                   line.section(QStringLiteral("lexfunction-value: "), 1);
        else
            functionAsRelation.clear();
        const QString trimmed = line.trimmed();
        if (line.startsWith(QStringLiteral("entry "))) {
            QList<QStringList>& same = blocks[line];
            same.append(QStringList());
            block = &same.last();
        }
        if (trimmed.startsWith(QStringLiteral("entry ")))
            inSense = false;
        else if (trimmed.startsWith(QStringLiteral("sense "))) {
            inSense = true;
            senseHasPartOfSpeech = false;
        }
        if (trimmed.startsWith(QStringLiteral("part-of-speech"))) {
            if (!inSense || senseHasPartOfSpeech)
                continue;
            senseHasPartOfSpeech = true;
        }
        if (block)
            *block << line;
    }
    // Pictures and semantic domains last, in order, whatever their level; variants joined.
    const auto levelFree = [](const QString& line) {
        return line.trimmed().startsWith(QStringLiteral("picture: ")) ||
               line.trimmed().startsWith(QStringLiteral("semantic-domain: "));
    };
    for (QList<QStringList>& same : blocks)
        for (QStringList& entry : same) {
            const auto senses = std::count_if(entry.begin(), entry.end(), [](const QString& line) {
                return line.startsWith(QStringLiteral("  sense "));
            });
            if (senses == 1) {
                // A variant of several forms comes back as one variant per form.
                QStringList fields;
                for (const QString& line : entry.mid(1)) {
                    if (!line.trimmed().startsWith(QStringLiteral("variant: "))) {
                        fields << line.trimmed();
                        continue;
                    }
                    for (const QString& form : line.trimmed().mid(9).split(QStringLiteral("; ")))
                        fields << QStringLiteral("variant: ") + form;
                }
                fields.sort();
                entry = QStringList{entry.first()} + fields;
                continue;
            }
            FirstEmptySenseToEntry(entry);
            QStringList moved;
            QStringList variants;
            for (const QString& line : entry) {
                if (levelFree(line))
                    moved << line.trimmed();
                if (line.trimmed().startsWith(QStringLiteral("variant: ")))
                    variants << line.trimmed().mid(9);
            }
            entry.removeIf([&](const QString& line) {
                return levelFree(line) || line.trimmed().startsWith(QStringLiteral("variant: "));
            });
            moved.sort();
            entry << moved;
            if (!variants.isEmpty())
                entry << QStringLiteral("variants: ") + variants.join(QStringLiteral("; "));
        }
    for (QList<QStringList>& same : blocks)
        std::sort(same.begin(), same.end(),
                  [](const QStringList& a, const QStringList& b) { return a.join(u'\n') < b.join(u'\n'); });
    return blocks;
}

/// The blocks of `all` that are not in `some`, each counted once per time it is missing.
QList<QStringList> Missing(const QList<QStringList>& all, const QList<QStringList>& some) {
    QHash<QString, int> present;
    for (const QStringList& block : some)
        ++present[block.join(u'\n')];
    QList<QStringList> missing;
    for (const QStringList& block : all) {
        int& count = present[block.join(u'\n')];
        if (count > 0)
            --count;
        else
            missing << block;
    }
    return missing;
}

QString Described(const QStringList& before, const QList<QStringList>& candidates) {
    QStringList lost;
    QStringList gained;
    const QStringList after = candidates.value(0);
    for (const QString& line : before)
        if (!after.contains(line))
            lost << line;
    for (const QString& line : after)
        if (!before.contains(line))
            gained << line;
    return before.value(0) + QStringLiteral("\n  lost: ") + lost.join(u'|') + QStringLiteral("\n  gained: ") +
           gained.join(u'|');
}

void ExpectRoundTrip(const QString& database) {
    TWdDictionary original;
    original.SetDatabaseFileName(database);
    TWdProgress progress;
    ASSERT_TRUE(original.ReadFromFile(progress));
    const QString kova = QFileInfo(database).absolutePath() + QStringLiteral("/export.kova");
    ASSERT_TRUE(ExportKova(original, kova));

    TWdDictionary reopened;
    reopened.SetDatabaseFileName(kova);
    ASSERT_TRUE(reopened.ReadFromFile(progress)) << reopened.Errors().Text().toStdString();
    const QMap<QString, QList<QStringList>> before = EntryBlocks(original);
    const QMap<QString, QList<QStringList>> after = EntryBlocks(reopened);
    QSet<QString> subEntryNames;
    for (const TWdEntry* entry : original.Entries())
        if (!entry->IsMainEntry())
            subEntryNames.insert(entry->Name());
    int differences = 0;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QList<QStringList> back = after.value(it.key());
        const QList<QStringList> lost = Missing(it.value(), back);
        for (const QStringList& block : lost)
            if (++differences <= 3)
                ADD_FAILURE() << Described(block, Missing(back, it.value())).toStdString();
        // Kova has an entry element of its own for every sub-entry too: nothing else may appear.
        const QString name = it.key().mid(6).section(QStringLiteral(" (homonym"), 0, 0);
        if (Missing(back, it.value()).size() > lost.size() && !subEntryNames.contains(name) &&
            ++differences <= 3)
            ADD_FAILURE() << "more entries " << it.key().toStdString();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QString name = it.key().mid(6).section(QStringLiteral(" (homonym"), 0, 0);
        if (!before.contains(it.key()) && !subEntryNames.contains(name) && ++differences <= 3)
            ADD_FAILURE() << "new entry " << it.key().toStdString();
    }
    EXPECT_EQ(differences, 0);

    // A second export repeats every id and GUID.
    const QString again = QFileInfo(database).absolutePath() + QStringLiteral("/again.kova");
    ASSERT_TRUE(ExportKova(original, again));
    EXPECT_EQ(ReadAllBytes(kova), ReadAllBytes(again));
}
} // namespace

TEST(KovaRoundTripTest, TheSampleComesBackTheSame) {
    const auto copy = CopySampleLexicon();
    ExpectRoundTrip(copy->Path(QStringLiteral("sample.db")));
}

class KovaRealLexiconTest : public ::testing::TestWithParam<const char*> {};

// One test per lexicon, so that they run side by side.
TEST_P(KovaRealLexiconTest, ComesBackTheSame) {
    SKIP_WITHOUT_SHARED_DATA();
    const QString name = QString::fromLatin1(GetParam());
    const auto copy = CopySharedLexicon(name.section(u'/', 0, 0));
    ExpectRoundTrip(copy->Path(name.section(u'/', 1)));
}

INSTANTIATE_TEST_SUITE_P(KovaRoundTrip, KovaRealLexiconTest,
                         ::testing::Values("hdi/db.sfm", "teop/db.sfm", "chintang/db.sfm", "kalamang/db.sfm",
                                           "nen/db.sfm", "sanzhi/db.sfm", "tseltal/db.sfm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).section(u'/', 0, 0).toStdString();
                         });

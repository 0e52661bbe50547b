/*
 * Collects the letters that begin the lexicon's words and derives the alphabet from them.
 * BuildAlphabet first has LoadOrBuildWordInitialLetters fill FWordInitialLetters, from a cache
 * file or by a scan of FRecords that may be split among threads, and then sets FAlphabet and
 * FUnusedAlphabet. The records must therefore be loaded beforehand. Both the initials and the
 * unused letters have a cache of their own, which is used only while it is newer than the database
 * and the configuration.
 */
#include "base/classWorkSharesU.h"
#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictIndexesU.h"
#include "core/dictLangTextListU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "text/classAccentFoldingU.h"
#include "text/classAtomicFileU.h"
#include "text/classHashTableU.h"
#include "text/classTextEncodingU.h"
#include "text/dictFormattingCodesU.h"
#include "text/dictWritingSystemU.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}

// --- Letter caches

/// Strictly newer than the database and the configuration: a cache written in the same clock tick as
/// an edit cannot be told apart from one written before it.
bool IsCacheFresh(const QString& cache, const QString& database, const QString& config) {
    const TPlFileSystem& fs = *Platform().FileSystem;
    const qint64 cacheTime = fs.ModifiedTime(cache);
    // A time of 0 counts as no cache. With the database at 1000, a cache at 1000 is refused and
    // one at 1001 is accepted, provided the configuration is older than 1001 too.
    return cacheTime != 0 && cacheTime > fs.ModifiedTime(database) && cacheTime > fs.ModifiedTime(config);
}

// A file that cannot be opened gives the same empty list as a file without letters.
QStringList ReadLetterCache(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = TMzTextEncoding::DecodeWithByteOrderMark(file.readAll());
    // CR LF goes first, so that a Windows line end becomes one break instead of two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList letters = text.split(u'\n');
    // A break at the end of the file leaves an empty string: "a\nb\n" splits into "a", "b" and "".
    letters.removeAll(QString());
    return letters;
}

bool WriteLetterCache(const QString& fileName, const QStringList& letters, QString* error) {
    return SaveLinesAtomically(fileName, letters, TMzTextEncoding::Utf8(), error);
}

/// A share of records is given to a thread only when it is at least this large.
constexpr int kInitialsPerThread = 20000;

/// The first sort letter of the words of records [first, end), each once, in the order they first appear.
QStringList WordInitials(const TWdEntryRecords& records, int first, int end, const TWdWritingSystem* language,
                         bool fromLexicalForm) {
    QStringList initials;
    QSet<QString> seen;
    for (int i = first; i < end; ++i) {
        const TWdEntryRecord* record = records.Items(i);
        QString word = record->RecordName();
        // A record without an entry, or with an empty lexical name, keeps its record name.
        if (fromLexicalForm && record->Entry() && !record->Entry()->LexicalName().isEmpty())
            word = record->Entry()->LexicalName();
        if (language)
            word = language->Sorting().RemoveIgnoreChars(word);
        // A word made up of ignored characters alone has no initial.
        if (word.isEmpty())
            continue;
        // A sort letter can be longer than one character: if "ch" sorts as a letter, the length is
        // 2 and "chai" gives "ch".
        const int length = language ? language->Sorting().SortOrder().GetNumOfCharsInFirstChar(word, 0)
                                    : TMzSimpleSortOrder::LettersLength(word, 1);
        // At least one character is taken, since a length of 0 would yield an empty initial.
        QString initial = word.left(std::max(1, length));
        if (!seen.contains(initial)) {
            // The set takes its copy before the string is moved into the list.
            seen.insert(initial);
            initials << std::move(initial);
        }
    }
    return initials;
}

} // namespace

void TWdDictionary::LoadOrBuildWordInitialLetters() {
    FWordInitialLetters.clear();
    // Where caches may not be written they are not read either, and the name stays empty.
    const bool hasCacheName = MayWriteCaches();
    const QString cache = hasCacheName ? WordInitialFilename() : QString();
    if (hasCacheName && IsCacheFresh(cache, DatabaseFileName(), ConfigFileName()))
        FWordInitialLetters = ReadLetterCache(cache);
    // An empty list from the cache is treated like no cache, and the records are scanned.
    if (!FWordInitialLetters.isEmpty())
        return;
    const TWdWritingSystem* language = Language();
    const bool fromLexicalForm = language && language->AlphaSelect() == TLingAlphaSelect::asLexicalEntryName;
    const int count = FRecords->Count();
    const int threads = ShareThreadCount(count, kInitialsPerThread, ParseThreads());
    // The sort order's look-up tables are made on first use: made here, they are only read by the shares.
    if (threads > 1 && language)
        language->Sorting().PrepareCompare();
    std::mutex sharesDone;
    std::vector<std::pair<int, QStringList>> shares;
    RunInShares(count, threads, [&](int first, int end) {
        // Each share scans with a set of its own and takes the lock only to hand over its result,
        // so an initial can turn up in several shares.
        QStringList initials = WordInitials(*FRecords, first, end, language, fromLexicalForm);
        const std::lock_guard lock(sharesDone);
        shares.emplace_back(first, std::move(initials));
    });
    // Filed share by share, in record order: the table then holds the letters as one pass would have.
    std::sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TMzHashTable letters(1023);
    for (const auto& share : shares)
        for (const QString& initial : share.second)
            letters.Add(0, initial);
    FWordInitialLetters = letters.GetStrings();
    // Stable, so that letters comparing as equal, such as "a" and "A" without a language, keep the
    // order the table gave them.
    std::stable_sort(FWordInitialLetters.begin(), FWordInitialLetters.end(),
                     [language](const QString& a, const QString& b) {
                         if (language)
                             return language->Sorting().Compare(a, b) < 0;
                         return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                     });
    QString error;
    if (hasCacheName)
        CheckCacheWritten(WriteLetterCache(cache, FWordInitialLetters, &error), error);
}

// Without a configured alphabet the letters are taken from the words themselves; with one, the
// configured letters stand and those that begin no word are listed as unused.
void TWdDictionary::BuildAlphabet(TWdProgress* progress) {
    FAlphabet.clear();
    FUnusedAlphabet.clear();
    if (progress)
        progress->SetCaption(Tr("Building alphabet..."));
    LoadOrBuildWordInitialLetters();
    const TWdWritingSystem* language = Language();
    if (!language || language->Alphabet().isEmpty()) {
        // Punctuation that begins words (prefix and suffix hyphens, query marks) is no letter.
        static const QString notLetters = QStringLiteral("-=?`\u2026*");
        for (const QString& initial : std::as_const(FWordInitialLetters)) {
            const QString letter = FoldAccents(language ? language->ToLowerCase(initial)
                                                        : TMzWritingSystemCaseInfo::SystemLowerCase(initial));
            // Comparing with the last letter is enough because the initials are sorted: neighbours
            // "a" and "A" both become "a", and the second is dropped.
            if ((FAlphabet.isEmpty() || letter != FAlphabet.last()) && !notLetters.contains(letter))
                FAlphabet << letter;
        }
        // FUnusedAlphabet stays empty, as these letters were all found in words.
        return;
    }
    FAlphabet = language->Alphabet();
    const bool hasCacheName = MayWriteCaches();
    const QString cache = hasCacheName ? UnusedLettersFilename() : QString();
    // Unlike the initials, an empty cached list is accepted here: it means that no letter is
    // unused.
    if (hasCacheName && IsCacheFresh(cache, DatabaseFileName(), ConfigFileName())) {
        FUnusedAlphabet = ReadLetterCache(cache);
        return;
    }
    const TMzWritingSystemCaseInfo& caseInfo = language->CaseInfo();
    for (const QString& letter : std::as_const(FAlphabet)) {
        // Case is disregarded: with the alphabet a, b, c and the initials "A" and "c", only "b" is
        // unused.
        const bool used =
            std::any_of(FWordInitialLetters.begin(), FWordInitialLetters.end(), [&](const QString& initial) {
                return caseInfo.IsSameLetterOrDifferentCase(initial, letter);
            });
        if (!used)
            FUnusedAlphabet << letter;
    }
    QString error;
    if (hasCacheName)
        CheckCacheWritten(WriteLetterCache(cache, FUnusedAlphabet, &error), error);
}

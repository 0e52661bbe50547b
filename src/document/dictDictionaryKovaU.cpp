/*
 * Loads a Kova XML lexicon into the document and refuses to lock one for editing. LoadKovaLexicon
 * puts its work into a pipeline of named steps that share one parser: the configuration step
 * prepares it, the records step runs it, and the relations step later has it resolve the links it
 * met. Sorting, numbering, indexes and alphabet use the same methods as the other lexicon format.
 */
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictLoadPipelineU.h"
#include "files/dictKovaFileParserU.h"
#include "text/dictWritingSystemU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdDictionary", text);
}

QString KovaRefusal() {
    return Tr("Kova XML lexicons are read only; they cannot be edited.");
}
} // namespace

// For a Kova lexicon FEditLock is never asked, and the refusal text is passed on only if the
// caller gave a place for it.
bool TWdDictionary::Lock(QString* failure) {
    if (IsKova()) {
        if (failure)
            *failure = KovaRefusal();
        return false;
    }
    return FEditLock.Lock(FErrors, failure);
}

TWdEditLockResult TWdDictionary::BeginEditLock(QString* refusal) {
    if (IsKova()) {
        if (refusal)
            *refusal = KovaRefusal();
        // Reported as read only, so a caller can tell this from the results FEditLock gives.
        return TWdEditLockResult::elReadOnly;
    }
    return FEditLock.Begin(FErrors, refusal);
}

// Sets the defaults in memory only; the "configuration file" step writes them out later, if
// writing is allowed.
void TWdDictionary::ApplyKovaFirstTimeDefaults() {
    FSettings->InitialiseFonts();
    // With these characters ignored, a word such as "-ta" is filed under t.
    if (TWdWritingSystem* main = Language())
        main->Sorting().LoadIgnoreChars(u"- ="_s);
    FSettings->Categories().SetCategoryStyle(TWdCategoryStyle::csKovaRange);
    // SortRecords goes by this flag; without it the records would stay in the order in which they
    // were read.
    FSettings->SetIsSortNeeded(true);
}

bool TWdDictionary::LoadKovaLexicon(TWdProgress& progress) {
    using R = TWdLoadStepResult;
    FNeedsSave = false;
    // Declared outside the steps because the lambdas hold it by reference, and the relations step
    // needs it again after the records step.
    TWdKovaFileParser parser(this);
    parser.SetInterfaceLanguage(FInterfaceLanguage);
    TWdLoadPipeline pipeline;
    pipeline.Add(u"configuration"_s, [&] {
        const bool firstTime = IsFirstTimeConfig();
        if (!LoadConfigurationStep(progress))
            return R::lsFailed;
        // The defaults come after LoadConfigurationStep, since that clears the document before it
        // reads anything.
        parser.SetIsFirstTime(firstTime);
        if (firstTime)
            ApplyKovaFirstTimeDefaults();
        return R::lsDone;
    });
    pipeline.Add(u"records"_s, [&] {
        DetermineIndexMode();
        progress.SetCaption(Tr("Reading records..."));
        if (parser.Execute(&progress)) {
            // Written back (by an export) as it was declared.
            if (FSettings->IsUtf8())
                FSource.Encoding = TMzTextEncoding::Utf8();
            return R::lsDone;
        }
        // Half a lexicon must not pass for the whole of it: the document is left empty.
        const TWdKovaXmlError& error = parser.XmlError();
        // The messages gathered so far are copied out and put back, so that clearing the document
        // does not lose them.
        TMzErrors kept;
        kept.Add(FErrors);
        Clear();
        FErrors.Add(kept);
        FErrors.Add(TMzErrorType::erFatal, Tr("Error reading XML file \"%1\": line %2, column %3: %4")
                                               .arg(QDir::toNativeSeparators(DatabaseFileName()))
                                               .arg(error.Line)
                                               .arg(error.Column)
                                               .arg(error.Message));
        return R::lsFailed;
    });
    // The comma expression runs the call and then yields lsDone, so these steps do not stop the
    // load by their result. Numbering has to follow sorting, as the numbers are positions in the
    // sorted order.
    pipeline.Add(u"sorting"_s, [&] { return SortRecords(progress), R::lsDone; });
    pipeline.Add(u"numbering"_s, [&] { return AssignIndexNumbersAndBuildEntryAndSenseLists(), R::lsDone; });
    pipeline.Add(u"relations"_s, [&] { return parser.ResolveRelationLinks(&progress), R::lsDone; });
    pipeline.Add(u"categories"_s, [&] { return AddEntriesToCategories(), R::lsDone; });
    pipeline.Add(u"indexes"_s, [&] { return ReadOrBuildIndexes(&progress), R::lsDone; });
    pipeline.Add(u"configuration file"_s, [&] {
        // An existing configuration is left as it is: the file is written only where there was
        // none.
        if (!IsFirstTimeConfig() || !MayWriteLexiconFiles())
            return R::lsSkipped;
        // Kept when it cannot be written: the lexicon is shown all the same and configured next time.
        if (!WriteConfigFile())
            FErrors.Add(TMzErrorType::erWarning, Tr("The configuration file could not be written: %1")
                                                     .arg(QDir::toNativeSeparators(ConfigFileName())));
        return R::lsDone;
    });
    // Comes after the configuration file is written, because the letter caches count as fresh only
    // if they are newer than that file.
    pipeline.Add(u"alphabet"_s, [&] {
        progress.SetPosition(100);
        BuildAlphabet(&progress);
        return R::lsDone;
    });
    const bool completed = pipeline.Run(&progress, FErrors);
    // Taken before the result is looked at, so a load that failed has its timings too.
    FLoadTimings = pipeline.Timings();
    if (!completed)
        return false;
    progress.SetCaption(Tr("Preparing to display..."));
    return true;
}

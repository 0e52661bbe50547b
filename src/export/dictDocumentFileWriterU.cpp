/*
 * Drives the writing of a dictionary document from settings to finished file, leaving the format's
 * head, tail and line encoding to derived classes. WriteDocument checks its input, opens the
 * output, builds the styles and then collects lines from the head, the body and the tail. During
 * the body, WriteHeadword and EndEntry track the nesting of entries, so that finished lines move
 * to FPending and on to FOutput between main entries. The target file is replaced only when
 * CommitOutput succeeds.
 */
#include "export/dictDocumentFileWriterU.h"

#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictIndexesU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictQtFontEnumeratorU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

double TWdDocumentPageLayout::TextWidth() const {
    return std::max(0.0, PaperWidth - MarginLeft - MarginRight - Gutter);
}

TWdDocumentFileWriter::TWdDocumentFileWriter()
    : FFontEnumerator(&DefaultFontEnumerator()), FUsedFonts(FFontEnumerator) {
}

TWdDocumentFileWriter::~TWdDocumentFileWriter() = default;

void TWdDocumentFileWriter::SetFontEnumerator(const TMzFontEnumerator* enumerator) {
    // Null brings back the default enumerator. FUsedFonts is given the same pointer, so the two
    // must change together.
    FFontEnumerator = enumerator ? enumerator : &DefaultFontEnumerator();
    FUsedFonts.SetEnumerator(FFontEnumerator);
}

// The tables are emptied and filled from both style lists before any index is handed out. The
// styles then receive their positions in the finished tables, so a later change to the tables
// makes those indexes stale.
void TWdDocumentFileWriter::BuildFontAndColorTables() {
    FUsedFonts.Clear();
    FUsedColors.Clear();
    FUsedFonts.BuildFromStyles(ParagraphStyles(), CharacterStyles());
    FUsedColors.BuildFromStyles(ParagraphStyles(), CharacterStyles());
    ParagraphStyles().UpdateFontAndColorIndexes(FUsedFonts, FUsedColors);
    CharacterStyles().UpdateFontAndColorIndexes(FUsedFonts, FUsedColors);
}

TWdDocumentPageLayout TWdDocumentFileWriter::PageLayout() const {
    TWdDocumentPageLayout layout;
    if (!Settings())
        return layout;
    const TMzPageSettings& page = Settings()->PageSettings();
    // Negative, infinite and NaN lengths all become 0.
    auto length = [](double value) { return std::isfinite(value) ? std::max(0.0, value) : 0.0; };
    layout.PaperWidth = length(page.GetPageWidth());
    layout.PaperHeight = length(page.GetPageHeight());
    layout.MarginTop = length(page.MarginTop());
    layout.MarginLeft = length(page.MarginLeft());
    layout.MarginBottom = length(page.MarginBottom());
    layout.MarginRight = length(page.MarginRight());
    layout.Gutter = length(page.GutterMargin());
    layout.MirrorMargins = page.MirrorMargins();
    // Clamping happens while the value is still unsigned, so a huge count becomes 10 and cannot
    // turn negative in the cast; 0 becomes 1.
    layout.Columns = static_cast<int>(std::clamp<quint32>(page.NumColumns(), 1, 10));
    layout.LineBetweenColumns = page.IsLineBetweenColumns();
    return layout;
}

std::pair<QString, QString> TWdDocumentFileWriter::GuideStyleNames() const {
    switch (DisplayMode()) {
    case TWdDisplayMode::dmExportToDocIndex:
        return {u"WD Index Entry"_s, u"WD Index Entry"_s};
    case TWdDisplayMode::dmExportToDocClassified: {
        int topLevel = 0;
        int withSubs = 0;
        if (Dictionary()) {
            TWdCategories& categories = Dictionary()->Categories();
            topLevel = categories.Count();
            for (int i = 0; i < topLevel; ++i)
                if (categories.Items(i)->Count() > 0)
                    ++withSubs;
        }
        // The share must exceed 0.7: 8 of 10 top-level categories with sub-categories is enough, 7
        // of 10 is not. Without categories the division is skipped.
        const bool mostHaveSubs = topLevel > 0 && double(withSubs) / topLevel > 0.7;
        return {u"WD Title"_s, mostHaveSubs ? u"WD Title 2"_s : u"WD Title"_s};
    }
    default:
        return {u"WD Lexical Entry"_s, u"WD Lexical Entry"_s};
    }
}

void TWdDocumentFileWriter::WriteBody(QStringList& lines, TWdProgress* progress) {
    const TWdFieldTypes items = Settings()->ExportDisplayItems();
    switch (DisplayMode()) {
    case TWdDisplayMode::dmExportToDocClassified:
        AddBodyClassifiedLexEntries(lines, items, progress);
        break;
    case TWdDisplayMode::dmExportToDocIndex: {
        TWdWritingSystem* language = Settings()->IndexLanguage();
        const TWdIndexes& indexes = Dictionary()->Indexes();
        // With no index language in the settings, the first language index of the dictionary
        // supplies it. The language stays null if there is none.
        for (int i = 0; !language && i < indexes.Count(); ++i)
            if (indexes.Items(i)->IndexType() == TWdIndexType::idxLanguage)
                language = indexes.Items(i)->Language();
        AddBodyIndexEntries(lines, language, items, progress);
        break;
    }
    default:
        AddBodyLexEntries(lines, progress, items);
        break;
    }
}

bool TWdDocumentFileWriter::WriteDocument(TWdProgress* progress) {
    ParseAllDeferredFields();
    Errors().clear();
    FWarnings.clear();
    if (!Dictionary() || !Settings()) {
        Errors() << u"There is no lexicon to export"_s;
        return false;
    }
    const QString fileName = Settings()->ExportFileName();
    if (fileName.isEmpty()) {
        Errors() << u"No file name was given for the document"_s;
        return false;
    }
    // Any other display mode is switched to the lexicon mode, and the writer keeps that mode
    // afterwards.
    if (!IsDocumentMode(DisplayMode()))
        SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    SetRemembersSoundFiles(true);
    if (!OpenOutput(fileName))
        return false;
    // The styles must be ready before the head, which contains the style sheet. The depth is reset
    // so that a count left by an earlier run cannot hold back the flushing of entries.
    BuildStyles(DisplayMode());
    QStringList lines;
    FEntryDepth = 0;
    WriteDocumentHead(lines);
    WriteBody(lines, progress);
    WriteDocumentTail(lines);
    if (progress)
        progress->SetCaption(u"Saving document..."_s);
    WriteOutputLines(lines);
    if (!CommitOutput(fileName))
        return false;
    if (progress)
        progress->SetPosition(100);
    return true;
}

QString TWdDocumentFileWriter::WriteHeadword(TWdLinkList* links, TWdEntry* entry) {
    // A subentry raises the depth again inside its main entry. A main entry with one subentry goes
    // 1, 2, then back to 1 and 0 through EndEntry, and only the 0 sends the lines out.
    ++FEntryDepth;
    return TWdMultipleEntryDocumentWriter::WriteHeadword(links, entry);
}

void TWdDocumentFileWriter::EndEntry(QStringList& lines) {
    if (FEntryDepth > 0 && --FEntryDepth == 0)
        WriteOutputLines(lines);
}

bool TWdDocumentFileWriter::OpenOutput(const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        Errors() << u"Could not create the folder \""_s + QDir::toNativeSeparators(folder) + u'"';
        return false;
    }
    FPending.clear();
    // QSaveFile writes to a temporary file, so an existing document stays untouched until commit.
    FOutput = std::make_unique<QSaveFile>(fileName);
    if (!FOutput->open(QIODevice::WriteOnly)) {
        Errors() << u"Could not write document \""_s + QDir::toNativeSeparators(fileName) + u"\": "_s +
                        FOutput->errorString();
        FOutput.reset();
        return false;
    }
    return true;
}

void TWdDocumentFileWriter::WriteOutputLines(QStringList& lines) {
    if (!FOutput)
        return;
    for (const QString& line : std::as_const(lines)) {
        FPending += EncodeLine(line);
        FPending += "\r\n";
    }
    // The lines are dropped at once, but their encoded bytes wait in FPending until at least 65536
    // have gathered, which keeps the number of writes low.
    lines.clear();
    if (FPending.size() >= (1 << 16)) {
        FOutput->write(FPending);
        FPending.clear();
    }
}

bool TWdDocumentFileWriter::CommitOutput(const QString& fileName) {
    // The remainder below the 64 KiB threshold is written here; without this the end of the
    // document would be lost. FOutput must be open. The result of write is not looked at because
    // commit fails after an earlier write error.
    FOutput->write(FPending);
    FPending.clear();
    const bool committed = FOutput->commit();
    if (!committed)
        Errors() << u"Could not write document \""_s + QDir::toNativeSeparators(fileName) + u"\": "_s +
                        FOutput->errorString();
    FOutput.reset();
    return committed;
}

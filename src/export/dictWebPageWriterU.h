#pragma once

#include "export/dictMultipleEntryDocumentWriterU.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTemporaryDir;
class TWdEntryNameIndex;
class TWdWebSearchIndex;

/// The lexicon as a folder of static pages that a browser opens from a server or straight from a folder:
/// one page per letter of the alphabet and, framed, a title menu, index pages per gloss language and a
/// category tree; every site also gets a search page over an index written beside the pages. The entry
/// layout is the multi-entry writer's. Everything goes into `OutputFolder()` and nowhere else; every page
/// is UTF-8 and says so. The site's front page, index.htm, is written last, only when everything else
/// was: a cancelled or failed export leaves none.
class TWdWebPageWriter : public TWdMultipleEntryDocumentWriter {
public:
    TWdWebPageWriter();
    ~TWdWebPageWriter() override;

    /// The whole export in the settings' display mode (framed unless frameless). False, with the reasons
    /// in Errors, when it was cancelled or something could not be written.
    bool WriteWebPage(TWdProgress* progress, TWdFieldTypes displayItems);
    /// WriteWebPage with the settings' ExportDisplayItems.
    bool WriteDocument(TWdProgress* progress) override;

    /// WebExportDir joined with WebExportName made one safe folder name; empty without a folder.
    QString OutputFolder() const;
    /// The folder name of an index language's pages: "index-" + its output name, lower case and safe,
    /// distinct from the other languages' (valid after an export).
    QString IndexFolderName(const TWdWritingSystem* language) const;
    /// Whether the category pages (and the menu's Categories cell) are written.
    bool WritesCategoryPages() const;
    /// Problems that did not stop the export (a picture that could not be narrowed).
    const QStringList& Warnings() const { return FWarnings; }

    QString StartEntryLinkTo(const QString& word, int entryIndex, bool withGlossTitle, const QString& target,
                             const QString& pathPrefix) override;
    QString BuildPicturesOutput(TWdWriterInfo& info, const TWdPictureFields& pictureFields) override;
    QString HeadwordSeparator() override;
    QString WriteAudioLink(const QString& soundFile) override;

private:
    struct TIndexFolder {
        TWdWritingSystem* Language = nullptr;
        QString Folder;
    };

    bool IsCancelled() const;
    bool Framed() const;
    /// Saves a page (UTF-8) under the output folder; a failure goes to Errors.
    bool SavePage(const QString& relativePath, const QStringList& lines);
    bool SaveBytes(const QString& relativePath, const QByteArray& bytes);
    bool CreateFolders();
    void WriteResources();
    /// Files every displayed entry under its letter page, and every entry (subentries by their main
    /// entry) under the page that shows it.
    void PlanLexiconPages();
    void PlanIndexFolders();
    QString PageName(int letter) const;
    /// The page ("01") an entry is shown on.
    QString EntryPage(int entryIndex) const;
    /// The page of a word by its first letter, for an entry that is on no page.
    int LetterPageOfName(const QString& name) const;

    // Page parts.
    QStringList DocumentStart() const;
    QStringList CommonHead(const QString& title, const QString& up) const;
    QString EscapedPlain(const QString& text);
    QString SearchForm(const QString& searchPage, const QString& navigate) const;
    QString LanguageName() const;
    QString LanguageName(const TWdWritingSystem* ws) const;

    // Page kinds.
    void WriteLexiconPages(TWdProgress* progress, TWdFieldTypes displayItems);
    void WriteLexiconPage(int letter, TWdFieldTypes displayItems);
    void AddToSearchIndex(const QString& page, TWdEntry* entry);
    /// Notes the main entries that category pages show, so their lexicon pages' writing is kept for them.
    void PlanCategoryEntries(TWdFieldTypes displayItems);
    /// An entry of a category page: as kept from its lexicon page, else written anew.
    void WriteCategoryEntry(QStringList& lines, TWdEntry* entry, TWdFieldTypes displayItems);
    void WriteLexiconFrameset();
    void WriteIndexPages(const TIndexFolder& index, TWdProgress* progress);
    void WriteCategoryPages(TWdProgress* progress, TWdFieldTypes displayItems);
    void WriteCategoryPage(const QString& fileName, TWdCategory* category, TWdFieldTypes displayItems);
    void WriteTitlePage();
    void WriteSearchPage();
    void WriteFrontPage();

    QString FRoot;
    QStringList FWarnings;
    QStringList FAlphabet;
    std::vector<std::vector<int>> FRecordsByLetter;
    QHash<int, int> FEntryLetter;
    std::vector<TIndexFolder> FIndexFolders;
    /// Category → its page file name.
    QHash<const TWdCategory*, QString> FCategoryPages;
    std::unique_ptr<TWdWebSearchIndex> FSearchIndex;
    std::unique_ptr<TWdEntryNameIndex> FNameIndex;
    std::unique_ptr<QTemporaryDir> FTempFolder;
    QSet<const TWdEntry*> FInCategories;
    QHash<const TWdEntry*, QString> FEntryCache;
    qsizetype FEntryCacheBytes = 0;
    /// Pictures already narrowed into the pictures folder.
    QSet<QString> FNarrowed;
    QString FGenerated;
    TWdProgress* FProgress = nullptr;
};

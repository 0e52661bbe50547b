#pragma once

#include "render/dictDocumentWriterU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_set>
#include <vector>

class TWdCategory;
class TWdProgress;
class TWdDictionary;
class TWdEntryNameIndex;
class TWdExamples;
class TWdFieldObjects;
class TWdKovaIds;
class TWdMultiformField;
class TWdRelation;
class TWdSenses;
class TWdWritingSystem;

/// Writes the whole open lexicon as one Kova XML file (Settings()->KovaFileName()): a header with the
/// dialect and semantic-domain ranges, every record's entry with its senses and fields, then every
/// sub-entry met on the way as an entry of its own. Uses no styles and no entry layout, and writes every
/// field whatever the display items say.
class TWdKovaDocumentWriter final : public TWdDocumentWriter {
public:
    TWdKovaDocumentWriter();
    ~TWdKovaDocumentWriter() override;

    int OutputKind() const override { return 4; }
    /// Text inside a <text> element: formatting codes and i/b/u tags as spans, other tag pairs dropped,
    /// everything else escaped.
    QString FormatText(const QString& text) override;
    /// Any other value (attributes, forms written as stored): escaped.
    QString EscapeText(const QString& text) override;
    /// True when the file was written. False when the progress was cancelled (no file is written, an
    /// earlier one stays) or the file could not be written (Errors() says why; an earlier one stays).
    bool WriteDocument(TWdProgress* progress) override;

private:
    /// The lines of one entry being written, and the lines its senses defer to after the last of them.
    struct TEntryLines {
        QStringList* Lines;
        QStringList Deferred;
    };

    bool WriteLines(TWdProgress& progress, QStringList& lines);
    void WriteHeader(QStringList& lines);
    void WriteDialectRange(QStringList& lines);
    void WriteCategory(const TWdCategory& category, const QString& parentId, QStringList& lines);
    void WriteEntry(TWdEntry& entry, QStringList& lines);
    void WriteSenses(const TWdSenses& senses, const QString& element, const QString& indent, TEntryLines& out,
                     std::unordered_set<const TWdSense*>& ancestors);
    void WriteSenseTexts(const TWdSense& sense, const QString& indent, QStringList& lines);
    /// `deferred` null writes paradigms, pronunciations and variants in place.
    void WriteFields(const TWdFieldObjects* fields, const QString& indent, QStringList& lines,
                     QStringList* deferred);
    void WriteField(const TWdFieldObject& field, const QString& indent, QStringList& lines,
                    QStringList& deferred);
    void WriteDeferredField(const TWdFieldObject& field, const QString& indent, QStringList& lines);
    void WriteExamples(const TWdExamples& examples, QStringList& lines);
    void WriteForms(const TWdMultiformField& field, const QString& element, const QString& type,
                    const QString& indent, QStringList& lines);
    /// Queues a sub-entry to be written at the end, once, unless it is a record's own entry (written
    /// anyway) or already queued.
    void CollectSubEntry(TWdEntry* entry);

    QString LangAttribute(const TWdWritingSystem* language) const;
    QString VernacularLang() const;
    QString TargetId(const TWdRelation& relation);
    static QString CategoryId(const TWdCategory& category);

    std::unique_ptr<TWdKovaIds> FIds;
    /// Sub-entries met while writing, borrowed, in the order met.
    std::vector<TWdEntry*> FSubEntries;
    std::unordered_set<const TWdEntry*> FCollected;
    /// Where relation targets are looked up while a document is written.
    std::unique_ptr<TWdEntryNameIndex> FNames;
};

/// Writes the whole lexicon to `file` as Kova XML on the calling thread, with the settings an export uses;
/// false (with the writer's messages in `errors`) when cancelled or not written.
bool WriteKovaFile(TWdDictionary& dictionary, const QString& file, TWdProgress* progress,
                   QStringList* errors = nullptr);

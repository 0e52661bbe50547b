#pragma once

#include "core/dictFieldTypesU.h"
#include "render/dictDocumentWriterSettingsTypesU.h"

#include <QString>
#include <QStringList>
#include <vector>

class TWdCategory;
class TWdDictionary;
class TWdDocumentWriterSettings;
class TWdEntry;
class TWdFieldObject;
class TWdFormats;
class TWdProgress;
class TWdSense;

/// One target of a page's internal links: a word to look up, optionally with the entry or category it
/// leads to, or a tagged string ("#SOUND#" + file, "#IMAGE#" + file, word + "#SUBENTRY#" + subentry).
struct TWdLinkItem {
    QString Target;
    /// Borrowed; null when the target is a plain word or a tagged string.
    TWdEntry* Entry = nullptr;
    TWdCategory* Category = nullptr;
};

/// The targets of a page's internal links: a link "<a href=\"N\">" leads to item N. Objects are borrowed.
class TWdLinkList {
public:
    /// Appends a target and returns its index.
    int Add(const QString& target, TWdEntry* entry = nullptr);
    int Add(const QString& target, TWdCategory* category);
    int Count() const { return static_cast<int>(FList.size()); }
    const TWdLinkItem& Items(int i) const { return FList[static_cast<size_t>(i)]; }
    const QString& Strings(int i) const { return FList[static_cast<size_t>(i)].Target; }
    void Clear() { FList.clear(); }

private:
    std::vector<TWdLinkItem> FList;
};

/// Which part of an entry the field writers are in.
enum class TWdWriterState { wsBeforeSense, wsInSenseBeforeDef, wsInSenseAfterDef };

/// The context that travels through the writing of one entry. Owns nothing.
class TWdWriterInfo {
public:
    /// Output lines of the page; the caller's list.
    QStringList* Html = nullptr;
    /// Indentation of the current level in centimetres.
    double LeftIndent = 0;
    /// Top margin of the next paragraph; field writers reset it to 0 after writing.
    double TopMargin = 0;
    /// Where internal link targets go; null writes no internal links.
    TWdLinkList* Links = nullptr;
    TWdFieldTypes DisplayItems;
    /// Path prefix of links between exported files.
    QString LexPath;
    /// Whose fields are being written: a sense, else an entry (a main entry or a subentry).
    TWdEntry* ParentEntry = nullptr;
    TWdSense* ParentSense = nullptr;
    /// The field object written just before; null after a sense's glosses.
    const TWdFieldObject* PreviousObject = nullptr;
    bool IsPartOfSpeechAlreadyWritten = false;
    QString Text;
    TWdWriterState State = TWdWriterState::wsBeforeSense;

    /// `LeftIndent`, plus 0.3 while the fields of a sense are written.
    double LeftMargin() const { return LeftIndent + (ParentSense ? 0.3 : 0.0); }
    void Add(const QString& line) { Html->append(line); }
};

/// The root of every writer: the lexicon, the settings and the messages of a run.
class TWdDocumentWriter {
public:
    TWdDocumentWriter() = default;
    virtual ~TWdDocumentWriter() = default;
    TWdDocumentWriter(const TWdDocumentWriter&) = delete;
    TWdDocumentWriter& operator=(const TWdDocumentWriter&) = delete;

    virtual int OutputKind() const = 0;
    virtual QString FormatText(const QString& text);
    virtual QString EscapeText(const QString& text);
    virtual bool WriteDocument(TWdProgress* progress);
    /// The text without inline formatting codes.
    virtual QString RemoveFormatting(const QString& text);

    TWdDictionary* Dictionary() const { return FDictionary; }
    /// Parses the fields a load deferred for every record, on every core, before a whole export walks them
    /// one entry after another.
    void ParseAllDeferredFields() const;
    void SetDictionary(TWdDictionary* dictionary) { FDictionary = dictionary; }
    TWdDocumentWriterSettings* Settings() const { return FSettings; }
    void SetSettings(TWdDocumentWriterSettings* settings) { FSettings = settings; }
    QStringList& Errors() { return FErrors; }
    const QStringList& Errors() const { return FErrors; }

    TWdDisplayMode DisplayMode() const;
    void SetDisplayMode(TWdDisplayMode mode);
    const TWdFormats* Formats() const;

    static QString AddFormat(const QString& text, const QString& code, const QString& startFormat,
                             const QString& endFormat);
    /// Options: 1 the colon form, 2 the bar form, 3 both.
    static QString AddFormatByRegEx(const QString& text, const QString& code, int options,
                                    const QString& startFormat, const QString& endFormat);
    static QString RemoveFormattingCode(const QString& text, const QString& code);
    /// When both "<tag>" and "</tag>" occur, every opening tag becomes start and every closing tag end.
    static QString ReplaceTagPair(const QString& text, const QString& tag, const QString& start,
                                  const QString& end);

private:
    TWdDictionary* FDictionary = nullptr;
    TWdDocumentWriterSettings* FSettings = nullptr;
    QStringList FErrors;
};

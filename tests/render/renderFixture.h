#pragma once

// Shared by the page tests: a lexicon laid out in a temporary folder with the sample configuration and
// media, a page renderer with fixed metrics, and a checker for the markup the writers emit.

#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platMeasureU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictSingleEntryDocumentWriterU.h"
#include "render/dictWriterHtmlTextU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

/// A database with the sample lexicon's configuration (after textual replacements) and its pictures and
/// sounds, in a temporary folder.
class TRenderLexicon {
public:
    explicit TRenderLexicon(const QByteArray& database,
                            const std::vector<std::pair<QString, QString>>& configReplacements = {})
        : TRenderLexicon(database, [&](QString config) {
              for (const auto& [from, to] : configReplacements)
                  config.replace(from, to);
              return config;
          }) {}

    TRenderLexicon(const QByteArray& database, const std::function<QString(QString)>& editConfig) {
        const QString base = FDir.path();
        FPath = QDir(base).filePath(QStringLiteral("pages.db"));
        WriteAllBytes(FPath, database);
        QString config = QString::fromUtf8(ReadAllBytes(SamplesPath(QStringLiteral("sample.wdConfig"))));
        config = editConfig(config);
        WriteAllBytes(QDir(base).filePath(QStringLiteral("pages.wdConfig")), config.toUtf8());
        for (const QString& folder : {QStringLiteral("pictures"), QStringLiteral("sounds")}) {
            QDir().mkpath(QDir(base).filePath(folder));
            const QDir source(SamplesPath(folder));
            for (const QString& name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), QDir(base).filePath(folder + QLatin1Char('/') + name));
        }
        LoadThroughThread(FDictionary, FPath);
    }

    TWdDictionary& Dictionary() { return FDictionary; }
    QString Folder() const { return FDir.path(); }

    /// The main entry of that name and homonym number (0: none), or the first subentry of that name.
    TWdEntry* Find(const QString& name, int homonym = 0) {
        for (TWdEntry* entry : FDictionary.Entries()) {
            if (entry->Name() != name)
                continue;
            const int number =
                entry->ParentRecord() && entry->IsMainEntry() ? entry->ParentRecord()->HomonymIndex() : 0;
            if (!entry->IsMainEntry() || number == homonym)
                return entry;
        }
        return nullptr;
    }

private:
    QTemporaryDir FDir;
    QString FPath;
    TWdDictionary FDictionary;
};

struct TRenderedPage {
    QStringList Lines;
    TWdLinkList Links;
    QString Html() const { return Lines.join(QLatin1Char('\n')); }
};

/// Every optional field type.
inline TWdFieldTypes AllDisplayItems() {
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    return items;
}

/// Renders with fixed metrics and a fixed program folder, so pages do not depend on the machine.
inline std::unique_ptr<TRenderedPage> RenderPage(TWdDictionary& dict, TWdEntry* entry,
                                                 TWdFieldTypes items = AllDisplayItems(), int width = 570,
                                                 const QString& highlight = {}) {
    static const TPlFixedMeasure measure;
    TWdDocumentWriterSettings settings;
    settings.SetControlWidth(width);
    settings.SetHighlightedPhrase(highlight);
    TWdSingleEntryDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    writer.SetMeasure(&measure);
    writer.SetProgramFolder(QStringLiteral("/opt/glossmere"));
    auto page = std::make_unique<TRenderedPage>();
    writer.BuildLexicalEntryPage(page->Lines, entry, page->Links, items);
    return page;
}

/// The page with the temporary folder replaced by "$FOLDER", in file URLs and in plain paths.
inline QString NormalisePaths(QString text, const QString& folder) {
    text.replace(WdHtml::FileUrl(folder), QStringLiteral("$FOLDER"));
    text.replace(folder, QStringLiteral("$FOLDER"));
    return text;
}

/// Checks the markup of a page: every tag is well formed and closed in order (br, hr, img and meta are
/// empty elements), attribute quotes pair up, no "<" or ">" stands alone in text, every "&" starts a
/// known character reference, and no noncharacter is left. Returns the first problem, or empty.
inline QString CheckMarkup(const QString& html) {
    static const QStringList voids{QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("img"),
                                   QStringLiteral("meta")};
    static const QStringList named{QStringLiteral("amp"), QStringLiteral("lt"), QStringLiteral("gt"),
                                   QStringLiteral("quot")};
    QStringList stack;
    qsizetype i = 0;
    auto where = [&](qsizetype at) {
        return QStringLiteral(" at ") + QString::number(at) + QStringLiteral(": ") + html.mid(at, 60);
    };
    while (i < html.size()) {
        const QChar ch = html[i];
        if (ch.unicode() >= 0xFDD0 && ch.unicode() <= 0xFDEF)
            return QStringLiteral("noncharacter") + where(i);
        if (ch == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            if (close < 0)
                return QStringLiteral("unclosed tag") + where(i);
            QString tag = html.mid(i + 1, close - i - 1);
            if (i == 0 && tag.startsWith(QStringLiteral("!DOCTYPE "))) {
                i = close + 1;
                continue;
            }
            if (tag.contains(u'<'))
                return QStringLiteral("tag inside tag") + where(i);
            const bool closing = tag.startsWith(u'/');
            const bool selfClosing = tag.endsWith(u'/');
            if (closing)
                tag = tag.mid(1);
            qsizetype nameEnd = 0;
            while (nameEnd < tag.size() && tag[nameEnd].isLetterOrNumber() && tag[nameEnd].unicode() < 128)
                ++nameEnd;
            const QString name = tag.left(nameEnd).toLower();
            if (name.isEmpty())
                return QStringLiteral("tag without name") + where(i);
            QChar quote;
            for (qsizetype k = nameEnd; k < tag.size(); ++k) {
                if (quote.isNull() && (tag[k] == u'"' || tag[k] == u'\''))
                    quote = tag[k];
                else if (!quote.isNull() && tag[k] == quote)
                    quote = QChar();
            }
            if (!quote.isNull())
                return QStringLiteral("unpaired attribute quote") + where(i);
            i = close + 1;
            if (voids.contains(name) || selfClosing)
                continue;
            if (closing) {
                if (stack.isEmpty() || stack.back() != name)
                    return QStringLiteral("</") + name + QStringLiteral("> closes ") +
                           (stack.isEmpty() ? QStringLiteral("nothing") : stack.back()) + where(close);
                stack.pop_back();
                continue;
            }
            stack.push_back(name);
            if (name == u"style") {
                const qsizetype end = html.indexOf(QStringLiteral("</style>"), i);
                if (end < 0)
                    return QStringLiteral("unclosed style");
                i = end;
            }
            continue;
        }
        if (ch == u'>')
            return QStringLiteral("stray >") + where(i);
        if (ch == u'&') {
            static const QRegularExpression reference(
                QStringLiteral("&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
            const QRegularExpressionMatch match = reference.match(
                html, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                return QStringLiteral("bare &") + where(i);
            const QString entity = match.captured(1);
            bool known = entity.startsWith(u'#') || named.contains(entity);
            for (int c = 0xA0; c <= 0xFF && !known; ++c)
                known = WdHtml::EntityName(QChar(c)) == entity;
            if (!known)
                return QStringLiteral("unknown entity ") + entity + where(i);
            i = match.capturedEnd(0);
            continue;
        }
        ++i;
    }
    if (!stack.isEmpty())
        return QStringLiteral("unclosed <") + stack.join(QStringLiteral("><")) + u'>';
    return {};
}

/// The numeric hrefs of the page in document order.
inline std::vector<int> InternalHrefs(const QString& html) {
    static const QRegularExpression href(QStringLiteral("<a href=\"([0-9]+)\">"));
    std::vector<int> result;
    for (auto it = href.globalMatch(html); it.hasNext();)
        result.push_back(it.next().captured(1).toInt());
    return result;
}

/// Every link opens right after its target was added, so the hrefs run 0, 1, 2 ... through the list.
inline bool HrefsMatchLinks(const TRenderedPage& page) {
    const std::vector<int> hrefs = InternalHrefs(page.Html());
    if (static_cast<int>(hrefs.size()) != page.Links.Count())
        return false;
    for (size_t k = 0; k < hrefs.size(); ++k)
        if (hrefs[k] != static_cast<int>(k))
            return false;
    return true;
}

/// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

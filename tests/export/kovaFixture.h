#pragma once

// The Kova export's tests: a lexicon loaded from a small database with the sample configuration, a writer
// on it, and the written file read back as a tree of elements.

#include "core/dictEntryU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "exportFixture.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

/// One element of a written file.
struct TKovaNode {
    QString Name;
    std::map<QString, QString> Attributes;
    /// The character data of the element and of everything inside it, in document order.
    QString Content;
    std::vector<std::unique_ptr<TKovaNode>> Children;

    QString Attr(const QString& name) const {
        const auto it = Attributes.find(name);
        return it == Attributes.end() ? QString() : it->second;
    }
    bool Has(const QString& name) const { return Attributes.count(name) > 0; }
    /// Direct children of that name.
    std::vector<const TKovaNode*> All(const QString& name) const {
        std::vector<const TKovaNode*> found;
        for (const auto& child : Children)
            if (child->Name == name)
                found.push_back(child.get());
        return found;
    }
    const TKovaNode* First(const QString& name) const {
        const auto found = All(name);
        return found.empty() ? nullptr : found.front();
    }
    /// Every descendant of that name, in document order.
    void Find(const QString& name, std::vector<const TKovaNode*>& found) const {
        for (const auto& child : Children) {
            if (child->Name == name)
                found.push_back(child.get());
            child->Find(name, found);
        }
    }
    std::vector<const TKovaNode*> Find(const QString& name) const {
        std::vector<const TKovaNode*> found;
        Find(name, found);
        return found;
    }
    /// The text of the element and everything inside it, as a reader shows it.
    const QString& AllText() const { return Content; }
};

/// The file as a tree; null, with the parser's message in `error`, when it is not well-formed.
inline std::unique_ptr<TKovaNode> ParseKova(const QByteArray& bytes, QString* error) {
    QXmlStreamReader reader(bytes);
    auto root = std::make_unique<TKovaNode>();
    std::vector<TKovaNode*> open{root.get()};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<TKovaNode>();
            node->Name = reader.name().toString();
            for (const auto& attribute : reader.attributes())
                node->Attributes[attribute.name().toString()] = attribute.value().toString();
            TKovaNode* raw = node.get();
            open.back()->Children.push_back(std::move(node));
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters()) {
            // Inside <text> every character counts; elsewhere only what is more than layout.
            const bool inText = std::any_of(open.begin(), open.end(),
                                            [](const TKovaNode* node) { return node->Name == u"text"; });
            if (inText || !reader.isWhitespace())
                for (TKovaNode* node : open)
                    node->Content += reader.text();
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString() + QStringLiteral(" at line ") + QString::number(reader.lineNumber());
        return nullptr;
    }
    return root;
}

/// A lexicon and a Kova writer on it, writing into the lexicon's folder.
class TKovaExport {
public:
    explicit TKovaExport(const QByteArray& database) : FLexicon(database) {
        FWriter.SetDictionary(&FLexicon.Dictionary());
        FWriter.SetSettings(&FSettings);
    }
    static QByteArray Fixture() { return ReadAllBytes(TestDataPath(QStringLiteral("export/kova.db"))); }

    TWdDictionary& Dictionary() { return FLexicon.Dictionary(); }
    TExportLexicon& Lexicon() { return FLexicon; }
    TWdKovaDocumentWriter& Writer() { return FWriter; }
    TWdDocumentWriterSettings& Settings() { return FSettings; }
    QString Path(const QString& name = QStringLiteral("out.kova")) const {
        return QDir(FLexicon.Folder()).filePath(name);
    }

    bool Write(const QString& path, TWdProgress* progress = nullptr) {
        FSettings.SetKovaFileName(path);
        return FWriter.WriteDocument(progress);
    }
    /// Writes the file and reads it back; fails the test when either goes wrong.
    std::unique_ptr<TKovaNode> Export() {
        if (!Write(Path())) {
            ADD_FAILURE() << FWriter.Errors().join(u'\n').toStdString();
            return nullptr;
        }
        QString error;
        auto root = ParseKova(ReadAllBytes(Path()), &error);
        EXPECT_TRUE(root) << error.toStdString();
        return root;
    }

private:
    TExportLexicon FLexicon;
    TWdDocumentWriterSettings FSettings;
    TWdKovaDocumentWriter FWriter;
};

/// The entries of a written file whose lexical form is `form`, in file order.
inline std::vector<const TKovaNode*> EntriesNamed(const TKovaNode& root, const QString& form) {
    std::vector<const TKovaNode*> found;
    for (const TKovaNode* entry : root.Find(QStringLiteral("entry"))) {
        const TKovaNode* unit = entry->First(QStringLiteral("lexical-unit"));
        if (unit && unit->AllText() == form)
            found.push_back(entry);
    }
    return found;
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

/// One GNU message catalogue (".mo"): the translations of the interface texts into one language. Reads
/// both byte orders; the hash table some catalogues carry is not needed, since every text is read into a
/// table of our own. Of plural forms only the first (singular) one is kept. Texts are UTF-8.
class TMzMoCatalog {
public:
    /// False, with ErrorString set and the catalogue left empty, when the file cannot be read or is no
    /// well-formed catalogue.
    bool LoadFromFile(const QString& fileName);
    bool LoadFromData(const QByteArray& data);
    void Clear();

    const QString& ErrorString() const { return FError; }
    /// The number of translated texts, the header not counted.
    int Count() const { return static_cast<int>(FTexts.size()); }
    /// The translation of `msgid` ("context\x04text" for a text with a context); nothing when the
    /// catalogue has none, or only an empty one.
    std::optional<QString> Lookup(const QString& msgid) const;
    /// The translation, or `text` itself when there is none.
    QString Translate(const QString& text) const;
    /// The catalogue's header (the translation of the empty text): "Content-Type: ...", "Language: ...".
    const QString& Header() const { return FHeader; }

private:
    bool Fail(const QString& error);

    QHash<QString, QString> FTexts;
    QString FHeader;
    QString FError;
};

#pragma once

#include <QByteArray>
#include <QtEndian>
#include <utility>
#include <vector>

/// Writes a GNU message catalogue the way msgfmt lays it out: header, the two string tables, an optional
/// hash table, then the strings with their terminating NULs. Plural forms and contexts go in the texts
/// themselves ("one\0many", "context\x04text").
inline QByteArray MakeMoCatalog(const std::vector<std::pair<QByteArray, QByteArray>>& texts,
                                bool bigEndian = false, quint32 hashSize = 0, quint32 revision = 0) {
    const auto word = [bigEndian](QByteArray& out, quint32 value) {
        char bytes[4];
        if (bigEndian)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    const quint32 count = quint32(texts.size());
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    const quint32 hashOffset = translations + 8 * count;
    quint32 stringOffset = hashOffset + 4 * hashSize;
    QByteArray header, tables, strings;
    word(header, 0x950412de);
    word(header, revision);
    word(header, count);
    word(header, originals);
    word(header, translations);
    word(header, hashSize);
    word(header, hashOffset);
    QByteArray translationTable;
    for (const auto& [original, translation] : texts) {
        word(tables, quint32(original.size()));
        word(tables, stringOffset);
        strings += original + '\0';
        stringOffset += quint32(original.size()) + 1;
    }
    for (const auto& [original, translation] : texts) {
        word(translationTable, quint32(translation.size()));
        word(translationTable, stringOffset);
        strings += translation + '\0';
        stringOffset += quint32(translation.size()) + 1;
    }
    // Our reader never looks at the hash table, so empty slots serve.
    QByteArray hash(int(4 * hashSize), '\0');
    return header + tables + translationTable + hash + strings;
}

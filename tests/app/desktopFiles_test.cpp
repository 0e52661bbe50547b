/*
 * Checks that the files which announce the program to a desktop agree with each other. The desktop
 * entry and the file type package are read into maps, and the types offered by the one must be
 * just those defined by the other, so a new type has to go into both. The icon is only checked for
 * being well-formed XML with the expected root and view box.
 */
#include "testSupport.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QString DesktopFile(const QString& name) {
    return SamplesPath(u"../desktop/"_s + name);
}

/// The keys of the [Desktop Entry] group.
QMap<QString, QString> ReadDesktopEntry(const QString& fileName) {
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(ReadAllBytes(fileName)).split(u'\n')) {
        // A group header switches collecting on or off, so keys of other groups are passed over.
        // The value runs from the first "=" to the end of the line: "A=b=c" gives "b=c".
        if (line.startsWith(u'['))
            inEntry = line == "[Desktop Entry]"_L1;
        else if (inEntry && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

/// The file types of a shared-mime-info package with their glob patterns.
QMap<QString, QStringList> ReadMimeTypes(const QString& fileName) {
    QMap<QString, QStringList> types;
    QXmlStreamReader xml(ReadAllBytes(fileName));
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A glob belongs to the mime-type element opened last, so that type is kept from one
        // element to the next.
        if (xml.name() == "mime-type"_L1)
            current = xml.attributes().value("type"_L1).toString();
        else if (xml.name() == "glob"_L1)
            types[current] << xml.attributes().value("pattern"_L1).toString();
    }
    // Broken XML ends the loop as well, with the types read so far, so the error has to be asked
    // for.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return types;
}
} // namespace

TEST(DesktopFiles, EntryStartsTheProgramWithTheFileAndOffersItForOurFileTypes) {
    const QMap<QString, QString> entry = ReadDesktopEntry(DesktopFile(u"glossmere.desktop"_s));
    EXPECT_EQ(entry.value(u"Exec"_s), u"glossmere %f"_s);
    EXPECT_EQ(entry.value(u"Type"_s), u"Application"_s);
    EXPECT_EQ(entry.value(u"Icon"_s), u"glossmere"_s);

    const QMap<QString, QStringList> types = ReadMimeTypes(DesktopFile(u"glossmere-mime.xml"_s));
    EXPECT_EQ(types.value(u"application/x-glossmere-config"_s), QStringList{u"*.wdConfig"_s});
    QStringList kovaGlobs;
    for (auto it = types.begin(); it != types.end(); ++it)
        if (it.key() != "application/x-glossmere-config"_L1)
            kovaGlobs << it.value();
    kovaGlobs.sort();
    EXPECT_EQ(kovaGlobs, (QStringList{u"*.kova"_s, u"*.pkova"_s}));

    // Every type the package defines is one the entry opens, and no other.
    const QStringList offered = entry.value(u"MimeType"_s).split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()), QSet<QString>(types.keyBegin(), types.keyEnd()));
}

TEST(DesktopFiles, IconIsAScalableSvg) {
    QXmlStreamReader xml(ReadAllBytes(DesktopFile(u"glossmere.svg"_s)));
    ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
    EXPECT_EQ(xml.name(), "svg"_L1);
    EXPECT_EQ(xml.attributes().value("viewBox"_L1), "0 0 128 128"_L1);
    // Only the root has been read up to here; an error further down shows after reading on to the
    // end.
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

/*
 * Checks the splitting of marker-prefixed text into records and fields, from string lists and from
 * files, and the look-ups on the result. The first marker given to TSFMRecords opens a record, and
 * an optional second one closes it. FieldList and Names flatten the result to string lists, so
 * that one comparison covers number, order and contents. The last test uses the same loader to
 * check that the sample lexicon's media files and cross-references exist.
 */
#include "files/dictSfmRecordsU.h"
#include "testSupport.h"
#include "text/classTextEncodingU.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Markers and contents of a record's fields as "marker=contents", for one comparison per record.
QStringList FieldList(const TSFMRecord& record) {
    QStringList fields;
    for (int i = 0; i < record.Fields().Count(); ++i)
        fields << record.Fields()[i]->Marker() + u'=' + record.Fields()[i]->Contents();
    return fields;
}

QStringList Names(const TSFMRecords& records) {
    QStringList names;
    for (int i = 0; i < records.Count(); ++i)
        names << records[i]->RecName();
    return names;
}

} // namespace

TEST(SfmRecordsTest, SplitsRecordsAndFieldsAndJoinsContinuationLines) {
    TSFMRecords records(u"lx"_s);
    // The two lines before the first \lx belong to no record and are dropped. Start markers are
    // compared whole and by case, so \lxa and \LX become ordinary fields.
    records.LoadFromStrings({
        u"\\_sh v3.0  400  QRV"_s,
        u"\\ge before any record"_s,
        u"\\lx  ba  "_s,
        u"  second line of the name"_s,
        u"\\ge big"_s,
        u"  and"_s,
        u""_s,
        u"heavy"_s,
        u"\\ps\tn "_s,
        u"\\nt"_s,
        u"\\lxa is a field, not a record"_s,
        u"\\LX not a record either"_s,
        u"\\lx"_s,
        u"\\ge nameless"_s,
    });

    ASSERT_EQ(records.Count(), 2);
    // A continuation line extends the record name just as it extends a field. A bare \lx does open
    // a record here, with an empty name.
    EXPECT_EQ(Names(records), (QStringList{u"ba second line of the name"_s, u""_s}));
    // A space ends a marker but a tab does not: "\ps", tab, "n" becomes one marker with empty
    // contents. \nt without text is kept as an empty field.
    EXPECT_EQ(FieldList(*records[0]),
              (QStringList{u"ge=big and heavy"_s, u"ps\tn="_s, u"nt="_s, u"lxa=is a field, not a record"_s,
                           u"LX=not a record either"_s}));
    EXPECT_EQ(FieldList(*records[1]), QStringList{u"ge=nameless"_s});

    // Loading again replaces, it does not append.
    records.LoadFromStrings({u"\\lx one"_s});
    EXPECT_EQ(Names(records), QStringList{u"one"_s});
}

TEST(SfmRecordsTest, TrimsControlCharactersButKeepsNoBreakSpace) {
    TSFMRecords records(u"lx"_s);
    // QString::trimmed() could not stand in for this trimming: it would also strip the no-break
    // spaces, and would leave U+0001 at the end of the name.
    records.LoadFromStrings({u"\\lx \tname\x01"_s, u"\\ge \u00A0big\u00A0 \t"_s});
    ASSERT_EQ(records.Count(), 1);
    EXPECT_EQ(records[0]->RecName(), u"name"_s);
    EXPECT_EQ(records[0]->Fields().GetFieldValue(u"ge"_s), u"\u00A0big\u00A0"_s);
}

TEST(SfmRecordsTest, EndMarkerClosesRecordUntilTheNextStart) {
    TSFMRecords records(u"+mkr"_s, u"-mkr"_s);
    // The end marker matches in either case, since \-MKR closes a record declared with "-mkr".
    // Fields and continuation lines after it are dropped until the next \+mkr, so "skipped
    // continuation" is not joined to "Gloss" either.
    records.LoadFromStrings({
        u"\\+mkr ge"_s,
        u"\\nam Gloss"_s,
        u"\\-MKR"_s,
        u"\\nam skipped"_s,
        u"skipped continuation"_s,
        u"\\+mkr gr"_s,
        u"\\nam Glosa"_s,
    });
    ASSERT_EQ(records.Count(), 2);
    EXPECT_EQ(FieldList(*records[0]), QStringList{u"nam=Gloss"_s});
    EXPECT_EQ(FieldList(*records[1]), QStringList{u"nam=Glosa"_s});
}

TEST(SfmRecordsTest, LookUpsCompareExactly) {
    TSFMRecords records(u"lx"_s);
    records.LoadFromStrings({u"\\lx Ba"_s, u"\\ge one"_s, u"\\ge two"_s, u"\\lx ba"_s, u"\\lx ba"_s});

    // Two records are named "ba", and the first of them, at index 1, is returned.
    EXPECT_EQ(records.FindRecord(u"ba"_s), records[1]);
    EXPECT_EQ(records.FindRecord(u"BA"_s), nullptr);

    TSFMRecord& record = *records[0];
    EXPECT_TRUE(record.FieldExists(u"ge"_s));
    EXPECT_FALSE(record.FieldExists(u"GE"_s));
    EXPECT_EQ(record.Fields().GetFieldValue(u"ge"_s), u"one"_s);
    // A marker that is not there reads as an empty string, so FieldExists is needed to tell a
    // missing field from an empty one.
    EXPECT_EQ(record.Fields().GetFieldValue(u"GE"_s), QString());

    record.Fields().ChangeFieldValue(u"ge"_s, u"first"_s);
    record.Fields().ChangeFieldValue(u"ps"_s, u"n"_s);
    // A change reaches the first field of that marker and leaves the second \ge alone. Changing
    // \ps, which the record lacks, adds no field.
    EXPECT_EQ(FieldList(record), (QStringList{u"ge=first"_s, u"ge=two"_s}));
}

TEST(SfmRecordsTest, LoadFromFileReadsSettingsFileInSystemCodePage) {
    TSFMRecords records(u"+mkr"_s, u"-mkr"_s);
    ASSERT_TRUE(records.LoadFromFile(TestDataPath(u"sfmrecords/markers.typ"_s)));

    EXPECT_EQ(Names(records), (QStringList{u"ge"_s, u"gr"_s, u"lx"_s}));
    EXPECT_EQ(records.FindRecord(u"ge"_s)->Fields().GetFieldValue(u"desc"_s),
              u"The English meaning, kept short."_s);
    // The end marker closes the record without being stored as one of its fields.
    EXPECT_FALSE(records.FindRecord(u"ge"_s)->FieldExists(u"-mkr"_s));
    // The ñ shows whether the bytes were decoded with the right encoding; plain ASCII values would
    // survive a wrong choice.
    EXPECT_EQ(records.FindRecord(u"gr"_s)->Fields().GetFieldValue(u"nam"_s), u"Glosa (español)"_s);
    EXPECT_EQ(records.FindRecord(u"lx"_s)->Fields().GetFieldValue(u"next"_s), u"ps"_s);
}

TEST(SfmRecordsTest, LoadFromFileHonoursByteOrderMarkAndLineEnds) {
    struct TCase {
        const char* name;
        QByteArray bytes;
    };
    // CR, LF and CRLF each end one line of this text, so it holds one record with two fields. The
    // letter ŋ lies outside Latin-1, so a wrong decoding would show in the name.
    const QString text = u"\\lx ŋöba\r\\ge tree\n\\gr árbol\r\n"_s;
    const TCase cases[] = {
        {"Utf8WithMark", TMzTextEncoding::Utf8().Preamble() + TMzTextEncoding::Utf8().Encode(text)},
        {"Utf16LE", TMzTextEncoding::Utf16LE().Preamble() + TMzTextEncoding::Utf16LE().Encode(text)},
        {"Utf16BE", TMzTextEncoding::Utf16BE().Preamble() + TMzTextEncoding::Utf16BE().Encode(text)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteAllBytes(path, c.bytes));
        TSFMRecords records(u"lx"_s);
        ASSERT_TRUE(records.LoadFromFile(path));
        ASSERT_EQ(records.Count(), 1);
        EXPECT_EQ(records[0]->RecName(), u"ŋöba"_s);
        EXPECT_EQ(FieldList(*records[0]), (QStringList{u"ge=tree"_s, u"gr=árbol"_s}));
    }
}

TEST(SfmRecordsTest, LoadFromFileFailsForMissingFileAndEmptiesTheList) {
    TSFMRecords records(u"lx"_s);
    // Something is loaded first, so that a failed load is seen to clear the list and not to leave
    // the old records in it.
    records.LoadFromStrings({u"\\lx old"_s});
    EXPECT_FALSE(records.LoadFromFile(TestDataPath(u"sfmrecords/no-such-file.typ"_s)));
    EXPECT_EQ(records.Count(), 0);
}

// The bundled sample is what new users open first: its media and cross-references must resolve.
TEST(SfmRecordsTest, SampleLexiconIsWellFormedAndItsReferencesResolve) {
    const QByteArray bytes = ReadAllBytes(SamplesPath(u"sample.db"_s));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith("\\_sh v3.0  400  QRV\r\n\\_DateStampHasFourDigitYear\r\n\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString text = QString::fromUtf8(bytes);
    // Decoding puts U+FFFD in place of invalid bytes, so encoding the text again gives the same
    // bytes only if they were valid UTF-8.
    ASSERT_EQ(text.toUtf8(), bytes) << "not valid UTF-8";

    TSFMRecords records(u"lx"_s);
    records.LoadFromStrings(text.split(u"\r\n"_s));
    ASSERT_GT(records.Count(), 0);
    // Collected from all records before a reference is checked, because an entry may refer to one
    // further down.
    QSet<QString> headwords;
    for (int i = 0; i < records.Count(); ++i) {
        const QString homonym = records[i]->Fields().GetFieldValue(u"hm"_s);
        // A reference may give the headword alone or with its homonym number: "ba" with \hm 2 is
        // found as "ba" and as "ba2". Without \hm both forms are the same.
        headwords << records[i]->RecName() << records[i]->RecName() + homonym;
    }
    for (int i = 0; i < records.Count(); ++i) {
        const TSFMFields& fields = records[i]->Fields();
        for (int f = 0; f < fields.Count(); ++f) {
            const QString& marker = fields[f]->Marker();
            SCOPED_TRACE(
                (records[i]->RecName() + u" \\"_s + marker + u' ' + fields[f]->Contents()).toStdString());
            // The contents of these two markers are paths relative to the samples folder.
            if (marker == u"pc" || marker == u"sf")
                EXPECT_TRUE(QFile::exists(SamplesPath(fields[f]->Contents())));
            if (marker == u"cf") {
                // One \cf may name several targets: "kona; tama" is looked up as "kona" and
                // "tama", without the space after the semicolon.
                for (const QString& target : fields[f]->Contents().split(u';'))
                    EXPECT_TRUE(headwords.contains(target.trimmed()));
            }
        }
    }
}

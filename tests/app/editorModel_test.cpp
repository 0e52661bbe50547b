/*
 * Drives the editor model of one dictionary record and compares its lines as plain strings after
 * each action. `Loaded` builds a model from a marker rule and a list of lines, `CaretAt` places
 * the caret, and `Strings` reads the result back; many tests then undo their edits to show that
 * the steps reverse exactly. Columns count the text only, so column 0 lies just after the marker.
 * The last test applies seeded random edits to records from the shared data and checks the lines
 * against those remembered for the same undo index.
 */
#include "app/appEditorModelU.h"
#include "testCopies.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

const QStringList Record = {"\\lx kuma", "\\ps n", "\\ge house", "\\de a house of wood", "built on posts"};

// Chains `lx` to `ps` and `ps` to `ge`. A null string for the other markers means that no marker
// is to be proposed.
QString NextAfter(const QString& marker) {
    if (marker == QLatin1String("lx"))
        return QStringLiteral("ps");
    if (marker == QLatin1String("ps"))
        return QStringLiteral("ge");
    return QString();
}

// Returns a new model by value, so edits in one test cannot reach another. The undo store is empty
// at this point, which is why tests may expect `CanUndo` to be false once their own steps are
// undone.
TWdEditorModel Loaded(const QStringList& lines = Record) {
    TWdEditorModel model;
    model.SetNextMarkerRule(NextAfter);
    model.Load(lines);
    return model;
}

QStringList Strings(const TWdEditorModel& model) {
    return model.Lines().ToStrings();
}
/// Lines as one string, which a failure prints readably.
std::string Joined(const QStringList& lines) {
    return lines.join(" | ").toStdString();
}
// A macro rather than a function, so that a failure is reported at the line of the test and a
// message can be streamed after it. An expected list with commas needs parentheses around it, or
// the preprocessor takes it for several arguments.
#define EXPECT_LINES(actual, expected) EXPECT_EQ(Joined(actual), Joined(expected))
// Leaves the calling function on failure, so it can stand only in a function that returns void.
#define ASSERT_LINES(actual, expected) ASSERT_EQ(Joined(actual), Joined(expected))

// Anchor and end are the same position, which makes the selection empty and leaves just a caret.
void CaretAt(TWdEditorModel& model, int line, int col) {
    const int position = model.PositionOf(line, col);
    model.SetSelection(position, position);
}

void UndoTimes(TWdEditorModel& model, int times) {
    for (int i = 0; i < times; ++i)
        model.Undo();
}

} // namespace

TEST(EditorLines, SplitAndJoinMarkerLines) {
    struct Case {
        QString Line, Marker, Text;
    };
    // Covers a marker with text, a marker alone, text alone, a text with a space in it and an
    // empty line. Only the first space separates marker from text: "\\ge two words" gives "ge" and
    // "two words".
    for (const Case& c :
         {Case{"\\lx kuma", "lx", "kuma"}, Case{"\\dt", "dt", ""}, Case{"just text", "", "just text"},
          Case{"\\ge two words", "ge", "two words"}, Case{"", "", ""}}) {
        const TWdEditorLine line = SplitEditorLine(c.Line);
        EXPECT_EQ(line.FMarker, c.Marker) << c.Line.toStdString();
        EXPECT_EQ(line.FText, c.Text) << c.Line.toStdString();
        // Joining must give the same string back. For "\\dt" this also means that no space is
        // added after a marker without text.
        EXPECT_EQ(line.GetMarkerAndText(), c.Line);
    }
}

TEST(EditorLines, ListOperations) {
    TWdEditorLines lines = TWdEditorLines::FromStrings({"\\lx a", "\\ge b", "c", "  ", ""});
    lines.Select(1, 2);
    EXPECT_EQ(lines.GetSelectedCount(), 2);
    EXPECT_EQ(lines.GetFirstSelectedIndex(), 1);
    EXPECT_EQ(lines.GetLastSelectedIndex(), 2);
    EXPECT_EQ(lines.Item(99), nullptr);
    TWdEditorLines copy(lines);
    EXPECT_TRUE(copy.Equals(lines));
    // Deleting from the copy removes "\\ge b" and "c", which shows that the copy took over the
    // selection marks along with the lines.
    copy.DeleteSelectedLines();
    EXPECT_LINES(copy.ToStrings(), QStringList({"\\lx a", "  ", ""}));
    // A line of spaces counts as blank just like an empty one, so both go and one line is left.
    copy.RemoveBlankLinesAtEnd();
    EXPECT_LINES(copy.ToStrings(), QStringList({"\\lx a"}));
    // Index 5 lies past the single line that is left; the call has to cope with that.
    copy.Delete(5);
    copy.UnselectAll();
    EXPECT_EQ(copy.GetFirstSelectedIndex(), -1);
}

TEST(EditorModel, EnterAfterRecordMarkerGivesTheNextMarkerUnlessItFollows) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 0, 4);
    model.Enter(); // \ps already follows
    EXPECT_LINES(Strings(model).mid(0, 3), QStringList({"\\lx kuma", "", "\\ps n"}));
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));

    TWdEditorModel other = Loaded({"\\lx kuma", "\\ge house"});
    CaretAt(other, 0, 4);
    // Here `ge` follows, so the new line gets the proposed `ps` and the caret moves to it.
    other.Enter();
    EXPECT_LINES(Strings(other), (QStringList({"\\lx kuma", "\\ps", "\\ge house"})));
    EXPECT_EQ(other.CurrentLine(), 1);
    // Enter in the middle of a line carries the rest of the text to the new line.
    CaretAt(other, 2, 2);
    other.Enter();
    EXPECT_LINES(Strings(other), (QStringList({"\\lx kuma", "\\ps", "\\ge ho", "use"})));
}

TEST(EditorModel, BackspaceAtLineStartDropsTheMarkerThenJoins) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 2, 0);
    // At column 0 the first Backspace only takes the marker off; the line count stays the same.
    // With the marker gone, the second one joins "house" to "n" on the line above, and the caret
    // stands where the two texts meet, at column 1.
    model.Backspace();
    EXPECT_EQ(Strings(model)[2].toStdString(), "house");
    EXPECT_EQ(model.Lines().Count(), Record.size());
    model.Backspace();
    EXPECT_EQ(Strings(model)[1].toStdString(), "\\ps nhouse");
    EXPECT_EQ(model.Caret(), model.PositionOf(1, 1));
    // Two undos, because dropping the marker and joining the lines are separate steps.
    model.Undo();
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));

    CaretAt(model, 0, 0);
    model.Backspace();
    EXPECT_LINES(Strings(model), (Record)) << "the record marker line is never joined or unmarked";
    // Both earlier steps are undone, so a step found here could only come from the Backspace that
    // was to change nothing.
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditorModel, DeleteAtLineEnd) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 1, 1);
    model.Delete();
    EXPECT_LINES(Strings(model), (Record)) << "a marker line below is never pulled up";

    CaretAt(model, 3, 15);
    model.Delete();
    EXPECT_EQ(Strings(model)[3].toStdString(), "\\de a house of woodbuilt on posts");
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));
    EXPECT_EQ(model.Caret(), model.PositionOf(3, 15));

    CaretAt(model, 4, 14);
    model.Delete();
    EXPECT_LINES(Strings(model), (Record)) << "nothing after the last line";
}

TEST(EditorModel, UndoRestoresTypingOneKeystrokeAtATime) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 2, 5);
    // One call with three characters records three steps, just as three key presses would.
    model.TypeText("abc");
    EXPECT_EQ(Strings(model)[2].toStdString(), "\\ge houseabc");
    const QStringList expected = {"\\ge houseab", "\\ge housea", "\\ge house"};
    for (const QString& line : expected) {
        model.Undo();
        EXPECT_EQ(Strings(model)[2].toStdString(), line.toStdString());
    }
    EXPECT_FALSE(model.CanUndo());
    // Undoing everything does not clear the modified flag; the model still counts as changed
    // although its text equals the loaded one.
    EXPECT_TRUE(model.Modified());
}

TEST(EditorModel, ANewStepDiscardsTheUndoneOne) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 2, 5);
    model.TypeText("x");
    model.Undo();
    // The typing step has been undone but could still lie in the store. Recording the marker
    // change must drop it, so that the first undo takes back the marker and the second finds
    // nothing to do.
    model.SetLineMarker(2, "gn");
    model.Undo();
    model.Undo(); // must not apply the typing step again
    EXPECT_LINES(Strings(model), (Record));
    EXPECT_FALSE(model.CanUndo());
}

TEST(EditorModel, SelectionFromALineEndTakesTheNextLineWhole) {
    TWdEditorModel model = Loaded();
    const int anchor = model.PositionOf(1, 1);
    model.SetSelection(anchor, model.PositionOf(2, 3));
    EXPECT_EQ(model.SelStart(), model.PositionOf(2, 0));
    EXPECT_EQ(model.SelLength(), 4);
    EXPECT_TRUE(model.Lines()[2].FSelected);
    EXPECT_FALSE(model.Lines()[1].FSelected);
    // Selected backwards the selection stays where it is.
    model.SetSelection(model.PositionOf(2, 3), anchor);
    EXPECT_EQ(model.SelStart(), anchor);
}

TEST(EditorModel, CutTwoLinesAndPartOfAThirdThenUndo) {
    TWdEditorModel model = Loaded();
    model.SetSelection(model.PositionOf(0, 4), model.PositionOf(3, 2));
    EXPECT_EQ(model.Lines().GetSelectedCount(), 3);
    const QString clip = model.Cut();
    EXPECT_EQ(clip, "\\ps n\r\n\\ge house\r\n\\de a h");
    EXPECT_EQ(model.UndoStore().GetCurrentItem()->FType, TLingUndoItemType::utCutFullLinesAndPartOfLastLine);
    EXPECT_LINES(Strings(model), (QStringList({"\\lx kuma", "ouse of wood", "built on posts"})));
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));
}

TEST(EditorModel, CutKeepsTheRecordMarkerLine) {
    TWdEditorModel model = Loaded();
    model.SelectLines(0, 1);
    EXPECT_EQ(model.Cut(), "\\ps n\r\n");
    EXPECT_LINES(Strings(model),
                 QStringList({"\\lx kuma", "\\ge house", "\\de a house of wood", "built on posts"}));

    TWdEditorModel typed = Loaded();
    typed.SetSelection(0, typed.PositionOf(2, 0));
    typed.Cut();
    EXPECT_LINES(Strings(typed).mid(0, 2), QStringList({"\\lx", "\\ge house"}));
}

TEST(EditorModel, CutWholeLinesFromTheGutterAndPasteThemBack) {
    TWdEditorModel model = Loaded();
    model.SelectLines(2, 3);
    const QString clip = model.Cut();
    // Whole lines end with a line break in the clip, the last one included. That lets the paste at
    // column 0 put them back as lines of their own above "built on posts" instead of running into
    // its text.
    EXPECT_EQ(clip, "\\ge house\r\n\\de a house of wood\r\n");
    EXPECT_LINES(Strings(model), (QStringList({"\\lx kuma", "\\ps n", "built on posts"})));
    CaretAt(model, 2, 0);
    model.Paste(clip);
    EXPECT_LINES(Strings(model), (Record));
    // Takes back the paste, then the cut.
    model.Undo();
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));
}

TEST(EditorModel, CopyText) {
    struct Case {
        int FromLine, FromCol, ToLine, ToCol;
        QString Expected;
    };
    for (const Case& c : {Case{2, 1, 2, 4, "ous"}, Case{1, 0, 3, 0, "n\r\n\\ge house\r\n"},
                          Case{2, 2, 4, 5, "use\r\n\\de a house of wood\r\nbuilt"}}) {
        TWdEditorModel model = Loaded();
        model.SetSelection(model.PositionOf(c.FromLine, c.FromCol), model.PositionOf(c.ToLine, c.ToCol));
        EXPECT_EQ(model.CopyText(), c.Expected) << c.FromLine << ":" << c.FromCol;
    }
}

TEST(EditorModel, PasteFieldsAndPlainLinesInTheMiddleOfALine) {
    TWdEditorModel fields = Loaded();
    CaretAt(fields, 2, 2);
    // Pasted lines with markers are fields of their own. They go below the current line, and
    // "house" is not split although the caret stands inside it.
    fields.Paste("\\gn casa\r\n\\gr haus");
    EXPECT_LINES(Strings(fields).mid(2, 3), QStringList({"\\ge house", "\\gn casa", "\\gr haus"}));

    TWdEditorModel plain = Loaded();
    CaretAt(plain, 2, 2);
    // Lines without markers are pasted as text: "house" splits after "ho", "AB" joins the first
    // half and "CD" goes before "use". The caret ends behind the pasted text, at column 2 of the
    // new line.
    plain.Paste("AB\r\nCD");
    EXPECT_LINES(Strings(plain).mid(2, 3), QStringList({"\\ge hoAB", "CDuse", "\\de a house of wood"}));
    EXPECT_EQ(plain.Caret(), plain.PositionOf(3, 2));
    plain.Undo();
    EXPECT_LINES(Strings(plain), (Record));
}

// Every replacement of a selection is a cut: markers go with their lines, and the clipboard is not
// the model's to touch (the key handlers return nothing for it).
TEST(EditorModel, ReplacingASelectionCutsIt) {
    struct Case {
        const char* Name;
        std::function<void(TWdEditorModel&)> Act;
        QStringList Expected;
    };
    const std::vector<Case> cases = {
        {"typing",
         [](TWdEditorModel& m) { m.TypeText("Z"); },
         {"\\lx kuma", "\\ps n", "\\ge hoZ wood", "built on posts"}},
        {"backspace",
         [](TWdEditorModel& m) { m.Backspace(); },
         {"\\lx kuma", "\\ps n", "\\ge ho wood", "built on posts"}},
        {"delete",
         [](TWdEditorModel& m) { m.Delete(); },
         {"\\lx kuma", "\\ps n", "\\ge ho wood", "built on posts"}},
        {"enter",
         [](TWdEditorModel& m) { m.Enter(); },
         {"\\lx kuma", "\\ps n", "\\ge ho", " wood", "built on posts"}},
        {"paste",
         [](TWdEditorModel& m) { m.Paste("\\gn casa"); },
         {"\\lx kuma", "\\ps n", "\\ge ho wood", "\\gn casa", "built on posts"}},
    };
    for (const Case& c : cases) {
        TWdEditorModel model = Loaded();
        // Runs from after "ho" to after "a house of". Each action thus begins with the same cut,
        // which leaves "\\ge ho wood" and drops the `\de` marker, and then adds its own change at
        // the place of the cut.
        model.SetSelection(model.PositionOf(2, 2), model.PositionOf(3, 10));
        c.Act(model);
        EXPECT_LINES(Strings(model), (c.Expected)) << c.Name;
        // Undoes until nothing is left, since one key may record the cut and its own change as two
        // steps.
        while (model.CanUndo())
            model.Undo();
        EXPECT_LINES(Strings(model), (Record)) << c.Name;
    }
}

TEST(EditorModel, MarkerDialogChoices) {
    TWdEditorModel model = Loaded();
    EXPECT_FALSE(model.SetLineMarker(0, "xx")) << "the record marker is not changed";
    EXPECT_FALSE(model.SetLineMarker(4, "  "));
    // Spaces around the marker are trimmed. A name of spaces only is refused above, and one undo
    // below is enough to restore the record.
    EXPECT_TRUE(model.SetLineMarker(4, " nt "));
    EXPECT_EQ(Strings(model)[4].toStdString(), "\\nt built on posts");
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));

    CaretAt(model, 1, 0);
    // A backslash at the start of a text asks for the marker dialog, except on the record marker
    // line, whose marker cannot be changed.
    EXPECT_TRUE(model.WantsMarkerDialog('\\'));
    CaretAt(model, 0, 0);
    EXPECT_FALSE(model.WantsMarkerDialog('\\'));
}

TEST(EditorModel, InsertFieldAndCancel) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 2, 3);
    // The new line is put below the caret's line and its index is returned, so the caller knows
    // which line waits for a marker.
    EXPECT_EQ(model.BeginInsertField(), 3);
    EXPECT_EQ(model.Lines().Count(), Record.size() + 1);
    // An empty marker means cancel. The line goes away again, the caret returns to where it was
    // and the model does not count as modified, so a dialog that was opened and closed leaves no
    // trace.
    model.FinishInsertField(QString());
    EXPECT_LINES(Strings(model), (Record));
    EXPECT_FALSE(model.Modified());
    EXPECT_EQ(model.Caret(), model.PositionOf(2, 3));

    EXPECT_EQ(model.BeginInsertField(), 3);
    // With a marker, inserting the line and naming it are one step, which a single undo takes
    // back.
    model.FinishInsertField("gn");
    EXPECT_EQ(Strings(model)[3].toStdString(), "\\gn");
    model.Undo();
    EXPECT_LINES(Strings(model), (Record));
}

TEST(EditorModel, ReadOnlyIgnoresEveryEdit) {
    TWdEditorModel model = Loaded();
    model.SetReadOnly(true);
    // The selection covers several lines, so each edit below would have something to change if the
    // model were not read-only.
    model.SetSelection(model.PositionOf(1, 0), model.PositionOf(3, 2));
    model.TypeText("x");
    model.Enter();
    model.Backspace();
    model.Delete();
    EXPECT_TRUE(model.Cut().isEmpty());
    model.Paste("y");
    // -1 is the answer when no line was added.
    EXPECT_EQ(model.BeginInsertField(), -1);
    EXPECT_LINES(Strings(model), (Record));
    EXPECT_FALSE(model.Modified());
}

TEST(EditorModel, CommitDropsBlankLinesAtTheEnd) {
    TWdEditorModel model = Loaded();
    CaretAt(model, 4, 14);
    // Two Enters at the very end leave two blank lines, which `CommitLines` must not pass on to
    // the record.
    model.Enter();
    model.Enter();
    EXPECT_EQ(model.CommitLines(), Record);
}

// --- Random edits on real records.

namespace {

/// The records of a database: from each line with the first marker to the line before the next one.
std::vector<QStringList> ReadRecords(const QString& path, int wanted) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines =
        QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    QString recordMarker;
    // Takes the first marker of the file for the record marker but skips lines that begin with
    // "\\_". The space added to it keeps a longer marker with the same beginning from starting a
    // record.
    for (const QString& line : lines)
        if (line.startsWith(QLatin1Char('\\')) && !line.startsWith(QLatin1String("\\_"))) {
            recordMarker = line.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
            break;
        }
    std::vector<QStringList> records;
    for (const QString& line : lines) {
        if (line.startsWith(recordMarker))
            records.emplace_back();
        // Lines before the first record belong to none and are dropped.
        if (!records.empty())
            records.back() << line;
    }
    std::vector<QStringList> picked;
    // Spreads the choice over the whole file. With 100 records and 12 wanted the step is 8, which
    // picks 13, so `wanted` is a rough number. The lower limit of 1 keeps the loop moving when
    // there are fewer records than wanted.
    const std::size_t step = std::max<std::size_t>(1, records.size() / static_cast<std::size_t>(wanted));
    for (std::size_t i = 0; i < records.size(); i += step)
        picked.push_back(records[i]);
    return picked;
}

int RandomPosition(QRandomGenerator& random, const TWdEditorModel& model) {
    // `bounded` excludes its upper limit, so one is added to let the position after the last
    // character be drawn too.
    return static_cast<int>(random.bounded(model.Length() + 1));
}

/// One random action of the kinds a user takes.
void RandomEdit(QRandomGenerator& random, TWdEditorModel& model, QString& clipboard) {
    const int a = RandomPosition(random, model);
    // Of the eleven draws two type a character and two, 9 and 10, undo; the others have one each.
    // The undos have to be frequent enough to be mixed in with the edits.
    switch (random.bounded(11)) {
    case 0:
    case 1:
        model.SetSelection(a, a);
        model.TypeText(QString(QChar(u"aé ṡ.-"[random.bounded(6)])));
        break;
    case 2:
        model.SetSelection(a, a);
        model.Enter();
        break;
    case 3:
        // One time in four the key meets a selection, whose end may lie before its start;
        // otherwise there is just a caret.
        model.SetSelection(a, random.bounded(4) == 0 ? RandomPosition(random, model) : a);
        model.Backspace();
        break;
    case 4:
        model.SetSelection(a, random.bounded(4) == 0 ? RandomPosition(random, model) : a);
        model.Delete();
        break;
    case 5:
        model.SetSelection(a, RandomPosition(random, model));
        clipboard = model.Cut();
        break;
    case 6: {
        const int from = static_cast<int>(random.bounded(model.Lines().Count()));
        // Up to two lines beyond `from`, which may lie past the last line of the record.
        model.SelectLines(from, from + static_cast<int>(random.bounded(3)));
        clipboard = random.bounded(2) ? model.Cut() : model.CopyText();
        break;
    }
    case 7:
        model.SetSelection(a, random.bounded(3) == 0 ? RandomPosition(random, model) : a);
        // The clip is empty before the first cut or copy and after a cut that took nothing. The
        // text used then has a field line and a plain line, so both ways of pasting are met.
        model.Paste(clipboard.isEmpty() ? QStringLiteral("\\nt pasted\r\nline") : clipboard);
        break;
    case 8:
        model.SetLineMarker(static_cast<int>(random.bounded(model.Lines().Count())), QStringLiteral("nt"));
        break;
    default:
        model.Undo();
        break;
    }
}

} // namespace

TEST(EditorModel, RandomEditsOnRealRecordsKeepMarkersWithTheirLines) {
    SKIP_WITHOUT_SHARED_DATA();
    // A fixed seed gives the same edits in each run, so a failing step can be repeated.
    QRandomGenerator random(20261214);
    const QDir data(GLOSSMERE_SHARED_DATA);
    int steps = 0;
    for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QStringList& record : ReadRecords(data.filePath(name + "/db.sfm"), 12)) {
            TWdEditorModel model;
            model.SetNextMarkerRule(
                [](const QString& m) { return m == QLatin1String("lx") ? QStringLiteral("ps") : QString(); });
            model.Load(record);
            ASSERT_LINES(Strings(model), (record))
                << "loaded as it is in the database: " << name.toStdString();
            const QString recordMarker = model.Lines()[0].FMarker;
            // The lines after each step still in the undo store, by its index; a step whose lines are
            // not known (a cut made before it by the same key) is missing.
            std::map<int, QStringList> linesAt = {{-1, record}};
            QString clipboard;
            for (int i = 0; i < 150; ++i, ++steps) {
                const int before = model.UndoStore().Index();
                RandomEdit(random, model, clipboard);
                const int now = model.UndoStore().Index();
                const std::string where = name.toStdString() + " step " + std::to_string(i);
                // No new step: either an undo went back by one or the action changed nothing. In
                // both cases the lines must be those remembered for this index.
                if (now <= before) {
                    ASSERT_GE(now, before - 1) << where;
                    if (linesAt.contains(now))
                        ASSERT_LINES(Strings(model), (linesAt[now])) << where;
                } else {
                    // A new step discards the undone ones, so what was remembered above `before`
                    // no longer holds. If a key takes the index from 3 to 5, only 5 is stored; an
                    // undo to 4 is then not compared, and the next one, to 3, is.
                    linesAt.erase(linesAt.upper_bound(before), linesAt.end());
                    linesAt[now] = Strings(model);
                }
                ASSERT_EQ(model.Lines()[0].FMarker, recordMarker) << where;
                // Written out and read back, every line keeps its own marker and text.
                const TWdEditorLines reread = TWdEditorLines::FromStrings(Strings(model));
                // Catches a text that would be taken for a marker when read again, such as a line
                // without a marker whose text begins with a backslash.
                ASSERT_EQ(reread.Count(), model.Lines().Count()) << where;
                for (int l = 0; l < model.Lines().Count(); ++l) {
                    ASSERT_EQ(reread[l].FMarker, model.Lines()[l].FMarker) << where << " line " << l;
                    ASSERT_EQ(reread[l].FText, model.Lines()[l].FText) << where << " line " << l;
                }
            }
            model.UndoAll();
            ASSERT_LINES(Strings(model), (record)) << name.toStdString();
        }
    }
    // Each record adds 150 steps, so at least seven must have been read. Without this the test
    // would pass on folders that hold no records.
    EXPECT_GT(steps, 1000);
}

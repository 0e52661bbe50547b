/*
 * Parses a whole RTF document in the constructor and leaves the results in public fields, which
 * RunsOf, Headwords and BodyText then search. Parse keeps a stack with one TState for each open
 * group, so formatting and skipping end where their group ends. Text goes through AddText, either
 * into the name of a style or font or into the current paragraph, which EndParagraph moves to the
 * finished ones. The style sheet stands before the body and links display names to the numbers
 * that runs and paragraphs carry, so tests can ask by name.
 */
#pragma once

// A small reader of the RTF the exports write, independent of the writer: it tokenises the file, checks
// that it is 7-bit ASCII, that its groups balance and that every control word is one RTF knows, and
// collects the body's paragraphs with their styled runs as plain text.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

struct TRtfRun {
    int CharacterStyle = -1;
    QString Text;
};

struct TRtfParagraph {
    int ParagraphStyle = -1;
    std::vector<TRtfRun> Runs;
    QString Text() const {
        QString text;
        for (const TRtfRun& run : Runs)
            text += run.Text;
        return text;
    }
};

class TRtfReader {
public:
    explicit TRtfReader(const QByteArray& rtf) { Parse(rtf); }

    /// Empty when the file is well-formed; else what is wrong.
    QStringList Problems;
    /// Style-sheet numbers by display name.
    QHash<QString, int> ParagraphStyles;
    QHash<QString, int> CharacterStyles;
    QStringList Fonts;
    std::vector<TRtfParagraph> Paragraphs;
    /// Every control word seen, with its count.
    QHash<QString, int> Words;
    int Pictures = 0;

    /// The texts of the runs in that character style, in document order, within paragraphs of one of the
    /// given paragraph styles (any when empty).
    QStringList RunsOf(const QString& characterStyle, const QSet<int>& paragraphStyles = {}) const {
        QStringList out;
        // A style that the sheet lacks gives -2, since -1 would match the runs without a character
        // style.
        const int cs = CharacterStyles.value(characterStyle, -2);
        for (const TRtfParagraph& p : Paragraphs) {
            if (!paragraphStyles.isEmpty() && !paragraphStyles.contains(p.ParagraphStyle))
                continue;
            for (const TRtfRun& run : p.Runs)
                if (run.CharacterStyle == cs)
                    out << run.Text;
        }
        return out;
    }

    /// The first run of each paragraph in one of the paragraph styles, when it is in the character style:
    /// the headwords of the entries.
    QStringList Headwords(const QSet<int>& paragraphStyles, const QString& characterStyle) const {
        QStringList out;
        const int cs = CharacterStyles.value(characterStyle, -2);
        for (const TRtfParagraph& p : Paragraphs) {
            if (!paragraphStyles.contains(p.ParagraphStyle))
                continue;
            // Blank runs at the start are passed over. The first run with text decides and the
            // break ends the search, so a paragraph gives one headword at most.
            for (const TRtfRun& run : p.Runs) {
                if (run.Text.trimmed().isEmpty())
                    continue;
                if (run.CharacterStyle == cs)
                    out << run.Text;
                break;
            }
        }
        return out;
    }

    QString BodyText() const {
        QString text;
        for (const TRtfParagraph& p : Paragraphs)
            text += p.Text() + QLatin1Char('\n');
        return text;
    }

private:
    // What holds inside a group. An opening brace copies it and a closing one drops the copy, so a
    // change made in a group ends with it.
    struct TState {
        QString Destination;
        int CharacterStyle = -1;
        bool Skip = false;
    };

    // Built once, at the first call. A control word that the writer newly uses has to be added
    // here, or each export with it is reported as a problem.
    static const QSet<QString>& KnownWords() {
        static const QSet<QString> words = [] {
            QSet<QString> set;
            for (const char* w :
                 {"rtf",       "adeflang",  "ansi",     "ansicpg",    "adeff",     "deff",
                  "deflang",   "deflangfe", "fonttbl",  "f",          "fnil",      "froman",
                  "fswiss",    "fmodern",   "fscript",  "fdecor",     "fbidi",     "fcharset",
                  "fprq",      "colortbl",  "red",      "green",      "blue",      "stylesheet",
                  "ql",        "qj",        "qc",       "li",         "ri",        "fi",
                  "sb",        "sa",        "sl",       "slmult",     "tqr",       "tldot",
                  "tx",        "brdrb",     "brdrs",    "brdrw",      "keep",      "keepn",
                  "widctlpar", "sbasedon",  "aspalpha", "aspnum",     "faauto",    "adjustright",
                  "rin",       "lin",       "itap",     "rtlch",      "ltrch",     "af",
                  "afs",       "fs",        "snext",    "cs",         "additive",  "ssemihidden",
                  "s",         "i",         "b",        "ul",         "scaps",     "caps",
                  "sub",       "ai",        "ab",       "aul",        "cf",        "noproof",
                  "lang",      "langfe",    "paperw",   "paperh",     "margl",     "margr",
                  "margt",     "margb",     "facingp",  "gutter",     "deftab",    "headerl",
                  "headerr",   "footerl",   "footerr",  "pard",       "plain",     "field",
                  "fldinst",   "tab",       "par",      "useltbaln",  "lnbrkrule", "allowfieldendsel",
                  "sectd",     "sbknone",   "cols",     "linebetcol", "sect",      "line",
                  "endash",    "lquote",    "rquote",   "bullet",     "u",         "pict",
                  "picprop",   "sp",        "sn",       "sv",         "pngblip",   "jpegblip",
                  "picw",      "pich",      "picwgoal", "pichgoal"})
                set.insert(QString::fromLatin1(w));
            return set;
        }();
        return words;
    }

    // Bytes 80 to 9F differ from Latin-1: 92 gives high[18], the right quote U+2019. The rest, and
    // the five without a character, such as 81, keep their own value.
    static QChar Cp1252(int byte) {
        static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        return byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }

    void AddText(std::vector<TState>& stack, const QString& text) {
        const TState& state = stack.back();
        // Has to come before the Skip test: a character style's entry opens with \*, which sets
        // Skip, and its name would be lost.
        if (state.Destination == QLatin1String("stylesheet") ||
            state.Destination == QLatin1String("fonttbl")) {
            FStyleName += text;
            return;
        }
        if (state.Skip || text.isEmpty())
            return;
        if (!FBodyStarted)
            return;
        // Text in the same character style joins the run before it, even across groups, so a
        // headword with one part in italics stays whole.
        if (FCurrent.Runs.empty() || FCurrent.Runs.back().CharacterStyle != state.CharacterStyle)
            FCurrent.Runs.push_back({state.CharacterStyle, {}});
        FCurrent.Runs.back().Text += text;
    }

    // Paragraphs without runs are not stored. Only the runs are cleared: the style number stays
    // for the paragraphs that follow until a new \s.
    void EndParagraph() {
        if (!FCurrent.Runs.empty())
            Paragraphs.push_back(FCurrent);
        FCurrent.Runs.clear();
    }

    void Parse(const QByteArray& rtf) {
        for (const char c : rtf)
            if (static_cast<unsigned char>(c) >= 0x80) {
                Problems << QStringLiteral("a byte beyond 7-bit ASCII");
                break;
            }
        // The state at the bottom belongs to no group, so back() is valid at depth 0 as well; the
        // stack is one longer than depth.
        std::vector<TState> stack{TState{}};
        int depth = 0;
        int styleNumber = -1;
        bool characterStyleEntry = false;
        qsizetype i = 0;
        const qsizetype n = rtf.size();
        while (i < n) {
            const char c = rtf[i];
            if (c == '{') {
                stack.push_back(stack.back());
                ++depth;
                ++i;
                // The document is group 1 and the style sheet group 2, so depth 3 opens one
                // style's entry. Groups nested deeper must not clear the name.
                if (stack.back().Destination == QLatin1String("stylesheet") && depth == 3) {
                    FStyleName.clear();
                    styleNumber = -1;
                    characterStyleEntry = false;
                }
                continue;
            }
            if (c == '}') {
                // Popping here would empty the stack, so parsing ends.
                if (depth == 0) {
                    Problems << QStringLiteral("a group closes that was never opened");
                    return;
                }
                const TState closing = stack.back();
                stack.pop_back();
                --depth;
                ++i;
                // The depth has already gone down, so 2 means that an entry has just closed.
                // Without \s or \cs the number is still -1 and nothing is stored.
                if (closing.Destination == QLatin1String("stylesheet") && depth == 2 &&
                    stack.back().Destination == QLatin1String("stylesheet") && styleNumber >= 0) {
                    const QString name =
                        FStyleName.trimmed().chopped(FStyleName.trimmed().endsWith(u';') ? 1 : 0);
                    (characterStyleEntry ? CharacterStyles : ParagraphStyles).insert(name, styleNumber);
                }
                if (closing.Destination == QLatin1String("fonttbl") && depth == 2 &&
                    stack.back().Destination == QLatin1String("fonttbl")) {
                    Fonts << FStyleName.trimmed().chopped(FStyleName.trimmed().endsWith(u';') ? 1 : 0);
                    // Font entries clear the name when they close, style entries when they open;
                    // left here, a font's name would run into the next.
                    FStyleName.clear();
                }
                if (depth == 0 && i < n && !QByteArray(rtf.mid(i)).trimmed().isEmpty())
                    Problems << QStringLiteral("text after the document's group");
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                qsizetype j = i;
                while (j < n && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}' && rtf[j] != '\r' &&
                       rtf[j] != '\n')
                    ++j;
                AddText(stack, QString::fromLatin1(rtf.mid(i, j - i)));
                i = j;
                continue;
            }
            // A control word or symbol.
            if (i + 1 >= n) {
                Problems << QStringLiteral("a backslash at the end");
                return;
            }
            const char next = rtf[i + 1];
            if (!std::isalpha(static_cast<unsigned char>(next))) {
                i += 2;
                switch (next) {
                case '\\':
                case '{':
                case '}':
                    AddText(stack, QString(QLatin1Char(next)));
                    break;
                case '~':
                    AddText(stack, QString(QChar(0x00A0)));
                    break;
                case '\'': {
                    bool ok = false;
                    // i already stands on the first hex digit: \'e9 is passed by 2 above and 2
                    // more below.
                    const int byte = QByteArray(rtf.mid(i, 2)).toInt(&ok, 16);
                    if (!ok)
                        Problems << QStringLiteral("a bad hex escape");
                    AddText(stack, QString(Cp1252(byte)));
                    i += 2;
                    break;
                }
                // Text of this group and of those inside it is left out, save for style and font
                // names.
                case '*':
                    stack.back().Skip = true;
                    break;
                // In RTF \| is a formula sign, so a bar in the text has to be written bare.
                case '|':
                    Problems << QStringLiteral("a formula character");
                    break;
                default:
                    Problems << QStringLiteral("unknown control symbol \\") + QLatin1Char(next);
                }
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QString word = QString::fromLatin1(rtf.mid(i + 1, j - i - 1));
            // \fi-850 is the word fi with the number -850; a missing number counts as 0.
            qsizetype k = j;
            if (k < n && rtf[k] == '-')
                ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
            const bool hasParam = k > j;
            const int param = hasParam ? QByteArray(rtf.mid(j, k - j)).toInt() : 0;
            i = k;
            // One space ends a control word and belongs to it; a second one is text.
            if (i < n && rtf[i] == ' ')
                ++i;
            ++Words[word];
            if (!KnownWords().contains(word))
                Problems << QStringLiteral("unknown control word \\") + word;
            // The reference holds to the end of this pass, as nothing below pushes or pops.
            TState& state = stack.back();
            if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl") ||
                word == QLatin1String("stylesheet") || word.startsWith(QLatin1String("header")) ||
                word.startsWith(QLatin1String("footer")) || word == QLatin1String("fldinst") ||
                word == QLatin1String("pict")) {
                state.Destination = word;
                // These groups hold no body text. Style sheet and font table are excepted, since
                // AddText collects their names.
                if (word != QLatin1String("stylesheet") && word != QLatin1String("fonttbl"))
                    state.Skip = true;
                if (word == QLatin1String("pict"))
                    ++Pictures;
            } else if (state.Destination == QLatin1String("stylesheet")) {
                // Whole words are compared, so \snext and \sbasedon do not replace the entry's own
                // number.
                if (word == QLatin1String("s"))
                    styleNumber = param;
                else if (word == QLatin1String("cs")) {
                    styleNumber = param;
                    characterStyleEntry = true;
                }
            } else if (word == QLatin1String("sectd") || word == QLatin1String("pard")) {
                // Counts at depth 1 only: a \pard inside a header group does not start the body.
                // Once set, it stays.
                FBodyStarted = FBodyStarted || depth == 1;
                // The paragraph before is stored now, as an \s after the \pard would otherwise
                // change its style.
                if (word == QLatin1String("pard"))
                    EndParagraph();
            } else if (word == QLatin1String("s") && !state.Skip) {
                FCurrent.ParagraphStyle = param;
            } else if (word == QLatin1String("cs")) {
                // Kept with the group: {\cs41 word} rest gives a run in style 41 and then one in
                // -1.
                state.CharacterStyle = param;
            } else if (word == QLatin1String("par") || word == QLatin1String("sect")) {
                EndParagraph();
            } else if (word == QLatin1String("tab")) {
                AddText(stack, QStringLiteral("\t"));
            } else if (word == QLatin1String("line")) {
                AddText(stack, QStringLiteral("\n"));
            } else if (word == QLatin1String("u")) {
                // The cast undoes the sign: -26215 becomes 0x9999. A character beyond 16 bits
                // comes as two such words, whose halves join in the run's text. The ? behind each
                // is for readers without Unicode and is not text.
                AddText(stack, QString(QChar(static_cast<char16_t>(param))));
                if (i < n && rtf[i] == '?')
                    ++i;
            } else if (word == QLatin1String("endash")) {
                AddText(stack, QString(QChar(0x2013)));
            } else if (word == QLatin1String("rquote")) {
                AddText(stack, QString(QChar(0x2019)));
            } else if (word == QLatin1String("lquote")) {
                AddText(stack, QString(QChar(0x2018)));
            } else if (word == QLatin1String("bullet")) {
                AddText(stack, QString(QChar(0x2022)));
            }
        }
        if (depth != 0)
            Problems << QStringLiteral("%1 groups left open").arg(depth);
        // Keeps a last paragraph that no \par ended.
        EndParagraph();
    }

    QString FStyleName;
    bool FBodyStarted = false;
    TRtfParagraph FCurrent;
};

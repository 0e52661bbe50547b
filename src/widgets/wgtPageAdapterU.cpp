/*
 * Turns an HTML page into one that QTextDocument shows more as a browser would. AdaptPage first
 * goes through the style blocks, collecting class rules and converting lengths, then has
 * TPageRewriter walk the tags of the result once. The rules must be complete before that walk,
 * because Open writes them into the tags it meets. Open and Close share stacks for spans and fonts
 * and a depth for sub- and superscripts, so what an opening tag began is ended at its closing tag.
 * DependsOnWidth tells the caller that the result holds for the given AvailableWidth only.
 */
#include "wgtPageAdapterU.h"

#include "wgtHtmlTagU.h"
#include "wgtPageCssU.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Directional isolates keep a span's run of text in its own direction without turning the paragraph.
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kLeftToRightIsolate = 0x2066;
// Ends an isolate of either direction.
constexpr char16_t kPopIsolate = 0x2069;

// Expects a lower-case name, as THtmlTag::FromMatch gives it.
bool IsBlock(const QString& tag) {
    static const QStringList blocks = {u"p"_s,  u"div"_s, u"td"_s, u"th"_s, u"table"_s, u"li"_s,  u"h1"_s,
                                       u"h2"_s, u"h3"_s,  u"h4"_s, u"h5"_s, u"h6"_s,    u"body"_s};
    return blocks.contains(tag);
}

const QRegularExpression& StyleBlockPattern() {
    // The lazy middle group stops at the first end tag, so two style blocks are not taken as one.
    // Group 2 is the style sheet alone.
    static const QRegularExpression pattern(u"(<style\\b[^>]*>)(.*?)(</style>)"_s,
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

/// The direction the page gives its whole body, for the paragraphs that name none.
QString PageDirection(const QString& html) {
    // The first html or body tag with a dir counts, so one on html goes before one on body.
    // Without a match the result is empty and Open adds no direction.
    static const QRegularExpression pattern(u"<(?:html|body)\\b[^>]*\\bdir\\s*=\\s*[\"']?([A-Za-z]+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(html).captured(1).toLower();
}

/// Percentage of `available`, or the value unchanged when it is no percentage.
QString PercentOf(const QString& value, int available, bool& changed) {
    // Without a known width a percentage stays as written.
    if (!value.trimmed().endsWith(u'%') || available <= 0)
        return value;
    // Set but never cleared, so the caller has to start it at false.
    changed = true;
    const double percent = value.trimmed().chopped(1).toDouble();
    // Rounds to whole pixels: "50%" of 641 is 320.5 and becomes 321.
    return QString::number(std::lround(available * percent / 100.0));
}

/// Walks the page's tags once and rewrites those QTextDocument would read otherwise than a browser.
class TPageRewriter {
public:
    TPageRewriter(const TWgPageAdapterOptions& options, const TWgClassRules& rules, const QString& direction)
        : FOptions(options), FRules(rules), FDirection(direction) {}

    QString Run(const QString& html);
    bool DependsOnWidth() const { return FDependsOnWidth; }

private:
    QString Open(THtmlTag& tag);
    QString Close(const THtmlTag& tag);
    QString Text(const QString& text) const { return FSymbolDepth > 0 ? SymbolFontToUnicode(text) : text; }
    void InlineClassRules(THtmlTag& tag) const;
    void KeepScriptSize(THtmlTag& tag) const;
    QString OpenSpan(THtmlTag& tag);
    void OpenFont(THtmlTag& tag);
    void AdaptPicture(THtmlTag& tag);
    QString PictureUrl(const QString& source) const;

    // Both references are kept, not copied, so the options and rules must outlive the rewriter.
    const TWgPageAdapterOptions& FOptions;
    const TWgClassRules& FRules;
    QString FDirection;
    // One entry per open span: the text to put before its end tag, empty for a span without an
    // isolate.
    std::vector<QString> FSpanEnds;
    // One entry per open font tag, true for the symbol font.
    std::vector<bool> FSymbolFonts;
    // How many entries of FSymbolFonts are true; Text converts while it is above zero.
    int FSymbolDepth = 0;
    int FScriptDepth = 0;
    bool FDependsOnWidth = false;
};

QString TPageRewriter::Run(const QString& html) {
    QString out;
    out.reserve(html.size() + html.size() / 8);
    qsizetype from = 0;
    for (auto it = HtmlTagPattern().globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // The text before a tag is converted before the tag is handled, while the font state is
        // still the one that text stands in.
        out += Text(html.mid(from, match.capturedStart() - from));
        THtmlTag tag = THtmlTag::FromMatch(match);
        out += tag.Closing ? Close(tag) : Open(tag);
        from = match.capturedEnd();
    }
    // Adds what follows the last tag, or the whole page when it has none.
    return out + Text(html.mid(from));
}

QString TPageRewriter::Open(THtmlTag& tag) {
    // Comes before the style attribute is converted and before OpenSpan or AdaptPicture, as it may
    // add style and width to the tag.
    if (tag.HasAttribute(u"class"_s) && IsBlock(tag.Name))
        InlineClassRules(tag);
    if (IsBlock(tag.Name) && !FDirection.isEmpty() && !tag.HasAttribute(u"dir"_s))
        tag.SetAttribute(u"dir"_s, FDirection);
    // OpenSpan compares with lower-case names, so "RTL" has to become "rtl" before it runs.
    if (tag.HasAttribute(u"dir"_s))
        tag.SetAttribute(u"dir"_s, tag.Attribute(u"dir"_s).toLower());
    if (tag.HasAttribute(u"style"_s))
        tag.SetAttribute(u"style"_s, CssLengthsToPixels(tag.Attribute(u"style"_s), FOptions.Dpi));
    if (tag.Name == u"sub" || tag.Name == u"sup")
        ++FScriptDepth;
    else if (tag.Name == u"font")
        OpenFont(tag);
    else if (tag.Name == u"img")
        AdaptPicture(tag);
    // Handled last because its result can hold an isolate character after the tag, which ToString
    // alone would not give.
    if (tag.Name == u"span")
        return OpenSpan(tag);
    return tag.ToString();
}

QString TPageRewriter::Close(const THtmlTag& tag) {
    // The test keeps a stray end tag from taking the depth below zero.
    if ((tag.Name == u"sub" || tag.Name == u"sup") && FScriptDepth > 0)
        --FScriptDepth;
    if (tag.Name == u"font" && !FSymbolFonts.empty()) {
        FSymbolDepth -= FSymbolFonts.back() ? 1 : 0;
        FSymbolFonts.pop_back();
    }
    // The isolate is closed inside the span, before its end tag. An end tag with no open span
    // passes through unchanged.
    if (tag.Name == u"span" && !FSpanEnds.empty()) {
        const QString end = FSpanEnds.back();
        FSpanEnds.pop_back();
        return end + tag.ToString();
    }
    return tag.ToString();
}

void TPageRewriter::InlineClassRules(THtmlTag& tag) const {
    QString declarations =
        CssLengthsToPixels(FRules.Declarations(tag.Name, tag.Attribute(u"class"_s)), FOptions.Dpi);
    if (declarations.isEmpty())
        return;
    // A cell's width is read from its attribute only.
    const QString width = CssDeclaration(declarations, u"width"_s);
    // A declared width of 120px becomes the attribute width="120". An attribute the page already
    // has is kept, and the declaration is dropped either way.
    if (!width.isEmpty() && (tag.Name == u"td" || tag.Name == u"th" || tag.Name == u"table")) {
        if (!tag.HasAttribute(u"width"_s))
            tag.SetAttribute(u"width"_s, QString(width).remove(u"px"_s));
        declarations = WithoutCssDeclaration(declarations, u"width"_s);
    }
    // The element's own style comes after its class's, so it still wins.
    const QString own = tag.Attribute(u"style"_s);
    tag.SetAttribute(u"style"_s, own.isEmpty() ? declarations : declarations + u';' + own);
}

void TPageRewriter::KeepScriptSize(THtmlTag& tag) const {
    // QTextDocument shrinks sub- and superscripts to two thirds of their size; a size the page gives them
    // is meant as it is, as in a browser.
    const QString declarations =
        FRules.Declarations(tag.Name, tag.Attribute(u"class"_s)) + u';' + tag.Attribute(u"style"_s);
    // Only a plain size in points is matched; "12px" or "80%" leaves the tag as it is.
    static const QRegularExpression points(u"^(\\d+\\.?\\d*)\\s*pt$"_s);
    const auto size = points.match(CssDeclaration(declarations, u"font-size"_s));
    if (!size.hasMatch())
        return;
    // Half as much again cancels the reduction: 8pt is written as 12pt, and two thirds of that is
    // 8pt.
    const QString scaled = u"font-size:"_s + QString::number(size.captured(1).toDouble() * 1.5) + u"pt"_s;
    const QString own = tag.Attribute(u"style"_s);
    // Appended last, since the later of two font-size declarations wins.
    tag.SetAttribute(u"style"_s, own.isEmpty() ? scaled : own + u';' + scaled);
}

QString TPageRewriter::OpenSpan(THtmlTag& tag) {
    if (FScriptDepth > 0)
        KeepScriptSize(tag);
    const QString direction = tag.Attribute(u"dir"_s);
    // An empty entry is pushed as well, so that each end tag pops the entry of its own span.
    if (direction != u"rtl" && direction != u"ltr") {
        FSpanEnds.emplace_back();
        return tag.ToString();
    }
    // The isolate characters take over from the attribute: one goes right after the start tag, and
    // the entry pushed here makes Close write its counterpart.
    tag.RemoveAttribute(u"dir"_s);
    FSpanEnds.emplace_back(QChar(kPopIsolate));
    return tag.ToString() + QChar(direction == u"rtl" ? kRightToLeftIsolate : kLeftToRightIsolate);
}

void TPageRewriter::OpenFont(THtmlTag& tag) {
    // The face must be this one name, apart from case and outer spaces; a list such as "Symbol,
    // Arial" does not count.
    const bool symbol = tag.Attribute(u"face"_s).trimmed().compare(u"symbol"_s, Qt::CaseInsensitive) == 0;
    // Pushed for other fonts too, so that the pop in Close belongs to the right tag.
    FSymbolFonts.push_back(symbol);
    if (!symbol)
        return;
    // Its characters become Unicode ones, which any font shows.
    ++FSymbolDepth;
    tag.RemoveAttribute(u"face"_s);
}

void TPageRewriter::AdaptPicture(THtmlTag& tag) {
    if (tag.HasAttribute(u"src"_s))
        tag.SetAttribute(u"src"_s, PictureUrl(tag.Attribute(u"src"_s)));
    bool changed = false;
    if (tag.HasAttribute(u"width"_s))
        tag.SetAttribute(u"width"_s, PercentOf(tag.Attribute(u"width"_s), FOptions.AvailableWidth, changed));
    // Joined with the earlier value, so a later picture of fixed width does not undo what a
    // percentage set.
    FDependsOnWidth = FDependsOnWidth || changed;
    // A percentage height of a picture in a page of no set height is its own height in a browser.
    if (tag.Attribute(u"height"_s).trimmed().endsWith(u'%'))
        tag.RemoveAttribute(u"height"_s);
}

QString TPageRewriter::PictureUrl(const QString& source) const {
    const QString name = QString(source).replace(u'\\', u'/');
    // The source is returned as written, backslashes included, when there is no folder to resolve
    // it against or it already names a full path or a URL with a scheme.
    if (FOptions.Folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name) || !QUrl(name).isRelative())
        return source;
    // Decoded first because a file path is wanted here: "my%20map.png" stands for the file "my
    // map.png".
    return QUrl::fromLocalFile(QDir(FOptions.Folder).filePath(QUrl::fromPercentEncoding(name.toUtf8())))
        .toString();
}
} // namespace

TWgAdaptedPage AdaptPage(const QString& html, const TWgPageAdapterOptions& options) {
    TWgClassRules rules;
    QString sheets;
    qsizetype from = 0;
    for (auto it = StyleBlockPattern().globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // The rules take the sheet unconverted; InlineClassRules converts the lengths when it uses
        // them.
        rules.AddStyleSheet(match.captured(2));
        // Copies everything up to the sheet, the style tag included, and then the converted sheet.
        // The search position ends before the end tag, so that is copied with the next piece or
        // the remainder.
        sheets += html.mid(from, match.capturedStart(2) - from) +
                  CssLengthsToPixels(match.captured(2), options.Dpi);
        from = match.capturedEnd(2);
    }
    sheets += html.mid(from);
    TPageRewriter rewriter(options, rules, PageDirection(html));
    TWgAdaptedPage page;
    page.Html = rewriter.Run(sheets);
    // Read after Run, which sets it while adapting pictures.
    page.DependsOnWidth = rewriter.DependsOnWidth();
    return page;
}

/*
 * Checks the lists of paragraph and character styles and the CSS rule that each style writes. A
 * list numbers its styles as they are added, paragraphs from 20 and characters from 40, and can
 * copy them or find them by name. A style gathers font, spacing and indents through its setters,
 * and HTMLStyleDefinition turns them into one rule. The tests compare whole rules, so the order of
 * the properties and the number of decimals count too.
 */
#include "style/classDocumentStylesU.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {
// In the expected rules this follows the quoted font name: the fallback fonts and the semicolon
// that ends the property.
const QString kFamily = QStringLiteral(",\"Lucida Sans Unicode\",\"Arial Unicode MS\",Arial,sans-serif;");
} // namespace

TEST(DocumentStyles, NumbersAndLookUp) {
    TMzParagraphStyles paragraphs;
    TMzParagraphStyle* first =
        paragraphs.Add(QStringLiteral("wdLexEntryPara"), QStringLiteral("WD Lex Entry Para"));
    first->Tabs().Add(TMzTabAlign::taRight, TMzTabLeaderStyle::tlsDots, 5);
    first->SetFont(QStringLiteral("Arial"), 10, sfBold, 0x0000FF);
    EXPECT_EQ(first->StyleIndex(), 20);
    // The copy joins the same list under the next number and its own name, and takes over font and
    // tabs.
    TMzParagraphStyle* copy = paragraphs.Copy(*first, QStringLiteral("wdCopy"), QStringLiteral("WD Copy"));
    EXPECT_EQ(copy->StyleIndex(), 21);
    EXPECT_EQ(copy->Name(), QStringLiteral("wdCopy"));
    EXPECT_EQ(copy->FontName(), QStringLiteral("Arial"));
    ASSERT_EQ(copy->Tabs().Count(), 1);
    EXPECT_NE(copy->Tabs().Items(0), first->Tabs().Items(0)) << "tabs are copied, not shared";
    EXPECT_EQ(copy->Tabs().Items(0)->Leader, TMzTabLeaderStyle::tlsDots);

    TMzCharacterStyles characters;
    characters.Add(QStringLiteral("wdgloss"), QStringLiteral("first"));
    TMzCharacterStyle* later = characters.Add(QStringLiteral("wdGloss"), QStringLiteral("second"));
    later->SetSubscript(true);
    EXPECT_EQ(characters.Items(0)->StyleIndex(), 40);
    EXPECT_EQ(characters.GetStyleFromName(QStringLiteral("WDGLOSS")), later)
        << "the last of equal names wins";
    // The search ignores case but needs the whole name.
    EXPECT_EQ(characters.GetStyleFromName(QStringLiteral("wdGlos")), nullptr);

    TMzCharacterStyles assigned;
    // This style must be gone after Assign, which replaces the contents: the count is 2, not 3.
    assigned.Add(QStringLiteral("old"), QStringLiteral("old"));
    assigned.Assign(characters);
    ASSERT_EQ(assigned.Count(), 2);
    EXPECT_EQ(assigned.Items(1)->StyleIndex(), 41);
    EXPECT_TRUE(assigned.Items(1)->Subscript());
    characters.Clear();
    EXPECT_EQ(characters.Add(QStringLiteral("again"), {})->StyleIndex(), 40)
        << "clearing restarts the numbers";
}

TEST(DocumentStyles, CssRules) {
    struct Case {
        const char* Name;
        std::function<void(TMzParagraphStyle&)> Set;
        QString Expected;
    };
    // Without a font the rule starts at text-align. The indent appears as a negative text-indent,
    // which is why even 0 is written as -0.00cm.
    const Case cases[] = {
        {"no font: alignment, margins and indents only",
         [](TMzParagraphStyle& s) { s.SetAlignmentAndIndent(TMzTextAlignment::txJustified, 1.5, 0); },
         QStringLiteral(
             "p.x {text-align:justify;margin:0cm;margin-top:0.0pt;margin-bottom:0.0pt;margin-left:1.50cm;"
             "text-indent:-0.00cm;}")},
        {"exact spacing and keep with next",
         [](TMzParagraphStyle& s) {
             s.SetSpacing(2, 4, TMzLineSpacingType::lsExactly, 14);
             s.SetKeepWithNext(true);
             // Neither this setting nor the bottom border shows in the expected rule; keeping with
             // the next paragraph does, as page-break-after:avoid.
             s.SetKeepLinesTogether(true);
             s.SetBorderBottom(true);
         },
         QStringLiteral(
             "p.x {text-align:left;margin:0cm;margin-top:2.0pt;margin-bottom:4.0pt;margin-left:0.00cm;"
             "text-indent:-0.00cm;line-height:14.0pt;page-break-after:avoid;}")},
        {"double spacing, centred, font in an unnamed colour",
         [](TMzParagraphStyle& s) {
             // A hanging indent: the margin moves the paragraph right by 2.126, rounded to 2.13cm,
             // and the first line goes back by 1.50cm.
             s.SetAlignmentAndIndent(TMzTextAlignment::txCenter, 2.126, 1.5);
             s.SetSpacing(0, 0, TMzLineSpacingType::lsDouble, 0);
             // This colour has no name in the rule's vocabulary and comes out as black.
             s.SetFont(QStringLiteral("Doulos SIL"), 12, 0, 0x123456);
         },
         QStringLiteral("p.x {font-size:12.0pt;font-weight:normal;font-family:\"Doulos SIL\"") + kFamily +
             QStringLiteral("color:black;text-align:center;margin:0cm;margin-top:0.0pt;margin-bottom:0.0pt;"
                            "margin-left:2.13cm;text-indent:-1.50cm;line-height:200%;}")},
    };
    // Indents never take the user's decimal comma.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        TMzParagraphStyle style(QStringLiteral("x"), {}, 20);
        c.Set(style);
        // A failed EXPECT does not leave the test, so the old locale is always restored below. An
        // ASSERT here could leave German set for later tests.
        EXPECT_EQ(style.HTMLStyleDefinition(), c.Expected) << c.Name;
    }
    QLocale::setDefault(saved);
}

TEST(DocumentStyles, CharacterCssRule) {
    TMzCharacterStyle style(QStringLiteral("wdGloss_French"), {}, 41);
    // A character style with nothing set gives an empty rule, whereas a paragraph style still
    // writes its alignment and margins.
    EXPECT_EQ(style.HTMLStyleDefinition(), QStringLiteral("span.wdGloss_French {}"));
    // The quotes and the brace in the font name would end the CSS string and the rule, so they are
    // dropped: Charis "SIL"} becomes Charis SIL. The colour 0x0000FF is expected as red, though
    // the same digits in a CSS hex colour mean blue.
    style.SetFont(QStringLiteral("Charis \"SIL\"}"), 10, sfBold | sfItalic | sfUnderline, 0x0000FF);
    style.SetFontEffects(seAllCaps | seSmallCaps);
    // Subscript adds no property to the rule.
    style.SetSubscript(true);
    EXPECT_EQ(style.HTMLStyleDefinition(),
              QStringLiteral("span.wdGloss_French {font-size:10.0pt;font-style:italic;font-weight:bold;"
                             "text-decoration:underline;text-transform:uppercase;font-variant:small-caps;"
                             "font-family:\"Charis SIL\"") +
                  kFamily + QStringLiteral("color:red;}"));
}

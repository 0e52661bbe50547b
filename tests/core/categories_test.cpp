/*
 * Checks the semantic category tree, from moving, adding, copying, pruning and numbering its nodes
 * to loading it from ranges, and then the ranges themselves. Most tree tests start from one small
 * sample tree and compare its whole structure as a single string, which also exposes wrong parent
 * links. Nodes belong to the tree and are handled through bare pointers; top-level ones have a
 * null parent. The later tests build their categories and ranges from scratch.
 */
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using AM = TWdAttachMode;

namespace {
// Top-level "A", "B" (with children "B1", "B2", and "B21" under "B2") and "C".
struct TSampleTree {
    // Must stay the first member: the pointers below are initialised in declaration order and add
    // their nodes to Tree, and B and B2 have to exist before their children.
    TWdCategories Tree;
    TWdCategory* A = Tree.Add();
    TWdCategory* B = Tree.Add();
    TWdCategory* C = Tree.Add();
    TWdCategory* B1 = B->Add(u"B1"_s);
    TWdCategory* B2 = B->Add(u"B2"_s);
    TWdCategory* B21 = B2->Add(u"B21"_s);

    // Add on the tree takes no name, unlike Add on a category, so the top-level names are set
    // here.
    TSampleTree() {
        A->SetDomainName(u"A"_s);
        B->SetDomainName(u"B"_s);
        C->SetDomainName(u"C"_s);
    }

    /// The tree as "name(children) name ...", with a "!" where a parent link is wrong.
    static QString Shape(const TWdCategory* parent, const TWdCategory& list) {
        // Each child's parent link is compared with the node the walk came through, so a node
        // moved without its link being updated shows as "B1!" and fails the string comparison.
        QString text;
        for (int i = 0; i < list.Count(); ++i) {
            const TWdCategory* c = list.Items(i);
            text += (text.isEmpty() ? u""_s : u" "_s) + c->DomainName() +
                    (c->Parent() == parent ? u""_s : u"!"_s);
            if (c->Count() > 0)
                text += u'(' + Shape(c, *c) + u')';
        }
        return text;
    }
    // The top level is walked separately because Tree is a TWdCategories rather than a category,
    // and a correct parent here is null. Deeper levels go to the overload above.
    QString Shape() const {
        QString text;
        for (int i = 0; i < Tree.Count(); ++i) {
            const TWdCategory* c = Tree.Items(i);
            text += (text.isEmpty() ? u""_s : u" "_s) + c->DomainName() + (c->Parent() ? u"!"_s : u""_s);
            if (c->Count() > 0)
                text += u'(' + Shape(c, *c) + u')';
        }
        return text;
    }
};

struct TCategoriesFixture : ::testing::Test, TSampleTree {};
} // namespace

TEST_F(TCategoriesFixture, MovingCategories) {
    ASSERT_EQ(Shape(), u"A B(B1 B2(B21)) C"_s);
    const struct {
        // Pointers to members, not to nodes: each case runs on a fresh tree, and the fixture's own
        // nodes would be strangers in it. The shape is compared for refused moves as well, which
        // shows that a refusal leaves the tree as it was.
        TWdCategory* TSampleTree::*source;
        TWdCategory* TSampleTree::*target;
        AM mode;
        bool moved;
        QString shape;
    } cases[] = {
        {&TSampleTree::A, &TSampleTree::C, AM::amInsertAfter, true, u"B(B1 B2(B21)) C A"_s},
        {&TSampleTree::C, &TSampleTree::A, AM::amInsertBefore, true, u"C A B(B1 B2(B21))"_s},
        {&TSampleTree::B21, &TSampleTree::A, AM::amInsertBefore, true, u"B21 A B(B1 B2) C"_s},
        {&TSampleTree::A, &TSampleTree::B1, AM::amInsertAfter, true, u"B(B1 A B2(B21)) C"_s},
        {&TSampleTree::C, &TSampleTree::B21, AM::amAddChildLast, true, u"A B(B1 B2(B21(C)))"_s},
        {&TSampleTree::A, &TSampleTree::C, AM::amAddChildFirst, false, u"A B(B1 B2(B21)) C"_s},
        {&TSampleTree::A, &TSampleTree::C, AM::amNoWhere, false, u"A B(B1 B2(B21)) C"_s},
        // A category can go neither into its own sub-tree nor next to itself.
        {&TSampleTree::B, &TSampleTree::B21, AM::amAddChildLast, false, u"A B(B1 B2(B21)) C"_s},
        {&TSampleTree::B, &TSampleTree::B1, AM::amInsertAfter, false, u"A B(B1 B2(B21)) C"_s},
        {&TSampleTree::B, &TSampleTree::B, AM::amInsertBefore, false, u"A B(B1 B2(B21)) C"_s},
    };
    for (const auto& c : cases) {
        TSampleTree f;
        EXPECT_EQ(f.Tree.MoveTo(f.*c.source, f.*c.target, c.mode), c.moved) << c.shape.toStdString();
        EXPECT_EQ(f.Shape(), c.shape);
    }
    // A category outside the tree can be neither moved within it nor removed from it; the answers
    // are false and null, even though the target A is valid.
    TWdCategory stranger;
    EXPECT_FALSE(Tree.MoveTo(&stranger, A, AM::amInsertAfter));
    EXPECT_EQ(Tree.RemoveCategory(&stranger), nullptr);
}

TEST_F(TCategoriesFixture, ProposedCategoriesAreFoundAnywhereIgnoringCase) {
    // A match below the top level answers with the top-level category above it, so "b21" gives B
    // and not B21. Nothing is added for a match, which is why the count below is 4 after "nFISH".
    EXPECT_EQ(Tree.AddIfNotAlready(u"b21"_s), B);
    EXPECT_EQ(Tree.AddIfNotAlready(u"c"_s), C);
    // A new category keeps the spelling it was proposed with, while its display names are looked
    // up without regard to case, so "nFISH" still gets "Fish" and "Poissons". A code with no known
    // names, such as "Nunknown", gets none.
    TWdCategory* fish = Tree.AddIfNotAlready(u"nFISH"_s);
    EXPECT_EQ(Tree.Count(), 4);
    EXPECT_EQ(fish->DomainName(), u"nFISH"_s);
    EXPECT_EQ(fish->DisplayNames().GetDisplayNameOrBlank(u"en"_s), u"Fish"_s);
    EXPECT_EQ(fish->DisplayNames().GetDisplayNameOrBlank(u"fr"_s), u"Poissons"_s);
    EXPECT_EQ(Tree.AddIfNotAlready(u"Nfish"_s), fish);
    EXPECT_EQ(Tree.AddIfNotAlready(u"Nkin"_s)->DisplayNames().GetDisplayNameOrBlank(u"fr"_s),
              u"Parent\u00e9"_s);
    EXPECT_TRUE(Tree.AddIfNotAlready(u"Nunknown"_s)->DisplayNames().IsEmpty());
}

TEST_F(TCategoriesFixture, AssignCopiesTheWholeTreeWithoutEntries) {
    // The details go on B21, the deepest node, so a copy that stops short of the third level or
    // drops a text is noticed.
    B21->SetSemanticIndex(u"2.1"_s);
    B21->DisplayNames().Add(u"en"_s, u"Sharks"_s);
    B21->Descriptions().Add(u"en"_s, u"<b>big</b> fish"_s);
    TWdEntry entry(nullptr);
    B21->EntryList().push_back(&entry);
    Tree.SetVisible(false);
    Tree.SetCategoryStyle(TWdCategoryStyle::csTSQVennic);
    Tree.SetVersion(u"4"_s);

    TWdCategories copy;
    copy.Assign(Tree);
    // The original has an entry filed under B21 and the copy has none, yet they are equal: filed
    // entries play no part in the comparison.
    EXPECT_TRUE(copy.Equals(Tree));
    EXPECT_EQ(copy.Items(1)->Items(1)->Items(0)->EntryCount(), 0);
    // Parent links must lead to nodes of the copy. A link still pointing into the source tree
    // would give a different address.
    EXPECT_EQ(copy.FindBySemanticIndex(u"2.1"_s)->Parent(), copy.Items(1)->Items(1));
    EXPECT_EQ(copy.Items(0)->Parent(), nullptr);

    // Texts at any depth and the version both count for equality. The copy is assigned afresh in
    // between, so each difference is tested alone.
    copy.Items(1)->Items(1)->Items(0)->Descriptions().Add(u"en"_s, u"fish"_s);
    EXPECT_FALSE(copy.Equals(Tree));
    copy.Assign(Tree);
    copy.SetVersion(u"3"_s);
    EXPECT_FALSE(copy.Equals(Tree));

    // Clearing keeps visibility and version but not the style.
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_FALSE(copy.Visible());
    EXPECT_EQ(copy.Version(), u"3"_s);
    EXPECT_EQ(copy.CategoryStyle(), TWdCategoryStyle::csUserDefined);
}

TEST_F(TCategoriesFixture, NumberingAndRemovingEmptyCategories) {
    TWdEntry entry(nullptr);
    B1->EntryList().push_back(&entry);
    C->EntryList().push_back(&entry);
    EXPECT_TRUE(Tree.HasSubCategories());
    // Both B and B2 have children, but the result is 1: the nested B2 is not counted.
    EXPECT_EQ(Tree.NumberOfCategoriesWithSubCategories(), 1);

    Tree.RemoveEmptyCategories();
    // B has no entries of its own and stays because B1 below it has one. A goes, and so does B2
    // together with B21.
    EXPECT_EQ(Shape(), u"B(B1) C"_s);
    Tree.AddCategoryIndexNumbers();
    EXPECT_EQ(Tree.TotalCount(), 3);
    // Numbers start at 0 and run depth first, a parent before its children. They are given after
    // the removal, so the three remaining categories are numbered without gaps.
    EXPECT_EQ(B->CategoryIndex(), 0);
    EXPECT_EQ(B1->CategoryIndex(), 1);
    EXPECT_EQ(C->CategoryIndex(), 2);
}

TEST(CategoryTest, IndexAndDisplayName) {
    // Names are requested in "de". The rows show the order of preference: German, then English
    // even when French was added first, then whatever name there is, then the domain name. A blank
    // name counts as none, and a semantic index is put in front as "1.2.3. ".
    const struct {
        QString index;
        std::vector<std::pair<QString, QString>> names;
        QString expected;
    } cases[] = {
        {QString(), {}, u"Nfish"_s},
        {QString(), {{u"fr"_s, u"Poissons"_s}}, u"Poissons"_s},
        {QString(), {{u"fr"_s, u"Poissons"_s}, {u"en"_s, u"Fish"_s}}, u"Fish"_s},
        {QString(), {{u"en"_s, u"Fish"_s}, {u"de"_s, u"Fische"_s}}, u"Fische"_s},
        {u"1.2.3"_s, {{u"fr"_s, QString()}}, u"1.2.3. Nfish"_s},
    };
    for (const auto& c : cases) {
        TWdCategory category;
        category.SetDomainName(u"Nfish"_s);
        category.SetSemanticIndex(c.index);
        for (const auto& [lang, name] : c.names)
            category.DisplayNames().Add(lang, name);
        EXPECT_EQ(category.IndexAndDisplayName(u"de"_s), c.expected);
    }
}

TEST(CategoryTest, TreesFromKovaRanges) {
    TWdRange numbered;
    for (const auto& [id, parent] : {std::pair{u"1"_s, QString()},
                                     {u"1.1"_s, u"1"_s},
                                     {u"1.2"_s, u"1"_s},
                                     {u"2.1"_s, u"2"_s},
                                     {u"2"_s, QString()},
                                     {u"3.1"_s, u"9"_s}}) {
        TWdRangeElement* element = numbered.Add(id);
        element->SetParentId(parent);
        element->Labels().Add(u"en"_s, u"Name "_s + id);
    }
    TWdCategories tree;
    // An element is attached only if its parent has already been read, so order in the range
    // matters. With numeric ids, the id becomes the semantic index and the domain name stays
    // empty.
    tree.LoadFromRange(numbered);
    EXPECT_EQ(tree.CategoryStyle(), TWdCategoryStyle::csKovaRange);
    EXPECT_TRUE(tree.NumbersOnlyInSemanticIndex());
    ASSERT_EQ(tree.Count(), 2); // "2.1" came before its parent and "3.1" has none
    EXPECT_EQ(tree.Items(0)->Count(), 2);
    EXPECT_EQ(tree.Items(1)->Count(), 0);
    EXPECT_EQ(tree.Items(0)->Items(1)->IndexAndDisplayName(u"en"_s), u"1.2. Name 1.2"_s);
    EXPECT_EQ(tree.Items(0)->DomainName(), QString());

    // The same tree is loaded a second time, and the count of 1 shows that the old categories are
    // replaced. Ids that are words become domain names and leave the semantic index empty; the
    // parent "ANIMAL" is found in spite of its case.
    TWdRange words;
    words.Add(u"animal"_s)->Labels().Add(u"en"_s, u"Animals"_s);
    words.Add(u"fish"_s)->SetParentId(u"ANIMAL"_s);
    tree.LoadFromRange(words);
    EXPECT_FALSE(tree.NumbersOnlyInSemanticIndex());
    ASSERT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.Items(0)->Items(0)->DomainName(), u"fish"_s);
    EXPECT_EQ(tree.Items(0)->SemanticIndex(), QString());
    EXPECT_EQ(tree.Items(0)->IndexAndDisplayName(u"en"_s), u"Animals"_s);
}

TEST(RangesTest, LookUpsAndCopies) {
    TWdRanges ranges;
    TWdRange* relations = ranges.Add(u"lexical-relations"_s);
    relations->SetLocation(u"ranges.xml"_s);
    TWdRangeElement* synonym = relations->Add(u"Synonym"_s);
    synonym->Abbreviations().Add(u"en"_s, u"syn"_s);
    synonym->Abbreviations().Add(u"fr"_s, u"ant"_s);
    synonym->SetGuid(QUuid::createUuid());
    // Range ids are matched exactly, whereas ids and abbreviations of elements are matched without
    // regard to case.
    EXPECT_EQ(ranges.GetRangeFromId(u"lexical-relations"_s), relations);
    EXPECT_EQ(ranges.GetRangeFromId(u"Lexical-Relations"_s), nullptr);
    EXPECT_EQ(relations->GetElementFromId(u"synonym"_s), synonym);
    EXPECT_EQ(relations->GetElementFromAbbrev(u"SYN"_s), synonym);
    EXPECT_EQ(relations->GetElementFromAbbrev(u"ant"_s), nullptr); // only the first abbreviation counts

    TWdRanges copy;
    copy.Assign(ranges);
    EXPECT_TRUE(copy.Equals(ranges));
    EXPECT_EQ(copy.Items(0)->Location(), u"ranges.xml"_s);
    EXPECT_EQ(copy.Items(0)->Items(0)->Guid(), synonym->Guid());
    // The copy has its own elements: a label added there makes the two differ, which could not
    // happen if they were shared.
    copy.Items(0)->Items(0)->Labels().Add(u"en"_s, u"Synonym"_s);
    EXPECT_FALSE(copy.Equals(ranges));
}

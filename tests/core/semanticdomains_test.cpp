#include "core/dictCategoryU.h"
#include "core/dictSemanticDomainsU.h"
#include "platform/platServicesU.h"
#include "testSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// The tree as "index:name(children) ..." so that one comparison checks levels, order, codes and names.
QString Shape(const TWdCategory& list) {
    QString text;
    for (int i = 0; i < list.Count(); ++i) {
        const TWdCategory* c = list.Items(i);
        text += (text.isEmpty() ? u""_s : u" "_s) + c->SemanticIndex() + u':' + c->DomainName() +
                (c->Parent() == &list ? u""_s : u"!"_s);
        if (c->Count() > 0)
            text += u'(' + Shape(*c) + u')';
    }
    return text;
}

QString Shape(const TWdCategories& tree) {
    QString text;
    for (int i = 0; i < tree.Count(); ++i) {
        const TWdCategory* c = tree.Items(i);
        text += (text.isEmpty() ? u""_s : u" "_s) + c->SemanticIndex() + u':' + c->DomainName() +
                (c->Parent() ? u"!"_s : u""_s);
        if (c->Count() > 0)
            text += u'(' + Shape(*c) + u')';
    }
    return text;
}

/// Names missing anywhere, and children whose index does not extend their parent's by one level.
void CheckWellFormed(const TWdCategory& category, QStringList* faults) {
    if (category.DomainName().isEmpty())
        faults->append(category.SemanticIndex() + u" has no name"_s);
    for (int i = 0; i < category.Count(); ++i) {
        const TWdCategory* child = category.Items(i);
        const QString rest = child->SemanticIndex().mid(category.SemanticIndex().size() + 1);
        if (!child->SemanticIndex().startsWith(category.SemanticIndex() + u'.') || rest.isEmpty() ||
            rest.contains(u'.'))
            faults->append(child->SemanticIndex() + u" is misplaced"_s);
        CheckWellFormed(*child, faults);
    }
}
} // namespace

TEST(SemanticDomainsTest, VersionChoosesListFileAndItsEncoding) {
    // Each fixture is in another encoding: UTF-8 and UTF-16 with a mark, a code page without.
    const struct {
        QString version;
        QString firstName;
    } cases[] = {
        {u"2"_s, u"World"_s}, {u"3"_s, u"Ŋgʊ three"_s}, {u"4"_s, u"Façade €"_s},
        {u"5"_s, u"World"_s}, {u""_s, u"World"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        TWdCategories tree;
        tree.SetVersion(c.version);
        tree.LoadFromTSQ(TestDataPath(u"semantic-domains/versions"_s));
        ASSERT_GT(tree.Count(), 0);
        EXPECT_EQ(tree.Items(0)->DomainName(), c.firstName);
        EXPECT_EQ(tree.CategoryStyle(), TWdCategoryStyle::csTSQVennic);
        EXPECT_EQ(tree.Version(), c.version);
    }
}

TEST(SemanticDomainsTest, IndexesBuildTheHierarchy) {
    // Parents are created on the way down and named when their own lines come later; index parts are
    // trimmed, names too.
    TWdCategories tree;
    tree.LoadFromTSQ(TestDataPath(u"semantic-domains/versions"_s));
    EXPECT_EQ(Shape(tree), u"1:World(1.1:Sky(1.1.2:Sun and moon) 1.2:Weather) 2:(2.1:Café)"_s);
    EXPECT_EQ(tree.Items(0)->Items(0)->IndexAndDisplayName(u"en"_s), u"1.1. Sky"_s);
    // Matched by index: the domain name is the shown name, not the code carried by senses.
    EXPECT_EQ(tree.FindBySemanticIndex(u"1.1.2"_s)->DomainName(), u"Sun and moon"_s);
}

TEST(SemanticDomainsTest, StrayAndMalformedLines) {
    // A name without an index goes under an empty index (and a later one renames it); an index without
    // a name adds nothing; markers must match exactly, with their space; empty names wait for a real one.
    TWdCategories tree;
    tree.LoadFromTSQ(TestDataPath(u"semantic-domains/malformed"_s));
    EXPECT_EQ(Shape(tree), u":Nine again 6:Six 8:Eight 9:Nine(9.:(9..1:Gap))"_s);
}

TEST(SemanticDomainsTest, MissingListLeavesAnEmptyStandardTree) {
    TWdCategories tree;
    tree.Add()->SetDomainName(u"Nfish"_s);
    tree.SetCategoryStyle(TWdCategoryStyle::csKovaRange);
    tree.SetVersion(u"4"_s);
    tree.LoadFromTSQ(TestDataPath(u"semantic-domains/malformed"_s));
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.CategoryStyle(), TWdCategoryStyle::csTSQVennic);
    EXPECT_EQ(tree.Version(), u"4"_s);
}

TEST(SemanticDomainsTest, FolderIsSettable) {
    const QString defaultFolder = TWdSemanticDomainLists::Folder();
    EXPECT_EQ(QDir(defaultFolder).dirName(), u"Semantic Domains"_s);

    {
        TPlServices services;
        services.SemanticDomainsFolder = TestDataPath(u"semantic-domains/malformed"_s);
        const TPlScopedServices scope(services);
        TWdCategories tree;
        tree.LoadFromTSQ();
        EXPECT_EQ(tree.Count(), 4);
    }
    EXPECT_EQ(TWdSemanticDomainLists::Folder(), defaultFolder);
}

TEST(SemanticDomainsTest, ShippedListIsComplete) {
    TWdCategories tree;
    tree.LoadFromTSQ(QStringLiteral(GLOSSMERE_SAMPLES "/../data/Semantic Domains"));
    ASSERT_EQ(tree.Count(), 9);
    QStringList faults;
    for (int i = 0; i < tree.Count(); ++i) {
        const TWdCategory& top = *tree.Items(i);
        if (top.SemanticIndex() != QString::number(i + 1))
            faults.append(top.SemanticIndex() + u" is out of order"_s);
        if (top.Count() == 0)
            faults.append(top.SemanticIndex() + u" has no sub-domains"_s);
        CheckWellFormed(top, &faults);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"; "_s).toStdString();
    EXPECT_EQ(tree.Items(0)->IndexAndDisplayName(u"en"_s), u"1. Universe and nature"_s);
}

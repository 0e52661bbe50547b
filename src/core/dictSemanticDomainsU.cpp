/*
 * Fills a category tree from the semantic-domain list file that matches the tree's version. Load
 * empties the tree, picks the file by version, decodes it whole and walks its lines, holding the
 * latest index until a name arrives. Each such pair goes to AddSemanticIndexPath, which descends
 * from the root one index level at a time, creating what is absent. The tree is the only state;
 * the class itself keeps none.
 */
#include "core/dictSemanticDomainsU.h"

#include "core/dictCategoryU.h"
#include "core/dictDatabaseLinesU.h"
#include "platform/platDataFolderU.h"
#include "platform/platServicesU.h"
#include "text/classTextEncodingU.h"

#include <QDir>
#include <QFile>

namespace {
QString ProgramFolder() {
    return PlDataFolder();
}

/// The first of `count` categories reached through `item` whose semantic index is `index`, exactly.
template <typename TItems> TWdCategory* FindChild(int count, TItems item, const QString& index) {
    // A linear scan comparing whole index strings, so "1.1" does not match "1.10".
    for (int i = 0; i < count; ++i) {
        if (item(i)->SemanticIndex() == index)
            return item(i);
    }
    return nullptr;
}

/// The whole file as text: a byte-order mark decides the encoding, else the system code page does,
/// since the older lists were written in one.
bool ReadListText(const QString& fileName, QString* text) {
    // On failure `text` stays untouched, and Load stops with the tree already cleared.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = TMzTextEncoding::DecodeWithByteOrderMark(file.readAll());
    return true;
}
} // namespace

QString TWdSemanticDomainLists::Folder() {
    const QString& chosen = Platform().SemanticDomainsFolder;
    if (!chosen.isEmpty())
        return chosen;
    return QDir(ProgramFolder()).filePath(QStringLiteral("Semantic Domains"));
}

QString TWdSemanticDomainLists::ListFileName(const QString& folder, const QString& version) {
    QString name = QStringLiteral("xxdict2.db");
    if (version == QLatin1String("4"))
        name = QStringLiteral("xxdict4.db");
    else if (version == QLatin1String("3"))
        name = QStringLiteral("xxdict3.db");
    return QDir(folder).filePath(name);
}

void TWdSemanticDomainLists::Load(TWdCategories& tree, const QString& folder) {
    // Cleared and marked before the file is tried, so a missing list still leaves an empty tree
    // with the standard style.
    tree.Clear();
    tree.SetCategoryStyle(TWdCategoryStyle::csTSQVennic);
    QString text;
    if (!ReadListText(ListFileName(folder, tree.Version()), &text))
        return;
    TWdDatabaseLines lines;
    lines.SetText(text);
    // A name completes the index before it; an index without a name, or a stray line, adds nothing.
    QString index;
    QString name;
    lines.ForEachLine(0, lines.Count(), [&](int, QStringView line) {
        if (line.startsWith(u"\\is ")) {
            // The prefix test includes the blank after the marker; mid(3) keeps that blank and
            // trimmed() removes it, so "\is 1.2" gives "1.2".
            index = line.mid(3).trimmed().toString();
            name.clear();
        } else if (line.startsWith(u"\\sd ")) {
            name = line.mid(3).trimmed().toString();
        }
        if (!name.isEmpty()) {
            AddSemanticIndexPath(tree, index, name);
            index.clear();
            name.clear();
        }
        return true;
    });
}

void TWdSemanticDomainLists::AddSemanticIndexPath(TWdCategories& tree, const QString& semanticIndex,
                                                  const QString& name) {
    // For "1.2.3" the categories sought are "1", "1.2" and "1.2.3": each stores its full path, not
    // its own part alone. split gives at least one part even for empty text, so first() has
    // something to read.
    const QStringList parts = semanticIndex.split(QLatin1Char('.'));
    QString path = parts.first().trimmed();
    TWdCategory* category = FindChild(
        tree.Count(), [&](int i) { return tree.Items(i); }, path);
    if (!category) {
        category = tree.Add();
        category->SetSemanticIndex(path);
    }
    for (qsizetype p = 1; p < parts.size(); ++p) {
        path += QLatin1Char('.') + parts[p].trimmed();
        TWdCategory* parent = category;
        category = FindChild(
            parent->Count(), [&](int i) { return parent->Items(i); }, path);
        if (!category) {
            // A level created on the way down has no name from here; it gets one when the list
            // names that index itself.
            category = parent->Add();
            category->SetSemanticIndex(path);
        }
    }
    // The last level is named even when it already existed, so a repeated index takes the later
    // name.
    category->SetDomainName(name);
}

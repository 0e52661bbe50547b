#pragma once

#include <QString>

class TWdCategories;

/// The standard semantic-domain lists: a "Semantic Domains" folder of list files, one per version, each a
/// backslash-marker file whose "\is" lines give a dotted index and whose "\sd" lines name that domain.
class TWdSemanticDomainLists {
public:
    /// The folder the lists are read from: the one set, else "Semantic Domains" in the data folder.
    static QString Folder();
    /// The list file of `version` in `folder`: "xxdict4.db" for "4", "xxdict3.db" for "3", and
    /// "xxdict2.db" for any other version.
    static QString ListFileName(const QString& folder, const QString& version);

    /// Replaces `tree` by the list of the tree's version in `folder` and marks it as a standard-list tree.
    /// A missing list file leaves the tree empty: the lists are optional data, not part of the program.
    static void Load(TWdCategories& tree, const QString& folder);
    /// Makes sure the categories of every level of the dotted `semanticIndex` exist and names the last.
    static void AddSemanticIndexPath(TWdCategories& tree, const QString& semanticIndex, const QString& name);
};

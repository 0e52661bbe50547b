#pragma once

#include <QString>
#include <QStringList>

/// A row of buttons in the main window, one per letter or character: the alphabet buttons that jump to a
/// letter, and the input buttons that type a special character into the search box.
class TWdAlphaButtons {
public:
    static constexpr int kDefaultWidth = 23;
    static constexpr int kDefaultHeight = 17;

    /// Empties the captions and restores the default size and visibility.
    void Clear();
    void Assign(const TWdAlphaButtons& source) { *this = source; }
    bool Equals(const TWdAlphaButtons& other) const;
    /// Replaces the captions by a character list.
    void LoadAlphabet(const QString& text);

    QStringList Alphabet;
    int Height = kDefaultHeight;
    int Width = kDefaultWidth;
    bool Visible = true;
};

/// The input buttons of a writing system are alphabet buttons under another name.
using TLingSpCharButtons = TWdAlphaButtons;

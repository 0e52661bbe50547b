/*
 * Resets, compares and fills the plain data of a button row.
 */
#include "text/dictAlphaButtonsU.h"

#include "text/classCharListU.h"

// Assigning a new object restores the defaults of the member initialisers.
void TWdAlphaButtons::Clear() {
    *this = TWdAlphaButtons();
}

bool TWdAlphaButtons::Equals(const TWdAlphaButtons& other) const {
    return Alphabet == other.Alphabet && Height == other.Height && Width == other.Width &&
           Visible == other.Visible;
}

void TWdAlphaButtons::LoadAlphabet(const QString& text) {
    Alphabet = CharListFromString(text);
}

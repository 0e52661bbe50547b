#pragma once

#include <QString>
#include <vector>

enum class TMzErrorType { erFatal, erWarning, erBlank };

/// One problem reported by a load or a reader.
struct TMzError {
    TMzErrorType ErrorType = TMzErrorType::erWarning;
    QString Text;
};

/// The ordered list of problems through which the engine reports, instead of throwing.
class TMzErrors {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const TMzError& operator[](int i) const { return FItems[static_cast<size_t>(i)]; }

    void Add(TMzErrorType type, const QString& text);
    void Add(const TMzErrors& other);
    /// Separates groups of messages by an empty line, but never starts the list with one.
    void AddBlankIfNotFirst();
    void Clear() { FItems.clear(); }

    bool HasFatalError() const;
    bool HasWarning() const;
    /// All texts joined by CR LF; a blank item gives an empty line.
    QString Text() const;

private:
    std::vector<TMzError> FItems;
};

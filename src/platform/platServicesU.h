#pragma once

#include <QString>

class TPlFileSystem;
class TPlHost;
class TPlTextConverter;
class TPlChangeTableEngine;
class TPlFontList;
class TPlSettingsStore;

/// What the engine takes from its surroundings: the platform's services and the few choices a program
/// makes for the whole of a run. The programs set them up once; a document can be handed its own, which
/// then hold on the thread that runs its operations; tests put fakes in their place.
struct TPlServices {
    TPlFileSystem* FileSystem = nullptr;
    TPlHost* Host = nullptr;
    TPlTextConverter* TextConverter = nullptr;
    TPlChangeTableEngine* ChangeTables = nullptr;
    TPlFontList* Fonts = nullptr;
    TPlSettingsStore* SettingsStore = nullptr;
    /// Code page of legacy 8-bit text that says nothing of its own; empty means windows-1252.
    QString CodePage;
    /// The program's data folder; empty means the one found beside the program (PlDataFolder).
    QString DataFolder;
    /// Where the semantic-domain lists are; empty means "Semantic Domains" in the data folder.
    QString SemanticDomainsFolder;
    /// Pass phrase of enciphered lexicon files; empty means the one the program ships with.
    QString PassPhrase;

    /// These services with every service and choice that `other` sets put in their place.
    TPlServices MergedWith(const TPlServices& other) const;
};

/// The services in force on this thread: those of the document whose operation runs here, else the
/// process's.
TPlServices& Platform();

/// Puts other services in place for the whole process for its lifetime (tests, and a program's
/// start-up); services and choices left empty stay as they were.
class TPlScopedServices {
public:
    explicit TPlScopedServices(const TPlServices& replacement);
    ~TPlScopedServices();
    TPlScopedServices(const TPlScopedServices&) = delete;
    TPlScopedServices& operator=(const TPlScopedServices&) = delete;

private:
    TPlServices FSaved;
};

/// Makes `services` this thread's for its lifetime: a document runs its operations under its own.
class TPlServicesInUse {
public:
    explicit TPlServicesInUse(TPlServices* services);
    ~TPlServicesInUse();
    TPlServicesInUse(const TPlServicesInUse&) = delete;
    TPlServicesInUse& operator=(const TPlServicesInUse&) = delete;

private:
    TPlServices* FPrevious;
};

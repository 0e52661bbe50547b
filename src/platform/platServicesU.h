#pragma once

class TPlFileSystem;
class TPlHost;
class TPlTextConverter;
class TPlChangeTableEngine;
class TPlFontList;
class TPlSettingsStore;

/// The platform services the engine calls; real ones unless a test puts fakes in their place.
struct TPlServices {
    TPlFileSystem* FileSystem = nullptr;
    TPlHost* Host = nullptr;
    TPlTextConverter* TextConverter = nullptr;
    TPlChangeTableEngine* ChangeTables = nullptr;
    TPlFontList* Fonts = nullptr;
    TPlSettingsStore* SettingsStore = nullptr;
};

TPlServices& Platform();

/// Puts other services in place for its lifetime (tests); services left null stay as they were.
class TPlScopedServices {
public:
    explicit TPlScopedServices(const TPlServices& replacement);
    ~TPlScopedServices();
    TPlScopedServices(const TPlScopedServices&) = delete;
    TPlScopedServices& operator=(const TPlScopedServices&) = delete;

private:
    TPlServices FSaved;
};

#include "platform/platServicesU.h"

#include "platform/platConvertersU.h"
#include "platform/platFileSystemU.h"
#include "platform/platFontsU.h"
#include "platform/platHostU.h"
#include "platform/platSettingsStoreU.h"

namespace {
TPlServices MakeRealServices() {
    static TPlRealFileSystem fileSystem;
    static TPlRealHost host;
    static TPlNullTextConverter converter;
    static TPlNullChangeTableEngine changeTables;
    static TPlQtFontList fonts;
    static TPlQtSettingsStore settingsStore;
    return {&fileSystem, &host, &converter, &changeTables, &fonts, &settingsStore};
}
} // namespace

TPlServices& Platform() {
    static TPlServices services = MakeRealServices();
    return services;
}

TPlScopedServices::TPlScopedServices(const TPlServices& replacement) : FSaved(Platform()) {
    TPlServices& current = Platform();
    if (replacement.FileSystem)
        current.FileSystem = replacement.FileSystem;
    if (replacement.Host)
        current.Host = replacement.Host;
    if (replacement.TextConverter)
        current.TextConverter = replacement.TextConverter;
    if (replacement.ChangeTables)
        current.ChangeTables = replacement.ChangeTables;
    if (replacement.Fonts)
        current.Fonts = replacement.Fonts;
    if (replacement.SettingsStore)
        current.SettingsStore = replacement.SettingsStore;
}

TPlScopedServices::~TPlScopedServices() {
    Platform() = FSaved;
}

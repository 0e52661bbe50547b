/*
 * Decides which set of platform services the calling code gets. A process-wide set is built from
 * the real implementations on first use, and a thread-local pointer can put another set before it.
 * Platform() looks at the thread's pointer first and then at the process's set. The two scope
 * classes change one or the other and put the old state back when they end, so scopes of a kind
 * must end in reverse order of their start.
 */
#include "platform/platServicesU.h"

#include "platform/platConvertersU.h"
#include "platform/platFileSystemU.h"
#include "platform/platFontsU.h"
#include "platform/platHostU.h"
#include "platform/platSettingsStoreU.h"

#include <type_traits>

namespace {
TPlServices MakeRealServices() {
    // Function statics live until the program exits, so the plain pointers handed out below stay
    // valid in each copy of the struct.
    static TPlRealFileSystem fileSystem;
    static TPlRealHost host;
    static TPlNullTextConverter converter;
    static TPlNullChangeTableEngine changeTables;
    static TPlQtFontList fonts;
    static TPlQtSettingsStore settingsStore;
    TPlServices services;
    services.FileSystem = &fileSystem;
    services.Host = &host;
    services.TextConverter = &converter;
    services.ChangeTables = &changeTables;
    services.Fonts = &fonts;
    services.SettingsStore = &settingsStore;
    return services;
}

TPlServices& ProcessServices() {
    static TPlServices services = MakeRealServices();
    return services;
}

thread_local TPlServices* tThreadServices = nullptr;

// A null pointer or an empty string counts as "not set", so a merge can replace a service or
// choice but cannot clear one.
template <typename T> void TakeIfSet(T& target, const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        if (value)
            target = value;
    } else if (!value.isEmpty()) {
        target = value;
    }
}
} // namespace

TPlServices TPlServices::MergedWith(const TPlServices& other) const {
    TPlServices merged = *this;
    TakeIfSet(merged.FileSystem, other.FileSystem);
    TakeIfSet(merged.Host, other.Host);
    TakeIfSet(merged.TextConverter, other.TextConverter);
    TakeIfSet(merged.ChangeTables, other.ChangeTables);
    TakeIfSet(merged.Fonts, other.Fonts);
    TakeIfSet(merged.SettingsStore, other.SettingsStore);
    TakeIfSet(merged.CodePage, other.CodePage);
    TakeIfSet(merged.DataFolder, other.DataFolder);
    TakeIfSet(merged.SemanticDomainsFolder, other.SemanticDomainsFolder);
    TakeIfSet(merged.PassPhrase, other.PassPhrase);
    return merged;
}

TPlServices& Platform() {
    return tThreadServices ? *tThreadServices : ProcessServices();
}

TPlScopedServices::TPlScopedServices(const TPlServices& replacement) : FSaved(ProcessServices()) {
    ProcessServices() = FSaved.MergedWith(replacement);
}

TPlScopedServices::~TPlScopedServices() {
    ProcessServices() = FSaved;
}

TPlServicesInUse::TPlServicesInUse(TPlServices* services) : FPrevious(tThreadServices) {
    // With null the services already in force on this thread stay, and the destructor then merely
    // restores the same pointer.
    if (services)
        tThreadServices = services;
}

TPlServicesInUse::~TPlServicesInUse() {
    tThreadServices = FPrevious;
}

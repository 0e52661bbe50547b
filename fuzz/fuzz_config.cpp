// The configuration reader: any file named as a lexicon's configuration must read without a crash,
// into settings that a load can go on with.
#include "core/dictSettingsU.h"
#include "files/dictConfigFileParserU.h"
#include "fuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::ScratchPath("lexicon.wdConfig");
    Fuzz::WriteFile(path, Fuzz::Bytes(data, size));
    TWdLexiconConfig settings;
    TWdConfigFileParser parser(path);
    parser.SetSettings(&settings);
    parser.SetDatabasePath(Fuzz::ScratchPath(""));
    parser.Execute(nullptr);
    return 0;
}

// The Kova XML reader, through the document's load as a program opens a ".kova" file.
#include "document/dictDictionaryU.h"
#include "fuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::ScratchPath("lexicon.kova");
    Fuzz::WriteFile(path, Fuzz::Bytes(data, size));
    TWdDictionary dictionary;
    Fuzz::Load(dictionary, path);
    if (!dictionary.Errors().HasFatalError() && dictionary.SaveToFile())
        Fuzz::Fail("a Kova lexicon was saved");
    return 0;
}

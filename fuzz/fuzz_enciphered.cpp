// The enciphered readers: a distributed lexicon's database or configuration, deciphered in memory and
// read from there. The input is the plain text (its first byte choosing which of the two it is), so
// mutations land in the text rather than in the cipher.
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictConfigFileParserU.h"
#include "files/dictEncrypterU.h"
#include "fuzzSupport.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray plain = Fuzz::Bytes(data + 1, size - 1);
    const bool isConfig = data[0] & 1;
    const QString database = Fuzz::ScratchPath("lexicon.wdEnc");
    const QString config = Fuzz::ScratchPath("lexicon.wdConfigEnc");
    Fuzz::WriteFile(database, TWdEncrypter::Encrypt(isConfig ? QByteArray("\\lx a\r\n\\ge b\r\n") : plain));
    if (isConfig)
        Fuzz::WriteFile(config, TWdEncrypter::Encrypt(plain));
    else
        QFile::remove(config);
    TWdDictionary dictionary;
    Fuzz::Load(dictionary, database);
    // An enciphered lexicon is never written back, in any form.
    if (dictionary.MayWriteLexiconFiles())
        Fuzz::Fail("an enciphered lexicon may be written");
    return 0;
}

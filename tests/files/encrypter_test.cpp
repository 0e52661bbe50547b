/*
 * Checks the cipher in memory and on files, with the default pass phrase and with another one. The
 * pass phrase comes from the active platform services, so a test changes it by installing scoped
 * services, and the default returns when they go out of scope. The file test encrypts to disk,
 * decrypts into a buffer, then tries each failing case and checks that existing files keep their
 * bytes.
 */
#include "files/dictEncrypterU.h"
#include "platform/platServicesU.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kPlain = QByteArrayLiteral("\\lx test\r\n");
// Ten bytes for the ten bytes of kPlain; files already encrypted can be read only while this
// pairing holds.
const QByteArray kEnciphered = QByteArray::fromHex("4d271676d6d38d90bfbe");

TPlServices WithPassPhrase(const QString& passPhrase) {
    TPlServices services;
    services.PassPhrase = passPhrase;
    return services;
}

TEST(EncrypterTest, DefaultPassPhraseGivesTheDistributedCipher) {
    EXPECT_EQ(TWdEncrypter::PassPhrase(), TWdEncrypter::DefaultPassPhrase());
    EXPECT_EQ(TWdEncrypter::Encrypt(kPlain), kEnciphered);
    EXPECT_EQ(TWdEncrypter::Decrypt(kEnciphered), kPlain);
    // One stream over the whole data: a longer text starts with the same bytes.
    EXPECT_TRUE(TWdEncrypter::Encrypt(kPlain + "\\ge x\r\n").startsWith(kEnciphered));
    EXPECT_TRUE(TWdEncrypter::Encrypt(QByteArray()).isEmpty());
}

TEST(EncrypterTest, PassPhraseSettingChangesTheKey) {
    {
        const TPlScopedServices services(WithPassPhrase(QStringLiteral("another phrase")));
        const QByteArray other = TWdEncrypter::Encrypt(kPlain);
        EXPECT_NE(other, kEnciphered);
        EXPECT_EQ(TWdEncrypter::Decrypt(other), kPlain);
    }
    // The services above are gone, so the key must follow the setting at the time of the call.
    EXPECT_EQ(TWdEncrypter::Encrypt(kPlain), kEnciphered);
}

TEST(EncrypterTest, FilesRoundTripAndFailuresAreReported) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("lexicon.db"));
    const QString enciphered = dir.filePath(QStringLiteral("lexicon.wdEnc"));
    // 7 and 256 share no factor, so i * 7 runs through all 256 byte values, zero included, before
    // it repeats.
    QByteArray large(100000, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7);
    ASSERT_TRUE(WriteAllBytes(plain, kPlain + large));

    QString error;
    ASSERT_TRUE(TWdEncrypter::Encrypt(plain, enciphered, &error)) << error.toStdString();
    const QByteArray stored = ReadAllBytes(enciphered);
    EXPECT_EQ(stored.size(), kPlain.size() + large.size());
    EXPECT_TRUE(stored.startsWith(kEnciphered));
    // Filled beforehand to show that Decrypt replaces the buffer rather than appending to it.
    QByteArray data("left over");
    ASSERT_TRUE(TWdEncrypter::Decrypt(enciphered, &data, &error));
    EXPECT_EQ(data, kPlain + large);

    // A missing file is an error, never empty data that would read as an empty lexicon.
    const QString missing = dir.filePath(QStringLiteral("missing.wdEnc"));
    error.clear();
    EXPECT_FALSE(TWdEncrypter::Decrypt(missing, &data, &error));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.wdEnc"))) << error.toStdString();
    error.clear();
    // The target already holds good data; a source that can't be read must not truncate it.
    EXPECT_FALSE(TWdEncrypter::Encrypt(missing, enciphered, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAllBytes(enciphered), stored);

    // Enciphering a file into itself would destroy it; it is refused and the file left alone.
    error.clear();
    EXPECT_FALSE(TWdEncrypter::Encrypt(plain, plain, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAllBytes(plain), kPlain + large);

    EXPECT_FALSE(TWdEncrypter::Encrypt(plain, dir.filePath(QStringLiteral("no/such/folder/x.enc")), &error));
}

} // namespace

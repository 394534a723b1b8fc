/*
 * Checks two ways of keeping a secret: a salted password hash that can only be verified, and an
 * encryption that gives the text back with a key kept in a file. The encryption tests open a
 * test::ScopedHome before the first call, so that each works with a key of its own. Stored values
 * that are damaged or belong to another key must fail, by a false from verify or an Error from
 * decrypt.
 */
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace vx;

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString h = PasswordHash::hash(QStringLiteral("s3nh@ção"));
    EXPECT_TRUE(PasswordHash::isHash(h));
    EXPECT_FALSE(h.contains(QStringLiteral("s3nh")));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s3nh@ção"), h));
    // Differs from the right password only in its accents, so the text must not be folded before
    // hashing.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("s3nh@cao"), h));
    EXPECT_FALSE(PasswordHash::verify(QString(), h));
}

TEST(PasswordHash, SaltMakesEveryHashDifferent)
{
    EXPECT_NE(PasswordHash::hash(QStringLiteral("123")), PasswordHash::hash(QStringLiteral("123")));
}

TEST(PasswordHash, PlainOrDamagedStoredValuesNeverMatch)
{
    // A stored value equal to the password is still no match, since only a hash counts. The next
    // two carry the hash prefix with unusable parts, and verify answers false without throwing.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("123"), QStringLiteral("123")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("123"), QStringLiteral("$pbkdf2-sha256$0$AA==$AA==")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("123"), QStringLiteral("$pbkdf2-sha256$x$y$z")));
}

TEST(SecretBox, RoundTripsAndKeepsTheKeyOwnerOnly)
{
    test::ScopedHome home;
    const QString enc = SecretBox::encrypt(QStringLiteral("senha do certificado"));
    EXPECT_TRUE(SecretBox::isEncrypted(enc));
    EXPECT_FALSE(enc.contains(QStringLiteral("senha")));
    EXPECT_NE(enc, SecretBox::encrypt(QStringLiteral("senha do certificado"))) << "random nonce per value";
    EXPECT_EQ(SecretBox::decrypt(enc), QStringLiteral("senha do certificado"));
    const QFileInfo key(SecretBox::keyFilePath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    // The mask leaves out the owner's bits, so only access for the group or for others fails the
    // check.
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                   QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST(SecretBox, EmptyStaysEmptyAndPlainLegacyValuesPassThrough)
{
    test::ScopedHome home;
    EXPECT_EQ(SecretBox::encrypt(QString()), QString());
    // Text without the mark of an encrypted value comes back unchanged, with no error.
    EXPECT_EQ(SecretBox::decrypt(QStringLiteral("antigo")), QStringLiteral("antigo"));
}

TEST(SecretBox, TamperedOrForeignValueIsRefused)
{
    // Declared outside the block because it has to outlive the home whose key encrypted it.
    QString enc;
    {
        test::ScopedHome home;
        enc = SecretBox::encrypt(QStringLiteral("x"));
        QString tampered = enc;
        // Writes A, or B where an A already stood, so the character is sure to change.
        tampered[tampered.size() - 3] = tampered.at(tampered.size() - 3) == u'A' ? u'B' : u'A';
        EXPECT_THROW(SecretBox::decrypt(tampered), Error);
    }
    test::ScopedHome other; // another installation has another key
    EXPECT_THROW(SecretBox::decrypt(enc), Error);
}

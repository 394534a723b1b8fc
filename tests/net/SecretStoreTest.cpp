#include "core/net/OrderedJson.h"
#include "core/net/SecretStore.h"
#include "core/util/Error.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

using namespace vx;

TEST(SecretStore, RoundTripWithAKeyFileOnlyTheOwnerReads)
{
    vx::test::ScopedHome home;
    const QString secret = QStringLiteral("s3nh@ da plataforma ç");
    const QString stored = SecretStore::encrypt(secret);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("v1:")));
    EXPECT_FALSE(stored.contains(secret));
    EXPECT_NE(SecretStore::encrypt(secret), stored) << "every encryption takes a fresh nonce";
    EXPECT_EQ(SecretStore::decrypt(stored), secret);
    const QFileInfo key(SecretStore::keyFile());
    EXPECT_TRUE(key.filePath().startsWith(home.path()));
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST(SecretStore, AlteredOrForeignTextIsRefused)
{
    vx::test::ScopedHome home;
    QString stored = SecretStore::encrypt(QStringLiteral("senha"));
    QByteArray raw = QByteArray::fromBase64(stored.mid(3).toLatin1());
    raw[14] = char(raw[14] ^ 1);
    EXPECT_THROW(SecretStore::decrypt(QStringLiteral("v1:") + QString::fromLatin1(raw.toBase64())), Error);
    EXPECT_THROW(SecretStore::decrypt(QStringLiteral("senha em claro")), Error);
    vx::test::ScopedHome otherMachine;
    EXPECT_THROW(SecretStore::decrypt(stored), Error) << "another key cannot read it";
}

TEST(SecretStore, SettingsHoldOnlyTheCipherText)
{
    vx::test::ScopedHome home;
    SecretStore::store(QStringLiteral("Teste/Senha"), QStringLiteral("minha-senha"));
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    EXPECT_FALSE(s.value(QStringLiteral("Teste/Senha")).toString().contains(QStringLiteral("minha-senha")));
    EXPECT_EQ(SecretStore::load(QStringLiteral("Teste/Senha")), QStringLiteral("minha-senha"));
    SecretStore::store(QStringLiteral("Teste/Senha"), QString());
    EXPECT_TRUE(SecretStore::load(QStringLiteral("Teste/Senha")).isEmpty());
}

TEST(OrderedJson, MembersKeepTheirOrderAndTextsAreEscaped)
{
    const QString odd = QStringLiteral("Zé \"Baixinho\" \\ \n\t\x01 fim");
    const QByteArray json = OrderedJson().add(QStringLiteral("z"), odd).add(QStringLiteral("a"), qint64(-7)).toJson();
    EXPECT_TRUE(json.startsWith("{\"z\":"));
    EXPECT_TRUE(json.endsWith(",\"a\":-7}"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    EXPECT_EQ(doc.object().value(QStringLiteral("z")).toString(), odd);
}

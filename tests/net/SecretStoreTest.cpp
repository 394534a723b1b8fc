/*
 * Round-trips a secret through the store, inspects the raw setting behind it with a separate
 * QSettings object, and also parses back a text full of characters that JSON must escape.
 */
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

TEST(SecretStore, SettingsHoldOnlyTheCipherText)
{
    vx::test::ScopedHome home;
    SecretStore::store(QStringLiteral("Teste/Senha"), QStringLiteral("minha-senha"));
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    EXPECT_FALSE(s.value(QStringLiteral("Teste/Senha")).toString().contains(QStringLiteral("minha-senha")));
    EXPECT_EQ(SecretStore::load(QStringLiteral("Teste/Senha")), QStringLiteral("minha-senha"));
    // Replaces the stored form under the same key with the bare text, so the next load meets a
    // value that store() did not write and must throw instead of returning it.
    s.setValue(QStringLiteral("Teste/Senha"), QStringLiteral("minha-senha"));
    EXPECT_THROW(SecretStore::load(QStringLiteral("Teste/Senha")), Error) << "a secret in the clear is refused";
    // A null string is accepted and reads back as empty; it also replaces the plain text that made
    // the load above throw.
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

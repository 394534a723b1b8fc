/*
 * Checks JSON written by OrderedJson both as bytes and after parsing. Member order can only be
 * seen in the bytes, because QJsonObject sorts its keys; parsing them back with QJsonDocument
 * shows that the escaping and the values are right.
 */
#include "core/net/OrderedJson.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;

TEST(OrderedJson, MembersKeepTheirOrderAndTextsAreEscaped)
{
    // The blank after \x01 is needed: a hex escape takes as many hex digits as follow, so without
    // it the f of "fim" would become part of the character.
    const QString odd = QStringLiteral("Zé \"Baixinho\" \\ \n\t\x01 fim");
    // "z" goes in before "a", so a writer that sorted its keys would fail the two checks below.
    const QByteArray json = OrderedJson().add(QStringLiteral("z"), odd).add(QStringLiteral("a"), qint64(-7)).toJson();
    EXPECT_TRUE(json.startsWith("{\"z\":"));
    EXPECT_TRUE(json.endsWith(",\"a\":-7}"));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    EXPECT_EQ(doc.object().value(QStringLiteral("z")).toString(), odd);
}

// Values of every kind, nested texts and arrays of rows keep the order they
// were written in and parse back to what went in.
TEST(OrderedJson, ValuesOfEveryKindAndRowsInTheirOrder)
{
    struct Caso
    {
        const char *nome;
        QJsonValue valor;
        QByteArray texto;
    };
    // The integer exceeds 32 bits and must be written in full, without an exponent.
    const QList<Caso> casos = {
        {"verdadeiro", QJsonValue(true), "true"},
        {"nulo", QJsonValue(QJsonValue::Null), "null"},
        {"inteiro", QJsonValue(qint64(1234567890123)), "1234567890123"},
        {"decimal", QJsonValue(12.5), "12.5"},
        {"texto", QJsonValue(QStringLiteral("São")), "\"São\""},
        {"objeto", QJsonValue(QJsonObject{{QStringLiteral("b"), 1}}), "{\"b\":1}"},
    };
    OrderedJson o;
    for (const Caso &c : casos) {
        EXPECT_EQ(OrderedJson::value(c.valor), c.texto) << c.nome;
        o.add(QString::fromLatin1(c.nome), c.valor);
    }
    const QByteArray linha = OrderedJson().add(QStringLiteral("Z"), qint64(1)).add(QStringLiteral("A"), qint64(2)).toJson();
    // The rows are already JSON, so they go in raw; added as a text they would be quoted and
    // escaped. Z before A shows that rows keep their order too.
    o.addRaw(QStringLiteral("linhas"), OrderedJson::array({linha, linha}));
    const QByteArray json = o.toJson();
    EXPECT_TRUE(json.startsWith("{\"verdadeiro\":true,\"nulo\":null,\"inteiro\":1234567890123,")) << json.constData();
    EXPECT_TRUE(json.endsWith(",\"linhas\":[{\"Z\":1,\"A\":2},{\"Z\":1,\"A\":2}]}")) << json.constData();
    QJsonParseError error;
    const QJsonObject back = QJsonDocument::fromJson(json, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    // Only values are compared here, as the parsed object has lost the written order.
    for (const Caso &c : casos)
        EXPECT_EQ(back.value(QString::fromLatin1(c.nome)), c.valor) << c.nome;
    EXPECT_EQ(OrderedJson::array({}), QByteArray("[]"));
}

/*
 * Builds a two-member object through chained calls and parses the result back with Qt: the prefix
 * and suffix checks pin the members to the order they were added, the round trip proves the
 * escaping.
 */
#include "core/net/OrderedJson.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;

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

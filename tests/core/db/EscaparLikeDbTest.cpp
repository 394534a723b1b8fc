// The escaped text in the LIKE patterns the searches build, on both
// engines: a typed "%", "_" or "\" matches only itself, case ignored.

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class EscaparLikeDbTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        db().command(u"CREATE TABLE T_TEXTOS_DO_LIKE (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(30))"_s);
        // Beside each text with a wildcard or an escape, one that an
        // unescaped pattern would take for it.
        db().command(u"INSERT INTO T_TEXTOS_DO_LIKE (ID, TEXTO) VALUES (1, '50% OFF'), (2, '50X OFF'), "
                     "(3, 'SUCO_UVA'), (4, 'SUCOXUVA'), (5, 'C:\\DADOS'), (6, 'C:DADOS'), (7, '%PROMO'), "
                     "(8, 'PROMO')"_s);
    }

    QList<int> comecandoPor(const QString &digitado)
    {
        const QString sql = u"SELECT ID FROM T_TEXTOS_DO_LIKE WHERE "_s + dialect().ciLike(u"TEXTO"_s, u"?"_s)
                            + u" ESCAPE '\\' ORDER BY ID"_s;
        QSqlQuery q = db().exec(sql, {EscaparLike(digitado) + u'%'});
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
};

TEST_P(EscaparLikeDbTest, TypedWildcardsAndEscapesFindOnlyThemselves)
{
    const struct
    {
        const char *regra;
        QString digitado;
        QList<int> ids;
    } casos[] = {
        {"a typed percent sign is no wildcard", u"50%"_s, {1}},
        {"a typed underscore is no wildcard", u"suco_"_s, {3}},
        {"a percent sign typed first is sought first", u"%"_s, {7}},
        {"a typed backslash is a character of its own", u"c:\\"_s, {5}},
        {"a typed backslash escapes nothing after it", u"C:\\D"_s, {5}},
        {"a plain prefix still finds every text it begins", u"50"_s, {1, 2}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(comecandoPor(c.digitado), c.ids) << c.regra;
}

VX_DB_TEST_SUITE(EscaparLikeDbTest);

} // namespace

// The contacts extractor: one contact per named line with its last e-mail,
// quoted commas kept, codes from the table, a file whole or not at all.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/auxiliary/ExtratorDeContatos.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Each test starts from an upgraded, empty-handed schema holding one old contact, code 40, so that
// whatever an extraction adds can be told apart by its code alone.
class ExtratorDeContatosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables must exist before the insert below, so the upgrade comes first.
        AtualizarEstruturaDoBanco(db());
        // A contact typed on the agenda screen before: the new ones follow it.
        db().command(u"INSERT INTO T_CONTATO (CDCONT, CDEMP, DECONT) VALUES (40, 1, 'ANTIGO')"_s);
        // Code 40 was written by hand, which does not move the database's own counter. Aligning it
        // makes 41 the next code given; without this a new contact could be given a code below 40
        // and drop out of contatos().
        AlinharIdentidade(db(), u"T_CONTATO"_s, u"CDCONT"_s);
    }
    QString arquivo(const char *nome, const QByteArray &bytes)
    {
        const QString caminho = m_dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Returns the added contacts in code order as "novo|company|name|e-mail"; the real code is
    // left out, and a NULL e-mail reads as an empty last part.
    QStringList contatos()
    {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT CDCONT, CDEMP, DECONT, EMAILCONT FROM T_CONTATO WHERE CDCONT > 40 "
                                "ORDER BY CDCONT"_s);
        while (q.next())
            l << u"%1|%2|%3|%4"_s.arg(q.value(0).toInt() > 40 ? u"novo"_s : u"velho"_s, q.value(1).toString(),
                                      q.value(2).toString(), q.value(3).toString());
        return l;
    }
    QTemporaryDir m_dir;
};

TEST_P(ExtratorDeContatosTest, EachNamedLineBecomesAContact)
{
    // The second line begins with its e-mail and counts as nameless. Pedro keeps his last address
    // with the spaces around it, and the fourth name is cut at 40 characters, right after "Campo".
    const QString a = arquivo("a.txt",
        "\"Souza, Maria\",maria@x.com,\"Rua 1, 20\"\n"
        "joao@x.com,Joao\n"
        "Pedro,p1@x.com, p2@x.com \n"
        "Nome Comprido Demais Para Caber No Campo De Contato\n");
    const QString b = arquivo("b.txt", "Ana,ana@x.com\n");
    const ResultadoDaExtracao r = ExtrairContatos(db(), {a, b}, 2);
    // Three lines of the first file and one of the second.
    EXPECT_EQ(r.contatos, 4);
    EXPECT_EQ(r.semNome, 1);
    EXPECT_EQ(contatos().join(u'\n').toStdString(),
              QStringList({u"novo|2|Souza, Maria|maria@x.com"_s, u"novo|2|Pedro| p2@x.com "_s,
                           u"novo|2|Nome Comprido Demais Para Caber No Campo|"_s, u"novo|2|Ana|ana@x.com"_s})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(db().scalar(u"SELECT MIN(CDCONT) FROM T_CONTATO WHERE CDCONT > 40"_s).toInt(), 41);

    // The same file again adds its contacts again under new codes.
    ExtrairContatos(db(), {b}, 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(DISTINCT CDCONT) FROM T_CONTATO WHERE DECONT = 'Ana'"_s).toInt(), 2);
}

TEST_P(ExtratorDeContatosTest, AFileThatFailsLeavesNothingOfItsOwn)
{
    const QString bom = arquivo("bom.txt", "Ana,ana@x.com\n");
    const QString ruim = arquivo("ruim.txt", "Bia,bia@x.com\nCaio,caio@x.com\n");
    // Bia is written before Caio fails, so her absence below shows the file's rollback, while
    // Ana's file, finished earlier, stays.
    injectFailure(db(), u"T_CONTATO"_s, u"INSERT"_s, u"NEW.DECONT = 'Caio'"_s);
    EXPECT_THROW(ExtrairContatos(db(), {bom, ruim}, 1), Error);
    EXPECT_EQ(contatos(), QStringList{u"novo|1|Ana|ana@x.com"_s});

    // The line has 21 characters against a limit of 10; a path that does not exist throws as well.
    LeitorTabular::Limites limites;
    limites.caracteresPorLinha = 10;
    EXPECT_THROW(ExtrairContatos(db(), {arquivo("longo.txt", "Um nome bem longo,x@y\n")}, 1, limites), Error);
    EXPECT_THROW(ExtrairContatos(db(), {m_dir.filePath(u"nenhum.txt"_s)}, 1), Error);
}

VX_DB_TEST_SUITE(ExtratorDeContatosTest);

} // namespace
} // namespace vx::test

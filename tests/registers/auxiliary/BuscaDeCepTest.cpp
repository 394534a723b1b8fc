// The postal-code search: "contains" on street, district and city, each
// text a bound value, in street order, a page at a time, kept by the
// trigram index as rows change.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/auxiliary/BuscaDeCep.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Runs BuscarCeps against a migrated database holding five known postal codes and compares the
// codes it returns, in order. The fixture fills T_CEP before each test, and buscar turns a filter
// and page into a plain list of codes, so one comparison covers both matching and sorting. The
// test asks its read cases first and changes rows last, because those cases count on the five
// original rows.
class BuscaDeCepTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES "
                     "('69000001', 'RUA DAS FLORES', 'CENTRO', 'MANAUS', 'AM'), "
                     "('69000002', 'AVENIDA EDUARDO RIBEIRO', 'CENTRO', 'MANAUS', 'AM'), "
                     "('69000003', 'RUA FLORESTA AZUL', 'ALEIXO', 'MANAUS', 'AM'), "
                     "('66000001', 'RUA DAS FLORES', 'NAZARE', 'BELEM', 'PA'), "
                     "('69000004', 'BECO O''BRIEN 50%', 'CENTRO', 'MANAUS', 'AM')"_s);
    }
    QStringList buscar(const FiltroDeCep &f, int pagina = 0, int porPagina = 50)
    {
        QStringList l;
        for (const CepEncontrado &c : BuscarCeps(db(), f, pagina, porPagina))
            l << c.cep;
        return l;
    }
};

TEST_P(BuscaDeCepTest, ContainsOnEachFieldGiven)
{
    struct Caso
    {
        const char *nome;
        FiltroDeCep filtro;
        QStringList esperado;
    };
    // Filters are written street, district, city. The two RUA DAS FLORES rows tie on street, and
    // CENTRO is expected before NAZARE. "az" is shorter than a trigram yet must find AZUL; NAZARE
    // does not count, being a district.
    const Caso casos[] = {
        {"nothing asked lists all in street order", {},
         {u"69000002"_s, u"69000004"_s, u"69000001"_s, u"66000001"_s, u"69000003"_s}},
        {"inside the street, any case", {u"flor"_s, {}, {}}, {u"69000001"_s, u"66000001"_s, u"69000003"_s}},
        {"district alone", {{}, u"entr"_s, {}}, {u"69000002"_s, u"69000004"_s, u"69000001"_s}},
        {"all three", {u"flores"_s, u"centro"_s, u"manaus"_s}, {u"69000001"_s}},
        {"two letters", {u"az"_s, {}, {}}, {u"69000003"_s}},
        {"quotes are text", {u"O'BRIEN"_s, {}, {}}, {u"69000004"_s}},
        {"none", {u"inexistente"_s, {}, {}}, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(buscar(c.filtro), c.esperado) << c.nome;

    // Pages count from zero: five rows by two make page 2 start at the fifth row and hold one
    // code.
    EXPECT_EQ(buscar({}, 0, 2), (QStringList{u"69000002"_s, u"69000004"_s}));
    EXPECT_EQ(buscar({}, 2, 2), QStringList{u"69000003"_s});

    // The index follows the rows.
    db().command(u"UPDATE T_CEP SET ENDERECO = 'RUA DOS CRAVOS' WHERE CEP = '69000001'"_s);
    db().command(u"DELETE FROM T_CEP WHERE CEP = '66000001'"_s);
    // Both rows that held "das flores" are gone by now, one renamed and one deleted, so a stale
    // index entry would show here.
    EXPECT_EQ(buscar({u"das flores"_s, {}, {}}), QStringList());
    EXPECT_EQ(buscar({u"cravo"_s, {}, {}}), QStringList{u"69000001"_s});
}

VX_DB_TEST_SUITE(BuscaDeCepTest);

} // namespace
} // namespace vx::test

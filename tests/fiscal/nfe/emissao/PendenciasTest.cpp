/*
 * Checks against a real database how edits to an invoice line are queued and then written to the
 * product register (T_ITENS) and to the stored line (T_ITNFS). GravarItem, or AntesDeGravarItem
 * called alone, leaves rows in r.pendencias; a Persistir call writes them and empties the queue,
 * or keeps them when a write fails. With r.principal already pointing at the session, GravarItem
 * leaves nothing queued, so the moment a test assigns that pointer matters. The last test covers
 * totals held back while light updates are open.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

QString cstDoCadastro(Session &s, int cditem)
{
    return s.scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = ?"_s, {cditem}).toString();
}

// Unit, classification and CEST must reach the register in every case; the CST is the one column
// that depends on the operation and the customer. A plain sale turns 000 into 060, while a
// transfer with the same typed 060 leaves 000.
TEST_P(NotaTest, CSTCorrigidaNaNotaVaiAoCadastroSoNumaVenda)
{
    using Marca = void (TT_CFOP::*)(const QString &);
    struct Caso
    {
        const char *nome;
        Marca marca; // the operation's flag set to "S", none for a normal sale
        const char *incentivado, *cstNoCadastro;
    } casos[] = {
        {"venda normal leva a CST", nullptr, "N", "060"},
        {"transferencia nao leva a CST", &TT_CFOP::SetTRANSF, "N", "000"},
        {"nao contribuinte nao leva a CST", &TT_CFOP::Setnao_contribuinte, "N", "000"},
        {"devolucao nao leva a CST", &TT_CFOP::Setnota_devolucao, "N", "000"},
        {"remessa para conserto nao leva a CST", &TT_CFOP::Setremessa_conserto, "N", "000"},
        {"simples remessa nao leva a CST", &TT_CFOP::Setsimples_remessa, "N", "000"},
        {"retorno de mercadoria nao leva a CST", &TT_CFOP::Setretorno_mercadoria, "N", "000"},
        {"cliente incentivado nao leva a CST", nullptr, "S", "000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share product 1, so its row is put back each time; otherwise the 060 written
        // by the first case would still be there when the later ones expect 000.
        db().command(u"UPDATE T_ITENS SET CODCST = '000', UNDVEN = 'UN', CLASFIS = '22222222', CEST = '' WHERE CDITEM = 1"_s);
        auto &r = regras();
        r.principal = &db();
        r.itens.clear();
        // A fresh operation drops the flag set by the previous case, so each case tests a single
        // condition.
        r.cfop = TT_CFOP();
        if (c.marca)
            (r.cfop.*c.marca)(u"S"_s);
        usarCliente(inserirCliente(u"SP"_s, {{u"INCENTIV"_s, QString::fromLatin1(c.incentivado)}}));
        const std::size_t i = incluirItem(1);
        // All four typed values differ from the row just reset, so a column that was not written
        // shows up.
        r.itens[i].codcst = u"060"_s;
        r.itens[i].und = u"CX"_s;
        r.itens[i].codcla = u"33333333"_s;
        r.itens[i].cest = u"0100100"_s;
        ASSERT_TRUE(r.GravarItem(i, false));
        EXPECT_EQ(cstDoCadastro(db(), 1), QString::fromLatin1(c.cstNoCadastro));
        EXPECT_EQ(db().scalar(u"SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"33333333"_s);
        EXPECT_EQ(db().scalar(u"SELECT CEST FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"0100100"_s);
        EXPECT_EQ(db().scalar(u"SELECT UNDVEN FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"CX"_s);
        EXPECT_FALSE(r.pendencias.HaPendenciasDePersistencia());
        // The cached item already has what was written.
        EXPECT_EQ(r.cadastros().BuscarItem(1).UNDVEN(), u"CX"_s);
    }
}

// Two postings of one stored line merge into a single queued update holding the latest values: PC
// and then KG leave one entry with KG.
TEST_P(NotaTest, DuasGravacoesDaLinhaGuardadaUmaAtualizacao)
{
    db().command(u"INSERT INTO T_ITNFS (CDEMP, NUMNF, SERIE, CDITEM, DEITEM, UND, CODNF) VALUES (1, 10, '1', 1, 'X', 'UN', 7)"_s);
    // The insert gives no SEQ, so the key the database assigned is read back; the line needs it to
    // be matched with its stored row.
    const int seq = db().scalar(u"SELECT MAX(SEQ) FROM T_ITNFS"_s).toInt();
    auto &r = regras();
    r.cab.autoCod = 7;
    nfe::ItemDaNota it = linha(u"1"_s, u"100"_s, u"18"_s);
    it.seq = seq;
    it.cditem = 1;
    it.empitem = 1;
    r.itens = {it};
    r.itens[0].und = u"PC"_s;
    ASSERT_TRUE(r.GravarItem(0, false));
    r.itens[0].und = u"KG"_s;
    r.itens[0].infoAdic = u"LOTE 7"_s;
    r.itens[0].veiculo.chassi = u"9BWZZZ377VT004251"_s;
    ASSERT_TRUE(r.GravarItem(0, false));
    ASSERT_EQ(r.pendencias.itNfs().size(), 1);
    EXPECT_EQ(r.pendencias.itNfs().first().Und, u"KG"_s);
    // Assigned only now, so that both postings above stay in the queue and can be counted before
    // anything is written.
    r.principal = &db();
    r.PersistirPendenciasDoItem();
    EXPECT_EQ(db().scalar(u"SELECT UND FROM T_ITNFS WHERE SEQ = ?"_s, {seq}).toString(), u"KG"_s);
    EXPECT_EQ(db().scalar(u"SELECT INFOADIC FROM T_ITNFS WHERE SEQ = ?"_s, {seq}).toString(), u"LOTE 7"_s);
    EXPECT_EQ(db().scalar(u"SELECT VEICCHASSI FROM T_ITNFS WHERE SEQ = ?"_s, {seq}).toString(), u"9BWZZZ377VT004251"_s);
    EXPECT_TRUE(r.pendencias.itNfs().isEmpty());
}

// The product register is written for the item's row only, with the
// moment of the change; another product stays as it was.
TEST_P(NotaTest, CadastroDoItemGravadoComOMomentoDaAlteracao)
{
    // Clears the dates of every product: a date on product 1 afterwards must come from this write,
    // and product 2 must still have none.
    db().command(u"UPDATE T_ITENS SET DTALTERACAO = NULL, updatedAt = NULL"_s);
    auto &r = regras();
    nfe::ItemDaNota it = linha(u"1"_s, u"100"_s, u"18"_s);
    it.cditem = 1;
    it.empitem = 1;
    it.und = u"CX"_s;
    it.codcla = u"33333333"_s;
    it.cest = u"0100100"_s;
    it.codcst = u"060"_s;
    r.pendencias.RegistrarPendenciaDoItem(it, true);
    r.pendencias.PersistirPendenciasDosItens(db());
    // The column name is joined into the SQL because a bound parameter can carry a value but not
    // an identifier; the names are literals of this test.
    const auto coluna = [&](const char *nome, int cditem) {
        return db().scalar(u"SELECT "_s + QString::fromLatin1(nome) + u" FROM T_ITENS WHERE CDITEM = ?"_s, {cditem});
    };
    EXPECT_EQ(coluna("UNDVEN", 1).toString(), u"CX"_s);
    EXPECT_EQ(coluna("CLASFIS", 1).toString(), u"33333333"_s);
    EXPECT_EQ(coluna("CEST", 1).toString(), u"0100100"_s);
    EXPECT_EQ(coluna("CODCST", 1).toString(), u"060"_s);
    EXPECT_FALSE(coluna("DTALTERACAO", 1).isNull());
    EXPECT_FALSE(coluna("updatedAt", 1).isNull());
    EXPECT_EQ(coluna("UNDVEN", 2).toString(), u"UN"_s);
    EXPECT_EQ(coluna("CODCST", 2).toString(), u"020"_s);
    EXPECT_TRUE(coluna("DTALTERACAO", 2).isNull());
    EXPECT_FALSE(r.pendencias.HaPendenciasDePersistencia());
}

// Without a stored row there is no line to update, so only the product's change is queued.
TEST_P(NotaTest, NotaAindaNaoGuardadaNaoRegistraALinha)
{
    auto &r = regras();
    const std::size_t i = incluirItem(1);
    ASSERT_TRUE(r.GravarItem(i, false));
    EXPECT_TRUE(r.pendencias.itNfs().isEmpty());
    EXPECT_EQ(r.pendencias.itens().size(), 1);
}

TEST_P(NotaTest, FalhaNaGravacaoDoCadastroNaoGravaNadaEGuardaAsPendencias)
{
    // Both engines get a trigger that fails for product 2 alone, leaving the update of product 1
    // free to succeed. PostgreSQL needs a separate trigger function for it.
    if (isPostgres()) {
        db().command(u"CREATE FUNCTION vx_falha_itens() RETURNS trigger AS $$ BEGIN IF NEW.CDITEM = 2 THEN "
                 "RAISE EXCEPTION 'falha provocada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db().command(u"CREATE TRIGGER vx_falha BEFORE UPDATE ON T_ITENS FOR EACH ROW EXECUTE FUNCTION vx_falha_itens()"_s);
    } else {
        // ABORT undoes just the failing statement, so an earlier update of product 1 would survive
        // unless the whole batch is rolled back.
        db().command(u"CREATE TRIGGER vx_falha BEFORE UPDATE ON T_ITENS WHEN NEW.CDITEM = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'falha provocada'); END"_s);
    }
    auto &r = regras();
    const std::size_t a = incluirItem(1);
    const std::size_t b = incluirItem(2);
    r.itens[a].und = u"CX"_s;
    r.itens[b].und = u"CX"_s;
    ASSERT_TRUE(r.AntesDeGravarItem(r.itens[a], false));
    ASSERT_TRUE(r.AntesDeGravarItem(r.itens[b], false));
    ASSERT_EQ(r.pendencias.itens().size(), 2);
    EXPECT_THROW(r.pendencias.PersistirPendenciasDosItens(db()), Error);
    EXPECT_EQ(db().scalar(u"SELECT UNDVEN FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"UN"_s);
    // The failed write keeps both entries, so the changes are not lost; here it takes
    // LimparPendencias to drop them.
    EXPECT_EQ(r.pendencias.itens().size(), 2);
    r.pendencias.LimparPendencias();
    EXPECT_FALSE(r.pendencias.HaPendenciasDePersistencia());
}

// Suspensions nest, and the totals wait for the outermost end. With quantity 3 the total still
// reads 100,00 after the inner end and becomes 3 × 100,00 = 300,00 after the outer one.
TEST_P(NotaTest, AtualizacoesLevesAninhadasRecalculamSoNoFim)
{
    auto &r = regras();
    const std::size_t i = incluirItem(1);
    r.IniciarAtualizacaoLeveItem();
    r.IniciarAtualizacaoLeveItem();
    r.itens[i].qtde = Currency::fromInt(3);
    ASSERT_TRUE(r.GravarItem(i, false));
    r.FinalizarAtualizacaoLeveItem();
    EXPECT_TRUE(r.EventosDeItensSuspensos());
    EXPECT_EQ(r.itens[i].totpro, money("100,00"));
    r.FinalizarAtualizacaoLeveItem();
    EXPECT_FALSE(r.EventosDeItensSuspensos());
    EXPECT_EQ(r.itens[i].totpro, money("300,00"));
    // A resume with nothing suspended changes nothing.
    r.RetomarEventosDeItens(true);
    EXPECT_FALSE(r.EventosDeItensSuspensos());
}

} // namespace
} // namespace vx::test

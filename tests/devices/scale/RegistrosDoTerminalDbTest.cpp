// The terminal register and the fiscal printer's code tables on both
// engines: one transaction per save, the logged company for a new
// terminal, and the unique keys that keep two terminals from doubling the
// printer's codes.

#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/util/Error.h"
#include "devices/scale/CadastroDePdv.h"
#include "devices/scale/CodigosDaImpressoraFiscal.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

class RegistrosDoTerminalDbTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // Committed before the tests run, because some of them open a second session, which could
        // not see uncommitted rows.
        Transaction tx(db());
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO'), (2, 'CARTAO'), (3, 'VALE')"_s);
        db().command(u"INSERT INTO T_CST (CODCST) VALUES ('000'), ('010'), ('0101'), ('060')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (7, 'MARIA')"_s);
        tx.commit();
    }
    // Returns the first column of the first row as a number. It serves for counts and also for
    // fetching a key.
    qint64 contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toLongLong(); }
};

TEST_P(RegistrosDoTerminalDbTest, MissingCodesAreAddedOnceWhateverTheTerminal)
{
    // Twice on this connection, then from a second one, as a second
    // terminal opening the screen for the same printer.
    CodigosDaImpressoraFiscal(db(), u" ECF01 "_s).CompletarCodigos();
    // The first call wrote the name with blanks around it. The total of eight rows further down
    // shows that both spellings are the same printer.
    CodigosDaImpressoraFiscal(db(), u"ECF01"_s).CompletarCodigos();
    auto outra = openSession();
    CodigosDaImpressoraFiscal(*outra, u"ECF01"_s).CompletarCodigos();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg WHERE nomepc = 'ECF01'"_s), 3);
    // "010" and "0101" share the first three characters: one row.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecfCST WHERE nomepc = 'ECF01'"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecfCST WHERE codcst = '010'"_s), 1);
    // A new payment type gets its row at the next opening; another printer
    // gets rows of its own.
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (4, 'PIX')"_s);
    // The payment type was inserted on the first connection and is completed from the second, so
    // the missing codes are worked out from the tables at each call.
    CodigosDaImpressoraFiscal(*outra, u"ECF01"_s).CompletarCodigos();
    CodigosDaImpressoraFiscal(db(), u"ECF02"_s).CompletarCodigos();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg WHERE nomepc = 'ECF01'"_s), 4);
    // Four types for ECF01 and four for ECF02.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg"_s), 8);
    // The listing is not limited to the object's own printer: it returns the rows of both. The
    // description comes from the payment type table, as t_ecftpg is filled only with codes.
    const QList<CodigoEcf> linhas = CodigosDaImpressoraFiscal(db(), u"ECF01"_s).Listar(TabelaEcf::TiposDePagamento);
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[0].descricao, u"DINHEIRO"_s);
}

// Writes straight to the tables, past the class, so the refusal is the database's own. The key is
// printer plus code: a different codecf does not make a second row acceptable.
TEST_P(RegistrosDoTerminalDbTest, UniqueKeysRefuseASecondRowForTheSameCode)
{
    db().command(u"INSERT INTO t_ecftpg (nomepc, cdtpg, codecf) VALUES ('ECF01', 1, '01')"_s);
    EXPECT_THROW(db().command(u"INSERT INTO t_ecftpg (nomepc, cdtpg, codecf) VALUES ('ECF01', 1, '02')"_s), DbError);
    db().command(u"INSERT INTO t_ecfCST (nomepc, codcst, codecf) VALUES ('ECF01', '000', 'T18')"_s);
    EXPECT_THROW(db().command(u"INSERT INTO t_ecfCST (nomepc, codcst, codecf) VALUES ('ECF01', '000', 'F')"_s), DbError);
}

TEST_P(RegistrosDoTerminalDbTest, GridChangesArePostedTogetherOrNotAtAll)
{
    CodigosDaImpressoraFiscal c(db(), u"ECF01"_s);
    c.CompletarCodigos();
    QList<CodigoEcf> linhas = c.Listar(TabelaEcf::TiposDePagamento);
    ASSERT_EQ(linhas.size(), 3);
    linhas[0].codecf = u"01"_s;
    linhas[1].codecf = u"02"_s;
    // Gravar takes the new or changed rows and, apart from them, the keys of the rows to delete.
    // Two edits and one deletion leave two of the three rows.
    c.Gravar(TabelaEcf::TiposDePagamento, {linhas[0], linhas[1]}, {linhas[2].autocod});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT codecf FROM t_ecftpg WHERE cdtpg = 2"_s).toString(), u"02"_s);

    // A new row for a type already mapped: refused, and the deletion and
    // the edit of the same post are not written either.
    CodigoEcf dupla{0, {}, u"2"_s, u"99"_s, {}};
    // The post mixes an edit, a new row (key 0) and a deletion, so that a partial write of any of
    // them would show below.
    linhas[1].codecf = u"XX"_s;
    try {
        c.Gravar(TabelaEcf::TiposDePagamento, {linhas[1], dupla}, {linhas[0].autocod});
        FAIL() << "duplicate accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A impressora ECF01 já tem um código para o tipo de pagamento 2."_s);
    }
    // The count alone would not prove it, since one deletion and one insertion also leave two
    // rows. The checks on types 1 and 2 show that neither the deletion nor the edit went through.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT codecf FROM t_ecftpg WHERE cdtpg = 2"_s).toString(), u"02"_s);
    EXPECT_EQ(db().scalar(u"SELECT codecf FROM t_ecftpg WHERE cdtpg = 1"_s).toString(), u"01"_s);

    // A new row names the screen's printer when left blank.
    c.Gravar(TabelaEcf::SituacaoTributaria, {CodigoEcf{0, {}, u"090"_s, u"I"_s, {}}}, {});
    EXPECT_EQ(db().scalar(u"SELECT nomepc FROM t_ecfCST WHERE codcst = '090'"_s).toString(), u"ECF01"_s);
    // A typed code of four characters is refused, although CompletarCodigos shortens the longer
    // ones it takes from T_CST. In the next check, a payment type has to be a number.
    EXPECT_THROW(c.Gravar(TabelaEcf::SituacaoTributaria, {CodigoEcf{0, {}, u"0900"_s, u"I"_s, {}}}, {}), Error);
    EXPECT_THROW(c.Gravar(TabelaEcf::TiposDePagamento, {CodigoEcf{0, {}, u"X"_s, u"I"_s, {}}}, {}), Error);
}

TEST_P(RegistrosDoTerminalDbTest, TerminalsAreSavedForTheLoggedCompanyAndUpdatedWithinIt)
{
    // The 3 is the logged company. The new terminal below names none, and so is stored under it.
    CadastroDePdv cadastro(db(), 3);
    Pdv novo;
    novo.nomepdv = u"CAIXA 01"_s;
    novo.caminhodir = u"/srv/pdv01"_s;
    novo.Data_atualizar = QDate(2026, 12, 24);
    novo.cdven = 7;
    const qint64 chave = cadastro.Salvar(novo);
    EXPECT_GT(chave, 0);
    std::optional<Pdv> lido = cadastro.Ler(chave);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->cdemp, 3);
    EXPECT_EQ(lido->nomepdv, u"CAIXA 01"_s);
    EXPECT_EQ(lido->Data_atualizar, QDate(2026, 12, 24));
    // A date left unset comes back as an invalid QDate, not as some default day.
    EXPECT_FALSE(lido->data_atualizado.isValid());
    EXPECT_EQ(lido->cdven, 7);

    lido->obs = u"balcão"_s;
    lido->ultCarga = QDate(2026, 12, 19);
    // The record now carries its key, so saving updates the same row and returns the same key; the
    // count of one confirms that nothing was inserted.
    EXPECT_EQ(cadastro.Salvar(*lido), chave);
    EXPECT_EQ(cadastro.Ler(chave)->obs, u"balcão"_s);
    EXPECT_EQ(cadastro.Ler(chave)->ultCarga, QDate(2026, 12, 19));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv"_s), 1);

    // A terminal of another company is not touched, and the user is told.
    db().command(u"INSERT INTO t_pdv (cdemp, nomepdv) VALUES (5, 'OUTRA LOJA')"_s);
    const qint64 outra = contar(u"SELECT autocod FROM t_pdv WHERE cdemp = 5"_s);
    // Ler finds a terminal of any company by its key, while Salvar also matches the company. With
    // cdemp cleared, the logged company 3 is assumed, no row has both this key and company 3, and
    // the save throws instead of passing silently.
    Pdv alheio = *cadastro.Ler(outra);
    alheio.cdemp.reset();
    alheio.nomepdv = u"TOMADO"_s;
    EXPECT_THROW(cadastro.Salvar(alheio), Error);
    EXPECT_EQ(cadastro.Ler(outra)->nomepdv, u"OUTRA LOJA"_s);
    // Within its own company it is updated.
    alheio.cdemp = 5;
    // A company named in the record takes precedence over the logged one: company 5's row is
    // updated although the register was opened for 3.
    cadastro.Salvar(alheio);
    EXPECT_EQ(cadastro.Ler(outra)->nomepdv, u"TOMADO"_s);

    Pdv longo;
    // 51 characters are too many for the name. The save must fail before it inserts, so the count
    // stays at the two terminals above.
    longo.nomepdv = QString(51, u'X');
    EXPECT_THROW(cadastro.Salvar(longo), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv"_s), 2);

    cadastro.Excluir(chave);
    EXPECT_FALSE(cadastro.Ler(chave));
}

TEST_P(RegistrosDoTerminalDbTest, SalespersonNames)
{
    CadastroDePdv cadastro(db(), 1);
    // A blank code is a valid choice of no salesperson, not an error.
    EXPECT_EQ(cadastro.NomeDoVendedor(u"  "_s), u"<Nenhum>"_s);
    EXPECT_EQ(cadastro.NomeDoVendedor(u"7"_s), u"MARIA"_s);
    // Salesperson 8 does not exist. The second text starts with a code that does, so reading only
    // its leading number, or pasting it into the SQL, would wrongly give MARIA.
    for (const QString &invalido : {u"8"_s, u"7 OR 1=1"_s}) {
        try {
            cadastro.NomeDoVendedor(invalido);
            ADD_FAILURE() << invalido.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Código Inválido!"_s);
        }
    }
}

TEST_P(RegistrosDoTerminalDbTest, ADatabaseMadeBeforeTheTablesGetsThemWithTheirKeys)
{
    // Dropping the tables imitates a database from before they existed; the update has to create
    // them again.
    db().command(u"DROP TABLE t_ecftpg"_s);
    db().command(u"DROP TABLE t_pdv"_s);
    AtualizarEstruturaDoBanco(db());
    EXPECT_TRUE(EsquemaBase::tabelaExiste(db(), u"t_ecftpg"_s));
    EXPECT_TRUE(EsquemaBase::tabelaExiste(db(), u"t_pdv"_s));
    // The first insert must pass and its repetition fail, which shows that the recreated table has
    // its unique key and not just its columns.
    db().command(u"INSERT INTO t_ecftpg (nomepc, cdtpg) VALUES ('ECF01', 1)"_s);
    EXPECT_THROW(db().command(u"INSERT INTO t_ecftpg (nomepc, cdtpg) VALUES ('ECF01', 1)"_s), DbError);
}

VX_DB_TEST_SUITE(RegistrosDoTerminalDbTest);

} // namespace
} // namespace vx::test

/*
 * Posts stock documents and reads them back through the movement table, the balances, the product
 * searches and the consultation screen's queries. Each test fills a document with a direction, a
 * reason, an optional number and destination and its lines, then hands it to ConcluirMovimentacao
 * with the logged context and the fixture's clock. The reason decides the kind of movement, and a
 * destination adds an entry in a second company. A document is written whole or not at all, so the
 * refusal and failure tests look for rows left behind. Tables persist between the cases of one
 * test, which is why some loops reset them first.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ConsultaDeMovimentos.h"
#include "stock/inventory/MovimentacaoDeEstoque.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::DirecaoDoMovimento;
using stock::DocumentoDoMovimento;
using stock::LinhaDoMovimento;

// Gives the tests a logged user in company 1 and a short way to write lines, with quantity and
// price as text so that decimals stay exact.
class StockDocumentTest : public InventoryDbTest
{
protected:
    // The station and address are joined with the clock's time into the movement's OBS; the user
    // goes to CODUSU and the address also to IP.
    stock::ContextoDoMovimento contexto() const
    {
        return {1, u"ESTOQUE"_s, u"BALCAO1"_s, u"10.0.0.5"_s};
    }
    static LinhaDoMovimento linha(qint64 cditem, const char *qtde, const char *preco, const QString &nota = {})
    {
        LinhaDoMovimento l;
        l.cditem = cditem;
        l.qtde = c(qtde);
        l.preco = c(preco);
        l.obsit = nota;
        return l;
    }
};

TEST_P(StockDocumentTest, EachDocumentMovesEveryLineOnce)
{
    const struct
    {
        const char *nome;
        DirecaoDoMovimento direcao;
        QString motivo;
        QString numdoc;
        // Set only for a transfer: the company that receives what d.empresa gives out.
        std::optional<qint64> destino;
        QList<LinhaDoMovimento> linhas;
        // The expected movements of product 10 and of product 30, each as direction, kind,
        // quantity, balance before, company and document number, with "-" for no number.
        QStringList flour, screws; // movements expected
        // The expected final balances: product 10 in companies 1 and 2, then product 30 in company
        // 2. In the last case 30 leaves company 1 from 0 and enters company 2 from -4, ending at
        // -4 + 3 = -1.
        Currency flour1, flour2, screws2;
    } casos[] = {
        {"a purchase enters with kind C",
         DirecaoDoMovimento::Entrada,
         u"Compra"_s,
         u"501"_s,
         {},
         {linha(10, "2.5", "4"), linha(30, "6", "0.5")},
         {u"E C 2.50 10.00 1 501"_s},
         {u"E C 6.00 0.00 1 501"_s},
         c("12.5"),
         c("3"),
         c("-4")},
        {"damage leaves with kind A; a line of 0 is not posted",
         DirecaoDoMovimento::Saida,
         u"Avaria"_s,
         u"502"_s,
         {},
         {linha(10, "4", "10"), linha(30, "0", "1")},
         {u"S A 4.00 10.00 1 502"_s},
         {},
         c("6"),
         c("3"),
         c("-4")},
        {"a transfer under the entry's reason Transferencia leaves as F and enters as F",
         DirecaoDoMovimento::Saida,
         u"Transferencia"_s,
         u"503"_s,
         2,
         {linha(10, "2", "10")},
         {u"S F 2.00 10.00 1 503"_s, u"E F 2.00 3.00 2 503"_s},
         {},
         c("8"),
         c("5"),
         c("-4")},
        {"a transfer leaves with its reason's kind and enters the destination as F",
         DirecaoDoMovimento::Saida,
         u"Consumo"_s,
         QString(),
         2,
         {linha(10, "1", "10"), linha(30, "3", "1.2")},
         {u"S C 1.00 10.00 1 -"_s, u"E F 1.00 3.00 2 -"_s},
         {u"S C 3.00 0.00 1 -"_s, u"E F 3.00 -4.00 2 -"_s},
         c("9"),
         c("4"),
         c("-1")},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Every case starts from the same movements and balances, because the expected texts
        // include the balance before each movement.
        db().command(u"DELETE FROM T_MOVEST"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 10 AND CDEMP = 1"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 10 AND CDEMP = 2"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = -4 WHERE CDITEM = 30 AND CDEMP = 2"_s);
        // Product 30 starts with no balance row in company 1, which counts as 0. The purchase case
        // creates that row with 6, so without this delete the last case would show 6 as its
        // balance before.
        db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 30 AND CDEMP = 1"_s);
        DocumentoDoMovimento d;
        d.direcao = k.direcao;
        d.motivo = k.motivo;
        d.data = QDate(2026, 5, 4);
        d.numdoc = k.numdoc;
        d.empresa = 1;
        d.destino = k.destino;
        d.linhas = k.linhas;
        const auto r = stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
        EXPECT_EQ(movimentos(10), k.flour);
        EXPECT_EQ(movimentos(30), k.screws);
        EXPECT_EQ(saldo(1, 10), k.flour1);
        EXPECT_EQ(saldo(2, 10), k.flour2);
        EXPECT_EQ(saldo(2, 30), k.screws2);
        if (k.numdoc.isEmpty()) {
            // The highest key in the table is this document's last movement, as the table was
            // emptied at the start of the case.
            const qint64 ultimo = db().scalar(u"SELECT MAX(NRLAN) FROM T_MOVEST"_s).toLongLong();
            // A document without a number prints a minus and the key in seven digits: key 42 gives
            // -0000042.
            EXPECT_EQ(r.numeroImpresso, u"-%1"_s.arg(ultimo, 7, 10, QLatin1Char('0')));
        } else {
            EXPECT_EQ(r.numeroImpresso, k.numdoc);
        }
    }
    // The movement carries who, where and the line's note.
    QSqlQuery q = db().exec(u"SELECT CLIFOR, EMPMOV, EMPVEN, CODUSU, OBS, IP, EMPFOR, VALOR FROM T_MOVEST "
                            "WHERE CDITEM = 30 AND CDEMP = 1"_s);
    // The row comes from the last case, the transfer without a number, as each case empties the
    // table before posting.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), u"ESTOQUE"_s);
    // Station, address and the time from the fixture's clock, in that order.
    EXPECT_EQ(q.value(4).toString(), u"BALCAO1 10.0.0.5 10:30"_s);
    EXPECT_EQ(q.value(5).toString(), u"10.0.0.5"_s);
    EXPECT_EQ(q.value(6).toInt(), 1);
    // The movement keeps the price typed on the line, 1.2.
    EXPECT_EQ(Currency::fromVariant(q.value(7)), c("1.2"));
}

TEST_P(StockDocumentTest, ThePrintedNumberIsTheTypedOneOrTheLoggedCompanysLastMovement)
{
    db().command(u"DELETE FROM T_MOVEST"_s);
    DocumentoDoMovimento d;
    d.direcao = DirecaoDoMovimento::Saida;
    d.motivo = u"Consumo"_s;
    d.data = QDate(2026, 5, 4);
    d.empresa = 1;
    d.linhas = {linha(10, "1", "10")};
    const auto primeiro = stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
    // One line without a destination gives one posting, whose key is what the printed number must
    // show.
    ASSERT_EQ(primeiro.lancamentos.size(), 1);
    const qint64 daEmpresa1 = primeiro.lancamentos.first().nrlan;
    EXPECT_EQ(primeiro.numeroImpresso, u"-%1"_s.arg(daEmpresa1, 7, 10, QLatin1Char('0')));
    // Another company posts after it: its key is not the logged company's.
    DocumentoDoMovimento outra = d;
    outra.empresa = 2;
    // The context changes together with the document's company, so this movement belongs wholly to
    // company 2.
    const auto segundo = stock::ConcluirMovimentacao(db(), outra, {2, u"ESTOQUE"_s, u"BALCAO2"_s, u"10.0.0.6"_s}, relogio);
    ASSERT_EQ(segundo.lancamentos.size(), 1);
    // The other company's key must be the higher one; otherwise the check below could not tell the
    // company's last movement from the last of the whole table.
    ASSERT_GT(segundo.lancamentos.first().nrlan, daEmpresa1);
    // A document whose lines are all at zero or below posts nothing and
    // still prints a number: the typed one, else the company's last.
    d.linhas = {linha(10, "0", "10"), linha(30, "-2", "1")};
    const int antes = movimentosNoTotal();
    const auto semNumero = stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
    EXPECT_TRUE(semNumero.lancamentos.isEmpty());
    // Nothing was posted, so the number falls back to company 1's earlier key and not to the later
    // one of company 2.
    EXPECT_EQ(semNumero.numeroImpresso, u"-%1"_s.arg(daEmpresa1, 7, 10, QLatin1Char('0')));
    // The spaces around the typed number are removed before it is printed.
    d.numdoc = u" 4471 "_s;
    const auto comNumero = stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
    EXPECT_EQ(comNumero.numeroImpresso, u"4471"_s);
    EXPECT_EQ(movimentosNoTotal(), antes);
}

TEST_P(StockDocumentTest, AFailingLinePostsNothingAndNoStampChanges)
{
    // Only the third line is refused. The lines for 10 and 20 come before it in the document, so
    // their work has to be undone.
    injectFailure(db(), u"T_MOVEST"_s, u"INSERT"_s, u"NEW.CDITEM = 30"_s);
    DocumentoDoMovimento d;
    d.direcao = DirecaoDoMovimento::Entrada;
    d.motivo = u"Compra"_s;
    d.numdoc = u"77"_s;
    // With the box ticked and a number present, a successful entry would update the last-entry
    // fields; that is what makes the empty DATAULTENT below a real check.
    d.atualizarDataESaldoDeEntrada = true;
    d.empresa = 1;
    d.linhas = {linha(10, "2", "4"), linha(20, "1", "12"), linha(30, "5", "0.5")};
    EXPECT_THROW(stock::ConcluirMovimentacao(db(), d, contexto(), relogio), Error);
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
    EXPECT_EQ(saldo(1, 20), c("5"));
    EXPECT_TRUE(db().scalar(u"SELECT DATAULTENT FROM T_ITENS WHERE CDITEM = 10"_s).isNull());
    removeInjectedFailure(db(), u"T_MOVEST"_s);
    // The same document goes through once the fault is gone.
    stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
    // Product 30 had nothing in store 1, so the entry of 5 becomes its whole balance.
    EXPECT_EQ(saldo(1, 30), c("5"));
    // SALDOULTENT takes the quantity that entered, 2, and not the resulting balance of 12.
    EXPECT_EQ(valor(u"SELECT SALDOULTENT FROM T_ITENS WHERE CDITEM = 10"_s), c("2"));
}

TEST_P(StockDocumentTest, LastEntryIsUpdatedOnlyForANumberedEntryWithTheBox)
{
    const struct
    {
        const char *nome;
        DirecaoDoMovimento direcao;
        QString motivo, numdoc;
        // caixa is the box for updating the last entry; atualiza is whether the product's
        // last-entry date should be filled afterwards.
        bool caixa, atualiza;
    } casos[] = {
        {"numbered entry, box ticked", DirecaoDoMovimento::Entrada, u"Compra"_s, u"9"_s, true, true},
        {"entry without number", DirecaoDoMovimento::Entrada, u"Compra"_s, QString(), true, false},
        {"box not ticked", DirecaoDoMovimento::Entrada, u"Produção"_s, u"9"_s, false, false},
        {"an exit never", DirecaoDoMovimento::Saida, u"Consumo"_s, u"9"_s, true, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Emptied for each case, so a date found later was written by that case and not by an
        // earlier one.
        db().command(u"UPDATE T_ITENS SET DATAULTENT = NULL, SALDOULTENT = NULL"_s);
        DocumentoDoMovimento d;
        d.direcao = k.direcao;
        d.motivo = k.motivo;
        d.numdoc = k.numdoc;
        d.data = QDate(2026, 5, 3);
        d.atualizarDataESaldoDeEntrada = k.caixa;
        d.empresa = 1;
        d.linhas = {linha(20, "3", "12")};
        stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
        // The date is filled only when direction, number and box all agree; each of the other
        // three cases breaks one of these conditions.
        EXPECT_EQ(!db().scalar(u"SELECT DATAULTENT FROM T_ITENS WHERE CDITEM = 20"_s).isNull(), k.atualiza);
        EXPECT_FALSE(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 20"_s).isNull());
    }
}

TEST_P(StockDocumentTest, RefusedDocumentsWriteNothing)
{
    const struct
    {
        // The balance and movement checks run after every case without a reset, which works
        // because a refused document must leave the tables as they were.
        const char *nome;
        QString numdoc;
        std::optional<qint64> destino;
        QList<LinhaDoMovimento> linhas;
        QString mensagem;
    } casos[] = {
        {"the same product twice", u"1"_s, {}, {linha(10, "1", "1"), linha(10, "2", "1")},
         u"Este item ja encontra-se na lista."_s},
        {"a transfer into the same company", u"1"_s, 1, {linha(10, "1", "1")},
         u"A entrada não pode ser feita para mesma Empresa!"_s},
        {"a number with letters", u"12A"_s, {}, {linha(10, "1", "1")},
         u"O número do documento deve ter apenas algarismos (até 9)."_s},
        {"a product not registered", u"1"_s, {}, {linha(10, "1", "1"), linha(999, "1", "1")},
         u"O produto 999 não está cadastrado: o estoque não foi movimentado."_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        DocumentoDoMovimento d;
        // With no direction set, the document is an exit, the default.
        d.motivo = u"Consumo"_s;
        d.numdoc = k.numdoc;
        d.empresa = 1;
        d.destino = k.destino;
        d.linhas = k.linhas;
        try {
            stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            // The text is compared whole because it is what the operator reads; for an
            // unregistered product it also names the code, 999.
            EXPECT_EQ(e.message(), k.mensagem);
        }
        // In the case of product 999 the first line is valid, so this also shows that it was not
        // posted alone.
        EXPECT_EQ(movimentosNoTotal(), 0);
        EXPECT_EQ(saldo(1, 10), c("10"));
    }
}

TEST_P(StockDocumentTest, SearchesFollowTheTypedTextAndTheLoggedCompany)
{
    using stock::TipoDePesquisa;
    // Digits alone are a code up to six and a barcode from seven on, so 123456 and 1234567 fall on
    // either side of the limit. One letter makes the text a description, and blanks ask for no
    // search.
    EXPECT_EQ(stock::ClassificarPesquisa(u"farinha"_s), TipoDePesquisa::Descricao);
    EXPECT_EQ(stock::ClassificarPesquisa(u"123456"_s), TipoDePesquisa::Codigo);
    EXPECT_EQ(stock::ClassificarPesquisa(u"1234567"_s), TipoDePesquisa::CodigoDeBarras);
    EXPECT_EQ(stock::ClassificarPesquisa(u"12A"_s), TipoDePesquisa::Descricao);
    EXPECT_EQ(stock::ClassificarPesquisa(u"  "_s), TipoDePesquisa::Nenhuma);

    // A branch finds a product of the head office's register by its barcode.
    const auto naFilial = stock::BuscarItensPorCodigoDeBarras(db(), u"7890000000301"_s, 2);
    ASSERT_EQ(naFilial.size(), 1);
    EXPECT_EQ(naFilial.first().cditem, 30);
    // The balance is that of the company searching, -4 in company 2, while empitem still says the
    // product is registered in company 1.
    EXPECT_EQ(naFilial.first().saldoLocal, c("-4"));
    EXPECT_EQ(naFilial.first().empitem, 1);
    // Store 1 holds no balance row of it.
    EXPECT_TRUE(stock::BuscarItensPorCodigoDeBarras(db(), u"7890000000301"_s, 1).isEmpty());
    const auto farinha = stock::BuscarItemPorCodigo(db(), 10, 2);
    ASSERT_TRUE(farinha.has_value());
    EXPECT_EQ(farinha->saldoLocal, c("3"));
    // The default price depends on the direction: for the same product an entry proposes 4 and an
    // exit 10.
    EXPECT_EQ(stock::ValorPadraoDaLinha(*farinha, DirecaoDoMovimento::Entrada), c("4"));
    EXPECT_EQ(stock::ValorPadraoDaLinha(*farinha, DirecaoDoMovimento::Saida), c("10"));
    // An unknown code gives an empty optional, not an exception.
    EXPECT_FALSE(stock::BuscarItemPorCodigo(db(), 999, 1).has_value());
}

TEST_P(StockDocumentTest, ConsultationListsEachCompanysDocumentApart)
{
    // The context's company is 1, so a department with code 1 is needed for the counterpart to get
    // a name.
    db().command(u"INSERT INTO T_SUBDEP (CDSBDEP, CDEMP, DESBDEP) VALUES (1, 1, 'COZINHA')"_s);
    // The same number, direction and kind in two companies.
    for (qint64 empresa : {1, 2}) {
        DocumentoDoMovimento d;
        d.direcao = DirecaoDoMovimento::Entrada;
        d.motivo = u"Transferencia"_s;
        d.numdoc = u"300"_s;
        d.data = QDate(2026, 5, 4);
        d.empresa = empresa;
        // A different product in each company shows which document the items come from.
        d.linhas = {linha(empresa == 1 ? 10 : 20, "2", "4")};
        stock::ConcluirMovimentacao(db(), d, contexto(), relogio);
    }
    DocumentoDoMovimento saida;
    // The direction is left at its default, an exit, so this document must be missing from the
    // search for entries and be the only one in the search for exits.
    saida.motivo = u"Ordem de Produção"_s;
    saida.numdoc = u"301"_s;
    saida.data = QDate(2026, 5, 4);
    saida.empresa = 1;
    saida.linhas = {linha(10, "1", "10")};
    stock::ConcluirMovimentacao(db(), saida, contexto(), relogio);

    stock::FiltroDeDocumentos f;
    f.st = u"E"_s;
    const auto entradas = stock::DocumentosDeEstoque(db(), f);
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas.at(0).tipo, u"TRANSFERENCIA"_s);
    // The counterpart is the logged company, read as a department code.
    EXPECT_EQ(entradas.at(0).destino, u"DEPARTAMENTO COZINHA"_s);
    EXPECT_EQ(entradas.at(0).data, u"04/05/2026"_s);
    // The row from the list is passed back whole, so its company goes along with the number and
    // picks the right document.
    const auto itens1 = stock::ItensDoDocumento(db(), entradas.at(0));
    const auto itens2 = stock::ItensDoDocumento(db(), entradas.at(1));
    ASSERT_EQ(itens1.size(), 1);
    ASSERT_EQ(itens2.size(), 1);
    EXPECT_EQ(itens1.first().cditem, 10);
    EXPECT_EQ(itens1.first().deitem, u"FARINHA"_s);
    // The balance before over every company: 10 at store 1 and 3 at store 2.
    EXPECT_EQ(itens1.first().saldoant, c("13"));
    EXPECT_EQ(itens2.first().cditem, 20);
    f.empresa = 2;
    // With the company given, only one of the two documents numbered 300 remains.
    EXPECT_EQ(stock::DocumentosDeEstoque(db(), f).size(), 1);
    // The company filter is cleared first, so that the start date alone, one day after the
    // documents, is what empties the result.
    f.empresa.reset();
    f.inicio = QDate(2026, 5, 5);
    EXPECT_TRUE(stock::DocumentosDeEstoque(db(), f).isEmpty());
    // Starts from an empty filter again; the start date left in place would hide the exit dated 4
    // May.
    f = {};
    f.st = u"S"_s;
    const auto saidas = stock::DocumentosDeEstoque(db(), f);
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_EQ(saidas.first().tipo, u"ORD PRODUCAO"_s);
    // With no names given, an exit of kind A has no label and its type comes back empty.
    EXPECT_EQ(stock::RotuloDaEspecie(u"S"_s, u"A"_s, {}, {}, {}).tipo, QString());
    // For an entry of kind C the destination shown is the name passed as the fourth argument.
    EXPECT_EQ(stock::RotuloDaEspecie(u"E"_s, u"C"_s, {}, u"MOINHO"_s, {}).destino, u"MOINHO"_s);
}

VX_DB_TEST_SUITE(StockDocumentTest);

} // namespace
} // namespace vx::test

/*
 * Runs the payment settings code against a database: payment types, payment conditions with their
 * instalment plans, and standard history texts. The tests save through the Cadastro classes, then
 * read back through ConfiguracoesDePagamento or with plain SQL, so both the returned objects and
 * the stored rows are checked. A save returns the record's code, and the later reads, updates and
 * deletes in a test depend on that code. Refusals arrive as Error, and where the wording matters
 * the test compares the message as well.
 */
#include "finance/payables/CadastroDePagamentos.h"
#include "finance/payables/ConfiguracoesDePagamento.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "tests/finance/FinanceFixture.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::finance;
using namespace Qt::StringLiterals;

namespace {

// The builders return records that pass validation as they are, so a refusal test can spoil one
// field and know that this field caused the Error.
class PaymentSettingsTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one, so it has
        // to be checked here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        test::AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    }

    // Saves take their time from the fixture's clock, which lets a test expect an exact stamp such
    // as 2024-03-25 10:00:00.
    QDateTime agora() const { return m_relogio.now(); }

    // The name and codimpfiscal are in lower case on purpose, so that the upper-casing done by the
    // save shows on reading back. Customer 30 has to exist in the fixture's data, because a save
    // with an unknown cdclicart is refused.
    TipoDePagamento cartao() const
    {
        TipoDePagamento t;
        t.detpg = u"cartao credito"_s;
        t.codred = 100;
        t.fortaxa = 341;
        t.cdclicart = u"30"_s;
        t.intdiascart = 30;
        t.taxaAdm = reais("2.5");
        t.descMax = reais("10");
        t.codimpfiscal = u"cartao"_s;
        t.tipo = u"Crédito"_s;
        t.dupPorParcCnd = u"C"_s;
        t.quitpg = true;
        t.lancacx = true;
        t.tef = true;
        return t;
    }

    // Each pair is the days until an instalment and its percentage. An empty list gives a
    // condition without instalments, which a save accepts even though there are no shares to add
    // up to 100.
    static CondicaoDePagamento condicao(const char *nome, std::initializer_list<std::pair<int, const char *>> plano)
    {
        CondicaoDePagamento c;
        c.defpg = QString::fromUtf8(nome);
        c.codred = 500;
        for (const auto &[dias, perc] : plano)
            c.plano << ParcelaDaCondicao{dias, reais(perc), {}};
        return c;
    }
};

TEST_P(PaymentSettingsTest, ATypeIsSavedUnderTheDatabasesKeyAndReadBackWithItsFlags)
{
    TipoDePagamento t = cartao();
    t.cdtpg = 77; // typed but unknown: a new type gets the database's code
    const int codigo = CadastroDeTiposDePagamento::Salvar(db(), t, agora());
    EXPECT_NE(codigo, 77);
    const std::optional<TipoDePagamento> lido = ConfiguracoesDePagamento::Tipo(db(), codigo);
    // Being fatal, this stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->detpg, u"CARTAO CREDITO"_s);
    EXPECT_EQ(lido->codimpfiscal, u"CARTAO"_s);
    EXPECT_EQ(lido->cdclicart, u"30"_s);
    EXPECT_EQ(lido->taxaAdm, reais("2.5"));
    EXPECT_TRUE(lido->quitpg && lido->lancacx && lido->tef && lido->ativo);
    EXPECT_FALSE(lido->pix || lido->complcheq || lido->peddoc);
    // Reading the raw columns pins the stored form, S and N for the flags, which a round trip
    // through the same classes could not show.
    EXPECT_EQ(rows(u"SELECT ATIVOSN, PIX, DTALTTPG FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}),
              QStringList{u"S|N|2024-03-25 10:00:00"_s});

    // The record read back carries the database's code, where t still held 77. With a known code
    // the save updates that row and returns the same code.
    t = *lido;
    t.ativo = false;
    t.pix = true;
    EXPECT_EQ(CadastroDeTiposDePagamento::Salvar(db(), t, agora()), codigo);
    const QList<TipoDePagamento> ativos = ConfiguracoesDePagamento::TiposAtivos(db());
    // An inactive type drops out of the list of active ones but can still be read by its code, as
    // the next check shows.
    EXPECT_TRUE(std::none_of(ativos.begin(), ativos.end(), [&](const TipoDePagamento &a) { return a.cdtpg == codigo; }));
    EXPECT_TRUE(ConfiguracoesDePagamento::Tipo(db(), codigo)->pix);
    EXPECT_EQ(ConfiguracoesDePagamento::Tipo(db(), codigo)->descMax, reais("10"));
    // No maximum discount is stored empty and read back as none.
    t.descMax.reset();
    ASSERT_EQ(CadastroDeTiposDePagamento::Salvar(db(), t, agora()), codigo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = ? AND DESCMAX IS NULL"_s, {codigo}), 1);
    EXPECT_FALSE(ConfiguracoesDePagamento::Tipo(db(), codigo)->descMax);
    // An empty ATIVOSN is active.
    db().command(u"UPDATE T_TPGTO SET ATIVOSN = NULL WHERE CDTPG = 1"_s);
    EXPECT_TRUE(ConfiguracoesDePagamento::Tipo(db(), 1)->ativo);
    EXPECT_EQ(ConfiguracoesDePagamento::TipoDinheiro(db()), 1);
    EXPECT_EQ(ConfiguracoesDePagamento::TipoCheque(db()), 4);
}

TEST_P(PaymentSettingsTest, TypeRefusalsAndTheDiscountLimit)
{
    // A name made of blanks counts as no name.
    TipoDePagamento semNome = cartao();
    semNome.detpg = u"  "_s;
    EXPECT_THROW(CadastroDeTiposDePagamento::Salvar(db(), semNome, agora()), Error);
    TipoDePagamento desconhecido = cartao();
    desconhecido.cdclicart = u"999"_s;
    try {
        CadastroDeTiposDePagamento::Salvar(db(), desconhecido, agora());
        ADD_FAILURE() << "unknown card customer saved";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Cliente não cadastrado no banco de dados"_s);
    }
    // Both saves above were refused, so just the two types present at the start remain.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO"_s), 2);
    EXPECT_EQ(LimitarDescontoMaximo(reais("15"), reais("10")), reais("10"));
    EXPECT_EQ(LimitarDescontoMaximo(reais("5"), reais("10")), reais("5"));
    EXPECT_EQ(LimitarDescontoMaximo(reais("15"), reais("0")), reais("15")) << "limit 0: any value stays";
}

TEST_P(PaymentSettingsTest, ATypeStillReferredToIsNotDeleted)
{
    // The type is refused for deletion while a T_RECB row refers to it, and the same call succeeds
    // once that row is gone.
    const int codigo = CadastroDeTiposDePagamento::Salvar(db(), cartao(), agora());
    db().command(u"INSERT INTO T_RECB (CODREC, VALOR, CDTPG) VALUES (1, 10, ?)"_s, {codigo});
    try {
        CadastroDeTiposDePagamento::Excluir(db(), codigo);
        ADD_FAILURE() << "a type used by a settlement was deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Erro!, Existe movimento para este tipo de pagamento!"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}), 1);
    db().command(u"DELETE FROM T_RECB"_s);
    CadastroDeTiposDePagamento::Excluir(db(), codigo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}), 0);
    EXPECT_THROW(CadastroDeTiposDePagamento::Excluir(db(), 1), Error) << "the configuration's cash type";
}

TEST_P(PaymentSettingsTest, AConditionsHeaderAndPlanGoTogetherAndItsSharesMakeAHundred)
{
    // The plan is given as 60 then 30 days, so that the order read back proves the sorting.
    const int codigo =
        CadastroDeCondicoesDePagamento::Salvar(db(), condicao("30/60 dias", {{60, "50"}, {30, "50"}}), agora());
    std::optional<CondicaoDePagamento> c = ConfiguracoesDePagamento::Condicao(db(), codigo);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->defpg, u"30/60 DIAS"_s);
    EXPECT_EQ(c->plano, (QList<ParcelaDaCondicao>{{30, reais("50"), {}}, {60, reais("50"), {}}})) << "by days";
    EXPECT_FALSE(c->semParcelas());

    struct Refused
    {
        const char *name;
        CondicaoDePagamento condicao;
        const char *message;
    };
    // This carries the code of the saved condition but the name of another, and is kept for the
    // rename further down.
    CondicaoDePagamento renomeada = condicao("A VISTA", {});
    renomeada.cdfpg = codigo;
    CondicaoDePagamento semConta = condicao("90 DIAS", {{90, "100"}});
    semConta.codred = 0;
    // Each case breaks one rule. The first adds up to 50 + 40 = 90; the last has an empty plan, so
    // its name is the reason for refusal, matching the upper-cased name already stored.
    const Refused refused[] = {
        {"50 + 40", condicao("2X", {{30, "50"}, {60, "40"}}), "A soma dos percentuais das parcelas deve ser 100%!"},
        {"no account", semConta, "Conta crédito deve ser informada!"},
        {"same name", condicao("30/60 DIAS", {}), "Descrição já cadastrada!"},
    };
    // This has to be stored before the rename below, which needs another condition already holding
    // the name.
    CadastroDeCondicoesDePagamento::Salvar(db(), condicao("A VISTA", {}), agora());
    // Counted after the last valid save, so any plan row left behind by a refused one would change
    // the total.
    const qint64 antes = count(u"SELECT COUNT(*) FROM T_FPGTO2"_s);
    for (const Refused &r : refused) {
        try {
            CadastroDeCondicoesDePagamento::Salvar(db(), r.condicao, agora());
            ADD_FAILURE() << r.name;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message)) << r.name;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2"_s), antes);
    EXPECT_EQ(ConfiguracoesDePagamento::Condicao(db(), codigo)->defpg, u"30/60 DIAS"_s);

    // Only a new condition is checked for its name: a saved one renamed to
    // another's name keeps its code and takes that name.
    EXPECT_EQ(CadastroDeCondicoesDePagamento::Salvar(db(), renomeada, agora()), codigo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE DEFPG = 'A VISTA'"_s), 2);
    EXPECT_EQ(ConfiguracoesDePagamento::Plano(db(), codigo).size(), 0) << "its plan is the one given";
    // Puts the name and the two instalments back, giving the failure test below a known state to
    // compare with.
    renomeada.defpg = u"30/60 DIAS"_s;
    renomeada.plano = c->plano;
    EXPECT_EQ(CadastroDeCondicoesDePagamento::Salvar(db(), renomeada, agora()), codigo);
    EXPECT_EQ(ConfiguracoesDePagamento::Plano(db(), codigo).size(), 2);

    // A failure writing the plan leaves the header as it was.
    injetarFalha(u"T_FPGTO2"_s, u"INSERT"_s);
    CondicaoDePagamento mudada = *c;
    mudada.defpg = u"30/60/90"_s;
    // The shares make 33.33 + 33.33 + 33.34 = 100, so the plan passes validation and the Error
    // comes from the injected failure on the insert.
    mudada.plano = {{30, reais("33.33"), {}}, {60, reais("33.33"), {}}, {90, reais("33.34"), {}}};
    EXPECT_THROW(CadastroDeCondicoesDePagamento::Salvar(db(), mudada, agora()), Error);
    // The failure has to be removed before the same record is saved again; that save then
    // succeeds, showing that nothing in the record itself was at fault.
    test::removeInjectedFailure(db(), u"T_FPGTO2"_s);
    EXPECT_EQ(ConfiguracoesDePagamento::Condicao(db(), codigo)->defpg, u"30/60 DIAS"_s);
    EXPECT_EQ(ConfiguracoesDePagamento::Plano(db(), codigo).size(), 2);
    EXPECT_EQ(CadastroDeCondicoesDePagamento::Salvar(db(), mudada, agora()), codigo);
    EXPECT_EQ(ConfiguracoesDePagamento::Plano(db(), codigo).size(), 3);
}

TEST_P(PaymentSettingsTest, TheCashConditionAndTheConditionsOfASale)
{
    const int prazo = CadastroDeCondicoesDePagamento::Salvar(db(), condicao("30 DIAS", {{30, "100"}}), agora());
    // Of the four conditions saved here this is the one without instalments, and CondicaoAVista
    // must return its code.
    const int avista = CadastroDeCondicoesDePagamento::Salvar(db(), condicao("Pagamento a vista", {}), agora());
    CondicaoDePagamento compra = condicao("COMPRA 60", {{60, "100"}});
    // With dispven set, the condition is left out of the list offered for a sale.
    compra.dispven = true;
    CadastroDeCondicoesDePagamento::Salvar(db(), compra, agora());
    CondicaoDePagamento bloqueado = condicao("BLOQUEADO 15", {{15, "100"}});
    bloqueado.dispBloq = true;
    const int paraBloqueado = CadastroDeCondicoesDePagamento::Salvar(db(), bloqueado, agora());
    EXPECT_EQ(ConfiguracoesDePagamento::CondicaoAVista(db()), avista);
    // Sorting the codes keeps the comparisons independent of the order in which the conditions are
    // listed.
    auto codigos = [](const QList<CondicaoDePagamento> &l) {
        QList<int> c;
        for (const CondicaoDePagamento &x : l)
            c << x.cdfpg;
        std::sort(c.begin(), c.end());
        return c;
    };
    QList<int> todas{prazo, avista, paraBloqueado};
    std::sort(todas.begin(), todas.end());
    EXPECT_EQ(codigos(ConfiguracoesDePagamento::CondicoesDeVenda(db())), todas) << "purchase-only left out";
    QList<int> bloqueadas{avista, paraBloqueado};
    std::sort(bloqueadas.begin(), bloqueadas.end());
    // Passing true narrows the list: 30 DIAS drops out, the one with dispBloq stays, and so does
    // the cash condition although it was never given that flag.
    EXPECT_EQ(codigos(ConfiguracoesDePagamento::CondicoesDeVenda(db(), true)), bloqueadas);
}

TEST_P(PaymentSettingsTest, AConditionWithSalesOrOtherReferencesIsNotDeleted)
{
    const int codigo = CadastroDeCondicoesDePagamento::Salvar(db(), condicao("30 DIAS", {{30, "100"}}), agora());
    // Two sales are inserted because the refusal message states how many there are.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDFPG_V) VALUES (1, 1, ?), (2, 1, ?)"_s, {codigo, codigo});
    try {
        CadastroDeCondicoesDePagamento::Excluir(db(), codigo);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Não Posso excluir esta Condição de Pagamento, existem - 2  Vendas para ela!!!"_s);
    }
    db().command(u"DELETE FROM T_VENDAS"_s);
    // The sales are gone by now, so the refusal comes from the T_NFS reference and carries the
    // general message instead of the sales count.
    db().command(u"INSERT INTO T_NFS (CDFPG) VALUES (?)"_s, {codigo});
    try {
        CadastroDeCondicoesDePagamento::Excluir(db(), codigo);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
    }
    db().command(u"DELETE FROM T_NFS"_s);
    CadastroDeCondicoesDePagamento::Excluir(db(), codigo);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = ?"_s, {codigo}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {codigo}), 0) << "its own plan goes with it";
}

TEST_P(PaymentSettingsTest, HistoryTextsTakeTheDatabasesNumber)
{
    // Zero asks for a new text. A number that exists, as in the later save with a, replaces that
    // text and is returned unchanged.
    const int a = CadastroDeHistoricos::Salvar(db(), 0, u"pagamento de aluguel"_s);
    const int b = CadastroDeHistoricos::Salvar(db(), 555, u"tarifa bancaria"_s);
    EXPECT_NE(b, 555) << "an unknown number makes a new text";
    EXPECT_EQ(CadastroDeHistoricos::Texto(db(), a), u"PAGAMENTO DE ALUGUEL"_s);
    EXPECT_EQ(CadastroDeHistoricos::Salvar(db(), a, u"aluguel"_s), a);
    EXPECT_EQ(CadastroDeHistoricos::Texto(db(), a), u"ALUGUEL"_s);
    // A blank text is refused even for an existing number.
    EXPECT_THROW(CadastroDeHistoricos::Salvar(db(), a, u"  "_s), Error);
    // The two are a and b: neither the replacement nor the refused save added a row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HISTPAD"_s), 2);
}

VX_DB_TEST_SUITE(PaymentSettingsTest);

} // namespace

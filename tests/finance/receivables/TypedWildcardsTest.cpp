// A "%" or "_" typed into a text filter of the receivables and of the cash
// book is sought as itself: of two rows alike but where the wildcard would
// match, only the one holding the character typed is listed.
#include "tests/finance/FinanceFixture.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "finance/payables/OperacoesDoCaixa.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/Cheques.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/MensalidadesDeSocios.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::FiltroDaConsulta;

// One filter box, what is typed in it and the keys it must list.
struct Caso
{
    const char *regra;
    // Runs the real query with the text placed in one filter box and returns the keys of the rows
    // found.
    std::function<QStringList(const QString &)> consulta;
    QString digitado;
    // Must be written in sorted order, because the keys found are sorted before the comparison.
    QStringList esperados;
};

// The tests share one scheme: rows in pairs that differ only where a wildcard would match, and a
// table of filter boxes tried against them.
class TypedWildcardsTest : public FinanceTest
{
protected:
    void conferir(std::initializer_list<Caso> casos)
    {
        for (const Caso &c : casos) {
            QStringList achados = c.consulta(c.digitado);
            // The queries have orders of their own that do not matter here. The sort goes by
            // character code, so "1234" comes before "12_4".
            achados.sort();
            EXPECT_EQ(achados, c.esperados) << c.regra << " (typed \"" << c.digitado.toStdString() << "\")";
        }
    }

    // Titles 1 and 2, alike but where a wildcard would match: bank number,
    // remark, bar code and the account's code.
    void doisTitulos()
    {
        const int contaA = conta("CONTA A", "C", "A");
        const int contaB = conta("CONTA B", "C", "A");
        // As a pattern, "9_1" would also match "901"; the second account exists to be caught if
        // the underscore is not taken literally.
        db().command(u"UPDATE T_PLACON SET CODCTA = ? WHERE CODRED = ?"_s, {u"9_1"_s, contaA});
        db().command(u"UPDATE T_PLACON SET CODCTA = ? WHERE CODRED = ?"_s, {u"901"_s, contaB});
        // Taken as patterns, the texts of title 1 would match those of title 2: "0012_4" covers
        // "001234", and "50%" covers "500".
        const struct
        {
            int nrtit;
            const char *nossonum, *obstit, *barcode;
            int codred;
        } titulos[] = {
            {1, "0012_4", "DESC 50% X", "12_4000", contaA},
            {2, "001234", "DESC 500 X", "1234000", contaB},
        };
        // The titles share amount, customer and due date, so only the texts and the account
        // written by the UPDATE can tell them apart.
        for (const auto &t : titulos) {
            const int autocod = titulo(t.nrtit, 1, "100", QDate(2024, 3, 10));
            db().command(u"UPDATE T_REC SET NOSSONUM = ?, OBSTIT = ?, BARCODE = ?, CODRED = ? WHERE AUTOCOD = ?"_s,
                         {QString::fromLatin1(t.nossonum), QString::fromLatin1(t.obstit),
                          QString::fromLatin1(t.barcode), t.codred, autocod});
        }
    }

    // The customer, value and dates are the same for each cheque; only the number, issuer, order
    // and status vary.
    void cheque(const char *nrcheque, const char *nomecli, const char *nrven, const char *status)
    {
        db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, "
                     "PGCONTA, NRCHEQUE, NRVEN) VALUES (1, 10, 1, ?, ?, 60, ?, 1, ?, 0, ?, ?)"_s,
                     {QString::fromLatin1(nomecli), QDateTime(QDate(2024, 3, 1), {}),
                      QDateTime(QDate(2024, 3, 12), {}), QString::fromLatin1(status), QString::fromLatin1(nrcheque),
                      QString::fromLatin1(nrven)});
    }
};

// Keeps the order of the list and copies out one key for each row, so the result does not depend
// on the list, which is often a temporary.
template<typename Lista, typename Chave>
QStringList chaves(const Lista &lista, Chave chave)
{
    QStringList out;
    for (const auto &x : lista)
        out << chave(x);
    return out;
}

TEST_P(TypedWildcardsTest, TheTitleFiltersSeekAPercentOrUnderscoreAsItself)
{
    doisTitulos();
    // Takes a pointer to one text field of the filter and returns the query for that box; the
    // other boxes keep their defaults. The pointer is captured by value because the inner function
    // outlives this call.
    const auto lote = [this](auto campo) {
        return [this, campo](const QString &t) {
            finance::FiltroDaBaixa f;
            f.*campo = t;
            return chaves(finance::ListarTitulosDaBaixa(db(), f, hoje()),
                          [](const finance::TituloDaBaixa &x) { return QString::number(x.nrtit); });
        };
    };
    // The same scheme for the query screen, whose filter is a different type with fields of its
    // own.
    const auto consulta = [this](auto campo) {
        return [this, campo](const QString &t) {
            FiltroDaConsulta f;
            f.*campo = t;
            return chaves(finance::ListarTitulosDaConsulta(db(), f, hoje(), 1000),
                          [](const finance::LinhaDaConsulta &x) { return QString::number(x.nrtit); });
        };
    };
    // This search takes the typed text directly, without a filter object, and so needs no field to
    // choose.
    const auto nossoNumero = [this](const QString &t) {
        return chaves(finance::TitulosPorNossoNumero(db(), t),
                      [](const finance::TituloParaBaixa &x) { return QString::number(x.nrtit); });
    };
    using finance::FiltroDaBaixa;
    // A lone "%" has two right answers: the remark of title 1 holds one, so that title is found,
    // while no bank number does, so the settlement finds nothing. The bar code case goes through
    // the remark box, which searches both. Cases without a wildcard guard the other side: "C 50"
    // must still find both titles, and "90" the account starting with it.
    conferir({
        {"batch: an underscore in the bank number", lote(&FiltroDaBaixa::nossoNumero), u"2_4"_s, {u"1"_s}},
        {"batch: a percent in the remark", lote(&FiltroDaBaixa::obs), u"50%"_s, {u"1"_s}},
        {"batch: a lone percent is no 'everything'", lote(&FiltroDaBaixa::obs), u"%"_s, {u"1"_s}},
        {"batch: no wildcard still finds both", lote(&FiltroDaBaixa::obs), u"C 50"_s, {u"1"_s, u"2"_s}},
        {"query: an underscore in the bank number", consulta(&FiltroDaConsulta::nossoNumero), u"2_4"_s, {u"1"_s}},
        {"query: a percent in the remark", consulta(&FiltroDaConsulta::obs), u"50%"_s, {u"1"_s}},
        {"query: an underscore at the start of the bar code", consulta(&FiltroDaConsulta::obs), u"12_4"_s,
         {u"1"_s}},
        {"query: an underscore in the account's code", consulta(&FiltroDaConsulta::codcta), u"9_1"_s, {u"1"_s}},
        {"query: an account's code begins, no wildcard", consulta(&FiltroDaConsulta::codcta), u"90"_s, {u"2"_s}},
        {"settlement: an underscore in the bank number", nossoNumero, u"2_4"_s, {u"1"_s}},
        {"settlement: a lone percent is no 'everything'", nossoNumero, u"%"_s, {}},
    });
}

TEST_P(TypedWildcardsTest, TheChequeFiltersSeekAPercentOrUnderscoreAsItself)
{
    // Two pairs, because the screens look at different statuses: the query and the deposit are
    // expected to find the cheques with A, the return those with Q. The pairs share "50%" and
    // "2_4", so a screen reading the wrong status would list the wrong number.
    cheque("12_4", "LOJA 50% SUL", "7_1", "A");
    cheque("1234", "LOJA 500 SUL", "701", "A");
    cheque("92_4", "BAR 50% NORTE", "0", "Q");
    cheque("9234", "BAR 500 NORTE", "0", "Q");
    const auto consultados = [this](auto campo) {
        return [this, campo](const QString &t) {
            finance::FiltroDosCheques f;
            // Set before the box under test is filled, so the query stays with the first pair.
            f.status = u"A"_s;
            f.*campo = t;
            // The result is a temporary, but it lives until the whole expression ends, by which
            // time the keys have been copied.
            return chaves(finance::ConsultarCheques(db(), f, std::nullopt, hoje()).linhas,
                          [](const auto &x) { return x.cheque.nrcheque; });
        };
    };
    const auto devolvidos = [this](auto campo) {
        return [this, campo](const QString &t) {
            finance::FiltroDaDevolucao f;
            f.*campo = t;
            return chaves(finance::ChequesParaDevolucao(db(), f),
                          [](const finance::ChequeRecebido &x) { return x.nrcheque; });
        };
    };
    // Only the issuer's name is tried here, so the field is fixed and no pointer to it is passed.
    const auto depositados = [this](const QString &t) {
        finance::FiltroDoDeposito f;
        f.nome = t;
        return chaves(finance::ChequesParaDepositar(db(), f),
                      [](const finance::ChequeParaDepositar &x) { return x.nrcheque; });
    };
    using finance::FiltroDaDevolucao;
    using finance::FiltroDosCheques;
    // The query matches from the beginning of the text, the return and the deposit anywhere in it:
    // "50%" stands in the middle of the issuer's name. As a pattern, "7_" would match order "701"
    // as well as "7_1"; taken literally it leaves only cheque 12_4.
    conferir({
        {"query: the issuer begins, a percent in it", consultados(&FiltroDosCheques::nomecli), u"LOJA 50%"_s,
         {u"12_4"_s}},
        {"query: the order begins, an underscore in it", consultados(&FiltroDosCheques::pedido), u"7_"_s,
         {u"12_4"_s}},
        {"query: the order begins, no wildcard", consultados(&FiltroDosCheques::pedido), u"70"_s, {u"1234"_s}},
        {"return: a percent in the issuer", devolvidos(&FiltroDaDevolucao::nome), u"50%"_s, {u"92_4"_s}},
        {"return: an underscore in the number", devolvidos(&FiltroDaDevolucao::cheque), u"2_4"_s, {u"92_4"_s}},
        {"deposit: a percent in the issuer", depositados, u"50%"_s, {u"12_4"_s}},
        {"deposit: a lone percent is no 'everything'", depositados, u"%"_s, {u"12_4"_s}},
    });
}

TEST_P(TypedWildcardsTest, TheMemberFiltersSeekAPercentOrUnderscoreAsItself)
{
    // No members are inserted: customers 10 and 30 of the base data are rewritten into a pair,
    // both active, with name and enrolment differing only at the wildcard.
    db().command(u"UPDATE T_CLI SET DECLI = ?, MATRICULA = ?, ATIVOCLI = 'S' WHERE CDCLI = 10"_s,
                 {u"LOJA 50% SUL"_s, u"12_4"_s});
    db().command(u"UPDATE T_CLI SET DECLI = ?, MATRICULA = ?, ATIVOCLI = 'S' WHERE CDCLI = 30"_s,
                 {u"LOJA 500 SUL"_s, u"1234"_s});
    const auto socios = [this](auto campo) {
        return [this, campo](const QString &t) {
            finance::FiltroDeSocios f;
            f.*campo = t;
            return chaves(finance::ListarSocios(db(), f, reais("50")),
                          [](const finance::SocioDaCobranca &x) { return QString::number(x.cdcli); });
        };
    };
    using finance::FiltroDeSocios;
    // A name is matched from its beginning unless the typed text starts with a blank, which makes
    // it match anywhere. Thus " SUL" finds both members, while " 50% S" still finds only 10,
    // because the percent stays literal in that mode too. As a pattern, "12_" would also take in
    // "1234".
    conferir({
        {"the name begins, a percent in it", socios(&FiltroDeSocios::nome), u"LOJA 50%"_s, {u"10"_s}},
        {"a leading blank: anywhere, a percent in it", socios(&FiltroDeSocios::nome), u" 50% S"_s, {u"10"_s}},
        {"a leading blank, no wildcard: both", socios(&FiltroDeSocios::nome), u" SUL"_s, {u"10"_s, u"30"_s}},
        {"the enrolment begins, an underscore in it", socios(&FiltroDeSocios::referencia), u"12_"_s, {u"10"_s}},
    });
}

TEST_P(TypedWildcardsTest, TheStatementFiltersSeekAPercentOrUnderscoreAsItself)
{
    // The two entries differ only in document and history; user, date, value and status are the
    // same, so no other column can separate them.
    for (const auto &[numdoc, histo] : {std::pair{"12_4", "DESC 50% X"}, std::pair{"1234", "DESC 500 X"}})
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, ?, 0, 1, ?, 5, 'C', 1, 'N')"_s,
                     {procedures::sql::bind(QDateTime(QDate(2024, 3, 5), QTime(10, 0))), QString::fromLatin1(numdoc),
                      QString::fromLatin1(histo)});
    // No account, date or other limit is set, so the box under test is the only one filled in.
    const auto extrato = [this](auto campo) {
        return [this, campo](const QString &t) {
            finance::FiltroDoExtrato f;
            f.*campo = t;
            return chaves(finance::ConsultarExtrato(db(), f).linhas,
                          [](const finance::LinhaDoExtrato &x) { return x.numdoc; });
        };
    };
    using finance::FiltroDoExtrato;
    // The history follows the leading-blank rule of the member's name, while the document matches
    // anywhere: "2_4" is found inside "12_4". In the last case "1234" is listed first because of
    // the sorting, not because of the order of entry.
    conferir({
        {"an underscore in the document", extrato(&FiltroDoExtrato::documento), u"2_4"_s, {u"12_4"_s}},
        {"the history begins, a percent in it", extrato(&FiltroDoExtrato::historico), u"DESC 50%"_s, {u"12_4"_s}},
        {"a leading blank: anywhere, a percent in it", extrato(&FiltroDoExtrato::historico), u" 50% X"_s,
         {u"12_4"_s}},
        {"a leading blank, no wildcard: both", extrato(&FiltroDoExtrato::historico), u" X"_s,
         {u"1234"_s, u"12_4"_s}},
    });
}

// The tests above are parameterised and run only once their suite is instantiated, which is left
// to this macro; a new TEST_P of this class needs no further registration.
VX_DB_TEST_SUITE(TypedWildcardsTest);

} // namespace
} // namespace vx::test

// The limits of the own layouts: a note at each limit is not refused for
// it; one past it is refused before anything is written or sent, with the
// code that names the limit.
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// One row of the table that the first test walks. Each row is run twice, with `maximo` entries and
// with `maximo + 1`, and both runs must differ in nothing but that count, or the second run could
// be refused for another reason. A new limit is added as a new row, with no new code unless it
// limits a list or a field that has no filler yet.
struct Limite
{
    // Shown in the trace of a failing row together with the count that was tried, so it has to
    // tell apart rows of the same system, such as the two of ISSDSF.
    const char *nome;
    const char *sistema;
    // The names of the services that the city is given an address for. The rows of the table pass
    // `kTudo`, so the operation of their `modo` is not held back by the choice of addresses.
    QStringList servicos; // the city's addresses
    // The way the note is issued, chosen per system: the lot, synchronous or not, or the single
    // note. The limit is checked on that path only.
    TmodoEnvio modo;
    // The last accepted count, inclusive. It is also the number searched for in the error message,
    // so it must be the figure the message prints.
    int maximo;
    // Receives a note already filled by `nota` and brings the limited list or text to exactly
    // `quantos`. It must leave every other list and text well below its own limit, because the
    // test tells limits apart by the code alone.
    std::function<void(TNFSe &, int)> encher; // `quantos` entries of the limited list
    // In the table, X141 goes with limits on the number of list entries and X142 with limits on
    // the length of a text. The one exception is the free text of Simple, which is refused with
    // X145.
    const char *codigo;
};

// Appends `quantos` items to the note, on top of those already there. Each has quantity 1 and the
// same unit and total value, so an item is consistent in itself. The sum is not carried to the
// note: `nota` leaves ValorServicos at 100, which matches the items only when there are ten of
// them.
void itens(TNFSe &n, int quantos)
{
    for (int i = 0; i < quantos; ++i) {
        // `New` appends the entry to the list of the note and hands back a reference to it, so the
        // assignments below change the stored item and nothing has to be added afterwards.
        auto &t = n.Servico.ItemServico.New();
        // Numbered from 1, so the items differ and a message or a saved document shows which of
        // them it speaks of.
        t.Descricao = u"Serviço %1"_s.arg(i + 1);
        t.Quantidade = Decimal::fromInt(1);
        t.ValorUnitario = t.ValorTotal = Decimal::fromInt(10);
    }
}
// The base of the fillers that measure something other than items. One item is below every item
// limit in the table, the smallest being five, so X141 cannot come from the items in those rows.
void umItem(TNFSe &n) { itens(n, 1); }

void deducoes(TNFSe &n, int quantos)
{
    // The single item comes first so that the note has a service to deduct from, while the list
    // under test is the deductions. With the eleven deductions of the ISSDSF row past its limit,
    // 11 is deducted from a note of 100, so the deductions do not exceed the value of the service.
    umItem(n);
    for (int i = 0; i < quantos; ++i)
        n.Servico.Deducao.New().ValorDeduzir = Decimal::fromInt(1);
}

void impostos(TNFSe &n, int quantos)
{
    // The taxes are appended with their default contents. The limit concerns how many there are,
    // and a count of 99 or 100 does not depend on what each one holds.
    umItem(n);
    for (int i = 0; i < quantos; ++i)
        n.Servico.Imposto.New();
}

// One item and a text of `quantos` characters in the limited field.
void tomador(TNFSe &n, int quantos)
{
    umItem(n);
    // Replaces the name given by `nota`, which is why the filler has to run after it. The repeated
    // letter is plain ASCII, so the length is the same whether it is counted in characters, in
    // UTF-16 units or in UTF-8 bytes, and the boundary does not move with the way a writer counts.
    n.Tomador.RazaoSocial = QString(quantos, u't');
}
void observacoes(TNFSe &n, int quantos)
{
    umItem(n);
    // The same field serves three rows under the names their layouts use: the observations of CTA
    // (190), the additional data of SoftPlan (600) and the other information of Simple (1000). The
    // limit and the code belong to the system, not to the field.
    n.OutrasInformacoes = QString(quantos, u'o');
}
void discriminacao(TNFSe &n, int quantos)
{
    umItem(n);
    // Sets the text of the service as a whole, apart from the descriptions of the items. The item
    // from `umItem` keeps its short description, so it adds very little if a layout joins the two.
    n.Servico.Discriminacao = QString(quantos, u'd');
}

// Adds a note to the city's component and fills the data common to all the cases. The reference
// points into the list owned by `c`, so it must not outlive `c`. Each call appends one more note;
// the tests call it once per city, so the lot holds a single note. It sets no items: the caller
// adds them.
TNFSe &nota(vx::test::CidadeDoSistema &c)
{
    TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
    n.IdentificacaoRps.Numero = u"7"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    // Fixed dates keep the result independent of the day the test runs. The RPS, the note and the
    // period share one instant, so no rule about their order comes into play.
    n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 30, 0));
    n.Competencia = n.DataEmissao;
    // The same city code is written twice, as text here and as a number in MunicipioIncidencia,
    // because the two fields have different types. They have to be changed together, or the note
    // would be taxed in a city other than the one where the service is given.
    n.Servico.CodigoMunicipio = u"3550308"_s;
    n.Servico.MunicipioIncidencia = 3550308;
    n.Servico.ItemListaServico = u"1401"_s;
    // The kind of person and the document have to agree: tpPF goes with a CPF of eleven digits.
    // The number used has correct check digits (09 for 123456789), so a validation of the document
    // does not refuse the note before its limit is reached.
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
    n.Tomador.RazaoSocial = u"Cliente"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
    // The services, the tax base and the net value are all 100, which holds for a note without
    // deductions, discounts or withholdings. The fillers do not recalculate them.
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse =
        Decimal::fromInt(100);
    return n;
}

// Used by the limits test and by the reading test. The test of the offered services does not use
// it; it builds the complete list of addresses from the endpoint macro instead.
const QStringList kTudo = {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s,
                           u"CancelarNFSe"_s};

} // namespace

// For each row the note is built, issued and judged by the response left in the component. At the
// limit the only demand is that the limit's code is absent. One past it, the test demands the
// code, the limit in the message, and nothing written or sent.
TEST(LimitesDosLeiautes, NoLimiteNaoRecusaAlemDeleRecusaSemNadaEnviado)
{
    // Each row joins a system, a sending mode, the last accepted count, the filler that reaches it
    // and the code expected beyond it. Siat repeats the ten items of ISSDSF because it shares that
    // layout, and so proves that the limit follows the layout to the other system.
    const Limite casos[] = {
        {"CTA: cinco grupos de serviço", "CTA", kTudo, TmodoEnvio::meLoteAssincrono, 5, itens, "X141"},
        {"CTAConsult: 99 itens", "CTAConsult", kTudo, TmodoEnvio::meUnitario, 99, itens, "X141"},
        {"CTAConsult: 99 impostos", "CTAConsult", kTudo, TmodoEnvio::meUnitario, 99, impostos, "X141"},
        {"AssessorPublico: dez serviços", "AssessorPublico", kTudo, TmodoEnvio::meLoteAssincrono, 10, itens, "X141"},
        {"Smart4: dez serviços", "Smart4", kTudo, TmodoEnvio::meLoteSincrono, 10, itens, "X141"},
        {"ISSDSF: dez itens", "ISSDSF", kTudo, TmodoEnvio::meLoteAssincrono, 10, itens, "X141"},
        {"ISSDSF: dez deduções", "ISSDSF", kTudo, TmodoEnvio::meLoteAssincrono, 10, deducoes, "X141"},
        {"Siat: dez itens, o leiaute do ISSDSF", "Siat", kTudo, TmodoEnvio::meLoteAssincrono, 10, itens, "X141"},
        {"Simple: 99 itens", "Simple", kTudo, TmodoEnvio::meLoteSincrono, 99, itens, "X141"},
        {"CTA: observações de 190 caracteres", "CTA", kTudo, TmodoEnvio::meLoteAssincrono, 190, observacoes, "X142"},
        {"AssessorPublico: tomador de 60 caracteres", "AssessorPublico", kTudo, TmodoEnvio::meLoteAssincrono, 60,
         tomador, "X142"},
        {"Simple: tomador de 60 caracteres", "Simple", kTudo, TmodoEnvio::meLoteSincrono, 60, tomador, "X142"},
        {"ISSCambe: tomador de 60 caracteres", "ISSCambe", kTudo, TmodoEnvio::meUnitario, 60, tomador, "X142"},
        {"ISSLencois: discriminação de mil caracteres", "ISSLencois", kTudo, TmodoEnvio::meUnitario, 1000,
         discriminacao, "X142"},
        {"ISSDSF: tomador de 120 caracteres", "ISSDSF", kTudo, TmodoEnvio::meLoteAssincrono, 120, tomador, "X142"},
        {"ISSSaoPaulo: tomador de 75 caracteres", "ISSSaoPaulo", kTudo, TmodoEnvio::meLoteAssincrono, 75,
         tomador, "X142"},
        {"ISSSaoPaulo: discriminação de dois mil caracteres", "ISSSaoPaulo", kTudo, TmodoEnvio::meLoteAssincrono, 2000,
         discriminacao, "X142"},
        {"SoftPlan: tomador de 80 caracteres", "SoftPlan", kTudo, TmodoEnvio::meUnitario, 80, tomador, "X142"},
        {"SoftPlan: dados adicionais de 600 caracteres", "SoftPlan", kTudo, TmodoEnvio::meUnitario, 600,
         observacoes, "X142"},
        {"Simple: outras informações de mil caracteres", "Simple", kTudo, TmodoEnvio::meLoteSincrono, 1000,
         observacoes, "X145"},
    };
    for (const Limite &k : casos) {
        // The two sides of the boundary. For the CTA row these are 5 and 6 items: a check written
        // with `>=` instead of `>` would fail on the 5, and one that is off by one the other way
        // would fail on the 6.
        for (const int quantos : {k.maximo, k.maximo + 1}) {
            SCOPED_TRACE(std::string(k.nome) + ": " + std::to_string(quantos));
            // A new city for each count, so neither the notes nor the responses of the previous
            // run are carried over. With a shared one, the note at the limit would still be in the
            // list when the next one is issued.
            vx::test::CidadeDoSistema c(QString::fromLatin1(k.sistema), 9990009, k.servicos, u"/ws"_s);
            // A fatal check: without a provider the calls below have nothing to work on. As it
            // stands in the body of the test, a failure here ends the whole test and the remaining
            // rows are not run.
            ASSERT_NE(c.nfse.Provider(), nullptr);
            // Saving is switched on before issuing so that the check for nothing written has a
            // meaning. With saving off, a refusal that came after the document was generated could
            // leave no file and go unnoticed.
            c.nfse.Configuracoes().Geral().Salvar = true;
            // `nota` is evaluated first, as the argument, and the filler then works on its result.
            // The order matters for the taker's name, which `nota` sets and `tomador` overwrites.
            k.encher(nota(c), quantos);
            // The outcome is taken from the Emite response and not from what the call returns,
            // because the codes and messages to be checked are recorded there.
            c.nfse.Emitir(u"1"_s, k.modo, false);
            // A reference into the component, valid while `c` lives. It is read only after Emitir,
            // when it holds the result of this attempt.
            const TNFSeWebserviceResponse &r = c.nfse.WebService().Emite;
            const QStringList codigos = vx::test::CodigosDe(r);
            // At the limit other errors are tolerated and only this code is forbidden. The rows
            // therefore need not describe a note that the system would accept in full, just one
            // that does not break the limit under test.
            if (quantos == k.maximo) {
                // Whatever else the test city lacks, the limit is not the refusal.
                EXPECT_FALSE(codigos.contains(QString::fromLatin1(k.codigo))) << codigos.join(u',').toStdString();
            } else {
                // `c.quantos()` is a count kept by the city and read after issuing; it has nothing
                // to do with the loop variable of the same name. It lets the helper judge the
                // refusal together with what reached the city.
                vx::test::EsperarRecusaComCodigos(r, QString::fromLatin1(k.codigo), c.quantos());
                // The message must name the limit, not the count that was sent: for CTA with six
                // items it has to contain 5. The number is written without a thousands separator,
                // so a message saying 1.000 would not match the 1000 of ISSLencois. Only the first
                // error is examined, so the limit has to be the first one recorded.
                EXPECT_TRUE(r.Erros.first().Descricao.contains(QString::number(k.maximo)))
                    << r.Erros.first().Descricao.toStdString();
                vx::test::EsperarNadaGravado(c);
            }
        }
    }
}

namespace {

// The systems with a layout of their own.
const char *const kSistemasProprios[] = {
    "Agili",      "Aspec",     "AssessorPublico", "Bauhaus",  "Conam",     "CTA",         "CTAConsult", "eGoverneISS",
    "eISS",       "Equiplano", "WebFisco",        "GeisWeb",  "Governa",   "Giap",        "ISSBarueri", "ISSDSF",
    "Siat",       "ISSCambe",  "ISSLencois",      "ISSMap",   "ISSSaoPaulo", "Prescon",   "SigISS",     "SigISSWeb",
    "Siappa",     "Simple",    "Smart4",          "SoftPlan", "XTRTecnologia",
};

// What an operation the provider does not have says, raised or recorded.
bool faltaAOperacao(const QString &texto)
{
    // The two phrases are compared exactly, accents and case included. They are tied to the
    // wording of the component's messages: if that wording changes, this function has to change
    // with it, otherwise no text would match and the test of the offered services would pass
    // without proving anything.
    return texto.contains(u"não está disponível"_s) || texto.contains(u"não implementado"_s);
}

} // namespace

// Every service a system offers has its request: run against a stand-in
// that answers nothing, none ends in "not available" or "not implemented".
TEST(LimitesDosLeiautes, TodoServicoOferecidoTemOSeuPedido)
{
    // Filled with the name of every endpoint, so each system is given an address for any service
    // it knows and the flags read further down are not narrowed by a missing address.
    QStringList enderecos;
// Applied by VX_NFSE_ENDPOINTS to each endpoint; `#nome` turns the identifier into its text. An
// endpoint added to that macro enters this test without any change here. The helper is undefined
// right after use so that the name stays free.
#define VX_ENDERECO(nome) enderecos << QStringLiteral(#nome);
    VX_NFSE_ENDPOINTS(VX_ENDERECO)
#undef VX_ENDERECO
    for (const char *sistema : kSistemasProprios) {
        // Runs one operation of the system in a city of its own and fails if the result says that
        // the operation does not exist. Any other error is accepted, since the answer is empty and
        // most data are invented. The fatal check inside it leaves only this lambda, so the other
        // services of the system are still tried.
        const auto rodar = [&](const char *servico, const std::function<const TNFSeWebserviceResponse &(vx::test::CidadeDoSistema &)> &op) {
            SCOPED_TRACE(std::string(sistema) + ": " + servico);
            // Built anew for every service, so that errors recorded by one operation cannot be
            // mistaken for those of the next.
            vx::test::CidadeDoSistema c(QString::fromLatin1(sistema), 9990009, enderecos, u"/ws"_s);
            // Every kind of credential is filled in for every system, whichever of them it uses. A
            // system that asks for one of them is then not stopped by its absence before reaching
            // the operation under test.
            auto &e = c.nfse.Configuracoes().Geral().Emitente;
            e.WSUser = u"usuario"_s;
            e.setWSSenha(u"senha"_s);
            e.setWSChaveAcesso(u"chave"_s);
            e.setWSChaveAutoriz(u"autoriz"_s);
            e.setWSFraseSecr(u"frase"_s);
            // A guard only: the stand-in answers at once.
            c.nfse.Configuracoes().WebServices().setTimeOut(30000);
            // The time limit is set a second time, on the `ssl` member of the city, so that both
            // places that hold one have the same value.
            c.ssl.setTimeOut(30000);
            ASSERT_NE(c.nfse.Provider(), nullptr);
            // Gathers what the operation said, whichever way it said it. It stays empty when there
            // is neither a recorded error nor an exception, and an empty text passes.
            QString texto;
            // A missing operation may show itself in two ways, as an error in the response or as
            // an exception. Both end in the same text, so one check covers them. Without the
            // catch, the first exception would end the test and hide the services not yet tried.
            try {
                const TNFSeWebserviceResponse &r = op(c);
                for (const auto &erro : r.Erros)
                    texto += erro.Codigo + u' ' + erro.Descricao + u'\n';
            } catch (const std::exception &ex) {
                // Decoded as UTF-8 because the phrases searched for have accented letters. Read as
                // Latin-1, "não" would come out as other characters and a missing operation would
                // go unseen.
                texto = QString::fromUtf8(ex.what());
            }
            // The whole text is printed on failure, so the report shows the code and the message
            // of the operation along with the system and service of the trace.
            EXPECT_FALSE(faltaAOperacao(texto)) << texto.toStdString();
        };
        // This city issues nothing. It exists to learn what the system offers, and it is set up
        // with the same addresses as the cities in `rodar`, so that the flags describe the same
        // configuration that is then exercised.
        vx::test::CidadeDoSistema escolha(QString::fromLatin1(sistema), 9990009, enderecos, u"/ws"_s);
        // Unlike the check inside `rodar`, this one is in the body of the test, so a system
        // without a provider ends the test and the systems after it in the list are not run.
        ASSERT_NE(escolha.nfse.Provider(), nullptr) << sistema;
        // A copy of the flags. Each `if` below tries a service only when its flag is set, so a
        // service the system does not offer is skipped and not counted as a failure. A flag added
        // to this type needs a block of its own here to be covered.
        const TServicosDispobilizados s = escolha.nfse.Configuracoes().Geral().ServicosDisponibilizados;
        // Makes the operation for one sending mode, so that the three ways of issuing share the
        // same body. `modo` is captured by value because the parameter no longer exists when
        // `rodar` calls the inner lambda.
        auto emitir = [](TmodoEnvio modo) {
            // The return type is spelled out because a lambda returns by value when it is left to
            // deduction. The `std::function` would then bind its reference to a temporary that is
            // already gone.
            return [modo](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // One item is enough here: it gives the note something to issue and stays below
                // every limit checked by the first test.
                itens(nota(c), 1);
                c.nfse.Emitir(u"1"_s, modo, false);
                return c.nfse.WebService().Emite;
            };
        };
        // The three sending flags correspond one to one to the three values of TmodoEnvio. A
        // system that offers more than one mode is tried in each, since the request of a
        // synchronous lot can be missing while the asynchronous one exists.
        if (s.EnviarLoteAssincrono)
            rodar("EnviarLoteAssincrono", emitir(TmodoEnvio::meLoteAssincrono));
        if (s.EnviarLoteSincrono)
            rodar("EnviarLoteSincrono", emitir(TmodoEnvio::meLoteSincrono));
        if (s.EnviarUnitario)
            rodar("EnviarUnitario", emitir(TmodoEnvio::meUnitario));
        if (s.ConsultarSituacao)
            rodar("ConsultarSituacao", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // The numbers used in the queries are invented. It does not matter whether such a
                // lot exists, only that the provider has a request to build for it.
                c.nfse.ConsultarSituacao(u"123"_s, u"1"_s);
                return c.nfse.WebService().ConsultaSituacao;
            });
        if (s.ConsultarLote)
            rodar("ConsultarLote", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                c.nfse.ConsultarLoteRps(u"123"_s, u"1"_s);
                return c.nfse.WebService().ConsultaLoteRps;
            });
        if (s.ConsultarRps)
            rodar("ConsultarRps", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // The three empty braces leave the remaining parameters at their default values;
                // the RPS is identified by the first three.
                c.nfse.ConsultarNFSeporRps(u"7"_s, u"1"_s, u"1"_s, {}, {}, {});
                return c.nfse.WebService().ConsultaNFSeporRps;
            });
        if (s.ConsultarNfse)
            rodar("ConsultarNfse", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // This query and the one by range below leave their result in the same
                // ConsultaNFSe response. Since each runs in its own city, the errors read belong
                // to the query just made.
                c.nfse.ConsultarNFSePorNumero(u"41"_s);
                return c.nfse.WebService().ConsultaNFSe;
            });
        if (s.ConsultarFaixaNfse)
            rodar("ConsultarFaixaNfse", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                c.nfse.ConsultarNFSePorFaixa(u"1"_s, u"9"_s);
                return c.nfse.WebService().ConsultaNFSe;
            });
        if (s.CancelarNfse)
            rodar("CancelarNfse", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // The cancellation is filled with all the ways of naming the note: its number and
                // series, its verification code and the RPS it came from. The systems do not all
                // ask for the same ones, and a missing field would stop the request before it
                // shows whether it exists. NumeroRps is a number here, while the note's number is
                // text.
                TInfCancelamento p;
                p.NumeroNFSe = u"41"_s;
                p.SerieNFSe = u"1"_s;
                p.CodCancelamento = u"1"_s;
                p.MotCancelamento = u"Emitida por engano"_s;
                p.CodVerificacao = u"ABC"_s;
                p.NumeroRps = 7;
                p.SerieRps = u"1"_s;
                c.nfse.CancelarNFSe(p);
                return c.nfse.WebService().CancelaNFSe;
            });
        if (s.GerarToken)
            rodar("GerarToken", [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                // Takes no data besides the credentials given in `rodar`, which are therefore what
                // this request depends on.
                c.nfse.GerarToken();
                return c.nfse.WebService().GerarToken;
            });
    }
}

namespace {

// A returned note as the fields every reader fills: situation and
// cancellation, provider, taker, RPS, dates, service, items and values,
// each as one text so that a row names what its system returned.
QList<std::pair<QString, QString>> camposDaNota(const TNFSe &n)
{
    // Eight parts joined by seven slashes, with the empty ones kept. A wholly empty address is
    // therefore "///////", and a value read into the wrong field moves to another position and
    // fails the comparison. The city's code comes before its name, so "//Campinas" shows a city
    // known only by name.
    auto endereco = [](const TEndereco &e) {
        return QStringList{e.Endereco, e.Numero, e.Complemento, e.Bairro, e.CodigoMunicipio, e.xMunicipio, e.UF, e.CEP}.join(u'/');
    };
    // An unset date gives an empty text, so a row ending in "/" says that the period was not read.
    // A valid date is written without a zone suffix only when it is in local time; with ISODate,
    // Qt would add a Z to a UTC date and the rows would no longer match.
    auto data = [](const QDateTime &d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); };
    const TValores &v = n.Servico.Valores;
    // Within this function the name hides the `itens` that fills notes for the other tests.
    QStringList itens;
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        // Each item becomes seven parts, and the second joins the list code and its description by
        // a colon. For example "7/:/Peça/2/30/0/60" has its own code 7, no list code, quantity 2,
        // unit value 30, no discount and a total of 60. The twelve characters kept of the
        // description are just enough for "Lubrificacao".
        const auto &it = n.Servico.ItemServico.Items(i);
        // The item's code of the list with its description's beginning.
        itens << QStringList{it.CodServ, it.ItemListaServico + u':' + it.xItemListaServico.left(12), it.Descricao,
                             it.Quantidade.toPlainString(), it.ValorUnitario.toPlainString(),
                             it.DescontoIncondicionado.toPlainString(), it.ValorTotal.toPlainString()}
                     .join(u'/');
    }
    // Each deduction is written as the number of its type, a colon and its value. The expected
    // rows obtain that number from the same enumeration, so they do not break if its values are
    // renumbered.
    QStringList deducoes;
    for (int i = 0; i < n.Servico.Deducao.Count(); ++i)
        deducoes << QString::number(int(n.Servico.Deducao.Items(i).TipoDeducao)) + u':' +
                        n.Servico.Deducao.Items(i).ValorDeduzir.toPlainString();
    // The references only shorten the table below. The order of that table is part of the
    // contract: the test compares it with the expected rows position by position, so a field added
    // here must be added at the same place in every `esperados` function. Any situation other than
    // cancelled is written as normal. The 22 characters kept of the service's description give
    // "Lubrificacao, limpeza,".
    const TDadosPrestador &p = n.Prestador;
    const TDadosTomador &t = n.Tomador;
    return {
        {u"Numero"_s, n.Numero + u'/' + n.CodigoVerificacao + u'/' + n.NumeroLote},
        {u"Situacao"_s, n.SituacaoNfse == TStatusNFSe::snCancelado ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, data(n.NfseCancelamento.DataHora) + u'/' + n.MotivoCancelamento + u'/' + n.JustificativaCancelamento},
        {u"Datas"_s, data(n.DataEmissao) + u'/' + data(n.Competencia)},
        {u"Rps"_s, n.IdentificacaoRps.Numero},
        {u"Prestador"_s, p.RazaoSocial + u'/' + p.IdentificacaoPrestador.CpfCnpj + u'/' + p.IdentificacaoPrestador.InscricaoMunicipal},
        {u"Prestador.Endereco"_s, endereco(p.Endereco)},
        {u"Tomador"_s, t.RazaoSocial + u'/' + t.IdentificacaoTomador.CpfCnpj + u'/' + t.IdentificacaoTomador.InscricaoMunicipal},
        {u"Tomador.Endereco"_s, endereco(t.Endereco)},
        // The description's beginning: the services table's wording is long.
        {u"Servico"_s, n.Servico.ItemListaServico + u'/' + n.Servico.xItemListaServico.left(22) + u'/' +
                           n.Servico.CodigoMunicipio},
        {u"Itens"_s, itens.join(u'|')},
        {u"LocalDoServico"_s, endereco(n.ConstrucaoCivil.Endereco) + u'/' + n.ConstrucaoCivil.Endereco.xPais},
        {u"Deducoes"_s, deducoes.join(u'|')},
        {u"OutrasInformacoes"_s, n.OutrasInformacoes},
        {u"Link"_s, n.Link},
        {u"Valores"_s, QStringList{v.ValorServicos.toPlainString(), v.BaseCalculo.toPlainString(), v.Aliquota.toPlainString(),
                                   v.ValorIss.toPlainString(), v.ValorDeducoes.toPlainString(), v.ValorIssRetido.toPlainString(),
                                   v.RetencoesFederais.toPlainString(), v.OutrasRetencoes.toPlainString(),
                                   v.ValorLiquidoNfse.toPlainString()}
                           .join(u'/')},
    };
}

// One returned document and what must be read from it. `xml` holds what the city sends, which for
// XTRTecnologia is JSON despite the field's name. `esperados` has the rows of `camposDaNota`,
// complete and in its order, so a field that must stay empty is asserted as well.
struct NotaDevolvida
{
    const char *nome;
    const char *sistema;
    QString xml;
    QList<std::pair<QString, QString>> esperados;
    // The default serves nearly all the rows, which simply leave it out. Only the mirrors of
    // SigISS state another kind. It has to stay the last member for the shorter initialisers to
    // work.
    TtpXML tipo = TtpXML::txmlNFSe; // the kind the reader tells the document as
};

// The note of AssessorPublico's replies (Smart4 reads the same note).
QString notaAssessor(bool cancelada)
{
    // SITCOD is 1 in both versions. The only difference is the group with the date, time, reason
    // and justification, so the cancellation has to be recognised from those elements and not from
    // the situation code.
    return u"<NFSE><NOTA><LINK>https://nota.example/ver?n=501&amp;c=XY</LINK><LOTE>4</LOTE><COD>501</COD><SITCOD>1</SITCOD>"
           u"<SEQUENCIA>8</SEQUENCIA><RPS>CV77</RPS><MESCOMP>12</MESCOMP><ANOCOMP>2026</ANOCOMP>"
           u"<DATA>30/12/2026</DATA><HORA>10:11:12</HORA>"_s +
           (cancelada ? u"<DATACANCEL>31/12/2026</DATACANCEL><HORACANCEL>09:00:00</HORACANCEL>"
                        u"<MOTIVOCANCEL>Erro de valor</MOTIVOCANCEL><JUSTCANCEL>Refeita</JUSTCANCEL>"_s
                      : QString()) +
           u"<PRESTSUPERSIMP>S</PRESTSUPERSIMP><OBSSERVICO>Entregue</OBSSERVICO><ATIVCOD>1401</ATIVCOD>"
           u"<ATIVDESC>Conserto</ATIVDESC><RETIDO>S</RETIDO><BASECALC>90.00</BASECALC>"
           u"<VALORTOTALSERVICOS>100.00</VALORTOTALSERVICOS><IMPOSTO>1.80</IMPOSTO><DEDUCAO>10.00</DEDUCAO>"
           u"<RETENCAO>1.80</RETENCAO><PIS>0.65</PIS><COFINS>3.00</COFINS><INSS>1.00</INSS><IR>1.50</IR><CSLL>1.00</CSLL>"
           u"<ICMS>0.10</ICMS><IOF>0.20</IOF><CIDE>0.30</CIDE><OUTROSTRIBUTOS>0.40</OUTROSTRIBUTOS>"
           u"<OUTRASRETENCOES>0.50</OUTRASRETENCOES><IPI>0.60</IPI><ALIQUOTA>2.0000</ALIQUOTA>"
           u"<PRESTNOMERAZAO>Oficina &amp; Cia</PRESTNOMERAZAO><PRESTCPFCNPJ>11222333000181</PRESTCPFCNPJ>"
           u"<PRESTINSCRICAOMUN>12345</PRESTINSCRICAOMUN><PRESTPREFIXODESC>Rua</PRESTPREFIXODESC>"
           u"<PRESTLOGDESC>Um</PRESTLOGDESC><PRESTNUMERO>1</PRESTNUMERO><PRESTBAIRRODESC>Centro</PRESTBAIRRODESC>"
           u"<PRESTMUNICIPIOCOD>5103403</PRESTMUNICIPIOCOD><PRESTMUNICIPIODESC>Cuiabá</PRESTMUNICIPIODESC>"
           u"<PRESTMUNICIPIOUF>MT</PRESTMUNICIPIOUF><PRESTCEP>78000000</PRESTCEP>"
           u"<TOMNOMERAZAO>Cliente Final</TOMNOMERAZAO><TOMCPFCNPJ>12345678909</TOMCPFCNPJ>"
           u"<TOMINSCRICAOMUN>IM9</TOMINSCRICAOMUN><TOMPREFIXODESC>Av</TOMPREFIXODESC><TOMLOGDESC>Dois</TOMLOGDESC>"
           u"<TOMNUMERO>20</TOMNUMERO><TOMBAIRRODESC>Jardim</TOMBAIRRODESC><TOMMUNICIPIOCOD>5108402</TOMMUNICIPIOCOD>"
           u"<TOMMUNICIPIODESC>Várzea Grande</TOMMUNICIPIODESC><TOMMUNICIPIOUF>MT</TOMMUNICIPIOUF><TOMCEP>78100000</TOMCEP>"
           u"<SERVICOS><SERVICO><CODIGO>7</CODIGO><DESCRICAO>Peça</DESCRICAO><QUANTIDADE>2.00</QUANTIDADE>"
           u"<VALOR>30.00</VALOR><DESCONTO>0.00</DESCONTO></SERVICO><SERVICO><CODIGO>8</CODIGO>"
           u"<DESCRICAO>Mão de obra</DESCRICAO><QUANTIDADE>1.00</QUANTIDADE><VALOR>40.00</VALOR>"
           u"<DESCONTO>1.00</DESCONTO></SERVICO></SERVICOS></NOTA></NFSE>"_s;
}

// The names of the layout mislead here: RPS holds the verification code CV77, while the number of
// the RPS comes from SEQUENCIA, 8. The period is built from MESCOMP and ANOCOMP as the first day
// of the month, and the street from the prefix and the name, "Rua" and "Um".
QList<std::pair<QString, QString>> esperadosAssessor(bool cancelada)
{
    // The federal withholdings are 0.65 + 3 + 1 + 1.5 + 1 = 7.15, and the others, from ICMS to
    // IPI, 0.1 + 0.2 + 0.3 + 0.4 + 0.5 + 0.6 = 2.1. The net value is 100 - 10 - 1.8 = 88.2, so
    // neither of those sums is taken off it. The discount of the second item is reported but its
    // total stays 40. The service's city is the taker's, 5108402.
    return {
        {u"Numero"_s, u"501/CV77/4"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"2026-12-31T09:00:00/Erro de valor/Refeita"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-01T00:00:00"_s},
        {u"Rps"_s, u"8"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1//Centro/5103403/Cuiabá/MT/78000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Av Dois/20//Jardim/5108402/Várzea Grande/MT/78100000"_s},
        {u"Servico"_s, u"1401/Conserto/5108402"_s},
        {u"Itens"_s, u"7/:/Peça/2/30/0/60|8/:/Mão de obra/1/40/1/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue"_s},
        {u"Link"_s, u"https://nota.example/ver?n=501&c=XY"_s},
        {u"Valores"_s, u"100/90/2/1.8/10/1.8/7.15/2.1/88.2"_s},
    };
}

// Conam's note record as its batch query hands it over.
QString notaConam(bool cancelada)
{
    // The first marker is the situation, 1 or 2, and the second the reason, present only when
    // cancelled. Both are replaced in a single pass, so a text inserted for one is not searched
    // for the other. The items have no elements of their own: they travel as JSON inside the
    // description of the service, after two backslashes in the final text. Decimals use a comma.
    return u"<Reg20><Reg20Item><NumNf>55</NumNf><SerNf>E</SerNf><SitNf>%1</SitNf>%2<DtEmi>30/12/2026</DtEmi>"
           u"<DtEmiRps>29/12/2026</DtEmiRps><DtHrGerNf>30/12/2026 10:11:12</DtHrGerNf><NumRps>7</NumRps><SerRps>A</SerRps>"
           u"<CodVernf>AB12</CodVernf><TipoTribPre>SN</TipoTribPre><DtAdeSN>01/01/2020</DtAdeSN>"
           u"<RazSocPre>Oficina &amp; Cia</RazSocPre><CpfCnpjPre>11222333000181</CpfCnpjPre><IEPr>IEP</IEPr>"
           u"<CodCadBic>12345</CodCadBic><LogPre>Rua Um</LogPre><NumEndPre>1</NumEndPre><BairroPre>Centro</BairroPre>"
           u"<ComplEndPre>Loja</ComplEndPre><MunPre>Sorocaba</MunPre><CepPre>18000000</CepPre><SiglaUFPre>SP</SiglaUFPre>"
           u"<DiscrSrv>Conserto\\\\Itens: [{\"Descricao\":\"Peça\",\"ValorUnitario\":60,\"Quantidade\":1},"
           u"{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]</DiscrSrv><CodSrv>14.01</CodSrv>"
           u"<VlIssRet>2,00</VlIssRet><VlNFS>102,00</VlNFS><VlBasCalc>100,00</VlBasCalc><AlqIss>2,00</AlqIss>"
           u"<VlIss>2,00</VlIss><VlDed>3,00</VlDed><DiscrDed>Material</DiscrDed><RazSocTom>Cliente Final</RazSocTom>"
           u"<CpfCnpjTom>12345678909</CpfCnpjTom><LogTom>Rua B</LogTom><NumEndTom>20</NumEndTom><ComplEndTom>Sala 2</ComplEndTom>"
           u"<BairroTom>Jardim</BairroTom><MunTom>Votorantim</MunTom><SiglaUFTom>SP</SiglaUFTom><CepTom>18110000</CepTom>"
           u"<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota>"
           u"<TributoValor>0,65</TributoValor></Reg30Item><Reg30Item><TributoSigla>IR</TributoSigla>"
           u"<TributoAliquota>1,50</TributoAliquota><TributoValor>1,50</TributoValor></Reg30Item></Reg30>"
           u"</Reg20Item></Reg20>"_s.arg(cancelada ? u"2"_s : u"1"_s,
                                          cancelada ? u"<MotivoCncNf>Serviço não prestado</MotivoCncNf>"_s : QString());
}

// Only the reason of the cancellation is known, hence the empty date before the first slash. The
// emission is that of DtEmi, at midnight: neither the hour of DtHrGerNf nor the day of DtEmiRps
// appears.
QList<std::pair<QString, QString>> esperadosConam(bool cancelada)
{
    // The list description is absent from the document, so it must come from the services table,
    // found by 14.01. The withholdings add the two entries of Reg30, 0.65 + 1.5 = 2.15. The value
    // of the services is 100, not the 102 of VlNFS, and the 3 of VlDed appears as a total without
    // creating a deduction in the list.
    return {
        {u"Numero"_s, u"55/AB12/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"/Serviço não prestado/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/2026-12-30T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro//Sorocaba/SP/18000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim//Votorantim/SP/18110000"_s},
        {u"Servico"_s, u"14.01/Lubrificacao, limpeza,/"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, QString()},
        {u"Link"_s, QString()}, // the test city has no link template
        {u"Valores"_s, u"100/100/2/0/3/2/2.15/0/0"_s},
    };
}

// ISSDSF's note as its query replies return it (Siat reads the same note).
QString notaDsf(bool cancelada)
{
    // The link is escaped twice, so undoing the XML escape once still leaves `&amp;` and a second
    // pass is needed to reach `&`. The description carries an escaped `<br >`, which must come
    // back as a line break. The situation is a letter, C or N, and the reason element exists only
    // in the cancelled version.
    return u"<Nota><NumeroNota>321</NumeroNota><NumeroLote>12</NumeroLote><CodigoVerificacao>AB12CD34</CodigoVerificacao>"
           u"<DataEmissaoRPS>2026-12-29</DataEmissaoRPS><DataProcessamento>2026-12-30T10:11:12</DataProcessamento>"
           u"<SituacaoRPS>%1</SituacaoRPS><RazaoSocialPrestador>Oficina &amp; Cia</RazaoSocialPrestador>"
           u"<InscricaoMunicipalPrestador>12345</InscricaoMunicipalPrestador><DDDPrestador>19</DDDPrestador>"
           u"<TelefonePrestador>33334444</TelefonePrestador><NumeroRPS>7</NumeroRPS><SerieRPS>NF</SerieRPS>"
           u"<SeriePrestacao>99</SeriePrestacao><RazaoSocialTomador>Cliente Final</RazaoSocialTomador>"
           u"<InscricaoMunicipalTomador>IM9</InscricaoMunicipalTomador><CPFCNPJTomador>12345678909</CPFCNPJTomador>"
           u"<TipoLogradouroTomador>Rua</TipoLogradouroTomador><LogradouroTomador>B</LogradouroTomador>"
           u"<NumeroEnderecoTomador>20</NumeroEnderecoTomador><ComplementoEnderecoTomador>Sala 2</ComplementoEnderecoTomador>"
           u"<TipoBairroTomador>Jardim</TipoBairroTomador><BairroTomador>Flores</BairroTomador><CidadeTomador>6291</CidadeTomador>"
           u"<CEPTomador>13010000</CEPTomador><DDDTomador>19</DDDTomador><TelefoneTomador>35556666</TelefoneTomador>"
           u"<EmailTomador>c@example.com</EmailTomador><TipoRecolhimento>r</TipoRecolhimento>"
           u"<CodigoAtividade>620150100</CodigoAtividade><MunicipioPrestacao>6291</MunicipioPrestacao>"
           u"<AliquotaAtividade>2.000</AliquotaAtividade><ValorPIS>0.65</ValorPIS><ValorCOFINS>3.00</ValorCOFINS>"
           u"<ValorINSS>1.00</ValorINSS><ValorIR>1.50</ValorIR><ValorCSLL>1.00</ValorCSLL><Operacao>A</Operacao>"
           u"<Tributacao>T</Tributacao><DescricaoRPS>Entregue&lt;br &gt;na loja</DescricaoRPS>%2"
           u"<URLNotaFiscal>https://dsf.example/nota?n=321&amp;amp;c=AB</URLNotaFiscal>"
           u"<Deducoes><Deducao><DeducaoPor>Valor</DeducaoPor><TipoDeducao>Despesas com Materiais</TipoDeducao>"
           u"<CPFCNPJReferencia>11222333000181</CPFCNPJReferencia><NumeroNFReferencia>88</NumeroNFReferencia>"
           u"<ValorTotalReferencia>50.00</ValorTotalReferencia><PercentualDeduzir>0</PercentualDeduzir>"
           u"<ValorDeduzir>5.00</ValorDeduzir></Deducao></Deducoes>"
           u"<Itens><Item><DiscriminacaoServico>Peça</DiscriminacaoServico><Quantidade>2</Quantidade>"
           u"<ValorUnitario>30.00</ValorUnitario><ValorTotal>60.00</ValorTotal><Tributavel>S</Tributavel></Item>"
           u"<Item><DiscriminacaoServico>Mão de obra</DiscriminacaoServico><Quantidade>1</Quantidade>"
           u"<ValorUnitario>40.00</ValorUnitario><ValorTotal>40.00</ValorTotal><Tributavel>S</Tributavel></Item></Itens>"
           u"</Nota>"_s.arg(cancelada ? u"C"_s : u"N"_s,
                            cancelada ? u"<MotCancelamento>Erro de valor</MotCancelamento>"_s : QString());
}

// The emission is the moment of DataProcessamento, while the day of the RPS, the 29th, becomes the
// period. The city 6291 of the layout must be translated into 3509502 and named Campinas, SP. The
// street and the district appear without their types: "B" and "Flores".
QList<std::pair<QString, QString>> esperadosDsf(bool cancelada)
{
    // The document has no total, so the value of the services comes from its items, 60 + 40 = 100.
    // The base is 100 - 5 = 95 and the net value 100 - 5 - 2 - 7.15 = 85.85, with the tax
    // withheld. The deduction is worth the 5 of ValorDeduzir, not the 50 of the invoice it refers
    // to. The provider has no document, which leaves two slashes together.
    return {
        {u"Numero"_s, u"321/AB12CD34/12"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"/Erro de valor/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-29T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia//12345"_s},
        {u"Prestador.Endereco"_s, u"///////"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"B/20/Sala 2/Flores/3509502/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"//3509502"_s},
        {u"Itens"_s, u"/:/Peça/2/30/0/60|/:/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString::number(int(TTipoDeducao::tdMateriais)) + u":5"_s},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, u"https://dsf.example/nota?n=321&c=AB"_s},
        {u"Valores"_s, u"100/95/2/2/5/2/7.15/0/85.85"_s},
    };
}

// ISSCambe's note as its query replies return it.
QString notaCambe(bool cancelada)
{
    // Only the status differs, as a word, between the two versions; no date or reason accompanies
    // a cancellation. The rate is a fraction, 0.02, unlike the percentages of most other layouts.
    // The link is escaped twice, and the items come as JSON at the end of the service's
    // description.
    return u"<ListaDadosNFSeInfo><DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>77</numero>"
           u"<codigoVerificacao>QW12</codigoVerificacao><linkImpressao>https://cambe.example/n?77&amp;amp;QW12</linkImpressao>"
           u"<dataEmissao>2026-12-30T10:11:12</dataEmissao><anoCompetencia>2026</anoCompetencia>"
           u"<mesCompetencia>12</mesCompetencia><statusNFSe>%1</statusNFSe></identificacaoNFSe>"
           u"<dadosNFSe><dadosPrestador><prestadorCMC>12345</prestadorCMC><prestadorCNPJ>11222333000181</prestadorCNPJ>"
           u"<prestadorRazaoSocial>Oficina &amp; Cia</prestadorRazaoSocial><prestadorNomeFantasia>Oficina</prestadorNomeFantasia>"
           u"<prestadorLogradouro>Rua Um</prestadorLogradouro><prestadorNumero>1</prestadorNumero>"
           u"<prestadorComplemento>Loja</prestadorComplemento><prestadorBairro>Centro</prestadorBairro>"
           u"<prestadorCEP>86180000</prestadorCEP><prestadorMunicipio>3509502</prestadorMunicipio>"
           u"<prestadorTelefone>4333334444</prestadorTelefone><prestadorEmail>loja@example.com</prestadorEmail></dadosPrestador>"
           u"<dadosTomador><tipoTomador>1</tipoTomador><tomadorCPFCNPJ>12345678909</tomadorCPFCNPJ>"
           u"<tomadorInscricaoEstadual>IE9</tomadorInscricaoEstadual><tomadorCMC>IM9</tomadorCMC>"
           u"<tomadorRazaoSocial>Cliente Final</tomadorRazaoSocial><tomadorLogradouro>Rua B</tomadorLogradouro>"
           u"<tomadorNumero>20</tomadorNumero><tomadorComplemento>Sala 2</tomadorComplemento><tomadorBairro>Jardim</tomadorBairro>"
           u"<tomadorCEP>13010000</tomadorCEP><tomadorMunicipio>3509502</tomadorMunicipio><tomadorUF>SP</tomadorUF>"
           u"<tomadorPais>1058</tomadorPais><tomadorEmail>c@example.com</tomadorEmail></dadosTomador></dadosNFSe>"
           u"<demaisDados><optanteSimplesNacional>true</optanteSimplesNacional><incentivoFiscal>false</incentivoFiscal>"
           u"<servicoISS>1401</servicoISS><servicoDiscriminacao>Conserto Itens: [{\"Descricao\":\"Peça\",\"ValorUnitario\":60,"
           u"\"Quantidade\":1},{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]</servicoDiscriminacao>"
           u"<servicoValor>100.00</servicoValor><valorBaseCalculo>95.00</valorBaseCalculo><aliquota>0.02</aliquota>"
           u"<valorISS>1.90</valorISS><valorDeducao>5.00</valorDeducao><valorIR>1.50</valorIR><valorPIS>0.65</valorPIS>"
           u"<valorCOFINS>3.00</valorCOFINS><valorCSLL>1.00</valorCSLL><valorINSS>1.00</valorINSS><ISSRetido>false</ISSRetido>"
           u"<valorLiquidoNFSe>92.85</valorLiquidoNFSe><municipioPrestacao>3509502</municipioPrestacao>"
           u"<municipioIncidencia>3509502</municipioIncidencia><outrasInformacoes>Entregue</outrasInformacoes>"
           u"</demaisDados></NFSe></EspelhoXML></DadosNFSe></ListaDadosNFSeInfo>"_s.arg(cancelada ? u"CANCELADA"_s
                                                                                                       : u"NORMAL"_s);
}

// The cancelled note still expects "//" for the cancellation, as there is nothing to read for it.
// The RPS is empty for the same reason. The provider has a city code but neither name nor state,
// so "Campinas/SP" depends on the city table that the test installs.
QList<std::pair<QString, QString>> esperadosCambe(bool cancelada)
{
    // The rate 0.02 must be read as 2. With it, the tax of 1.9 is 2% of the base of 95. The net
    // value, 92.85, is the one written in the document, equal to 100 - 7.15. The code 1401 gains
    // its point, 14.01, both in the service and in the items taken from the JSON.
    return {
        {u"Numero"_s, u"77/QW12/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-01T00:00:00"_s},
        {u"Rps"_s, QString()},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro/3509502/Campinas/SP/86180000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"14.01/Lubrificacao, limpeza,/3509502"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue"_s},
        {u"Link"_s, u"https://cambe.example/n?77&QW12"_s},
        {u"Valores"_s, u"100/95/2/1.9/5/0/7.15/0/92.85"_s},
    };
}

// ISSLencois's note as the system returns it.
QString notaLencois(bool cancelada)
{
    // The situation is inverted in relation to what one might expect: 1 is a valid note and 0 a
    // cancelled one. The cancellation group brings a date and a numeric reason code. The taker's
    // and the provider's addresses use the same element names, so they can be told apart only by
    // the group they are in.
    return u"<Nota><Situacao>%1</Situacao><Numero>88</Numero><EmissaoData>2026-12-30</EmissaoData>"
           u"<CodigoValidacao>LC99</CodigoValidacao><Prestador><Inscricao>11222333000181</Inscricao>"
           u"<InscricaoMunicipal>12345</InscricaoMunicipal><RazaoSocial>Oficina &amp; Cia</RazaoSocial>"
           u"<NomeFantasia>Oficina</NomeFantasia><SuperSimples>1</SuperSimples><Endereco><Logradouro>Rua Um</Logradouro>"
           u"<Numero>1</Numero><Complemento>Loja</Complemento><Bairro>Centro</Bairro><CidadeIBGE>3526803</CidadeIBGE>"
           u"<Cidade>Lençóis Paulista</Cidade><Estado>SP</Estado><Cep>18680000</Cep></Endereco>"
           u"<Atividade><Codigo>14.01</Codigo><Descricao>Conserto</Descricao><CidadeExecucao>3526803</CidadeExecucao></Atividade>"
           u"</Prestador><PAS><Numero>7</Numero><DataGeracao>2026-12-29</DataGeracao>"
           u"<DataProcessamento>2026-12-30T10:00:00</DataProcessamento></PAS>"
           u"<Descricao>Conserto Itens: [{\"Descricao\":\"Peça\",\"ValorUnitario\":60,\"Quantidade\":1},"
           u"{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]</Descricao>"
           u"<Tomador><Inscricao>12345678909</Inscricao><InscricaoMunicipal>IM9</InscricaoMunicipal><Nome>Cliente Final</Nome>"
           u"<Email>c@example.com</Email><Endereco><CidadeIBGE>3509502</CidadeIBGE><Logradouro>Rua B</Logradouro>"
           u"<Numero>20</Numero><Complemento>Sala 2</Complemento><Bairro>Jardim</Bairro><Cidade>Campinas</Cidade>"
           u"<Estado>SP</Estado><Cep>13010000</Cep><TipoPessoa>0</TipoPessoa></Endereco></Tomador>"
           u"<BaseDeCalculo>95.00</BaseDeCalculo><ValorISS>1.90</ValorISS><ValorTotal>100.00</ValorTotal>"
           u"<ValorDeducao>5.00</ValorDeducao><Aliquota>2.000000</Aliquota><ValorPIS>0.65</ValorPIS><ValorCOFINS>3.00</ValorCOFINS>"
           u"%2<Informacoes><Informacao>Entregue na loja https://lencois.example/n/88</Informacao></Informacoes></Nota>"_s
        .arg(cancelada ? u"0"_s : u"1"_s,
             cancelada ? u"<Cancelamento><DataCancelamento>2026-12-31</DataCancelamento><MotivoCodigo>2</MotivoCodigo>"
                         u"</Cancelamento>"_s
                       : QString());
}

// The date of the cancellation is kept, but its numeric code is not given as a reason. The RPS
// number is the one inside PAS. The text of Informacoes, though it contains an address, fills
// neither the other information nor the link.
QList<std::pair<QString, QString>> esperadosLencois(bool cancelada)
{
    // The service has the description of the activity, "Conserto", while the items from the JSON
    // have the one of the services table: the two come from different sources under the same code.
    // This layout brings only PIS and COFINS, so the withholdings are 0.65 + 3 = 3.65 and the net
    // value 100 - 3.65 = 96.35.
    return {
        {u"Numero"_s, u"88/LC99/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"2026-12-31T00:00:00//"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/2026-12-30T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro/3526803/Lençóis Paulista/SP/18680000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"14.01/Conserto/3526803"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, QString()},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/95/2/1.9/5/0/3.65/0/96.35"_s},
    };
}

// Simple's note as its queries return it.
QString notaSimple(bool cancelada)
{
    // The items have a unit value and a total but no quantity. The semicolon in the observation
    // stands for a line break. The taker has the street and the number in one text and the city by
    // name only.
    return u"<Nota><sContribuinte>11222333000181</sContribuinte><iRecibo>7</iRecibo><dDataRecibo>2026-12-30</dDataRecibo>"
           u"<iNota>55</iNota><sSerie>E</sSerie><dDataEmissao>2026-12-30</dDataEmissao><sCodigoVerificador>SV12</sCodigoVerificador>"
           u"<sSituacao>%1</sSituacao><sTributacao>T</sTributacao><nValorTotal>100.00</nValorTotal><nValorIss>2.00</nValorIss>"
           u"<nValorBaseCalculo>100.00</nValorBaseCalculo><tTomador><sCPFTomador>12345678909</sCPFTomador>"
           u"<sNomeTomador>Cliente Final</sNomeTomador><sCidadeTomador>Campinas</sCidadeTomador>"
           u"<sEnderecoTomador>Rua B, 20</sEnderecoTomador><sUfTomador>SP</sUfTomador><sEmailTomador>c@example.com</sEmailTomador>"
           u"<sTipoTomador>I</sTipoTomador></tTomador><nIrAliquota>1.50</nIrAliquota><nIrValor>1.50</nIrValor>"
           u"<nPisPasep>0.65</nPisPasep><nCofins>3.00</nCofins><nInss>1.00</nInss><nCsll>1.00</nCsll>"
           u"<tItens><Itens><iServico>1401</iServico><sCNAE>9511800</sCNAE><nValorServico>30.00</nValorServico>"
           u"<sDescricao>Peça</sDescricao><nAliquota>2.00</nAliquota><nValorIss>1.20</nValorIss><nValorTotal>60.00</nValorTotal>"
           u"</Itens><Itens><iServico>1401</iServico><sCNAE>9511800</sCNAE><nValorServico>40.00</nValorServico>"
           u"<sDescricao>Mão de obra</sDescricao><nAliquota>2.00</nAliquota><nValorIss>0.80</nValorIss>"
           u"<nValorTotal>40.00</nValorTotal></Itens></tItens><sObservacao1>Entregue;na loja</sObservacao1></Nota>"_s
        .arg(cancelada ? u"C"_s : u"N"_s);
}

// The quantity must be worked out from the values: 60 / 30 = 2 for the first item and 40 / 40 = 1
// for the second. "Rua B, 20" stays whole in the street, with the number left empty, and the
// receipt number 7 serves as the RPS.
QList<std::pair<QString, QString>> esperadosSimple(bool cancelada)
{
    // The service of the note is empty because the codes are in the items, and the rate of the
    // note is 0 for the same reason, although each item has 2.00. The provider is known only by
    // its document. The net value stays 100 even with 7.15 of withholdings.
    return {
        {u"Numero"_s, u"55/SV12/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/2026-12-30T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"/11222333000181/"_s},
        {u"Prestador.Endereco"_s, u"///////"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"Rua B, 20/////Campinas/SP/"_s},
        {u"Servico"_s, u"//"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/2/30/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/100/0/2/0/0/7.15/0/100"_s},
    };
}

// Agili's note as its queries return it.
QString notaAgili(bool cancelada)
{
    // The situation is a negative code, -8 for a normal note and -2 for a cancelled one, so the
    // sign must survive the reading. The document has a default namespace, and the elements have
    // to be found in spite of it. The number, the emission date and the addresses repeat at
    // several levels, each with another meaning.
    return u"<Nfse xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><Numero>701</Numero>"
           u"<CodigoAutenticidade>AB701</CodigoAutenticidade><DataEmissao>2026-12-30T10:11:12</DataEmissao>"
           u"<SituacaoNfse><Codigo>%1</Codigo>%2</SituacaoNfse>"
           u"<DadosPrestador><RazaoSocial>Oficina &amp; Cia</RazaoSocial><NomeFantasia>Oficina</NomeFantasia>"
           u"<Endereco><TipoLogradouro>Rua</TipoLogradouro><Logradouro>Um</Logradouro><Numero>1</Numero>"
           u"<Complemento>Loja</Complemento><Bairro>Centro</Bairro><Municipio><CodigoMunicipioIBGE>3509502</CodigoMunicipioIBGE>"
           u"<Uf>SP</Uf></Municipio><Cep>13000000</Cep></Endereco></DadosPrestador>"
           u"<DeclaracaoPrestacaoServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
           u"<InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador>"
           u"<Rps><IdentificacaoRps><Numero>7</Numero><Serie>A</Serie><Tipo>-2</Tipo></IdentificacaoRps>"
           u"<DataEmissao>2026-12-29</DataEmissao></Rps>"
           u"<DadosTomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"
           u"<InscricaoMunicipal>IM9</InscricaoMunicipal></IdentificacaoTomador><RazaoSocial>Cliente Final</RazaoSocial>"
           u"<Endereco><Logradouro>Rua B</Logradouro><Numero>20</Numero><Complemento>Sala 2</Complemento><Bairro>Jardim</Bairro>"
           u"<Municipio><CodigoMunicipioIBGE>3509502</CodigoMunicipioIBGE><Uf>SP</Uf></Municipio><Cep>13010000</Cep></Endereco>"
           u"</DadosTomador><ListaServico><DadosServico><Discriminacao>Peça</Discriminacao><CodigoCnae>9511800</CodigoCnae>"
           u"<ItemLei116>1401</ItemLei116><Quantidade>2.000000</Quantidade><ValorServico>30.00</ValorServico>"
           u"<ValorDesconto>0.00</ValorDesconto></DadosServico><DadosServico><Discriminacao>Mão de obra</Discriminacao>"
           u"<CodigoCnae>9511800</CodigoCnae><ItemLei116>1401</ItemLei116><Quantidade>1.000000</Quantidade>"
           u"<ValorServico>40.00</ValorServico><ValorDesconto>1.00</ValorDesconto></DadosServico></ListaServico>"
           u"<ValorServicos>100.00</ValorServicos><ValorDescontos>0.00</ValorDescontos><ValorPis>0.65</ValorPis>"
           u"<ValorCofins>3.00</ValorCofins><ValorInss>1.00</ValorInss><ValorIrrf>1.50</ValorIrrf><ValorCsll>1.00</ValorCsll>"
           u"<ValorBaseCalculoISSQN>100.00</ValorBaseCalculoISSQN><AliquotaISSQN>2.000</AliquotaISSQN>"
           u"<ValorISSQNCalculado>2.00</ValorISSQNCalculado><ISSQNRetido>2</ISSQNRetido><ValorLiquido>92.85</ValorLiquido>"
           u"<Observacao>Entregue</Observacao><MunicipioIncidencia><CodigoMunicipioIBGE>3509502</CodigoMunicipioIBGE>"
           u"</MunicipioIncidencia></DeclaracaoPrestacaoServico></Nfse>"_s
        .arg(cancelada ? u"-2"_s : u"-8"_s, cancelada ? u"<MotivoCancelamento>Erro de valor</MotivoCancelamento>"_s : QString());
}

// The emission is the note's, with its hour, and not the RPS's day before; no period is given, so
// the row ends in a slash. The street comes without its type. The document names the city only by
// code, so "Campinas" again comes from the city table.
QList<std::pair<QString, QString>> esperadosAgili(bool cancelada)
{
    // ISSQNRetido is 2 and the tax is not counted as withheld: the calculated 2 is in the tax and
    // 0 in the withheld part. The discount of the second item is kept apart, with a total of 40.
    // The net value is the written 92.85.
    return {
        {u"Numero"_s, u"701/AB701/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"/Erro de valor/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Um/1/Loja/Centro/3509502/Campinas/SP/13000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"14.01/Lubrificacao, limpeza,/3509502"_s},
        // The item's code as the city wrote it; the code of the list is the note's.
        {u"Itens"_s, u"1401/:/Peça/2/30/0/60|1401/:/Mão de obra/1/40/1/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue"_s},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/100/2/2/0/0/7.15/0/92.85"_s},
    };
}

// Prescon's note page, as its query by verification code returns it.
QString notaPrescon(bool cancelada)
{
    // The rate comes as "5,00%", with a comma and a percent sign that the reader has to drop. That
    // sign is followed by `<` and not by a digit, so `arg` does not take it for a marker. The
    // observation has a real line feed, not a separator. The provider's group also holds the place
    // of the work, in `logradouro`, `cidade` and `pais`.
    return u"<nfe><NfeCabecario><numeroNota>321</numeroNota><dataEmissao>29/12/2026</dataEmissao>"
           u"<codigoAutenticacao>ZX98</codigoAutenticacao><notacancelada>%1</notacancelada></NfeCabecario>"
           u"<DadosPrestador><razaoSocial>Oficina &amp; Cia</razaoSocial><documento>11222333000181</documento><im>12345</im>"
           u"<endereco>Rua Um</endereco><numero>1</numero><complemento>Loja</complemento><bairro>Centro</bairro>"
           u"<municipio>Araraquara</municipio><uf>SP</uf><cep>14800000</cep><tel>1633334444</tel>"
           u"<logradouro>Rua da Obra</logradouro><cidade>Matão</cidade><pais>Brasil</pais></DadosPrestador>"
           u"<DadosTomador><razaoSocial>Cliente Final</razaoSocial><documento>12345678909</documento><ie>IE9</ie>"
           u"<logradouro>Rua B</logradouro><numero>20</numero><complemento>Sala 2</complemento><bairro>Jardim</bairro>"
           u"<cidade>Araraquara</cidade><uf>SP</uf><cep>14800001</cep><email>cliente@example.com</email></DadosTomador>"
           u"<DetalhesServico><codigo>1401</codigo><descricao>Conserto Itens: [{\"Descricao\":\"Peça\",\"ValorUnitario\":60,"
           u"\"Quantidade\":1},{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]</descricao>"
           u"<valorServico>100.00</valorServico><aliquota>5,00%</aliquota><inss>1.00</inss><ir>1.50</ir><csll>1.00</csll>"
           u"<cofins>3.00</cofins><pispasep>0.65</pispasep><issretido>0</issretido><obs>Entregue\nna loja</obs>"
           u"</DetalhesServico><Totais><descontoCondicional>2.00</descontoCondicional>"
           u"<descontoIncondicional>3.00</descontoIncondicional><valorDeducao>4.00</valorDeducao>"
           u"<BaseCalculo>96.00</BaseCalculo><valorIss>4.80</valorIss><valorLiquidoNota>83.85</valorLiquidoNota>"
           u"<deducaoMaterial>4.00</deducaoMaterial></Totais></nfe>"_s
        .arg(cancelada ? u"1"_s : u"0"_s);
}

// The place of the service mixes two origins: the street, city and country of the work, and the
// number, district, state and postal code of the provider. The single line feed of the observation
// must come back as a carriage return and line feed. The note keeps the code 1401 as written,
// while the items have 14.01.
QList<std::pair<QString, QString>> esperadosPrescon(bool cancelada)
{
    // The tax of 4.8 is 5% of the base of 96. The net value written in the document, 83.85, is 100
    // less the discounts 2 and 3, the deduction 4 and the withholdings 7.15. Here the deducted
    // material does become an entry of the list, of the materials type and worth 4.
    return {
        {u"Numero"_s, u"321/ZX98/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-29T00:00:00/2026-12-29T00:00:00"_s},
        {u"Rps"_s, QString()},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro//Araraquara/SP/14800000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim//Araraquara/SP/14800001"_s},
        {u"Servico"_s, u"1401/Lubrificacao, limpeza,/"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"Rua da Obra/1/Loja/Centro//Matão/SP/14800000/Brasil"_s},
        {u"Deducoes"_s, QString::number(int(TTipoDeducao::tdMateriais)) + u":4"_s},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, QString()}, // the test city has no page for its notes
        {u"Valores"_s, u"100/96/5/4.8/4/0/7.15/0/83.85"_s},
    };
}

// Giap's note as its replies return it (a note has no cancellation of its own).
QString notaGiap()
{
    // There is one version only, so the function takes no parameter. The number, date and link of
    // the note are inside the provider's group, and the deductions and withholdings inside the
    // details of the service, beside the item.
    return u"<notaFiscal><dadosPrestador><dataEmissao>30/12/2026</dataEmissao><numeroNota>55</numeroNota>"
           u"<numeroRps>7</numeroRps><codigoVerificacao>GP12</codigoVerificacao><link>https://giap.example/n/55</link>"
           u"<im>12345</im></dadosPrestador><dadosServico><logradouro>Rua da Obra</logradouro><numero>1</numero>"
           u"<bairro>Centro</bairro><complemento>Loja</complemento><cidade>Matão</cidade><uf>SP</uf><cep>14800000</cep>"
           u"<pais>Brasil</pais></dadosServico><dadosTomador><nomeTomador>Cliente Final</nomeTomador>"
           u"<documento>12345678909</documento><ie>IE9</ie><logradouro>Rua B</logradouro><numero>20</numero>"
           u"<complemento>Sala 2</complemento><bairro>Jardim</bairro><cidade>Campinas</cidade><uf>SP</uf><cep>13010000</cep>"
           u"<email>c@example.com</email></dadosTomador><detalheServico><pisPasep>0.65</pisPasep><cofins>3.00</cofins>"
           u"<inss>1.00</inss><ir>1.50</ir><csll>1.00</csll><deducaoMaterial>5.00</deducaoMaterial>"
           u"<descontoIncondicional>0.00</descontoIncondicional><issRetido>0</issRetido><obs>Entregue</obs>"
           u"<item><cnae>9511800</cnae><codigo>1401</codigo><descricao>Conserto Itens: [{\"Descricao\":\"Peça\","
           u"\"ValorUnitario\":60,\"Quantidade\":1},{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]"
           u"</descricao><aliquota>2.000</aliquota><valor>100.00</valor></item></detalheServico></notaFiscal>"_s;
}

// The provider is known by its municipal registration alone, and the taker's city code is "0" and
// not empty: it is a zero written as text. The base and the net value are both 100 - 5 = 95. The
// deducted material counts in the values but, unlike in Prescon, adds no entry to the list of
// deductions.
QList<std::pair<QString, QString>> esperadosGiap()
{
    return {
        {u"Numero"_s, u"55/GP12/"_s},
        {u"Situacao"_s, u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/2026-12-30T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"//12345"_s},
        {u"Prestador.Endereco"_s, u"///////"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/0/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"1401/Lubrificacao, limpeza,/"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue"_s},
        {u"Link"_s, u"https://giap.example/n/55"_s},
        {u"Valores"_s, u"100/95/2/2/5/0/7.15/0/95"_s},
    };
}

// Siappa's NFS_E_XML document.
QString notaSiappa(bool cancelada)
{
    // The provider's document is in the header, outside the record of the note, so the reader has
    // to look at both. The date and the hour come in one text in day-month-year order, and the
    // decimals have commas. In the texts a semicolon stands for a line break, also right before
    // the items in JSON.
    return u"<NFS_E_XML><cabecalho><Cab_CNPJ>11222333000181</Cab_CNPJ></cabecalho><Detalhes_NFS_e><Reg_NFS_E>"
           u"<NFS_E_DATA_HORA_CAD>30/12/2026 10:11:12</NFS_E_DATA_HORA_CAD><NFS_E_NRO>88</NFS_E_NRO><NFS_E_SERIE>E</NFS_E_SERIE>"
           u"<NFS_E_COD_VALIDACAO>SP88</NFS_E_COD_VALIDACAO><NFS_E_STATUS>%1</NFS_E_STATUS>"
           u"<NFS_E_TOM_CPF_CNPJ>12345678909</NFS_E_TOM_CPF_CNPJ><NFS_E_TOM_NOME_RSO>Cliente Final</NFS_E_TOM_NOME_RSO>"
           u"<NFS_E_TOM_END_TLG>Rua</NFS_E_TOM_END_TLG><NFS_E_TOM_END_LOG>B</NFS_E_TOM_END_LOG>"
           u"<NFS_E_TOM_END_NRO>20</NFS_E_TOM_END_NRO><NFS_E_TOM_END_COM>Sala 2</NFS_E_TOM_END_COM>"
           u"<NFS_E_TOM_END_BAI>Jardim</NFS_E_TOM_END_BAI><NFS_E_TOM_END_CEP>13010000</NFS_E_TOM_END_CEP>"
           u"<NFS_E_TOM_END_CID>Campinas</NFS_E_TOM_END_CID><NFS_E_TOM_END_UF>SP</NFS_E_TOM_END_UF>"
           u"<NFS_E_TOM_PAIS_NOM>Brasil</NFS_E_TOM_PAIS_NOM><NFS_E_DES_DET>Conserto;Itens: [{\"Descricao\":\"Peça\","
           u"\"ValorUnitario\":60,\"Quantidade\":1},{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]"
           u"</NFS_E_DES_DET><NFS_E_VLR_BRUTO>100,00</NFS_E_VLR_BRUTO><NFS_E_VLR_ISSQN>2,00</NFS_E_VLR_ISSQN>"
           u"<NFS_E_VLR_BASE_CALC>100,00</NFS_E_VLR_BASE_CALC><NFS_E_ALQ_APL>2,00</NFS_E_ALQ_APL>"
           u"<NFS_E_DES_RES>Entregue;na loja</NFS_E_DES_RES></Reg_NFS_E></Detalhes_NFS_e></NFS_E_XML>"_s
        .arg(cancelada ? u"C"_s : u"N"_s);
}

// The period repeats the emission, hour included. The street type is not joined to the street,
// hence "B". The document names no service code, so the service is "//" and the items show a lone
// colon where the list code would be.
QList<std::pair<QString, QString>> esperadosSiappa(bool cancelada)
{
    // With no withholdings in the document, both sums are 0 and the net value equals the gross
    // 100.
    return {
        {u"Numero"_s, u"88/SP88/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-30T10:11:12"_s},
        {u"Rps"_s, QString()},
        {u"Prestador"_s, u"/11222333000181/"_s},
        {u"Prestador.Endereco"_s, u"///////"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"B/20/Sala 2/Jardim//Campinas/SP/13010000"_s},
        {u"Servico"_s, u"//"_s},
        {u"Itens"_s, u"/:/Peça/1/60/0/60|/:/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/100/2/2/0/0/0/0/100"_s},
    };
}

// SigISSWeb's note as its queries return it.
QString notaSigISSWeb(bool cancelada)
{
    // The cancellation is a plain S or N, with no date or reason beside it. The element
    // valor_servico holds the base of 95, and the value of the services is the one in valor_nf,
    // 100. The line separator in the description is a vertical bar, and the items in JSON follow
    // it.
    return u"<notafiscal><cnpj_cpf_prestador>11222333000181</cnpj_cpf_prestador><pessoa_prestador>J</pessoa_prestador>"
           u"<ie_prestador>IEP</ie_prestador><im_prestador>12345</im_prestador>"
           u"<razao_social_prestador>Oficina &amp; Cia</razao_social_prestador><endereco_prestador>Rua Um</endereco_prestador>"
           u"<numero_ende_prestador>1</numero_ende_prestador><bairro_prestador>Centro</bairro_prestador>"
           u"<cep_prestador>13000000</cep_prestador><cidade_prestador>Campinas</cidade_prestador><uf_prestador>SP</uf_prestador>"
           u"<fone_prestador>1933334444</fone_prestador><email_prestador>loja@example.com</email_prestador>"
           u"<exterior_dest>0</exterior_dest><cnpj_cpf_destinatario>12345678909</cnpj_cpf_destinatario>"
           u"<pessoa_destinatario>F</pessoa_destinatario><im_destinatario>IM9</im_destinatario>"
           u"<razao_social_destinatario>Cliente Final</razao_social_destinatario><endereco_destinatario>Rua B</endereco_destinatario>"
           u"<numero_ende_destinatario>20</numero_ende_destinatario><complemento_ende_destinatario>Sala 2</complemento_ende_destinatario>"
           u"<bairro_destinatario>Jardim</bairro_destinatario><cep_destinatario>13010000</cep_destinatario>"
           u"<cidade_destinatario>Campinas</cidade_destinatario><uf_destinatario>SP</uf_destinatario>"
           u"<email_destinatario>c@example.com</email_destinatario><numero_nf>99</numero_nf><serie>E</serie>"
           u"<data_emissao>30/12/2026</data_emissao><valor_nf>100.00</valor_nf><deducao>5.00</deducao>"
           u"<valor_servico>95.00</valor_servico><forma_de_pagamento>Boleto</forma_de_pagamento>"
           u"<descricao>Conserto|Itens: [{\"Descricao\":\"Peça\",\"ValorUnitario\":60,\"Quantidade\":1},"
           u"{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]</descricao>"
           u"<id_codigo_servico>14.01</id_codigo_servico><cancelada>%1</cancelada><iss_retido>S</iss_retido>"
           u"<aliq_iss>2.00</aliq_iss><valor_iss>1.90</valor_iss><bc_pis>95.00</bc_pis><aliq_pis>0.65</aliq_pis>"
           u"<valor_pis>0.65</valor_pis><bc_cofins>95.00</bc_cofins><aliq_cofins>3.00</aliq_cofins><valor_cofins>3.00</valor_cofins>"
           u"<bc_csll>95.00</bc_csll><aliq_csll>1.00</aliq_csll><valor_csll>1.00</valor_csll><bc_irrf>95.00</bc_irrf>"
           u"<aliq_irrf>1.50</aliq_irrf><valor_irrf>1.50</valor_irrf><bc_inss>95.00</bc_inss><aliq_inss>1.00</aliq_inss>"
           u"<valor_inss>1.00</valor_inss><serie_rps>A</serie_rps><rps>7</rps><codigo>SW99</codigo></notafiscal>"_s
        .arg(cancelada ? u"S"_s : u"N"_s);
}

// There is no period in the document, so the dates end in a slash. Both addresses have the city by
// name and not by code. The provider has no complement, which leaves an empty part between the
// number and the district.
QList<std::pair<QString, QString>> esperadosSigISSWeb(bool cancelada)
{
    // The tax is withheld (iss_retido is S), so 1.9 appears both as the tax and as the withheld
    // part. The net value is 100 - 1.9 - 7.15 = 90.95; the deduction of 5 lowers the base to 95
    // but is not taken off here.
    return {
        {u"Numero"_s, u"99/SW99/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1//Centro//Campinas/SP/13000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim//Campinas/SP/13010000"_s},
        {u"Servico"_s, u"14.01/Lubrificacao, limpeza,/"_s},
        {u"Itens"_s, u"/14.01:Lubrificacao/Peça/1/60/0/60|/14.01:Lubrificacao/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, QString()},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/95/2/1.9/5/1.9/7.15/0/90.95"_s},
    };
}

// WebFisco's note as its query returns it.
QString notaWebFisco(bool cancelada)
{
    // The status answers whether the note is cancelled: SIM or NAO. The observations are filled
    // only in the cancelled version, where they carry the reason. The services are not a list but
    // numbered elements, nfeitemserv1, nfeitemserv2 and so on, with a single description for all
    // of them. The link is escaped twice.
    return u"<Nfe><nfenumero>66</nfenumero><nfedata>2026-12-30</nfedata><nfehora>10:11:12</nfehora>"
           u"<nfeautenticacao>WF66</nfeautenticacao><nfestatus>%1</nfestatus><nfecontrole>7</nfecontrole>"
           u"<emitentecnpj>11222333000181</emitentecnpj><nfenumerorps>7</nfenumerorps>"
           u"<nfelink>https://webfisco.example/n?66&amp;amp;WF66</nfelink><nfeobservacoes>%2</nfeobservacoes>"
           u"<destinatariorsocial>Cliente Final</destinatariorsocial><destinatariocnpj>12345678909</destinatariocnpj>"
           u"<destinatarioinscest>IE9</destinatarioinscest><destinatarioinscmun>IM9</destinatarioinscmun>"
           u"<destinatarioendereco>Rua B</destinatarioendereco><destinatarionumero>20</destinatarionumero>"
           u"<destinatariocomplemento>Sala 2</destinatariocomplemento><destinatariobairro>Jardim</destinatariobairro>"
           u"<destinatariocidade>Campinas</destinatariocidade><destinatarioestado>SP</destinatarioestado>"
           u"<destinatariocep>13010000</destinatariocep><nfevalor>100.00</nfevalor><nfevaliss>2.00</nfevaliss>"
           u"<nfevalissretido>0.00</nfevalissretido><nfevaldescincondicional>0.00</nfevaldescincondicional>"
           u"<nfevaldescoutros>0.00</nfevaldescoutros><nfealiqpis>0.65</nfealiqpis><nfevalpis>0.65</nfevalpis>"
           u"<nfealiqcofins>3.00</nfealiqcofins><nfevalcofins>3.00</nfevalcofins><nfealiqcsll>1.00</nfealiqcsll>"
           u"<nfevalcsll>1.00</nfevalcsll><nfealiqinss>1.00</nfealiqinss><nfevalinss>1.00</nfevalinss>"
           u"<nfealiqirrf>1.50</nfealiqirrf><nfevalirrf>1.50</nfevalirrf><nfeitemserv1>14.01</nfeitemserv1>"
           u"<nfealiqserv1>2.00</nfealiqserv1><nfevalserv1>60.00</nfevalserv1><nfeitemserv2>14.02</nfeitemserv2>"
           u"<nfealiqserv2>2.00</nfealiqserv2><nfevalserv2>40.00</nfevalserv2>"
           u"<nfedescricaoservicos>Conserto;geral</nfedescricaoservicos></Nfe>"_s
        .arg(cancelada ? u"SIM"_s : u"NAO"_s, cancelada ? u"Erro de valor"_s : QString());
}

// The observations must end up as the reason of the cancellation and not as other information,
// which stays empty in both versions. The date and the hour come from two elements and are joined
// into one moment.
QList<std::pair<QString, QString>> esperadosWebFisco(bool cancelada)
{
    // Each numbered service becomes an item of quantity 1 whose unit value and total are equal.
    // The second one, 14.02, has no description, hence the two slashes after the colon. The base
    // and the rate of the note are 0 because the document has rates only per service.
    return {
        {u"Numero"_s, u"66/WF66/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"/Erro de valor/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"/11222333000181/"_s},
        {u"Prestador.Endereco"_s, u"///////"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim//Campinas/SP/13010000"_s},
        {u"Servico"_s, u"//"_s},
        // The description is the first line's.
        {u"Itens"_s, u"/14.01:/Conserto\r\ngeral/1/60/0/60|/14.02://1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, QString()},
        {u"Link"_s, u"https://webfisco.example/n?66&WF66"_s},
        {u"Valores"_s, u"100/0/0/2/0/0/7.15/0/100"_s},
    };
}

// SigISS's mirror of a note, as its queries return it.
QString espelhoSigISS(bool cancelada)
{
    // The status is 1 for a normal note and 2 for a cancelled one. Line breaks are vertical bars
    // in the description and in the observations, and the link is escaped twice. The two parties
    // share one flat group and are told apart by the prefix of each element.
    return u"<EspelhoNfse><Nfse><IdentificacaoNfse><DataEmissao>2026-12-30</DataEmissao><Numero>44</Numero>"
           u"<CodigoVerificacao>SG44</CodigoVerificacao><LinkImpressao>https://sigiss.example/n?44&amp;amp;SG44</LinkImpressao>"
           u"<StatusNfse>%1</StatusNfse></IdentificacaoNfse><DadosNfse><PrestadorRazaoSocial>Oficina &amp; Cia</PrestadorRazaoSocial>"
           u"<PrestadorNomeFantasia>Oficina</PrestadorNomeFantasia><PrestadorInscricaoMunicipal>12345</PrestadorInscricaoMunicipal>"
           u"<PrestadorCnpj>11222333000181</PrestadorCnpj><PrestadorInscricaoEstadual>IEP</PrestadorInscricaoEstadual>"
           u"<PrestadorEndereco>Rua Um</PrestadorEndereco><PrestadorNumero>1</PrestadorNumero>"
           u"<PrestadorComplemento>Loja</PrestadorComplemento><PrestadorBairro>Centro</PrestadorBairro>"
           u"<PrestadorCodigoMunicipio>3509502</PrestadorCodigoMunicipio><PrestadorUf>SP</PrestadorUf>"
           u"<PrestadorCep>13000000</PrestadorCep><ValorLiquidoNfse>92.85</ValorLiquidoNfse><BaseCalculo>100.00</BaseCalculo>"
           u"<Aliquota>2.00</Aliquota><ValorIss>2.00</ValorIss><Discriminacao>Conserto|Itens: [{\"Descricao\":\"Peça\","
           u"\"ValorUnitario\":60,\"Quantidade\":1},{\"Descricao\":\"Mão de obra\",\"ValorUnitario\":40,\"Quantidade\":1}]"
           u"</Discriminacao><ValorServicos>100.00</ValorServicos><ValorIr>1.50</ValorIr><ValorPis>0.65</ValorPis>"
           u"<ValorCofins>3.00</ValorCofins><ValorCsll>1.00</ValorCsll><ValorInss>1.00</ValorInss><IssRetido>false</IssRetido>"
           u"<TomadorRazaoSocial>Cliente Final</TomadorRazaoSocial><TomadorCpfCnpj>12345678909</TomadorCpfCnpj>"
           u"<TomadorInscricaoMunicipal>IM9</TomadorInscricaoMunicipal><TomadorEndereco>Rua B</TomadorEndereco>"
           u"<TomadorNumero>20</TomadorNumero><TomadorComplemento>Sala 2</TomadorComplemento><TomadorBairro>Jardim</TomadorBairro>"
           u"<TomadorCep>13010000</TomadorCep><TomadorCodigoMunicipio>3509502</TomadorCodigoMunicipio><TomadorUf>SP</TomadorUf>"
           u"<Observacoes>Entregue|na loja</Observacoes><OptanteSimplesNacional>true</OptanteSimplesNacional></DadosNfse>"
           u"</Nfse></EspelhoNfse>"_s.arg(cancelada ? u"2"_s : u"1"_s);
}

// The bar in the observations becomes a carriage return and line feed. The city names are not in
// the document, only the codes and the states, so they depend on the city table. There is no RPS
// number and no period, and both rows show it by being empty or ending in a slash.
QList<std::pair<QString, QString>> esperadosSigISS(bool cancelada)
{
    // The net value is the written 92.85. The individual taxes of the document do not reach the
    // sum of the federal withholdings, which is expected to be 0, so the row must not be worked
    // out from them.
    return {
        {u"Numero"_s, u"44/SG44/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, u"//"_s},
        {u"Datas"_s, u"2026-12-30T00:00:00/"_s},
        {u"Rps"_s, QString()},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro/3509502/Campinas/SP/13000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
        {u"Servico"_s, u"//"_s},
        {u"Itens"_s, u"/:/Peça/1/60/0/60|/:/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, u"https://sigiss.example/n?44&SG44"_s},
        {u"Valores"_s, u"100/100/2/2/0/0/0/0/92.85"_s},
    };
}

// ISSMap returns AssessorPublico's note, the issuer's registration under its own name.
QString notaISSMap(bool cancelada)
{
    // The replacement changes the opening and the closing tag alike, so the document stays well
    // formed. The expected rows are those of AssessorPublico, registration 12345 included, which
    // proves that the renamed element is read into the same field.
    return notaAssessor(cancelada).replace(u"PRESTINSCRICAOMUN"_s, u"PRESTCODMOBILIARIO"_s);
}

// XTRTecnologia's note (DadosNfse) as its queries return it; the situation
// is read when the note carries its cancellation object, and the taker's
// city code comes without its check digit.
QString notaXTR(bool cancelada)
{
    // Three markers: the situation, the reason and the contents of the cancellation object. In a
    // normal note the object is there but empty, with the code -8. The documents come with their
    // punctuation, and the link has one XML escape although the reply is JSON.
    return u"{\"DadosNfse\":{\"MunicipioPrestacao\":\"3509502\",\"NumeroNfse\":\"91\",\"CodigoValidacao\":\"XT91\","
           u"\"LinkNfse\":\"https://xtr.example/n?91&amp;XT91\",\"DataEmissao\":\"2026-12-30T10:11:12\","
           u"\"Competencia\":\"2026-12-01\",\"SituacaoNfse\":\"%1\",%2\"Cancelamento\":{%3},"
           u"\"Observacoes\":\"Entregue;na loja\",\"IssRetido\":\"N\","
           u"\"Atividade\":{\"Codigo\":\"1401\",\"CodigoCnae\":\"9511800\",\"CodigoLc116\":\"14.01\"},"
           u"\"Valores\":{\"ValorServicos\":100.00,\"ValorDeducoes\":5.00,\"ValorPis\":0.65,\"ValorCofins\":3.00,"
           u"\"ValorInss\":1.00,\"ValorIr\":1.50,\"ValorCsll\":1.00,\"OutrasRetencoes\":0.50,"
           u"\"DescontoIncondicionado\":0,\"DescontoCondicionado\":0,\"BaseCalculo\":95.00,\"Aliquota\":2.00,"
           u"\"ValorIss\":1.90,\"ValorTotalTributos\":9.05,\"ValorCredito\":0.25},"
           u"\"Prestador\":{\"RazaoSocial\":\"Oficina & Cia\",\"NomeFantasia\":\"Oficina\",\"Cnpj\":\"11.222.333/0001-81\","
           u"\"InscricaoMunicipal\":\"12345\",\"Endereco\":{\"Logradouro\":\"Rua Um\",\"Numero\":\"1\","
           u"\"Complemento\":\"Loja\",\"Bairro\":\"Centro\",\"Municipio\":\"3509502\",\"Cep\":\"13000000\"},"
           u"\"Contato\":{\"Telefone\":\"1933334444\",\"Email\":\"loja@example.com\"}},"
           u"\"Tomador\":{\"RazaoSocial\":\"Cliente Final\",\"TipoPessoa\":\"F\",\"NrDocumento\":\"123.456.789-09\","
           u"\"Endereco\":{\"Logradouro\":\"Rua B\",\"Numero\":\"20\",\"Complemento\":\"Sala 2\",\"Bairro\":\"Jardim\","
           u"\"Municipio\":\"350950\",\"Cep\":\"13010000\"},\"Contato\":{\"Email\":\"c@example.com\"}},"
           u"\"Rps\":{\"DataEmissao\":\"2026-12-29\",\"Numero\":\"7\",\"Serie\":\"A\"},"
           u"\"Servicos\":[{\"Unidade\":\"UN\",\"Descricao\":\"Peça;nova\",\"Quantidade\":2,\"ValorUnitario\":30.00},"
           u"{\"Unidade\":\"H\",\"Descricao\":\"Mão de obra\",\"Quantidade\":1,\"ValorUnitario\":40.00}]}}"_s
        .arg(cancelada ? u"-2"_s : u"-8"_s, cancelada ? u"\"Motivo\":\"Erro de valor\","_s : QString(),
             cancelada ? u"\"Data\":\"2026-12-31\""_s : QString());
}

// The punctuation of the documents must be gone, "11.222.333/0001-81" becoming 11222333000181. The
// taker's 350950 must gain its final digit and become 3509502, without which the city table could
// not name Campinas. The cancellation keeps the reason only; the date of the object is not in the
// row.
QList<std::pair<QString, QString>> esperadosXTR(bool cancelada)
{
    // The items have no total, which is worked out as 2 x 30 = 60 and 1 x 40 = 40. The document
    // has no net value either: the expected one is 100 - 5 - 7.15 = 87.85, so the other
    // withholdings of 0.5 are reported and not taken off.
    return {
        {u"Numero"_s, u"91/XT91/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"/Erro de valor/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-01T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1/Loja/Centro/3509502/Campinas/SP/13000000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim/3509502/Campinas/SP/13010000"_s},
        // The activity is an RPS's: a returned note's is not read.
        {u"Servico"_s, u"//3509502"_s},
        {u"Itens"_s, u"/:/Peça\r\nnova/2/30/0/60|/:/Mão de obra/1/40/0/40"_s},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, u"Entregue\r\nna loja"_s},
        {u"Link"_s, u"https://xtr.example/n?91&XT91"_s},
        {u"Valores"_s, u"100/95/2/1.9/5/0/7.15/0.5/87.85"_s},
    };
}

// ISSBarueri's note as its XML query returns it.
QString notaBarueri(bool cancelada)
{
    // No element states the situation. The cancelled version differs only by the CancelamentoNFe
    // group at the end, which must be enough to mark the note as cancelled and gives both the date
    // and the reason. The emission and the rate appear at two levels, for the RPS and for the
    // note.
    return u"<CompNfe><Nfe><InfNFe><NumeroNfe>123</NumeroNfe><SerieNfe>E</SerieNfe><CodigoVerificacao>BR123</CodigoVerificacao>"
           u"<DataEmissao>2026-12-30T10:11:12</DataEmissao><PrestadorServico><RazaoSocial>Oficina &amp; Cia</RazaoSocial>"
           u"<IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
           u"</IdentificacaoPrestador><Endereco><Endereco>Rua Um</Endereco><NumeroEndereco>1</NumeroEndereco><Bairro>Centro</Bairro>"
           u"<Cep>06400000</Cep><Uf>SP</Uf><Cidade>Barueri</Cidade></Endereco></PrestadorServico>"
           u"<DeclaracaoServicoPrestado><InfDeclaracaoServicoPrestado><Competencia>2026-12-01T00:00:00</Competencia>"
           u"<Rps><IdentificacaoRps><Numero>7</Numero><Serie>A</Serie></IdentificacaoRps><DataEmissao>2026-12-29T00:00:00</DataEmissao>"
           u"</Rps><ServicoPrestado><CodigoServico>1401</CodigoServico><DescricaoServico>Conserto</DescricaoServico>"
           u"<Discriminacao>Conserto|geral</Discriminacao><IssRetido>2</IssRetido><ValoresServicoPrestado>"
           u"<ValorServicos>100.00</ValorServicos><ValorIss>2.00</ValorIss><Aliquota>2.00</Aliquota><ValorPis>0.65</ValorPis>"
           u"<ValorCofins>3.00</ValorCofins><ValorIr>1.50</ValorIr><ValorCsll>1.00</ValorCsll><ValTotTributos>9.15</ValTotTributos>"
           u"</ValoresServicoPrestado></ServicoPrestado><TomadorServico><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf>"
           u"</CpfCnpj><InscricaoMunicipal>IM9</InscricaoMunicipal></IdentificacaoTomador><RazaoSocial>Cliente Final</RazaoSocial>"
           u"<Endereco><Endereco>Rua B</Endereco><NumeroEndereco>20</NumeroEndereco><ComplementoEndereco>Sala 2</ComplementoEndereco>"
           u"<Bairro>Jardim</Bairro><Cidade>Campinas</Cidade><Uf>SP</Uf><Cep>13010000</Cep></Endereco><Contato>"
           u"<Email>c@example.com</Email></Contato></TomadorServico><RegimeEspecialTributacao>1</RegimeEspecialTributacao>"
           u"</InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado><ValoresNfe><BaseCalculo>100.00</BaseCalculo>"
           u"<Aliquota>2.00</Aliquota><ValorIss>2.00</ValorIss><ValorLiquidoNfe>93.85</ValorLiquidoNfe></ValoresNfe>%1"
           u"</InfNFe></Nfe></CompNfe>"_s.arg(cancelada ? u"<CancelamentoNFe><DataCancelamento>2026-12-31T09:00:00</DataCancelamento>"
                                                          u"<MotivoCancelamento>Erro de valor</MotivoCancelamento></CancelamentoNFe>"_s
                                                        : QString());
}

// The emission has the hour of the note, not the date of the RPS, and the period is the first day
// of the month as the document writes it. The cities are known by name and state only, so the code
// between the slashes is empty.
QList<std::pair<QString, QString>> esperadosBarueri(bool cancelada)
{
    // This layout has no INSS in the note, so the withholdings are 0.65 + 3 + 1.5 + 1 = 6.15, and
    // the written net value agrees: 100 - 6.15 = 93.85. IssRetido is 2 and the withheld tax stays
    // 0.
    return {
        {u"Numero"_s, u"123/BR123/"_s},
        {u"Situacao"_s, cancelada ? u"cancelada"_s : u"normal"_s},
        {u"Cancelamento"_s, cancelada ? u"2026-12-31T09:00:00/Erro de valor/"_s : u"//"_s},
        {u"Datas"_s, u"2026-12-30T10:11:12/2026-12-01T00:00:00"_s},
        {u"Rps"_s, u"7"_s},
        {u"Prestador"_s, u"Oficina & Cia/11222333000181/12345"_s},
        {u"Prestador.Endereco"_s, u"Rua Um/1//Centro//Barueri/SP/06400000"_s},
        {u"Tomador"_s, u"Cliente Final/12345678909/IM9"_s},
        {u"Tomador.Endereco"_s, u"Rua B/20/Sala 2/Jardim//Campinas/SP/13010000"_s},
        // The city's service code is the note's municipal code; the note
        // names no item of the list and lists no items.
        {u"Servico"_s, u"//1401"_s},
        {u"Itens"_s, QString()},
        {u"LocalDoServico"_s, u"////////"_s},
        {u"Deducoes"_s, QString()},
        {u"OutrasInformacoes"_s, QString()},
        {u"Link"_s, QString()},
        {u"Valores"_s, u"100/100/2/2/0/0/6.15/0/93.85"_s},
    };
}

// What CTAConsult's replies keep of a note: its link, nothing else (a
// taker without a name is named by the component).
QList<std::pair<QString, QString>> esperadosSoOLink(const QString &link)
{
    // The rows are produced by `camposDaNota` itself from a note with almost nothing set. Every
    // other field is thus expected at its default value, and a reader that fills any of them by
    // mistake is caught. A new field in that function needs no change here.
    TNFSe vazia;
    vazia.Tomador.RazaoSocial = u"Tomador Não Identificado"_s;
    vazia.Link = link;
    return camposDaNota(vazia);
}

// What CTA's replies keep of a note: the send reply's Nfse, and the
// cancellation reply's nfse/nf with names of its own.
QList<std::pair<QString, QString>> esperadosCTA(const QString &serie, const QDateTime &emissao)
{
    // Serves both documents of CTA, whose element names have nothing in common. The send reply
    // writes the moment as one ISO text and the cancellation reply as a day and an hour apart, yet
    // both must give 2026-12-30T10:11:12. The link is expected with a plain `&`, after both
    // escapes are undone.
    TNFSe n;
    n.Numero = u"2718"_s;
    n.SeriePrestacao = serie;
    n.CodigoVerificacao = u"CT2718"_s;
    n.DataEmissao = emissao;
    n.IdentificacaoRps.Numero = u"7"_s;
    n.Tomador.RazaoSocial = u"Tomador Não Identificado"_s;
    n.Link = u"https://cta.example/nfse?n=2718&c=CT2718"_s;
    return camposDaNota(n);
}

// What eGoverneISS's replies keep of a note (NotaFiscalGerada): its
// number, authenticator and link; it carries no situation of its own.
QList<std::pair<QString, QString>> esperadosNotaGerada()
{
    // No date is set, so the dates row is a lone slash, and the situation is written as normal
    // because it is the one used for anything not marked as cancelled.
    TNFSe gerada;
    gerada.Numero = u"314"_s;
    gerada.CodigoVerificacao = u"EG314"_s;
    gerada.Tomador.RazaoSocial = u"Tomador Não Identificado"_s;
    gerada.Link = u"https://egoverne.example/nota?n=314&a=EG314"_s;
    return camposDaNota(gerada);
}

} // namespace

// A note as each system returns it, normal and cancelled, read back field by
// field: a loaded note prints what the city issued.
TEST(LimitesDosLeiautes, ANotaDevolvidaELidaCampoACampoNormalECancelada)
{
    // A document and its expected rows are made with the same flag, and the two calls must agree.
    // Systems that share a layout reuse the functions of its owner, so a change to such a document
    // touches all of them: the note of ISSDSF serves Siat and ISSCampinas too. The documents used
    // once are written in place.
    const NotaDevolvida casos[] = {
        {"AssessorPublico normal", "AssessorPublico", notaAssessor(false), esperadosAssessor(false)},
        {"AssessorPublico cancelada", "AssessorPublico", notaAssessor(true), esperadosAssessor(true)},
        {"Smart4 cancelada, a nota do AssessorPublico", "Smart4", notaAssessor(true), esperadosAssessor(true)},
        {"Conam normal", "Conam", notaConam(false), esperadosConam(false)},
        {"Conam cancelada", "Conam", notaConam(true), esperadosConam(true)},
        {"ISSDSF normal", "ISSDSF", notaDsf(false), esperadosDsf(false)},
        {"ISSDSF cancelada", "ISSDSF", notaDsf(true), esperadosDsf(true)},
        {"Siat cancelada, a nota do ISSDSF", "Siat", notaDsf(true), esperadosDsf(true)},
        {"ISSCampinas normal, a nota do ISSDSF", "ISSCampinas", notaDsf(false), esperadosDsf(false)},
        {"ISSCampinas cancelada, a nota do ISSDSF", "ISSCampinas", notaDsf(true), esperadosDsf(true)},
        {"ISSCambe normal", "ISSCambe", notaCambe(false), esperadosCambe(false)},
        {"ISSCambe cancelada", "ISSCambe", notaCambe(true), esperadosCambe(true)},
        {"ISSLencois normal", "ISSLencois", notaLencois(false), esperadosLencois(false)},
        {"ISSLencois cancelada", "ISSLencois", notaLencois(true), esperadosLencois(true)},
        {"Simple normal", "Simple", notaSimple(false), esperadosSimple(false)},
        {"Simple cancelada", "Simple", notaSimple(true), esperadosSimple(true)},
        {"Agili normal (-8)", "Agili", notaAgili(false), esperadosAgili(false)},
        {"Agili cancelada (-2)", "Agili", notaAgili(true), esperadosAgili(true)},
        {"Prescon normal", "Prescon", notaPrescon(false), esperadosPrescon(false)},
        {"Prescon cancelada", "Prescon", notaPrescon(true), esperadosPrescon(true)},
        {"Giap", "Giap", notaGiap(), esperadosGiap()},
        {"Siappa normal", "Siappa", notaSiappa(false), esperadosSiappa(false)},
        {"Siappa cancelada", "Siappa", notaSiappa(true), esperadosSiappa(true)},
        {"SigISSWeb normal", "SigISSWeb", notaSigISSWeb(false), esperadosSigISSWeb(false)},
        {"SigISSWeb cancelada", "SigISSWeb", notaSigISSWeb(true), esperadosSigISSWeb(true)},
        {"WebFisco normal", "WebFisco", notaWebFisco(false), esperadosWebFisco(false)},
        {"WebFisco cancelada", "WebFisco", notaWebFisco(true), esperadosWebFisco(true)},
        {"SigISS, o espelho normal", "SigISS", espelhoSigISS(false), esperadosSigISS(false), TtpXML::txmlEspelho},
        {"SigISS, o espelho cancelado", "SigISS", espelhoSigISS(true), esperadosSigISS(true), TtpXML::txmlEspelho},
        {"ISSMap normal", "ISSMap", notaISSMap(false), esperadosAssessor(false)},
        {"ISSMap cancelada", "ISSMap", notaISSMap(true), esperadosAssessor(true)},
        {"XTRTecnologia normal", "XTRTecnologia", notaXTR(false), esperadosXTR(false)},
        {"XTRTecnologia cancelada", "XTRTecnologia", notaXTR(true), esperadosXTR(true)},
        {"eGoverneISS, a nota gerada", "eGoverneISS",
         u"<NotaFiscalGerada><Numero>314</Numero><Autenticador>EG314</Autenticador>"
         u"<Link>https://egoverne.example/nota?n=314&amp;amp;a=EG314</Link></NotaFiscalGerada>"_s,
         esperadosNotaGerada()},
        {"ISSBarueri normal", "ISSBarueri", notaBarueri(false), esperadosBarueri(false)},
        {"ISSBarueri cancelada", "ISSBarueri", notaBarueri(true), esperadosBarueri(true)},
        {"CTA, a nota da resposta do envio", "CTA",
         u"<Nfse><IdentificacaoRps><Numero>7</Numero></IdentificacaoRps><NumeroNFSe>2718</NumeroNFSe>"
         u"<DataEmissaoNFSe>2026-12-30T10:11:12</DataEmissaoNFSe><LinkNFSe>https://cta.example/nfse?n=2718&amp;amp;c=CT2718"
         u"</LinkNFSe><CodigoVerificacao>CT2718</CodigoVerificacao></Nfse>"_s,
         esperadosCTA(QString(), QDateTime(QDate(2026, 12, 30), QTime(10, 11, 12)))},
        {"CTA, a nota da lista do cancelamento", "CTA",
         u"<nfse><rps><nro_recibo_provisorio>7</nro_recibo_provisorio></rps><nf><numero_nfse>2718</numero_nfse>"
         u"<serie_nfse>E</serie_nfse><data_nfse>30/12/2026</data_nfse><hora_nfse>10:11:12</hora_nfse>"
         u"<link_nfse>https://cta.example/nfse?n=2718&amp;amp;c=CT2718</link_nfse>"
         u"<cod_verificador_autenticidade>CT2718</cod_verificador_autenticidade></nf></nfse>"_s,
         esperadosCTA(u"E"_s, QDateTime(QDate(2026, 12, 30), QTime(10, 11, 12)))},
        {"CTAConsult: só o link", "CTAConsult",
         u"<retornoNota><numeroNota>9</numeroNota><linkPdfNota>https://cta.example/nota/9.pdf</linkPdfNota></retornoNota>"_s,
         esperadosSoOLink(u"https://cta.example/nota/9.pdf"_s)},
    };
    for (const NotaDevolvida &k : casos) {
        SCOPED_TRACE(k.nome);
        // The table installed next names the tested city again, with its provider, besides
        // Campinas. It has to be in place before the document is read, because several layouts
        // give only the code 3509502 and the expected rows want the name.
        vx::test::CidadeDoSistema c(QString::fromLatin1(k.sistema), 9990009, kTudo, u"/ws"_s);
        // The taker's city of the notes, named by the city table.
        c.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990009]\nNome=Cidade\nUF=SP\nProvedor=%1\n[3509502]\nNome=Campinas\nUF=SP\n"_s.arg(
                QString::fromLatin1(k.sistema))));
        ASSERT_NE(c.nfse.Provider(), nullptr);
        // A new note for each row. Whatever a document lacks stays at its default value, and with
        // a reused note it would keep what the previous system had filled in.
        TNFSe n;
        // Starts as a kind that no row expects. A reader that recognises the document but forgets
        // to report its kind leaves txmlRPS here and fails the check below.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        // A document that cannot be read leaves nothing worth comparing, so the check is fatal. It
        // also ends the loop: the rows after the failing one are not run, and the trace names the
        // one that stopped it.
        ASSERT_TRUE(c.nfse.Provider()->LerXML(k.xml, n, tipo, tratado));
        EXPECT_EQ(tipo, k.tipo);
        const auto lidos = camposDaNota(n);
        // Guards the indexing below: both lists are walked with one index, so a shorter expected
        // list would be read past its end. It also catches a field added to `camposDaNota` without
        // its counterpart in the expected rows.
        ASSERT_EQ(lidos.size(), k.esperados.size());
        for (qsizetype i = 0; i < lidos.size(); ++i) {
            // The names are compared before the values so that two lists in different order are
            // reported as such, and not as a series of wrong values.
            EXPECT_EQ(lidos[i].first, k.esperados[i].first) << "the rows list the fields in another order";
            // Converted to standard strings so that a failure prints readable UTF-8 text. The
            // check is not fatal, so one run shows all the fields that a reader gets wrong.
            EXPECT_EQ(lidos[i].second.toStdString(), k.esperados[i].second.toStdString()) << lidos[i].first.toStdString();
        }
    }
}

// XTRTecnologia: the flat JSON request (keys and types read by Python's
// json), the nested notes, and each operation against a stand-in of the
// city's REST address on 127.0.0.1.
#include "fiscal/nfse/providers/XTRTecnologia/ProvedorXTRTecnologia.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/GoldenFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kLinha = u"Nome=Cidade XTR\nUF=CE\nProvedor=XTRTecnologia\nProRecepcionar=%1/xtr\nHomRecepcionar=%1/xtr\n"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/xtrtecnologia"_s;

const QByteArray kNota = R"({"DadosNfse":{"NumeroNfse":"77","CodigoValidacao":"CV-1","LinkNfse":"https://c/n?a=1&amp;b=2",)"
                         R"("DataEmissao":"2026-12-30T10:00:00","SituacaoNfse":"1","message":"ok",)"
                         R"("Rps":{"Numero":"15","Serie":"A"},"Tomador":{"RazaoSocial":"Concei\u00e7\u00e3o & Irm\u00e3os","TipoPessoa":"2","NrDocumento":"12345678909"},)"
                         R"("Servicos":[{"Descricao":"um","Quantidade":2,"ValorUnitario":10},{"Descricao":"dois","Quantidade":1,"ValorUnitario":5}]}})";

struct CidadeXTR : CidadeComToken
{
    // The registration is punctuated on purpose: the cancellation test expects it to go out as the
    // integer 123456.
    CidadeXTR() : CidadeComToken(kLinha) { nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-6"_s; }
    // Without this call the body carries the fixed token homologacao instead of the city's token,
    // so a test that checks the real one has to call it before generating.
    void producao() { nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao; }
};

// Generation failure is recorded with EXPECT, so the function still returns whatever text it has
// and the caller's own checks run as well. Alerts are dropped.
QString jsonDe(CidadeComToken &c, const TNFSe &n)
{
    QString json, alertas;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
    return json;
}

} // namespace

TEST(ProvedorXTRTecnologia, TheRequestKeepsItsKeysTypesAndRules)
{
    CidadeXTR c;
    c.producao();
    TNFSe &n = c.nota(u"15"_s);
    n.Competencia = n.DataEmissao;
    // The four amounts differ from one another, so a value written under a neighbouring key shows
    // up at once. 1.25 and 2.5 are exact in binary, which lets the checks below compare doubles
    // for equality.
    n.Servico.Valores.DescontoCondicionado = *Decimal::parse(u"1.25");
    n.Servico.Valores.DescontoIncondicionado = *Decimal::parse(u"2.5");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"9");
    n.Servico.Valores.ValorPis = *Decimal::parse(u"8");
    const QString json = jsonDe(c, n);
    // Written before the comparison, so the request is on disk to inspect even when the golden
    // file does not match.
    vx::test::writeArtifact(u"nfse/xtrtecnologia"_s, u"pedido.json"_s, json.toUtf8());
    // The golden file holds key paths with their Python types, such as userid:str, and not values.
    // It catches a number that turns into a string, or a key that is renamed or lost.
    vx::test::compareWithGolden(kRaiz + u"/tipos-do-pedido.txt"_s, tiposPeloPython(json.toUtf8()).toUtf8());
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_EQ(o.value(u"token"_s).toString(), kToken);
    EXPECT_EQ(o.value(u"userid"_s).toString(), u"loja.centro"_s);
    EXPECT_EQ(o.value(u"data_emissao"_s).toString(), u"30/12/2026 10:00:00"_s);
    // toInteger returns 0 for a JSON string, so this also fails if the CEP is sent in quotes.
    EXPECT_EQ(o.value(u"tcep"_s).toInteger(), 14800000) << "the CEP as its digits";
    EXPECT_EQ(o.value(u"nrrps"_s).toInteger(), 15);
    EXPECT_EQ(o.value(u"cod_issqn"_s).toString(), u"1401"_s);
    EXPECT_EQ(o.value(u"valor_desc"_s).toDouble(), 1.25) << "the conditional discount, not the IR";
    EXPECT_EQ(o.value(u"valor_desci"_s).toDouble(), 2.5) << "the unconditional discount, not the PIS";
    EXPECT_EQ(o.value(u"valor_ir"_s).toDouble(), 9);
    EXPECT_EQ(o.value(u"itens"_s).toArray().first().toObject().value(u"tributavel"_s).toString(), u"S"_s);

    // A second fixture left in its initial environment, to show the other token and the date
    // without a time.
    CidadeXTR h;
    TNFSe &m = h.nota(u"1"_s);
    m.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    const QJsonObject t = QJsonDocument::fromJson(jsonDe(h, m).toUtf8()).object();
    EXPECT_EQ(t.value(u"token"_s).toString(), u"homologacao"_s);
    EXPECT_EQ(t.value(u"data_emissao"_s).toString(), u"30/12/2026"_s) << "midnight writes the date alone";
}

TEST(ProvedorXTRTecnologia, TheRequestRoundTripsAndTheNoteFillsEachItem)
{
    CidadeXTR c;
    // The quote and the backslash must be escaped in JSON, while the ampersand must pass through
    // as itself. Reading the same text back shows that writing and reading undo each other.
    const QString marcado = u"A & B \"c\" \\ d"_s;
    TNFSe &n = c.nota(u"15"_s);
    n.Tomador.RazaoSocial = marcado;
    n.OutrasInformacoes = marcado;
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMunIsento;
    n.Servico.Valores.ValorCsll = *Decimal::parse(u"0.35");
    const QString json = jsonDe(c, n);
    TNFSe lido;
    // Starts as the opposite of the expected kind, so the check after the read passes only if
    // LerXML sets it.
    TtpXML tipo = TtpXML::txmlNFSe;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(json, lido, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"15"_s);
    EXPECT_EQ(lido.DataEmissao, n.DataEmissao);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    // The CEP travels as a number and has to come back as text with its eight digits.
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"14800000"_s);
    EXPECT_EQ(lido.TipoTributacaoRPS, TTipoTributacaoRPS::ttTribforaMunIsento);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorCsll, n.Servico.Valores.ValorCsll);
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, n.Servico.ItemServico.Items(0).Descricao);

    TNFSe nota;
    // An item already in the note must survive the read: the two from the reply are appended after
    // it, giving 1 + 2 = 3, and index 0 stays untouched.
    nota.Servico.ItemServico.New().Descricao = u"já havia"_s;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(QString::fromUtf8(kNota), nota, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    EXPECT_EQ(nota.Numero, u"77"_s);
    // The reply has &amp; inside the link, and the reader turns it back into a plain ampersand.
    EXPECT_EQ(nota.Link, u"https://c/n?a=1&b=2"_s);
    EXPECT_EQ(nota.Tomador.IdentificacaoTomador.CpfCnpj, u"00012345678909"_s) << "TipoPessoa 2 pads to 14";
    ASSERT_EQ(nota.Servico.ItemServico.Count(), 3);
    EXPECT_EQ(nota.Servico.ItemServico.Items(0).Descricao, u"já havia"_s);
    EXPECT_EQ(nota.Servico.ItemServico.Items(1).Descricao, u"um"_s);
    // The reply gives no total for the item, so it is worked out as 2 x 10 = 20.
    EXPECT_EQ(nota.Servico.ItemServico.Items(1).ValorTotal, *Decimal::parse(u"20"));
    EXPECT_EQ(nota.Servico.ItemServico.Items(2).Descricao, u"dois"_s) << "each item fills the entry it appends";
}

TEST(ProvedorXTRTecnologia, TheReturnedNoteKeepsItsTaxTotalAndCredit)
{
    // The expected amounts are kept as text and compared with toPlainString, so 13.45 must come
    // back with exactly those digits. Amounts missing from the reply must read as 0.
    struct Caso
    {
        const char *nome;
        const char *valores;
        const char *totalTributos;
        const char *credito;
    } casos[] = {
        {"ambos", R"("ValorServicos":100,"ValorTotalTributos":13.45,"ValorCredito":2.5)", "13.45", "2.5"},
        {"sem eles", R"("ValorServicos":100)", "0", "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeXTR c;
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        const QString json = uR"({"DadosNfse":{"NumeroNfse":"5","Valores":{%1}}})"_s.arg(QString::fromUtf8(k.valores));
        ASSERT_TRUE(c.nfse.Provider()->LerXML(json, n, tipo, tratado));
        EXPECT_EQ(n.Servico.Valores.ValorTotalTributos.toPlainString(), QString::fromUtf8(k.totalTributos));
        EXPECT_EQ(n.ValorCredito.toPlainString(), QString::fromUtf8(k.credito));
        EXPECT_EQ(n.Servico.Valores.ValorServicos.toPlainString(), u"100"_s);
    }
}

TEST(ProvedorXTRTecnologia, IssueQueryAndCancellationAgainstTheStandIn)
{
    {
        CidadeXTR c;
        // The reply names the number Numero, while kNota uses NumeroNfse; the reader takes either
        // key.
        c.respostas = {vx::test::StandInResponse::json(200, R"({"DadosNfse":{"Numero":"77","Mensagem":"Nota gerada","message":"ok"}"})")};
        c.nota(u"15"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString() << " the stray quote is repaired; message beside DadosNfse is no error";
        EXPECT_EQ(r.NumeroNota, u"77"_s);
        // ASSERT stops the test here if nothing was sent, because first() on an empty list is not
        // valid.
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_EQ(c.pedidos.first().method, "POST");
        EXPECT_EQ(c.pedidos.first().target, "/ws/xtr");
        // This fixture is not in production, so the real key is expected in the header even though
        // the body's token is the fixed word.
        EXPECT_EQ(c.pedidos.first().header("Authorization"), kToken.toUtf8()) << "the key unchanged, no scheme word";
        EXPECT_TRUE(tiposPeloPython(c.pedidos.first().body).startsWith(u"userid:str\ntoken:str\nid:int\n"_s));
        EXPECT_FALSE(c.salvosJuntos().contains(kToken.toUtf8()));
    }
    {
        CidadeXTR c;
        // Derived from kNota by changing the status to 2 and adding the cancellation date. If the
        // searched text no longer matched, replace would change nothing and the Cancelada check
        // would fail.
        c.respostas = {vx::test::StandInResponse::json(200, QByteArray(kNota).replace(R"("SituacaoNfse":"1")", R"("SituacaoNfse":"2","Cancelamento":{"Data":"2026-12-31"})"))};
        c.nota(u"15"_s);
        c.nfse.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s);
        const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        EXPECT_EQ(r.NumeroNota, u"77"_s);
        EXPECT_EQ(r.DescSituacao, u"Cancelada"_s);
        EXPECT_EQ(r.DataCanc.date(), QDate(2026, 12, 31));
        EXPECT_EQ(c.pedidos.first().method, "GET");
        // Only the RPS number reaches the query string; the series A and the type 1 passed to the
        // call are not sent.
        EXPECT_EQ(c.pedidos.first().target, "/ws/xtr?NumeroRps=15");
        // The note loaded before the query receives the returned document.
        EXPECT_FALSE(c.nfse.NotasFiscais().Items(0).XmlNfse().isEmpty());
    }
    {
        CidadeXTR c;
        c.respostas = {vx::test::StandInResponse::json(200, R"({"DadosNfse":{"Numero":"77","DataCancelamento":"2026-12-31"}})")};
        TInfCancelamento p;
        p.NumeroNFSe = u"77"_s;
        p.MotCancelamento = u"Erro & valor"_s;
        // The code is filled in, yet the exact body below has no place for it: only the reason is
        // sent.
        p.CodCancelamento = u"1"_s;
        c.nfse.CancelarNFSe(p);
        EXPECT_TRUE(c.nfse.WebService().CancelaNFSe.Sucesso);
        // Number and registration go as bare integers, 77 from "77" and 123456 from "12.345-6".
        // The comparison is on the whole text, so key order counts too.
        EXPECT_EQ(c.pedidos.first().body, R"({"DadosNota":{"Numero":77,"Cancelamento":{"Motivo":"Erro & valor"},"Prestador":{"InscricaoMunicipal":123456}}})");
        EXPECT_EQ(tiposPeloPython(c.pedidos.first().body),
                  u"DadosNota.Numero:int\nDadosNota.Cancelamento.Motivo:str\nDadosNota.Prestador.InscricaoMunicipal:int\n"_s);
    }
}

TEST(ProvedorXTRTecnologia, BadInputAndReplyFaults)
{
    struct Caso
    {
        const char *nome;
        // Returns a reference into the fixture, valid only while that fixture lives. The lambdas
        // spell out their return type because a deduced one would be a copy, leaving this
        // reference dangling.
        std::function<const TNFSeWebserviceResponse &(CidadeXTR &)> executar;
        QString codigo;
    } casos[] = {
        {"RPS com letras",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             // The request carries the RPS number as an integer, so 15A cannot be written and is
             // refused.
             c.nota(u"15A"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         },
         u"X102"_s},
        {"consulta sem RPS",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps({}, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"X102"_s},
        {"consulta sem número",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorNumero({});
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"X108"_s},
        {"cancelamento com letras no número",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"7A"_s;
             // The reason is filled in so that the bad number is the only thing left to refuse.
             p.MotCancelamento = u"m"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X108"_s},
        {"inscrição com letras",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             // Replaces the value set by the constructor. Punctuation in 12.345-6 is dropped, but
             // a letter makes the registration an error.
             c.nfse.Configuracoes().Geral().Emitente.InscMun = u"12A45"_s;
             TInfCancelamento p;
             p.NumeroNFSe = u"7"_s;
             p.MotCancelamento = u"m"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X129"_s},
        {"cancelamento sem motivo",
         [](CidadeXTR &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"7"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X110"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeXTR c;
        const TNFSeWebserviceResponse &r = k.executar(c);
        // ASSERT guards the first() calls that follow, which need at least one error.
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        // Bad input must be refused before anything goes over the network, which is why no reply
        // is queued for these cases.
        EXPECT_EQ(c.quantos(), 0);
    }
    // Here the request is good and the reply is at fault. The city's own code, E12, is passed on
    // as it came, while a message beside DadosNfse is accepted in the issue test. The
    // test-environment reply counts as a failure although it carries a note number.
    const vx::test::FalhaComCodigo falhas[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"não é JSON", vx::test::StandInResponse::text(200, "ok"), u"X999"_s},
        {"HTTP 401", vx::test::StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"erro da cidade", vx::test::StandInResponse::json(200, R"({"message":"E12","dados":"RPS já emitido"})"), u"E12"_s},
        {"sem nota", vx::test::StandInResponse::json(200, R"({"outro":1})"), u"X999"_s},
        {"ambiente de teste", vx::test::StandInResponse::json(200, R"({"DadosNfse":{"Numero":"1","Mensagem":"NOTA EMITIDA EM AMBIENTE DE TESTE"}})"),
         u"X999"_s},
    };
    for (const vx::test::FalhaComCodigo &k : falhas) {
        SCOPED_TRACE(k.nome);
        CidadeXTR c;
        c.respostas = {k.resposta};
        c.nota(u"15"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &r = c.nfse.WebService().Emite;
        // One request exactly: a faulty reply does not make the call try again.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // Matters most for the test-environment reply, whose number 1 must not reach the caller as
        // an issued note.
        EXPECT_TRUE(r.NumeroNota.isEmpty());
        // Looks for the code anywhere in the list, so other errors may stand beside it.
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
    }
}

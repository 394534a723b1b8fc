// Equiplano: the "rps" field table both ways, the batch-situation codes,
// every message signed and verified by xmlsec1 (and broken by one changed
// byte), the checks before sending, the installed schemas, the reply faults,
// and every operation against a stand-in city on 127.0.0.1 from the case
// folders of tests/fiscal/nfse/providers/data/equiplano/<case>/ (the reply there is
// the inner message; the stand-in escapes it into the operation's return).
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Equiplano/ProvedorEquiplano.h"
#include "tests/fiscal/nfse/providers/CamposLidos.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Replies built by respostaVazia and the schema written by the validation test both take the
// namespace from here, so it must stay equal to the one the provider writes on its messages. Some
// tests spell the same address out in their XML literals; a change here has to reach those too.
const QString kNs = u"http://www.equiplano.com.br/esnfs"_s;

// A city row of this test's own, under code 9990008, with its component already set up. The
// component (nfse), the canned replies (resposta, responder) and the recorded requests (pedidos,
// quantos) are inherited. Tests that run a table build a new one per row, so notes and requests do
// not carry over from one row to the next.
struct Cidade : teste::CidadePropria
{
    // An empty entidade leaves the Params line out of the row, which is how the tests get a city
    // refused with X140. The lambda holds entidade by reference, so it may only be called while
    // the constructor's argument is still alive.
    explicit Cidade(const QString &entidade = u"23"_s)
        : CidadePropria(
              [&](const QString &base) {
                  QString cidade = u"[9990008]\nNome=Toledo\nUF=PR\nProvedor=Equiplano\nProRecepcionar=%1/enfs\n"
                                   u"HomRecepcionar=%1/enfs\n"_s.arg(base);
                  if (!entidade.isEmpty())
                      cidade += u"Params=CodigoCidade:"_s + entidade + u"\n"_s;
                  return cidade;
              },
              9990008, true)
    {
        nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-6"_s;
    }
    // Adds a note to the component's own list and returns a reference to it, so what a test
    // changes through the reference is what gets written and sent. The amounts agree with each
    // other: 200.00 at 2 % gives the ISS of 4.00. The note has no item lines; tests that need them
    // add them.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"1"_s;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(10, 15, 30));
        n.OptanteSimplesNacional = TnfseSimNao::snSim;
        // Punctuated on purpose, like the CEP below: the round trip expects the bare digits
        // 12345678909 and 85900000 in the XML.
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"123.456.789-09"_s;
        // Holds the characters that XML must escape. If the writer let one through raw, xmllint
        // would reject the message, and the round trip compares the name after reading it back.
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"4127700"_s;
        n.Tomador.Endereco.UF = u"PR"_s;
        n.Tomador.Endereco.CEP = u"85900-000"_s;
        n.Servico.ItemListaServico = u"14.01"_s;
        // The line break matters: the layout writes it as a semicolon, and the reader turns that
        // into a carriage return plus line feed. The value read back therefore differs from this
        // one.
        n.Servico.Discriminacao = u"Conserto\nde máquina"_s;
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"200.00");
        n.Servico.Valores.BaseCalculo = *Decimal::parse(u"200.00");
        n.Servico.Valores.Aliquota = *Decimal::parse(u"2");
        n.Servico.Valores.ValorIss = *Decimal::parse(u"4.00");
        n.Servico.Valores.ValorLiquidoNfse = *Decimal::parse(u"200.00");
        return n;
    }
    // Gives null when the row has picked another provider class, so a test must check the pointer
    // before using it.
    TVIVoNFSeProviderEquiplano *provedor() { return dynamic_cast<TVIVoNFSeProviderEquiplano *>(nfse.Provider()); }
};

// The ampersand has to be replaced first. Done last, it would escape the entities just made: "<"
// would become "&lt;" and then "&amp;lt;", and the inner message would no longer parse after one
// unescaping.
QByteArray escapar(QByteArray t) { return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"); }

// The reply as the system sends it: the inner message escaped into return.
QByteArray soap(const QString &operacao, const QByteArray &mensagem)
{
    // operacao is the bare operation name, without "urn:" or quotes, because it becomes part of an
    // element name: esCancelarNfse gives esCancelarNfseResponse.
    const QByteArray op = operacao.toUtf8() + "Response";
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:" + op +
           " xmlns:ns=\"http://services.enfsws.es\"><ns:return>" + escapar(mensagem) + "</ns:return></ns:" + op +
           "></soapenv:Body></soapenv:Envelope>";
}

QString operacaoDo(const vx::test::StandInRequest &r)
{
    // The header may arrive in quotes and carries the urn: prefix; both are dropped, so
    // "urn:esCancelarNfse" gives esCancelarNfse, the form soap() needs.
    return QString::fromUtf8(r.header("SOAPAction")).remove(u'"').remove(u"urn:"_s);
}

// The message a request carries: the text of its "xml" parameter.
QString mensagemDo(const QByteArray &corpo)
{
    // Parsing the envelope undoes the escaping once, so the content of the xml element is the
    // signed message exactly as a verifier must see it. A body without a root or without that
    // element gives an empty text, and the checks on the message then fail instead of crashing.
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(QString::fromUtf8(corpo));
    const vx::dfe::TVIVoXmlNode *x = doc.Root() ? ProcurarElemento(doc.Root(), u"xml"_s) : nullptr;
    return x ? x->Content() : QString();
}

// Runs the operation a case names and returns the response object kept inside c's component, not a
// copy. The city must therefore outlive the reference, and the result should be read before the
// next operation on the same city. Sending is handled apart from the queries because it takes the
// notes as they are, along with a batch number and a mode.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    // An Rps key that is present but empty means no notes at all. It needs its own branch below,
    // because splitting an empty text gives one empty element, which would add a note without a
    // number.
    const ValoresDoCaso v{caso};
    // Rps names the component's notes; without the key there is one, 101.
    const QStringList rps = !v.tem(u"Rps")        ? QStringList{u"101"_s}
                            : v(u"Rps").isEmpty() ? QStringList{}
                                                  : v(u"Rps").split(u',');
    // The notes are added without generating their XML here, unlike in the other operations, so
    // Emitir has to do all the writing itself.
    if (v(u"Operacao") == u"emitir"_s) {
        for (const QString &r : rps)
            c.nota(r);
        // DsImpostos: a text of that many characters in the field of 500.
        if (v.tem(u"DsImpostos"))
            c.nfse.NotasFiscais().Items(0).NFSe().Servico.Valores.dsImpostos = QString(v(u"DsImpostos").toInt(), u'i');
        // A case without Modo, or with a word not listed below, is sent as an asynchronous batch.
        // The other two modes are there for the refusal cases, which expect X001.
        const QString modo = v(u"Modo");
        // Tells a missing Lote from an empty one. Without the key the batch is number 8; with
        // "Lote=" the empty text goes through, so the X111 check can be reached.
        c.nfse.Emitir(v.tem(u"Lote") ? v(u"Lote") : u"8"_s,
                      modo == u"unitario"_s    ? TmodoEnvio::meUnitario
                      : modo == u"sincrono"_s ? TmodoEnvio::meLoteSincrono
                                              : TmodoEnvio::meLoteAssincrono,
                      false);
        return c.nfse.WebService().Emite;
    }
    // The queries and the cancellation start with their notes already in the component and their
    // XML generated. With no Rps key that is still one note, 101.
    for (const QString &r : rps) {
        c.nota(r);
        // The note just added is the last one, hence Count() - 1. Generating inside the loop gives
        // each note its XML once.
        c.nfse.NotasFiscais().Items(c.nfse.NotasFiscais().Count() - 1).GerarXML();
    }
    // The Operacao key picks one entry of this table by name; each entry makes the call and
    // returns the response object belonging to that call. A new operation needs an entry here
    // before a case folder can use it.
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {{u"situacao",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Protocol and batch are both passed on, whichever the case fills in. Leaving both
              // out is how the refusal cases get X101 and X111 from one call.
              c.nfse.ConsultarSituacao(v(u"Protocolo"), v(u"Lote"));
              return c.nfse.WebService().ConsultaSituacao;
          }},
         {u"consultar-lote", vx::test::ConsultarLoteDoCaso<Cidade>},
         {u"consultar-rps",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), u"1"_s, u"1"_s);
              return c.nfse.WebService().ConsultaNFSeporRps;
          }},
         {u"consultar-numero",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              c.nfse.ConsultarNFSePorNumero(v(u"Numero"));
              return c.nfse.WebService().ConsultaNFSe;
          }},
         {u"cancelar", vx::test::CancelarComMotivoDoCaso<Cidade>}});
}

// A reply of each operation with nothing to read but its element.
vx::test::StandInResponse respostaVazia(const vx::test::StandInRequest &r)
{
    // The reply is chosen from the request's own SOAPAction, so one function can serve a test that
    // runs several operations in a row.
    const QString op = operacaoDo(r);
    // Sending a batch is the exception to the naming rule: esRecepcionarLoteRps is answered by
    // esEnviarLoteRpsResposta. For the other operations the reply element is the operation's name
    // plus Resposta, such as esCancelarNfseResposta.
    const QString elemento = op == u"esRecepcionarLoteRps"_s ? u"esEnviarLoteRpsResposta"_s : op + u"Resposta"_s;
    // The root carries the es prefix here, while the fault cases use the same kind of element
    // without one, so the reader has to accept both forms.
    return vx::test::StandInResponse::bytes(
        "text/xml", soap(op, "<es:" + elemento.toUtf8() + " xmlns:es=\"" + kNs.toUtf8() + "\"><sucesso>true</sucesso></es:" +
                                 elemento.toUtf8() + ">"));
}

// The build supplies the macro, and it must expand to a string literal, since QStringLiteral takes
// nothing else.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/equiplano"_s;

// The parameter is the name of a case folder alone, not its path; the test body puts kRaiz in
// front of it.
class CasosEquiplano : public ::testing::TestWithParam<QString>
{};

} // namespace

// Checks that the city row leads to the Equiplano class, that the entity comes from its Params
// line, and that the code conversions keep their tables. The cast is asserted first because
// everything after it uses the pointer.
TEST(ProvedorEquiplano, TheRowGetsItsClassEntityAndSituationCodes)
{
    Cidade c;
    TVIVoNFSeProviderEquiplano *p = c.provedor();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CodigoCidade(), u"23"_s);
    // Asynchronous batch is the only mode the tests send successfully; the refusal cases expect
    // X001 for the other two.
    EXPECT_EQ(p->ConfigGeral().ModoEnvio, TmodoEnvio::meLoteAssincrono);
    struct Caso
    {
        QString codigo;
        TSituacaoLoteRps valor;
        // False marks a code the provider does not know. It still returns a value,
        // sLoteNaoProcessado, so callers must look at the flag and not at the value alone.
        bool achou;
        QString descricao;
    } casos[] = {
        {u"1"_s, TSituacaoLoteRps::sLoteNaoProcessado, true, u"Lote Não Processado"_s},
        {u"2"_s, TSituacaoLoteRps::sLoteProcessadoErro, true, u"Lote Processado com Erro"_s},
        {u"3"_s, TSituacaoLoteRps::sLoteProcessadoSucesso, true, u"Lote Processado com Aviso"_s},
        {u"4"_s, TSituacaoLoteRps::sLoteProcessadoAviso, true, u"Lote Processado com Sucesso"_s},
        {u"9"_s, TSituacaoLoteRps::sLoteNaoProcessado, false, u"Lote Não Processado"_s},
    };
    for (const Caso &k : casos) {
        // The flag starts as the opposite of what is expected, so the check after the call fails
        // if the conversion leaves it untouched.
        bool ok = !k.achou;
        EXPECT_EQ(p->StrToSituacaoLoteRps(ok, k.codigo), k.valor) << k.codigo.toStdString();
        EXPECT_EQ(ok, k.achou);
        EXPECT_EQ(p->SituacaoLoteRpsToDescr(k.valor), k.descricao);
        // The way back is checked for known codes only. Code 9 falls back to the value of code 1,
        // so it would come back as "1".
        if (k.achou)
            EXPECT_EQ(p->SituacaoLoteRpsToStr(k.valor), k.codigo);
    }
    // How a service code splits in two. The number after the dot loses its leading zero (14.01
    // gives 14 and 1), the same code without a dot splits alike, and empty or non-numeric text
    // gives 0 and 0 instead of an error.
    struct Codigo
    {
        QString texto;
        int item, subItem;
    } codigos[] = {{u"1.05"_s, 1, 5}, {u"14.01"_s, 14, 1}, {u"7.02"_s, 7, 2}, {u"01.07"_s, 1, 7}, {u"1401"_s, 14, 1}, {u""_s, 0, 0}, {u"x"_s, 0, 0}};
    for (const Codigo &k : codigos)
        EXPECT_EQ(TVIVoNFSeProviderEquiplano::ItemESubItem(k.texto), (QPair<int, int>{k.item, k.subItem})) << k.texto.toStdString();
}

// Writes a filled note, checks pieces of the XML, then reads it into a fresh note and compares
// field by field. Where the two sides differ by design (digits without punctuation, line breaks),
// the expected text is written out instead of taken from the first note.
TEST(ProvedorEquiplano, TheRpsRoundTripsThroughItsFieldTable)
{
    Cidade c;
    TNFSe &n = c.nota(u"55"_s);
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Tomador.Contato.Telefone = u"4532520000"_s;
    n.Tomador.Endereco.xPais = u"Brasil"_s;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"998"_s;
    n.Servico.CodigoMunicipio = u"4127700"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // The three federal amounts add up to 1.30 + 6.00 + 3.00 = 10.30, the total expected at the
    // end of the test. The withheld ISS of 4.00 below is a separate amount and must not enter that
    // sum.
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.30");
    n.Servico.Valores.ValorCofins = *Decimal::parse(u"6.00");
    n.Servico.Valores.ValorIr = *Decimal::parse(u"3.00");
    n.Servico.Valores.ValorIssRetido = *Decimal::parse(u"4.00");
    n.Servico.Valores.AliquotaPis = *Decimal::parse(u"0.65");
    n.Servico.Valores.DescontoIncondicionado = *Decimal::parse(u"0.01");
    n.Servico.Valores.dsImpostos = u"Tributos aproximados"_s;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/equiplano"_s, u"rps-ida-e-volta.xml"_s, xml.toUtf8());
    // The helper returns the tool's complaint, so an empty text means the XML is well formed. The
    // same convention holds for the xmlsec1 helper further down.
    EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    // The pieces are long on purpose: one run of text also pins the order of the elements and the
    // lack of space between them, which separate checks would miss.
    EXPECT_TRUE(xml.contains(u"<rps xmlns=\"http://www.equiplano.com.br/esnfs\"><nrRps>55</nrRps><nrEmissorRps>1</nrEmissorRps>"
                             u"<dtEmissaoRps>2026-12-30T10:15:30</dtEmissaoRps><stRps>1</stRps>"_s))
        << xml.toStdString();
    // Eleven digits give type 1. The foreign document element is written even when it is empty, so
    // the writer must not drop it as a blank field.
    EXPECT_TRUE(xml.contains(u"<documento><nrDocumento>12345678909</nrDocumento><tpDocumento>1</tpDocumento>"
                             u"<dsDocumentoEstrangeiro></dsDocumentoEstrangeiro></documento>"_s))
        << xml.toStdString();
    // The note has no item lines, so the single service line takes its code and its amounts from
    // the note itself.
    EXPECT_TRUE(xml.contains(u"<nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>200.00</vlServico>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<isIssRetido>1</isIssRetido>"_s));
    EXPECT_TRUE(xml.contains(u"<nrCep>85900000</nrCep>"_s));
    // The warning does not stop the writer: GerarXml has returned true and the XML is complete.
    // The rate of 2 is written with two places.
    EXPECT_TRUE(alertas.contains(u"vlAliquota"_s)) << "a rate with two places is longer than the layout's two characters";

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps, n.IdentificacaoRps);
    // The layout has one date, dtEmissaoRps, written from DataEmissao. On reading, it lands in
    // DataEmissaoRps, so the two different fields are compared on purpose.
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissao);
    EXPECT_EQ(lido.NaturezaOperacao, n.NaturezaOperacao);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, u"12345678909"_s);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal, u"998"_s);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    for (auto campo : {&TEndereco::Endereco, &TEndereco::Numero, &TEndereco::Bairro, &TEndereco::CodigoMunicipio,
                       &TEndereco::UF, &TEndereco::xPais})
        EXPECT_EQ(lido.Tomador.Endereco.*campo, n.Tomador.Endereco.*campo);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"85900000"_s);
    // The original had no items. The one line written from its totals comes back as an item, which
    // is why the count is 1 and not 0.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    // Put together again from 14 and 1, with the second number padded to two digits; without the
    // padding it would read 14.1.
    EXPECT_EQ(lido.Servico.ItemListaServico, u"14.01"_s);
    EXPECT_EQ(lido.Servico.Discriminacao, u"Conserto\r\nde máquina"_s);
    for (auto campo : {&TValores::ValorServicos, &TValores::BaseCalculo, &TValores::Aliquota, &TValores::ValorIss,
                       &TValores::ValorLiquidoNfse, &TValores::ValorPis, &TValores::ValorCofins, &TValores::ValorIr,
                       &TValores::ValorIssRetido, &TValores::AliquotaPis, &TValores::DescontoIncondicionado})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    EXPECT_EQ(lido.Servico.Valores.dsImpostos, n.Servico.Valores.dsImpostos);
    // The XML has no element for this total; the reader adds up the federal amounts it read.
    EXPECT_EQ(lido.Servico.Valores.RetencoesFederais, *Decimal::parse(u"10.30"));
}

// Each row changes the sample note in one respect and names the pieces of XML that must and must
// not appear. The rows cover the choice of service code, the lines, the deduction, the taker's
// group and its document type, and the discount.
TEST(ProvedorEquiplano, TheWriterFollowsTheLayoutsRules)
{
    // Adds lines worth 10, 20, 30 and so on. Only the second can get a code of its own; the others
    // leave CodServ empty and must fall back to the note's 14.01. That is how the three-line row
    // shows the two kinds side by side.
    auto itens = [](TNFSe &n, int quantos, const QString &codigo = {}) {
        for (int i = 0; i < quantos; ++i) {
            auto &it = n.Servico.ItemServico.New();
            it.Descricao = u"Item %1"_s.arg(i + 1);
            it.ValorUnitario = Decimal::fromInt(10 * (i + 1));
            it.Aliquota = *Decimal::parse(u"2");
            it.CodServ = i == 1 ? codigo : QString();
        }
    };
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        QStringList contem, naoContem;
        // The number of servico elements expected. One is the default because a note without items
        // is still written with one line.
        int linhas = 1;
    } casos[] = {
        {"um serviço 7.02", [](TNFSe &n) { n.Servico.ItemListaServico = u"7.02"_s; },
         {u"<nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem><vlServico>200.00</vlServico>"_s,
          u"<dsDiscriminacaoServico>Conserto;de máquina</dsDiscriminacaoServico>"_s},
         {u"<deducao>"_s}},
        {"três itens 14.01, o segundo com código próprio", [&](TNFSe &n) { itens(n, 3, u"1.05"_s); },
         {u"<nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>10.00</vlServico>"_s,
          u"<nrServicoItem>1</nrServicoItem><nrServicoSubItem>5</nrServicoSubItem><vlServico>20.00</vlServico>"_s,
          u"<dsDiscriminacaoServico>Item 3</dsDiscriminacaoServico>"_s},
         {},
         3},
        {"dedução em cada linha",
         [&](TNFSe &n) {
             // The lines themselves carry no deduction. It is set on the note's totals below, and
             // the writer has to bring it down into the line's deducao group.
             itens(n, 2);
             n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"5.00");
             n.Servico.Valores.JustificativaDeducao = u"Material"_s;
         },
         {u"<deducao><vlDeducao>5.00</vlDeducao><dsJustificativaDeducao>Material</dsJustificativaDeducao></deducao>"_s},
         {},
         2},
        {"tomador sem nome", [](TNFSe &n) { n.Tomador.RazaoSocial.clear(); }, {}, {u"<tomador>"_s}},
        {"tomador sem documento", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, {}, {u"<tomador>"_s}},
        {"CNPJ", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"11.222.333/0001-81"_s; },
         {u"<nrDocumento>11222333000181</nrDocumento><tpDocumento>2</tpDocumento>"_s}, {}},
        {"documento estrangeiro com 14 dígitos",
         [](TNFSe &n) {
             // Fourteen digits alone would be a CNPJ, type 2. The foreign document filled in below
             // has to win, giving type 3.
             n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
             n.Tomador.IdentificacaoTomador.DocEstrangeiro = u"P-778"_s;
         },
         {u"<tpDocumento>3</tpDocumento><dsDocumentoEstrangeiro>P-778</dsDocumentoEstrangeiro>"_s}, {}},
        {"desconto zero", [](TNFSe &) {}, {u"<retencoes><vlCofins>0.00</vlCofins>"_s}, {u"<vlDesconto>"_s}},
        {"desconto de um centavo", [](TNFSe &n) { n.Servico.Valores.DescontoIncondicionado = *Decimal::parse(u"0.01"); },
         {u"</retencoes><vlDesconto>0.01</vlDesconto>"_s}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city per row, so a note changed by one row is not in the component of the next.
        Cidade c;
        TNFSe &n = c.nota(u"9"_s);
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_EQ(xml.count(u"<servico>"_s), k.linhas) << xml.toStdString();
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
    }
}

// Reads hand-written XML and checks what the reader works out for itself: the sum of the lines,
// the service code, the net amount and the cancelled state. It also checks that the kind of
// document is told by its elements.
TEST(ProvedorEquiplano, TheReaderSumsTheLinesAndTellsTheNoteByItsElements)
{
    const QString rpsDe = u"<nrRps>7</nrRps><nrEmissorRps>1</nrEmissorRps><tomador><documento><nrDocumento>123</nrDocumento>"
                          u"</documento><nmTomador>Ana</nmTomador><nrCidadeIbge>4127700</nrCidadeIbge></tomador>"_s;
    // Builds one service line. extra goes in before the amount and serves the row that needs
    // nrServico; the description carries the item number, so each line's text can be told apart.
    auto linha = [](const QString &item, const QString &sub, const QString &valor, const QString &extra = {}) {
        return u"<servico><nrServicoItem>"_s + item + u"</nrServicoItem><nrServicoSubItem>"_s + sub +
               u"</nrServicoSubItem>"_s + extra + u"<vlServico>"_s + valor + u"</vlServico><vlAliquota>2.00</vlAliquota>"
               u"<vlBaseCalculo>"_s + valor + u"</vlBaseCalculo><vlIssServico>1.00</vlIssServico>"
               u"<dsDiscriminacaoServico>L"_s + item + u";x</dsDiscriminacaoServico></servico>"_s;
    };
    struct Caso
    {
        const char *nome;
        QString xml;
        TtpXML tipo;
        // The order is note number, service code, service total, net amount. The rows show the
        // rules: 100 + 50 gives 150 although vlTotalRps says 999; item 0 with nrServico 701 gives
        // the code 00701; a net amount of zero or none is worked out, as 100 - 1 - 2 - 3 - 4 = 90;
        // a net amount that is filled in, such as 140, is kept.
        QString numero, item, servicos, liquido;
        // No status element is read: the presence of the cancelamento group is what makes a note
        // cancelled, so the rows without one expect normal.
        TStatusNFSe situacao = TStatusNFSe::snNormal;
    } casos[] = {
        {"duas linhas somam 150 qualquer que seja o total",
         u"<rps>"_s + rpsDe + u"<listaServicos>"_s + linha(u"7"_s, u"2"_s, u"100.00"_s) + linha(u"14"_s, u"1"_s, u"50.00"_s) +
             u"</listaServicos><vlTotalRps>999.00</vlTotalRps><vlLiquidoRps>140.00</vlLiquidoRps></rps>"_s,
         TtpXML::txmlRPS, {}, u"07.02"_s, u"150.00"_s, u"140.00"_s},
        {"código 00.00 com nrServico 701",
         u"<rps>"_s + rpsDe + u"<listaServicos>"_s + linha(u"0"_s, u"0"_s, u"80.00"_s, u"<nrServico>701</nrServico>"_s) +
             u"</listaServicos></rps>"_s,
         TtpXML::txmlRPS, {}, u"00701"_s, u"80.00"_s, u"80.00"_s},
        {"líquido zero vem das retenções e do desconto",
         u"<rps>"_s + rpsDe + u"<listaServicos>"_s + linha(u"7"_s, u"2"_s, u"100.00"_s) +
             u"</listaServicos><vlLiquidoRps>0.00</vlLiquidoRps><retencoes><vlPis>1.00</vlPis><vlIrrf>2.00</vlIrrf>"
             u"<vlIss>3.00</vlIss></retencoes><vlDesconto>4.00</vlDesconto></rps>"_s,
         TtpXML::txmlRPS, {}, u"07.02"_s, u"100.00"_s, u"90.00"_s},
        {"RPS com <nfse no texto",
         u"<rps>"_s + rpsDe + u"<listaServicos>"_s + linha(u"7"_s, u"2"_s, u"10.00"_s) +
             u"</listaServicos><dsImpostos>&lt;nfse listaNfs</dsImpostos></rps>"_s,
         TtpXML::txmlRPS, {}, u"07.02"_s, u"10.00"_s, u"10.00"_s},
        {"nota composta e cancelada",
         u"<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>300</nrNfse><cdAutenticacao>AB12</cdAutenticacao>"
         u"<dtEmissaoNfs>2026-12-30T11:00:00</dtEmissaoNfs><cancelamento><dtCancelamento>2026-12-31T09:00:00</dtCancelamento>"
         u"<dsCancelamento>Erro</dsCancelamento></cancelamento>"_s +
             rpsDe + u"<listaServicos>"_s + linha(u"14"_s, u"1"_s, u"60.00"_s) + u"</listaServicos></nfse></compNfse>"_s,
         TtpXML::txmlNFSe, u"300"_s, u"14.01"_s, u"60.00"_s, u"60.00"_s, TStatusNFSe::snCancelado},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TNFSe n;
        // An item left in the note beforehand. If the reader added to the list instead of
        // replacing it, this text would show up in the joined description.
        n.Servico.ItemServico.New().Descricao = u"antigo"_s;
        // The expected kind is part of the check. One RPS row has the escaped text "<nfse
        // listaNfs" inside a field, so a reader that searched the raw text instead of the elements
        // would take it for a note.
        ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(), k.xml, n, k.tipo));
        EXPECT_EQ(n.Numero, k.numero);
        EXPECT_EQ(n.IdentificacaoRps.Numero, u"7"_s);
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, u"123"_s);
        EXPECT_EQ(n.Servico.ItemListaServico, k.item);
        EXPECT_EQ(n.Servico.Valores.ValorServicos, *Decimal::parse(k.servicos));
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(k.liquido));
        EXPECT_EQ(n.SituacaoNfse, k.situacao);
        EXPECT_FALSE(n.Servico.Discriminacao.contains(u"antigo"_s)) << "the read lines replace the note's items";
        // The layout gives one amount per line and no quantity, so the unit value and the total
        // must be the same.
        for (const auto &i : n.Servico.ItemServico)
            EXPECT_EQ(i.ValorTotal, i.ValorUnitario);
    }
}

// The returned note read back field by field, as the city issued it and as it
// cancelled it, under either name of the taker's and provider's groups: a
// loaded note prints what the city issued.
TEST(ProvedorEquiplano, EveryFieldOfAReturnedNoteReadsBackCancelledAndNormal)
{
    const struct
    {
        const char *nome;
        bool cancelada;
        // The group names put into the XML below. The last row uses the long pair, and must read
        // to the same values as the short one.
        const char16_t *tomador, *prestador;
    } casos[] = {
        {"normal", false, u"tomador", u"prestador"},
        {"cancelada", true, u"tomador", u"prestador"},
        {"grupos com o nome longo", false, u"tomadorServico", u"prestadorServico"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString tomador = QStringView(k.tomador).toString(), prestador = QStringView(k.prestador).toString();
        // The call to arg belongs to the last literal only, so the cancellation text in the middle
        // is not searched for place markers. Both names are filled in by one call, and the "9%"
        // near the end stays as it is because no digit follows the percent sign.
        const QString xml =
            u"<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>300</nrNfse><cdAutenticacao>AB12</cdAutenticacao>"
            u"<dtEmissaoNfs>2026-12-30T11:00:00</dtEmissaoNfs>"_s +
            (k.cancelada ? u"<cancelamento><dtCancelamento>2026-12-31T09:00:00</dtCancelamento>"
                           u"<dsCancelamento>Serviço não prestado</dsCancelamento></cancelamento>"_s
                         : QString()) +
            u"<nrRps>7</nrRps><nrEmissorRps>3</nrEmissorRps><dtEmissaoRps>2026-12-29T08:00:00</dtEmissaoRps>"
            u"<tpTributacao>1</tpTributacao><isIssRetido>1</isIssRetido>"
            u"<%1><documento><nrDocumento>12345678909</nrDocumento><tpDocumento>1</tpDocumento></documento>"
            u"<nmTomador>Cliente Final</nmTomador><dsEmail>cliente@example.com</dsEmail>"
            u"<nrInscricaoEstadual>IE9</nrInscricaoEstadual><nrInscricaoMunicipal>IM9</nrInscricaoMunicipal>"
            u"<dsEndereco>Rua B</dsEndereco><nrEndereco>20</nrEndereco><dsComplemento>Sala 2</dsComplemento>"
            u"<nmBairro>Jardim</nmBairro><nrCidadeIbge>4127700</nrCidadeIbge><nmUf>PR</nmUf><nmPais>Brasil</nmPais>"
            u"<nrCep>85900001</nrCep><nrTelefone>4533334444</nrTelefone></%1>"
            u"<%2><nmPrestador>Serviços &amp; Cia</nmPrestador><nrDocumento>11222333000181</nrDocumento>"
            u"<nrInscricaoEstadual>IEP</nrInscricaoEstadual><nrInscricaoMunicipal>12345</nrInscricaoMunicipal>"
            u"<dsEndereco>Rua A</dsEndereco><nrEndereco>10</nrEndereco><dsComplemento>Loja</dsComplemento>"
            u"<nmBairro>Centro</nmBairro><nrCidadeIbge>4127700</nrCidadeIbge><nmUf>PR</nmUf><nmPais>Brasil</nmPais>"
            u"<nrCep>85900000</nrCep></%2>"
            u"<listaServicos><servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"
            u"<vlServico>100.00</vlServico><vlAliquota>2.00</vlAliquota><deducao><vlDeducao>5.00</vlDeducao>"
            u"<dsJustificativaDeducao>Material</dsJustificativaDeducao></deducao><vlBaseCalculo>95.00</vlBaseCalculo>"
            u"<vlIssServico>1.90</vlIssServico><dsDiscriminacaoServico>Conserto;de máquina</dsDiscriminacaoServico></servico>"
            u"<servico><nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem><vlServico>50.00</vlServico>"
            u"<vlAliquota>3.00</vlAliquota><vlBaseCalculo>50.00</vlBaseCalculo><vlIssServico>1.50</vlIssServico>"
            u"<dsDiscriminacaoServico>Obra</dsDiscriminacaoServico></servico></listaServicos>"
            u"<vlTotalRps>150.00</vlTotalRps><vlLiquidoRps>140.00</vlLiquidoRps>"
            u"<retencoes><vlCofins>3.00</vlCofins><vlCsll>1.00</vlCsll><vlInss>2.00</vlInss><vlIrrf>1.50</vlIrrf>"
            u"<vlPis>0.65</vlPis><vlIss>3.40</vlIss><vlAliquotaCofins>3.00</vlAliquotaCofins>"
            u"<vlAliquotaCsll>1.00</vlAliquotaCsll><vlAliquotaInss>11.00</vlAliquotaInss>"
            u"<vlAliquotaIrrf>1.50</vlAliquotaIrrf><vlAliquotaPis>0.65</vlAliquotaPis></retencoes>"
            u"<vlDesconto>4.00</vlDesconto><dsImpostos>Tributos 9%</dsImpostos></nfse></compNfse>"_s.arg(tomador, prestador);
        Cidade c;
        TNFSe n;
        ASSERT_TRUE(vx::test::LerComoTipo(*c.nfse.Provider(), xml, n, TtpXML::txmlNFSe));
        EXPECT_EQ(n.SituacaoNfse, k.cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal);
        const TDadosTomador &t = n.Tomador;
        const TDadosPrestador &p = n.Prestador;
        // Asserted, not merely expected, because the two references below would point at nothing
        // if a line were missing.
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        const auto &a = n.Servico.ItemServico.Items(0);
        const auto &b = n.Servico.ItemServico.Items(1);
        // Joins the parts with slashes so that one comparison covers the whole address. A field
        // that is missing or in the wrong place shows up as a gap or a swap in the text.
        auto endereco = [](const TEndereco &e) {
            return e.Endereco + u'/' + e.Numero + u'/' + e.Complemento + u'/' + e.Bairro + u'/' + e.CodigoMunicipio + u'/' +
                   e.UF + u'/' + e.xPais + u'/' + e.CEP;
        };
        // What was read, under the names that the expected table below repeats; a field added here
        // needs its counterpart there. For xItemListaServico only filled or empty is compared,
        // because the XML carries no such text and its wording is not what this test is about.
        const std::pair<const char *, QString> campos[] = {
            {"Numero", n.Numero},
            {"CodigoVerificacao", n.CodigoVerificacao},
            {"DataEmissao", n.DataEmissao.toString(Qt::ISODate)},
            {"Cancelamento", n.NfseCancelamento.DataHora.isValid() ? n.NfseCancelamento.DataHora.toString(Qt::ISODate) : QString()},
            {"MotivoCancelamento", n.MotivoCancelamento},
            {"Rps", n.IdentificacaoRps.Numero + u'/' + n.IdentificacaoRps.Serie},
            {"DataEmissaoRps", n.DataEmissaoRps.toString(Qt::ISODate)},
            {"NaturezaOperacao", NaturezaOperacaoToStr(n.NaturezaOperacao)},
            {"Tomador", t.RazaoSocial + u'/' + t.IdentificacaoTomador.CpfCnpj + u'/' + t.IdentificacaoTomador.InscricaoEstadual +
                            u'/' + t.IdentificacaoTomador.InscricaoMunicipal},
            {"Tomador.Contato", t.Contato.Email + u'/' + t.Contato.Telefone},
            {"Tomador.Endereco", endereco(t.Endereco)},
            {"Prestador", p.RazaoSocial + u'/' + p.IdentificacaoPrestador.CpfCnpj + u'/' +
                              p.IdentificacaoPrestador.InscricaoEstadual + u'/' + p.IdentificacaoPrestador.InscricaoMunicipal},
            {"Prestador.Endereco", endereco(p.Endereco)},
            {"Servico", n.Servico.ItemListaServico + u'/' + n.Servico.Discriminacao},
            {"Item1", a.ItemListaServico + u'/' + a.Descricao + u'/' + a.xJustDeducao},
            {"Item2", b.ItemListaServico + u'/' + b.Descricao},
            {"dsImpostos", n.Servico.Valores.dsImpostos},
            {"xItemListaServico", n.Servico.xItemListaServico.isEmpty() || a.xItemListaServico.isEmpty() ? u"vazio"_s : u"lido"_s},
        };
        // The service code of the note is the first line's, 14.01, while the second item keeps
        // 07.02. The note's description joins those of the lines with nothing between them, which
        // is why "máquinaObra" runs together.
        const std::pair<const char *, QString> esperados[] = {
            {"Numero", u"300"_s},
            {"CodigoVerificacao", u"AB12"_s},
            {"DataEmissao", u"2026-12-30T11:00:00"_s},
            {"Cancelamento", k.cancelada ? u"2026-12-31T09:00:00"_s : QString()},
            {"MotivoCancelamento", k.cancelada ? u"Serviço não prestado"_s : QString()},
            {"Rps", u"7/3"_s},
            {"DataEmissaoRps", u"2026-12-29T08:00:00"_s},
            {"NaturezaOperacao", u"1"_s},
            {"Tomador", u"Cliente Final/12345678909/IE9/IM9"_s},
            {"Tomador.Contato", u"cliente@example.com/4533334444"_s},
            {"Tomador.Endereco", u"Rua B/20/Sala 2/Jardim/4127700/PR/Brasil/85900001"_s},
            {"Prestador", u"Serviços & Cia/11222333000181/IEP/12345"_s},
            {"Prestador.Endereco", u"Rua A/10/Loja/Centro/4127700/PR/Brasil/85900000"_s},
            {"Servico", u"14.01/Conserto\r\nde máquinaObra"_s},
            {"Item1", u"14.01/Conserto\r\nde máquina/Material"_s},
            {"Item2", u"07.02/Obra"_s},
            {"dsImpostos", u"Tributos 9%"_s},
            {"xItemListaServico", u"lido"_s},
        };
        vx::test::ConferirCampos(campos, esperados);
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
        const TValores &v = n.Servico.Valores;
        // The totals follow from the two lines: 100 + 50 = 150, bases 95 + 50 = 145, ISS 1.90 +
        // 1.50 = 3.4. The rate is the first line's 2, not the second's 3. The federal withholdings
        // are 3 + 1 + 2 + 1.50 + 0.65 = 8.15, leaving out the ISS of 3.40. The note's total is 150
        // less the discount of 4, so 146, while the net amount of 140 is kept as the city sent it.
        const std::pair<Decimal, const char16_t *> valores[] = {
            {v.ValorServicos, u"150"},      {v.ValorLiquidoNfse, u"140"},  {v.BaseCalculo, u"145"},
            {v.ValorIss, u"3.4"},           {v.Aliquota, u"2"},            {v.ValorCofins, u"3"},
            {v.ValorCsll, u"1"},            {v.ValorInss, u"2"},           {v.ValorIr, u"1.5"},
            {v.ValorPis, u"0.65"},          {v.ValorIssRetido, u"3.4"},    {v.AliquotaCofins, u"3"},
            {v.AliquotaCsll, u"1"},         {v.AliquotaInss, u"11"},       {v.AliquotaIr, u"1.5"},
            {v.AliquotaPis, u"0.65"},       {v.RetencoesFederais, u"8.15"}, {v.DescontoIncondicionado, u"4"},
            {v.ValorTotalNotaFiscal, u"146"}, {a.ValorUnitario, u"100"},   {a.ValorDeducoes, u"5"},
            {a.BaseCalculo, u"95"},         {a.ValorISS, u"1.9"},          {a.ValorTotal, u"100"},
            {b.Aliquota, u"3"},             {b.ValorTotal, u"50"},
        };
        vx::test::ConferirValores(valores);
    }
}


TEST(ProvedorEquiplano, EverySignedMessageVerifiesAndAChangedByteFails)
{
    Cidade c;
    c.responder = respostaVazia;
    const QStringList casos = {
        u"Operacao=emitir\nRps=101,102,103\n"_s,
        u"Operacao=situacao\nProtocolo=77\n"_s,
        u"Operacao=consultar-lote\nLote=8\n"_s,
        u"Operacao=consultar-rps\nNumeroRps=101\n"_s,
        u"Operacao=consultar-numero\nNumero=300\n"_s,
        u"Operacao=cancelar\nNumero=300\nMotivo=Erro de digitação\n"_s,
    };
    for (const QString &k : casos)
        executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + k));
    // Each operation must have sent exactly one request. A refusal before sending would otherwise
    // leave that message out of the loop unnoticed.
    ASSERT_EQ(c.quantos(), casos.size());
    for (int i = 0; i < c.quantos(); ++i) {
        const QString mensagem = mensagemDo(c.pedidos.at(i).body);
        SCOPED_TRACE(mensagem.toStdString());
        vx::test::writeArtifact(u"nfse/equiplano"_s, u"assinado-%1.xml"_s.arg(i), mensagem.toUtf8());
        // The space after the name keeps SignatureValue and SignatureMethod out of the count. The
        // batch has three notes and still one signature, so the message is signed as a whole and
        // not note by note.
        EXPECT_EQ(mensagem.count(u"<Signature "_s), 1);
        EXPECT_EQ(teste::Xmlsec1Verifica(mensagem.toUtf8()), QString());
        QByteArray mudado = mensagem.toUtf8();
        // Finds the first digit of the CNPJ: six characters past the start of <cnpj>, or eight
        // past <nrCnpj> in messages that use that name.
        const qsizetype k = mudado.indexOf("<cnpj>") >= 0 ? mudado.indexOf("<cnpj>") + 6 : mudado.indexOf("<nrCnpj>") + 8;
        // With neither element present the search gives -1, so k is 7 and stops here before a
        // wrong byte is changed.
        ASSERT_GT(k, 8);
        // One digit is swapped for another, so the message stays well formed and keeps its length.
        // The failure then has to come from the signature and not from the parser.
        mudado[k] = mudado[k] == '1' ? '2' : '1';
        EXPECT_NE(teste::Xmlsec1Verifica(mudado), QString()) << "one changed byte must break the signature";
    }
}

TEST(ProvedorEquiplano, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso : teste::RecusaSemEnvio
    {
        // Rows that stop at the code keep entity 23. The trailing {} in the last three replaces it
        // with an empty text, and the city is then built without its Params line.
        QString entidade = u"23"_s;
    } casos[] = {
        {"lote sem número", u"Operacao=emitir\nLote=\n"_s, u"X111"_s},
        {"impostos com 501 caracteres", u"Operacao=emitir\nDsImpostos=501\n"_s, u"X142"_s},
        {"envio unitário", u"Operacao=emitir\nModo=unitario\n"_s, u"X001"_s},
        {"envio síncrono", u"Operacao=emitir\nModo=sincrono\n"_s, u"X001"_s},
        {"situação sem protocolo nem lote", u"Operacao=situacao\n"_s, u"X101"_s},
        {"lote sem protocolo nem número", u"Operacao=consultar-lote\n"_s, u"X101"_s},
        {"RPS sem número", u"Operacao=consultar-rps\n"_s, u"X102"_s},
        {"nota sem número", u"Operacao=consultar-numero\n"_s, u"X108"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=300\n"_s, u"X110"_s},
        {"cidade sem entidade: envio", u"Operacao=emitir\n"_s, u"X140"_s, {}},
        {"cidade sem entidade: cancelamento", u"Operacao=cancelar\nNumero=300\nMotivo=m\n"_s, u"X140"_s, {}},
        {"cidade sem entidade: situação", u"Operacao=situacao\nProtocolo=1\n"_s, u"X140"_s, {}},
    };
    // The helper builds the city through the first function, one per row, so the entity of the row
    // has to be passed on there; executar then runs the case on it.
    teste::EsperarRecusasSemEnvio(casos, [](const Caso &k) { return std::make_unique<Cidade>(k.entidade); }, executar);
    Cidade c;
    const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=situacao\n"_s));
    // With neither protocol nor batch, both gaps are reported by the one call, and in this order.
    EXPECT_EQ(teste::CodigosDe(r).join(u','), u"X101,X111"_s);
    // The city without its entity is told how to settle it.
    Cidade semEntidade{QString()};
    const TNFSeWebserviceResponse &e = executar(semEntidade, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-rps\nNumeroRps=1\n"_s));
    // Must stop the test on a mismatch, since the lines below take the first error and an empty
    // list has none.
    ASSERT_EQ(teste::CodigosDe(e).join(u','), u"X140"_s);
    EXPECT_TRUE(e.Erros.first().Descricao.contains(u"Params=CodigoCidade:"_s)) << e.Erros.first().Descricao.toStdString();
    EXPECT_TRUE(e.Erros.first().Descricao.contains(u"cidades-nfse.ini"_s)) << e.Erros.first().Descricao.toStdString();
}

// Installs a schema for the cancellation message and runs the same valid cancellation twice. Only
// the root element the schema declares differs, so the outcome rests on the validation alone: the
// message goes out, or it is refused with X800 and no request.
TEST(ProvedorEquiplano, AnInstalledSchemaChecksTheMessageBeforeSending)
{
    // Writes a schema that accepts any content under one root of the given name; skip tells the
    // validator not to look for declarations of the children. The file is closed when the function
    // ends, so it is complete before the operation reads it. The assertion inside leaves this
    // function only, not the whole test.
    auto gravar = [](QTemporaryDir &schemas, const QByteArray &raiz) {
        QFile f(schemas.filePath(u"esCancelarNfseEnvio_v01.xsd"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + kNs.toUtf8() +
                "\" elementFormDefault=\"unqualified\"><xs:element name=\"" + raiz +
                "\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
                "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    };
    struct Caso
    {
        const char *nome;
        QByteArray raiz;
        QString erros;
        int pedidos;
    } casos[] = {
        {"a mensagem passa", "esCancelarNfseEnvio", u""_s, 1},
        {"a mensagem não passa", "outroElemento", u"X800"_s, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A folder per case: the validator keeps what it compiled by file.
        QTemporaryDir schemas;
        gravar(schemas, k.raiz);
        Cidade c;
        // Has to be set before the operation runs, since the message is checked on its way out.
        c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
        c.responder = respostaVazia;
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=300\nMotivo=m\n"_s));
        EXPECT_EQ(teste::CodigosDe(r).join(u','), k.erros);
        EXPECT_EQ(c.quantos(), k.pedidos);
        // The length is checked first so that a missing error fails the comparison above instead
        // of crashing here.
        if (k.pedidos == 0 && !r.Erros.isEmpty())
            EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro de Validação: "_s));
    }
}

// The same valid cancellation is answered with one broken reply after another, from the transport
// up to the city's own error list. An empty return has its own code, X201; other replies that
// cannot be read give X999; errors listed by the city keep the city's codes.
TEST(ProvedorEquiplano, ReplyFaultsNeverReadAsSuccess)
{
    const vx::test::FalhaComCodigo casos[] = {
        {"corpo vazio", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "<x/>", .delayMs = 30000}, u"X999"_s},
        {"falha SOAP com 200",
         vx::test::StandInResponse::bytes("text/xml", "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                                      "<soapenv:Body><soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                                      "<faultstring>Entidade inválida</faultstring></soapenv:Fault></soapenv:Body>"
                                                      "</soapenv:Envelope>"),
         u"X999"_s},
        {"return vazio", vx::test::StandInResponse::bytes("text/xml", soap(u"esCancelarNfse"_s, "")), u"X201"_s},
        {"return sem XML", vx::test::StandInResponse::bytes("text/xml", soap(u"esCancelarNfse"_s, "Acesso negado")), u"X999"_s},
        {"return sem o elemento", vx::test::StandInResponse::bytes("text/xml", soap(u"esCancelarNfse"_s, "<outro/>")), u"X999"_s},
        {"erros em ordem",
         vx::test::StandInResponse::bytes("text/xml", soap(u"esCancelarNfse"_s,
                                                           "<esCancelarNfseResposta><mensagemRetorno><listaErros><erro><cdMensagem>E1"
                                                           "</cdMensagem><dsMensagem>Nota j&#225; cancelada</dsMensagem></erro><erro>"
                                                           "<cdMensagem>E2</cdMensagem><dsMensagem>Outro</dsMensagem></erro>"
                                                           "</listaErros></mensagemRetorno></esCancelarNfseResposta>")),
         u"E1"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // Set as the fixed reply for this row, with no look at the request. The operation is the
        // same in all rows, so the reply names can be written out in the table.
        c.resposta = k.resposta;
        // The late reply is given up before it comes, yet with time for the
        // request to go out on a loaded machine.
        if (k.resposta.delayMs > 0) {
            // Two seconds against a reply held back for thirty. The limit is set on the
            // configuration and on the connection object alike; the other rows keep the default.
            c.nfse.Configuracoes().WebServices().setTimeOut(2000);
            c.ssl.setTimeOut(2000);
        }
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=300\nMotivo=m\n"_s));
        // The number of requests is handed over too, because these failures come after sending,
        // unlike the refusals of BadInputStopsBeforeAnythingIsSent.
        teste::EsperarFalhaDaResposta(r, k.codigo, c.quantos());
        // The table names only the first code. This row also proves that the second error is kept
        // and that the order of the reply is kept with it.
        if (k.codigo == u"E1"_s)
            EXPECT_EQ(teste::CodigosDe(r).join(u','), u"E1,E2"_s);
    }
}

// Runs one case folder from end to end: builds the reply from resposta.xml, executes the case,
// compares the values read with the expected section, and then examines the request that was sent.
TEST_P(CasosEquiplano, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    Cidade c;
    // The expected SOAPAction serves twice: here, without its prefix, to name the reply element,
    // and further down to check the header that was really sent.
    const QString operacao = caso.value(esperado, u"SOAPAction"_s).remove(u"urn:"_s);
    // Trimmed because the file ends in a line break, which would otherwise end up inside the
    // escaped message.
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8",
                                                  soap(operacao, vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed()));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    // The cast gives null when the case ran another operation. The values that exist only in that
    // kind of response are then compared as empty, so one list serves all the cases.
    const auto *rps = dynamic_cast<const TNFSeConsultaNFSeporRpsResponse *>(&r);
    const auto *cancelamento = dynamic_cast<const TNFSeCancelaNFSeResponse *>(&r);
    vx::test::ConferirValoresDoCaso(caso, {{u"Protocolo"_s, r.Protocolo}, {u"NumeroLote"_s, r.NumeroLote},
                                           {u"Situacao"_s, r.Situacao}, {u"DescSituacao"_s, r.DescSituacao},
                                           {u"NumeroNota"_s, r.NumeroNota}, {u"Data"_s, r.Data.toString(Qt::ISODate)},
                                           {u"Resumos"_s, QString::number(r.Resumos.size())},
                                           {u"Cancelamento"_s, rps ? rps->Cancelamento.Motivo : QString()},
                                           {u"SucessoDoCancelamento"_s, cancelamento ? cancelamento->RetCancelamento.Sucesso : QString()}});
    // Turns each note into one text: the RPS and note numbers, then the service total with two
    // places. Notes that got no XML from the reply skip the xmllint check, since an empty text is
    // not a document.
    vx::test::ConferirNotasDoCaso(caso, c.nfse, [](const TNotaFiscal &n) {
        if (!n.XmlNfse().isEmpty())
            EXPECT_EQ(teste::Xmllint(n.XmlNfse().toUtf8()), QString()) << n.XmlNfse().toStdString();
        return vx::test::RpsENotaLida(n) + u":"_s + n.NFSe().Servico.Valores.ValorServicos.toString(2);
    });
    // Asserted before the first request is taken, because there may be none to take when the
    // operation was refused.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), u"/ws/enfs"_s);
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
    // The version travels beside the message in the envelope and not inside it, so the golden
    // file, which holds the inner message only, would not notice a change here.
    EXPECT_TRUE(pedido.body.contains("<ser:nrVersaoXml>1</ser:nrVersaoXml>")) << pedido.body.toStdString();
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    const QString mensagem = mensagemDo(pedido.body);
    EXPECT_EQ(teste::Xmllint(mensagem.toUtf8()), QString()) << mensagem.toStdString();
    // Verified on the full message, since the golden comparison below works on a copy with the
    // signatures emptied and would not notice a bad one.
    EXPECT_EQ(teste::Xmlsec1Verifica(mensagem.toUtf8()), QString());
    vx::test::writeArtifact(u"nfse/equiplano"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // With the signatures emptied, the golden file does not depend on the key or on the signature
    // values. The added line break matches a text file that ends in one.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, teste::AssinaturasVazias(mensagem).toUtf8() + "\n");
}

// One test per folder found under kRaiz, named after the folder. A new case therefore needs only
// its files and no change here.
INSTANTIATE_TEST_SUITE_P(Equiplano, CasosEquiplano, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)),
                         vx::test::NomeDoTesteDoCaso());

// RLZ in its three forms: the factory's choice by version and API setting;
// the own "nota" layout (its field table and alerts, the escaped RPC
// operations, the replies' messages, the month query) against a stand-in
// of the city on 127.0.0.1 from tests/fiscal/nfse/providers/data/rlz/<case>/; the
// batch query of its ABRASF 2.03 form; and its API form against the
// national API stand-in.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ100.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZAPIPropria.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"
#include "tests/support/nfse/NacionalStandIn.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The ampersand is deliberate: it makes every layer of escaping visible. The setting holds it raw,
// the message carries "&amp;", and the SOAP body, which holds the message as text, carries
// "&amp;amp;". The check on saved copies looks for all three forms.
const QString kChave = u"chave-rlz-&-9f3"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/rlz"_s;
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// The parse result is dereferenced unchecked, so the text must be a valid number. Going through
// text rather than a double keeps amounts such as 4.5 exact.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// A city of RLZ at `versao` (empty: none in the table) on the stand-in,
// with the city table's further keys in `extras`.
struct Cidade : teste::CidadePropria
{
    explicit Cidade(const QString &versao = {}, const QString &extras = {})
        : CidadePropria(
              [&](const QString &base) {
                  // The section number must equal the city code passed to the base constructor
                  // below. The name and the state are also relied on by the reading test, which
                  // expects "Cidade RLZ" and "MT" for a taker whose city is 9990013.
                  QString c = u"[9990013]\nNome=Cidade RLZ\nUF=MT\nProvedor=RLZ\n"_s;
                  if (!versao.isEmpty())
                      c += u"Versao="_s + versao + u'\n';
                  // Both environments point at the same address. `extras` is joined after the
                  // substitution, so a percent sign in it is left alone, and it lands in the same
                  // section; each key in it needs its own line end.
                  c += u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(base) + extras;
                  return c;
              },
              9990013, false)
    {
        nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-6"_s;
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChave);
        nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
    }
    // Each call adds another note to the component's list and returns a reference into it, so a
    // test can alter the note before it is written or sent. The values agree with one another (2 x
    // 150 = 300), and several are punctuated so that the digits-only output can be told from a
    // plain copy: "12.345-6" must come out as 123456, while the CEP keeps its hyphen.
    TNFSe &nota(const QString &numero = u"15"_s)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissao = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        n.Vencimento = QDateTime(QDate(2024, 4, 15), QTime(0, 0));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12.345-6"_s;
        n.Prestador.Endereco.CEP = u"78000-000"_s;
        n.OptanteSimplesNacional = TnfseSimNao::snSim;
        n.OutrasInformacoes = u"Obra & reforma"_s;
        TValores &v = n.Servico.Valores;
        v.ValorPis = dec("1.5");
        v.ValorCsll = dec("1");
        v.ValorCofins = dec("4.5");
        // A tax set to zero is still expected in the message, as <irff>0.00</irff>, whereas the
        // inss, which is not set here, is expected to be absent.
        v.ValorIr = dec("0");
        // The note's rate and the item's rate below are both 5 but are written differently: 5.0000
        // in the head of the note and 5.00 inside the service.
        v.Aliquota = dec("5");
        TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
        i.Quantidade = dec("2");
        i.Descricao = u"Manutenção <preventiva> & ajuste"_s;
        i.ValorUnitario = dec("150");
        i.ItemListaServico = u"07.02"_s;
        i.Aliquota = dec("5");
        i.ValorTotal = dec("300");
        n.Tomador.RazaoSocial = u"Cliente & Filhos"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"11.222.333/0001-81"_s;
        n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
        n.Tomador.Endereco.Numero = u"100"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CEP = u"78000-100"_s;
        n.Tomador.Endereco.xMunicipio = u"Cuiabá"_s;
        n.Tomador.Endereco.UF = u"MT"_s;
        n.Tomador.Contato.DDD = u"65"_s;
        // Without the hyphen this is eight digits, 33221100, exactly the limit of the "fone"
        // field, so the unchanged note raises no alert.
        n.Tomador.Contato.Telefone = u"3322-1100"_s;
        return n;
    }
    // The SOAP reply of the system: `interno` escaped as the text of "return".
    void responder(const QByteArray &operacao, const QByteArray &interno)
    {
        // Must be set before the operation runs. Since the whole inner document is escaped, its
        // "<nota>" travels as "&lt;nota&gt;" and an "&amp;" already in it as "&amp;amp;"; the
        // client has to undo one layer before it can parse the document.
        resposta = vx::test::StandInResponse::bytes(
            "text/xml; charset=utf-8",
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
            "<ns1:" + operacao + "Response xmlns:ns1=\"urn:server.issqn\"><return>"
                + QString::fromUtf8(interno).toHtmlEscaped().toUtf8() + "</return></ns1:" + operacao
                + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    }
    // The query of the notes of the month of `dia`.
    void consultarMes(const QDate &dia)
    {
        TNFSeConsultaNFSeResponse &r = nfse.WebService().ConsultaNFSe;
        r.Clear();
        // The parameters are replaced by a fresh set as well, so that nothing from an earlier
        // query stays in this one.
        r.InfConsultaNFSe = TInfConsultaNFSe();
        r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
        r.InfConsultaNFSe.DataInicial = QDateTime(dia, QTime(0, 0));
        // Both ends of the period are the same midnight. The query type is by number, yet no
        // number is given: what this layout needs is the date, and a query by number alone is
        // refused with X108.
        r.InfConsultaNFSe.DataFinal = r.InfConsultaNFSe.DataInicial;
        nfse.ConsultarNFSe();
    }
    // The provider must be set before this is called. A failed generation is recorded without
    // stopping the test, so the text returned may then be incomplete.
    QString gerar(const TNFSe &n, QStringList *alertas = nullptr)
    {
        QString xml, a;
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, a));
        // Splitting an empty string would give a list with one empty entry; skipping the empty
        // parts makes "no alert" an empty list, which is what the callers test for.
        if (alertas)
            *alertas = a.split(u'\n', Qt::SkipEmptyParts);
        return xml;
    }
};

// Every file under `pasta`, read whole.
QByteArray tudoSalvo(const QString &pasta)
{
    // The files are joined with no separator and in whatever order the iterator gives, so the
    // result serves to look for a text and not to compare contents.
    QByteArray t;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        t += vx::test::readFile(it.next());
    return t;
}

// The parameter is the name of a case folder under `kRaiz`, not its full path.
class CasosRLZ : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorRLZ, TheFactoryPicksTheFormByTheApiSettingThenTheVersion)
{
    struct Caso
    {
        const char *nome;
        QString versao, extras;
        // Judges the provider obtained, null included. The `typeid` checks demand the own-layout
        // class itself, where a `dynamic_cast` would also accept a class derived from it; they
        // test the pointer first because `typeid` on a dereferenced null pointer throws.
        std::function<bool(TVIVoNFSeXProvider *)> eDaClasse;
    } casos[] = {
        {"APIPropria com 2.03", u"2.03"_s, u"Params=APIPropria:1\n"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderRLZAPIPropria *>(p) != nullptr; }},
        {"APIPropria sem versão", {}, u"Params=APIPropria:1\n"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderRLZAPIPropria *>(p) != nullptr; }},
        {"sem versão: leiaute próprio", {}, {},
         [](TVIVoNFSeXProvider *p) { return p && typeid(*p) == typeid(TVIVoNFSeProviderRLZ); }},
        {"1.00", u"1.00"_s, {}, [](TVIVoNFSeXProvider *p) { return p && typeid(*p) == typeid(TVIVoNFSeProviderRLZ); }},
        {"2.00: nenhum", u"2.00"_s, {}, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
        {"2.03", u"2.03"_s, {}, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderRLZ203 *>(p) != nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A version without a provider may show up as a null provider or as an exception. The
        // handler treats the exception as null, so "2.00" passes either way, while any other case
        // that throws fails and prints the reason.
        try {
            Cidade c(k.versao, k.extras);
            c.nfse.SetProvider();
            EXPECT_TRUE(k.eDaClasse(c.nfse.Provider()));
        } catch (const std::exception &e) {
            EXPECT_TRUE(k.eDaClasse(nullptr)) << e.what();
        }
    }
    Cidade c;
    c.nfse.SetProvider();
    const auto &s = c.nfse.Provider()->ConfigGeral().ServicosDisponibilizados;
    EXPECT_TRUE(s.EnviarUnitario && s.ConsultarNfse);
    // The four flags are joined by "or", so a single one being on fails the check: the own layout
    // offers only the single emission and the query of notes among the services tested here.
    EXPECT_FALSE(s.EnviarLoteAssincrono || s.ConsultarLote || s.CancelarNfse || s.ConsultarRps);
    // This mark is what the reading test relies on when "Linha 1|Linha 2" becomes two lines.
    EXPECT_EQ(c.nfse.Provider()->ConfigGeral().QuebradeLinha, u"|"_s);
}

TEST(ProvedorRLZ, TheNotaFollowsItsFieldTableAndTellsWhatExceedsIt)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> mudar;
        // Most passages span several neighbouring elements, so they fix the order of the fields
        // and the absence of anything between them, not just the values.
        QStringList contem, naoContem;
        QString alerta; // a text one of the alerts holds; empty: no alert
    } casos[] = {
        {"completa", [](TNFSe &) {},
         {u"<nota><cpfcnpj>"_s, u"<inscricao>123456</inscricao><chave>chave-rlz-&amp;-9f3</chave><cep>78000-000</cep>"
                                u"<data>2024-03-15</data><modelo>Eletronica</modelo><serie>A</serie>"
                                u"<vencimento>2024-04-15</vencimento><pis>1.50</pis><csll>1.00</csll>"
                                u"<cofins>4.50</cofins><irff>0.00</irff><situacao>Emitida</situacao>"
                                u"<optante>Sim</optante><aliquota>5.0000</aliquota><texto>Obra &amp; reforma</texto>"_s,
          u"<servico><quantidade>2.00</quantidade><atividade>Manutenção &lt;preventiva&gt; &amp; ajuste</atividade>"
          u"<valor>150.00</valor><deducao>0.00</deducao><codigoservico>07.02</codigoservico><aliquota>5.00</aliquota>"
          u"<total>300.00</total></servico>"_s,
          u"<cidade>Cuiabá</cidade><uf>MT</uf><nome>Cliente &amp; Filhos</nome><cpfcnpj>11222333000181</cpfcnpj>"
          u"<ddd>65</ddd><fone>33221100</fone></tomador></nota>"_s},
         {u"<inss>"_s, u"<rgie>"_s, u"<email>"_s},
         {}},
        {"não optante, sem texto nem alíquota",
         [](TNFSe &n) {
             // With these three changes the optional elements must vanish rather than come out
             // empty: "optante" is followed directly by "servicos". The forbidden text is
             // "<aliquota>0" and not "<aliquota>", because the service still writes its own rate
             // of 5.00.
             n.OptanteSimplesNacional = TnfseSimNao::snNao;
             n.OutrasInformacoes.clear();
             n.Servico.Valores.Aliquota = Decimal();
         },
         {u"<optante>Nao</optante><servicos>"_s},
         {u"<texto>"_s, u"<aliquota>0"_s},
         {}},
        // Ten digits are written whole; the limit of 8 is an alert.
        {"telefone de dez dígitos", [](TNFSe &n) { n.Tomador.Contato.Telefone = u"(65) 3322-1100"_s; },
         {u"<fone>6533221100</fone>"_s}, {}, u"fone"_s},
        {"onze serviços",
         [](TNFSe &n) {
             // The note already has one service, so ten copies bring it to eleven, one above the
             // limit.
             for (int i = 0; i < 10; ++i)
                 n.Servico.ItemServico.New() = n.Servico.ItemServico.Items(0);
         },
         {}, {}, u"Máximo 10"_s},
        {"tomador sem nome", [](TNFSe &n) { n.Tomador.RazaoSocial.clear(); }, {u"<nome></nome>"_s}, {},
         u"Nenhum valor informado"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.nfse.SetProvider();
        TNFSe &n = c.nota();
        k.mudar(n);
        QStringList alertas;
        const QString xml = c.gerar(n, &alertas);
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
        if (k.alerta.isEmpty()) {
            EXPECT_TRUE(alertas.isEmpty()) << alertas.join(u'\n').toStdString();
        } else {
            // Counts only the alerts that hold the expected text, so the field must be reported
            // once and not repeated; other alerts would not fail this line.
            EXPECT_EQ(alertas.filter(k.alerta).size(), 1) << alertas.join(u'\n').toStdString();
        }
        // Exceeding the limit only raises the alert: all eleven services are still written, none
        // is cut off.
        if (QString::fromLatin1(k.nome) == u"onze serviços"_s)
            EXPECT_EQ(xml.count(u"<servico>"_s), 11);
        // What the writer wrote reads back into the same fields.
        TNFSe lida;
        // Starts at the opposite of the expected value, so the check below cannot pass unless the
        // reader sets it.
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lida, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlRPS);
        // An empty name does not come back empty: the reader puts a fixed text in its place, so
        // this case is the one exception to the field-by-field round trip.
        EXPECT_EQ(lida.Tomador.RazaoSocial, n.Tomador.RazaoSocial.isEmpty() ? u"Tomador Não Identificado"_s
                                                                            : n.Tomador.RazaoSocial);
        EXPECT_EQ(lida.Servico.ItemServico.Count(), n.Servico.ItemServico.Count());
        EXPECT_EQ(lida.Servico.ItemServico.Items(0).Descricao, n.Servico.ItemServico.Items(0).Descricao);
        EXPECT_EQ(lida.OptanteSimplesNacional, n.OptanteSimplesNacional);
        // Only the day is compared. The layout carries <data>2024-03-15</data>, so the 10:00 of
        // the original note does not survive the trip.
        EXPECT_EQ(lida.DataEmissao.date(), n.DataEmissao.date());
        EXPECT_EQ(lida.Servico.Valores.ValorCofins, n.Servico.Valores.ValorCofins);
    }
}

TEST(ProvedorRLZ, AReturnedNoteIsReadAsTheSystemWritesIt)
{
    Cidade c;
    c.nfse.SetProvider();
    struct Caso
    {
        const char *nome;
        QString xml;
        // The state the note has before reading and the one expected after. Starting as cancelled
        // gives both cases meaning: "Emitida" has to turn it to normal, and "Cancelada" has to
        // leave it untouched.
        TStatusNFSe antes, depois;
        TnfseSimNao optanteAntes, optante;
    } casos[] = {
        {"emitida, link escapado duas vezes",
         u"<nota><numero>7001</numero><data>2024-03-15</data><serie>A</serie><optantesimples>1</optantesimples>"
         u"<codigoverificacao>AB12</codigoverificacao><situacao>Emitida</situacao>"
         u"<url>https://rlz.example/nota?n=7001&amp;amp;c=AB12</url><servicos><servico><quantidade>2.000000</quantidade>"
         u"<atividade>Linha 1|Linha 2</atividade><valor>150.00</valor><deducao>0.00</deducao>"
         u"<codigoservico>07.02</codigoservico><aliquota>5.00</aliquota><inss>0</inss><total>300.00</total></servico>"
         u"</servicos><prestador><nome>Prestadora &amp; Cia</nome><cidade>5103403</cidade><uf>MT</uf>"
         u"<cpfcnpj>11222333000181</cpfcnpj></prestador><tomador><nome>Cliente</nome><cidade>9990013</cidade></tomador>"
         u"</nota>"_s,
         TStatusNFSe::snCancelado, TStatusNFSe::snNormal, TnfseSimNao::snNao, TnfseSimNao::snSim},
        // Another situation leaves the note's as it was; an unknown Simples flag too.
        {"cancelada", u"<nota><numero>7002</numero><situacao>Cancelada</situacao><optantesimples>x</optantesimples></nota>"_s,
         TStatusNFSe::snCancelado, TStatusNFSe::snCancelado, TnfseSimNao::snNao, TnfseSimNao::snNao},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe n;
        n.SituacaoNfse = k.antes;
        n.OptanteSimplesNacional = k.optanteAntes;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(k.xml, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.SituacaoNfse, k.depois);
        EXPECT_EQ(n.OptanteSimplesNacional, k.optante);
        // The remaining fields are present only in the first reply; the second has just a number,
        // a situation and an invalid flag.
        if (n.Numero == u"7001"_s) {
            // The reply holds "&amp;amp;": parsing the XML turns it into "&amp;", and a second
            // decoding of the link gives the plain "&" expected here.
            EXPECT_EQ(n.Link, u"https://rlz.example/nota?n=7001&c=AB12"_s);
            EXPECT_EQ(n.CodigoVerificacao, u"AB12"_s);
            EXPECT_EQ(n.DataEmissao.date(), QDate(2024, 3, 15));
            ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
            EXPECT_EQ(n.Servico.ItemServico.Items(0).Descricao, u"Linha 1\r\nLinha 2"_s);
            EXPECT_EQ(n.Servico.ItemServico.Items(0).Quantidade, dec("2"));
            EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, dec("300"));
            EXPECT_EQ(n.Prestador.RazaoSocial, u"Prestadora & Cia"_s);
            // The reply's "cidade" is a numeric code here, so it is read as the municipality code;
            // for the taker the same element also leads to the name and state in the city table.
            EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, u"5103403"_s);
            EXPECT_EQ(n.Prestador.Endereco.UF, u"MT"_s);
            EXPECT_EQ(n.Tomador.Endereco.UF, u"MT"_s) << "the city table gives the state the reply leaves out";
            EXPECT_EQ(n.Tomador.Endereco.xMunicipio, u"Cidade RLZ"_s);
        }
    }
    // A null text and one of blanks alone are both refused with an exception instead of yielding
    // an empty note.
    for (const QString &ruim : {QString(), u"   "_s}) {
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        EXPECT_THROW(c.nfse.Provider()->LerXML(ruim, n, tipo, tratado), std::exception);
    }
}

TEST(ProvedorRLZ, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        std::function<void(Cidade &)> preparar;
        // Returns a reference to a response held by the component inside the `Cidade`, so the city
        // must outlive the checks made on it.
        std::function<const TNFSeWebserviceResponse &(Cidade &)> operar;
        QString codigo;
    } casos[] = {
        {"envio sem nota", [](Cidade &) {},
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         u"X002"_s},
        {"envio sem a chave de acesso",
         [](Cidade &c) {
             // A note is added first so that the missing key is the only thing wrong; without it
             // the refusal would be the X002 of the case above.
             c.nota();
             c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(u"  "_s);
         },
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
             return c.nfse.WebService().Emite;
         },
         u"X124"_s},
        {"consulta sem data", [](Cidade &) {},
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorNumero(u"7001"_s);
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"X108"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        k.preparar(c);
        const TNFSeWebserviceResponse &r = k.operar(c);
        EXPECT_FALSE(r.Sucesso);
        // The whole list is compared, so the operation must stop with this one error and pile up
        // no others.
        EXPECT_EQ(teste::CodigosDe(r), QStringList{k.codigo});
        EXPECT_FALSE(r.Erros.value(0).Descricao.isEmpty());
        EXPECT_EQ(c.quantos(), 0);
    }
}

TEST_P(CasosRLZ, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    const QString op = caso.value(u"Caso"_s, u"Operacao"_s);
    Cidade c;
    // Needed by the search for the key at the end: with nothing saved there would be no copies to
    // examine.
    c.nfse.Configuracoes().Geral().Salvar = true;
    // The reply is prepared before the operation that consumes it. Trimming removes the line end
    // of the file, which would otherwise become part of the escaped text.
    c.responder(op == u"emitir"_s ? "gravaNotaXML" : "listarNotasXML",
                vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed());
    const TNFSeWebserviceResponse *r = nullptr;
    if (op == u"emitir"_s) {
        c.nota();
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
        r = &c.nfse.WebService().Emite;
    } else {
        c.consultarMes(QDate::fromString(caso.value(u"Caso"_s, u"Data"_s), Qt::ISODate));
        r = &c.nfse.WebService().ConsultaNFSe;
    }
    vx::test::ConferirSucessoEErros(*r, caso);
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroNota"_s, r->NumeroNota}, {u"CodigoVerificacao"_s, r->CodigoVerificacao},
                                           {u"Protocolo"_s, r->Protocolo}, {u"Link"_s, r->Link}, {u"Situacao"_s, r->Situacao},
                                           {u"Mensagem"_s, r->Erros.value(0).Descricao}});
    vx::test::ConferirNotasDoCaso(caso, c.nfse, vx::test::RpsENota);
    // Stops the test here if nothing was sent, since `first()` below needs a non-empty list.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    // The quotes around the header value are dropped before comparing, so the case file holds the
    // bare action.
    EXPECT_EQ(pedido.header("SOAPAction").replace('"', ""), caso.value(esperado, u"Acao"_s).toUtf8());
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    // The message goes escaped, once, as the text of "params".
    const QString params = vx::test::TextoDoElemento(QString::fromUtf8(pedido.body), u"params"_s);
    EXPECT_EQ(params, r->ArquivoEnvio);
    EXPECT_EQ(teste::Xmllint(params.toUtf8()), QString()) << params.toStdString();
    EXPECT_TRUE(params.contains(u"<chave>chave-rlz-&amp;-9f3</chave>"_s)) << params.toStdString();
    vx::test::writeArtifact(u"nfse/rlz"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The body is sent without a closing line end while the stored file has one, hence the one
    // added here.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, pedido.body + "\n");
    // The key is a secret: no saved copy holds it in the clear.
    const QByteArray salvo = tudoSalvo(c.salvos.path());
    // Guards the loop below: with no saved file at all, not finding the key would prove nothing.
    EXPECT_FALSE(salvo.isEmpty());
    for (const QByteArray &forma : {kChave.toUtf8(), QByteArray("chave-rlz-&amp;-9f3"), QByteArray("chave-rlz-&amp;amp;-9f3")})
        EXPECT_FALSE(salvo.contains(forma)) << forma.toStdString();
}

// Each folder under `kRaiz` becomes one test, so a new case needs no code: its case file gives the
// operation and the expected values, resposta.xml the reply, and pedido.xml the request it is
// compared with.
INSTANTIATE_TEST_SUITE_P(RLZ, CasosRLZ, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)), vx::test::NomeDoTesteDoCaso());

namespace {

// The SOAP reply of an ABRASF 2.0x service: `interno` escaped in outputXML.
QByteArray respostaAbrasf(const QByteArray &interno)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<nfse:ConsultarLoteRpsResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>"
           + QString::fromUtf8(interno).toHtmlEscaped().toUtf8()
           + "</outputXML></nfse:ConsultarLoteRpsResponse></soap:Body></soap:Envelope>";
}

QByteArray loteProcessado()
{
    // The RPS identification (15, series A, type 1) is that of the note made by `nota()`. This is
    // how the reply's number 7001 reaches the note already in the list: "15:7001" expects one
    // entry, not a second note beside it.
    return "<ConsultarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
           + "\"><Situacao>4</Situacao><ListaNfse><CompNfse><Nfse versao=\"2.03\"><InfNfse Id=\"nfse7001\">"
             "<Numero>7001</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
             "<DataEmissao>2026-12-30T10:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
             "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
             "</IdentificacaoRps><DataEmissao>2026-12-30</DataEmissao><Status>1</Status></Rps>"
             "<Competencia>2026-12-30</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
             "</InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>";
}

} // namespace

TEST(ProvedorRLZ, The203FormQueriesABatchByItsProtocol)
{
    struct Caso
    {
        const char *nome;
        // The "&" in the first protocol checks the escaping: it must still be there, once, when
        // the protocol is read back out of the message sent.
        QString protocolo;
        QByteArray resposta;
        QString erros, situacao, descricao, notas;
    } casos[] = {
        {"processado", u"PROT-40 & 1"_s, loteProcessado(), {}, u"4"_s, u"Lote Processado com Sucesso"_s, u"15:7001"_s},
        {"não processado", u"PROT-41"_s,
         "<ConsultarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><Situacao>2</Situacao>"
             "<ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Lote em processamento</Mensagem>"
             "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>",
         u"E92"_s, u"2"_s, u"Lote Não Processado"_s, u"15:"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"2.03"_s);
        c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        c.resposta = vx::test::StandInResponse::text(200, respostaAbrasf(k.resposta));
        c.nota();
        c.nfse.ConsultarLoteRps(k.protocolo, u"40"_s);
        const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
        EXPECT_EQ(teste::CodigosDe(r).join(u','), k.erros);
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.Situacao, k.situacao);
        EXPECT_EQ(r.DescSituacao, k.descricao);
        QStringList notas;
        // Each note is shown as RPS number, colon, NFS-e number. "15:" therefore means that the
        // batch was not processed and the note is still without a number.
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            notas << c.nfse.NotasFiscais().Items(i).NFSe().IdentificacaoRps.Numero + u':'
                         + c.nfse.NotasFiscais().Items(i).NFSe().Numero;
        EXPECT_EQ(notas.join(u','), k.notas);
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.pedidos.first();
        vx::test::writeArtifact(u"nfse/rlz"_s, u"203-consultar-lote.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), QByteArray("http://nfse.abrasf.org.br/ConsultarLoteRps"));
        EXPECT_TRUE(p.body.contains("<nfse:ConsultarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho")) << p.body.toStdString();
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        // The empty string stands for no complaint from the validator.
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.03/nfse_v2-03.xsd")),
                  QString());
        EXPECT_EQ(vx::test::TextoDoElemento(dados, u"Protocolo"_s), k.protocolo);
        EXPECT_TRUE(dados.contains(u"<Prestador><CpfCnpj><Cnpj>"_s)) << dados.toStdString();
    }
}

TEST(ProvedorRLZ, ABatchQueryWithoutProtocolOrOfferStopsBeforeSending)
{
    {
        Cidade c(u"2.03"_s);
        // A protocol of blanks alone counts as missing, even though a batch number is given.
        c.nfse.ConsultarLoteRps(u"  "_s, u"40"_s);
        const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
        EXPECT_EQ(teste::CodigosDe(r), QStringList{u"X101"_s});
        EXPECT_EQ(r.Erros.value(0).Descricao, u"Número do Protocolo não informado."_s);
        EXPECT_EQ(c.quantos(), 0);
    }
    // Sintese, on the same base, offers the batch query too: it goes out as
    // the layout's message, and an empty answer is no success.
    teste::CidadePropria outra(
        [](const QString &base) {
            return u"[9990014]\nNome=Cidade Sintese\nUF=MT\nProvedor=Sintese\nVersao=2.04\nProRecepcionar=%1\n"
                   u"HomRecepcionar=%1\n"_s.arg(base);
        },
        9990014, false);
    EXPECT_TRUE(outra.nfse.Configuracoes().Geral().ServicosDisponibilizados.ConsultarLote);
    outra.nfse.ConsultarLoteRps(u"PROT-1"_s, u"1"_s);
    const TNFSeConsultaLoteRpsResponse &r = outra.nfse.WebService().ConsultaLoteRps;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(r.Erros.isEmpty());
    ASSERT_EQ(outra.quantos(), 1);
    const QString corpo = QString::fromUtf8(outra.recebidos().first().body);
    EXPECT_TRUE(corpo.contains(u"nfse:ConsultarLoteRpsEnvio"_s)) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"&lt;Protocolo&gt;PROT-1&lt;/Protocolo&gt;"_s)) << corpo.toStdString();
}

TEST(ProvedorRLZ, TheApiFormIsTheNationalStandardAtTheCitysEndpoint)
{
    vx::test::ScopedHome home;
    vx::test::NacionalStandIn api;
    // Declared before the component that is built on it, so it is destroyed after it.
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;
    // Has to come before the registry is handed to the settings and the provider is looked up
    // there.
    RegistrarProvedoresProprios();
    TConfiguracoesNFSe &cfg = nfse.Configuracoes();
    vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.urlBase());
    cfg.setRegistro(RegistroDeProvedores::Padrao());
    // The table names version 2.03 as well as the API parameter, so reaching the API class shows
    // that the parameter wins over the version.
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
        u"[9990002]\nNome=Cidade RLZ Nacional\nUF=SP\nProvedor=RLZ\nVersao=2.03\nParams=APIPropria:1\n"
        u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(api.urlBase())));
    nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
    cfg.Geral().setCodigoMunicipio(9990002);
    cfg.Arquivos().setPathSalvar(salvos.path());
    cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
    nfse.SetProvider();
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderRLZAPIPropria *>(nfse.Provider()), nullptr);

    TNFSe &n = nfse.NotasFiscais().New().NFSe();
    n.IdentificacaoRps.Numero = u"15"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(9, 30));
    n.Competencia = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    n.verAplic = u"Vendrix 1.0"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = cfg.Geral().Emitente.CNPJ;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
    n.Prestador.Endereco.CodigoMunicipio = u"9990002"_s;
    n.Prestador.Endereco.UF = u"SP"_s;
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    n.Servico.CodigoMunicipio = u"9990002"_s;
    n.Servico.ItemListaServico = u"010101"_s;
    n.Servico.Discriminacao = u"Suporte & instalação"_s;
    n.Servico.Valores.ValorServicos = dec("300");
    n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
    n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trNaoRetido;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.Tomador.RazaoSocial = u"Maria da Silva"_s;
    nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = nfse.WebService().Emite;
    ASSERT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << " " << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(api.Falhas().isEmpty()) << api.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(api.Caminhos(), QStringList{u"/SefinNacional/nfse"_s});
    const QByteArray dps = nfse.NotasFiscais().Items(0).XmlRps.toUtf8();
    vx::test::writeArtifact(u"nfse/rlz"_s, u"api-dps.xml"_s, dps);
    EXPECT_EQ(vx::test::ValidarComXmllint(dps, QStringLiteral(VX_NFSE_SCHEMAS "/nacional/1.01/DPS_v1.01.xsd")), QString());
    // The signature refers to an element by its Id, and xmlsec1 has to be told which element
    // carries that attribute; hence the qualified name of "infDPS".
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dps, {u"http://www.sped.fazenda.gov.br/nfse:infDPS"_s}), QString());
}

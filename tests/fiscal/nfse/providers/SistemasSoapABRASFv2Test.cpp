// City systems on the ABRASF 2.0x base that differ from the standard SOAP
// operation only in how they wrap, name and sign: Link3's RPC elements,
// Prodata's and PRODAUB's request elements, PRODAUB's ids. Each runs
// against a stand-in of its city on 127.0.0.1 (TLS verified against the
// test CA); the messages are checked by xmllint and xmlsec1.
#include "fiscal/nfse/providers/Libre/ProvedorLibre.h"
#include "fiscal/nfse/providers/MegaSoft/ProvedorMegaSoft.h"
#include "fiscal/nfse/providers/ModernizacaoPublica/ProvedorModernizacaoPublica.h"
#include "fiscal/nfse/providers/Saatri/ProvedorSaatri.h"
#include "fiscal/nfse/providers/NotaInteligente/ProvedorNotaInteligente.h"
#include "fiscal/nfse/providers/PRODAUB/ProvedorPRODAUB.h"
#include "fiscal/nfse/providers/PublicSoft/ProvedorPublicSoft.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ.h"
#include "fiscal/nfse/providers/SH3/ProvedorSH3.h"
#include "fiscal/nfse/providers/SafeWeb/ProvedorSafeWeb.h"
#include "fiscal/nfse/providers/SiapNet/ProvedorSiapNet.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/PedidoUnico.h"
#include "tests/fiscal/nfse/providers/ForaDoSchema.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::nfse::PreencherNotaABRASFv2;

namespace {

// Serves two ends: the tests build the city's replies under this namespace, and they join it with
// a colon and an element name, as in the namespace plus ":LoteRps", to tell the signature check
// which elements carry the ids that references point to. Systems with a namespace of their own are
// compared against other constants further down.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
// The same list goes to the base city and to the city's own entry, with one address for all of it,
// "/ws". So the tests can't tell operations apart by service address; they look at the SOAPAction
// header, the opening of the body, or the path a system adds below "/ws". A service a test needs
// must stand here, GerarToken included.
const QStringList kServicos = {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s,
                               u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s,
                               u"GerarToken"_s};

// A city of `sistema` at `versao` on the stand-in, with the city table's
// further keys in `extras`.
struct Cidade : vx::test::CidadeDoSistema
{
    // The text in extras is glued unchanged to the end of the city's entry, so each key has to
    // bring its own line end, as "Params=Aliquota4Casas\n" does. With the default nothing is added
    // and the system runs on what its own row of the table says.
    Cidade(const QString &sistema, const QString &versao, const QString &extras = {})
        // The stand-in and the issuer come from a system of every version; the
        // city's own entry replaces it at once.
        : CidadeDoSistema(u"Link3"_s, 9990004, kServicos, u"/ws"_s)
    {
        // The base class is fully built before this body runs, so its server can already give the
        // address that goes into the entry. The entry names the system and version under test,
        // which is what later decides the provider.
        const QString cidade = vx::test::EntradaDaCidadeDeTeste(sistema, versao, kServicos, servidor.url(u"/ws"_s));
        nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(cidade + extras));
        // The city's entry is read again from the new table.
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990004);
        // Saving is on because some tests search the saved files for passwords and tokens. With it
        // off, those searches would find nothing for the wrong reason.
        nfse.Configuracoes().Geral().Salvar = true;
        // Keeps a cancellation to one request. The cancellation tests assert that exactly one
        // arrived and then read the last one, so a query sent after it would break the count and
        // change which request they look at.
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        // The test environment is the starting point for each city. A case about production sets
        // the field again after construction, before SetProvider or a send, because settings such
        // as ProNameSpace and HomNameSpace are chosen by it.
        nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    }
    // Adds a note to the component and hands back a reference to it, so a test can alter fields
    // before sending. Calls add up: a second call on the same city puts a second note beside the
    // first, and nothing here clears the list.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        // The description holds quotes, an ampersand and accented letters, so one note tries both
        // escaping and the removal of accents. SH3's expected text shows the result: the quotes
        // stay, the ampersand becomes &amp; and "instalação" becomes "instalacao".
        PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ, u"Suporte \"premium\" & instalação"_s);
        // A zero ISS separates the systems that write the field anyway from those that leave it
        // out: Link3 must send <ValorIss>0.00</ValorIss>, while Prodata's message must have no
        // <ValorIss> at all.
        n.Servico.Valores.ValorIss = Decimal();
        // The leading zero matters. Prodata is expected to send the item as 1.05 and SH3 as 01.05,
        // from this same value.
        n.Servico.ItemListaServico = u"01.05"_s;
        n.Servico.CodigoTributacaoMunicipio = u"0105"_s;
        return n;
    }
    // The SOAP reply with `interno` escaped at the end of `caminho`.
    void responder(const QList<QByteArray> &caminho, const QByteArray &interno)
    {
        // Opening tags are appended and closing tags are put in front, so the nesting comes out
        // right for a path of any length. With {"return", "outputXML"} abre is <return><outputXML>
        // and fecha is </outputXML></return>. An empty path leaves both empty and the text sits
        // directly in r:Resposta.
        QByteArray abre, fecha;
        for (const QByteArray &e : caminho) {
            abre += '<' + e + '>';
            fecha = "</" + e + '>' + fecha;
        }
        // The inner XML is escaped once, so the innermost element of the path holds it as text and
        // not as child elements. The provider has to walk the path, take that text and parse it as
        // a second document. The call replaces the reply set before, so a test can change it
        // between two operations.
        resposta = vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r:Resposta "
                 "xmlns:r=\"urn:r\">"
                     + abre + QString::fromUtf8(interno).toHtmlEscaped().toUtf8() + fecha
                     + "</r:Resposta></soap:Body></soap:Envelope>");
    }
    // Gives a copy taken under the lock, so it stays valid after the lock is released. With no
    // request received it gives an empty one instead of failing, which is why tests assert the
    // count first: otherwise the checks that follow would report on an empty body.
    vx::test::StandInRequest ultimo()
    {
        QMutexLocker l(&mutex);
        return pedidos.isEmpty() ? vx::test::StandInRequest() : pedidos.last();
    }
};

using vx::nfse::test::erros;

// Builds the path of a published schema as folder, version and file name; "2.03" gives
// abrasf-2/2.03/nfse_v2-03.xsd under the schemas' root. The table is needed because the file names
// follow no single pattern: 2.01 and 2.02 use an underscore, 2.03 and 2.04 a hyphen. A version
// outside the table yields the folder with no file, so add it here before using it.
QString schema(const QString &versao)
{
    static const QHash<QString, QString> arquivo = {{u"2.01"_s, u"nfse_v2_01.xsd"_s},
                                                   {u"2.02"_s, u"nfse_v2_02.xsd"_s},
                                                   {u"2.03"_s, u"nfse_v2-03.xsd"_s},
                                                   {u"2.04"_s, u"nfse_v2-04.xsd"_s}};
    return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/") + versao + u'/' + arquivo.value(versao);
}

// A system that is only a row of the city-system table: the ABRASF 2.0x
// base serves it, no class of its own.
bool servidoPelaLinha(TVIVoNFSeXProvider *p)
{
    // typeid compares the exact dynamic type, so a provider of a derived class fails here, where a
    // dynamic_cast would let it through. The null test must come first, since typeid on a
    // dereferenced null pointer throws. It also makes the answer false for a refused city. The
    // static_cast is valid because the exact type was just confirmed, and the row itself must be
    // present through Membro().
    return p && typeid(*p) == typeid(TVIVoNFSeProviderABRASFv2)
           && static_cast<TVIVoNFSeProviderABRASFv2 *>(p)->Membro() != nullptr;
}

// The reply for an accepted batch, with number 40 and protocol PROT-40, the pair the tests send
// and expect. It opens with an XML declaration of 38 characters, and cases that place it unescaped
// inside an envelope cut it off with mid(38), because a declaration may stand only at the very
// start of a document. Changing the declaration's length breaks those cases.
QByteArray respostaDoLote()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
           + "\"><NumeroLote>40</NumeroLote><DataRecebimento>2026-12-30T09:00:00</DataRecebimento>"
             "<Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>";
}

// The request of a batch as the case expects it: the case's action, its
// declaration and opening, well-formed; the message it carries (the case's
// element `dados`), which must be the one the send kept.
template <class Caso>
QString conferirLoteLevado(const vx::test::StandInRequest &p, const TNFSeEmiteResponse &r, const Caso &k)
{
    // SOAP 1.1 carries the action in quotes, so they are removed before comparing. The cases
    // therefore list bare actions, and an empty acao stands for a system whose action is empty.
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
    // This and the next check search the raw bytes of the body, before any unescaping. That is why
    // the cases write the start of the inner message as &lt;EnviarLoteRpsEnvio or with its CDATA
    // mark: the way the message is wrapped is part of what is checked.
    EXPECT_TRUE(p.body.contains(k.declaracao)) << p.body.toStdString();
    EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
    // An empty output from xmllint means a well-formed body. Comparing the output instead of a
    // flag puts the parser's own complaint into the failure text.
    EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
    // The text of the element comes back unescaped, as the city would read it. It is returned to
    // the caller, so schema, signature and content checks all work on what travelled and not on
    // what the component says it sent.
    const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), k.dados);
    // The equality ties the request to ArquivoEnvio, the copy the component keeps. A later change
    // to the message between keeping and sending, which could also break its signatures, would
    // show here.
    EXPECT_EQ(dados, r.ArquivoEnvio);
    return dados;
}

} // namespace

// Builds a city for each system and version, asks for its provider and lets the row's own
// predicate judge the result. The table covers systems with a class, systems served by their row
// alone, and versions that must be refused.
TEST(SistemasSoapABRASFv2, TheFactoryGivesEachSystemItsClass)
{
    struct Caso
    {
        QString sistema, versao;
        // The predicate is also called with a null pointer when the city is refused, so it has to
        // accept one. A row for a refused version simply tests for null; the others must answer
        // false to it, as dynamic_cast and servidoPelaLinha do.
        std::function<bool(TVIVoNFSeXProvider *)> eDaClasse;
    } casos[] = {
        {u"Link3"_s, u"2.00"_s, servidoPelaLinha},
        {u"Prodata"_s, u"2.01"_s, servidoPelaLinha},
        {u"PRODAUB"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderPRODAUB204 *>(p) != nullptr; }},
        {u"SH3"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSH3200 *>(p) != nullptr; }},
        {u"Siam"_s, u"2.00"_s, servidoPelaLinha},
        {u"SafeWeb"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSafeWeb200 *>(p) != nullptr; }},
        {u"NotaInteligente"_s, u"2.00"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderNotaInteligente200 *>(p) != nullptr; }},
        {u"Libre"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderLibre204 *>(p) != nullptr; }},
        {u"Saatri"_s, u"2.01"_s, [](TVIVoNFSeXProvider *p) {
             // Two casts are needed to pin the version down. If the 2.03 class is derived from the
             // 2.01 class, the first cast alone would also accept a 2.03 provider, and a mix-up of
             // the two versions would pass unseen.
             return dynamic_cast<TVIVoNFSeProviderSaatri201 *>(p) != nullptr
                    && dynamic_cast<TVIVoNFSeProviderSaatri203 *>(p) == nullptr;
         }},
        {u"Saatri"_s, u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSaatri203 *>(p) != nullptr; }},
        {u"Saatri"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
        {u"MegaSoft"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderMegaSoft200 *>(p) != nullptr; }},
        {u"Mitra"_s, u"2.00"_s, servidoPelaLinha},
        {u"ModernizacaoPublica"_s, u"2.02"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderModernizacaoPublica202 *>(p) != nullptr; }},
        {u"NEAInformatica"_s, u"2.00"_s, servidoPelaLinha},
        {u"SiapNet"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSiapNet200 *>(p) != nullptr; }},
        {u"RLZ"_s, u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderRLZ203 *>(p) != nullptr; }},
        {u"RLZ"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
        // Whatever version the city names, the system's one class serves it.
        {u"Link3"_s, u"2.03"_s, servidoPelaLinha},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        // A version the system does not have gives no provider: the city's
        // entry is refused.
        try {
            // Both the construction and SetProvider sit inside the try, since the refusal may come
            // from either: the constructor already makes the component read the city's entry
            // again.
            Cidade c(k.sistema, k.versao);
            c.nfse.SetProvider();
            EXPECT_TRUE(k.eDaClasse(c.nfse.Provider()));
        } catch (const std::exception &e) {
            // An exception counts as "no provider". For Saatri 2.02 the predicate asks for null,
            // so the refusal passes; for a version that should exist, say Saatri 2.03, the same
            // call gives false and the exception's text is shown.
            EXPECT_TRUE(k.eDaClasse(nullptr)) << e.what();
        }
    }
}

// Sends one note, number 15, in the asynchronous batch 40 for each system, then takes the request
// apart in order: wrapping, published schema, signatures, and the fields that tell the systems
// apart. The reply only has to be accepted.
TEST(SistemasSoapABRASFv2, EachSystemWrapsTheSignedBatchItsOwnWay)
{
    struct Caso
    {
        QString sistema, versao;
        // abertura runs from the request element into the inner message, so it also fixes whether
        // a header comes first. Link3's goes straight to the escaped EnviarLoteRpsEnvio; Prodata's
        // and PRODAUB's pass through nfseCabecMsg.
        QByteArray acao, declaracao, abertura;
        QString dados; // the element holding the escaped message
        QList<QByteArray> caminho; // of the reply
        QString schema; // empty: no published schema of the version
        // These are exact pieces of the unescaped message, attributes and number of decimals
        // included. A rate written as 5.00 instead of 5.0000 fails Link3's row, although the two
        // are numerically equal.
        QStringList ha, naoHa; // in the message
        // Both signatures reference their element by Id; an RPS without one
        // is signed as its own document, narrowed to itself, the batch by Id.
        bool porId;
    } casos[] = {
        {u"Link3"_s, u"2.00"_s, "recepcionarLoteRps", "xmlns:tns=\"http://ws.link3.example/nfse\"",
         "<tns:recepcionarLoteRps>&lt;EnviarLoteRpsEnvio", u"recepcionarLoteRps"_s, {"return", "outputXML"}, {},
         {u"<ValorIss>0.00</ValorIss>"_s, u"<Aliquota>5.0000</Aliquota>"_s, u"<InfDeclaracaoPrestacaoServico>"_s},
         {u"nfseCabecMsg"_s, u"InfDeclaracaoPrestacaoServico Id="_s}, false},
        {u"Prodata"_s, u"2.01"_s, "http://services.nfse.prodata.example/RecepcionarLoteRps",
         "xmlns:ser=\"http://services.nfse.prodata.example\"", "<ser:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho",
         u"nfseDadosMsg"_s, {"outputXML"}, u"2.01"_s,
         {u"<LoteRps Id=\"Lote_40\" versao=\"2.01\">"_s, u"<ValorPis>0.00</ValorPis>"_s, u"<ValorCsll>0.00</ValorCsll>"_s,
          u"<Aliquota>5.0000</Aliquota>"_s, u"<ItemListaServico>1.05</ItemListaServico>"_s},
         {u"<ValorIss>"_s}, true},
        {u"PRODAUB"_s, u"2.04"_s, "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, {"outputXML"}, u"2.04"_s,
         {u"<InfDeclaracaoPrestacaoServico Id=\"ID_15A11\">"_s, u"<TomadorServico>"_s, u"<Prestador><CpfCnpj>"_s,
          u"Id=\"ID_ASSINATURA_15A11\""_s, u"Id=\"ID_ASSINATURA_40\""_s},
         {u"<InformacoesComplementares"_s, u"<Tomador>"_s}, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        // A fresh city for each row keeps requests, notes and settings from carrying over. The
        // count of requests the helper relies on would otherwise include the previous system's.
        Cidade c(k.sistema, k.versao);
        c.responder(QList<QByteArray>{} << k.caminho, respostaDoLote());
        c.nota(u"15"_s);
        // The batch number given here comes back in the ids, as Lote_40 for Prodata and
        // ID_ASSINATURA_40 for PRODAUB. The note's number, series and type likewise make PRODAUB's
        // ID_15A11: 15, then A1, then 1.
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        // A fatal assertion inside a helper leaves only the helper. Without this wrapper the test
        // would go on with an empty p and bury the real cause under a row of follow-up failures.
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        vx::test::writeArtifact(u"nfse"_s, k.sistema.toLower() + u"-lote.xml"_s, p.body);
        const QString dados = conferirLoteLevado(p, r, k);
        // Link3's row names no schema and skips this step; its structure is then held only by the
        // pieces listed in ha and naoHa. The text validated is the one taken out of the request.
        if (!k.schema.isEmpty())
            EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(k.schema)).toStdString(), "");
        // With ids on both elements, xmlsec1 needs to be told which elements carry them before it
        // can resolve the references. Link3's declaration has no Id, so its signature covers a
        // document and the other helper reports each signature in turn: first the RPS's, then the
        // batch's. Both must hold, in that order.
        if (k.porId)
            EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                      kNsAbrasf + u":LoteRps"_s}),
                      QString());
        else
            EXPECT_EQ(vx::test::AssinaturasDaMensagem(dados.toUtf8()).toStdString(),
                      "(documento): confere\nLoteRps: confere\n");
        for (const QString &t : k.ha)
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        // What must be absent matters as much: Link3 takes no header element, and PRODAUB uses
        // TomadorServico in place of Tomador. Sending both forms would pass the checks above and
        // fail here.
        for (const QString &t : k.naoHa)
            EXPECT_FALSE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
    }
}

// Checks the rule for the id without sending anything: the digits of the number, then the series,
// then the type's code. The number "1.234-5" with series B and type trCupom gives ID_12345B3, the
// punctuation gone. "0077" with no series and trNFConjugada gives ID_00772, so leading zeros stay
// and an empty series adds nothing.
TEST(SistemasSoapABRASFv2, PRODAUBNamesTheDeclarationByTheDigitsOfTheRps)
{
    struct Caso
    {
        QString numero, serie;
        TTipoRPS tipo;
        QString id;
    } casos[] = {
        {u"15"_s, u"A1"_s, TTipoRPS::trRPS, u"ID_15A11"_s},
        {u"1.234-5"_s, u"B"_s, TTipoRPS::trCupom, u"ID_12345B3"_s},
        {u"0077"_s, QString(), TTipoRPS::trNFConjugada, u"ID_00772"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.numero.toStdString());
        Cidade c(u"PRODAUB"_s, u"2.04"_s);
        // No send happens in this test, so the provider has to be created explicitly before
        // Provider() is used.
        c.nfse.SetProvider();
        // The reference is used twice: the series and type are set on it before the first XML, and
        // the complementary information before the second.
        TNFSe &n = c.nota(k.numero);
        n.IdentificacaoRps.Serie = k.serie;
        n.IdentificacaoRps.Tipo = k.tipo;
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        EXPECT_TRUE(xml.contains(u"<InfDeclaracaoPrestacaoServico Id=\""_s + k.id + u'"')) << xml.toStdString();
        // The signature's id is drawn from the XML just generated. The expected value drops the
        // first three characters, "ID_", and puts the other prefix in front, so ID_15A11 becomes
        // ID_ASSINATURA_15A11. The two ids thus differ within one message, as XML ids must.
        EXPECT_EQ(c.nfse.Provider()->GerarIdAssinatura(xml, u"InfDeclaracaoPrestacaoServico"_s, u"Id"_s),
                  u"ID_ASSINATURA_"_s + k.id.mid(3));
        // The complementary information goes only when filled.
        n.InformacoesComplementares = u"Obra 12"_s;
        // The same note is written again with the field filled. The other half of the rule, no
        // element when it is empty, is held by PRODAUB's row in the batch test.
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        EXPECT_TRUE(xml.contains(u"<InformacoesComplementares>Obra 12</InformacoesComplementares>"_s)) << xml.toStdString();
    }
}

// SafeWeb's id has the prefix rps, the digits of the number and the series, with no type at the
// end. "1.234-5" with A1 gives rps12345A1, "0042" with B keeps its zeros as rps0042B, and "7"
// without a series gives just rps7.
TEST(SistemasSoapABRASFv2, SafeWebNamesTheRpsByItsNumberAndSeries)
{
    struct Caso
    {
        QString numero, serie, id;
    } casos[] = {
        {u"0042"_s, u"B"_s, u"rps0042B"_s},
        {u"1.234-5"_s, u"A1"_s, u"rps12345A1"_s},
        {u"7"_s, QString(), u"rps7"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.numero.toStdString());
        Cidade c(u"SafeWeb"_s, u"2.00"_s);
        c.nfse.SetProvider();
        TNFSe &n = c.nota(k.numero);
        n.IdentificacaoRps.Serie = k.serie;
        // The rate is cleared so the test can show that a zero is still written, with two
        // decimals. Other tests leave the note's 5% in place.
        n.Servico.Valores.Aliquota = Decimal();
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        // The search string runs on into <IdentificacaoRps>, so it proves both the value of the id
        // and that it sits on the Rps element itself. The signature test for SafeWeb depends on
        // this, as its reference points to that id.
        EXPECT_TRUE(xml.contains(u"<Rps Id=\""_s + k.id + u"\"><IdentificacaoRps>"_s)) << xml.toStdString();
        // The declaration has none, and a zero rate is still written.
        EXPECT_TRUE(xml.contains(u"<InfDeclaracaoPrestacaoServico>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<Aliquota>0.00</Aliquota>"_s)) << xml.toStdString();
    }
}

// Cancels note 123 in each system and checks three things: the confirmation is read, the request
// is wrapped and named in the system's way, and the signature on the cancellation element
// verifies. A last part tries PRODAUB's id function alone.
TEST(SistemasSoapABRASFv2, CancellationsCarryEachSystemsIdAndElement)
{
    struct Caso
    {
        QString sistema, versao;
        QList<QByteArray> caminho;
        QByteArray acao, abertura;
        // pedido is matched as the start of the element. For PRODAUB it holds the full id, the
        // note's number after the prefix; for Link3 and Prodata it stops after "Canc_", so the
        // rest of their id is left open here and covered only through the signature.
        QString dados, pedido;
    } casos[] = {
        {u"PRODAUB"_s, u"2.04"_s, {"outputXML"}, "http://nfse.abrasf.org.br/CancelarNfse", "<nfse:CancelarNfseRequest>",
         u"nfseDadosMsg"_s, u"<InfPedidoCancelamento xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"ID_PEDIDO_CANCELAMENTO_123\">"_s},
        {u"Link3"_s, u"2.00"_s, {"return", "outputXML"}, "cancelarNfse", "<tns:cancelarNfse>&lt;CancelarNfseEnvio",
         u"cancelarNfse"_s, u"<InfPedidoCancelamento xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"Canc_"_s},
        {u"Prodata"_s, u"2.01"_s, {"outputXML"}, "http://services.nfse.prodata.example/CancelarNfse",
         "<ser:CancelarNfseRequest>", u"nfseDadosMsg"_s, u"<InfPedidoCancelamento xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"Canc_"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sistema.toStdString());
        Cidade c(k.sistema, k.versao);
        // The confirmation echoes the number and code of the request and carries a time of 10:15.
        // That time is what the test reads back, which shows that the reply was followed down to
        // Confirmacao and not merely accepted.
        c.responder(QList<QByteArray>{} << k.caminho,
                    "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
                        + "\"><RetCancelamento><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento>"
                          "<IdentificacaoNfse><Numero>123</Numero></IdentificacaoNfse><CodigoCancelamento>2"
                          "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2026-12-30T10:15:00"
                          "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>");
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"123"_s;
        pedido.CodCancelamento = u"2"_s;
        // The reason contains an accent and reaches the message that is signed. Any change to that
        // text after signing would make the verification at the end of the loop fail.
        pedido.MotCancelamento = u"Erro na emissão"_s;
        pedido.CodVerificacao = u"AB12"_s;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
        // Fatal on purpose: with no request, ultimo() gives an empty one and all the checks below
        // would fail without saying why. The exact count also shows that no query followed the
        // cancellation.
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.ultimo();
        vx::test::writeArtifact(u"nfse"_s, k.sistema.toLower() + u"-cancelamento.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), k.dados);
        EXPECT_TRUE(dados.contains(k.pedido)) << dados.toStdString();
        // The signature refers to InfPedidoCancelamento by its Id, so that element is declared to
        // xmlsec1. An empty result means that the digest and the signature hold in the text as it
        // came out of the request.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfPedidoCancelamento"_s}), QString());
    }
    // Without an identifier attribute PRODAUB's request carries none.
    Cidade c(u"PRODAUB"_s, u"2.04"_s);
    c.nfse.SetProvider();
    // Emptying the setting is the sign for "no identifier attribute". It is changed on the
    // provider itself, after SetProvider, and put back two lines below before the opposite case is
    // tried.
    c.nfse.Provider()->ConfigGeral().Identificador.clear();
    EXPECT_EQ(c.nfse.Provider()->GetIdCancelamento(u"1"_s, u"2"_s, u"123"_s), QString());
    c.nfse.Provider()->ConfigGeral().Identificador = u"Id"_s;
    // The result opens with a blank because it is a whole attribute, ready to follow an element's
    // name inside its tag. The values 99 and 88 are there to show that the first two arguments
    // leave no trace: the id is made from the third, the note's number.
    EXPECT_EQ(c.nfse.Provider()->GetIdCancelamento(u"99"_s, u"88"_s, u"123"_s), u" Id=\"ID_PEDIDO_CANCELAMENTO_123\""_s);
}

// Feeds replies that are valid XML but shaped differently from the plain one, with prefixed tags
// or with blanks and line breaks between elements, and expects the protocol to be read just the
// same. The end of the test turns to a reply at the wrong path.
TEST(SistemasSoapABRASFv2, RepliesAreCleanedAsEachSystemDoes)
{
    struct Caso
    {
        QString sistema, versao;
        QList<QByteArray> caminho;
        // Placed escaped at the end of caminho, so the cleaning is tried on the inner document and
        // not on the SOAP envelope around it.
        QByteArray interno;
    } casos[] = {
        // PRODAUB strips the city's tag prefixes before reading.
        {u"PRODAUB"_s, u"2.04"_s, {"outputXML"},
         "<ns2:EnviarLoteRpsResposta xmlns:ns2=\"" + kNsAbrasf.toUtf8()
             + "\"><ns2:NumeroLote>40</ns2:NumeroLote><ns2:Protocolo>PROT-40</ns2:Protocolo></ns2:EnviarLoteRpsResposta>"},
        // Prodata drops the blanks between tags and the declaration.
        {u"Prodata"_s, u"2.01"_s, {"outputXML"},
         "<?xml version=\"1.0\"?>\n<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\">\n  <NumeroLote>40</NumeroLote>\n  <Protocolo>PROT-40</Protocolo>\n</EnviarLoteRpsResposta>"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sistema.toStdString());
        Cidade c(k.sistema, k.versao);
        c.responder(QList<QByteArray>{} << k.caminho, k.interno);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        // PROT-40 stands in the inner document and nowhere else in the reply, so reading it proves
        // that the elements were found after the cleaning.
        EXPECT_EQ(r.Protocolo, u"PROT-40"_s);
    }
    // A reply without the system's path is an error of the reading, not silence.
    Cidade c(u"Link3"_s, u"2.00"_s);
    // The content is a good batch reply and the path alone is wrong: Link3 looks under return and
    // then outputXML, and here outputXML comes without return. So the error asserted below can
    // come only from the path.
    c.responder({"outputXML"}, respostaDoLote());
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    EXPECT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
}

namespace {

// Opens an envelope that kFimEnvelope closes. Cases put the two around text of their own where
// responder() can't give the shape they need: CDATA, an unescaped result inside the Body, or a
// result element with its own namespace.
const QByteArray kEnvelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const QByteArray kFimEnvelope = "</soap:Body></soap:Envelope>";
// Libre's messages and replies use this longer namespace. It is not interchangeable with
// kNsAbrasf, although both begin with the same host.
const QString kNsLibre = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// Turns <, >, & and quotes into entities so that the XML can travel as the text of an element. The
// detour through QString is there because the escaping is a QString method, and UTF-8 on both
// sides keeps accented letters intact.
QByteArray escapado(const QByteArray &xml) { return QString::fromUtf8(xml).toHtmlEscaped().toUtf8(); }

} // namespace

// The same send as in the earlier batch test, but each row also sets the mode, the environment and
// extra keys of the city's entry, and supplies the SOAP reply in full. Some systems appear several
// times, to show how one setting changes the reading or the message.
TEST(SistemasSoapABRASFv2, SystemsWithTheirOwnEnvelopeSendTheBatch)
{
    struct Caso
    {
        const char *nome;
        // What extras changes can be seen by comparing rows. RLZ writes the rate as 5.00 and, with
        // Params=Aliquota4Casas, as 5.0000. SH3's ResponseTag names the element to read. Libre and
        // NotaInteligente take their namespace from ProNameSpace or HomNameSpace.
        QString sistema, versao, extras;
        TmodoEnvio modo;
        // Picks between the two namespace keys. Libre's rows give the same pair of keys and differ
        // in this field: taHomologacao must put the "hom" address in the envelope and taProducao
        // the "pro" one.
        vx::dfe::TVIVoTipoAmbiente ambiente;
        // SH3's three replies show the effect of ResponseTag: the answer in outputXML, in
        // nfseDadosMsg, or directly in the Body when no tag is set. The second also has an
        // outputXML holding an element of no use, so reading the wrong one can't yield the
        // protocol.
        QByteArray resposta; // the whole SOAP reply
        QByteArray acao, declaracao, abertura;
        QString dados; // the element holding the escaped message
        // Siam's message has a namespace of its own yet follows the published 2.03 structure,
        // although its version is 2.00. The test swaps nsDaMensagem for the ABRASF namespace
        // before validating. Where schema is empty, nothing is validated.
        QString schema, nsDaMensagem; // published schema, and the namespace the message is validated under
        QStringList ha, naoHa;
    } casos[] = {
        {"SH3 outputXML, CDATA e espaços", u"SH3"_s, u"2.00"_s, u"Params=ResponseTag:outputXML\n"_s,
         TmodoEnvio::meLoteAssincrono, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\">\n  <outputXML><![CDATA[<?xml version=\"1.0\"?>\n<EnviarLoteRpsResposta>\n  "
                     "<Protocolo>PROT-40</Protocolo>\n</EnviarLoteRpsResposta>]]></outputXML>\n</r:R>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, {}, {},
         {u"<ValorIss>0.00</ValorIss>"_s, u"<Aliquota>5.0000</Aliquota>"_s, u"<LoteRps Id=\"Lote_40\""_s},
         {u"<InfDeclaracaoPrestacaoServico Id=\"Dec_15A1\"><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A1</Serie>"
          u"<Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-29</DataEmissao><Status>1</Status></Rps>"
          u"<Competencia>2026-12-01</Competencia><Servico><Valores><ValorServicos>1500.00</ValorServicos><ValorIss>0.00"
          u"</ValorIss><Aliquota>5.0000</Aliquota></Valores><IssRetido>2</IssRetido><ResponsavelRetencao>1"
          u"</ResponsavelRetencao><ItemListaServico>01.05</ItemListaServico><CodigoTributacaoMunicipio>0105"
          u"</CodigoTributacaoMunicipio><Discriminacao>Suporte \"premium\" &amp; instalacao</Discriminacao>"
          u"<CodigoMunicipio>9990004</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS><MunicipioIncidencia>9990004"
          u"</MunicipioIncidencia></Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>"
          u"12345</InscricaoMunicipal></Prestador><Tomador><IdentificacaoTomador><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"
          u"</IdentificacaoTomador><RazaoSocial>Mercado Bom Preco &amp; Filhos</RazaoSocial><Endereco><Endereco>Rua das "
          u"Flores</Endereco><Numero>100</Numero><Bairro>Centro</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP"
          u"</Uf><Cep>01001000</Cep></Endereco></Tomador><OptanteSimplesNacional>2</OptanteSimplesNacional>"
          u"<IncentivoFiscal>2</IncentivoFiscal></InfDeclaracaoPrestacaoServico><Signature"_s}},
        {"SH3 nfseDadosMsg", u"SH3"_s, u"2.00"_s, u"Params=ResponseTag:nfseDadosMsg\n"_s, TmodoEnvio::meLoteAssincrono,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><outputXML><Nada/></outputXML><nfseDadosMsg><EnviarLoteRpsResposta><Protocolo>"
                     "PROT-40</Protocolo></EnviarLoteRpsResposta></nfseDadosMsg></r:R>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest>", u"nfseDadosMsg"_s, {}, {}, {}, {}},
        {"SH3 sem ResponseTag", u"SH3"_s, u"2.00"_s, {}, TmodoEnvio::meLoteAssincrono,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<EnviarLoteRpsResposta><Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest>", u"nfseDadosMsg"_s, {}, {}, {}, {}},
        {"Siam", u"Siam"_s, u"2.00"_s, {}, TmodoEnvio::meLoteSincrono, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><return><outputXML>"
             + escapado("<EnviarLoteRpsSincronoResposta><Protocolo>PROT-40</Protocolo></EnviarLoteRpsSincronoResposta>")
             + "</outputXML></return></r:R>" + kFimEnvelope,
         "http://tempuri.org/INfse/EnviarLoteRpsSincronoEnvio", "xmlns:tem=\"http://tempuri.org/\"",
         "<tem:EnviarLoteRpsSincronoEnvio><tem:param>&lt;EnviarLoteRpsSincronoEnvio xmlns=\"https://nfse.siam.example/siam/nfse.xsd\"",
         u"param"_s, u"2.03"_s, u"https://nfse.siam.example/siam/nfse.xsd"_s,
         {u"<ListaRps><Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_15A1\">"_s},
         {u"nfseCabecMsg"_s, u"cabecalho"_s, u"abrasf.org.br"_s}},
        {"SafeWeb", u"SafeWeb"_s, u"2.00"_s, {}, TmodoEnvio::meAutomatico, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<RecepcionarLoteRpsResponse xmlns=\"http://tempuri.org/\"><RecepcionarLoteRpsResult>"
             + escapado(respostaDoLote()) + "</RecepcionarLoteRpsResult></RecepcionarLoteRpsResponse>" + kFimEnvelope,
         "http://tempuri.org/RecepcionarLoteRps", "<RecepcionarLoteRps xmlns=\"http://tempuri.org/\"><cabecalho>"
         "&lt;CabecalhoEnvio versao=\"2\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2&lt;/versaoDados&gt;"
         "&lt;TpAmb&gt;2&lt;/TpAmb&gt;&lt;Cnpj&gt;11.222.333/0001-81&lt;/Cnpj&gt;&lt;CodigoIbge&gt;9990004&lt;/CodigoIbge&gt;",
         "</cabecalho><enviarLoteRpsEnvio>&lt;EnviarLoteRpsEnvio", u"enviarLoteRpsEnvio"_s, {}, {},
         {u"<DataEmissao>2026-12-29T10:00:00</DataEmissao>"_s, u"<Aliquota>5.00</Aliquota>"_s,
          u"<InfDeclaracaoPrestacaoServico>"_s},
         {u"InfDeclaracaoPrestacaoServico Id"_s}},
        {"NotaInteligente", u"NotaInteligente"_s, u"2.00"_s,
         u"ProNameSpace=http://pro.notainteligente.example/ws\nHomNameSpace=http://hom.notainteligente.example/ws\n"_s,
         TmodoEnvio::meAutomatico, vx::dfe::TVIVoTipoAmbiente::taProducao, kEnvelope + respostaDoLote().mid(38) + kFimEnvelope,
         "RecepcionarLoteRps", "xmlns=\"http://pro.notainteligente.example/ws\"",
         "<RecepcionarLoteRps><Body>&lt;EnviarLoteRpsEnvio", u"Body"_s, {}, {}, {u"<TomadorServico>"_s}, {u"<Tomador>"_s}},
        {"NotaInteligente sem namespace", u"NotaInteligente"_s, u"2.00"_s, {}, TmodoEnvio::meAutomatico,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao, kEnvelope + respostaDoLote().mid(38) + kFimEnvelope,
         "RecepcionarLoteRps", "xmlns=\"\"", "<RecepcionarLoteRps><Body>", u"Body"_s, {}, {}, {}, {}},
        {"Libre homologação", u"Libre"_s, u"2.04"_s,
         u"ProNameSpace=http://pro.libre.example/ws\nHomNameSpace=http://hom.libre.example/ws\n"_s, TmodoEnvio::meAutomatico,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><return>" + escapado(respostaDoLote()) + "</return></r:R>" + kFimEnvelope, "",
         "xmlns:nfse=\"http://hom.libre.example/ws\"", "<nfse:RecepcionarLoteRps><xml>&lt;EnviarLoteRpsEnvio", u"xml"_s,
         {}, {},
         {u"<LoteRps><NumeroLote>40</NumeroLote><Prestador><CpfCnpj>"_s, u"<TomadorServico>"_s, u"<Aliquota>5.00</Aliquota>"_s,
          u"xmlns=\""_s + kNsLibre + u'"'},
         {u" Id="_s, u"versao="_s, u"<CodigoPais>"_s, u"<Signature"_s}},
        {"Mitra", u"Mitra"_s, u"2.00"_s, {}, TmodoEnvio::meLoteAssincrono, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><return><outputXML>" + escapado(respostaDoLote()) + "</outputXML></return></r:R>"
             + kFimEnvelope,
         "", "xmlns:ns2=\"http://nfse.mitra.example/cruzeiro/nfse/xsd/rps_importacao_manual.xsd\"",
         "<ns2:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho xmlns=\"http://nfse.mitra.example/", u"nfseDadosMsg"_s,
         {}, {}, {u"<EnviarLoteRpsEnvio xmlns=\"http://nfse.mitra.example/cruzeiro/nfse/xsd/rps_importacao_manual.xsd\">"_s},
         {u"abrasf.org.br"_s}},
        {"ModernizacaoPublica", u"ModernizacaoPublica"_s, u"2.02"_s, {}, TmodoEnvio::meLoteAssincrono,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><RecepcionarLoteRpsReturn>" + escapado(respostaDoLote())
             + "</RecepcionarLoteRpsReturn></r:R>" + kFimEnvelope,
         "", "xmlns:def=\"http://ws.modernizacaopublica.example/\"", "<def:RecepcionarLoteRps><Nfsecabecmsg>&lt;cabecalho",
         u"Nfsedadosmsg"_s, u"2.02"_s, kNsAbrasf, {u"<Rps Id=\"rps15A11\"><IdentificacaoRps>"_s}, {}},
        {"NEAInformatica", u"NEAInformatica"_s, u"2.00"_s, {}, TmodoEnvio::meLoteAssincrono,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><outputXML>" + escapado(respostaDoLote()) + "</outputXML></r:R>" + kFimEnvelope, "",
         "xmlns:nfse=\"http://nfse.abrasf.org.br\"", "<nfse:RecepcionarLoteRps><EnviarLoteRpsEnvio><![CDATA[<EnviarLoteRpsEnvio",
         u"EnviarLoteRpsEnvio"_s, {}, {},
         {u"<ValorPis>0.00</ValorPis><ValorCofins>0.00</ValorCofins><ValorInss>0.00</ValorInss><ValorIr>0.00</ValorIr>"
          u"<ValorCsll>0.00</ValorCsll>"_s,
          u"<ValorIss>0.00</ValorIss>"_s},
         {u"cabecalho"_s}},
        {"SiapNet", u"SiapNet"_s, u"2.00"_s, {}, TmodoEnvio::meLoteAssincrono, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><outputXML>"
             + escapado("<RecepcionarLoteRpsResposta><Protocolo>PROT-40</Protocolo></RecepcionarLoteRpsResposta>")
             + "</outputXML></r:R>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, {}, {},
         {u"<LoteRps Id=\"Lote_40\""_s, u"<InfDeclaracaoPrestacaoServico Id=\"Dec_15A1\">"_s}, {}},
        {"RLZ 2.03", u"RLZ"_s, u"2.03"_s, {}, TmodoEnvio::meLoteAssincrono, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><outputXML>" + escapado(respostaDoLote()) + "</outputXML></r:R>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, u"2.03"_s, kNsAbrasf,
         {u"<Aliquota>5.00</Aliquota>"_s, u"<LoteRps Id=\"Lote_40\" versao=\"2.03\">"_s}, {}},
        {"RLZ 2.03, Aliquota4Casas", u"RLZ"_s, u"2.03"_s, u"Params=Aliquota4Casas\n"_s, TmodoEnvio::meLoteAssincrono,
         vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><outputXML>" + escapado(respostaDoLote()) + "</outputXML></r:R>" + kFimEnvelope,
         "http://nfse.abrasf.org.br/RecepcionarLoteRps", "xmlns:nfse=\"http://nfse.abrasf.org.br\"",
         "<nfse:RecepcionarLoteRpsRequest>", u"nfseDadosMsg"_s, {}, {}, {u"<Aliquota>5.0000</Aliquota>"_s}, {}},
        {"Libre produção", u"Libre"_s, u"2.04"_s,
         u"ProNameSpace=http://pro.libre.example/ws\nHomNameSpace=http://hom.libre.example/ws\n"_s, TmodoEnvio::meAutomatico,
         vx::dfe::TVIVoTipoAmbiente::taProducao,
         kEnvelope + "<r:R xmlns:r=\"urn:r\"><return>" + escapado(respostaDoLote()) + "</return></r:R>" + kFimEnvelope, "",
         "xmlns:nfse=\"http://pro.libre.example/ws\"", "<nfse:RecepcionarLoteRps><xml>", u"xml"_s, {}, {}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.sistema, k.versao, k.extras);
        // Has to come after the constructor, which sets the test environment, and before Emitir.
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        // SafeWeb's expected header contains this user exactly as typed, with dots, slash and
        // hyphen. A change of format here must be matched in that row.
        c.nfse.Configuracoes().Geral().Emitente.WSUser = u"11.222.333/0001-81"_s;
        c.resposta = vx::test::StandInResponse::text(200, k.resposta);
        TNFSe &n = c.nota(u"15"_s);
        // The country code is filled so that its absence means something: Libre's message must
        // have no <CodigoPais> even though the note has one.
        n.Tomador.Endereco.CodigoPais = 1058;
        c.nfse.Emitir(u"40"_s, k.modo, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        // The case's name becomes the file name, with hyphens for blanks. Two cases with the same
        // name would write to the same file.
        vx::test::writeArtifact(u"nfse"_s, QString::fromLatin1(k.nome).replace(u' ', u'-') + u"-lote.xml"_s, p.body);
        // dados is the message as unescaped from the request, whether it went escaped or in CDATA,
        // as NEAInformatica's does. The remaining checks thus read both forms alike.
        const QString dados = conferirLoteLevado(p, r, k);
        // Under the published schema's namespace, the message must keep its structure.
        if (!k.schema.isEmpty())
            EXPECT_EQ(vx::test::ValidarComXmllint(QString(dados).replace(k.nsDaMensagem, kNsAbrasf).toUtf8(),
                                                  schema(k.schema))
                          .toStdString(),
                      "");
        // The same lists are shared by systems with opposite habits. SafeWeb's declaration must
        // have no Id, while SiapNet's must have Id="Dec_15A1", so a change in the common base
        // tends to show in one row or another.
        for (const QString &t : k.ha)
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        for (const QString &t : k.naoHa)
            EXPECT_FALSE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
    }
}

// Uses one city for two sends and changes the settings in between. It shows that the header is
// worked out for each request, and that a send without the user stops before the network.
TEST(SistemasSoapABRASFv2, SafeWebBuildsItsHeaderFromTheSettingsOfEachCall)
{
    Cidade c(u"SafeWeb"_s, u"2.00"_s);
    // One reply is set for the whole test. The first send must not reach the server, so the reply
    // is meant for the second.
    const QByteArray resposta = kEnvelope + "<R><RecepcionarLoteRpsResult>" + escapado(respostaDoLote())
                                + "</RecepcionarLoteRpsResult></R>" + kFimEnvelope;
    c.resposta = vx::test::StandInResponse::text(200, resposta);
    TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
    // Without the user the header would be void: nothing goes out.
    cfg.Geral().Emitente.WSUser.clear();
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meAutomatico, false);
    // The list is compared whole, so X119 must be the one error; a second complaint about the same
    // cause would fail.
    EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), QStringList{u"X119"_s});
    EXPECT_EQ(c.quantos(), 0);
    // The same provider, new settings: the next request carries them.
    cfg.Geral().Emitente.WSUser = u"11222333000181"_s;
    // Production shows up in the header as TpAmb 1. The envelope test, in the test environment,
    // expects 2 in the same place, so the value follows this setting.
    cfg.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    // The note added before the refused send is still in the component and is what goes out now,
    // under batch number 41.
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(c.nfse.WebService().Emite.Erros.isEmpty()) << erros(c.nfse.WebService().Emite).toStdString();
    // A total of one across both sends: the refused one left nothing behind and the good one went
    // once.
    ASSERT_EQ(c.quantos(), 1);
    const QString cabecalho = vx::test::TextoDoElemento(QString::fromUtf8(c.ultimo().body), u"cabecalho"_s);
    // Each RPS signed on its "Rps", which alone carries an id, and the batch
    // on its own id; both hold in the message as the city takes it.
    const QString lote = vx::test::TextoDoElemento(QString::fromUtf8(c.ultimo().body), u"enviarLoteRpsEnvio"_s);
    // The reference is # plus the id on Rps, made of rps, 15 and A1. An empty URI here would mean
    // that the RPS had been signed as a whole document.
    EXPECT_TRUE(lote.contains(u"<Reference URI=\"#rps15A1\">"_s)) << lote.toStdString();
    EXPECT_EQ(vx::test::AssinaturasDaMensagem(lote.toUtf8()).toStdString(), "Rps: confere\nLoteRps: confere\n");
    // The header is compared in full, so order, version, environment, document and city code are
    // all fixed. The document repeats the user as set above, this time without punctuation.
    EXPECT_EQ(cabecalho, u"<CabecalhoEnvio versao=\"2\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2"
                         u"</versaoDados><TpAmb>1</TpAmb><Cnpj>11222333000181</Cnpj><CodigoIbge>9990004</CodigoIbge>"
                         u"</CabecalhoEnvio>"_s);
}

// Libre may report a refused send in two fields beside an empty message list. The test shows that
// those fields become a normal error, that a filled list wins over them, and what the rewriting
// function produces on its own.
TEST(SistemasSoapABRASFv2, LibreReadsItsOwnSendErrors)
{
    struct Caso
    {
        const char *nome;
        QByteArray retorno; // inside "return", escaped
        // In the last row both forms are present, and only E7 from the list is expected: E45 must
        // not be added to it. In the first two the list is empty, so the code comes from
        // CodigoErro, under either of the two root names.
        QStringList codigos;
    } casos[] = {
        {"CodigoErro com lista vazia",
         "<EnviarLoteRpsResposta><ListaMensagemRetorno></ListaMensagemRetorno><CodigoErro>E45</CodigoErro><MensagemErro>"
         "Lote duplicado</MensagemErro></EnviarLoteRpsResposta>",
         {u"E45"_s}},
        {"raiz ErroWebServiceResposta",
         "<ErroWebServiceResposta><ListaMensagemRetorno></ListaMensagemRetorno><CodigoErro>E10</CodigoErro><MensagemErro>"
         "Certificado recusado</MensagemErro></ErroWebServiceResposta>",
         {u"E10"_s}},
        {"CodigoErro com lista cheia: lida como vem",
         "<EnviarLoteRpsResposta><CodigoErro>E45</CodigoErro><ListaMensagemRetorno><MensagemRetorno><Codigo>E7</Codigo>"
         "<Mensagem>Outro</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
         {u"E7"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Just the test environment's namespace is given, which is enough because the city runs in
        // that environment.
        Cidade c(u"Libre"_s, u"2.04"_s, u"HomNameSpace=http://hom.libre.example/ws\n"_s);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<R><return>" + escapado(k.retorno) + "</return></R>" + kFimEnvelope);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meAutomatico, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), k.codigos) << erros(c.nfse.WebService().Emite).toStdString();
    }
    // Calls the rewriting directly with a root in odd capitals and with a prefix. The result has
    // the plain root name, the code and message moved into a MensagemRetorno, and an empty
    // Correcao, since the source has no such text. That is the form in which the ordinary reader
    // finds errors.
    EXPECT_EQ(TVIVoNFSeProviderLibre204::ReconstruirErroDeEnvio(
                  u"<ns2:enviarlotERPSresposta><ListaMensagemRetorno></ListaMensagemRetorno><CodigoErro>1</CodigoErro>"
                  u"<MensagemErro>M</MensagemErro></ns2:enviarlotERPSresposta>"_s),
              u"<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>1</Codigo><Mensagem>M</Mensagem>"
              u"<Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>"_s);
    // Without the environment's namespace nothing goes out, and the setting is named.
    Cidade c(u"Libre"_s, u"2.04"_s, u"ProNameSpace=http://pro.libre.example/ws\n"_s);
    c.nota(u"15"_s);
    // The entry gives the production namespace while the city is in the test environment. The
    // error has to name HomNameSpace, the key that is lacking, and the other key must not be used
    // in its place.
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(erros(c.nfse.WebService().Emite).contains(u"HomNameSpace"_s)) << erros(c.nfse.WebService().Emite).toStdString();
    EXPECT_EQ(c.quantos(), 0);
}

// Each row asks a system for a way of sending that it doesn't have. The result must be an error
// with no request, not a silent switch to another mode.
TEST(SistemasSoapABRASFv2, OperationsASystemDoesNotOfferSendNothing)
{
    struct Caso
    {
        QString sistema, versao;
        TmodoEnvio modo;
    } casos[] = {
        {u"Siam"_s, u"2.00"_s, TmodoEnvio::meLoteAssincrono},
        {u"Siam"_s, u"2.00"_s, TmodoEnvio::meUnitario},
        {u"SafeWeb"_s, u"2.00"_s, TmodoEnvio::meLoteSincrono},
        {u"Libre"_s, u"2.04"_s, TmodoEnvio::meUnitario},
        {u"NotaInteligente"_s, u"2.00"_s, TmodoEnvio::meLoteSincrono},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + QString::number(int(k.modo))).toStdString());
        // The namespace key and the user on the next line are supplied so that a lack of settings
        // can't be what stops the send. The one obstacle left is the mode asked for.
        Cidade c(k.sistema, k.versao, u"HomNameSpace=http://hom.example/ws\n"_s);
        c.nfse.Configuracoes().Geral().Emitente.WSUser = u"11222333000181"_s;
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, k.modo, false);
        // No particular code is required, just some error. Together with the zero count it
        // separates a refusal by the component from a failed exchange with the city.
        EXPECT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
        EXPECT_EQ(c.quantos(), 0);
    }
}

namespace {

// Contains <, > and &, so a password put into the header unescaped would break the XML or be read
// back different. It also gives the search of saved files two forms to look for, plain and
// escaped.
const QString kSenhaSaatri = u"s3nh@<secreta>&1"_s;

// Python's reading of the security block of a request: user, password and
// their forms, one a line; a failure names itself.
QString seguracaLidaPeloPython(const QByteArray &corpo)
{
    QProcess p;
    // The script looks elements up by namespace and not by prefix, so a token with the right names
    // in the wrong namespace isn't found. The last line prints just what follows # in the
    // password's Type. An absent element makes Python stop with an error.
    p.start(u"python3"_s,
            {u"-c"_s,
             u"import sys,xml.etree.ElementTree as E\n"
             u"S='{http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd}'\n"
             u"U='{http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd}'\n"
             u"V='{http://schemas.xmlsoap.org/soap/envelope/}'\n"
             u"r=E.fromstring(sys.stdin.buffer.read())\n"
             u"s=r.find(V+'Header/'+S+'Security')\n"
             u"t=s.find(S+'UsernameToken')\n"
             u"w=t.find(S+'Password')\n"
             u"print(s.get(V+'mustUnderstand'));print(t.get(U+'Id'));print(t.find(S+'Username').text or '')\n"
             u"print(w.text or '');print(w.get('Type').split('#')[1])\n"_s});
    p.write(corpo);
    // The script reads its input to the end before parsing. Without closing the channel it would
    // wait for more data until the time limit below ran out.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // On failure the text returned begins with "python: " and carries the traceback. It can't
    // equal the expected lines, so the caller's comparison fails and shows the cause.
    if (p.exitCode() != 0)
        return u"python: "_s + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Lists the files below pasta, subfolders included, that contain segredo. Tests use it both ways:
// an empty list shows that a password was kept out, and a list with entries shows that the files
// searched really hold the request.
QStringList arquivosCom(const QString &pasta, const QString &segredo)
{
    QStringList achados;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        // Looks for the text as it is and in its escaped form, since inside saved XML a password
        // with < or & would appear as entities. Searching the plain form alone could miss it
        // there.
        if (b.contains(segredo.toUtf8()) || b.contains(segredo.toHtmlEscaped().toUtf8()))
            achados << f.fileName();
    }
    return achados;
}

} // namespace

// Sends one batch in each of the two versions and checks the token in the SOAP header, the two
// ids, the schema and the signatures, and then the files saved on disk. The same expectations hold
// for 2.01 and 2.03; just the schema differs.
TEST(SistemasSoapABRASFv2, SaatriSendsItsSecurityTokenAndItsIds)
{
    for (const QString versao : {u"2.01"_s, u"2.03"_s}) {
        SCOPED_TRACE(versao.toStdString());
        Cidade c(u"Saatri"_s, versao);
        TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
        cfg.Geral().Emitente.WSUser = u"loja.centro"_s;
        cfg.Geral().Emitente.setWSSenha(kSenhaSaatri);
        c.responder({"outputXML"}, respostaDoLote());
        // The number has leading zeros, the series becomes A and the type's code is 1, so the RPS
        // must be called rps00012A1: 00012, A and 1.
        TNFSe &n = c.nota(u"00012"_s);
        n.IdentificacaoRps.Serie = u"A"_s;
        // The issuer's document is given with punctuation on purpose. The declaration's id must
        // hold its digits alone after "Declaracao_", as an XML id may not contain a slash.
        n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11.222.333/0001-81"_s;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/Infse/RecepcionarLoteRps");
        // The comparison covers the whole header at once: mustUnderstand set to 1, the token's id,
        // the user, the password after unescaping, and its type as plain text.
        EXPECT_EQ(seguracaLidaPeloPython(p.body), u"1\nUsernameToken-18\nloja.centro\n"_s + kSenhaSaatri + u"\nPasswordText"_s);
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        // The two ids are checked together, with Rps directly inside the declaration. The
        // declaration's id comes from the issuer and not from the RPS.
        EXPECT_TRUE(dados.contains(u"<InfDeclaracaoPrestacaoServico Id=\"Declaracao_11222333000181\"><Rps Id=\"rps00012A1\">"_s))
            << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<ValorIss>0.00</ValorIss><Aliquota>5.0000</Aliquota>"_s)) << dados.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(versao)).toStdString(), "");
        // Both signatures are verified on the message taken out of the envelope. An error in the
        // order of signing, such as changing the RPS after the batch was signed, would show here.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                  kNsAbrasf + u":LoteRps"_s}),
                  QString());
        // The saved copies carry the password masked.
        EXPECT_EQ(arquivosCom(c.salvos.path(), kSenhaSaatri), QStringList());
        // ... while the saved request is there, with its token's user.
        EXPECT_FALSE(arquivosCom(c.salvos.path(), u"<wsse:Username>loja.centro</wsse:Username>"_s).isEmpty());
        // Writes the message alone and not the whole request. The password travels in the SOAP
        // header, so it stays out of the artifact.
        vx::test::writeArtifact(u"nfse"_s, u"saatri-"_s + versao + u"-lote.xml"_s, dados.toUtf8());
    }
}

// Tries the three ways of lacking credentials. X119 goes with the user and X120 with the password;
// when both are absent both codes come back, in that order, so the shop learns of everything at
// once.
TEST(SistemasSoapABRASFv2, SaatriWithoutUserOrPasswordSendsNothing)
{
    struct Caso
    {
        QString usuario, senha;
        QStringList codigos;
    } casos[] = {
        {{}, u"x"_s, {u"X119"_s}},
        {u"loja"_s, {}, {u"X120"_s}},
        {{}, {}, {u"X119"_s, u"X120"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.codigos.join(u',').toStdString());
        Cidade c(u"Saatri"_s, u"2.03"_s);
        c.nfse.Configuracoes().Geral().Emitente.WSUser = k.usuario;
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(k.senha);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), k.codigos);
        // The cancellation repeats the check on the same city, to show that the requirement
        // belongs to building the request and not to one operation. Its fields are filled so that
        // nothing else can be the cause.
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"123"_s;
        pedido.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(pedido);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().CancelaNFSe), k.codigos);
        // Counts across the send and the cancellation: neither may have reached the server.
        EXPECT_EQ(c.quantos(), 0);
    }
}

// Follows one city through a unit send, a query by RPS and two refused operations. Requests add up
// over the test, so the expected counts of 1, 2 and still 2 depend on the order of the steps.
TEST(SistemasSoapABRASFv2, MegaSoftSendsTheReducedRpsAlone)
{
    Cidade c(u"MegaSoft"_s, u"2.00"_s);
    c.responder({"outputXML"}, "<GerarNfseResposta><ListaNfse>" + QByteArray() + "</ListaNfse></GerarNfseResposta>");
    TNFSe &n = c.nota(u"15"_s);
    // Telephone and e-mail are filled, and below the message must have no <Contato>. The cancelled
    // status set next works the same way for <Status>: the data exists and is left out by the
    // system's rules, not for lack of a value.
    n.Tomador.Contato.Telefone = u"1133334444"_s;
    n.Tomador.Contato.Email = u"compras@mercado.example"_s;
    n.StatusRps = TStatusRPS::srCancelado;
    // Description and municipal code are both emptied, with different results expected: the
    // description is still written as an empty element, the code isn't written at all.
    n.Servico.Discriminacao.clear();
    n.Servico.CodigoTributacaoMunicipio.clear();
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meAutomatico, false);
    // Fatal, because an empty reading of the request would follow. The errors are printed with it,
    // since a send refused locally is the likely way to get a zero.
    ASSERT_EQ(c.quantos(), 1) << erros(c.nfse.WebService().Emite).toStdString();
    // Its notes carry no Simples Nacional option, so the printed note shows none.
    ASSERT_TRUE(c.nfse.Provider());
    EXPECT_FALSE(c.nfse.Provider()->ConfigGeral().ImprimirOptanteSN);
    const vx::test::StandInRequest p = c.ultimo();
    vx::test::writeArtifact(u"nfse"_s, u"megasoft-gerar.xml"_s, p.body);
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "http://ws.megasoft.example/GerarNfse");
    // In the unit send, header and message both go inside CDATA, unlike the query further down,
    // which goes escaped. The header's version, 1.00, is not the 2.00 that names the city's
    // version.
    EXPECT_TRUE(p.body.contains("<ws:GerarNfseRequest><nfseCabecMsg><![CDATA[<cabecalho xmlns=\"http://nfse.megasoft.example/xsd/"
                                "nfse_v01.xsd\" versao=\"1.00\"><versaoDados>1.00</versaoDados></cabecalho>]]></nfseCabecMsg>"
                                "<nfseDadosMsg><![CDATA[<GerarNfseEnvio xmlns=\"http://nfse.megasoft.example/xsd/nfse_v01.xsd\">"))
        << p.body.toStdString();
    EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
    const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
    // The declaration is declared to xmlsec1 under MegaSoft's own namespace. With the ABRASF one
    // the element carrying the id would not be matched and the reference could not be resolved.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {u"http://nfse.megasoft.example/xsd/nfse_v01.xsd:"
                                                              u"InfDeclaracaoPrestacaoServico"_s}),
              QString());
    // The number is followed at once by the closing tag, so series and type are gone, and
    // DataEmissao closes the Rps, so nothing such as a status comes after it.
    EXPECT_TRUE(dados.contains(u"<IdentificacaoRps><Numero>15</Numero></IdentificacaoRps><DataEmissao>2026-12-29T10:00:00"
                               u"</DataEmissao></Rps>"_s))
        << dados.toStdString();
    // Both spellings of an empty element mean the same to an XML reader, so either is accepted. A
    // missing element is not.
    EXPECT_TRUE(dados.contains(u"<Discriminacao></Discriminacao>"_s) || dados.contains(u"<Discriminacao/>"_s))
        << dados.toStdString();
    for (const QString &t : {u"<Serie>"_s, u"<Tipo>"_s, u"<Status>"_s, u"<Contato>"_s, u"<Competencia>"_s,
                             u"<OptanteSimplesNacional>"_s, u"<IncentivoFiscal>"_s, u"<ValorIss>"_s,
                             u"<ItemListaServico>"_s, u"<ResponsavelRetencao>"_s, u"<ExigibilidadeISS>"_s,
                             u"<MunicipioIncidencia>"_s, u"<Uf>"_s, u"<CodigoTributacaoMunicipio>"_s})
        EXPECT_FALSE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
    // Cep directly after Bairro shows that neither the city code nor the state stands between
    // them, as they do in the address of the standard layout.
    EXPECT_TRUE(dados.contains(u"<Bairro>Centro</Bairro><Cep>01001000</Cep>"_s)) << dados.toStdString();

    // The query by RPS goes escaped, by number only.
    c.responder({"outputXML"}, "<ConsultarNfseRpsResposta></ConsultarNfseRpsResposta>");
    // The series and type are passed in, as the interface asks, and must be dropped from the
    // query: what goes out has the number alone.
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    ASSERT_EQ(c.quantos(), 2);
    const vx::test::StandInRequest q = c.ultimo();
    EXPECT_EQ(q.header("SOAPAction").replace('"', ""), "http://ws.megasoft.example/ConsultarNfsePorRps");
    const QString consulta = vx::test::TextoDoElemento(QString::fromUtf8(q.body), u"nfseDadosMsg"_s);
    EXPECT_TRUE(consulta.contains(u"<IdentificacaoRps><Numero>15</Numero></IdentificacaoRps>"_s)) << consulta.toStdString();
    EXPECT_TRUE(q.body.contains("<ws:ConsultarNfsePorRpsRequest><nfseCabecMsg>&lt;cabecalho")) << q.body.toStdString();

    // Every other operation stops before sending.
    c.nota(u"16"_s);
    // A further note is in the list, so the refusal can't be blamed on an empty batch. The mode is
    // what the system lacks.
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meLoteAssincrono, false);
    EXPECT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"123"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    EXPECT_FALSE(c.nfse.WebService().CancelaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.quantos(), 2);
    // The cut is also tried directly on a plain group: Serie and Tipo disappear and the rest stays
    // as it was. The query above depends on this step.
    EXPECT_EQ(TVIVoNFSeProviderMegaSoft200::SoONumeroDoRps(
                  u"<IdentificacaoRps><Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"_s),
              u"<IdentificacaoRps><Numero>1</Numero></IdentificacaoRps>"_s);
}

namespace {

// The shop's long-term access key. It goes out in the header "token" of the token request, the
// same header name that later carries the token received, so the tests keep two clearly different
// values to see which was sent when.
const QString kChavePublicSoft = u"chave-de-acesso-publicsoft-77"_s;
const QString kTokenPublicSoft = u"tok-9f8e7d6c5b4a"_s;

} // namespace

// The first operation has to fetch a token on its own and then send the batch with it. The rows
// vary the answer to the token request: two give a usable token, as plain text or in Mensagem, and
// four don't, and then the batch must stay unsent.
TEST(SistemasSoapABRASFv2, PublicSoftObtainsItsTokenBeforeTheFirstRequest)
{
    struct Caso
    {
        const char *nome;
        QByteArray respostaDoToken;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        // The four failing rows differ in kind: a text that starts with "Erro", a prefixed
        // lower-case mensagem that speaks of an error, XML with no Mensagem, and one holding just
        // a blank. None of these may be taken for a token.
        bool obtido; // else the send stops after the token request
    } casos[] = {
        {"token em texto", kTokenPublicSoft.toUtf8(), vx::dfe::TVIVoTipoAmbiente::taHomologacao, true},
        {"token em XML, produção", "<Resposta><Mensagem>" + kTokenPublicSoft.toUtf8() + "</Mensagem></Resposta>",
         vx::dfe::TVIVoTipoAmbiente::taProducao, true},
        {"Erro em texto", "Erro: chave de acesso inválida", vx::dfe::TVIVoTipoAmbiente::taHomologacao, false},
        {"erro em XML", "<Resposta><ns2:mensagem>Houve um erro na chave</ns2:mensagem></Resposta>",
         vx::dfe::TVIVoTipoAmbiente::taHomologacao, false},
        {"XML sem Mensagem", "<Resposta><Outro>x</Outro></Resposta>", vx::dfe::TVIVoTipoAmbiente::taHomologacao, false},
        {"Mensagem vazia", "<Resposta><Mensagem> </Mensagem></Resposta>", vx::dfe::TVIVoTipoAmbiente::taHomologacao, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"PublicSoft"_s, u"2.03"_s);
        TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
        cfg.WebServices().Ambiente = k.ambiente;
        cfg.Geral().Emitente.setWSChaveAcesso(kChavePublicSoft);
        // This setting is not a password for PublicSoft: its value comes back in the header
        // codigoCidade of the batch request.
        cfg.Geral().Emitente.setWSSenha(u"9990004"_s);
        // Replies are used in order: this one answers the first request, the token's, and those in
        // seguintes answer the ones after it. A wrong order would give the provider a batch reply
        // as its token.
        c.resposta = vx::test::StandInResponse::text(200, k.respostaDoToken);
        c.seguintes = {vx::test::StandInResponse::text(
            200, "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8()
                     + "\"><NumeroLote>40</NumeroLote><Protocolo>PROT-40</Protocolo></EnviarLoteRpsSincronoResposta>")};
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meAutomatico, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        QList<vx::test::StandInRequest> pedidos;
        {
            // The list is copied inside a short block, so the lock is released before the
            // assertions, which can then index and iterate freely.
            QMutexLocker l(&c.mutex);
            pedidos = c.pedidos;
        }
        ASSERT_GE(pedidos.size(), 1) << erros(r).toStdString();
        EXPECT_EQ(pedidos[0].path, "/ws/api/gerar-token");
        // The token request carries the access key in its header and no body at all, so everything
        // the city needs to issue a token is in that header.
        EXPECT_EQ(pedidos[0].header("token"), kChavePublicSoft.toUtf8());
        EXPECT_EQ(pedidos[0].body, "");
        // After a failed token there must be just the one request, and the message must mention
        // the token, so the shop doesn't go looking for a fault in the batch. The rest of the loop
        // reads the second request and is skipped.
        if (!k.obtido) {
            EXPECT_EQ(pedidos.size(), 1);
            EXPECT_FALSE(r.Erros.isEmpty());
            EXPECT_TRUE(erros(r).contains(u"token"_s)) << erros(r).toStdString();
            continue;
        }
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.Protocolo, u"PROT-40"_s);
        ASSERT_EQ(pedidos.size(), 2);
        const vx::test::StandInRequest &p = pedidos[1];
        vx::test::writeArtifact(u"nfse"_s, u"publicsoft-lote.xml"_s, p.body);
        EXPECT_EQ(p.method, "POST");
        EXPECT_EQ(p.path, "/ws/api/enviar-lote-rps-sincrono-envio");
        // The header now has the token received and no longer the access key, which shows that the
        // answer was read, out of its XML in the production row.
        EXPECT_EQ(p.header("token"), kTokenPublicSoft.toUtf8());
        EXPECT_EQ(p.header("codigoCidade"), "9990004");
        // The header is "true" in production and empty otherwise; it isn't sent as "false".
        EXPECT_EQ(p.header("producao"), k.ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? "true" : "");
        EXPECT_TRUE(p.header("Content-Type").startsWith("application/xml")) << p.header("Content-Type").toStdString();
        // The body starts with the message itself, with no SOAP envelope and no declaration.
        // LoteRps says versao 2.00 although the city's version is 2.03, and it has no Id, which is
        // why the signatures below refer to the whole document.
        EXPECT_TRUE(p.body.startsWith("<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps "
                                      "versao=\"2.00\"><NumeroLote>40</NumeroLote>"))
            << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("<InfDeclaracaoPrestacaoServico Id=\"Dec_15A1\"><Id>Dec_15A1</Id>")) << p.body.toStdString();
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        // The declaration's own "Id" element is the system's; nothing else
        // departs from the published schema of its version.
        const QString laudo = vx::test::ValidarComXmllint(p.body, schema(u"2.03"_s));
        // One departure is allowed by its text and any other line of the validator's report makes
        // the list non-empty. Widening the allowed text would let real errors through.
        EXPECT_EQ(vx::test::ErrosForaDoPrescrito(laudo, {u"nfse.xsd}Id': This element is not expected"_s}), QStringList())
            << laudo.toStdString();
        // The batch has no id: the RPS and the batch are each signed as their whole document.
        EXPECT_EQ(p.body.count("<Reference URI=\"\">"), 2) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("</ListaRps></LoteRps><Signature")) << p.body.toStdString();
        // The token is a secret: no saved copy carries it.
        EXPECT_EQ(arquivosCom(c.salvos.path(), kTokenPublicSoft), QStringList());
        // The access key is looked for as well as the token. Both travel in headers, so a saved
        // record of headers would be a place for them to leak.
        EXPECT_EQ(arquivosCom(c.salvos.path(), kChavePublicSoft), QStringList());
    }
}

// Asks for the token as an operation of its own, then sends a note and shows that the same token
// is used again.
TEST(SistemasSoapABRASFv2, PublicSoftTokenRequestAndUnitSend)
{
    Cidade c(u"PublicSoft"_s, u"2.03"_s);
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChavePublicSoft);
    c.resposta = vx::test::StandInResponse::text(200, kTokenPublicSoft.toUtf8());
    // Leaves one further reply, for the unit send. A second request for a token would take it and
    // the count below would be 3.
    c.seguintes = {vx::test::StandInResponse::text(200, "<GerarNfseResposta></GerarNfseResposta>")};
    c.nfse.GerarToken();
    EXPECT_TRUE(c.nfse.WebService().GerarToken.Erros.isEmpty()) << erros(c.nfse.WebService().GerarToken).toStdString();
    EXPECT_EQ(c.nfse.WebService().GerarToken.Token, kTokenPublicSoft);
    EXPECT_EQ(arquivosCom(c.salvos.path(), kTokenPublicSoft), QStringList());
    // The token held serves the next request; the unit send has no namespace.
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meUnitario, false);
    // One token request and one send. The token obtained by hand was kept by the component and is
    // found in the second request's header.
    ASSERT_EQ(c.quantos(), 2);
    const vx::test::StandInRequest p = c.ultimo();
    EXPECT_EQ(p.path, "/ws/api/gerar-nfse-envio");
    EXPECT_EQ(p.header("token"), kTokenPublicSoft.toUtf8());
    // The root closes right after its name, so it has no xmlns, unlike the batch messages of the
    // same system.
    EXPECT_TRUE(p.body.startsWith("<GerarNfseEnvio><Rps>")) << p.body.toStdString();
    // An empty path is how the provider marks an operation it doesn't have. The range query is the
    // example, and another test shows that it is refused.
    EXPECT_EQ(TVIVoNFSeProviderPublicSoft203::Caminho(u"ConsultarNfsePorFaixa"_s), QString());
}

// The queries PublicSoft has a path for go, each after the token, as the
// bare message posted to its path, unsigned; the range query has none: not
// offered, refused with nothing sent.
// The other four operations each go to their own path, after the token,
// with the token the city gave.
TEST(SistemasSoapABRASFv2, PublicSoftSendsEachOperationToItsPath)
{
    const struct
    {
        const char *nome;
        // Runs the operation on a city that is already configured. What has to exist beforehand is
        // part of the lambda: a batch or a substitution adds its own note first, a query or a
        // cancellation needs none.
        std::function<void(Cidade &)> executar;
        // raiz stops before the closing bracket of the tag, so it matches with or without a
        // namespace after the name.
        QByteArray caminho, raiz;
    } casos[] = {
        {"lote",
         [](Cidade &c) {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         "/ws/api/enviar-lote-rps-envio", "<EnviarLoteRpsEnvio"},
        {"consulta por RPS", [](Cidade &c) { c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s); },
         "/ws/api/consultar-nfse-rps-envio", "<ConsultarNfseRpsEnvio"},
        {"cancelamento",
         [](Cidade &c) {
             TInfCancelamento p;
             p.NumeroNFSe = u"123"_s;
             p.CodCancelamento = u"2"_s;
             p.MotCancelamento = u"Erro na emissão"_s;
             c.nfse.CancelarNFSe(p);
         },
         "/ws/api/cancelar-nfse-envio", "<CancelarNfseEnvio"},
        {"substituição",
         [](Cidade &c) {
             c.nota(u"16"_s);
             // Note 123 is the one being replaced and RPS 16, added just before, describes the new
             // one. The message thus holds both a cancellation and a declaration.
             c.nfse.SubstituirNFSe(u"123"_s, QString(), u"2"_s, u"Erro na emissão"_s);
         },
         "/ws/api/substituir-nfse-envio", "<SubstituirNfseEnvio"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"PublicSoft"_s, u"2.03"_s);
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChavePublicSoft);
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(u"9990004"_s);
        c.resposta = vx::test::StandInResponse::text(200, kTokenPublicSoft.toUtf8());
        // An answer without content is enough, since the test looks at the two requests and not at
        // how the result is read. No assertion is made on errors.
        c.seguintes = {vx::test::StandInResponse::text(200, "<Resposta></Resposta>")};
        k.executar(c);
        QList<vx::test::StandInRequest> pedidos;
        {
            QMutexLocker l(&c.mutex);
            pedidos = c.pedidos;
        }
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos[0].path, "/ws/api/gerar-token");
        EXPECT_EQ(pedidos[1].method, "POST");
        EXPECT_EQ(pedidos[1].path, k.caminho);
        EXPECT_EQ(pedidos[1].header("token"), kTokenPublicSoft.toUtf8());
        const QByteArray corpo = pedidos[1].body;
        // Both openings are accepted, with and without the XML declaration. What is fixed is that
        // the message comes first and is not wrapped in an envelope.
        EXPECT_TRUE(corpo.startsWith(k.raiz) || corpo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + k.raiz))
            << corpo.toStdString();
        // The declaration of each RPS opens with one "Id" element, never two.
        EXPECT_EQ(corpo.count("<InfDeclaracaoPrestacaoServico"), corpo.count("<Id>")) << corpo.toStdString();
    }
}

// Runs three queries that have a path and one that has none. For the first three it follows the
// request and the note read from the reply; for the last it expects a refusal with no request, not
// even for a token.
TEST(SistemasSoapABRASFv2, PublicSoftSendsTheQueriesOfItsPathsAndRefusesTheRange)
{
    const QString nota = u"<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
                         u"<DataEmissao>2026-12-30T10:00:00</DataEmissao></InfNfse></Nfse></CompNfse>"_s;
    const QString periodo = u"<PeriodoEmissao><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-30</DataFinal>"
                            u"</PeriodoEmissao>"_s;
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        // A pointer to a member picks which flag of the offered services this row looks at, so one
        // line in the loop can check all four. It must be the flag of the same operation as
        // consultar.
        bool TServicosDispobilizados::*oferecido;
        QByteArray caminho; // empty: refused
        QString raiz, resposta, conteudo;
        bool lote;
    } casos[] = {
        {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"PROT-40"_s); }, &TServicosDispobilizados::ConsultarLote,
         "/ws/api/consultar-lote-rps-envio", u"ConsultarLoteRpsEnvio"_s, u"ConsultarLoteRpsResposta"_s,
         u"<Protocolo>PROT-40</Protocolo>"_s, true},
        {"serviços prestados",
         [](TVIVoNFSeX &n) {
             // An empty QTime beside a valid date makes the date-time start at midnight. The
             // message shows just the dates, in DataInicial and DataFinal.
             n.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                      QDateTime(QDate(2026, 12, 30), QTime()));
         },
         &TServicosDispobilizados::ConsultarServicoPrestado, "/ws/api/consultar-nfse-servico-prestado-envio",
         u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoPrestadoResposta"_s, periodo, false},
        {"serviços tomados",
         [](TVIVoNFSeX &n) {
             n.ConsultarNFSeServicoTomadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                    QDateTime(QDate(2026, 12, 30), QTime()));
         },
         &TServicosDispobilizados::ConsultarServicoTomado, "/ws/api/consultar-nfse-servico-tomado-envio",
         u"ConsultarNfseServicoTomadoEnvio"_s, u"ConsultarNfseServicoTomadoResposta"_s, periodo, false},
        {"por faixa", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"3001"_s, u"3002"_s); },
         &TServicosDispobilizados::ConsultarFaixaNfse, {}, {}, {}, {}, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"PublicSoft"_s, u"2.03"_s);
        TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
        cfg.Geral().Emitente.setWSChaveAcesso(kChavePublicSoft);
        cfg.Geral().Emitente.setWSSenha(u"9990004"_s);
        c.nfse.SetProvider();
        // Read after SetProvider, since what is offered depends on the system. The flag has to
        // agree with the path: offered where there is one, not offered for the range query.
        // Callers can thus learn of the refusal beforehand.
        EXPECT_EQ(cfg.Geral().ServicosDisponibilizados.*k.oferecido, !k.caminho.isEmpty());
        c.resposta = vx::test::StandInResponse::text(200, kTokenPublicSoft.toUtf8());
        // The batch reply has a Situacao before its notes and the other two don't. For the refused
        // row the name is empty and this text is not valid XML, which does no harm because no
        // request is made.
        c.seguintes = {vx::test::StandInResponse::text(
            200, (u'<' + k.resposta + u" xmlns=\""_s + kNsAbrasf + u"\">"_s + (k.lote ? u"<Situacao>4</Situacao>"_s : QString())
                  + u"<ListaNfse>"_s + nota + u"</ListaNfse></"_s + k.resposta
                  + u'>')
                     .toUtf8())};
        k.consultar(c.nfse);
        // The results have different classes, so the first is cast to their common base and the
        // conditional can yield one type. As both sides are objects that live in the component, r
        // refers to the original and no copy is made.
        const TNFSeWebserviceResponse &r = k.lote ? static_cast<const TNFSeWebserviceResponse &>(
                                                        c.nfse.WebService().ConsultaLoteRps)
                                                  : c.nfse.WebService().ConsultaNFSe;
        QList<vx::test::StandInRequest> pedidos;
        {
            QMutexLocker l(&c.mutex);
            pedidos = c.pedidos;
        }
        if (k.caminho.isEmpty()) {
            // Fatal, because the next line reads the first element of the list, which must not be
            // empty.
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, u"X001"_s) << erros(r).toStdString();
            EXPECT_TRUE(pedidos.isEmpty());
            continue;
        }
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(r.Sucesso);
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos[0].path, "/ws/api/gerar-token");
        const vx::test::StandInRequest &p = pedidos[1];
        EXPECT_EQ(p.method, "POST");
        EXPECT_EQ(p.path, k.caminho);
        EXPECT_EQ(p.header("token"), kTokenPublicSoft.toUtf8());
        EXPECT_EQ(p.header("codigoCidade"), "9990004");
        const QString corpo = QString::fromUtf8(p.body);
        // The issuer first: the one who asks, in the services-taken query.
        const QString emitente = k.raiz.contains(u"Tomado"_s) ? u"<Consulente>"_s : u"<Prestador>"_s;
        // Checks in one string the root, its namespace and the element that follows. The
        // services-taken query has to open with Consulente and the others with Prestador.
        EXPECT_TRUE(corpo.startsWith(u'<' + k.raiz + u" xmlns=\""_s + kNsAbrasf + u"\">"_s + emitente)) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(k.conteudo)) << corpo.toStdString();
        EXPECT_FALSE(corpo.contains(u"Signature"_s)) << corpo.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(p.body, schema(u"2.03"_s)).toStdString(), "");
        // The reply's note, number 3001, must have landed in the component's list. That proves the
        // query's reading as well as its sending.
        EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"3001"_s), nullptr);
    }
}

// Cancels a note and reads two kinds of answer: errors in the system's own Erro groups and a plain
// confirmation. It then shows that a cancellation without a reason is stopped before sending.
TEST(SistemasSoapABRASFv2, ModernizacaoPublicaReadsItsErroListsAndAsksForTheReason)
{
    struct Caso
    {
        const char *nome;
        QByteArray interno;
        // The order counts, since the lists are compared as they stand: E1 must come before E2, as
        // in the reply. The row without errors expects an empty list, so the conversion must not
        // invent one.
        QStringList codigos;
    } casos[] = {
        {"dois Erro em ordem",
         "<CancelarNfseResposta><ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>Nota inexistente</ErroMensagem>"
         "<ErroSolucao>Confira o número</ErroSolucao></Erro><Erro><ErroID>E2</ErroID><ErroMensagem>Prazo vencido"
         "</ErroMensagem></Erro></ListaMensagemRetorno></CancelarNfseResposta>",
         {u"E1"_s, u"E2"_s}},
        {"sem Erro", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>2026-12-30T10:15:00"
                     "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>",
         {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"ModernizacaoPublica"_s, u"2.02"_s);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<R><CancelarNfseReturn>" + escapado(k.interno) + "</CancelarNfseReturn></R>" + kFimEnvelope);
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"123"_s;
        pedido.CodCancelamento = u"2"_s;
        // Written with accents here and expected without them in the request, as "Servico nao
        // prestado".
        pedido.MotCancelamento = u"Serviço não prestado"_s;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_EQ(vx::test::CodigosDe(r), k.codigos) << erros(r).toStdString();
        // ErroSolucao becomes Correcao. The second error has no such element and must show an
        // empty correction, not the first one's text carried over.
        if (k.codigos.size() == 2) {
            EXPECT_EQ(r.Erros[0].Correcao, u"Confira o número"_s);
            EXPECT_EQ(r.Erros[1].Correcao, QString());
        }
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_EQ(c.ultimo().header("SOAPAction").replace('"', ""), "");
        EXPECT_TRUE(vx::test::TextoDoElemento(QString::fromUtf8(c.ultimo().body), u"Nfsedadosmsg"_s)
                        .contains(u"<MotivoCancelamento>Servico nao prestado</MotivoCancelamento>"_s))
            << c.ultimo().body.toStdString();
    }
    // Without the reason nothing goes out.
    Cidade c(u"ModernizacaoPublica"_s, u"2.02"_s);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"123"_s;
    pedido.CodCancelamento = u"2"_s;
    // MotCancelamento is left empty while number and code are filled, so X110 can only concern the
    // reason. The count of zero shows that the check comes before the request.
    c.nfse.CancelarNFSe(pedido);
    EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().CancelaNFSe), QStringList{u"X110"_s});
    EXPECT_EQ(c.quantos(), 0);
}

// Reads a note through SiapNet's reader with different city codes. 355030 has six digits and gains
// its check digit, giving 3550308; 3550301 has a wrong one, which is corrected to the same code.
// Codes that can't be completed stay as they came and leave an alert.
TEST(SistemasSoapABRASFv2, SiapNetCompletesTheCityCodesItReads)
{
    struct Caso
    {
        const char *nome;
        QString codigo, esperado;
        // True for the codes kept as they came because they can't be understood. The foreign code
        // 9999999 is also kept, but it is a valid value and gives no alert.
        bool alerta;
    } casos[] = {
        {"seis dígitos", u"355030"_s, u"3550308"_s, false},
        {"dígito errado corrigido", u"3550301"_s, u"3550308"_s, false},
        {"exterior", u"9999999"_s, u"9999999"_s, false},
        {"curto demais: mantido, com alerta", u"3550"_s, u"3550"_s, true},
        {"não numérico: mantido, com alerta", u"35A030"_s, u"35A030"_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"SiapNet"_s, u"2.00"_s);
        c.nfse.SetProvider();
        const QString xml = u"<CompNfse xmlns=\""_s + kNsAbrasf + u"\"><Nfse versao=\"2.00\"><InfNfse Id=\"N1\"><Numero>1"
                            u"</Numero><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores>"
                            u"<ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss><Aliquota>5</Aliquota>"
                            u"</Valores><IssRetido>1</IssRetido><ItemListaServico>01.07</ItemListaServico><Discriminacao>x"
                            u"</Discriminacao><CodigoMunicipio>"_s
                            + k.codigo
                            + u"</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico><Tomador><Endereco>"
                              u"<EnderecoExterior><CodigoPais>1600</CodigoPais><EnderecoCompletoExterior>Rua X, 1"
                              u"</EnderecoCompletoExterior></EnderecoExterior></Endereco></Tomador>"
                              u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
        TNFSe n;
        // The reader fills the note it was created with, so n is declared first and outlives it.
        // The reader comes from the provider, which is how the system's own class gets chosen.
        auto leitor = c.nfse.Provider()->CriarLeitor(n);
        leitor->Arquivo = xml;
        ASSERT_TRUE(leitor->LerXml());
        EXPECT_EQ(n.Servico.CodigoMunicipio, k.esperado);
        // The alerts are reached through SiapNet's class, so the cast also confirms that the
        // provider gave that reader. The assertion that follows must be fatal, since the pointer
        // is used next.
        auto *siapnet = dynamic_cast<TNFSeR_SiapNet200 *>(leitor.get());
        ASSERT_NE(siapnet, nullptr);
        EXPECT_EQ(siapnet->Alertas().isEmpty(), !k.alerta) << siapnet->Alertas().join(u'\n').toStdString();
        // Never the placeholder of an unreadable code.
        EXPECT_FALSE(n.Servico.CodigoMunicipio.contains(u"Invalido"_s));
        EXPECT_NE(n.Servico.MunicipioPrestacaoServico, u"/"_s);
        // The address has just a foreign group, with a country and a line of text, and no state.
        // The reader must mark it as abroad itself.
        EXPECT_EQ(n.Tomador.Endereco.UF, u"EX"_s);
        // The retained ISS of a service of 1000.00 at 50.00.
        EXPECT_EQ(n.Servico.Valores.ValorIssRetido.toString(2), u"50.00"_s);
        EXPECT_EQ(n.Servico.Valores.ValorIss.toString(2), u"50.00"_s);
        // Derived and not read: the document has no net value. It marks the ISS as retained, so
        // 1000.00 less 50.00 gives 950.00.
        EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse.toString(2), u"950.00"_s);
    }
}

// Libre splits the provider between two groups. PrestadorServico gives the name, address and
// contact, Prestador the document and the municipal registration. The rows give both groups, each
// one alone, and a document with an empty Cnpj.
TEST(SistemasSoapABRASFv2, LibreReadsTheProviderFromItsTwoGroups)
{
    const QString servico = u"<PrestadorServico><RazaoSocial>Oficina &amp; Filhos</RazaoSocial><NomeFantasia>Oficina"
                            u"</NomeFantasia><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero><Bairro>Centro</Bairro>"
                            u"<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco><Contato>"
                            u"<Telefone>1133334444</Telefone><Email>a@b.example</Email></Contato></PrestadorServico>"_s;
    // The RazaoSocial in this group is a trap: the row with this group alone expects an empty
    // name, so the text must not be used even when nothing better is there.
    const QString prestador = u"<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123"
                              u"</InscricaoMunicipal><RazaoSocial>Nome que não vale</RazaoSocial></Prestador>"_s;
    // Has an empty Cnpj ahead of the Cpf. A reader that stopped at the first element present would
    // take the empty text; it has to go on to the one with content.
    const QString prestadorCpf = u"<Prestador><CpfCnpj><Cnpj></Cnpj><Cpf>12345678909</Cpf></CpfCnpj></Prestador>"_s;
    struct Caso
    {
        const char *nome;
        QString grupos;
        // Fields left as {} must come back empty. This shows that a missing group is not filled
        // from the other one.
        QString razao, fantasia, rua, telefone, cnpj, im;
    } casos[] = {
        {"os dois", servico + prestador, u"Oficina & Filhos"_s, u"Oficina"_s, u"Rua A"_s, u"1133334444"_s,
         u"11222333000181"_s, u"123"_s},
        {"só PrestadorServico: sem documento", servico, u"Oficina & Filhos"_s, u"Oficina"_s, u"Rua A"_s, u"1133334444"_s, {}, {}},
        {"só Prestador: sem nome", prestador, {}, {}, {}, {}, u"11222333000181"_s, u"123"_s},
        {"Cnpj vazio: o Cpf", prestadorCpf, {}, {}, {}, {}, u"12345678909"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"Libre"_s, u"2.04"_s, u"HomNameSpace=http://hom.libre.example/ws\n"_s);
        c.nfse.SetProvider();
        const QString xml = u"<CompNfse xmlns=\""_s + kNsLibre + u"\"><Nfse versao=\"2.04\"><InfNfse><Numero>71</Numero>"_s
                            + k.grupos
                            + u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores>"
                              u"<ValorServicos>100.00</ValorServicos></Valores><Discriminacao>x</Discriminacao></Servico>"
                              u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
        TNFSe n;
        auto leitor = c.nfse.Provider()->CriarLeitor(n);
        // Makes sure that Libre's reader is the one being tested. The general reader might also
        // manage some of the rows and hide a wrong choice.
        ASSERT_NE(dynamic_cast<TNFSeR_Libre204 *>(leitor.get()), nullptr);
        leitor->Arquivo = xml;
        ASSERT_TRUE(leitor->LerXml());
        EXPECT_EQ(n.Numero, u"71"_s);
        EXPECT_EQ(n.Prestador.RazaoSocial, k.razao);
        EXPECT_EQ(n.Prestador.NomeFantasia, k.fantasia);
        EXPECT_EQ(n.Prestador.Endereco.Endereco, k.rua);
        EXPECT_EQ(n.Prestador.Contato.Telefone, k.telefone);
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, k.cnpj);
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, k.im);
    }
}

namespace {

const QString kNsMitra = u"http://nfse.mitra.example/cruzeiro/nfse/xsd/rps_importacao_manual.xsd"_s;

// Mitra's schema where a shop installs it (the system's folder below the
// schemas' root): the published 2.01 set under Mitra's namespace, which its
// messages follow, or a file whose one root is no message of the system.
enum class SchemaDaMitra { Ausente, DoLeiaute, QueRecusa };

// Lays the schema out below raiz in the folder for the system and version. It returns nothing
// because fatal assertions may stand only in a void function; the caller wraps it so that a failed
// set-up ends the test.
void instalarSchemaDaMitra(const QTemporaryDir &raiz, SchemaDaMitra s)
{
    if (s == SchemaDaMitra::Ausente)
        return;
    const QString pasta = raiz.filePath(u"Mitra/2.00"_s);
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The starting content is a schema that is valid but knows a single root, OutroEnvio, under
    // Mitra's namespace. Any real message fails against it for its root alone, so the refusal
    // doesn't depend on the details of each operation.
    QByteArray xsd = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + kNsMitra.toUtf8()
                     + "\" elementFormDefault=\"qualified\"><xs:element name=\"OutroEnvio\" type=\"xs:string\"/></xs:schema>";
    if (s == SchemaDaMitra::DoLeiaute) {
        const QString publicado = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.01/");
        QFile f(publicado + u"nfse_v2_01.xsd"_s);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Swapping the namespace throughout the published file turns it into one that accepts
        // Mitra's messages with the same structure. Nothing is edited by hand, so it follows the
        // published layout.
        xsd = f.readAll().replace(kNsAbrasf.toUtf8(), kNsMitra.toUtf8());
        // The signature schema keeps its name and goes into the same folder, so that the main
        // schema's import by relative location finds it there.
        ASSERT_TRUE(QFile::copy(publicado + u"xmldsig-core-schema20020212.xsd"_s,
                                pasta + u"/xmldsig-core-schema20020212.xsd"_s));
    }
    // The file name has to be the one the provider looks for; the alert for an absent schema
    // quotes it.
    QFile f(pasta + u"/rps_importacao_manual.xsd"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xsd);
}

// Adds note 15, sends it in the given mode and returns the component's own result as the common
// base type. The reference is good for as long as c lives. The unit send uses number 41 and the
// batches 40.
const TNFSeWebserviceResponse &emitir(Cidade &c, TmodoEnvio modo)
{
    c.nota(u"15"_s);
    c.nfse.Emitir(modo == TmodoEnvio::meUnitario ? u"41"_s : u"40"_s, modo, false);
    return c.nfse.WebService().Emite;
}

QDateTime dezembro(int dia) { return QDateTime(QDate(2026, 12, dia), QTime()); }

// Gathers the codes of the alerts in the order they were raised, as a counterpart to the helper
// that lists the codes of errors.
QStringList codigosDosAlertas(const TNFSeWebserviceResponse &r)
{
    QStringList c;
    for (const auto &a : r.Alertas)
        c << a.Codigo;
    return c;
}

} // namespace

// Every message Mitra sends is checked against the system's own schema
// where the shop installed it: one that breaks it is refused before
// sending; without the file the message goes and an alert says it was not
// checked by the schema.
// An asynchronous batch that the city accepted is followed by its batch
// query when the shop asks to wait for the notes, on these systems as on
// the layout: the send alone never brings a note back.
TEST(SistemasSoapABRASFv2, AnAcceptedAsynchronousBatchIsQueriedForItsNotes)
{
    struct Caso
    {
        QString sistema, versao;
        QList<QByteArray> caminho; // of the reply
    } casos[] = {
        {u"Prodata"_s, u"2.01"_s, {"outputXML"}},
        {u"Link3"_s, u"2.00"_s, {"return", "outputXML"}},
        {u"Mitra"_s, u"2.00"_s, {"return", "outputXML"}},
        {u"NEAInformatica"_s, u"2.00"_s, {"outputXML"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        Cidade c(k.sistema, k.versao);
        // The setting that asks for the query after the send. Without it the same batch would end
        // after one request, as in the earlier tests.
        c.nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = true;
        c.responder(QList<QByteArray>{} << k.caminho, respostaDoLote());
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.Protocolo, u"PROT-40"_s);
        // Two requests: the batch and its query. The errors are printed because a batch read as
        // refused would stop the sequence at one.
        ASSERT_EQ(c.quantos(), 2) << erros(r).toStdString();
        const vx::test::StandInRequest consulta = c.recebidos().last();
        EXPECT_TRUE(consulta.body.contains("ConsultarLoteRps")) << consulta.body.toStdString();
        // The protocol isn't given by the test at any point of the call. Finding it in the second
        // request shows that it was taken from the reply to the first.
        EXPECT_TRUE(consulta.body.contains("PROT-40")) << consulta.body.toStdString();
    }
}

// Crosses ten operations with three states of the schema's folder. The state decides the outcome
// in the same way for all of them: sent with an alert, sent without one, or refused before
// sending.
TEST(SistemasSoapABRASFv2, MitraChecksEveryMessageAgainstItsSchemaWhereInstalled)
{
    using Resposta = const TNFSeWebserviceResponse &;
    struct Operacao
    {
        const char *nome;
        // The lambdas state their return type as a reference. Without that they would return a
        // copy, and the function object would hand back a reference to something already
        // destroyed.
        std::function<Resposta(Cidade &)> executar;
        // Also checks that each lambda triggers the operation its name says, as the request must
        // open with this root.
        QString raiz; // of the message
    } operacoes[] = {
        {"lote", [](Cidade &c) -> Resposta { return emitir(c, TmodoEnvio::meLoteAssincrono); }, u"EnviarLoteRpsEnvio"_s},
        {"lote síncrono", [](Cidade &c) -> Resposta { return emitir(c, TmodoEnvio::meLoteSincrono); },
         u"EnviarLoteRpsSincronoEnvio"_s},
        {"unitário", [](Cidade &c) -> Resposta { return emitir(c, TmodoEnvio::meUnitario); }, u"GerarNfseEnvio"_s},
        {"consulta do lote",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarLoteRps(u"PROT-40"_s, u"40"_s);
             return c.nfse.WebService().ConsultaLoteRps;
         },
         u"ConsultarLoteRpsEnvio"_s},
        {"consulta por RPS",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"ConsultarNfseRpsEnvio"_s},
        {"consulta por faixa",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSePorFaixa(u"3001"_s, u"3002"_s, 2);
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"ConsultarNfseFaixaEnvio"_s},
        {"serviços prestados",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSeServicoPrestadoPorPeriodo(dezembro(1), dezembro(30));
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"ConsultarNfseServicoPrestadoEnvio"_s},
        {"serviços tomados",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSeServicoTomadoPorPeriodo(dezembro(1), dezembro(30), 3);
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"ConsultarNfseServicoTomadoEnvio"_s},
        {"cancelamento",
         [](Cidade &c) -> Resposta {
             TInfCancelamento p;
             p.NumeroNFSe = u"8001"_s;
             p.CodCancelamento = u"2"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"CancelarNfseEnvio"_s},
        {"substituição",
         [](Cidade &c) -> Resposta {
             c.nota(u"16"_s);
             c.nfse.SubstituirNFSe(u"8001"_s, QString(), u"2"_s);
             return c.nfse.WebService().SubstituiNFSe;
         },
         u"SubstituirNfseEnvio"_s},
    };
    struct Estado
    {
        const char *nome;
        SchemaDaMitra schema;
        bool enviado;
        // An X800 in erro means refused by the schema; in alerta it means not checked for want of
        // the file. The two are kept apart because the first stops the send and the second
        // doesn't.
        QString erro, alerta; // the X800 of each list, or empty
    } estados[] = {
        {"sem o schema", SchemaDaMitra::Ausente, true, {}, u"X800"_s},
        {"schema que aceita", SchemaDaMitra::DoLeiaute, true, {}, {}},
        {"schema que recusa", SchemaDaMitra::QueRecusa, false, u"X800"_s, {}},
    };
    for (const Estado &e : estados) {
        for (const Operacao &o : operacoes) {
            SCOPED_TRACE(std::string(e.nome) + " / " + o.nome);
            // A folder per case: the validator keeps what it compiled by file.
            const QTemporaryDir schemas;
            ASSERT_NO_FATAL_FAILURE(instalarSchemaDaMitra(schemas, e.schema));
            Cidade c(u"Mitra"_s, u"2.00"_s);
            c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
            c.nfse.Configuracoes().Geral().Emitente.WSUser = u"11.222.333/0001-81"_s;
            // The answer has no result for any operation, so other errors may well appear when it
            // is read. That is why the checks below look for X800 alone and not for empty lists.
            c.resposta = vx::test::StandInResponse::text(200, kEnvelope + "<r:R xmlns:r=\"urn:r\"/>" + kFimEnvelope);
            const TNFSeWebserviceResponse &r = o.executar(c);
            // These local names hide the helper called erros for the rest of the loop, so the
            // failure texts join the codes instead.
            const QStringList erros = vx::test::CodigosDe(r), alertas = codigosDosAlertas(r);
            // Reduces the list to X800 or nothing before comparing. Errors caused by the bare
            // reply are thus ignored, and a schema error can't slip by among them.
            EXPECT_EQ(erros.contains(u"X800"_s) ? u"X800"_s : QString(), e.erro) << erros.join(u',').toStdString();
            EXPECT_EQ(alertas.contains(u"X800"_s) ? u"X800"_s : QString(), e.alerta) << alertas.join(u',').toStdString();
            EXPECT_EQ(c.quantos(), e.enviado ? 1 : 0) << erros.join(u',').toStdString();
            if (!e.enviado) {
                // The schema's error must be the first and its text must open with the validation
                // wording. The emptiness test guards the call to first().
                EXPECT_TRUE(!r.Erros.isEmpty() && r.Erros.first().Descricao.startsWith(u"Erro de Validação: "_s))
                    << erros.join(u',').toStdString();
                continue;
            }
            for (const auto &a : r.Alertas) {
                if (a.Codigo == u"X800"_s) {
                    // The alert has to name the file that was not found, so the shop knows what to
                    // install.
                    EXPECT_TRUE(a.Descricao.contains(u"rps_importacao_manual.xsd não instalado"_s))
                        << a.Descricao.toStdString();
                }
            }
            const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(c.ultimo().body), u"nfseDadosMsg"_s);
            // Confirms that the message really is of the operation named and has Mitra's
            // namespace. A message in another namespace could not have been matched by the schema
            // installed here.
            EXPECT_TRUE(dados.startsWith(u'<' + o.raiz + u" xmlns=\""_s + kNsMitra + u'"')) << dados.toStdString();
        }
    }
}

namespace {

const QString kNsMegaSoft = u"http://nfse.megasoft.example/xsd/nfse_v01.xsd"_s;

// MegaSoft's "nfse_v01.xsd" where a shop installs it (the system's folder
// below the schemas' root): one that takes the unit send and a query whose
// RPS goes by number alone, or one whose one root is no message of the
// system.
enum class SchemaDaMegaSoft { Ausente, QueAceita, QueRecusa };

// Same plan as the helper for Mitra's schema, with a file written by hand, since the system's
// reduced messages don't follow the published layout. With Ausente it returns before making the
// folder.
void instalarSchemaDaMegaSoft(const QTemporaryDir &raiz, SchemaDaMegaSoft s)
{
    if (s == SchemaDaMegaSoft::Ausente)
        return;
    const QString pasta = raiz.filePath(u"MegaSoft/2.00"_s);
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Lets any further elements pass, in any number, and checks them only where a declaration is
    // known. The schema can then be strict about one point and leave the rest of the message open.
    const QByteArray resto = "<xs:any namespace=\"##any\" processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>";
    QByteArray corpo = "<xs:element name=\"OutroEnvio\" type=\"xs:string\"/>";
    // The unit send is accepted whatever it holds below its root. In the query, IdentificacaoRps
    // takes a single Numero, so an RPS that still had its series or type would be refused. This
    // makes the file a test of the cut and of its coming before the validation.
    if (s == SchemaDaMegaSoft::QueAceita)
        corpo = "<xs:element name=\"GerarNfseEnvio\"><xs:complexType><xs:sequence>" + resto
                + "</xs:sequence></xs:complexType></xs:element>"
                  "<xs:element name=\"ConsultarNfseRpsEnvio\"><xs:complexType><xs:sequence>"
                  "<xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
                  "<xs:element name=\"Numero\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>"
                + resto + "</xs:sequence></xs:complexType></xs:element>";
    QFile f(pasta + u"/nfse_v01.xsd"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + kNsMegaSoft.toUtf8()
            + "\" elementFormDefault=\"qualified\">" + corpo + "</xs:schema>");
}

} // namespace

// MegaSoft's unit send and RPS query are checked against the system's
// "nfse_v01.xsd" where the shop installed it, the query after its RPS was
// cut to the number: one that breaks it is refused before sending; without
// the file the message goes and an alert says it was not checked by it.
TEST(SistemasSoapABRASFv2, MegaSoftChecksItsMessagesAgainstItsSchemaWhereInstalled)
{
    using Resposta = const TNFSeWebserviceResponse &;
    const struct
    {
        const char *nome;
        // Returns a reference into the city's component, which is why each lambda spells out the
        // type. The result must be read before c goes out of scope at the end of the case.
        std::function<Resposta(Cidade &)> executar;
    } operacoes[] = {
        {"unitário",
         [](Cidade &c) -> Resposta {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"40"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         }},
        {"consulta por RPS",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         }},
    };
    const struct
    {
        const char *nome;
        SchemaDaMegaSoft schema;
        bool enviado;
        QString erro, alerta; // the X800 of each list, or empty
    } estados[] = {
        {"sem o schema", SchemaDaMegaSoft::Ausente, true, {}, u"X800"_s},
        {"schema que aceita", SchemaDaMegaSoft::QueAceita, true, {}, {}},
        {"schema que recusa", SchemaDaMegaSoft::QueRecusa, false, u"X800"_s, {}},
    };
    // Two operations by three states. Each case has its own city and folder, so neither an
    // installed file nor a request of one case is seen by the next.
    for (const auto &e : estados) {
        for (const auto &o : operacoes) {
            SCOPED_TRACE(std::string(e.nome) + " / " + o.nome);
            // A folder per case: the validator keeps what it compiled by file.
            const QTemporaryDir schemas;
            ASSERT_NO_FATAL_FAILURE(instalarSchemaDaMegaSoft(schemas, e.schema));
            Cidade c(u"MegaSoft"_s, u"2.00"_s);
            c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
            c.resposta = vx::test::StandInResponse::text(200, kEnvelope + "<r:R xmlns:r=\"urn:r\"/>" + kFimEnvelope);
            const TNFSeWebserviceResponse &r = o.executar(c);
            const QStringList erros = vx::test::CodigosDe(r), alertas = codigosDosAlertas(r);
            EXPECT_EQ(erros.contains(u"X800"_s) ? u"X800"_s : QString(), e.erro) << erros.join(u',').toStdString();
            EXPECT_EQ(alertas.contains(u"X800"_s) ? u"X800"_s : QString(), e.alerta) << alertas.join(u',').toStdString();
            // Absent and accepting schemas let one request through and the refusing one none. The
            // count, and not just the list of errors, proves that validation comes before sending.
            EXPECT_EQ(c.quantos(), e.enviado ? 1 : 0) << erros.join(u',').toStdString();
            if (!e.enviado) {
                EXPECT_TRUE(!r.Erros.isEmpty() && r.Erros.first().Descricao.startsWith(u"Erro de Validação: "_s))
                    << erros.join(u',').toStdString();
                continue;
            }
            if (!e.alerta.isEmpty())
                for (const auto &a : r.Alertas)
                    if (a.Codigo == u"X800"_s)
                        EXPECT_TRUE(a.Descricao.contains(u"nfse_v01.xsd não instalado"_s)) << a.Descricao.toStdString();
            // What went is what the installed file takes, read again by xmllint.
            const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(c.ultimo().body), u"nfseDadosMsg"_s);
            // Uses xmllint on the same file as a second opinion, so a component that skipped the
            // check or read the wrong file would be found out, at least when the message doesn't
            // fit.
            if (e.schema == SchemaDaMegaSoft::QueAceita)
                EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schemas.filePath(u"MegaSoft/2.00/nfse_v01.xsd"_s))
                              .toStdString(),
                          "");
        }
    }
}

// NEAInformatica's answer is found under "outputXML", then the operation's
// "...Response": an answer the system leaves as text in that element is read
// from there, and one it puts right in "outputXML" still reads.
TEST(SistemasSoapABRASFv2, NEAInformaticaReadsTheAnswerInTheOperationsResponse)
{
    // The note carries the RPS it came from, number 15 and series A1, the same that the query asks
    // for, and the number 3001 by which the test looks it up afterwards.
    const QByteArray nota = "<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
                            "<DataEmissao>2026-12-30T10:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
                            "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A1</Serie>"
                            "<Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
                            "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
    // The confirmation names note 3001, the one the cancellation case asks to cancel, and gives
    // the time that the check reads back.
    const QByteArray cancelamento =
        "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
        + "\"><RetCancelamento><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
          "<Numero>3001</Numero></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"
          "</Pedido><DataHora>2026-12-30T10:15:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
          "</CancelarNfseResposta>";
    using Resposta = const TNFSeWebserviceResponse &;
    const struct
    {
        const char *nome;
        // elemento is the operation's response element, whose name comes from the SOAP operation.
        // It need not resemble the root of the message inside: the query's is
        // ConsultarNfsePorRpsResponse, while the content opens with ConsultarNfseRpsResposta.
        QByteArray elemento, resposta;
        std::function<Resposta(Cidade &)> executar;
        // Looks at what the reading left behind, since an empty error list alone wouldn't show
        // that any data was found: the protocol, the note in the list, or the cancellation's time.
        std::function<void(Cidade &, Resposta)> conferir;
    } casos[] = {
        {"lote", "RecepcionarLoteRpsResponse", respostaDoLote(),
         [](Cidade &c) -> Resposta {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
             return c.nfse.WebService().Emite;
         },
         [](Cidade &c, Resposta) { EXPECT_EQ(c.nfse.WebService().Emite.Protocolo, u"PROT-40"_s); }},
        {"consulta por RPS", "ConsultarNfsePorRpsResponse",
         "<ConsultarNfseRpsResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\">" + nota + "</ConsultarNfseRpsResposta>",
         [](Cidade &c) -> Resposta {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         [](Cidade &c, Resposta) { EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"3001"_s), nullptr); }},
        {"cancelamento", "CancelarNfseResponse", cancelamento,
         [](Cidade &c) -> Resposta {
             TInfCancelamento p;
             p.NumeroNFSe = u"3001"_s;
             p.CodCancelamento = u"2"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         [](Cidade &c, Resposta) {
             EXPECT_EQ(c.nfse.WebService().CancelaNFSe.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
         }},
    };
    // Each operation runs twice over the same content, first with the answer one level deeper and
    // then directly in outputXML. Both must give the same result.
    for (const auto &k : casos)
        for (const bool noElemento : {true, false}) {
            SCOPED_TRACE(std::string(k.nome) + (noElemento ? " / no ...Response" : " / direto em outputXML"));
            Cidade c(u"NEAInformatica"_s, u"2.00"_s);
            // For the batch, the first round builds outputXML, then RecepcionarLoteRpsResponse,
            // then the escaped answer; the second leaves the middle element out.
            c.responder(noElemento ? QList<QByteArray>{"outputXML", k.elemento} : QList<QByteArray>{"outputXML"},
                        k.resposta);
            // Despite its look this declares a reference, as Resposta is an alias for one, so r
            // follows the component's own result and no copy is made.
            Resposta r = k.executar(c);
            EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
            EXPECT_EQ(c.quantos(), 1);
            k.conferir(c, r);
        }
}

// The city-system rows of the ABRASF layouts and the named clean-up steps
// of their replies: every row reads and applies to its base, the factory's
// table of system × version, and each clean-up chain and carrier on the
// replies and messages the systems exchange.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// The single %1 is filled by QString::arg with the content of the Body element, so a case writes
// just its own part of the reply and the envelope stays the same for the tests that use it.
const QString kEnvelope = u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                          u"%1</soap:Body></soap:Envelope>"_s;

// The text of the only element of a reply, read by Qt's own parser: what a
// reader of the cleaned reply sees.
QString textoDo(const QString &xml, const QString &elemento)
{
    // The first element with the wanted local name decides the result; name() leaves out a prefix,
    // so "ns2:Nome" and "Nome" both match. readElementText raises a parser error when it meets a
    // child element, so the helper suits elements that hold text alone.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == elemento)
            return r.readElementText();
    }
    // A text that does not parse gives "<erro: ...>" with the parser's reason, so a failed
    // comparison shows why. An empty result means the text was well formed but had no such
    // element.
    return r.hasError() ? u"<erro: "_s + r.errorString() + u'>' : QString();
}

} // namespace

// Runs each row's chain over its input and compares the whole text, then checks two things the
// table leaves out: that a cleaned reply still parses to the right name, and that break references
// become the marker given by the caller.
TEST(LimpezaDoRetorno, EachChainGivesTheExactText)
{
    // casos[1] is used again by index after the loop, so a row inserted before it would change
    // what that later check reads. In that row "A &amp;amp; B" must lose one level of escaping and
    // no more: "A &amp; B" is still valid XML, while "A & B" could not be parsed.
    struct Caso
    {
        const char *nome;
        QStringList cadeia;
        QString entrada, saida;
    } casos[] = {
        {"mensagem escapada no corpo", {u"base"_s, u"DecodificarEntidadesXml"_s},
         kEnvelope.arg(u"<ns2:R xmlns:ns2=\"urn:x\"><return>&lt;Resp&gt;&lt;Numero&gt;12&lt;/Numero&gt;&lt;/Resp&gt;"
                       u"</return></ns2:R>"_s),
         u"<Resp><Numero>12</Numero></Resp>"_s},
        {"nome com &amp; dentro da mensagem escapada", {u"base"_s, u"DecodificarEntidadesXml"_s},
         kEnvelope.arg(u"<R><return>&lt;Resp&gt;&lt;Nome&gt;A &amp;amp; B&lt;/Nome&gt;&lt;/Resp&gt;</return></R>"_s),
         u"<Resp><Nome>A &amp; B</Nome></Resp>"_s},
        {"&amp;lt; de um retorno escapado duas vezes", {u"DecodificarEntidadesXml"_s},
         u"<return>&amp;lt;Resp&amp;gt;1&amp;lt;/Resp&amp;gt;</return>"_s, u"<Resp>1</Resp>"_s},
        {"&amp;lt; em texto que não é XML", {u"DecodificarEntidadesXml"_s}, u"a &amp;lt; b & c"_s, u"a < b & c"_s},
        {"mensagem em CDATA", {u"base"_s, u"DecodificarEntidadesXml"_s},
         kEnvelope.arg(u"<R><return><![CDATA[<Resp><Ok>1</Ok></Resp>]]></return></R>"_s), u"<Resp><Ok>1</Ok></Resp>"_s},
        {"acentos nomeados", {u"DecodificarEntidadesXml"_s}, u"<r><n>Jos&eacute; Concei&ccedil;&atilde;o</n></r>"_s,
         u"<r><n>José Conceição</n></r>"_s},
        {"mensagem em XML fica", {u"DecodificarEntidadesXml"_s}, u"<Resp><Nome>A &amp; B</Nome></Resp>"_s,
         u"<Resp><Nome>A &amp; B</Nome></Resp>"_s},
        {"prefixos", {u"RemoverPrefixosNFSe"_s}, u"<ns2:Resp><ns3:Numero>1</ns3:Numero></ns2:Resp>"_s,
         u"<Resp><Numero>1</Numero></Resp>"_s},
        {"declaração e espaços", {u"RemoverDeclaracaoXml"_s, u"RemoverEspacosEntreTags"_s},
         u"<?xml version=\"1.0\"?> <a> <b>1</b> </a>"_s, u"<a><b>1</b></a>"_s},
        {"UTF-8 na frente", {u"ConverterRetornoParaUTF8"_s}, u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"_s,
         u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"_s},
        {"texto sem marcação fica sem declaração", {u"ConverterRetornoParaUTF8"_s}, u"123"_s, u"123"_s},
        {"quebras de linha", {u"NormalizarQuebrasDeLinha"_s}, u"<a>1\r\n2<br>3\t</a>"_s, u"<a>12;3</a>"_s},
        {"cadeia do DBSeller",
         {u"base"_s, u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s, u"RemoverPrefixosNFSe"_s},
         kEnvelope.arg(u"<R><return>&lt;?xml version=\"1.0\"?&gt;&lt;ns2:Resp&gt;&lt;ns2:Nome&gt;A &amp;amp; B"
                       u"&lt;/ns2:Nome&gt;&lt;/ns2:Resp&gt;</return></R>"_s),
         u"<Resp><Nome>A &amp; B</Nome></Resp>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Both sides are turned into std::string so that a mismatch is printed as readable UTF-8
        // text.
        EXPECT_EQ(AplicarLimpeza(k.cadeia, k.entrada).toStdString(), k.saida.toStdString());
    }
    // The name reads back whole from the cleaned reply.
    EXPECT_EQ(textoDo(AplicarLimpeza({u"base"_s, u"DecodificarEntidadesXml"_s}, casos[1].entrada), u"Nome"_s),
              u"A & B"_s);
    // A step name the clean-up does not know raises an exception. Were it skipped, a chain with a
    // typing error would return a reply that was never cleaned and nothing would tell.
    EXPECT_THROW(AplicarLimpeza({u"DecodificarEntidades"_s}, u"<a/>"_s), EVIVoNFSeException);

    // A CR reference is a break whether the body's extraction left it as a
    // reference or made it the CR it stands for; before the marker it is one.
    const QString marcador = u"\\s\\n"_s;
    // The same input runs through two chains because "base" takes the content out of the envelope
    // first, and the reference may have been resolved by then; the marking step has to give the
    // same breaks in both states.
    for (const QStringList &cadeia : {QStringList{u"MarcarQuebrasDeLinha"_s},
                                      QStringList{u"base"_s, u"MarcarQuebrasDeLinha"_s}}) {
        SCOPED_TRACE(cadeia.join(u',').toStdString());
        const QString lido = AplicarLimpeza(
            cadeia, kEnvelope.arg(u"<R><t>A&#xd;"_s + marcador + u"B&#xd;C\nD</t></R>"_s), TFormaDoFio::Soap11, marcador);
        // Four signs of a break stand in the input, but three markers are expected. The reference
        // right before an existing marker joins it (A, B), the reference alone becomes one (B, C)
        // and the plain line feed becomes one (C, D).
        EXPECT_TRUE(lido.contains(u"A"_s + marcador + u"B"_s + marcador + u"C"_s + marcador + u"D"_s))
            << lido.toStdString();
    }
}

// Packs one message in each carrier and takes it out again with an XML parser, as the receiving
// side would. The start of the body is compared literally; the rest is proved by the text read
// back.
TEST(LimpezaDoRetorno, CarriersPutTheMessageIntoTheBodySoItReadsBackWhole)
{
    // The message holds what can break a carrier: escaped signs that must not be unescaped once
    // too often, and "]]>", which ends a CDATA section. A section wrapped around the message as it
    // is would close inside Obs, and the text read back would not match.
    const QString mensagem = u"<Lote><Nome>A &amp; B &lt; C</Nome><Obs>x]]>y</Obs></Lote>"_s;
    struct Caso
    {
        TPortador portador;
        QString inicio;
    } casos[] = {
        {TPortador::CDATA, u"<![CDATA[<Lote>"_s},
        {TPortador::Escapado, u"&lt;Lote&gt;&lt;Nome&gt;A &amp;amp; B &amp;lt; C"_s},
        {TPortador::CabecalhoEDados, u"<nfseCabecMsg><![CDATA[<cabecalho/>]]></nfseCabecMsg><nfseDadosMsg><![CDATA["_s},
        {TPortador::CabecalhoEDadosEscapados, u"<nfseCabecMsg>&lt;cabecalho/&gt;</nfseCabecMsg><nfseDadosMsg>&lt;Lote"_s},
        {TPortador::Direto, u"<Lote><Nome>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(int(k.portador));
        // The header is passed for each carrier, but it is expected just in the two that have an
        // nfseCabecMsg element; the others start directly with the message.
        const QString corpo = EmbalarMensagem(k.portador, mensagem, u"<cabecalho/>"_s);
        EXPECT_TRUE(corpo.startsWith(k.inicio)) << corpo.toStdString();
        // This carrier puts the message in as child elements and not as text, so there is no
        // element text to read back and its start is the one thing checked. For the others the
        // text is in the outer element or, with a header, in nfseDadosMsg.
        if (k.portador == TPortador::Direto)
            continue;
        // What the city's parser takes out of the element is the message itself.
        const QString lido = textoDo(u"<op>"_s + corpo + u"</op>"_s,
                                     k.portador == TPortador::CDATA || k.portador == TPortador::Escapado
                                         ? u"op"_s
                                         : u"nfseDadosMsg"_s);
        EXPECT_EQ(lido, mensagem);
    }
    EXPECT_EQ(PortadorDoTexto(u"cabecalho+dados"_s), TPortador::CabecalhoEDados);
    // An unknown carrier name raises instead of falling back to some default, which would send a
    // body the city cannot read.
    EXPECT_THROW(PortadorDoTexto(u"base64"_s), EVIVoNFSeException);
}

// Looks rows up by system and version in the built-in table and compares the class they name, then
// checks that one system which differs by name alone has the same settings as the system it
// follows.
TEST(MembrosABRASF, TheFactoryTableNamesTheClassOfEachSystemAndVersion)
{
    const TabelaDeMembrosABRASF &t = TabelaDeMembrosABRASF::Padrao();
    struct Caso
    {
        QString sistema, versao, classe; // empty class: a row the base serves; "-": no row
    } casos[] = {
        {u"DBSeller"_s, u"1.00"_s, u"TVIVoNFSeProviderDBSeller"_s},
        {u"DBSeller"_s, u"2.04"_s, u"TVIVoNFSeProviderDBSeller204"_s},
        {u"DBSeller"_s, u"2.01"_s, u"-"_s},
        {u"Contass"_s, u"1.00"_s, u"TVIVoNFSeProviderContass"_s},
        {u"BHISS"_s, u"1.00"_s, u"TVIVoNFSeProviderBHISS"_s},
        {u"ISSRio"_s, u"1.00"_s, u"TVIVoNFSeProviderISSRio"_s},
        {u"geNFe"_s, u"1.00"_s, QString()},
        {u"ISSCuritiba"_s, u"1.00"_s, QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        const MembroABRASF *m = t.Procurar(k.sistema, k.versao);
        // "-" stands for a pair with no row: DBSeller runs 1.00 and 2.04, so 2.01 must give a null
        // pointer and not the nearest version. The loop goes on here because there is no row to
        // look into.
        if (k.classe == u"-"_s) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Classe, k.classe);
    }
    // The pointer can be used unchecked: this pair is among the cases above, and ASSERT_NE would
    // already have ended the test had the row been missing. The same holds for the DBSeller and
    // Contass rows below.
    EXPECT_EQ(t.Procurar(u"ISSCuritiba"_s, u"1.00"_s)->Transporte, TFormaDoFio::Soap12);

    // Contass is DBSeller 1.00 under another provider value: the same settings.
    const MembroABRASF *db = t.Procurar(u"DBSeller"_s, u"1.00"_s), *contass = t.Procurar(u"Contass"_s, u"1.00"_s);
    // The row's base names the DBSeller class itself. The settings are compared one by one so that
    // a failure tells which of them has drifted from the other row.
    EXPECT_EQ(contass->Base, u"TVIVoNFSeProviderDBSeller"_s);
    EXPECT_EQ(contass->Geral, db->Geral);
    EXPECT_EQ(contass->Assinar, db->Assinar);
    EXPECT_EQ(contass->Escritor, db->Escritor);
    EXPECT_EQ(contass->Limpeza, db->Limpeza);
    EXPECT_EQ(contass->SchemaDeTeste, db->SchemaDeTeste);
}

// Applies the table's rows to a provider and a writer to prove that no key in them is unknown,
// checks the values two rows give, and then feeds small tables with errors to see where each error
// is raised.
TEST(MembrosABRASF, EveryRowAppliesToItsBaseWithoutAnUnknownSetting)
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    vx::test::MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/nfse"_s);
    cfg.Geral().setCodigoMunicipio(9990001);
    // Linha() is dereferenced several times below, so the test has to end here if the test city
    // led to no provider row. The city code must be set before this call.
    ASSERT_NE(cfg.Geral().Linha(), nullptr);
    for (const MembroABRASF &m : TabelaDeMembrosABRASF::Padrao().Linhas()) {
        SCOPED_TRACE(m.Secao.toStdString());
        EXPECT_FALSE(m.Limpeza.isEmpty());
        // Rows based on ABRASFv2 stop at the check of their clean-up chain, as the provider and
        // writer built here are those of version 1. A new provider is made for each remaining row,
        // so no setting passes from one row to the next.
        if (!m.Base.contains(u"ABRASFv2"_s)) {
            TVIVoNFSeProviderABRASFv1 p(*cfg.Geral().Linha(), cfg, ssl, vx::IniFile());
            EXPECT_NO_THROW(m.AplicarEm(p));
            TNFSe n;
            TNFSeW_ABRASFv1 w(p, n);
            EXPECT_NO_THROW(w.AplicarDeltas(m.Escritor));
        }
    }
    // Settings as the rows give them.
    TVIVoNFSeProviderABRASFv1 p(*cfg.Geral().Linha(), cfg, ssl, vx::IniFile());
    const MembroABRASF &rio = *TabelaDeMembrosABRASF::Padrao().Procurar(u"ISSRio"_s, u"1.00"_s);
    rio.AplicarEm(p);
    EXPECT_EQ(p.ConfigGeral().QuebradeLinha, u"\r\n"_s);
    EXPECT_TRUE(p.ConfigGeral().ServicosDisponibilizados.EnviarUnitario);
    EXPECT_TRUE(p.ConfigMsgDados.Mensagem(u"CancelarNFSe"_s)->Assinar);
    const MembroABRASF &bh = *TabelaDeMembrosABRASF::Padrao().Procurar(u"BHISS"_s, u"1.00"_s);
    // The second row goes onto the same provider, over what the first one left. The line break
    // changing from CR LF to "|" shows that a row overwrites a setting that is already there.
    bh.AplicarEm(p);
    EXPECT_EQ(p.ConfigGeral().QuebradeLinha, u"|"_s);
    EXPECT_EQ(p.ConfigMsgDados.Mensagem(u"Recepcionar"_s)->xmlns, u"http://www.abrasf.org.br/nfse.xsd"_s);
    EXPECT_EQ(p.ConfigWebServices.AtribVerLote, u"versao"_s);
    EXPECT_TRUE(p.ConfigMsgDados.DadosCabecalho.contains(u"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s))
        << p.ConfigMsgDados.DadosCabecalho.toStdString();

    // A row's typing error is told, not ignored.
    EXPECT_THROW(TabelaDeMembrosABRASF::DoTexto(u"[X]\nBase=B\nLimpeza=base,Decodificar\n"_s), EVIVoNFSeException);
    EXPECT_THROW(TabelaDeMembrosABRASF::DoTexto(u"[X]\nBase=B\nOp.Recepcionar=a|b|escapado\n"_s), EVIVoNFSeException);
    // A wrong Geral key is not noticed while the table is read: DoTexto succeeds here and
    // AplicarEm raises. A wrong clean-up step or a malformed operation, as in the two checks
    // above, is raised by DoTexto itself.
    const TabelaDeMembrosABRASF errada = TabelaDeMembrosABRASF::DoTexto(u"[X]\nBase=B\nGeral.Identificadr=id\n"_s);
    EXPECT_THROW(errada.Linhas().front().AplicarEm(p), EVIVoNFSeException);
    const TabelaDeMembrosABRASF op = TabelaDeMembrosABRASF::DoTexto(
        u"[X]\nBase=B\nRaizNamespace.Pro=https://a.example\nRaizNamespace.Hom=https://h.example\n"
        u"Op.Recepcionar=RecepcionarLoteRpsV3|/a|escapado|xmlns:ns1=\"x\" xmlns:ns2=\"y\"|R/return\n"_s);
    const OperacaoDoMembro *o = op.Linhas().front().Operacao(u"Recepcionar"_s);
    ASSERT_NE(o, nullptr);
    // The operation has five fields parted by "|". The fourth splits into the two xmlns
    // declarations, and the fifth, "R/return", splits at the slash into the two steps of the reply
    // path.
    EXPECT_EQ(o->NameSpaces.size(), 2);
    EXPECT_EQ(o->CaminhoDoRetorno, (QStringList{u"R"_s, u"return"_s}));
    EXPECT_EQ(op.Linhas().front().NameSpace(false, u"/ws"_s), u"https://h.example/ws"_s);
}

// Builds the request body from the table row alone and compares it in full, then cleans and cuts
// one reply by the row's own chain and path. Nothing goes over the network.
TEST(MembrosABRASF, TheRowsWireBuildsEachSystemsBodyAndCutsItsReply)
{
    vx::dfe::TDFeSSL ssl;
    const TabelaDeMembrosABRASF &t = TabelaDeMembrosABRASF::Padrao();
    struct Caso
    {
        QString sistema, secao, corpo;
    } casos[] = {
        {u"ISSRio"_s, u"Recepcionar"_s,
         u"<RecepcionarLoteRpsRequest xmlns=\"http://notacarioca.rio.gov.br/\"><inputXML>&lt;Lote&gt;A &amp;amp; B"
         u"&lt;/Lote&gt;</inputXML></RecepcionarLoteRpsRequest>"_s},
        {u"ISSRecife"_s, u"CancelarNFSe"_s,
         u"<CancelarNfseRequest xmlns=\"http://nfse.recife.pe.gov.br/\"><inputXML>&lt;Lote&gt;A &amp;amp; B"
         u"&lt;/Lote&gt;</inputXML></CancelarNfseRequest>"_s},
        {u"DBSeller"_s, u"Recepcionar"_s,
         u"<e:RecepcionarLoteRps><xml><![CDATA[<Lote>A &amp; B</Lote>]]></xml></e:RecepcionarLoteRps>"_s},
        {u"Contass"_s, u"CancelarNFSe"_s, u"<e:CancelarNfse><xml><![CDATA[<Lote>A &amp; B</Lote>]]></xml></e:CancelarNfse>"_s},
        {u"Ginfes"_s, u"ConsultarLote"_s,
         u"<ns1:ConsultarLoteRpsV3 xmlns:ns1=\"http://homologacao.ginfes.com.br\"><arg0>&lt;c/&gt;</arg0><arg1>&lt;Lote&gt;"
         u"A &amp;amp; B&lt;/Lote&gt;</arg1></ns1:ConsultarLoteRpsV3>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.secao).toStdString());
        const MembroABRASF *m = t.Procurar(k.sistema, u"1.00"_s);
        ASSERT_NE(m, nullptr);
        TransporteDoMembro fio(*m, false, ssl);
        // The message already holds "&amp;". A system that takes escaped text gets "&amp;amp;",
        // one level more, while a CDATA system gets the message unchanged; the header argument
        // shows up in Ginfes alone, as arg0.
        EXPECT_EQ(fio.Corpo(k.secao, u"<Lote>A &amp; B</Lote>"_s, u"<c/>"_s).toStdString(), k.corpo.toStdString());
    }
    // An ISSRio reply: the message escaped in outputXML, cut at its response.
    const MembroABRASF &rio = *t.Procurar(u"ISSRio"_s, u"1.00"_s);
    // Here the response element has a default namespace and the message inside outputXML is
    // escaped, so the reply must first be cleaned by the row's chain and then cut at the row's
    // path. The expected text keeps "&amp;", as it is still XML.
    const QString retorno =
        u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><RecepcionarLoteRpsResponse "
        u"xmlns=\"http://notacarioca.rio.gov.br/\"><outputXML>&lt;EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;P &amp;amp; 1"
        u"&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;</outputXML></RecepcionarLoteRpsResponse></soap:Body>"
        u"</soap:Envelope>"_s;
    EXPECT_EQ(TransporteDoMembro::CortarNoCaminho(AplicarLimpeza(rio.Limpeza, retorno),
                                                  rio.Operacao(u"Recepcionar"_s)->CaminhoDoRetorno)
                  .toStdString(),
              "<EnviarLoteRpsResposta><Protocolo>P &amp; 1</Protocolo></EnviarLoteRpsResposta>");
    TransporteDoMembro fio(rio, true, ssl);
    // Asking for the body of an operation that the wire cannot build for this row raises instead
    // of returning an empty body that could be sent.
    EXPECT_THROW(fio.Corpo(u"SubstituirNFSe"_s, u"<a/>"_s, {}), EVIVoNFSeException);
}

// Reads replies through the provider's own error reader and compares codes and texts. When the web
// service gives a code with an empty message, a fixed sentence takes its place, so the user never
// sees a blank error.
TEST(MembrosABRASF, DBSellerReadsItsWebServiceErrorAlsoWithoutText)
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    vx::test::MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/nfse"_s);
    cfg.Geral().setCodigoMunicipio(9990001);
    TVIVoNFSeProviderDBSeller p(*cfg.Geral().Linha(), cfg, ssl, vx::IniFile());
    struct Caso
    {
        const char *nome;
        QString retorno;
        QStringList codigos, textos;
    } casos[] = {
        {"lista ABRASF", u"<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Lote inválido</Mensagem>"
                         u"</MensagemRetorno></ListaMensagemRetorno></R>"_s,
         {u"E1"_s}, {u"Lote inválido"_s}},
        {"erro do webservice", u"<R><ErroWebServiceResposta><CodigoErro>99</CodigoErro><MensagemErro>Senha inválida"
                               u"</MensagemErro></ErroWebServiceResposta></R>"_s,
         {u"99"_s}, {u"Senha inválida"_s}},
        {"erro do webservice sem texto", u"<R><ErroWebServiceResposta><CodigoErro>7</CodigoErro><MensagemErro/>"
                                         u"</ErroWebServiceResposta></R>"_s,
         {u"7"_s}, {u"O webservice recusou o pedido sem dizer o motivo (ErroWebServiceResposta)."_s}},
        {"sem erro", u"<R><Protocolo>1</Protocolo></R>"_s, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(k.retorno);
        // The response is made anew in each turn, since errors are added to its list and those of
        // the case before would otherwise be counted again.
        TNFSeEmiteResponse r;
        p.ProcessarMensagemErros(doc.Root(), r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        QStringList codigos, textos;
        for (const auto &e : r.Erros) {
            codigos << e.Codigo;
            textos << e.Descricao;
        }
        // Codes and texts are compared as whole lists, which also checks their number and order;
        // the reply without errors must leave both empty.
        EXPECT_EQ(codigos, k.codigos);
        EXPECT_EQ(textos, k.textos);
    }
}

// Cuts the same kinds of reply with and without the exact rule. Without it a missing step is
// passed over, and a text that is no XML comes back as it was; with it the first step not found
// raises an error that names it.
TEST(MembrosABRASF, AnExactReplyPathNamesTheMissingElementInsteadOfReadingTheWholeReply)
{
    struct Caso
    {
        const char *nome;
        QString limpo;
        QStringList caminho;
        bool exato;
        QString esperado; // empty: raises naming the element
        QString nomeado;
    } casos[] = {
        {"caminho completo", u"<r><return><outputXML>&lt;A/&gt;</outputXML></return></r>"_s,
         {u"return"_s, u"outputXML"_s}, true, u"<A/>"_s, {}},
        {"falta um passo, leniente", u"<r><outputXML>&lt;A/&gt;</outputXML></r>"_s, {u"return"_s, u"outputXML"_s}, false,
         u"<A/>"_s, {}},
        {"falta um passo, exato", u"<r><outputXML>&lt;A/&gt;</outputXML></r>"_s, {u"return"_s, u"outputXML"_s}, true, {},
         u"return"_s},
        {"falta o último, exato", u"<r><return>x</return></r>"_s, {u"return"_s, u"outputXML"_s}, true, {}, u"outputXML"_s},
        {"não é XML, exato", u"página fora do ar"_s, {u"return"_s}, true, {}, u"return"_s},
        {"não é XML, leniente", u"página fora do ar"_s, {u"return"_s}, false, u"página fora do ar"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        if (!k.esperado.isEmpty()) {
            EXPECT_EQ(TransporteDoMembro::CortarNoCaminho(k.limpo, k.caminho, k.exato), k.esperado);
            continue;
        }
        // EXPECT_THROW would show that something was raised but not what it says, so the exception
        // is caught by hand and its message searched for the missing element. ADD_FAILURE covers
        // the case in which nothing is raised.
        try {
            TransporteDoMembro::CortarNoCaminho(k.limpo, k.caminho, k.exato);
            ADD_FAILURE() << "sem erro";
        } catch (const EVIVoNFSeException &e) {
            EXPECT_TRUE(e.message().contains(k.nomeado)) << e.message().toStdString();
        }
    }
}

// Applies a small table row to a provider prepared with three services switched on and two
// messages, to see that a row changes what it names and leaves the rest alone.
TEST(MembrosABRASF, ARowTurnsOffServicesAndNamesTheSchemaOfEveryMessage)
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    vx::test::MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/nfse"_s);
    cfg.Geral().setCodigoMunicipio(9990001);
    TVIVoNFSeProviderABRASFv1 p(*cfg.Geral().Linha(), cfg, ssl, vx::IniFile());
    // The reference points into the provider's settings, so the checks after AplicarEm see its
    // changes without fetching the settings again.
    TVIVoNFSeXServicosDispobilizados &s = p.ConfigGeral().ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.ConsultarRps = s.CancelarNfse = true;
    // Indexing the map with a missing key adds a default entry. These two lines make sure the loop
    // at the end has messages to look at; over an empty map it would pass without checking
    // anything.
    p.ConfigMsgDados.Mensagens[u"Recepcionar"_s];
    p.ConfigMsgDados.Mensagens[u"CancelarNFSe"_s];
    const TabelaDeMembrosABRASF t = TabelaDeMembrosABRASF::DoTexto(
        u"[X]\nBase=B\nCaminhoExato=1\nServicos=-EnviarLoteAssincrono,-ConsultarRps\nMsgDados.Schema=nfse.xsd\n"_s
        u"[Y]\nBase=B\n"_s);
    EXPECT_TRUE(t.Linhas().front().CaminhoExato);
    // The second row does not mention CaminhoExato, so it reads as false: the lenient reading is
    // the default and a row has to ask for the exact one.
    EXPECT_FALSE(t.Linhas().back().CaminhoExato);
    t.Linhas().front().AplicarEm(p);
    EXPECT_FALSE(s.EnviarLoteAssincrono);
    EXPECT_FALSE(s.ConsultarRps);
    // CancelarNfse is not in the row's list, so it must keep the true set above: a name with a
    // minus switches that one service off and does not reset the others.
    EXPECT_TRUE(s.CancelarNfse);
    for (const TDocElement &d : p.ConfigMsgDados.Mensagens)
        EXPECT_EQ(d.Schema, u"nfse.xsd"_s);
}

// SimplISS 1.00 against a stand-in on 127.0.0.1: the request's content in
// the service's own element with the company's login after it, both login
// values escaped (and masked in the saved copies), the RPS's service items,
// and nothing sent without the login.
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::nfse::CidadeComToken;

namespace {

// The `%1` in both service lines stays in the text here, and one value in its place would serve
// production and homologation alike. Two tests below switch the layout by replacing the exact text
// `Versao=1.00`; if that line were spelt differently the replacement would find nothing and the
// entry would keep version 1.00 without any error.
const QString kCidade = u"Nome=Cidade SimplISS\nUF=SP\nProvedor=SimplISS\nVersao=1.00\nProRecepcionar=%1\n"
                        u"HomRecepcionar=%1\n"_s;
// The namespace bound to the `nfse` prefix in the request. It is kept apart because the
// declarations check builds its fourth entry from it.
const QString kNsDados = u"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd"_s;

// The result element holds the batch number, date and protocol directly, with no response element
// around them, and each one declares the `nfse` prefix for itself. The protocol must stay PROT-77,
// since the test compares the value read from here.
QByteArray respostaDoLote()
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<RecepcionarLoteRpsResponse xmlns=\"http://www.sistema.com.br/Sistema.Ws.Nfse\"><RecepcionarLoteRpsResult>"
           "<nfse:NumeroLote xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">5</nfse:NumeroLote>"
           "<nfse:DataRecebimento xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">2026-12-30T10:00:00"
           "</nfse:DataRecebimento><nfse:Protocolo xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">"
           "PROT-77</nfse:Protocolo></RecepcionarLoteRpsResult></RecepcionarLoteRpsResponse></s:Body></s:Envelope>";
}

// The namespace declarations of the envelope, in order.
QStringList declaracoes(const QByteArray &corpo)
{
    QXmlStreamReader x(corpo);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement) {
            QStringList l;
            for (const auto &d : x.namespaceDeclarations())
                l << d.prefix().toString() + u'=' + d.namespaceUri().toString();
            return l;
        }
    return {};
}

} // namespace

// One send followed from the settings to the wire and back: the login and a second item go in, the
// reply gives the protocol, and the recorded request is then checked as text and through a parser.
TEST(SimplISS, TheBatchGoesInTheServiceElementWithTheEscapedLoginAndTheItems)
{
    CidadeComToken c(kCidade);
    // Both values hold characters that XML must escape, and the password adds both kinds of quote,
    // so an unescaped copy would break the request or read back differently.
    const QString usuario = u"loja&<1>"_s, senha = u"s3nha&<x>\"'"_s;
    c.nfse.Configuracoes().Geral().Emitente.WSUser = usuario;
    c.nfse.Configuracoes().Geral().Emitente.setWSSenha(senha);
    c.nfse.Configuracoes().Geral().Salvar = true;
    // With the batch query after the send turned off, the count of one request below stands for
    // the send alone.
    c.nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
    c.respostas = {vx::test::StandInResponse::bytes("text/xml; charset=utf-8", respostaDoLote())};
    TNFSe &n = c.nota(u"31"_s);
    n.Servico.CodigoMunicipio = u"9990005"_s;
    // This item gets a price of zero and no quantity. The expected text further down has both as
    // 0.00, so a writer that skipped zero items or zero values would fail there.
    auto &zero = n.Servico.ItemServico.New();
    zero.Descricao = u"Visita & diagnóstico"_s;
    zero.ValorUnitario = *Decimal::parse(u"0.00"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(r.Protocolo, u"PROT-77"_s);
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest p = c.pedidos.first();
    const QString corpo = QString::fromUtf8(p.body);
    vx::test::writeArtifact(u"nfse"_s, u"simpliss-100-lote.xml"_s, r.ArquivoEnvio.toUtf8());
    // The helper returns its complaint as text. A null QString compares equal to an empty one, so
    // this passes only when there is no complaint.
    EXPECT_EQ(vx::test::XmllintNoout(p.body), QString());
    EXPECT_EQ(p.header("SOAPAction"), "http://www.sistema.com.br/Sistema.Ws.Nfse/INfseService/RecepcionarLoteRps");
    // The whole list is compared, so a prefix that is added, missing or in another order fails as
    // well as a wrong address.
    EXPECT_EQ(declaracoes(p.body),
              (QStringList{u"soapenv=http://schemas.xmlsoap.org/soap/envelope/"_s,
                           u"sis=http://www.sistema.com.br/Sistema.Ws.Nfse"_s,
                           u"sis1=http://www.sistema.com.br/Sistema.Ws.Nfse.Cn"_s, u"nfse="_s + kNsDados}));
    // The content of the message, not escaped, in the service's element;
    // the login after it, both values escaped.
    EXPECT_TRUE(corpo.contains(u"<soapenv:Body><sis:RecepcionarLoteRps><sis:EnviarLoteRpsEnvio><nfse:LoteRps"_s))
        << corpo.toStdString();
    // The expected text stops before the password's quotes, because a writer may leave quotes in
    // element text as they are or escape them. The read-back through the parser below covers them.
    EXPECT_TRUE(corpo.contains(u"</sis:EnviarLoteRpsEnvio><sis:pParam><sis1:P1>loja&amp;&lt;1&gt;"
                               u"</sis1:P1><sis1:P2>s3nha&amp;&lt;x&gt;"_s))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"</sis1:P2></sis:pParam></sis:RecepcionarLoteRps>"_s)) << corpo.toStdString();
    // Version 1.00 signs nothing (its login stands for the certificate); the
    // wire carries the batch's content.
    EXPECT_FALSE(r.ArquivoEnvio.contains(u"Signature"_s)) << r.ArquivoEnvio.toStdString();
    // The outer tag differs between the two texts: `nfse:EnviarLoteRpsEnvio` in the saved message,
    // `sis:EnviarLoteRpsEnvio` on the wire. Both section calls therefore cut the saved message
    // down to what lies between the batch's opening tag and that outer closing tag, and only this
    // part is looked for in the body.
    EXPECT_TRUE(corpo.contains(r.ArquivoEnvio.section(u"<nfse:LoteRps "_s, 1).section(u"</nfse:EnviarLoteRpsEnvio>"_s, 0, 0)));
    // The city reads back what the shop typed.
    QXmlStreamReader x(p.body);
    QStringList login;
    // `name()` leaves out the prefix, so P1 and P2 match without `sis1`. `readElementText()`
    // undoes the escapes, and the list keeps document order: user first, then password.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && (x.name() == u"P1" || x.name() == u"P2"))
            login << x.readElementText();
    EXPECT_EQ(login, (QStringList{usuario, senha}));
    // Two items close the service, the one of quantity zero included.
    const QString servico = corpo.section(u"<nfse:Servico>"_s, 1).section(u"</nfse:Servico>"_s, 0, 0);
    EXPECT_EQ(servico.count(u"<nfse:ItensServico>"_s), 2);
    // `endsWith` fixes the place as well as the content, since the items must be the last thing in
    // the service. The ampersand is escaped once and the accent of "diagnóstico" is gone.
    EXPECT_TRUE(servico.endsWith(u"<nfse:ItensServico><nfse:Descricao>Visita &amp; diagnostico</nfse:Descricao>"
                                 u"<nfse:Quantidade>0.00</nfse:Quantidade><nfse:ValorUnitario>0.00</nfse:ValorUnitario>"
                                 u"</nfse:ItensServico>"_s))
        << servico.toStdString();
    EXPECT_TRUE(servico.contains(u"</nfse:CodigoMunicipio><nfse:ItensServico>"_s)) << servico.toStdString();
    // The saved copies hold neither value, as typed or escaped.
    const QByteArray salvos = c.salvosJuntos();
    // Without this check, the absence checks below would also pass if nothing had been saved.
    EXPECT_FALSE(salvos.isEmpty());
    // `toHtmlEscaped()` turns `&`, `<`, `>` and the double quote into entities and leaves the
    // apostrophe, so each value is searched for in two spellings.
    for (const QString &s : {usuario, senha, usuario.toHtmlEscaped(), senha.toHtmlEscaped()})
        EXPECT_FALSE(salvos.contains(s.toUtf8())) << s.toStdString();
}

// X119 answers a missing user and X120 a missing password. Two blanks count as missing, and when
// both are absent both codes come, in that order.
TEST(SimplISS, NothingGoesWithoutTheLogin)
{
    const struct
    {
        QString usuario, senha;
        QStringList codigos;
    } casos[] = {
        {QString(), u"s3nha"_s, {u"X119"_s}},
        {u"  "_s, u"s3nha"_s, {u"X119"_s}},
        {u"loja"_s, QString(), {u"X120"_s}},
        {QString(), QString(), {u"X119"_s, u"X120"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.codigos.join(u',').toStdString());
        // A new city for each row keeps the request count at the end of the loop from carrying
        // over between rows.
        CidadeComToken c(kCidade);
        c.nfse.Configuracoes().Geral().Emitente.WSUser = k.usuario;
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(k.senha);
        c.nota(u"31"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), k.codigos);
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"1"_s, u"1"_s);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().ConsultaNFSeporRps), k.codigos);
        // Counted after both the send and the query, so neither of them may have reached the
        // server.
        EXPECT_EQ(c.quantos(), 0);
    }
}

// The special-tax-regime codes both SimplISS layouts share.
TEST(SimplISS, SpecialRegimeCodesOfBothLayouts)
{
    using R = TnfseRegimeEspecialTributacao;
    for (const QString versao : {u"1.00"_s, u"2.03"_s}) {
        SCOPED_TRACE(versao.toStdString());
        // The version is set twice, in the city entry and in the settings, so that both name the
        // same layout when the provider is looked at.
        CidadeComToken c(QString(kCidade).replace(u"Versao=1.00"_s, u"Versao="_s + versao));
        c.nfse.Configuracoes().Geral().Versao = versao == u"1.00"_s ? TVersaoNFSe::ve100 : TVersaoNFSe::ve203;
        c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990005);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        const TVIVoNFSeXProvider &p = *c.nfse.Provider();
        const struct
        {
            R regime;
            const char *codigo, *descricao;
        } casos[] = {
            {R::retNenhum, "", ""},
            {R::retMicroempresaMunicipal, "1", "1 - Microempresa municipal"},
            {R::retTribFaturamentoVariavel, "7", "7 - Tributação por Faturamento (Variável)"},
            {R::retExigibSuspensaAdm, "12", "12 - Exigibilidade suspensa por procedimento administrativo"},
            {R::retLucroReal, "", ""},
        };
        // `retNenhum` and `retLucroReal` both give empty texts, so a regime without a code yields
        // no code and no description rather than a neighbour's.
        for (const auto &k : casos) {
            EXPECT_EQ(p.RegimeEspecialTributacaoToStr(k.regime), QString::fromUtf8(k.codigo));
            EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(k.regime), QString::fromUtf8(k.descricao));
        }
        bool ok = false;
        EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, u"7"), R::retTribFaturamentoVariavel);
        EXPECT_TRUE(ok);
        // `ok` is still true from the call before, so the check after this line also proves that a
        // refused code writes false into it.
        EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, u"13"), R::retNenhum);
        EXPECT_FALSE(ok);
    }
}

// SimplISS 2.03: the note's other information as the last element of
// "Servico" with the city's line-break marker, the RPS's own id, and the
// reader turning the city's escaped "<br>" and its marker into line breaks.
TEST(SimplISS, Version203CarriesTheOtherInformationInTheServiceAndReadsItBack)
{
    CidadeComToken c(QString(kCidade).replace(u"Versao=1.00"_s, u"Versao=2.03"_s));
    c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve203;
    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990005);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    TVIVoNFSeXProvider &p = *c.nfse.Provider();

    TNFSe n;
    n.IdentificacaoRps.Numero = u"7"_s;
    n.IdentificacaoRps.Serie = u"A1"_s;
    n.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(0, 0));
    n.Servico.Valores.ValorServicos = *Decimal::parse(u"100.00"_s);
    n.Servico.ItemListaServico = u"01.07"_s;
    n.Servico.Discriminacao = u"Suporte"_s;
    n.Servico.CodigoMunicipio = u"9990005"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    // A line break and an ampersand together: the break must become the marker `&#xD;&#xA;` while
    // the ampersand is escaped as `&amp;`.
    n.OutrasInformacoes = u"Pedido 42\r\nEntrega & montagem"_s;
    QString xml, alertas;
    p.GerarXml(n, xml, alertas);
    // The id is `Rps_` followed by number and series without a separator: 7 and A1 give `Rps_7A1`.
    EXPECT_TRUE(xml.contains(u"<Rps Id=\"Rps_7A1\"><IdentificacaoRps>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<OutrasInformacoes>Pedido 42&#xD;&#xA;Entrega &amp; montagem</OutrasInformacoes>"
                             u"</Servico>"_s))
        << xml.toStdString();

    // Without other information the element is left out.
    TNFSe sem = n;
    sem.OutrasInformacoes.clear();
    QString xmlSem;
    p.GerarXml(sem, xmlSem, alertas);
    EXPECT_FALSE(xmlSem.contains(u"OutrasInformacoes"_s)) << xmlSem.toStdString();

    // 19 is the length of `<OutrasInformacoes>`, so `de` points at the first character of the
    // content. If the tag were missing, `indexOf` would give -1 for both searches and the
    // assertion below would stop the test.
    const qsizetype de = xml.indexOf(u"<OutrasInformacoes>"_s) + 19;
    const qsizetype ate = xml.indexOf(u"</OutrasInformacoes>"_s);
    ASSERT_GT(ate, de);
    // `escrito` is put raw into the XML and `lido` is what the reader must make of it. In the
    // second row `&amp;lt;br&amp;gt;` is still `&lt;br&gt;` after parsing and must become a line
    // break all the same; in the third the parser already yields `<br>`.
    const struct
    {
        const char *nome;
        QString escrito, lido;
    } casos[] = {
        {"como foi escrito", xml.mid(de, ate - de), n.OutrasInformacoes},
        {"<br> escapado duas vezes", u"linha 1&amp;lt;br&amp;gt;linha 2"_s, u"linha 1\r\nlinha 2"_s},
        {"<br> escapado uma vez", u"linha 1&lt;br&gt;linha 2"_s, u"linha 1\r\nlinha 2"_s},
        {"marcador e <br>", u"a&#xD;&#xA;b&lt;br&gt;c"_s, u"a\r\nb\r\nc"_s},
        {"e comercial", u"Silva &amp; Filhos"_s, u"Silva & Filhos"_s},
        {"vazio", QString(), QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // The replacement works on a copy, so `xml` stays unchanged and the offsets `de` and `ate`
        // hold for each row.
        const QString lido = QString(xml).replace(de, ate - de, k.escrito);
        TNFSe volta;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(p.LerXML(lido, volta, tipo, tratado)) << lido.toStdString();
        EXPECT_EQ(volta.OutrasInformacoes, k.lido);
        // The RPS number shows that the rest of the note is still read after the text was
        // exchanged.
        EXPECT_EQ(volta.IdentificacaoRps.Numero, u"7"_s);
    }
}

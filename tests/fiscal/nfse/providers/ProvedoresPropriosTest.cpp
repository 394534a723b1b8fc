// The own-layout systems: the field tables their writers and readers share,
// the code tables, and each system's operations against a stand-in of its
// city on 127.0.0.1 (TLS verified), from the case folders of
// tests/fiscal/nfse/providers/data/<system>/<case>/.
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kChave = u"0123456789abcdef0123456789ABCDEF"_s;

// xmllint's word on a text: empty when well-formed.
using vx::test::XmllintNoout;

// Python's json over a request: the members of its object (the first of an
// array) as "key:type" lines, in the order they came.
QString tiposPeloPython(const QByteArray &corpo)
{
    // The hook passed to json.loads turns each object into a pair list, so members keep their
    // order and a repeated key shows twice. The script prints a line per leaf and a length per
    // array: [{"a":1}] gives "$:array 1" and then "[0].a:int". Texts are not printed, only their
    // types.
    QProcess p;
    // The body is decoded as cp1252. A UTF-8 body goes through as well when its bytes exist in
    // that code page, since a text that comes out with other letters still prints as str.
    p.start(u"python3"_s,
            {u"-c"_s, u"import json,sys\n"
                      u"d=json.loads(sys.stdin.buffer.read().decode('cp1252'),object_pairs_hook=lambda p:('obj',p))\n"
                      u"def w(v,n):\n"
                      u"  if isinstance(v,tuple):\n"
                      u"    for k,x in v[1]: w(x,n+'.'+k if n else k)\n"
                      u"  elif isinstance(v,list):\n"
                      u"    print((n or '$')+':array',len(v))\n"
                      u"    for i,x in enumerate(v): w(x,n+'['+str(i)+']')\n"
                      u"  else: print(n+':'+type(v).__name__)\n"
                      u"w(d,'')\n"_s});
    p.write(corpo);
    // Closing the write side is what ends stdin.buffer.read() in the script; without it Python
    // would wait for more input until the 60 seconds below run out.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // Standard error is appended to the result, so a body Python cannot parse yields a traceback
    // that matches no expected text, instead of an empty string that says nothing of the cause.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// A city of an own-layout system on the stand-in: every operation's path on
// one host.
struct Cidade : vx::test::CidadeNoStandIn
{
    vx::test::StandInResponse resposta = vx::test::StandInResponse::text(200, "");
    // The answers of the requests after the first, in order (a send is
    // followed by its batch query).
    QList<vx::test::StandInResponse> seguintes;

    // The handler captures this and is handed to the base class before resposta and seguintes
    // exist. That works because it reads them only when a request arrives, after construction. The
    // number of requests kept so far decides which answer goes out.
    explicit Cidade(const QString &sistema = u"agili"_s)
        : CidadeNoStandIn([this](const vx::test::StandInRequest &) { return vx::test::RespostaNaOrdem(pedidos.size(), resposta, seguintes); })
    {
        const QString base = servidor.url(u"/api"_s);
        QString cidade;
        if (sistema == u"bauhaus"_s) {
            // Services share paths here: both kinds of sending go to nfse and both queries to
            // nfse/consulta. A test that must tell two of them apart has to look at the method,
            // the query string or the body, not at the path alone.
            cidade = u"[9990003]\nNome=Cidade Bauhaus\nUF=MT\nProvedor=Bauhaus\n"_s;
            for (auto [servico, caminho] : {std::pair{u"Recepcionar"_s, u"nfse"_s}, {u"GerarNFSe"_s, u"nfse"_s},
                                            {u"ConsultarNFSeRps"_s, u"nfse/consulta"_s},
                                            {u"ConsultarNFSe"_s, u"nfse/consulta"_s},
                                            {u"CancelarNFSe"_s, u"nfse/cancelar"_s}})
                cidade += u"Pro%1=%2/%3\nHom%1=%2/%3\n"_s.arg(servico, base, caminho);
        } else if (sistema == u"assessor"_s) {
            // One SOAP operation for every service.
            cidade = u"[9990003]\nNome=Cidade Assessor\nUF=MT\nProvedor=AssessorPublico\n"_s;
            // The four services get the same address, so the path does not say which one was
            // called; the SOAPAction header and the envelope do.
            for (const QString &servico : {u"Recepcionar"_s, u"ConsultarLote"_s, u"ConsultarNFSe"_s, u"CancelarNFSe"_s})
                cidade += u"Pro%1=%2/nfse\nHom%1=%2/nfse\n"_s.arg(servico, base);
        } else if (sistema == u"aspec"_s) {
            // Sending is the one service this row names, which is why the aspec operations in
            // these tests are all emissions.
            cidade = u"[9990003]\nNome=Cidade Aspec\nUF=MT\nProvedor=Aspec\nProRecepcionar=%1/rps\nHomRecepcionar=%1/rps\n"_s.arg(base);
        } else if (sistema == u"eiss"_s) {
            // This row serves the test of the returned JSON note, which asks the provider to read
            // a text and sends nothing.
            cidade = u"[9990003]\nNome=Cidade eISS\nUF=MT\nProvedor=eISS\nProRecepcionar=%1/nfse\nHomRecepcionar=%1/nfse\n"_s.arg(base);
        } else {
            // Any system name not matched above ends here. A new system needs its own branch
            // first, or its tests would quietly run with the agili provider.
            cidade = u"[9990003]\nNome=Cidade Agili\nUF=MT\nProvedor=Agili\n"_s;
            // Pairs the component's service names with the last part of the city's path. The
            // three-argument arg() fills the row in one pass, so a percent sign in the address
            // would not be taken for a placeholder.
            for (auto [servico, caminho] :
                 {std::pair{u"Recepcionar"_s, u"EnviarLoteRps"_s}, {u"GerarNFSe"_s, u"GerarNfse"_s},
                  {u"ConsultarLote"_s, u"ConsultarLoteRps"_s}, {u"ConsultarNFSeRps"_s, u"ConsultarNfseRps"_s},
                  {u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}, {u"CancelarNFSe"_s, u"CancelarNfse"_s},
                  {u"SubstituirNFSe"_s, u"SubstituirNfse"_s}})
                cidade += u"Pro%1=%2/%3\nHom%1=%2/%3\n"_s.arg(servico, base, caminho);
        }
        // The reference stays bound to the component's own configuration, so every setter below
        // acts on the instance the tests use.
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        // The table is replaced before the city code is set at the end of the constructor, so row
        // 9990003 exists by the time it is chosen. The certificate test, which swaps the table
        // later, repeats the two steps in this order.
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        // The four credentials are different texts so that a search in a request or in a saved
        // file tells which one it found. The access key goes inside the agili and aspec documents,
        // the authorization key with the bauhaus requests, and the user and the digest of the
        // password in the assessor envelope.
        c.Geral().Emitente.setWSChaveAcesso(kChave);
        c.Geral().Emitente.setWSChaveAutoriz(u"autoriz-secreta"_s);
        c.Geral().Emitente.WSUser = u"loja.centro"_s;
        c.Geral().Emitente.setWSSenha(u"senha-secreta"_s);
        c.Geral().CNPJPrefeitura = u"03507415000144"_s;
        // Selects the row written above; the number must match its section name in every branch.
        c.Geral().setCodigoMunicipio(9990003);
    }
    // Adds a complete note to the component's list, which the tests then change field by field.
    // The default name has an ampersand, angle brackets and quotes, so a writer that forgets to
    // escape breaks even the tests that do not care about the name.
    void nota(const QString &numero, const QString &nome = u"Cliente & Filhos <Ltda> \"ME\""_s)
    {
        // Both references point into the component's list, not to copies: what is set here, and
        // what a test sets later through Items(), is what the provider writes.
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        // The series is a letter. The bauhaus system accepts digits only, so its tests and cases
        // put a number in its place before they send.
        n.IdentificacaoRps.Serie = u"A"_s;
        // Midnight, because several layouts carry only the day. Tests of those layouts compare
        // dates; the one that checks the time of day sets its own.
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        n.DataEmissaoRps = n.DataEmissao;
        // The issuer's document is copied from the configuration, so note and configuration agree
        // on who issues.
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Tomador.RazaoSocial = nome;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"5103403"_s;
        n.Tomador.Endereco.CodigoPais = 1058;
        n.Servico.MunicipioIncidencia = 5103403;
        // The amounts agree with the single item below, 1 × 100.00 = 100.00. The result of parse
        // is dereferenced unchecked, here and in the rest of the tests, so these literals must
        // stay valid decimals.
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"100.00");
        n.Servico.Valores.ValorLiquidoNfse = *Decimal::parse(u"100.00");
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = u"Serviço <1> & \"2\""_s;
        // The code is given without its dot. The agili round trip relies on that: it expects
        // ItemListaServico to come back as "14.01" although nothing set that field.
        i.CodServ = u"1401"_s;
        i.Quantidade = *Decimal::parse(u"1");
        i.ValorUnitario = *Decimal::parse(u"100.00");
    }
};

using vx::test::CodigosDe;

// Runs one operation by name with the case's parameters; the response.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    // Serves both kinds of emission: it creates the notes, lets the case change the first one and
    // sends. Notes are numbered from 1, so a case of two notes sends RPS 1 and RPS 2.
    const auto emitir = [&caso](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
        const int notas = vx::test::NotasDoCaso(v, 2);
        for (int i = 0; i < notas; ++i)
            c.nota(QString::number(i + 1));
        // [Nota] changes the first note: Numero, Serie, CodigoMunicipio, Telefone.
        if (notas > 0) {
            // Only the first note can be changed, and only when there is one, since Items(0) needs
            // an entry.
            TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
            // The test is whether the key is present, not whether it has a value, so "Numero="
            // blanks the number. The cases for an empty RPS number and an empty city code depend
            // on this.
            if (caso.contains(u"Nota"_s, u"Numero"_s))
                n.IdentificacaoRps.Numero = caso.value(u"Nota"_s, u"Numero"_s);
            if (caso.contains(u"Nota"_s, u"Serie"_s))
                n.IdentificacaoRps.Serie = caso.value(u"Nota"_s, u"Serie"_s);
            if (caso.contains(u"Nota"_s, u"CodigoMunicipio"_s))
                n.Tomador.Endereco.CodigoMunicipio = caso.value(u"Nota"_s, u"CodigoMunicipio"_s);
            if (caso.contains(u"Nota"_s, u"Telefone"_s))
                n.Tomador.Contato.Telefone = caso.value(u"Nota"_s, u"Telefone"_s);
        }
        // The batch number goes on exactly as the case gives it, even empty, because refusing it
        // with X111 is the component's work. The operation "emitir" sends an asynchronous batch;
        // the other name that reaches this lambda, "emitir-unitario", sends a single note.
        c.nfse.Emitir(v(u"Lote"), v(u"Operacao") == u"emitir"_s ? TmodoEnvio::meLoteAssincrono : TmodoEnvio::meUnitario,
                      false);
        // The reference points into the component held by c. It lives as long as the fixture does,
        // and running the same operation again on that fixture would change what it shows.
        return c.nfse.WebService().Emite;
    };
    // Connects the Operacao names used in the INI texts with the calls that perform them. A new
    // kind of operation needs an entry here before any case folder can name it.
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {{u"emitir", emitir},
         {u"emitir-unitario", emitir},
         {u"consultar-lote", vx::test::ConsultarLoteDoCaso<Cidade>},
         {u"consultar-rps",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // The list already holds RPS 1 when the query runs, so these cases cover a reply
              // that arrives while the component has a note of its own.
              c.nota(u"1"_s);
              return vx::test::ConsultarRpsDoCaso(c, v);
          }},
         {u"consultar-faixa",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Both ends of the range are passed as text and without a check; a case that leaves
              // one out expects the component to answer with X105 or X106.
              c.nfse.ConsultarNFSePorFaixa(v(u"Inicial"), v(u"Final"));
              return c.nfse.WebService().ConsultaNFSe;
          }},
         {u"substituir",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // RPS 7 is the note sent as the replacement. Numero, Codigo and the other parameters
              // describe the note being replaced, and Substituta the number of the one that takes
              // its place.
              c.nota(u"7"_s);
              c.nfse.SubstituirNFSe(v(u"Numero"), v(u"Serie"), v(u"Codigo"), v(u"Motivo"), {}, {}, v(u"Substituta"));
              return c.nfse.WebService().SubstituiNFSe;
          }},
         {u"consultar-numero",
          [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // The lambda only fills in the query's data. A missing batch or note number stays
              // empty, which the assessor and bauhaus cases use to get X111 and X108.
              return vx::test::ConsultarPorNumeroCom(c, [&](TInfConsultaNFSe &i) {
                  i.NumeroLote = v(u"Lote");
                  i.NumeroIniNFSe = v(u"Numero");
              });
          }},
         {u"cancelar", [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              TInfCancelamento p;
              // A missing NumeroRps turns into 0 through toInt(), and the assessor cancellation is
              // expected to refuse that with X102. The other fields stay as text, so a missing one
              // arrives empty.
              p.NumeroRps = v(u"NumeroRps").toInt();
              p.NumeroLote = v(u"Lote");
              p.NumeroNFSe = v(u"Numero");
              p.CodCancelamento = v(u"Codigo");
              p.MotCancelamento = v(u"Motivo");
              // The request object is local to the lambda, while the returned response belongs to
              // the fixture, so the reference outlives this call.
              return vx::test::CancelarComPedido(c, p);
          }}});
}

// The folder comes from a macro set by the build and must expand to a string literal, because
// QStringLiteral works on literals only. System and case names are appended to it with a slash.
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA);

// The parameter is the case's folder below the data root, "<system>/<case>". Its first part
// chooses the fixture's city row, and the whole of it locates the files.
class CasosProprios : public ::testing::TestWithParam<QString>
{};

} // namespace

// Builds a city per system and checks by dynamic_cast which provider class the component created
// from the Provedor name in the row.
TEST(ProvedoresProprios, EachCityRowGetsItsSystemsClass)
{
    for (auto [sistema, esperado] : {std::pair{u"agili"_s, u"agili"_s}, {u"aspec"_s, u"aspec"_s},
                                     {u"assessor"_s, u"assessor"_s}, {u"bauhaus"_s, u"bauhaus"_s}}) {
        Cidade c(sistema);
        TVIVoNFSeXProvider *p = c.nfse.Provider();
        // A fatal check, since the next lines dereference the pointer. An unknown provider name in
        // the row would show up here.
        ASSERT_NE(p, nullptr) << sistema.toStdString();
        // The chain ends without a comparison: whatever is not one of the first three names is
        // tested as the bauhaus class. A system added to the list above needs its own step here
        // too.
        const bool certo = esperado == u"agili"_s      ? dynamic_cast<TVIVoNFSeProviderAgili *>(p) != nullptr
                           : esperado == u"aspec"_s    ? dynamic_cast<TVIVoNFSeProviderAspec *>(p) != nullptr
                           : esperado == u"assessor"_s ? dynamic_cast<TVIVoNFSeProviderAssessorPublico *>(p) != nullptr
                                                       : dynamic_cast<TVIVoNFSeProviderBauhaus *>(p) != nullptr;
        EXPECT_TRUE(certo) << sistema.toStdString() << ": " << p->Linha().Classe.toStdString();
        EXPECT_EQ(p->ConfigGeral().Layout, TLayout::loProprio);
    }
}

// Covers reading a code, the answer for an unknown text and writing, first on the agili tables and
// then on a small table built in the test.
TEST(TabelaDeCodigos, WritesAndReadsWithTheFirstValueForUnknownText)
{
    const TabelaDeCodigos &t = TVIVoNFSeProviderAgili::TabelaRegime();
    // Holds the text read, the value expected and whether the text is in the table. " -6 " shows
    // that blanks around a code are ignored. "-1" and "99" give the same value, and only the flag
    // tells a real "none" from an unknown code.
    struct Caso
    {
        QString texto;
        int valor;
        bool achou;
    } casos[] = {
        {u"-2"_s, int(TnfseRegimeEspecialTributacao::retEstimativa), true},
        {u" -6 "_s, int(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP), true},
        {u"-1"_s, int(TnfseRegimeEspecialTributacao::retNenhum), true},
        {u"99"_s, int(TnfseRegimeEspecialTributacao::retNenhum), false},
        {u""_s, int(TnfseRegimeEspecialTributacao::retNenhum), false},
    };
    for (const Caso &c : casos) {
        // Starts as the opposite of the expected answer, so a lookup that forgets to write the
        // flag fails in either direction.
        bool achou = !c.achou;
        EXPECT_EQ(t.Valor(c.texto, &achou), c.valor) << c.texto.toStdString();
        EXPECT_EQ(achou, c.achou) << c.texto.toStdString();
    }
    // Writing and reading are not mirror images: this value has no text to write, although "-1" is
    // read as it. A writer can therefore leave the element out while the reader still understands
    // a city that sends it.
    EXPECT_EQ(t.Texto(int(TnfseRegimeEspecialTributacao::retNenhum)), QString());
    EXPECT_EQ(t.Texto(int(TnfseRegimeEspecialTributacao::retCooperativa)), u"-4"_s);
    // The first list is for writing and the second for reading. Here 1 is written as "S", while
    // "n" and "s" are read as 0 and 1. The order of the second list matters, because its first
    // entry is the answer for unknown texts.
    const TabelaDeCodigos simNao{{{1, u"S"_s}}, {{u"n"_s, 0}, {u"s"_s, 1}}};
    EXPECT_EQ(simNao.Valor(u"S"), 1) << "letter case is ignored";
    EXPECT_EQ(TVIVoNFSeProviderAgili::TabelaExigibilidade().Texto(int(TnfseExigibilidadeISS::exiISSFixo)), u"-8"_s);
    EXPECT_EQ(TVIVoNFSeProviderAgili::TabelaTipoRps().Valor(u"-5"), int(TTipoRPS::trCupom));
}

// Fills a note with markup characters wherever a text fits, writes it, and reads the result into
// an empty note. Because writer and reader share a field table, a wrong entry could agree with
// itself; the checks on the raw XML in between guard against that.
TEST(ProvedorAgili, TheRpsRoundTripsThroughItsFieldTableWithMarkupInEveryText)
{
    Cidade c;
    // All five characters that XML reserves are in this text, so each one has to be escaped on the
    // way out and restored on the way in.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    c.nota(u"17"_s, marcado);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.OutrasInformacoes = marcado;
    n.Servico.NumeroProcesso = u"P<1>"_s;
    // From here on the fields are codes rather than texts. Values other than the usual defaults
    // are chosen, so a field the reader skipped would not match by chance.
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retCooperativa;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
    n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiImunidade;
    // With the tax marked as withheld, this amount is expected back in ValorIssRetido and not in
    // ValorIss.
    n.Servico.Valores.ValorIss = *Decimal::parse(u"5.00");
    n.IdentificacaoRps.Tipo = TTipoRPS::trCupom;
    n.Servico.ItemServico.Items(0).Descricao = marcado;

    QString xml, alertas;
    // Fatal, because every later check needs the text. The alerts are collected but not looked at
    // here.
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    // Leaves a copy of the document among the test artifacts, so a failure can be studied without
    // running again.
    vx::test::writeArtifact(u"nfse/agili"_s, u"rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    // A text escaped twice is still well-formed XML, so xmllint would accept it; "&amp;amp;" is
    // the trace it leaves. The ampersands set above make sure there is something to escape.
    EXPECT_FALSE(xml.contains(u"&amp;amp;"_s)) << "escaped once: " << xml.toStdString();
    // The document itself carries the access key, which is why files saved on disk need masking
    // while the text handed to the sender does not get it.
    EXPECT_TRUE(xml.contains(u"<ChaveDigital>"_s + kChave + u"</ChaveDigital>"_s));

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps, n.IdentificacaoRps);
    // Only the day is compared, not the time.
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.CpfCnpj, n.Prestador.IdentificacaoPrestador.CpfCnpj);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    EXPECT_EQ(lido.Servico.NumeroProcesso, n.Servico.NumeroProcesso);
    EXPECT_EQ(lido.RegimeEspecialTributacao, n.RegimeEspecialTributacao);
    EXPECT_EQ(lido.OptanteSimplesNacional, n.OptanteSimplesNacional);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    // ValorIss went in and ValorIssRetido comes out, since the note has the withheld situation:
    // 5.00 in both.
    EXPECT_EQ(lido.Servico.Valores.ValorIssRetido, n.Servico.Valores.ValorIss);
    EXPECT_EQ(lido.Servico.ResponsavelRetencao, n.Servico.ResponsavelRetencao);
    EXPECT_EQ(lido.Servico.ExigibilidadeISS, n.Servico.ExigibilidadeISS);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorLiquidoNfse, n.Servico.Valores.ValorLiquidoNfse);
    // Checked fatally before Items(0) is used below; an empty list would have no first item to
    // compare.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, n.Servico.ItemServico.Items(0).ValorUnitario);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Quantidade, n.Servico.ItemServico.Items(0).Quantidade);
    // Derived by the reader. The item was created with CodServ "1401" and the note's own
    // ItemListaServico was never set, so the dotted form is built on the way through the document.
    EXPECT_EQ(lido.Servico.ItemListaServico, u"14.01"_s);
}

// The groups a note has only sometimes: a taker abroad, an intermediary, a
// construction work and the items' partner professionals, written where
// the note has them and read back into the same fields.
TEST(ProvedorAgili, AbroadIntermediaryWorkAndPartnersRoundTrip)
{
    // The note starts as a domestic one with a CPF. Setting UF to "EX" is what moves the address
    // to the foreign group and drops the taker's identification, although the CPF is still in the
    // note.
    Cidade c;
    c.nota(u"18"_s);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    n.Tomador.Endereco.UF = u"EX"_s;
    n.Tomador.Endereco.Endereco = u"5th Avenue & 42nd"_s;
    // Written with four digits, as 0249, and read back as the number 249.
    n.Tomador.Endereco.CodigoPais = 249;
    n.Tomador.Endereco.xPais = u"ESTADOS UNIDOS"_s;
    n.Intermediario.RazaoSocial = u"Agencia <Leste> & Cia"_s;
    // Given with punctuation on purpose: the reading below expects the fourteen digits alone.
    n.Intermediario.Identificacao.CpfCnpj = u"11.222.333/0001-81"_s;
    n.Intermediario.Identificacao.InscricaoMunicipal = u"778"_s;
    n.ConstrucaoCivil.CodigoObra = u"OB-12"_s;
    n.ConstrucaoCivil.Art = u"ART-9"_s;
    // Both flags are negative so that the issuer owes ISS of its own and the amount to collect is
    // written. The second note of this test sets the first flag to yes and expects that element
    // gone.
    n.OptanteSimplesNacional = TnfseSimNao::snNao;
    n.OptanteMEISimei = TnfseSimNao::snNao;
    n.Servico.Valores.ValorIss = *Decimal::parse(u"5.00");
    // The second item is a copy of the first, so the two differ only in the partner filled in
    // below. A reader that mixed up the items would show in the partner fields.
    TItemServicoCollectionItem &segundo = n.Servico.ItemServico.New();
    segundo = n.Servico.ItemServico.Items(0);
    const struct
    {
        // The first document has only thirteen digits, 4444555000181, and is expected back as
        // 04444555000181. The second has eleven, 12345678909, and needs no padding.
        const char *documento, *lido, *elemento;
    } parceiros[] = {{"4.444.555/0001-81", "04444555000181", "Cnpj"}, {"123.456.789-09", "12345678909", "Cpf"}};
    for (int i = 0; i < 2; ++i) {
        TDadosProfissionalParceiro &p = n.Servico.ItemServico.Items(i).DadosProfissionalParceiro;
        p.IdentificacaoParceiro.CpfCnpj = QString::fromLatin1(parceiros[i].documento);
        p.IdentificacaoParceiro.InscricaoMunicipal = u"IM%1"_s.arg(i);
        p.RazaoSocial = u"Parceiro %1"_s.arg(i);
        // Two different percentages, so one item's value cannot pass for the other's.
        p.PercentualProfissionalParceiro = *Decimal::parse(i == 0 ? u"12.50" : u"7.00");
    }

    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/agili"_s, u"rps-grupos.xml"_s, xml.toUtf8());
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    // Checks an absence: the CPF set by the fixture must not leak into the document of a taker
    // abroad.
    EXPECT_FALSE(xml.contains(u"<IdentificacaoTomador>"_s)) << "no taker id abroad";
    EXPECT_TRUE(xml.contains(u"<LocalEndereco>2</LocalEndereco>"_s));
    // Compares the whole group in one piece, which also settles the order of its elements and that
    // nothing stands between them. The ampersand of the street is escaped once.
    EXPECT_TRUE(xml.contains(u"<EnderecoExterior><Descricao>5th Avenue &amp; 42nd</Descricao><Pais><CodigoPaisBacen>0249"
                             "</CodigoPaisBacen><Descricao>ESTADOS UNIDOS</Descricao></Pais></EnderecoExterior>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<ConstrucaoCivil><CodigoObra>OB-12</CodigoObra><Art>ART-9</Art></ConstrucaoCivil>"_s));
    EXPECT_TRUE(xml.contains(u"<ValorISSQNRecolher>5.00</ValorISSQNRecolher>"_s));
    // Either length is accepted on the wire; the padded form is required only of the value read
    // back.
    EXPECT_TRUE(xml.contains(u"<Cnpj>04444555000181</Cnpj>"_s) || xml.contains(u"<Cnpj>4444555000181</Cnpj>"_s));
    EXPECT_TRUE(xml.contains(u"<PercentualProfissionalParceiro>12.50</PercentualProfissionalParceiro>"_s));

    TNFSe lido;
    // LerXML takes the kind by reference, so it needs a variable. The round trip here goes
    // straight to the reader instead of through the helper used in other tests.
    TtpXML tipo = TtpXML::txmlNFSe;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lido, tipo, tratado));
    EXPECT_EQ(lido.Tomador.Endereco.UF, u"EX"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoPais, 249);
    EXPECT_EQ(lido.Tomador.Endereco.xPais, n.Tomador.Endereco.xPais);
    EXPECT_EQ(lido.Intermediario.RazaoSocial, n.Intermediario.RazaoSocial);
    // The punctuated 11.222.333/0001-81 comes back as digits only.
    EXPECT_EQ(lido.Intermediario.Identificacao.CpfCnpj, u"11222333000181"_s);
    EXPECT_EQ(lido.Intermediario.Identificacao.InscricaoMunicipal, u"778"_s);
    EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, n.ConstrucaoCivil.CodigoObra);
    EXPECT_EQ(lido.ConstrucaoCivil.Art, n.ConstrucaoCivil.Art);
    // Fatal before the loop, which indexes both items.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TDadosProfissionalParceiro &p = lido.Servico.ItemServico.Items(i).DadosProfissionalParceiro;
        EXPECT_EQ(p.IdentificacaoParceiro.CpfCnpj, QString::fromLatin1(parceiros[i].lido)) << i;
        EXPECT_EQ(p.IdentificacaoParceiro.InscricaoMunicipal, u"IM%1"_s.arg(i));
        EXPECT_EQ(p.RazaoSocial, u"Parceiro %1"_s.arg(i));
        EXPECT_EQ(p.PercentualProfissionalParceiro,
                  n.Servico.ItemServico.Items(i).DadosProfissionalParceiro.PercentualProfissionalParceiro);
    }

    // A note without them writes none of the groups; the Simples shop owes no ISS amount of its own.
    c.nota(u"19"_s);
    // Items(1) is the note just added; the first one stays in the list with its optional groups.
    // What is missing from this text therefore shows that the groups depend on the note and not on
    // the provider's earlier work.
    TNFSe &simples = c.nfse.NotasFiscais().Items(1).NFSe();
    simples.OptanteSimplesNacional = TnfseSimNao::snSim;
    // The same 5.00 as in the first note. The amount to collect is left out because of the Simples
    // flag, not because there is no tax value.
    simples.Servico.Valores.ValorIss = *Decimal::parse(u"5.00");
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(simples, xml, alertas));
    // The foreign address, intermediary, work and partner groups are left out altogether rather
    // than written empty, so the opening tag is enough to look for.
    for (const char16_t *g : {u"<EnderecoExterior>", u"<Intermediario>", u"<ConstrucaoCivil>", u"<DadosProfissionalParceiro>",
                              u"<ValorISSQNRecolher>"})
        EXPECT_FALSE(xml.contains(QString::fromUtf16(g))) << QString::fromUtf16(g).toStdString();
    EXPECT_TRUE(xml.contains(u"<LocalEndereco>1</LocalEndereco>"_s));

    // Eleven items are all written, with the alert of the city's maximum.
    for (int i = 0; i < 10; ++i)
        simples.Servico.ItemServico.New() = simples.Servico.ItemServico.Items(0);
    // The item the fixture made plus ten copies give eleven. Exceeding the maximum of ten produces
    // an alert but does not stop the writer or cut the list.
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(simples, xml, alertas));
    EXPECT_EQ(xml.count(u"<DadosServico>"_s), 11);
    EXPECT_TRUE(alertas.contains(u"Máximo 10"_s)) << alertas.toStdString();
}

// The 1.01 form names the activity by the city's code and then the CNAE,
// whatever the city's activity parameter; the reader takes the activity
// from whichever element the city filled and the city codes in full.
TEST(ProvedorAgili, TheVersion101ActivityAndTheReadersDerivations)
{
    // Three documents follow: the note in the configured version, the same note in 1.01, and a
    // returned note written out by hand to exercise what the reader derives.
    Cidade c;
    c.nota(u"20"_s);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    n.Servico.CodigoTributacaoMunicipio = u"140101"_s;
    n.Servico.CodigoCnae = u"4321500"_s;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    // The seven digits 4321500 are grouped as 43.2.1-5.00. In this version the CNAE stands as the
    // activity and the city's own code 140101 is not the one shown.
    EXPECT_TRUE(xml.contains(u"<CodigoCnaeAtividadeEconomica>43.2.1-5.00</CodigoCnaeAtividadeEconomica>"_s))
        << xml.toStdString();
    // The version is changed on the live configuration after the provider was created, and the
    // next document already follows it, so the writer looks at the setting each time it writes.
    c.nfse.Configuracoes().Geral().Versao = TVersaoNFSe::ve101;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/agili"_s, u"rps-1.01.xml"_s, xml.toUtf8());
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    EXPECT_FALSE(xml.contains(u"CodigoCnaeAtividadeEconomica"_s));
    // The fragment runs on into the next element to prove the order: the city's code, then the
    // CNAE, then the tax liability.
    EXPECT_TRUE(xml.contains(u"<CodigoAtividadeEconomica>140101</CodigoAtividadeEconomica><CodigoCnae>43.2.1-5.00"
                             "</CodigoCnae><ExigibilidadeISSQN>"_s))
        << xml.toStdString();
    TNFSe lido;
    TtpXML tipo = TtpXML::txmlNFSe;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lido, tipo, tratado));
    EXPECT_EQ(lido.Servico.CodigoTributacaoMunicipio, u"140101"_s);
    // The formatted text is kept as read, dots and dash included; it is not reduced to the digits
    // that went in.
    EXPECT_EQ(lido.Servico.CodigoCnae, u"43.2.1-5.00"_s) << "the declaration's CNAE where no item named one";

    // This text has only the LC 116 item for the activity, a taker's city code of two digits and
    // amounts without totals. Each of these makes the reader take a fallback or do a calculation
    // checked below.
    const QString nfse = u"<Nfse xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><Numero>7</Numero>"
                         "<IdentificacaoOrgaoGerador><Municipio><CodigoMunicipioIBGE>5103403</CodigoMunicipioIBGE>"
                         "<Uf>MT</Uf></Municipio></IdentificacaoOrgaoGerador>"
                         "<DadosPrestador><RazaoSocial>Servicos &amp; Cia</RazaoSocial><NomeFantasia>S&amp;C</NomeFantasia>"
                         "<Endereco><Logradouro>Rua A</Logradouro><Municipio><CodigoMunicipioIBGE>5103403"
                         "</CodigoMunicipioIBGE></Municipio><Pais><CodigoPaisBacen>1058</CodigoPaisBacen>"
                         "<Descricao>BRASIL</Descricao></Pais></Endereco><Contato><Email>loja@example.com</Email></Contato>"
                         "</DadosPrestador>"
                         "<DeclaracaoPrestacaoServico><DadosTomador><Endereco><Municipio><CodigoMunicipioIBGE>51"
                         "</CodigoMunicipioIBGE></Municipio></Endereco></DadosTomador>"
                         "<ItemLei116AtividadeEconomica>14.01</ItemLei116AtividadeEconomica>"
                         "<ValorServicos>100.00</ValorServicos><ValorDescontos>10.00</ValorDescontos>"
                         "<ValorPis>0.65</ValorPis><ValorCofins>3.00</ValorCofins>"
                         "</DeclaracaoPrestacaoServico></Nfse>"_s;
    TNFSe nota;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(nfse, nota, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    // With neither a city code nor a CNAE in the document, the activity comes from the LC 116
    // element.
    EXPECT_EQ(nota.Servico.CodigoTributacaoMunicipio, u"14.01"_s);
    // The code "51" is filled with zeros on the right up to seven digits, giving 5100000.
    EXPECT_EQ(nota.Tomador.Endereco.CodigoMunicipio, u"5100000"_s);
    // PIS 0.65 plus COFINS 3.00 make 3.65; the document carries no such total.
    EXPECT_EQ(nota.Servico.Valores.RetencoesFederais, *Decimal::parse(u"3.65"));
    // Services of 100.00 less the discount of 10.00. The federal amounts are not taken off this
    // total.
    EXPECT_EQ(nota.Servico.Valores.ValorTotalNotaFiscal, *Decimal::parse(u"90.00"));
    EXPECT_EQ(nota.OrgaoGerador.CodigoMunicipio, u"5103403"_s);
    EXPECT_EQ(nota.OrgaoGerador.Uf, u"MT"_s);
    // The entity is decoded once, so the text holds a plain ampersand again.
    EXPECT_EQ(nota.Prestador.RazaoSocial, u"Servicos & Cia"_s);
    EXPECT_EQ(nota.Prestador.NomeFantasia, u"S&C"_s);
    EXPECT_EQ(nota.Prestador.Endereco.Endereco, u"Rua A"_s);
    EXPECT_EQ(nota.Prestador.Endereco.CodigoMunicipio, u"5103403"_s);
    EXPECT_EQ(nota.Prestador.Endereco.xPais, u"BRASIL"_s);
    EXPECT_EQ(nota.Prestador.Contato.Email, u"loja@example.com"_s);
}

// The JSON counterpart of the round trip above: the request is an array with one object, and the
// shape of the text is checked before it is read back.
TEST(ProvedorAspec, TheRequestObjectRoundTripsThroughItsFieldTable)
{
    Cidade c(u"aspec"_s);
    // Has a backslash besides the quotes, because JSON escapes both, and markup characters that
    // JSON leaves alone.
    const QString marcado = u"A & B <c> \"d\" \\ 'e'"_s;
    c.nota(u"41"_s, marcado);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.Complemento = marcado;
    n.Tomador.Contato.Telefone = u"(65) 99876-5432"_s;
    n.Servico.Discriminacao = marcado;
    n.Servico.ItemListaServico = u"14.01"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
    n.DataEmissaoRps = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    QString json, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
    vx::test::writeArtifact(u"nfse/proprios"_s, u"aspec-rps-marcado.json"_s, json.toUtf8());
    // The array bracket and the first member are checked together, so a writer that sends the bare
    // object or starts with another member fails.
    EXPECT_TRUE(json.startsWith(u"[{\"cnpjPessoaPrestador\":"_s)) << json.toStdString();
    EXPECT_TRUE(json.contains(u"\"cpfPessoaTomador\":\"12345678909\""_s));
    // Eleven digits split as 65 and 998765432. The punctuation is gone and both parts are texts.
    EXPECT_TRUE(json.contains(u"\"dddFixoTomador\":\"65\",\"telefoneFixoTomador\":\"998765432\""_s)) << json.toStdString();
    EXPECT_TRUE(json.contains(u"\"issRetidoPeloTomador\":\"SIM\""_s));
    // No quotes around 41: the RPS number goes as a JSON number, which is why a number with
    // letters has to be refused before sending.
    EXPECT_TRUE(json.contains(u"\"rpsNumero\":41,"_s));
    EXPECT_TRUE(json.contains(u"\"tokenRPS\":\""_s + kChave));
    // Python's parser confirms independently that the text is valid JSON, an array of one, with a
    // string as its first member.
    EXPECT_TRUE(tiposPeloPython(json.toUtf8()).startsWith(u"$:array 1\n[0].cnpjPessoaPrestador:str\n"_s))
        << tiposPeloPython(json.toUtf8()).toStdString();

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), json, lido));
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.CpfCnpj, n.Prestador.IdentificacaoPrestador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    // The two parts of the phone are joined again, so the value read has the same digits but not
    // the original punctuation.
    EXPECT_EQ(lido.Tomador.Contato.Telefone, u"65998765432"_s);
    EXPECT_EQ(lido.Servico.Discriminacao, marcado);
    EXPECT_EQ(lido.Servico.ItemListaServico, n.Servico.ItemListaServico);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissaoRps);
}

// Writes a single note, then sends a batch of two and recovers the message from the SOAP envelope.
// That way the escaping of the inner document is proven by undoing it, not by searching for
// escaped text.
TEST(ProvedorAssessorPublico, TheNotaRoundTripsThroughItsFieldTableAndTheEscapedMessage)
{
    Cidade c(u"assessor"_s);
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    c.nota(u"9"_s, marcado);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    n.NumeroLote = u"3"_s;
    // A time with hours, minutes and seconds, since this layout keeps the time in an element of
    // its own and the reader has to put both together again.
    n.DataEmissao = QDateTime(QDate(2026, 11, 5), QTime(14, 30, 15));
    n.Tomador.NomeFantasia = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Servico.Discriminacao = marcado;
    n.Servico.CodigoCnae = u"6201501"_s;
    // Set to 1.5 to see it written with two decimals, and above zero so that its withholding mark
    // appears.
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.5");
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2");
    n.Servico.Valores.valorOutrasRetencoes = *Decimal::parse(u"3.25");
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.ItemServico.Items(0).Descricao = marcado;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    // PIS has a value and is followed by RETPIS with S. COFINS is zero: its amount is still
    // written, but INSS follows directly, without a mark between them.
    EXPECT_TRUE(xml.contains(u"<PIS>1.50</PIS><RETPIS>S</RETPIS><COFINS>0.00</COFINS><INSS>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<HORAEMISSAO>14:30:15</HORAEMISSAO>"_s));

    // The send: the stand-in takes the escaped message out of the envelope
    // as a parser would and reads it back.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                    "<Nfse.ExecuteResponse xmlns=\"nfse\"><Mensagem>77</Mensagem></Nfse.ExecuteResponse>"
                    "</soap:Body></soap:Envelope>");
    // The second note is a copy with another RPS number. The batch needs at least two, as the
    // agili cases show by refusing an asynchronous batch of one with X005.
    c.nfse.NotasFiscais().New().NFSe() = n;
    c.nfse.NotasFiscais().Items(1).NFSe().IdentificacaoRps.Numero = u"10"_s;
    c.nfse.Emitir(u"3"_s, TmodoEnvio::meLoteAssincrono, false);
    // Fatal, because the envelope is taken from the first request below.
    ASSERT_EQ(c.quantos(), 1);
    EXPECT_TRUE(c.nfse.WebService().Emite.Sucesso) << CodigosDe(c.nfse.WebService().Emite).join(u',').toStdString();
    // The text of Mensagem in the reply, 77, becomes the protocol.
    EXPECT_EQ(c.nfse.WebService().Emite.Protocolo, u"77"_s);
    const QByteArray envelope = c.pedidos.first().body;
    EXPECT_EQ(XmllintNoout(envelope), QString());
    // Reading the element's text undoes one level of escaping, which leaves the inner document as
    // the city would see it. The loop also ends on a parse error, so the error check after it is
    // what separates a full reading from a broken one.
    QXmlStreamReader x(envelope);
    QString webxml;
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Webxml"_s)
            webxml = x.readElementText();
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    // The envelope can be well-formed while its content is not, since to the outer parser the
    // content is only text. The inner document is therefore checked on its own.
    EXPECT_EQ(XmllintNoout(webxml.toUtf8()), QString()) << webxml.toStdString();
    // The month and the year come from the issue date, 5 November 2026, as 11 and 2026.
    EXPECT_TRUE(webxml.startsWith(u"<NFSE><IDENTIFICACAO><MESCOMP>11</MESCOMP><ANOCOMP>2026</ANOCOMP><INSCRICAO>12345</INSCRICAO>"_s))
        << webxml.toStdString();
    // The user goes as it is and the password as its digest, one right after the other. The digest
    // is computed with the provider's own function, whose values have a separate test.
    EXPECT_TRUE(QString::fromUtf8(envelope).contains(
        u"<nfse:Usuario>loja.centro</nfse:Usuario><nfse:Senha>"_s + TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(u"senha-secreta"_s)));

    TNFSe lido;
    // The message holds RPS 9 and RPS 10. The values compared below are those of RPS 9, so reading
    // a batch into one note fills it from the first.
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), webxml, lido));
    EXPECT_EQ(lido.NumeroLote, n.NumeroLote);
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.DataEmissao, n.DataEmissao);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.NomeFantasia, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Servico.Discriminacao, marcado);
    EXPECT_EQ(lido.Servico.CodigoCnae, n.Servico.CodigoCnae);
    EXPECT_EQ(lido.Servico.Valores.ValorPis, n.Servico.Valores.ValorPis);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
    EXPECT_EQ(lido.Servico.Valores.valorOutrasRetencoes, n.Servico.Valores.valorOutrasRetencoes);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, n.Servico.ItemServico.Items(0).ValorUnitario);
}

// The place of the service: outside ("F", with its state and city) only when
// the note says so and its city is not the one where the tax falls.
TEST(ProvedorAssessorPublico, TheServiceIsOutsideOnlyWhenItsCityDiffersFromTheTaxCity)
{
    // Each row varies the place mark and the service city, while the city where the tax falls
    // stays at the fixture's 5103403. The last column is the number of size alerts expected; at
    // zero, the alerts must not mention UFFORA either.
    const struct
    {
        const char *nome;
        TLocalPrestacao local;
        const char16_t *cidade;
        const char16_t *esperado;
        int alertasDeTamanho;
    } casos[] = {
        {"fora, outra cidade", TLocalPrestacao::lpForaMunicipio, u"3550308",
         u"<LOCAL>F</LOCAL><UFFORA>SP</UFFORA><MUNICIPIOFORA>5103403</MUNICIPIOFORA><SITUACAO>", 2},
        {"fora, a mesma cidade", TLocalPrestacao::lpForaMunicipio, u"5103403", u"<LOCAL>D</LOCAL><SITUACAO>", 0},
        {"no município", TLocalPrestacao::lpMunicipio, u"3550308", u"<LOCAL>D</LOCAL><SITUACAO>", 0},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new fixture for each row keeps the note at index 0 and leaves no alerts or settings
        // from the row before.
        Cidade c(u"assessor"_s);
        c.nota(u"9"_s);
        TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
        n.DataEmissao = QDateTime(QDate(2026, 11, 5), QTime(14, 30, 15));
        n.Servico.LocalPrestacao = k.local;
        n.Servico.CodigoMunicipio = QString::fromUtf16(k.cidade);
        // The state is set in every row, also in those that must answer "D". Its absence from the
        // text then comes from the place being inside, not from missing data.
        n.Servico.UFPrestacao = u"SP"_s;
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        // The expected text runs from LOCAL to the opening of SITUACAO, so extra or missing
        // elements between the two fail the match.
        EXPECT_TRUE(xml.contains(QString::fromUtf16(k.esperado))) << xml.toStdString();
        EXPECT_EQ(alertas.count(u"Tamanho maior que o máximo permitido"_s), k.alertasDeTamanho) << alertas.toStdString();
        EXPECT_EQ(alertas.contains(u"UFFORA"_s), k.alertasDeTamanho > 0) << alertas.toStdString();
    }
}

// Calls the static function directly, without a city. The expected texts fix the form as 32
// hexadecimal digits in lower case, with nothing mixed into the password.
TEST(ProvedorAssessorPublico, ThePasswordGoesAsTheLowerCaseMd5OfItsText)
{
    struct Caso
    {
        QString senha, md5;
    } casos[] = {
        // RFC 1321's own examples.
        {u""_s, u"d41d8cd98f00b204e9800998ecf8427e"_s},
        {u"abc"_s, u"900150983cd24fb0d6963f7d28e17f72"_s},
        {u"message digest"_s, u"f96b697d7cb7938d525a2f31aaf161d0"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(k.senha), k.md5);
}

// Runs one or two operations per system with saving on, then reads every file left in a private
// folder looking for each credential. It also looks at the request itself, so masking on disk
// cannot be achieved by leaving the credential out of what is sent.
TEST(ProvedoresProprios, SavedFilesKeepEveryCredentialOut)
{
    struct Caso
    {
        QString sistema, caso;
        bool rps = false; // an RPS document is saved too
    } casos[] = {
        {u"agili"_s, u"Operacao=cancelar\nNumero=1\nCodigo=1\nMotivo=m\n"_s},
        {u"agili"_s, u"Operacao=emitir-unitario\nLote=8\nNotas=1\n"_s, true},
        {u"aspec"_s, u"Operacao=emitir-unitario\nLote=1\nNotas=1\n"_s, true},
        {u"assessor"_s, u"Operacao=cancelar\nNumeroRps=1\nLote=3\nMotivo=m\n"_s},
        {u"bauhaus"_s, u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nSerie=1\n"_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.caso.section(u'\n', 0, 0)).toStdString());
        Cidade c(k.sistema);
        // One folder per case, deleted when the iteration ends, so everything found in it belongs
        // to this operation. The files have to be read before then.
        const QTemporaryDir salvos;
        // The three paths point to the same folder, so requests, replies and notes are all under
        // the tree walked below, whatever subfolders the component creates.
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.nfse.Configuracoes().Arquivos().setPathSalvar(salvos.path());
        c.nfse.Configuracoes().Arquivos().PathGer = salvos.path();
        c.nfse.Configuracoes().Arquivos().PathNFSe = salvos.path();
        // A reply that carries no note or protocol. The outcome of the operation is deliberately
        // not checked here; only the request and the files matter.
        c.resposta = vx::test::StandInResponse::text(200, "<x/>");
        executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + k.caso));
        ASSERT_EQ(c.quantos(), 1);
        int arquivos = 0, rps = 0;
        // Walks the subfolders too. filePath() below refers to the entry the last next() returned,
        // so next() has to be called first and only once per turn.
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The RPS document too: a layout that carries the city's key in
            // it sends the key, the copy on disk masks it.
            rps += it.next().contains(u"-rps."_s) ? 1 : 0;
            // Compared as bytes, so the kind and encoding of the file do not matter. The digest of
            // the password is on the list as well, because the assessor service accepts it in the
            // password's place.
            const QByteArray conteudo = vx::test::readFile(it.filePath());
            ++arquivos;
            for (const QByteArray &segredo :
                 {kChave.toUtf8(), QByteArray("senha-secreta"), QByteArray("autoriz-secreta"), QByteArray("loja.centro"),
                  TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(u"senha-secreta"_s).toUtf8()})
                EXPECT_FALSE(conteudo.contains(segredo)) << it.filePath().toStdString() << ": " << segredo.toStdString();
        }
        // Without this count the loop could pass by finding no files at all.
        EXPECT_GT(arquivos, 0) << "the request is saved";
        // Works both ways: an emission has to leave an RPS document and a cancellation must not.
        EXPECT_EQ(rps > 0, k.rps) << "the RPS document is saved";
        // The wire itself carries what the city needs.
        const QByteArray credencial = k.sistema == u"assessor"_s  ? QByteArray("loja.centro")
                                      : k.sistema == u"bauhaus"_s ? QByteArray("autoriz-secreta")
                                                                  : kChave.toUtf8();
        // The credential may travel in the body or as the Authorization header, depending on the
        // system, so either place is accepted. On the header the whole value must match.
        const vx::test::StandInRequest &pedido = c.pedidos.first();
        EXPECT_TRUE(pedido.body.contains(credencial) || pedido.header("Authorization") == credencial)
            << pedido.body.toStdString();
        // A note saved by hand masks them as well, and is sent again with the key.
        if (k.sistema == u"agili"_s && k.rps) {
            // Saving by hand goes through the note and not through the operation, so it needs its
            // own check. The masked text is only in the file: XmlRps still has the key, and a
            // later send from memory works.
            TNotaFiscal &n = c.nfse.NotasFiscais().Items(0);
            ASSERT_TRUE(n.GravarXML(u"manual"_s, salvos.path())) << n.UltimoErro().toStdString();
            const QByteArray manual = vx::test::readFile(n.NomeArqRps);
            EXPECT_TRUE(manual.contains("<ChaveDigital>********</ChaveDigital>")) << manual.toStdString();
            EXPECT_TRUE(n.XmlRps.contains(kChave)) << "the note in memory keeps what the city needs";
        }
    }
}

// The same idea as the other round trips for a layout in which letters with accents must arrive
// unchanged, next to quotes and a backslash that JSON has to escape.
TEST(ProvedorBauhaus, TheNoteRoundTripsThroughItsFieldTableWithAccentsKept)
{
    Cidade c(u"bauhaus"_s);
    const QString marcado = u"Conceição & Irmãos <\"ME\"> \\ 'x'"_s;
    c.nota(u"12"_s, marcado);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    // Replaces the fixture's letter, since this layout takes the series as a number.
    n.IdentificacaoRps.Serie = u"3"_s;
    n.Servico.CodigoMunicipio = u"5103403"_s;
    n.Servico.CodigoCnae = u"6201501"_s;
    n.Servico.ItemListaServico = u"01.07"_s;
    n.Servico.CodigoTributacaoMunicipio = u"107"_s;
    n.OutrasInformacoes = marcado;
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    // Goes in with its dash and comes back as 78000100.
    n.Tomador.Endereco.CEP = u"78000-100"_s;
    n.Tomador.Contato.Email = u"a@b.com"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5");
    n.Servico.ItemServico.Items(0).Descricao = marcado;
    QString json, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
    vx::test::writeArtifact(u"nfse/proprios"_s, u"bauhaus-nota-marcada.json"_s, json.toUtf8());
    // Checks the path down to the item as Python sees it: an object, an array inside it and a text
    // in its first element. The accented letters take two bytes each in this text, and the type is
    // still str.
    EXPECT_TRUE(tiposPeloPython(json.toUtf8()).contains(u"DadosNota.Servicos[0].Descricao:str"_s));
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), json, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.IdentificacaoRps.Serie, n.IdentificacaoRps.Serie);
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
    EXPECT_EQ(lido.Servico.CodigoCnae, n.Servico.CodigoCnae);
    EXPECT_EQ(lido.Servico.ItemListaServico, n.Servico.ItemListaServico);
    EXPECT_EQ(lido.Servico.CodigoTributacaoMunicipio, n.Servico.CodigoTributacaoMunicipio);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    // Digits only, unlike the value set on the note.
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"78000100"_s);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, n.Servico.Valores.Aliquota);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    // Fatal before the item is compared by index.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, n.Servico.ItemServico.Items(0).ValorUnitario);
}

// A note the city returns: its issuer in full, the taker's document and
// kind by "TipoPessoa" and by the issuer's city, the series, the competence
// and the totals the reading derives.
TEST(ProvedorBauhaus, TheReturnedNoteReadsItsIssuerTakerKindAndTotals)
{
    // One fixture is enough for all rows, because each reads into its own note and nothing is
    // sent.
    Cidade c(u"bauhaus"_s);
    // "J" and "2" are both companies, and "F" a person. For companies the kind depends on whether
    // the taker's city equals the issuer's 5103403. Short documents get zeros in front:
    // 1222333000181 becomes 01222333000181, and the eight digits of 456.789-09 become 00045678909.
    const struct
    {
        const char *tipoPessoa, *documento, *municipio;
        TTipoPessoa tipo;
        const char *lido;
    } casos[] = {
        {"J", "11.222.333/0001-81", "5103403", TTipoPessoa::tpPJdoMunicipio, "11222333000181"},
        {"2", "1222333000181", "5108402", TTipoPessoa::tpPJforaMunicipio, "01222333000181"},
        {"F", "456.789-09", "5103403", TTipoPessoa::tpPF, "00045678909"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tipoPessoa);
        // The three placeholders are filled in one call. The city is inserted without quotes, so
        // the column must hold digits for the text to remain valid JSON.
        const QString json =
            uR"({"DadosNfse":{"NumeroNfse":3001,"CodigoValidacao":"AB12","Competencia":"2026-12-01",)"
            uR"("Rps":{"Numero":7,"Serie":3,"DataEmissao":"2026-12-29"},)"
            uR"("Prestador":{"RazaoSocial":"Servicos & Cia","NomeFantasia":"S&C","Cnpj":"1222333000181",)"
            uR"("InscricaoMunicipal":"12345","Endereco":{"Logradouro":"Rua A","Municipio":5103403},)"
            uR"("Contato":{"Telefone":"6533334444","Email":"loja@example.com"}},)"
            uR"("Tomador":{"TipoPessoa":"%1","NrDocumento":"%2","RazaoSocial":"Cliente","NomeFantasia":"Fantasia",)"
            uR"("Endereco":{"Municipio":%3}},)"
            uR"("Valores":{"ValorServicos":100,"ValorPis":0.65,"ValorCofins":3,"ValorInss":1,"ValorIr":1.5,"ValorCsll":1,)"
            uR"("DescontoIncondicionado":10,"DescontoCondicionado":5}}})"_s.arg(
                QString::fromLatin1(k.tipoPessoa), QString::fromLatin1(k.documento), QString::fromLatin1(k.municipio));
        TNFSe n;
        // Starts as the other kind, so the check after reading proves that the reader set it from
        // the document.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(json, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, u"3001"_s);
        // Comes from the series of the RPS inside the document, a number there and a text here.
        EXPECT_EQ(n.SeriePrestacao, u"3"_s);
        EXPECT_EQ(n.Competencia.date(), QDate(2026, 12, 1));
        EXPECT_EQ(n.Prestador.RazaoSocial, u"Servicos & Cia"_s);
        EXPECT_EQ(n.Prestador.NomeFantasia, u"S&C"_s);
        // The issuer's document is padded like the taker's, from thirteen to fourteen digits.
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, u"01222333000181"_s);
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"12345"_s);
        EXPECT_EQ(n.Prestador.Endereco.CodigoMunicipio, u"5103403"_s);
        EXPECT_EQ(n.Prestador.Contato.Email, u"loja@example.com"_s);
        EXPECT_EQ(n.Tomador.NomeFantasia, u"Fantasia"_s);
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, k.tipo);
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QString::fromLatin1(k.lido));
        // 0.65 + 3 + 1 + 1.5 + 1 = 7.15, the five federal amounts; the document has no such field.
        EXPECT_EQ(n.Servico.Valores.RetencoesFederais, *Decimal::parse(u"7.15"));
        // 100 less both discounts, 10 and 5.
        EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, *Decimal::parse(u"85"));
    }
}

TEST(ProvedorAspec, ThePhoneSplitsWithoutSharingADigit)
{
    // Eleven and ten digits give a two-digit area code and the rest. Eight digits have no area
    // code, so the first part stays empty, and an empty phone gives two empty parts.
    struct Caso
    {
        QString telefone, ddd, numero;
    } casos[] = {
        {u"(65) 99876-5432"_s, u"65"_s, u"998765432"_s},
        {u"6533221100"_s, u"65"_s, u"33221100"_s},
        {u"3322-1100"_s, u""_s, u"33221100"_s},
        {u""_s, u""_s, u""_s},
    };
    for (const Caso &k : casos) {
        const auto [ddd, numero] = TVIVoNFSeProviderAspec::DividirTelefone(k.telefone);
        EXPECT_EQ(ddd, k.ddd) << k.telefone.toStdString();
        EXPECT_EQ(numero, k.numero) << k.telefone.toStdString();
        // The rule behind all rows: the two parts put together are exactly the digits of the
        // phone, none lost and none used twice.
        EXPECT_EQ(ddd + numero, QString(k.telefone).remove(QRegularExpression(u"\\D"_s)));
    }
}

TEST(ProvedorAgili, TheDocumentKindComesFromTheRootNotFromAWordInside)
{
    Cidade c;
    // The taker's name contains the words that are root names in returned notes. A reader that
    // searched the whole text for them would take this RPS for a note of the city.
    c.nota(u"5"_s, u"Nfse e DadosNfse no nome"_s);
    TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
    // A further mention of a note inside the RPS, which also has to come back with its value.
    n.NfseSubstituida = u"12"_s;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.NfseSubstituida, u"12"_s);
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"5"_s);
}

TEST(ProvedorAgili, BadInputStopsBeforeAnythingIsSent)
{
    // codigo is compared with the first error only, so a row also fixes which check comes first.
    // The system defaults to agili, and the other rows name theirs at the end.
    struct Caso
    {
        const char *nome;
        QString ini;
        QString codigo;
        QString sistema = u"agili"_s;
    } casos[] = {
        {"lote sem protocolo", u"Operacao=consultar-lote\n"_s, u"X101"_s},
        {"rps sem número", u"Operacao=consultar-rps\nSerieRps=A\nTipoRps=-2\n"_s, u"X102"_s},
        {"rps sem série", u"Operacao=consultar-rps\nNumeroRps=1\nTipoRps=-2\n"_s, u"X103"_s},
        {"rps sem tipo", u"Operacao=consultar-rps\nNumeroRps=1\nSerieRps=A\n"_s, u"X104"_s},
        {"faixa sem início", u"Operacao=consultar-faixa\nFinal=9\n"_s, u"X105"_s},
        {"faixa sem fim", u"Operacao=consultar-faixa\nInicial=1\n"_s, u"X106"_s},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem código", u"Operacao=cancelar\nNumero=1\nMotivo=m\n"_s, u"X109"_s},
        {"cancelamento sem motivo", u"Operacao=cancelar\nNumero=1\nCodigo=1\n"_s, u"X110"_s},
        {"lote sem número", u"Operacao=emitir\n"_s, u"X111"_s},
        {"lote de um RPS só", u"Operacao=emitir\nLote=1\nNotas=1\n"_s, u"X005"_s},
        {"sem chave de acesso", u"Operacao=cancelar\nNumero=1\nCodigo=1\nMotivo=m\nSemChave=1\n"_s, u"X124"_s},
        {"Assessor: lote sem número", u"Operacao=consultar-lote\nProtocolo=P\n"_s, u"X111"_s, u"assessor"_s},
        {"Assessor: consulta sem lote", u"Operacao=consultar-numero\nNumero=5\n"_s, u"X111"_s, u"assessor"_s},
        {"Assessor: consulta sem número", u"Operacao=consultar-numero\nLote=3\n"_s, u"X108"_s, u"assessor"_s},
        {"Assessor: cancelamento sem RPS", u"Operacao=cancelar\nNumero=1\nLote=3\n"_s, u"X102"_s, u"assessor"_s},
        {"Assessor: cancelamento sem lote", u"Operacao=cancelar\nNumeroRps=4\nMotivo=m\n"_s, u"X111"_s, u"assessor"_s},
        {"Assessor: cancelamento sem motivo", u"Operacao=cancelar\nNumeroRps=4\nLote=3\n"_s, u"X110"_s, u"assessor"_s},
        {"Bauhaus: RPS com letras", u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nNumero=12A\n"_s, u"X102"_s,
         u"bauhaus"_s},
        {"Bauhaus: série com letras", u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nSerie=A\n"_s, u"X103"_s,
         u"bauhaus"_s},
        {"Bauhaus: município com letras",
         u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nSerie=1\nCodigoMunicipio=51O3403\n"_s,
         u"X136"_s, u"bauhaus"_s},
        {"Bauhaus: consulta sem RPS", u"Operacao=consultar-rps\nSerieRps=1\n"_s, u"X102"_s, u"bauhaus"_s},
        {"Bauhaus: consulta sem número", u"Operacao=consultar-numero\n"_s, u"X108"_s, u"bauhaus"_s},
        {"Bauhaus: cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s, u"bauhaus"_s},
        {"Bauhaus: cancelamento sem motivo", u"Operacao=cancelar\nNumero=1\n"_s, u"X110"_s, u"bauhaus"_s},
        {"Bauhaus: substituição sem substituta", u"Operacao=substituir\nNumero=3001\nCodigo=1\nMotivo=m\n"_s, u"X135"_s,
         u"bauhaus"_s},
        {"Bauhaus: substituição sem motivo", u"Operacao=substituir\nNumero=3001\nCodigo=1\nSubstituta=3002\n"_s,
         u"X110"_s, u"bauhaus"_s},
        {"Aspec: RPS sem número", u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nNumero=\n"_s, u"X102"_s, u"aspec"_s},
        {"Aspec: RPS com letras", u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nNumero=12A\n"_s, u"X102"_s,
         u"aspec"_s},
        {"Aspec: município vazio", u"Operacao=emitir-unitario\nLote=1\nNotas=1\n[Nota]\nCodigoMunicipio=\n"_s,
         u"X136"_s, u"aspec"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.sistema);
        // The section line is added here, so a row may open further sections such as [Nota] in its
        // own text.
        const vx::IniFile caso = vx::IniFile::fromText(u"[Caso]\n"_s + k.ini);
        // SemChave is a switch of this test, not a parameter of the operation: it empties the
        // access key after the fixture has set it.
        if (caso.value(u"Caso"_s, u"SemChave"_s) == u"1"_s)
            c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso({});
        const TNFSeWebserviceResponse &r = executar(c, caso);
        // Fatal, since the first error is read right after.
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
}

TEST(ProvedoresProprios, ReplyFaultsNeverReadAsSuccess)
{
    // Six ways a reply can fail, from an empty body to a dropped connection, all expected under
    // the same code. The names are shown in the trace when one of them fails.
    const vx::test::FalhaComCodigo casos[] = {
        // The transport refuses a reply without content before any reader.
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X999"_s},
        {"só espaços", vx::test::StandInResponse::text(200, "  \r\n "), u"X999"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "protocolo 123"), u"X999"_s},
        {"página HTML", vx::test::StandInResponse::bytes("text/html", "<html><body><p>Erro<br></p></body></html>"),
         u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
    };
    // One operation of each system that reaches the wire.
    const std::pair<QString, QString> operacoes[] = {
        {u"agili"_s, u"Operacao=cancelar\nNumero=1\nCodigo=1\nMotivo=m\n"_s},
        {u"aspec"_s, u"Operacao=emitir-unitario\nLote=1\nNotas=1\n"_s},
        {u"assessor"_s, u"Operacao=cancelar\nNumeroRps=1\nLote=3\nMotivo=m\n"_s},
        {u"bauhaus"_s, u"Operacao=consultar-rps\nNumeroRps=1\n"_s},
    };
    // Every system meets every fault, 4 × 6 = 24 runs, each on a new fixture so that the request
    // count starts at zero.
    for (const auto &[sistema, operacao] : operacoes)
        for (const vx::test::FalhaComCodigo &k : casos) {
            SCOPED_TRACE(sistema.toStdString() + ": " + k.nome);
            Cidade c(sistema);
            c.resposta = k.resposta;
            const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
            EXPECT_EQ(c.quantos(), 1);
            EXPECT_FALSE(r.Sucesso);
            EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
        }
}

TEST(ProvedorAgili, TheLayoutSchemaChecksEveryMessageWhenInstalled)
{
    // Three situations with one cancellation message. Without a schema it is sent and an alert is
    // given; a schema that accepts it adds nothing; one that refuses it stops the send. The code
    // X800 is an alert in the first and an error in the last.
    struct Caso
    {
        const char *nome;
        QByteArray xsd; // empty: not installed
        bool enviado;
        QString erro, alerta;
    } casos[] = {
        {"sem o schema", {}, true, {}, u"X800"_s},
        {"schema que aceita", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                              "targetNamespace=\"http://www.agili.com.br/nfse_v_1.00.xsd\" elementFormDefault=\"qualified\">"
                              "<xs:element name=\"CancelarNfseEnvio\"><xs:complexType><xs:sequence>"
                              "<xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
                              "</xs:sequence></xs:complexType></xs:element></xs:schema>",
         true, {}, {}},
        {"schema que recusa", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                              "targetNamespace=\"http://www.agili.com.br/nfse_v_1.00.xsd\" elementFormDefault=\"qualified\">"
                              "<xs:element name=\"OutroEnvio\" type=\"xs:string\"/></xs:schema>",
         false, u"X800"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        // Created in every turn but used only when there is a schema. It must stay alive until the
        // operation has run, because the folder is deleted with the object.
        const QTemporaryDir schemas;
        if (!k.xsd.isEmpty()) {
            // The component looks for the file by this name inside the configured schema folder,
            // so the name is part of what is tested.
            QFile f(schemas.filePath(u"nfse_v_1.00.xsd"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.xsd);
            // Closing writes out what is still buffered; the schema has to be complete on disk
            // before the message is checked.
            f.close();
            c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
        }
        c.resposta = vx::test::StandInResponse::text(200, "<CancelarNfseResposta><DataHora>2026-12-30T11:00:00</DataHora></CancelarNfseResposta>");
        const TNFSeWebserviceResponse &r =
            executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=1\nCodigo=1\nMotivo=m\n"_s));
        EXPECT_EQ(c.quantos(), k.enviado ? 1 : 0);
        // In these rows success goes together with being sent, as the reply prepared above is a
        // good one.
        EXPECT_EQ(r.Sucesso, k.enviado) << CodigosDe(r).join(u',').toStdString();
        // The two sides must agree: a row without an expected error must not have X800, and a row
        // with one must.
        EXPECT_EQ(k.erro.isEmpty(), !CodigosDe(r).contains(u"X800"_s)) << CodigosDe(r).join(u',').toStdString();
        QStringList alertas;
        for (const auto &a : r.Alertas)
            alertas << a.Codigo;
        // Compares the whole list, so an unexpected extra alert fails too.
        EXPECT_EQ(alertas.join(u','), k.alerta);
    }
}

TEST(ProvedorAgili, AnUntrustedCertificateIsAConnectionError)
{
    Cidade c;
    // A second server with a self-signed certificate takes the place of the fixture's own. It has
    // an answer ready for the path, so the failure cannot be blamed on a missing route.
    vx::test::StandInServer falso({.certificate = vx::test::StandInServer::SelfSigned});
    falso.route("POST", "/api/CancelarNfse", vx::test::StandInResponse::text(200, "<CancelarNfseResposta/>"));
    // The new table names only the cancellation, pointing to the second server in both
    // environments. It replaces the fixture's table whole, not just that one address.
    c.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
        u"[9990003]\nNome=Cidade Agili\nUF=MT\nProvedor=Agili\nProCancelarNFSe=%1\nHomCancelarNFSe=%1\n"_s.arg(
            falso.url(u"/api/CancelarNfse"_s))));
    // Set again after the table changed, in the same order as in the fixture's constructor.
    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990003);
    const TNFSeWebserviceResponse &r =
        executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=1\nCodigo=1\nMotivo=m\n"_s));
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(CodigosDe(r).contains(u"X999"_s)) << CodigosDe(r).join(u',').toStdString();
}

// Each case, tests/fiscal/nfse/providers/data/<system>/<case>/: caso.ini (the
// operation, its parameters, the expected paths and outcome), resposta.xml or
// resposta.json (the city's reply; resposta-2... for the requests after the
// first) and the requests expected on the wire (pedido.xml / pedido.json,
// pedido-2..., the access key masked). A JSON request is also read by
// Python's json, its members' order and types kept in tipos.txt.
TEST_P(CasosProprios, RunsAgainstTheStandIn)
{
    // The part before the slash: "agili/consultar-rps" gives "agili", which the fixture uses to
    // choose the city row.
    const QString sistema = GetParam().section(u'/', 0, 0);
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    // Decides the file extension, the content type and which checks the request body gets further
    // down.
    const bool json = sistema == u"aspec"_s || sistema == u"bauhaus"_s;
    const QString ext = json ? u"json"_s : u"xml"_s;
    const QByteArray tipo = json ? "application/json" : sistema == u"assessor"_s ? "text/xml" : "application/xml";
    Cidade c(sistema);
    c.resposta = vx::test::StandInResponse::bytes(tipo, vx::test::readFile(pasta + u"/resposta."_s + ext));
    // Numbering starts at 2, as the first reply has no number, and stops at the first file that
    // does not exist. A gap would therefore leave out the replies after it.
    for (int i = 2; QFileInfo::exists(pasta + u"/resposta-%1.%2"_s.arg(i).arg(ext)); ++i)
        c.seguintes.append(vx::test::StandInResponse::bytes(tipo, vx::test::readFile(pasta + u"/resposta-%1.%2"_s.arg(i).arg(ext))));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    // Compared in every case, not only when the key is there: a case that names no protocol
    // expects none.
    EXPECT_EQ(r.Protocolo, caso.value(esperado, u"Protocolo"_s));
    // Further values of the response, each paired with the key under which a case may state it.
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroRps"_s, r.NumeroRps}, {u"NumeroNota"_s, r.NumeroNota},
                                           {u"CodigoVerificacao"_s, r.CodigoVerificacao}, {u"DescSituacao"_s, r.DescSituacao}});
    // The text of the error is looked at only when the case gives one and there is an error to
    // look at; whether errors were expected is settled above.
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    // An empty Alertas= is a real expectation here, namely that there are no alerts, while a case
    // without the key accepts any.
    if (caso.contains(esperado, u"Alertas"_s)) {
        QStringList a;
        for (const auto &e : r.Alertas)
            a << e.Codigo;
        EXPECT_EQ(a.join(u','), caso.value(esperado, u"Alertas"_s));
    }
    const QString notas = caso.value(esperado, u"NotasComNfse"_s);
    // Lists the RPS numbers of the notes that received the city's document, in the order of the
    // component's list. Notes still without it are passed over, so the text tells both which ones
    // matched and which did not.
    if (!notas.isEmpty()) {
        QStringList com;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                com << c.nfse.NotasFiscais().Items(i).NFSe().IdentificacaoRps.Numero;
        EXPECT_EQ(com.join(u','), notas);
    }
    // The taker of the first note the reply brought, as read.
    if (caso.contains(esperado, u"TomadorDaNota"_s)) {
        // The loop stops at the first name found, so later notes do not matter.
        QString tomador;
        for (int i = 0; i < c.nfse.NotasFiscais().Count() && tomador.isEmpty(); ++i)
            if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                tomador = c.nfse.NotasFiscais().Items(i).NFSe().Tomador.RazaoSocial;
        EXPECT_EQ(tomador, caso.value(esperado, u"TomadorDaNota"_s));
    }
    // The note the reply carried compressed, unpacked and saved under its name.
    if (caso.contains(esperado, u"ArquivoCompactado"_s)) {
        QString achado;
        // The expected name is used as a file filter over the folder where the fixture saves,
        // subfolders included.
        QDirIterator it(c.salvos.path(), {caso.value(esperado, u"ArquivoCompactado"_s)}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext())
            achado = it.next();
        // Fatal, because an empty name would have no file to read below.
        ASSERT_FALSE(achado.isEmpty()) << "unpacked note not saved";
        const QByteArray salvo = vx::test::readFile(achado);
        EXPECT_EQ(XmllintNoout(salvo), QString());
        EXPECT_TRUE(QString::fromUtf8(salvo).contains(u"<ComplNfse>"_s)) << salvo.toStdString();
        // The ampersand is escaped in the file and the accents are plain UTF-8, so both the
        // unpacking and the encoding were right.
        EXPECT_TRUE(QString::fromUtf8(salvo).contains(u"Conceição &amp; Irmãos"_s)) << "accents kept: " << salvo.toStdString();
    }
    // Caminho lists the path of every request, in order.
    const QStringList caminhos = caso.value(esperado, u"Caminho"_s).split(u',');
    // Fatal, as the loop indexes the requests by the same positions. Splitting an empty text still
    // gives one entry, so a case folder describes at least one request.
    ASSERT_EQ(c.quantos(), caminhos.size());
    for (int i = 0; i < caminhos.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const vx::test::StandInRequest pedido = c.pedidos.at(i);
        // One method for all requests of the case, POST when the case does not say.
        const QByteArray metodo = caso.value(esperado, u"Metodo"_s, u"POST"_s).toUtf8();
        EXPECT_EQ(pedido.method, metodo);
        EXPECT_EQ(QString::fromUtf8(pedido.path), caminhos.at(i));
        // The target is compared apart from the path, for the cases in which the query string
        // matters.
        if (caso.contains(esperado, u"Alvo"_s))
            EXPECT_EQ(QString::fromUtf8(pedido.target), caso.value(esperado, u"Alvo"_s));
        if (caso.contains(esperado, u"Authorization"_s))
            EXPECT_EQ(QString::fromUtf8(pedido.header("Authorization")), caso.value(esperado, u"Authorization"_s));
        // A GET has no body to compare, so the remaining checks are skipped and the folder needs
        // no request file for it.
        if (metodo == "GET") {
            EXPECT_TRUE(pedido.body.isEmpty());
            continue;
        }
        // Only the beginning has to match, which leaves room for a charset after the type.
        EXPECT_TRUE(pedido.header("Content-Type").startsWith(tipo)) << pedido.header("Content-Type").toStdString();
        // The quotes around the header's value are optional in practice and are taken off before
        // comparing. A case without the key expects the header to be empty.
        EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'), caso.value(esperado, u"SOAPAction"_s));
        // The password must not be in any body, not even for the system that sends its digest. The
        // authorization key has no place in a body either.
        EXPECT_FALSE(pedido.body.contains("senha-secreta"));
        EXPECT_FALSE(pedido.body.contains("autoriz-secreta"));
        // The first file has no number and the others carry their position: pedido.xml,
        // pedido-2.xml, the same way as the replies.
        const QString nome = (i == 0 ? u"pedido."_s : u"pedido-%1."_s.arg(i + 1)) + ext;
        // The slash of the parameter becomes a dash so that the artifact is a single file name. A
        // copy of the parameter is made because replace() changes the text it is called on.
        vx::test::writeArtifact(u"nfse/proprios"_s, QString(GetParam()).replace(u'/', u'-') + u"-"_s + nome, pedido.body);
        if (json)
            vx::test::compareWithGolden(pasta + u"/tipos.txt"_s, tiposPeloPython(pedido.body).toUtf8());
        else
            EXPECT_EQ(XmllintNoout(pedido.body), QString());
        // Works on a copy. The access key and the digest of the password become asterisks, so the
        // stored requests can be compared byte for byte without holding either of them.
        QByteArray mascarado = pedido.body;
        mascarado.replace(kChave.toUtf8(), "********");
        mascarado.replace(TVIVoNFSeProviderAssessorPublico::SenhaDoSistema(u"senha-secreta"_s).toUtf8(), "********");
        // The added line break matches stored files that end with one.
        vx::test::compareWithGolden(pasta + u"/"_s + nome, mascarado + "\n");
    }
}

namespace {
QStringList casosProprios()
{
    // Built from the folders on disk that contain a caso.ini, system by system. A new case
    // therefore needs only a folder, while a new system needs its name in this list.
    QStringList todos;
    for (const QString &sistema : {u"agili"_s, u"aspec"_s, u"assessor"_s, u"bauhaus"_s})
        for (const QString &c : vx::test::goldenCases(kRaiz + u"/"_s + sistema, u"*"_s, u"caso.ini"_s))
            todos << sistema + u"/"_s + c;
    return todos;
}
} // namespace

// The slash is not allowed in a test name, so it turns into an underscore before the helper makes
// the rest of the name acceptable.
INSTANTIATE_TEST_SUITE_P(Proprios, CasosProprios, ::testing::ValuesIn(casosProprios()),
                         [](const auto &info) { return vx::test::goldenTestName(QString(info.param).replace(u'/', u'_')); });

namespace {

// The note the city returns in the JSON of Aspec, Bauhaus and eISS, every field
// the form has; `situacao` and `motivo` fill its cancellation part.
QString notaDevolvidaJson(int situacao, const QString &motivo)
{
    // The link is written with an entity inside the JSON and is expected back with a plain
    // ampersand. The amounts are chosen so that the derived totals can be checked by hand. The
    // reason is inserted as it is, so a text with quotes or backslashes would break the JSON.
    return uR"({"DadosNfse":{"NumeroNfse":3001,"CodigoValidacao":"AB12","LinkNfse":"https://nfse.example/v?n=3001&amp;c=AB12",)"
           uR"("DataEmissao":"2026-12-30T10:11:12","Competencia":"2026-12-01","MunicipioPrestacao":5103403,)"
           uR"("SituacaoNfse":%1,"Motivo":"%2","Cancelamento":{"Data":"2026-12-31"},)"
           uR"("IssRetido":"N","Observacoes":"Entrega no balcão",)"
           uR"("Atividade":{"Codigo":"0107","CodigoCnae":"6201501","CodigoLc116":"01.07"},)"
           uR"("Rps":{"Numero":7,"Serie":3,"DataEmissao":"2026-12-29"},)"
           uR"("Prestador":{"RazaoSocial":"Serviços & Cia","NomeFantasia":"S&C","Cnpj":"11222333000181",)"
           uR"("InscricaoMunicipal":"12345","Endereco":{"Logradouro":"Rua A","Numero":"10","Bairro":"Centro",)"
           uR"("Municipio":5103403,"Cep":78000000},"Contato":{"Telefone":"6533334444","Email":"loja@example.com"}},)"
           uR"("Tomador":{"TipoPessoa":"F","NrDocumento":"123.456.789-09","RazaoSocial":"Cliente Final",)"
           uR"("Endereco":{"Logradouro":"Rua B","Numero":"20","Complemento":"Sala 2","Bairro":"Jardim",)"
           uR"("Municipio":5103403,"Cep":78000001},"Contato":{"Telefone":"65999998888","Email":"cliente@example.com"}},)"
           uR"("Servicos":[{"Unidade":"UN","Quantidade":2,"Descricao":"Instalação","ValorUnitario":30},)"
           uR"({"Unidade":"H","Quantidade":1.5,"Descricao":"Suporte","ValorUnitario":40}],)"
           uR"("Valores":{"ValorServicos":120,"ValorDeducoes":2,"ValorPis":0.78,"ValorCofins":3.6,"ValorInss":1,)"
           uR"("ValorIr":1.8,"ValorCsll":1.2,"OutrasRetencoes":0.5,"DescontoIncondicionado":10,"DescontoCondicionado":5,)"
           uR"("BaseCalculo":108,"Aliquota":2,"ValorIss":2.16,"ValorLiquidoNota":94.12,"ValorTotalTributos":9.8}}})"_s
        .arg(situacao)
        .arg(motivo);
}

// Shortens the comparisons below. The result is dereferenced unchecked, so it is meant for
// literals that are valid decimals.
Decimal d(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

} // namespace

// The returned note of each JSON system (Aspec, Bauhaus, eISS) read back
// field by field, as the city left it and as it cancelled it: a loaded note
// prints what the city issued.
TEST(NotaDevolvidaJson, EveryFieldReadsBackCancelledAndNormal)
{
    // Every system gets the same document twice, once normal and once cancelled, so a difference
    // between the three readers shows up as a failure of one system only.
    const struct
    {
        const char *sistema;
        int situacao;
        TStatusNFSe esperada;
        const char *motivo;
    } casos[] = {
        {"aspec", -8, TStatusNFSe::snNormal, ""},
        {"aspec", -2, TStatusNFSe::snCancelado, "Serviço não prestado"},
        {"bauhaus", -8, TStatusNFSe::snNormal, ""},
        {"bauhaus", -2, TStatusNFSe::snCancelado, "Serviço não prestado"},
        {"eiss", -8, TStatusNFSe::snNormal, ""},
        {"eiss", -2, TStatusNFSe::snCancelado, "Serviço não prestado"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.sistema) + " " + std::to_string(k.situacao));
        Cidade c(QString::fromLatin1(k.sistema));
        TNFSe n;
        // The opposite of what is expected, so that the check after reading has something to
        // prove.
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(notaDevolvidaJson(k.situacao, QString::fromUtf8(k.motivo)), n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        // Turns each field into text under a name, joining related ones with a slash so that one
        // line covers an address or a contact. A failure prints the name next to both texts.
        const std::pair<QString, QString> campos[] = {
            {u"Numero"_s, n.Numero},
            {u"CodigoVerificacao"_s, n.CodigoVerificacao},
            {u"Link"_s, n.Link},
            {u"DataEmissao"_s, n.DataEmissao.toString(Qt::ISODate)},
            {u"Competencia"_s, n.Competencia.date().toString(Qt::ISODate)},
            {u"Situacao"_s, QString::number(n.Situacao)},
            {u"MotivoCancelamento"_s, n.MotivoCancelamento},
            {u"OutrasInformacoes"_s, n.OutrasInformacoes},
            {u"SeriePrestacao"_s, n.SeriePrestacao},
            {u"Rps"_s, n.IdentificacaoRps.Numero + u'/' + n.IdentificacaoRps.Serie},
            {u"Prestador.RazaoSocial"_s, n.Prestador.RazaoSocial},
            {u"Prestador.NomeFantasia"_s, n.Prestador.NomeFantasia},
            {u"Prestador.CpfCnpj"_s, n.Prestador.IdentificacaoPrestador.CpfCnpj},
            {u"Prestador.InscricaoMunicipal"_s, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal},
            {u"Prestador.Endereco"_s, n.Prestador.Endereco.Endereco + u'/' + n.Prestador.Endereco.Numero + u'/' +
                                          n.Prestador.Endereco.Bairro + u'/' + n.Prestador.Endereco.CodigoMunicipio +
                                          u'/' + n.Prestador.Endereco.CEP},
            {u"Prestador.Contato"_s, n.Prestador.Contato.Telefone + u'/' + n.Prestador.Contato.Email},
            {u"Tomador.RazaoSocial"_s, n.Tomador.RazaoSocial},
            {u"Tomador.CpfCnpj"_s, n.Tomador.IdentificacaoTomador.CpfCnpj},
            {u"Tomador.Endereco"_s, n.Tomador.Endereco.Endereco + u'/' + n.Tomador.Endereco.Numero + u'/' +
                                        n.Tomador.Endereco.Complemento + u'/' + n.Tomador.Endereco.Bairro + u'/' +
                                        n.Tomador.Endereco.CodigoMunicipio + u'/' + n.Tomador.Endereco.CEP},
            {u"Tomador.Contato"_s, n.Tomador.Contato.Telefone + u'/' + n.Tomador.Contato.Email},
            {u"Servico.CodigoMunicipio"_s, n.Servico.CodigoMunicipio},
            {u"Servico.Atividade"_s, n.Servico.CodigoTributacaoMunicipio + u'/' + n.Servico.CodigoCnae + u'/' +
                                         n.Servico.ItemListaServico},
            {u"IssRetido"_s, QString::number(int(n.Servico.Valores.IssRetido))},
        };
        // Has to follow the order of the list above, because entries are paired by position and
        // the names here are not compared. A field added to one list needs its line at the same
        // place in the other.
        const std::pair<const char *, const char *> esperados[] = {
            {"Numero", "3001"},
            {"CodigoVerificacao", "AB12"},
            {"Link", "https://nfse.example/v?n=3001&c=AB12"},
            {"DataEmissao", "2026-12-30T10:11:12"},
            {"Competencia", "2026-12-01"},
            {"Situacao", k.situacao == -2 ? "-2" : "-8"},
            {"MotivoCancelamento", k.motivo},
            {"OutrasInformacoes", "Entrega no balcão"},
            {"SeriePrestacao", "3"},
            {"Rps", "7/3"},
            {"Prestador.RazaoSocial", "Serviços & Cia"},
            {"Prestador.NomeFantasia", "S&C"},
            {"Prestador.CpfCnpj", "11222333000181"},
            {"Prestador.InscricaoMunicipal", "12345"},
            {"Prestador.Endereco", "Rua A/10/Centro/5103403/78000000"},
            {"Prestador.Contato", "6533334444/loja@example.com"},
            {"Tomador.RazaoSocial", "Cliente Final"},
            {"Tomador.CpfCnpj", "12345678909"},
            {"Tomador.Endereco", "Rua B/20/Sala 2/Jardim/5103403/78000001"},
            {"Tomador.Contato", "65999998888/cliente@example.com"},
            {"Servico.CodigoMunicipio", "5103403"},
            {"Servico.Atividade", "0107/6201501/01.07"},
            {"IssRetido", "1"},
        };
        // Catches a line added to only one list and keeps the loop within both; it does not notice
        // two lines swapped.
        ASSERT_EQ(std::size(campos), std::size(esperados));
        for (std::size_t i = 0; i < std::size(campos); ++i)
            EXPECT_EQ(campos[i].second, QString::fromUtf8(esperados[i].second)) << campos[i].first.toStdString();
        EXPECT_EQ(int(n.Tomador.IdentificacaoTomador.Tipo), int(TTipoPessoa::tpPF));
        // Says the same as "IssRetido" in the list, but by the enumerator, so a change in its
        // number cannot go by unnoticed.
        EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        // The document's code is kept as a number in Situacao and is also translated into this
        // state; both are checked.
        EXPECT_EQ(n.SituacaoNfse, k.esperada);
        // Values, and the totals derived from them.
        const TValores &v = n.Servico.Valores;
        // The last two are not in the document. The federal withholdings are 0.78 + 3.6 + 1 + 1.8
        // + 1.2 = 8.38, and the total is 120 − 10 − 5 = 105. The deduction of 2 does not lower
        // that total.
        const std::pair<Decimal, const char16_t *> valores[] = {
            {v.ValorServicos, u"120"},  {v.ValorDeducoes, u"2"},        {v.ValorPis, u"0.78"},
            {v.ValorCofins, u"3.6"},    {v.ValorInss, u"1"},            {v.ValorIr, u"1.8"},
            {v.ValorCsll, u"1.2"},      {v.OutrasRetencoes, u"0.5"},    {v.DescontoIncondicionado, u"10"},
            {v.DescontoCondicionado, u"5"}, {v.BaseCalculo, u"108"},    {v.Aliquota, u"2"},
            {v.ValorIss, u"2.16"},      {v.ValorLiquidoNfse, u"94.12"}, {v.ValorTotalTributos, u"9.8"},
            {v.RetencoesFederais, u"8.38"}, {v.ValorTotalNotaFiscal, u"105"},
        };
        for (std::size_t i = 0; i < std::size(valores); ++i)
            EXPECT_EQ(valores[i].first, d(valores[i].second)) << "valor " << i;
        // The items, each with its own values.
        ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
        // The items must keep the order of the document, as they are compared by index.
        const auto &a = n.Servico.ItemServico.Items(0);
        const auto &b = n.Servico.ItemServico.Items(1);
        EXPECT_EQ(a.Descricao + u'/' + a.Unidade, u"Instalação/UN"_s);
        EXPECT_EQ(a.Quantidade, d(u"2"));
        EXPECT_EQ(a.ValorUnitario, d(u"30"));
        // Quantity times price, 2 × 30, since the document gives no total for an item. The second
        // item comes to the same 60 through a fraction, 1.5 × 40.
        EXPECT_EQ(a.ValorTotal, d(u"60"));
        EXPECT_EQ(b.Descricao + u'/' + b.Unidade, u"Suporte/H"_s);
        EXPECT_EQ(b.Quantidade, d(u"1.5"));
        EXPECT_EQ(b.ValorTotal, d(u"60"));
    }
}

// Agili's situation of a returned note: −2 cancelled with its reason, −8
// normal, any other code keeps the situation the note had.
TEST(ProvedorAgili, TheSituationOfAReturnedNote)
{
    // Each row gives the code, the state before and after reading, and the reason expected. The
    // two rows with "-5" start from different states and keep them, which shows that nothing is
    // assigned for a code without a meaning here.
    const struct
    {
        const char *codigo;
        TStatusNFSe antes, depois;
        int situacao;
        const char *motivo;
    } casos[] = {
        {"-2", TStatusNFSe::snNormal, TStatusNFSe::snCancelado, -2, "Emitida em duplicidade"},
        {"-8", TStatusNFSe::snCancelado, TStatusNFSe::snNormal, -8, ""},
        {"-5", TStatusNFSe::snSubstituido, TStatusNFSe::snSubstituido, -5, ""},
        {"-5", TStatusNFSe::snNormal, TStatusNFSe::snNormal, -5, ""},
        {"1", TStatusNFSe::snCancelado, TStatusNFSe::snCancelado, 1, ""},
    };
    // Shared by all rows, since each row reads into a note of its own.
    Cidade c(u"agili"_s);
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.codigo) + " from " + std::to_string(int(k.antes)));
        // The reason for cancelling is in the document in every row, yet only the row with -2
        // expects to find it on the note.
        const QString xml = u"<Nfse xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><Numero>41</Numero>"
                            u"<CodigoAutenticidade>XYZ9</CodigoAutenticidade><DataEmissao>2026-12-30T08:00:00</DataEmissao>"
                            u"<SituacaoNfse><Codigo>%1</Codigo><MotivoCancelamento>Emitida em duplicidade</MotivoCancelamento>"
                            u"</SituacaoNfse></Nfse>"_s.arg(QString::fromLatin1(k.codigo));
        TNFSe n;
        // Must be set before reading, because for the other codes this is the value that has to
        // survive.
        n.SituacaoNfse = k.antes;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(tipo, TtpXML::txmlNFSe);
        EXPECT_EQ(n.Numero, u"41"_s);
        EXPECT_EQ(n.CodigoVerificacao, u"XYZ9"_s);
        // The code itself is stored even when the state stays as it was.
        EXPECT_EQ(n.Situacao, k.situacao);
        EXPECT_EQ(n.SituacaoNfse, k.depois);
        EXPECT_EQ(n.MotivoCancelamento, QString::fromUtf8(k.motivo));
    }
}

// A document the reader cannot read is an error the caller is told in
// Portuguese, never a note read as if it were one, nor a crash.
TEST(LeitoresProprios, AMalformedDocumentIsAnErrorTheCallerSees)
{
    // Covers empty texts, cut documents, valid JSON of the wrong shape (an empty array, an array
    // of numbers, a lone value) and XML given to a JSON reader. The second agili text breaks after
    // its number has already been seen.
    const struct
    {
        const char *sistema, *documento;
    } casos[] = {
        {"agili", ""},         {"agili", "<Nfse><Numero>1</Nfse>"}, {"agili", "não é XML"},
        {"aspec", ""},         {"aspec", "{"},                       {"aspec", "[]"},
        {"aspec", "[1, 2]"},   {"aspec", "\"texto\""},               {"aspec", "{\"DadosNfse\":"},
        {"bauhaus", ""},       {"bauhaus", "{"},                     {"bauhaus", "[]"},
        {"bauhaus", "42"},     {"bauhaus", "<Nfse/>"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.sistema) + ": " + k.documento);
        Cidade c(QString::fromLatin1(k.sistema));
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        bool lido = false;
        QString mensagem;
        // A reader may refuse by returning false or by throwing; both count as refusal. An
        // exception leaves lido at false, and its message is kept for the check below.
        try {
            lido = c.nfse.Provider()->LerXML(QString::fromUtf8(k.documento), n, tipo, tratado);
        } catch (const std::exception &e) {
            mensagem = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(lido) << "a malformed document read as a note";
        // The wording is checked only when there was an exception, as a plain false carries no
        // text.
        if (!mensagem.isEmpty())
            EXPECT_TRUE(mensagem.contains(u"Arquivo"_s) || mensagem.contains(u"inválido"_s))
                << mensagem.toStdString();
        // No half-read note may remain: even the text that names number 1 before breaking has to
        // leave the field empty.
        EXPECT_TRUE(n.Numero.isEmpty());
    }
}

// Every file a query leaves of the note it returned (the note itself and,
// for Bauhaus, the XML the reply carried compressed) is named by one key:
// number and series, or the long key when the shop names its notes so.
TEST(ProvedoresProprios, EveryFileOfAReturnedNoteIsNamedByTheSameKey)
{
    // The case folders are reused for their replies, and the number tells how many files of the
    // note itself must be found. The bauhaus reply carries a second document, hence two.
    const struct
    {
        const char *caso;
        int arquivos; // the files of the note
    } casos[] = {{"agili/consultar-rps", 1}, {"assessor/consultar-numero", 1}, {"bauhaus/consultar-rps", 2}};
    for (const auto &k : casos)
        for (const bool longo : {false, true}) {
            const QString pasta = kRaiz + u"/"_s + QString::fromLatin1(k.caso);
            const QString sistema = QString::fromLatin1(k.caso).section(u'/', 0, 0);
            SCOPED_TRACE(std::string(k.caso) + (longo ? " long key" : " short key"));
            Cidade c(sistema);
            // Saving and the kind of name are set before the operation runs, since the files are
            // written while the reply is handled.
            c.nfse.Configuracoes().Geral().Salvar = true;
            c.nfse.Configuracoes().Arquivos().NomeLongoNFSe = longo;
            const bool json = sistema == u"bauhaus"_s;
            c.resposta = vx::test::StandInResponse::bytes(json                       ? "application/json"
                                                          : sistema == u"assessor"_s ? "text/xml"
                                                                                     : "application/xml",
                                                          vx::test::readFile(pasta + (json ? u"/resposta.json"_s : u"/resposta.xml"_s)));
            const TNFSeWebserviceResponse &r = executar(c, vx::test::CasoDaPasta(pasta));
            ASSERT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
            // Points into the component's list and is valid as long as the list is not changed.
            // The first note that received the city's document is the one whose files are
            // examined.
            const TNFSe *nota = nullptr;
            for (int i = 0; i < c.nfse.NotasFiscais().Count() && !nota; ++i)
                if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                    nota = &c.nfse.NotasFiscais().Items(i).NFSe();
            ASSERT_NE(nota, nullptr);
            ASSERT_FALSE(nota->Numero.isEmpty());
            // The short key is the note's number followed directly by its series: 3001 and 3 would
            // give 30013. The long one is built by the same function the component offers, with
            // the issuer's document reduced to digits.
            const QString esperada =
                longo ? MontarChaveNFSe(c.nfse.Configuracoes().WebServices().UFCodigo(),
                                        QString(nota->Prestador.IdentificacaoPrestador.CpfCnpj).remove(QRegularExpression(u"\\D"_s)),
                                        56, nota->DataEmissao, nota->Numero.toLongLong())
                      : nota->Numero + nota->SeriePrestacao;
            // The query's own request and reply ("<prefix>-con-nfse.xml",
            // "<prefix>-comp-nfse.xml") are files of the call, not of the note.
            QStringList daChamada;
            for (const QString &mensagem : {u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s}) {
                const auto [envio, retorno] = TVIVoNFSeXProvider::PartesDosArquivos(mensagem);
                daChamada << u"-"_s + envio + u"."_s << u"-"_s + retorno + u"."_s;
            }
            QStringList chaves;
            // The key is the part of the file name before "-nfse.". Message files also match the
            // filter but have a dash in that part, as in "x-con-nfse.xml", and are left out by it.
            // Both keys must therefore be free of dashes.
            QDirIterator it(c.salvos.path(), {u"*-nfse.*"_s}, QDir::Files, QDirIterator::Subdirectories);
            // The note's files, not the messages saved beside them (those
            // are named by the operation, with a dash).
            while (it.hasNext())
                if (const QString chave = QFileInfo(it.next()).fileName().section(u"-nfse."_s, 0, 0); !chave.contains(u'-'))
                    chaves << chave;
            // Checked before the names, so that a missing file is noticed even if those that exist
            // are named correctly.
            EXPECT_EQ(chaves.size(), k.arquivos) << chaves.join(u' ').toStdString();
            for (const QString &chave : chaves)
                EXPECT_EQ(chave, esperada);
        }
}

// The city's error object of the JSON systems: the code from the sixth to the
// eighth character, the message and its developer's text, the details with
// the listed ones last first; and the reply's stray quote before a closing
// brace taken out wherever it stands.
TEST(ProvedorBauhaus, TheErrorObjectAndTheReplyRepair)
{
    // From "NFSE-042" characters six to eight are "042", and two more digits after them are
    // ignored. "E-1" is too short and gives an empty code, but the error is still recorded. Parts
    // are joined by a carriage return; blank ones are skipped, and blanks at the end are removed.
    // A row without a code expects no error at all.
    const struct
    {
        const char *json, *codigo, *descricao, *correcao;
    } casos[] = {
        {R"({"Message":{"Code":"NFSE-042","Message":"Tomador","MessageDev":"CPF","Detail":"d","DetailDev":"dd",)"
         R"("DetailError":["a","b"]}})",
         "042", "Tomador\rCPF", "d\rdd\rb\ra"},
        {R"({"Message":{"Code":"NFSE-04211 ","Message":"M","MessageDev":""}})", "042", "M", ""},
        {R"({"Message":{"Code":"E-1","Message":"M  ","MessageDev":" "}})", "", "M", ""},
        {R"({"DadosNfse":{}})", nullptr, nullptr, nullptr},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.json);
        TNFSeWebserviceResponse r;
        LerMensagemErroJson(QJsonDocument::fromJson(k.json).object(), r);
        // A null code marks the row whose object has no Message. The texts are compared only after
        // this test, since they are null as well.
        if (!k.codigo) {
            EXPECT_TRUE(r.Erros.isEmpty());
            continue;
        }
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(k.codigo));
        EXPECT_EQ(r.Erros.first().Descricao, QString::fromUtf8(k.descricao));
        EXPECT_EQ(r.Erros.first().Correcao, QString::fromUtf8(k.correcao));
    }
    // The XML declaration in front is dropped and the quote between the two closing braces is
    // taken out.
    EXPECT_EQ(TratarRetornoJson(u"<?xml version=\"1.0\"?>{\"a\":{\"b\":\"x\"}\"}"_s), u"{\"a\":{\"b\":\"x\"}}"_s);
    // The replacement works on the text and not on parsed JSON, so a quote between two braces goes
    // even when the first brace belongs to a value.
    EXPECT_EQ(TratarRetornoJson(u"{\"a\":\"}\"}"_s), u"{\"a\":\"}}"_s);
    // A quote that closes an ordinary value follows a letter and not a brace, so the reply stays
    // as it came.
    EXPECT_EQ(TratarRetornoJson(u"{\"a\":\"b\"}"_s), u"{\"a\":\"b\"}"_s);
}

// Every own-layout system from the WebFisco variants to XTRTecnologia, and
// every operation it offers, as the request reaches a stand-in on 127.0.0.1:
// the method and path, the action (the SOAPAction header or the SOAP 1.2
// action parameter), the element the body opens with and its namespace,
// each signature of the document the city checks verified by xmlsec1, then
// what an empty reply makes of it. One line per request in
// data/pedidos-dos-sistemas-proprios.txt, each read against its system's
// own layout; besides, every XML body parses, no empty reply is a success
// and no saved file holds a password or key.
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA);
constexpr int kCidade = 9990009;
const QByteArray kSenha = "senha-secreta-9";
// The authorisation key: ISSMap's cipher key, SoftPlan's authorisation
// number (seven characters, written into its documents).
const QByteArray kAutoriz = "AUT7391";

struct Sistema
{
    const char *nome;
    QString versao;
    QString linhas; // the city row's own lines (namespace, action base, parameters)
};

const Sistema kSistemas[] = {
    {"PriMax", {}, {}},
    {"Sam", {}, {}},
    {"ISSDSF", {}, u"ProNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\nHomNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\n"_s},
    {"ISSCampinas", {}, u"ProNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\nHomNameSpace=http://dsf.cidade.test/WsNFe2/LoteRps.jws\n"_s},
    {"ISSCampinas", u"2.03"_s, {}},
    {"Siat", {}, u"ProNameSpace=http://siat.cidade.test/WsNFe2/LoteRps.jws\nHomNameSpace=http://siat.cidade.test/WsNFe2/LoteRps.jws\n"_s},
    {"ISSCambe", {}, u"ProNameSpace=http://nfse.cambe.test\nHomNameSpace=http://nfse.cambe.test\n"_s},
    {"ISSLencois", {}, u"ProNameSpace=http://nfse.lencois.test/\nHomNameSpace=http://nfse.lencois.test/\n"_s},
    {"ISSMap", {}, u"Params=CodigoCidade:47\n"_s},
    {"ISSSaoPaulo", {}, {}},
    {"ISSSaoPaulo", u"2.00"_s, {}},
    {"Prescon", {}, {}},
    {"SigISS", {}, u"ProSoapAction=urn:sigiss_ws\nHomSoapAction=urn:sigiss_ws\n"_s},
    {"SigISS", u"1.01"_s, u"ProSoapAction=urn:sigiss_ws\nHomSoapAction=urn:sigiss_ws\n"_s},
    {"SigISS", u"1.03"_s, u"ProSoapAction=urn:sigiss_ws\nHomSoapAction=urn:sigiss_ws\n"_s},
    {"SigISSWeb", {}, {}},
    {"Siappa", {}, {}},
    {"Simple", {}, {}},
    {"Smart4", {}, u"ProNameSpace=http://nfse.smart4.test\nHomNameSpace=http://nfse.smart4.test\n"_s},
    {"SoftPlan", {}, {}},
    {"XTRTecnologia", {}, {}},
};

// A city of the system whose every service is at /ws, with the system's own
// row lines, saving its files, the issuer's credentials set.
struct CidadePropria : vx::test::CidadeDoSistema
{
    explicit CidadePropria(const Sistema &s) : CidadeDoSistema(QString::fromLatin1(s.nome), kCidade, enderecos(), u"/ws"_s, s.versao)
    {
        QString cidade = u"[%1]\nNome=Cidade %2\nUF=SP\nProvedor=%2\n"_s.arg(kCidade).arg(QString::fromLatin1(s.nome));
        if (!s.versao.isEmpty())
            cidade += u"Versao="_s + s.versao + u'\n';
        for (const QString &e : enderecos())
            cidade += u"Pro%1=%2\nHom%1=%2\n"_s.arg(e, servidor.url(u"/ws"_s));
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade + s.linhas));
        c.Geral().setCodigoMunicipio(kCidade);
        c.Geral().Salvar = true;
        c.Geral().CNPJPrefeitura = u"46395000000139"_s;
        auto &e = c.Geral().Emitente;
        e.WSUser = u"123.456.789-09"_s;
        e.setWSSenha(QString::fromLatin1(kSenha));
        e.setWSChaveAcesso(u"1234567"_s);
        e.setWSChaveAutoriz(QString::fromLatin1(kAutoriz));
        e.setWSFraseSecr(u"frase"_s);
        c.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
        // A guard only: the stand-in answers at once, and what it answers
        // is what the golden file shows.
        c.WebServices().setTimeOut(30000);
        ssl.setTimeOut(30000);
    }
    static QStringList enderecos()
    {
        QStringList l;
#define VX_ENDERECO(nome) l << QStringLiteral(#nome);
        VX_NFSE_ENDPOINTS(VX_ENDERECO)
#undef VX_ENDERECO
        return l;
    }
};

TNFSe &nota(vx::test::CidadeDoSistema &c)
{
    TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
    n.Numero = u"41"_s;
    n.IdentificacaoRps.Numero = u"7"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 30, 0));
    n.Competencia = n.DataEmissao;
    n.Servico.CodigoMunicipio = u"3550308"_s;
    n.Servico.MunicipioIncidencia = 3550308;
    n.Servico.ItemListaServico = u"1401"_s;
    n.Servico.Discriminacao = u"Conserto"_s;
    n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
    n.Tomador.RazaoSocial = u"Cliente"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
    n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse =
        Decimal::fromInt(100);
    n.Servico.Valores.Aliquota = Decimal::fromInt(2);
    auto &i = n.Servico.ItemServico.New();
    i.Descricao = u"Conserto"_s;
    i.Quantidade = Decimal::fromInt(1);
    i.ValorUnitario = i.ValorTotal = Decimal::fromInt(100);
    return n;
}

TInfCancelamento pedidoDeCancelamento()
{
    TInfCancelamento p;
    p.NumeroNFSe = u"41"_s;
    p.SerieNFSe = u"1"_s;
    p.CodCancelamento = u"1"_s;
    p.MotCancelamento = u"Emitida por engano"_s;
    p.CodVerificacao = u"ABC"_s;
    p.NumeroRps = 7;
    p.SerieRps = u"1"_s;
    p.CNPJCPFTomador = u"12345678909"_s;
    p.DataEmissaoNFSe = QDateTime(QDate(2026, 12, 30), QTime(8, 30, 0));
    p.NumeroLote = u"1"_s;
    p.CodServ = u"1401"_s;
    p.ValorNFSe = 100;
    p.CodMunicipio = kCidade;
    p.email = u"cliente@exemplo.com.br"_s;
    return p;
}

// The action a request carries: its SOAPAction header, else the action
// parameter of a SOAP 1.2 content type; "-" for none.
QString acaoDe(const vx::test::StandInRequest &p)
{
    for (const auto &[nome, valor] : p.headers)
        if (nome.compare("SOAPAction", Qt::CaseInsensitive) == 0)
            return u'"' + QString::fromUtf8(valor).remove(u'"') + u'"';
    const QString tipo = QString::fromUtf8(p.header("Content-Type"));
    const qsizetype i = tipo.indexOf(u"action="_s);
    return i < 0 ? u"-"_s : u"action="_s + tipo.mid(i + 7).section(u';', 0, 0);
}

// The element the body opens with: the first child of a SOAP Body, else the
// root; its qualified name and namespace. "json", the names of a form's
// fields and "-" for the others; "(mal formado: ...)" when the XML does not
// parse.
QString corpoDe(const vx::test::StandInRequest &p)
{
    const QByteArray &corpo = p.body;
    const QByteArray t = corpo.trimmed();
    if (t.isEmpty())
        return u"-"_s;
    if (p.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        QStringList campos;
        for (const auto &[nome, valor] : QUrlQuery(QString::fromUtf8(t)).queryItems())
            campos << nome;
        return u"form: "_s + campos.join(u',');
    }
    if (t.startsWith('{') || t.startsWith('[')) {
        QJsonParseError e;
        QJsonDocument::fromJson(t, &e);
        return e.error == QJsonParseError::NoError ? u"json"_s : u"(json mal formado: "_s + e.errorString() + u')';
    }
    QXmlStreamReader x(corpo);
    QString achado;
    bool noBody = false;
    int nivel = 0, nivelDoBody = -1;
    while (!x.atEnd()) {
        const auto tipo = x.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            ++nivel;
            if (achado.isEmpty()) {
                if (nivel == 1 && x.name() != u"Envelope"_s)
                    achado = x.qualifiedName().toString() + u" {"_s + x.namespaceUri().toString() + u'}';
                else if (x.name() == u"Body"_s) {
                    noBody = true;
                    nivelDoBody = nivel;
                } else if (noBody && nivel == nivelDoBody + 1)
                    achado = x.qualifiedName().toString() + u" {"_s + x.namespaceUri().toString() + u'}';
            }
        } else if (tipo == QXmlStreamReader::EndElement)
            --nivel;
    }
    if (x.hasError())
        return u"(mal formado: "_s + x.errorString() + u')';
    return achado.isEmpty() ? u"(sem elemento)"_s : achado;
}

// The document a city takes out of the request and checks: the text a SOAP
// operation carries (CDATA or escaped), else the operation's content as it
// stands in the envelope, else (no envelope) the body itself.
QByteArray mensagemDe(const QByteArray &corpo)
{
    if (!corpo.contains(":Envelope") && !corpo.startsWith("<Envelope"))
        return corpo;
    QXmlStreamReader x(corpo);
    int nivel = 0, nivelDaOperacao = -1;
    QString operacao;
    while (!x.atEnd()) {
        const auto tipo = x.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            ++nivel;
            if (operacao.isEmpty() && nivelDaOperacao < 0 && x.name() == u"Body"_s)
                nivelDaOperacao = nivel + 1;
            else if (operacao.isEmpty() && nivel == nivelDaOperacao)
                operacao = x.qualifiedName().toString();
            else if (!operacao.isEmpty()) {
                // A child of the operation whose text is a document.
                const QString texto = x.readElementText(QXmlStreamReader::IncludeChildElements);
                if (texto.trimmed().startsWith(u'<'))
                    return texto.toUtf8();
                --nivel;
            }
        } else if (tipo == QXmlStreamReader::EndElement)
            --nivel;
    }
    if (operacao.isEmpty())
        return corpo;
    const qsizetype inicio = corpo.indexOf('>', corpo.indexOf("<" + operacao.toUtf8())) + 1;
    const qsizetype fim = corpo.lastIndexOf("</" + operacao.toUtf8());
    return inicio > 0 && fim > inicio ? corpo.mid(inicio, fim - inicio) : corpo;
}

// Every XML signature of the document checked by xmlsec1, each on its own
// (the elements with an Id attribute declared as ids): "assinaturas k/n".
// Empty when the document has none.
QString assinaturasDe(const QByteArray &documento)
{
    static const QRegularExpression assinatura(u"<(\\w+:)?Signature[ >]"_s);
    const qsizetype n = QString::fromUtf8(documento).count(assinatura);
    if (n == 0)
        return {};
    QStringList comId;
    QXmlStreamReader x(documento);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.attributes().hasAttribute(u"Id"_s) &&
            !comId.contains(x.name().toString()))
            comId << x.name().toString();
    QTemporaryFile f;
    if (!f.open())
        return u"(arquivo temporário)"_s;
    f.write(documento);
    f.flush();
    int verificadas = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        QStringList args{u"--verify"_s, u"--trusted-pem"_s, vx::test::TestPki::instance().caFile()};
        for (const QString &e : comId)
            args << u"--id-attr:Id"_s << e;
        args << u"--node-xpath"_s
             << u"(//*[local-name()='Signature' and namespace-uri()='http://www.w3.org/2000/09/xmldsig#'])[%1]"_s.arg(i)
             << f.fileName();
        QProcess p;
        p.start(u"xmlsec1"_s, args);
        // One that never ends verifies nothing: its exit code would still read 0.
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            ++verificadas;
    }
    return u"assinaturas %1/%2"_s.arg(verificadas).arg(n);
}

using Operacao = std::function<const TNFSeWebserviceResponse &(vx::test::CidadeDoSistema &)>;

Operacao emitir(TmodoEnvio modo)
{
    return [modo](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
        nota(c);
        c.nfse.Emitir(u"1"_s, modo, false);
        return c.nfse.WebService().Emite;
    };
}

// A note query of the kind given, every value of the query record filled.
Operacao consulta(TtpConsulta tipo)
{
    return [tipo](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
        TInfConsultaNFSe i;
        i.tpConsulta = tipo;
        i.NumeroIniNFSe = u"41"_s;
        i.NumeroFinNFSe = u"49"_s;
        i.SerieNFSe = u"1"_s;
        i.NumeroLote = u"1"_s;
        i.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        i.DataFinal = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        i.CNPJPrestador = u"11222333000181"_s;
        i.IMPrestador = u"12345"_s;
        i.CNPJTomador = u"12345678909"_s;
        i.CodServ = u"1401"_s;
        i.CodVerificacao = u"ABC"_s;
        i.NumeroRps = u"7"_s;
        i.DataRecibo = i.DataFinal;
        c.nfse.ConsultarNFSeGenerico(i);
        return c.nfse.WebService().ConsultaNFSe;
    };
}

// The operations of a system by the services it offers, each with its name.
QList<std::pair<QString, Operacao>> operacoesDe(const TServicosDispobilizados &s)
{
    QList<std::pair<QString, Operacao>> l;
    if (s.EnviarLoteAssincrono)
        l.append({u"EnviarLoteAssincrono"_s, emitir(TmodoEnvio::meLoteAssincrono)});
    if (s.EnviarLoteSincrono)
        l.append({u"EnviarLoteSincrono"_s, emitir(TmodoEnvio::meLoteSincrono)});
    if (s.EnviarUnitario)
        l.append({u"EnviarUnitario"_s, emitir(TmodoEnvio::meUnitario)});
    if (s.TestarEnvio)
        l.append({u"TestarEnvio"_s, emitir(TmodoEnvio::meTeste)});
    if (s.ConsultarSituacao)
        l.append({u"ConsultarSituacao"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.ConsultarSituacao(u"123"_s, u"1"_s);
                      return c.nfse.WebService().ConsultaSituacao;
                  }});
    if (s.ConsultarLote)
        l.append({u"ConsultarLote"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.ConsultarLoteRps(u"123"_s, u"1"_s);
                      return c.nfse.WebService().ConsultaLoteRps;
                  }});
    if (s.ConsultarRps)
        l.append({u"ConsultarRps"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      nota(c);
                      c.nfse.ConsultarNFSeporRps(u"7"_s, u"1"_s, u"1"_s, u"ABC"_s, u"12345678909"_s, u"1"_s);
                      return c.nfse.WebService().ConsultaNFSeporRps;
                  }});
    if (s.ConsultarNfse)
        l.append({u"ConsultarNfse"_s, consulta(TtpConsulta::tcPorNumero)});
    if (s.ConsultarFaixaNfse)
        l.append({u"ConsultarFaixaNfse"_s, consulta(TtpConsulta::tcPorFaixa)});
    if (s.ConsultarServicoPrestado)
        l.append({u"ConsultarServicoPrestado"_s, consulta(TtpConsulta::tcServicoPrestado)});
    if (s.ConsultarServicoTomado)
        l.append({u"ConsultarServicoTomado"_s, consulta(TtpConsulta::tcServicoTomado)});
    if (s.ConsultarSeqRps)
        l.append({u"ConsultarSeqRps"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.ConsultarSeqRps();
                      return c.nfse.WebService().ConsultarSeqRps;
                  }});
    if (s.ConsultarLinkNfse)
        l.append({u"ConsultarLinkNfse"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      TInfConsultaLinkNFSe i;
                      i.NumeroRps = 7;
                      c.nfse.ConsultarLinkNFSe(i);
                      return c.nfse.WebService().ConsultaLinkNFSe;
                  }});
    if (s.ConsultarDFe)
        l.append({u"ConsultarDFe"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.ConsultarDFe(41);
                      return c.nfse.WebService().ConsultarDFe;
                  }});
    if (s.CancelarNfse)
        l.append({u"CancelarNfse"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.CancelarNFSe(pedidoDeCancelamento());
                      return c.nfse.WebService().CancelaNFSe;
                  }});
    if (s.SubstituirNfse)
        l.append({u"SubstituirNfse"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      nota(c);
                      c.nfse.SubstituirNFSe(pedidoDeCancelamento());
                      return c.nfse.WebService().SubstituiNFSe;
                  }});
    if (s.GerarToken)
        l.append({u"GerarToken"_s, [](vx::test::CidadeDoSistema &c) -> const TNFSeWebserviceResponse & {
                      c.nfse.GerarToken();
                      return c.nfse.WebService().GerarToken;
                  }});
    return l;
}

} // namespace

TEST(PedidosDosSistemasProprios, CadaSistemaECadaOperacaoComAsSuasPalavras)
{
    QStringList linhas;
    for (const Sistema &s : kSistemas) {
        const QString nome = QString::fromLatin1(s.nome) + (s.versao.isEmpty() ? QString() : u' ' + s.versao);
        CidadePropria escolha(s);
        ASSERT_NE(escolha.nfse.Provider(), nullptr) << nome.toStdString();
        for (const auto &[servico, executar] : operacoesDe(escolha.nfse.Configuracoes().Geral().ServicosDisponibilizados)) {
            SCOPED_TRACE((nome + u": "_s + servico).toStdString());
            CidadePropria c(s);
            // A system that logs in first gets its token, so that the
            // operation's own request goes out; then the empty reply.
            if (servico != u"GerarToken"_s) {
                if (s.nome == std::string_view("SigISSWeb"))
                    c.resposta = vx::test::StandInResponse::text(200, "Bearer abc123");
                else if (s.nome == std::string_view("SoftPlan"))
                    c.resposta = vx::test::StandInResponse::json(200, R"({"access_token":"abc123","expires_in":3600})");
                if (s.nome == std::string_view("SigISSWeb") || s.nome == std::string_view("SoftPlan"))
                    c.seguintes = {vx::test::StandInResponse::text(200, "")};
            }
            QString resultado;
            try {
                const TNFSeWebserviceResponse &r = executar(c);
                // An empty reply is never a success, and says why.
                EXPECT_FALSE(r.Sucesso);
                EXPECT_FALSE(r.Erros.isEmpty());
                resultado = u"Sucesso="_s + (r.Sucesso ? u'1' : u'0') + u' ' + vx::test::CodigosDe(r).join(u',');
                // Refused before it went out: why.
                if (c.quantos() == 0 && !r.Erros.isEmpty())
                    resultado += u" (nada enviado: "_s + r.Erros.first().Descricao + u')';
            } catch (const std::exception &e) {
                resultado = u"exceção: "_s + QString::fromUtf8(e.what());
            }
            linhas << nome + u" | "_s + servico + u" | "_s + resultado;
            for (const vx::test::StandInRequest &p : c.recebidos()) {
                const QString corpo = corpoDe(p);
                EXPECT_FALSE(corpo.startsWith(u"(mal formado"_s) || corpo.startsWith(u"(json mal formado"_s)) << corpo.toStdString();
                // Each signature of the document the city checks verifies.
                const QString assinado = assinaturasDe(mensagemDe(p.body));
                if (!assinado.isEmpty()) {
                    const QStringList kn = assinado.mid(12).split(u'/');
                    EXPECT_EQ(kn.value(0), kn.value(1)) << assinado.toStdString();
                }
                linhas << u"    "_s + QString::fromUtf8(p.method) + u' ' + QString::fromUtf8(p.target) + u" | "_s + acaoDe(p) +
                              u" | "_s + corpo + (assinado.isEmpty() ? QString() : u" | "_s + assinado);
            }
            EXPECT_FALSE(c.salvosJuntos().contains(kSenha)) << "a saved file holds the password";
            if (s.nome != std::string_view("SoftPlan"))
                EXPECT_FALSE(c.salvosJuntos().contains(kAutoriz)) << "a saved file holds the authorisation key";
        }
    }
    // The stand-in's port differs from run to run.
    QString texto = linhas.join(u'\n') + u'\n';
    static const QRegularExpression porta(u"127\\.0\\.0\\.1:\\d+"_s);
    texto.replace(porta, u"127.0.0.1:<porta>"_s);
    vx::test::compareWithGolden(kPasta + u"/pedidos-dos-sistemas-proprios.txt"_s, texto.toUtf8());
}

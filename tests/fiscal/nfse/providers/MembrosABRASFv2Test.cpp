// City systems on the ABRASF 2.0x layout served by their rows (and, where a
// system has code of its own, a small class): each case folder under
// data/<system>/<case>/ holds the canned reply the city's stand-in answers
// (resposta.xml), the request it must receive (pedido.xml, signatures
// aside), its action (acao.txt) and what the shop gets back (nota.txt). The
// messages are checked by xmllint against the published schema of the row
// and, where signed, by xmlsec1; no saved file holds the test password.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ABase/ProvedorABase201.h"
#include "fiscal/nfse/providers/Asten/ProvedorAsten.h"
#include "fiscal/nfse/providers/Tinus/ProvedorTinus.h"
#include "fiscal/nfse/providers/Giss/ProvedorGiss.h"
#include "fiscal/nfse/providers/Fiorilli/ProvedorFiorilli.h"
#include "fiscal/nfse/providers/GestaoISS/ProvedorGestaoISS.h"
#include "fiscal/nfse/providers/ISSPortoVelho/ProvedorISSPortoVelho.h"
#include "fiscal/nfse/providers/ISSDigital/ProvedorISSDigital.h"
#include "fiscal/nfse/providers/iiBrasil/ProvedoriiBrasil.h"
#include "fiscal/nfse/providers/ISSGoiania/ProvedorISSGoiania.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/DesviosDoABRASFv1.h"
#include "tests/fiscal/nfse/providers/ForaDoSchema.h"
#include "tests/fiscal/nfse/providers/MensagemNoEnvelope.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kDados = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/");
const QString kSenha = u"s3nha&<segredo>"_s;
const QString kUsuario = u"loja.centro"_s;
const QString kFrase = u"frase & <secreta>"_s;
const QString kChaveAcesso = u"chave-acesso-iib-42"_s;
const QString kChaveAutoriz = u"chave-autoriz-0123456789"_s;
// The ISSe city gives only its SoapAction, which is also its namespace.
// Actcon's city: its namespace, the message namespace and the action prefix
// of each environment.
const QString kCidadeActcon =
    u"HomNameSpace=http://nfse.actcon.test/ws\nHomXMLNameSpace=http://www.abrasf.org.br/nfse.xsd\n"
    u"HomSoapAction=http://nfse.actcon.test/ws/\nProNameSpace=http://nfse.actcon.gov/ws\n"
    u"ProXMLNameSpace=http://www.abrasf.org.br/nfse.xsd\nProSoapAction=http://nfse.actcon.gov/ws/\n"_s;

const QString kSoapActionISSe =
    u"ProSoapAction=http://nfse.cidade-isse.gov.br/ws\nHomSoapAction=http://homologa.cidade-isse.gov.br/ws\n"_s;

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString schemaDe(const QString &pasta)
{
    const QString raiz = QStringLiteral(VX_NFSE_SCHEMAS "/") + pasta;
    return raiz + (pasta.endsWith(u"2.01"_s)   ? u"/nfse_v2_01.xsd"_s
                   : pasta.endsWith(u"2.02"_s) ? u"/nfse_v2_02.xsd"_s
                   : pasta.endsWith(u"2.03"_s) ? u"/nfse_v2-03.xsd"_s
                                               : u"/nfse_v2-04.xsd"_s);
}

// The request with its signatures taken out (they change with the test
// certificate of each run), as plain and as escaped markup.
QByteArray semAssinatura(const QByteArray &corpo)
{
    QString t = QString::fromUtf8(corpo);
    const bool assinado = t.contains(u"Signature"_s);
    t.remove(QRegularExpression(u"<Signature[ >].*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption));
    t.remove(QRegularExpression(u"&lt;Signature[ &].*?&lt;/Signature&gt;"_s,
                                QRegularExpression::DotMatchesEverythingOption));
    // A digest over a signed message changes with it (checked apart, by Python).
    if (assinado)
        t.replace(QRegularExpression(u"&lt;Integridade&gt;[0-9a-f]{128}&lt;/Integridade&gt;"_s),
                  u"&lt;Integridade&gt;(SHA-512)&lt;/Integridade&gt;"_s);
    return t.toUtf8();
}

// SHA-512 of a request's root content computed by Python's hashlib, as the
// city does: the characters "!" to "~" and then the access key.
QString integridadePorPython(const QString &xml, const QString &raiz, const QString &chave)
{
    QTemporaryDir d;
    QFile f(d.filePath(u"pedido.xml"_s));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(xml.toUtf8());
    f.close();
    const QString script = uR"PY(
import hashlib, re, sys
t = open(sys.argv[1], encoding='utf-8').read()
m = re.search(r'<' + sys.argv[2] + r'[\s>]', t)
ini = t.index('>', m.start()) + 1
fim = t.index('</' + sys.argv[2] + '>', ini)
# The digest already in the request is not part of what it covers.
corpo = re.sub(r'<Integridade>[0-9a-f]*</Integridade>$', '', t[ini:fim])
print(hashlib.sha512((''.join(c for c in corpo if '!' <= c <= '~') + sys.argv[3]).encode('cp1252')).hexdigest())
)PY"_s;
    QProcess p;
    p.start(u"python3"_s, {u"-c"_s, script, f.fileName(), raiz, chave});
    p.waitForFinished(30000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}


QString linhasDasMensagens(const char *rotulo, const TNFSeEventoCollection &l)
{
    QString t;
    for (const auto &e : l)
        t += QString::fromLatin1(rotulo) + u' ' + e.Codigo + u": "_s + e.Descricao + u'\n';
    return t;
}

// A city of one system on a stand-in on 127.0.0.1 (TLS verified against the
// test CA): every operation at one path, the canned reply of the case.
struct CidadeDoMembro : vx::test::CidadeNoStandIn
{
    QByteArray resposta;
    // What a case changes in its notes.
    std::function<void(TNFSe &)> ajusteDaNota;

    CidadeDoMembro(const QString &sistema, const QString &versao, const QString &params = {},
                   const QString &extras = {}, bool producao = false)
        : CidadeNoStandIn([this](const vx::test::StandInRequest &) {
            return vx::test::StandInResponse::bytes("text/xml; charset=utf-8", resposta);
        })
    {
        QString cidade = u"[9990007]\nNome=Cidade %1\nUF=SP\nProvedor=%1\nVersao=%2\n"_s.arg(sistema, versao);
        if (!params.isEmpty())
            cidade += u"Params=%1\n"_s.arg(params);
        for (const QString &s : {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarNFSeRps"_s,
                                 u"CancelarNFSe"_s, u"SubstituirNFSe"_s})
            cidade += u"Pro%1=%2\nHom%1=%2\n"_s.arg(s, servidor.url(u"/ws"_s));
        cidade += extras;
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.Geral().Salvar = true;
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().Emitente.WSUser = kUsuario;
        c.Geral().Emitente.setWSSenha(kSenha);
        c.Geral().Emitente.setWSChaveAutoriz(kChaveAutoriz);
        c.Geral().Emitente.setWSFraseSecr(kFrase);
        c.Geral().Emitente.setWSChaveAcesso(kChaveAcesso);
        c.Geral().ConsultaAposCancelar = false;
        c.Geral().ConsultaLoteAposEnvio = false;
        c.WebServices().Ambiente =
            producao ? vx::dfe::TVIVoTipoAmbiente::taProducao : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        c.Geral().setCodigoMunicipio(9990007);
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=Id\n[Assinar]\nIncluirURI=1\n"_s);
        };
    }
    void responder(const QByteArray &r)
    {
        QMutexLocker l(&mutex);
        resposta = r;
    }
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A1"_s;
        n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
        n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 29), QTime(10, 0));
        n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        n.OptanteSimplesNacional = TnfseSimNao::snNao;
        n.IncentivadorCultural = TnfseSimNao::snNao;
        auto &v = n.Servico.Valores;
        v.ValorServicos = *Decimal::parse(u"1500.00"_s);
        v.ValorIss = *Decimal::parse(u"75.00"_s);
        v.Aliquota = *Decimal::parse(u"5"_s);
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        n.Servico.ItemListaServico = u"01.07"_s;
        n.Servico.CodigoTributacaoMunicipio = u"0107"_s;
        // "&amp;" typed by the shop must reach the city as those five characters.
        n.Servico.Discriminacao = u"Suporte & manutenção &amp; peças\nlinha 2"_s;
        n.Servico.CodigoMunicipio = u"9990007"_s;
        n.Servico.MunicipioIncidencia = 9990007;
        n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
        n.Tomador.RazaoSocial = u"Mercado Bom Preço & Filhos"_s;
        n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
        n.Tomador.Endereco.Numero = u"100"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"01001000"_s;
        if (ajusteDaNota)
            ajusteDaNota(n);
        return n;
    }
    // The saved files that hold a text.
    int salvosCom(const QByteArray &texto) const
    {
        int n = 0;
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            n += lerArquivo(it.next()).contains(texto) ? 1 : 0;
        return n;
    }
    // Files the run saved that hold the test password, as typed or escaped.
    QStringList segredosSalvos() const
    {
        return achadosNosSalvos({kSenha, kSenha.toHtmlEscaped(), kSenha.toHtmlEscaped().toHtmlEscaped(), kFrase,
                                 kFrase.toHtmlEscaped(), kFrase.toHtmlEscaped().toHtmlEscaped()},
                                [](const QString &f, const QString &) { return f; });
    }
};

// The cancellation of NFS-e 1001 whose request names São Paulo, which the
// settings' city must replace; it is the city's one request so far.
void cancelarComOutraCidade(CidadeDoMembro &c)
{
    TInfCancelamento p;
    p.NumeroNFSe = u"1001"_s;
    p.CodCancelamento = u"2"_s;
    p.CodMunicipio = 3550308;
    c.nfse.CancelarNFSe(p);
    ASSERT_EQ(c.recebidos().size(), 1);
}

// The text of the element that carries the message in a SOAP body
// ("nfseDadosMsg", "mensagemXML", "xml", "ArquivoXML", "xmlEnvio"), as an XML parser reads it back;
// null when the body carries the message as markup.
QString mensagemLevada(const QByteArray &corpo)
{
    QXmlStreamReader x(corpo);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement
            && (x.name() == u"nfseDadosMsg" || x.name() == u"mensagemXML" || x.name() == u"xml"
                || x.name() == u"ArquivoXML" || x.name() == u"xmlEnvio"))
            return x.readElementText();
    return QString();
}

// What the shop gets back from one operation.
QString resultado(const TNFSeWebserviceResponse &r, TVIVoNFSeX &nfse)
{
    QString t = u"Sucesso: "_s + (r.Sucesso ? u"sim"_s : u"não"_s) + u'\n';
    // The schemas' folder of this machine, by its role (a message names the file it missed).
    QString mensagens = linhasDasMensagens("Erro", r.Erros) + linhasDasMensagens("Alerta", r.Alertas);
    t += mensagens.replace(nfse.Configuracoes().Arquivos().PathSchemas(), u"<schemas>"_s);
    if (const auto *e = dynamic_cast<const TNFSeEmiteResponse *>(&r))
        t += u"Protocolo: "_s + e->Protocolo + u'\n';
    if (const auto *c = dynamic_cast<const TNFSeCancelaNFSeResponse *>(&r))
        t += u"Cancelada em: "_s + c->RetCancelamento.DataHora.toString(Qt::ISODate) + u'\n';
    for (int i = 0; i < nfse.NotasFiscais().Count(); ++i) {
        const TNFSe &n = nfse.NotasFiscais().Items(i).NFSe();
        t += u"RPS "_s + n.IdentificacaoRps.Numero + u": NFS-e "_s + n.Numero + u" código "_s + n.CodigoVerificacao
             + u'\n';
        if (!n.OutrasInformacoes.isEmpty())
            t += u"  OutrasInformacoes: "_s
                 + QString(n.OutrasInformacoes).replace(u'\r', u"<CR>"_s).replace(u'\n', u"<LF>"_s) + u'\n';
    }
    return t;
}

enum class Operacao { Lote, LoteSincrono, Unitario, ConsultaRps, Cancelamento, Substituicao };

struct CasoDoMembro
{
    QString sistema, versao, caso;
    Operacao operacao;
    QString params = {};
    std::function<void(TNFSe &)> ajusteDaNota = {};
    // The elements the city writes outside the published schema (its own
    // code table), by "|"; everything else must still validate.
    QString foraDoSchema = {};
    // More lines of the city's section.
    QString cidade = {};
    bool producao = false;
};

// Runs the case's operation and returns its response.
const TNFSeWebserviceResponse &executar(CidadeDoMembro &c, Operacao op)
{
    TWebServices &ws = c.nfse.WebService();
    switch (op) {
    case Operacao::Lote:
    case Operacao::LoteSincrono:
    case Operacao::Unitario:
        c.nota(u"7"_s);
        c.nfse.Emitir(u"15"_s, op == Operacao::Lote           ? TmodoEnvio::meLoteAssincrono
                               : op == Operacao::LoteSincrono ? TmodoEnvio::meLoteSincrono
                                                              : TmodoEnvio::meUnitario,
                      false);
        return ws.Emite;
    case Operacao::ConsultaRps:
        c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
        return ws.ConsultaNFSeporRps;
    case Operacao::Cancelamento: {
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    case Operacao::Substituicao:
        c.nota(u"8"_s);
        c.nfse.SubstituirNFSe(u"1001"_s, QString(), u"2"_s);
        return ws.SubstituiNFSe;
    }
    return ws.Emite;
}

const QString kForaAsten = u"nfse.xsd}Token': This element is not expected"_s;
const QString kForaISSDigital = u"nfse.xsd}Senha': This element is not expected|"
                                u"nfse.xsd}FraseSecreta': This element is not expected|"
                                u"nfse.xsd}Producao': This element is not expected"_s;

const CasoDoMembro kCasos[] = {
    {u"Futurize"_s, u"2.02"_s, u"envio-unitario"_s, Operacao::Unitario},
    {u"Futurize"_s, u"2.02"_s, u"envio-sincrono"_s, Operacao::LoteSincrono},
    {u"Futurize"_s, u"2.02"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"Futurize"_s, u"2.02"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"GestaoISS"_s, u"2.02"_s, u"envio-sincrono"_s, Operacao::LoteSincrono},
    {u"GestaoISS"_s, u"2.02"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"GestaoISS"_s, u"2.02"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"GestaoISS"_s, u"2.02"_s, u"substituicao"_s, Operacao::Substituicao},
    {u"GovDigital"_s, u"2.00"_s, u"envio-sincrono"_s, Operacao::LoteSincrono},
    {u"GovDigital"_s, u"2.01"_s, u"envio-sincrono-201"_s, Operacao::LoteSincrono},
    {u"GovDigital"_s, u"2.00"_s, u"envio-nao-dividir"_s, Operacao::LoteSincrono, u"NaoDividir100:"_s},
    {u"GovDigital"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"GovDigital"_s, u"2.00"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"GovDigital"_s, u"2.00"_s, u"substituicao"_s, Operacao::Substituicao},
    {u"Fiorilli"_s, u"2.00"_s, u"envio-lote"_s, Operacao::Lote},
    {u"Fiorilli"_s, u"2.00"_s, u"envio-sem-assinatura"_s, Operacao::Lote, u"Assinar:NaoAssinar"_s},
    {u"Fiorilli"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"Fiorilli"_s, u"2.00"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"Fiorilli"_s, u"2.00"_s, u"substituicao"_s, Operacao::Substituicao},
    {u"ISSCamacari"_s, u"2.01"_s, u"envio-lote"_s, Operacao::Lote,
     {},
     [](TNFSe &n) { n.Servico.ItemListaServico = u"1.07"_s; }},
    {u"ISSCamacari"_s, u"2.01"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ISSCamacari"_s, u"2.01"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSLegal"_s, u"2.03"_s, u"envio-sincrono"_s, Operacao::LoteSincrono},
    {u"ISSLegal"_s, u"2.03"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ISSLegal"_s, u"2.03"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSPortoVelho"_s, u"2.00"_s, u"envio-mei"_s, Operacao::LoteSincrono,
     {},
     [](TNFSe &n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioIndividual; },
     u"RegimeEspecialTributacao"_s},
    {u"ISSPortoVelho"_s, u"2.00"_s, u"envio-lucro-real"_s, Operacao::LoteSincrono,
     {},
     [](TNFSe &n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retLucroReal; },
     u"RegimeEspecialTributacao"_s},
    {u"ISSPortoVelho"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ISSPortoVelho"_s, u"2.00"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSVitoria"_s, u"2.00"_s, u"envio-sincrono"_s, Operacao::LoteSincrono},
    {u"ISSVitoria"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ISSVitoria"_s, u"2.00"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"Isaneto"_s, u"2.03"_s, u"envio-unitario"_s, Operacao::Unitario},
    {u"Isaneto"_s, u"2.03"_s, u"envio-lote"_s, Operacao::Lote},
    {u"Isaneto"_s, u"2.03"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"Isaneto"_s, u"2.03"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"Fisco"_s, u"2.03"_s, u"envio-unitario"_s, Operacao::Unitario},
    {u"Fisco"_s, u"2.03"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"Fisco"_s, u"2.03"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSJoinville"_s, u"2.04"_s, u"envio-lote"_s, Operacao::Lote},
    {u"ISSJoinville"_s, u"2.04"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ISSJoinville"_s, u"2.04"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSe"_s, u"2.01"_s, u"envio-sincrono"_s, Operacao::LoteSincrono, {}, {}, {}, kSoapActionISSe},
    {u"ISSe"_s, u"2.01"_s, u"consulta-rps"_s, Operacao::ConsultaRps, {}, {}, {}, kSoapActionISSe},
    {u"ISSe"_s, u"2.01"_s, u"cancelamento"_s, Operacao::Cancelamento, {}, {}, {}, kSoapActionISSe},
    // In production the action, the envelope's namespace and, for Joinville,
    // the message namespace are the production ones.
    {u"Fisco"_s, u"2.03"_s, u"consulta-rps-producao"_s, Operacao::ConsultaRps, {}, {}, {}, {}, true},
    {u"ISSJoinville"_s, u"2.04"_s, u"consulta-rps-producao"_s, Operacao::ConsultaRps, {}, {}, {}, {}, true},
    {u"ISSe"_s, u"2.01"_s, u"consulta-rps-producao"_s, Operacao::ConsultaRps, {}, {}, {}, kSoapActionISSe, true},
    // The city's credentials in "Prestador" and the note's "Producao" are
    // outside the published schema; nothing else may be.
    {u"ISSDigital"_s, u"2.00"_s, u"envio-sincrono"_s, Operacao::LoteSincrono, {}, {}, kForaISSDigital},
    {u"ISSDigital"_s, u"2.00"_s, u"envio-unitario"_s, Operacao::Unitario, {}, {}, kForaISSDigital},
    {u"ISSDigital"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps, {}, {}, kForaISSDigital},
    {u"ISSDigital"_s, u"2.00"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ISSDigital"_s, u"2.00"_s, u"substituicao"_s, Operacao::Substituicao, {}, {}, kForaISSDigital},
    // The digest the city asks for is outside the published schema.
    // The digest is outside the published schema, and so are the elements
    // the city's RPS leaves out (demandability, Simples) and the taker's
    // two flags it adds.
    {u"iiBrasil"_s, u"2.04"_s, u"envio-unitario"_s, Operacao::Unitario, {}, {},
     u"Integridade|Element '{http://www.abrasf.org.br/nfse.xsd}Servico': Missing|InfDeclaracaoPrestacaoServico': Missing|AtualizaTomador"_s},
    {u"iiBrasil"_s, u"2.04"_s, u"consulta-rps"_s, Operacao::ConsultaRps, {}, {}, u"Integridade"_s},
    {u"ISSGoiania"_s, u"2.00"_s, u"envio-unitario"_s, Operacao::Unitario},
    {u"ISSGoiania"_s, u"2.00"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ADPM"_s, u"2.03"_s, u"envio-sincrono"_s, Operacao::LoteSincrono,
     {},
     [](TNFSe &n) { n.Servico.Valores.Aliquota = *Decimal::parse(u"2.5"_s); }},
    {u"ADPM"_s, u"2.03"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ADPM"_s, u"2.03"_s, u"cancelamento"_s, Operacao::Cancelamento},
    {u"ABase"_s, u"2.01"_s, u"envio-lote"_s, Operacao::Lote,
     {},
     [](TNFSe &n) { n.OutrasInformacoes = u"Pedido 12 < urgente"_s; }},
    {u"ABase"_s, u"2.01"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"ABase"_s, u"2.01"_s, u"cancelamento"_s, Operacao::Cancelamento},
    // The city's "Token" in every message and RPS is outside the published
    // schema; nothing else may be.
    {u"Asten"_s, u"2.02"_s, u"envio-lote"_s, Operacao::Lote, {}, {}, kForaAsten},
    {u"Asten"_s, u"2.02"_s, u"envio-sincrono"_s, Operacao::LoteSincrono, {}, {}, kForaAsten},
    {u"Asten"_s, u"2.02"_s, u"envio-unitario"_s, Operacao::Unitario, {}, {}, kForaAsten},
    {u"Asten"_s, u"2.02"_s, u"consulta-rps"_s, Operacao::ConsultaRps, {}, {}, kForaAsten},
    {u"Asten"_s, u"2.02"_s, u"cancelamento"_s, Operacao::Cancelamento, {}, {}, kForaAsten},
    {u"Asten"_s, u"2.02"_s, u"substituicao"_s, Operacao::Substituicao, {}, {}, kForaAsten},
    // Tinus 1.00 in homologation: the root "Arg", the homologation host in
    // the namespaces (signed with it), the action from the production root.
    {u"Tinus"_s, u"1.00"_s, u"envio-lote-100"_s, Operacao::Lote},
    {u"Tinus"_s, u"1.00"_s, u"envio-lote-100-producao"_s, Operacao::Lote, {}, {}, {}, {}, true},
    {u"Tinus"_s, u"1.01"_s, u"envio-lote-101"_s, Operacao::Lote},
    {u"Tinus"_s, u"1.02"_s, u"envio-lote-102"_s, Operacao::Lote},
    {u"Tinus"_s, u"1.00"_s, u"consulta-rps-100"_s, Operacao::ConsultaRps},
    {u"Tinus"_s, u"1.00"_s, u"cancelamento-100"_s, Operacao::Cancelamento},
    // Tinus 2.03: the header says "2.00", the messages "2.03".
    {u"Tinus"_s, u"2.03"_s, u"envio-sincrono-203"_s, Operacao::LoteSincrono},
    {u"Tinus"_s, u"2.03"_s, u"consulta-rps-203"_s, Operacao::ConsultaRps},
    {u"Tinus"_s, u"2.03"_s, u"cancelamento-203"_s, Operacao::Cancelamento},
    // Giss: the service's country (the central bank's 1058) goes as ISO "0076".
    {u"Giss"_s, u"2.04"_s, u"envio-lote"_s, Operacao::Lote, {}, [](TNFSe &n) { n.Servico.CodigoPais = 1058; }},
    {u"Giss"_s, u"2.04"_s, u"consulta-rps"_s, Operacao::ConsultaRps},
    {u"Giss"_s, u"2.04"_s, u"cancelamento"_s, Operacao::Cancelamento},
    // Giss: a taker abroad, the federal taxes, the tax burden and the issued
    // tax-reform values in the batch.
    {u"Giss"_s, u"2.04"_s, u"envio-lote-exterior"_s, Operacao::Lote, {},
     [](TNFSe &n) {
         n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
         n.Tomador.Endereco.CodigoPais = 639;
         n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
         n.Tomador.Endereco.Endereco = u"Avenida de Mayo"_s;
         n.Tomador.Endereco.Numero = u"1370"_s;
         n.Tomador.Endereco.CEP = u"C1085ABE"_s;
         n.Tomador.Endereco.xMunicipio = u"Buenos Aires"_s;
         n.Tomador.Endereco.UF = u"CABA"_s;
         n.Servico.Valores.tribFed.CST = TCST::cst01;
         n.Servico.Valores.tribFed.vBCPisCofins = *Decimal::parse(u"1500"_s);
         n.Servico.Valores.tribFed.pAliqPis = *Decimal::parse(u"0.65"_s);
         n.Servico.Valores.tribFed.vPis = *Decimal::parse(u"9.75"_s);
         n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1);
         n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
         n.infNFSe.IBSCBS.cLocalidadeIncid = 9990007;
         n.infNFSe.IBSCBS.pRedutor = *Decimal::parse(u"10"_s);
         n.infNFSe.IBSCBS.valores.vBC = *Decimal::parse(u"1350"_s);
     }},
};

// The RPS the city's provider writes for `n` holds every text of `tem` and
// none of `naoTem`.
void esperarNoRps(CidadeDoMembro &c, const TNFSe &n, const QStringList &tem, const QStringList &naoTem)
{
    QString xml, alertas;
    c.nfse.Provider()->GerarXml(n, xml, alertas);
    for (const QString &t : tem)
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    for (const QString &t : naoTem)
        EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
}

} // namespace

namespace {

// One case folder: the request the city receives, its action, what the shop
// gets back, the message as the city reads it, its schema and signatures.
void conferirCaso(const CasoDoMembro &k)
{
    SCOPED_TRACE((k.sistema + u'/' + k.caso).toStdString());
    const QString pasta = kDados + k.sistema + u'/' + k.caso + u'/';
    CidadeDoMembro c(k.sistema, k.versao, k.params, k.cidade, k.producao);
    c.ajusteDaNota = k.ajusteDaNota;
    c.responder(lerArquivo(pasta + u"resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, k.operacao);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1) << resultado(r, c.nfse).toStdString();
    const vx::test::StandInRequest &p = pedidos.first();
    vx::test::compareWithGolden(pasta + u"pedido.xml"_s, semAssinatura(p.body));
    vx::test::compareWithGolden(pasta + u"acao.txt"_s,
                                p.header("SOAPAction") + '\n' + p.header("Content-Type") + '\n'
                                    + (p.header("Authorization").isEmpty()
                                           ? QByteArray()
                                           : "Authorization: " + p.header("Authorization") + '\n'));
    vx::test::compareWithGolden(pasta + u"nota.txt"_s, resultado(r, c.nfse).toUtf8());
    // The elements the row signs, each verified where it stands in the
    // message sent: the request above is compared without its signatures.
    vx::test::compareWithGolden(pasta + u"assinados.txt"_s, vx::test::AssinaturasDaMensagem(r.ArquivoEnvio.toUtf8()).toUtf8());
    // A message carried as markup in the body is cut out of the bytes that
    // reached the city and its signatures judged there.
    if (r.ArquivoEnvio.contains(u"<Signature"_s) && p.body.contains("<Signature")) {
        const QByteArray recortada = vx::test::MensagemRecortada(p.body, r.ArquivoEnvio);
        ASSERT_FALSE(recortada.isEmpty()) << "a mensagem assinada não vai inteira no envelope";
        vx::test::compareWithGolden(pasta + u"assinados.txt"_s, vx::test::AssinaturasDaMensagem(recortada).toUtf8());
    }
    // The signed message for the checkers, and the request as it went,
    // with the login masked like the program's own copies.
    vx::test::writeArtifact(u"nfse"_s, k.sistema + u'-' + k.caso + u".xml"_s, r.ArquivoEnvio.toUtf8());
    vx::test::writeArtifact(u"nfse"_s, k.sistema + u'-' + k.caso + u"-pedido.xml"_s,
                            QByteArray(p.body).replace(kSenha.toHtmlEscaped().toUtf8(), "********"));

    const MembroABRASF *m = TabelaDeMembrosABRASF::Padrao().Procurar(k.sistema, k.versao);
    ASSERT_NE(m, nullptr);
    // Escaped or in CDATA, the city reads back the very message that was
    // signed ("&amp;" typed by the shop included).
    if (const QString levada = mensagemLevada(p.body); !levada.isNull()) {
        QString esperada = r.ArquivoEnvio;
        if (!m->MensagemSemNameSpace.isEmpty())
            esperada.remove(u" xmlns=\""_s + m->MensagemSemNameSpace + u'"');
        EXPECT_EQ(levada, esperada);
        EXPECT_TRUE(levada.contains(u"&amp;amp;"_s) || !levada.contains(u"<Discriminacao>"_s)) << levada.toStdString();
    }
    if (m->SchemaDeTeste != u"own"_s) {
        const QString laudo = vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), schemaDe(m->SchemaDeTeste));
        if (k.foraDoSchema.isEmpty()) {
            EXPECT_EQ(laudo, QString()) << r.ArquivoEnvio.toStdString();
        } else {
            EXPECT_FALSE(laudo.isEmpty());
            EXPECT_EQ(vx::test::ErrosForaDoPrescrito(laudo, k.foraDoSchema.split(u'|')), QStringList());
        }
    }
    // A digest the city asks for, recomputed by Python from the request.
    const QRegularExpressionMatch selo =
        QRegularExpression(u"<Integridade>([0-9a-f]{128})</Integridade></(\\w+)>$"_s).match(r.ArquivoEnvio);
    if (selo.hasMatch()) {
        EXPECT_EQ(selo.captured(1), integridadePorPython(r.ArquivoEnvio, selo.captured(2), kChaveAcesso));
    }
    if (r.ArquivoEnvio.contains(u"<Signature"_s)) {
        // The id attribute is the row's ("id" for some systems), the RPS
        // "InfRps" in the ABRASF 1.0 layout.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(),
                                                {u"InfDeclaracaoPrestacaoServico"_s, u"LoteRps"_s,
                                                 u"InfPedidoCancelamento"_s, u"SubstituicaoNfse"_s, u"InfRps"_s},
                                                m->Geral.value(u"Identificador"_s, u"Id"_s)),
                  QString());
    }
    EXPECT_EQ(c.segredosSalvos(), QStringList());
    // The copies are there, with the login masked where the body has it.
    if (p.body.contains("<password>")) {
        EXPECT_GT(c.salvosCom("<password>"), 0);
    }
    EXPECT_FALSE(p.body.contains(kSenha.toUtf8())) << "a senha vai escapada no corpo";
}

} // namespace

namespace {

// The systems of the cases above, each once, in the table's order.
std::vector<std::string> sistemasDosCasos()
{
    std::vector<std::string> sistemas;
    for (const CasoDoMembro &k : kCasos)
        if (std::find(sistemas.begin(), sistemas.end(), k.sistema.toStdString()) == sistemas.end())
            sistemas.push_back(k.sistema.toStdString());
    return sistemas;
}

// One system: every case of the table that is its, a test of its own
// named after the system.
class CasosDeCadaMembroABRASFv2 : public ::testing::TestWithParam<std::string>
{
};

} // namespace

TEST_P(CasosDeCadaMembroABRASFv2, EachCaseSendsItsRequestAndReadsItsReply)
{
    int casos = 0;
    for (const CasoDoMembro &k : kCasos)
        if (k.sistema.toStdString() == GetParam()) {
            conferirCaso(k);
            ++casos;
        }
    EXPECT_GT(casos, 0) << "no case of " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(MembrosABRASFv2, CasosDeCadaMembroABRASFv2, ::testing::ValuesIn(sistemasDosCasos()),
                         [](const auto &info) { return vx::test::goldenTestName(QString::fromStdString(info.param)); });

// The clean-up chain of each row over the reply texts its system sends.
TEST(MembrosABRASFv2, EachRowCleansItsRepliesExactly)
{
    struct Caso
    {
        QString sistema, versao, retorno, esperado;
    };
    const QString nsSoap = u"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"_s;
    const QString fimSoap = u"</s:Body></s:Envelope>"_s;
    const Caso casos[] = {
        // One marker for a CR reference before the marker, one for a bare
        // CR reference and one for a LF.
        {u"Fiorilli"_s, u"2.00"_s, u"<a>A&#xd;\\s\\nB</a>"_s, u"<a>A\\s\\nB</a>"_s},
        {u"Fiorilli"_s, u"2.00"_s, u"<a>A&#xd;B</a>"_s, u"<a>A\\s\\nB</a>"_s},
        {u"Fiorilli"_s, u"2.00"_s, u"<a>A\nB</a>"_s, u"<a>A\\s\\nB</a>"_s},
        // The escaped inner message becomes markup before the path is walked.
        {u"Fiorilli"_s, u"2.00"_s,
         nsSoap + u"<r>&lt;ns2:ConsultarNfseRpsResposta&gt;&lt;ns2:Numero&gt;1&lt;/ns2:Numero&gt;&lt;/ns2:ConsultarNfseRpsResposta&gt;</r>"_s + fimSoap,
         u"<ConsultarNfseRpsResposta><Numero>1</Numero></ConsultarNfseRpsResposta>"_s},
        // A bare "&" reaches the parser escaped; a reference stays itself.
        {u"Fiorilli"_s, u"2.00"_s, u"<a>Silva & Filhos</a>"_s, u"<a>Silva &amp; Filhos</a>"_s},
        {u"Fiorilli"_s, u"2.00"_s, u"<a>caf&#233; &amp; p&#xE3;o</a>"_s, u"<a>caf&#233; &amp; p&#xE3;o</a>"_s},
        // CDATA (with the declaration of its message) becomes markup.
        {u"Futurize"_s, u"2.02"_s,
         nsSoap + u"<outputXML><![CDATA[<?xml version=\"1.0\"?><GerarNfseResposta/>]]></outputXML>"_s + fimSoap,
         u"<outputXML><GerarNfseResposta/></outputXML>"_s},
        // Escaped, declared and indented: markup without the declaration and
        // without the blanks between tags; a text keeps its inner blanks.
        {u"GestaoISS"_s, u"2.02"_s,
         u"<outputXML>&lt;?xml version=\"1.0\"?&gt;\n&lt;R&gt;\n  &lt;M&gt;dois  espa&#231;os&lt;/M&gt;\n&lt;/R&gt;</outputXML>"_s,
         u"<R><M>dois  espaços</M></R>"_s},
        // Prefixed tags of the escaped reply leave unprefixed.
        {u"GovDigital"_s, u"2.01"_s,
         u"<outputXML>&lt;ns2:CompNfse xmlns:ns2=\"x\"&gt;&lt;ns2:Numero&gt;5&lt;/ns2:Numero&gt;&lt;/ns2:CompNfse&gt;</outputXML>"_s,
         u"<CompNfse xmlns:ns2=\"x\"><Numero>5</Numero></CompNfse>"_s},
        // Accents go for the Isaneto reader.
        {u"Isaneto"_s, u"2.03"_s, u"<M>Município\tÇ Nº5</M>"_s, u"<M>MunicipioC N 5</M>"_s},
        // An escaped reply in CDATA or as text both become markup.
        {u"ISSCamacari"_s, u"2.01"_s, u"<outputXML><![CDATA[<R>1</R>]]></outputXML>"_s, u"<R>1</R>"_s},
        {u"ISSCamacari"_s, u"2.01"_s, u"<outputXML>&lt;R&gt;1&lt;/R&gt;</outputXML>"_s, u"<R>1</R>"_s},
        // A named accent inside the escaped message, its declaration, blanks
        // and line breaks between tags.
        // A bare text is the reply's one message; markup passes on.
        {u"iiBrasil"_s, u"2.04"_s, u"Chave de acesso inv&aacute;lida & expirada"_s,
         u"<a><ListaMensagemRetorno><MensagemRetorno><Codigo></Codigo><Mensagem>Chave de acesso inválida &amp; "
         u"expirada</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></a>"_s},
        {u"iiBrasil"_s, u"2.04"_s, nsSoap + u"<outputXML>&lt;R&gt;1&lt;/R&gt;</outputXML>"_s + fimSoap, u"<R>1</R>"_s},
        {u"ISSDigital"_s, u"2.00"_s,
         nsSoap + u"<return>&lt;?xml version=\"1.0\"?&gt;\n&lt;R&gt;\n  &lt;M&gt;observa&amp;ccedil;&amp;atilde;o &amp;amp; A&lt;/M&gt;\n&lt;/R&gt;</return>"_s + fimSoap,
         u"<R><M>observação &amp; A</M></R>"_s},
    };
    for (const Caso &c : casos) {
        const MembroABRASF *m = TabelaDeMembrosABRASF::Padrao().Procurar(c.sistema, c.versao);
        ASSERT_NE(m, nullptr) << c.sistema.toStdString();
        EXPECT_EQ(AplicarLimpeza(m->Limpeza, c.retorno, m->Transporte, m->QuebraDeLinha()), c.esperado)
            << c.sistema.toStdString() << ": " << c.retorno.toStdString() << " -> "
            << AplicarLimpeza(m->Limpeza, c.retorno, m->Transporte, m->QuebraDeLinha()).toStdString();
    }
}

// Bad input stops before anything is sent, with its code.
TEST(MembrosABRASFv2, BadInputStopsBeforeSending)
{
    struct Caso
    {
        QString sistema, versao, lote;
        std::function<void(TConfiguracoesNFSe &)> ajuste;
        QStringList codigos;
    };
    const Caso casos[] = {
        {u"Fiorilli"_s, u"2.00"_s, QString(), {}, {u"X111"_s}},
        {u"Fiorilli"_s, u"2.00"_s, u"abc"_s, {}, {u"X111"_s}},
        {u"Fiorilli"_s, u"2.00"_s, u"-3"_s, {}, {u"X111"_s}},
        {u"Fiorilli"_s, u"2.00"_s, u"1"_s, [](TConfiguracoesNFSe &c) { c.Geral().Emitente.WSUser.clear(); },
         {u"X119"_s}},
        {u"Fiorilli"_s, u"2.00"_s, u"1"_s,
         [](TConfiguracoesNFSe &c) {
             c.Geral().Emitente.WSUser = u"  "_s;
             c.Geral().Emitente.setWSSenha(QString());
         },
         {u"X119"_s, u"X120"_s}},
        {u"ISSLegal"_s, u"2.03"_s, u"1"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().Emitente.setWSChaveAutoriz(QString()); }, {u"X125"_s}},
        {u"ISSDigital"_s, u"2.00"_s, u"1"_s, [](TConfiguracoesNFSe &c) { c.Geral().Emitente.setWSSenha(QString()); },
         {u"X120"_s}},
        {u"iiBrasil"_s, u"2.04"_s, u"1"_s, [](TConfiguracoesNFSe &c) { c.Geral().Emitente.setWSChaveAcesso(u" "_s); },
         {u"X124"_s}},
        {u"ADPM"_s, u"2.03"_s, u"1"_s,
         [](TConfiguracoesNFSe &c) { c.Geral().Emitente.setWSChaveAutoriz(u"   "_s); }, {u"X125"_s}},
        // A city without the SoapAction the system's wire is made of.
        {u"ISSe"_s, u"2.01"_s, u"1"_s, {}, {u"X146"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u" lote "_s + k.lote).toStdString());
        CidadeDoMembro c(k.sistema, k.versao);
        if (k.ajuste)
            k.ajuste(c.nfse.Configuracoes());
        c.nota(u"7"_s);
        c.nfse.Emitir(k.lote, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        QStringList codigos;
        for (const auto &e : r.Erros) {
            codigos << e.Codigo;
            EXPECT_FALSE(e.Descricao.isEmpty());
        }
        EXPECT_EQ(codigos, k.codigos);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.recebidos().size(), 0);
    }
    // A number with blanks and zeros in front goes as the whole number.
    CidadeDoMembro c(u"Fiorilli"_s, u"2.00"_s);
    c.responder(lerArquivo(kDados + u"Fiorilli/envio-lote/resposta.xml"_s));
    c.nota(u"7"_s);
    c.nfse.Emitir(u" 0012 "_s, TmodoEnvio::meLoteAssincrono, false);
    ASSERT_EQ(c.recebidos().size(), 1);
    EXPECT_TRUE(c.recebidos().first().body.contains("<NumeroLote>12</NumeroLote>"));
    EXPECT_TRUE(c.recebidos().first().body.contains("Id=\"Lote_12\""));
}

// The factory: each system and version gets its class, a row-only system
// the layout's base with its row, a version the table does not list none.
TEST(MembrosABRASFv2, TheFactoryGivesEachSystemItsClass)
{
    struct Caso
    {
        QString sistema, versao;
        std::function<bool(TVIVoNFSeXProvider *)> classe;
    };
    const auto base = [](TVIVoNFSeXProvider *p) {
        auto *b = dynamic_cast<TVIVoNFSeProviderABRASFv2 *>(p);
        return b && b->Membro() && !dynamic_cast<TVIVoNFSeProviderFiorilli200 *>(p)
               && !dynamic_cast<TVIVoNFSeProviderGestaoISS202 *>(p);
    };
    const Caso casos[] = {
        {u"Fiorilli"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderFiorilli200 *>(p) != nullptr; }},
        {u"Fiorilli"_s, u"2.01"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderFiorilli200 *>(p) != nullptr; }},
        {u"GestaoISS"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderGestaoISS202 *>(p) != nullptr; }},
        {u"Futurize"_s, u"2.02"_s, base},
        {u"GovDigital"_s, u"2.00"_s, base},
        {u"GovDigital"_s, u"2.01"_s, base},
        {u"ISSCamacari"_s, u"2.01"_s, base},
        {u"ISSVitoria"_s, u"2.00"_s, base},
        {u"ISSDigital"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderISSDigital200 *>(p) != nullptr; }},
        {u"iiBrasil"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProvideriiBrasil204 *>(p) != nullptr; }},
        {u"iiBrasil"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProvideriiBrasil204 *>(p) != nullptr; }},
        {u"ISSGoiania"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderISSGoiania200 *>(p) != nullptr; }},
        {u"ISSDigital"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderISSDigital200 *>(p) != nullptr; }},
        {u"GovDigital"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
        // ABase over SOAP whatever the version (its own API is chosen by APIPropria alone).
        {u"ABase"_s, u"2.01"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderABase201 *>(p) != nullptr; }},
        {u"ABase"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderABase201 *>(p) != nullptr; }},
        {u"Asten"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderAsten202 *>(p) != nullptr; }},
        {u"Asten"_s, u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderAsten202 *>(p) != nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        TVIVoNFSeXProvider *p = nullptr;
        QString motivo;
        std::unique_ptr<CidadeDoMembro> c;
        try {
            c = std::make_unique<CidadeDoMembro>(k.sistema, k.versao);
            p = c->nfse.Provider();
        } catch (const std::exception &e) {
            motivo = QString::fromUtf8(e.what());
            p = nullptr;
        }
        EXPECT_TRUE(k.classe(p)) << motivo.toStdString();
        if (!p) {
            EXPECT_TRUE(motivo.contains(u"não tem provedor"_s)) << motivo.toStdString();
        }
    }
    // Both GovDigital versions send the data version 2.00.
    for (const QString &versao : {u"2.00"_s, u"2.01"_s}) {
        CidadeDoMembro c(u"GovDigital"_s, versao);
        EXPECT_EQ(c.nfse.Provider()->ConfigWebServices.VersaoDados, u"2.00"_s);
        EXPECT_TRUE(c.nfse.Provider()->ConfigMsgDados.DadosCabecalho.contains(u"<versaoDados>2.00</versaoDados>"_s));
    }
}

// GestaoISS states the rate of a Simples Nacional provider even when it is
// zero; the same note of another provider leaves it out.
TEST(MembrosABRASFv2, GestaoISSStatesTheSimplesRate)
{
    for (const auto optante : {TnfseSimNao::snSim, TnfseSimNao::snNao}) {
        CidadeDoMembro c(u"GestaoISS"_s, u"2.02"_s);
        TNFSe &n = c.nota(u"7"_s);
        n.OptanteSimplesNacional = optante;
        n.Servico.Valores.Aliquota = Decimal();
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_EQ(xml.contains(u"<Aliquota>0.0000</Aliquota>"_s), optante == TnfseSimNao::snSim) << xml.toStdString();
    }
}

// ISSPortoVelho's own codes both ways.
TEST(MembrosABRASFv2, ISSPortoVelhoReadsAndWritesItsRegimeCodes)
{
    CidadeDoMembro c(u"ISSPortoVelho"_s, u"2.00"_s);
    auto *p = dynamic_cast<TVIVoNFSeProviderISSPortoVelho200 *>(c.nfse.Provider());
    ASSERT_NE(p, nullptr);
    using R = TnfseRegimeEspecialTributacao;
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retMicroempresarioIndividual), u"7"_s);
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retMicroempresarioEmpresaPP), u"6"_s);
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retLucroReal), QString());
    EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(R::retISSQNAutonomos), u"8 - ISSQN Profissionais Autônomos"_s);
    for (const auto &[codigo, valor, ok] : {std::tuple{u"9"_s, R::retISSQNSociedade, true},
                                             std::tuple{u"5"_s, R::retNenhum, false},
                                             std::tuple{u"x"_s, R::retNenhum, false}}) {
        bool lido = !ok;
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(lido, codigo), valor) << codigo.toStdString();
        EXPECT_EQ(lido, ok) << codigo.toStdString();
    }
}

// ISSDigital's queries that name the provider carry the password and the
// secret phrase as the last content of "Prestador"; the others carry none.
TEST(MembrosABRASFv2, ISSDigitalPutsItsCredentialsInTheQueries)
{
    const QString consulta = u"<ConsultarLoteRpsEnvio><Prestador><CpfCnpj><Cnpj>1</Cnpj></CpfCnpj></Prestador>"
                             u"<Protocolo>9</Protocolo></ConsultarLoteRpsEnvio>"_s;
    const QString comBloco = u"<ConsultarLoteRpsEnvio><Prestador><CpfCnpj><Cnpj>1</Cnpj></CpfCnpj>"
                             u"<Senha>a&amp;&lt;b&gt;</Senha><FraseSecreta>f</FraseSecreta></Prestador>"
                             u"<Protocolo>9</Protocolo></ConsultarLoteRpsEnvio>"_s;
    struct Caso
    {
        QString mensagem, senha, esperado;
    };
    const Caso casos[] = {
        {u"ConsultarLote"_s, u"a&<b>"_s, comBloco},
        {u"ConsultarNFSeRps"_s, u"a&<b>"_s, comBloco},
        {u"ConsultarNFSePorFaixa"_s, u"a&<b>"_s, comBloco},
        {u"ConsultarNFSeServicoPrestado"_s, u"a&<b>"_s, comBloco},
        // An empty password still goes as an empty element.
        {u"ConsultarLote"_s, QString(), QString(comBloco).replace(u"a&amp;&lt;b&gt;"_s, QString())},
        {u"ConsultarNFSeServicoTomado"_s, u"a&<b>"_s, consulta},
        {u"CancelarNFSe"_s, u"a&<b>"_s, consulta},
        {u"Recepcionar"_s, u"a&<b>"_s, consulta},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderISSDigital200::ComCredenciais(k.mensagem, consulta, k.senha, u"f"_s), k.esperado)
            << k.mensagem.toStdString();

    // Through the stand-in: the RPS query's "Prestador" ends with both, the
    // cancellation has neither, and the RPS of a send carries both in its
    // provider with the production flag, the item code as bare digits.
    CidadeDoMembro c(u"ISSDigital"_s, u"2.00"_s);
    c.responder(lerArquivo(kDados + u"ISSDigital/consulta-rps/resposta.xml"_s));
    c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
    const QString rps = c.nfse.WebService().ConsultaNFSeporRps.ArquivoEnvio;
    EXPECT_TRUE(rps.contains(u"<Senha>"_s + kSenha.toHtmlEscaped() + u"</Senha><FraseSecreta>"_s
                             + kFrase.toHtmlEscaped() + u"</FraseSecreta></Prestador>"_s))
        << rps.toStdString();
    TInfCancelamento p;
    p.NumeroNFSe = u"1001"_s;
    p.CodCancelamento = u"2"_s;
    c.responder(lerArquivo(kDados + u"ISSDigital/cancelamento/resposta.xml"_s));
    c.nfse.CancelarNFSe(p);
    EXPECT_FALSE(c.nfse.WebService().CancelaNFSe.ArquivoEnvio.contains(u"Senha"_s));
    TNFSe &n = c.nota(u"7"_s);
    n.Producao = TnfseSimNao::snNao;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<Senha>"_s + kSenha.toHtmlEscaped() + u"</Senha><FraseSecreta>"_s
                             + kFrase.toHtmlEscaped() + u"</FraseSecreta></Prestador>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<Producao>2</Producao>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<ItemListaServico>107</ItemListaServico>"_s)) << xml.toStdString();
    // The password is never read back into a note.
    // Read back (the credentials as plain words: the reader's own clean-up
    // takes an escaped "<" for markup): the flag returns, nothing else moves.
    TNFSe lida;
    TtpXML tipo{};
    QString tratado;
    const QString simples = QString(xml).replace(kSenha.toHtmlEscaped(), u"senha"_s).replace(kFrase.toHtmlEscaped(), u"frase"_s);
    ASSERT_TRUE(c.nfse.Provider()->LerXML(simples, lida, tipo, tratado));
    EXPECT_EQ(lida.Producao, TnfseSimNao::snNao);
    EXPECT_EQ(lida.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"12345"_s);
}


// ISSDigital authenticates by its password and secret phrase and Mitra by
// nothing of the company's, neither with the certificate on the connection:
// their messages go unsigned, so a shop without a certificate still sends,
// cancels and replaces. A system that signs stops before sending instead.
TEST(MembrosABRASFv2, SystemsThatSignNothingWorkWithoutACertificate)
{
    struct Caso
    {
        QString sistema, versao;
        bool assina;
    };
    const Caso casos[] = {
        {u"ISSDigital"_s, u"2.00"_s, false},
        {u"Mitra"_s, u"2.00"_s, false},
        {u"ISSPortoVelho"_s, u"2.00"_s, true},
    };
    for (const Caso &k : casos) {
        for (Operacao op : {Operacao::LoteSincrono, Operacao::Unitario, Operacao::Cancelamento,
                            Operacao::Substituicao}) {
            SCOPED_TRACE(k.sistema.toStdString() + " / " + std::to_string(int(op)));
            CidadeDoMembro c(k.sistema, k.versao);
            c.ssl.setDadosPFX(QByteArray());
            c.responder(lerArquivo(kDados + u"ISSDigital/envio-sincrono/resposta.xml"_s));
            const TNFSeWebserviceResponse &r = executar(c, op);
            const bool recusado =
                std::any_of(r.Erros.begin(), r.Erros.end(), [](const auto &e) { return e.Codigo == u"X801"_s; });
            EXPECT_EQ(recusado, k.assina) << linhasDasMensagens("erro", r.Erros).toStdString();
            if (k.assina) {
                EXPECT_EQ(c.quantos(), 0);
                continue;
            }
            ASSERT_EQ(c.quantos(), 1) << linhasDasMensagens("erro", r.Erros).toStdString();
            const QByteArray corpo = c.recebidos().first().body;
            EXPECT_FALSE(corpo.contains("Signature")) << corpo.toStdString();
        }
    }
}

// iiBrasil: the digest after the signature of four requests, checked by
// Python; the same text but for blanks and accents gets the same digest,
// another key another one; the other requests carry none.
TEST(MembrosABRASFv2, iiBrasilSealsFourRequestsWithItsDigest)
{
    for (const auto &[mensagem, raiz] : {std::pair{u"GerarNFSe"_s, u"GerarNfseEnvio"_s},
                                         std::pair{u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s},
                                         std::pair{u"CancelarNFSe"_s, u"CancelarNfseEnvio"_s},
                                         std::pair{u"SubstituirNFSe"_s, u"SubstituirNfseEnvio"_s},
                                         std::pair{u"Recepcionar"_s, QString()},
                                         std::pair{u"RecepcionarSincrono"_s, QString()},
                                         std::pair{u"ConsultarLote"_s, QString()},
                                         std::pair{u"ConsultarNFSePorFaixa"_s, QString()}})
        EXPECT_EQ(TVIVoNFSeProvideriiBrasil204::RaizDaIntegridade(mensagem), raiz) << mensagem.toStdString();

    const auto marca = [](const QString &t) { return u"["_s + t + u"]"_s; };
    struct Caso
    {
        QString xml, esperado;
    };
    const Caso casos[] = {
        {u"<?xml version=\"1.0\"?><GerarNfseEnvio xmlns=\"x\"><A>1</A></GerarNfseEnvio>"_s,
         u"<?xml version=\"1.0\"?><GerarNfseEnvio xmlns=\"x\"><A>1</A><Integridade>[<A>1</A>]</Integridade></GerarNfseEnvio>"_s},
        // Under a prefix; whatever follows the closing tag goes.
        {u"<n:GerarNfseEnvio xmlns:n=\"x\"><n:A/></n:GerarNfseEnvio>lixo"_s,
         u"<n:GerarNfseEnvio xmlns:n=\"x\"><n:A/><Integridade>[<n:A/>]</Integridade></n:GerarNfseEnvio>"_s},
        // Without the root the request is left as it is.
        {u"<Outro><A/></Outro>"_s, u"<Outro><A/></Outro>"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProvideriiBrasil204::ComIntegridade(k.xml, u"GerarNfseEnvio"_s, marca), k.esperado);

    CidadeDoMembro c(u"iiBrasil"_s, u"2.04"_s);
    const QString a = c.nfse.GerarIntegridade(u"<A>Jo\u00e3o  da\n\tSilva</A>"_s);
    EXPECT_EQ(a.size(), 128);
    EXPECT_EQ(a, c.nfse.GerarIntegridade(u"<A>Joo da Silva</A>"_s));
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(u"outra"_s);
    EXPECT_NE(a, c.nfse.GerarIntegridade(u"<A>Joo da Silva</A>"_s));
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(QString());
    EXPECT_EQ(c.nfse.GerarIntegridade(u"<A> 1 </A>"_s),
              QString::fromLatin1(QCryptographicHash::hash("<A>1</A>", QCryptographicHash::Sha512).toHex()));
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChaveAcesso);

    // Through the stand-in: the RPS query and the cancellation carry the
    // digest Python computes from the request itself.
    c.responder(lerArquivo(kDados + u"iiBrasil/consulta-rps/resposta.xml"_s));
    c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &rps = c.nfse.WebService().ConsultaNFSeporRps;
    const QRegularExpression digest(u"<Integridade>([0-9a-f]{128})</Integridade></ConsultarNfseRpsEnvio>$"_s);
    const QRegularExpressionMatch m = digest.match(rps.ArquivoEnvio);
    ASSERT_TRUE(m.hasMatch()) << rps.ArquivoEnvio.toStdString();
    EXPECT_EQ(m.captured(1), integridadePorPython(rps.ArquivoEnvio, u"ConsultarNfseRpsEnvio"_s, kChaveAcesso));
    vx::test::writeArtifact(u"nfse"_s, u"iiBrasil-consulta-rps-integridade.xml"_s, rps.ArquivoEnvio.toUtf8());
    EXPECT_EQ(rps.CodigoVerificacao, u"CV1001"_s);
    EXPECT_EQ(rps.NumeroNota, u"1001"_s);
    EXPECT_EQ(rps.SerieNota, u"E"_s);
    EXPECT_EQ(rps.Link, u"https://nfse.cidade.gov.br/nota?n=1001&c=CV1001"_s);

    // The cancellation names the series: without it nothing is sent.
    TInfCancelamento p;
    p.NumeroNFSe = u"1001"_s;
    p.CodCancelamento = u"2"_s;
    const int antes = c.recebidos().size();
    c.nfse.CancelarNFSe(p);
    ASSERT_FALSE(c.nfse.WebService().CancelaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Erros.first().Codigo, u"X112"_s);
    EXPECT_EQ(c.recebidos().size(), antes);
    p.SerieNFSe = u"E"_s;
    c.responder(lerArquivo(kDados + u"ISSVitoria/cancelamento/resposta.xml"_s));
    c.nfse.CancelarNFSe(p);
    const QString canc = c.nfse.WebService().CancelaNFSe.ArquivoEnvio;
    const QRegularExpressionMatch mc =
        QRegularExpression(u"<Integridade>([0-9a-f]{128})</Integridade></CancelarNfseEnvio>$"_s).match(canc);
    ASSERT_TRUE(mc.hasMatch()) << canc.toStdString();
    EXPECT_EQ(mc.captured(1), integridadePorPython(canc, u"CancelarNfseEnvio"_s, kChaveAcesso));
    EXPECT_EQ(vx::test::VerificarComXmlsec1(canc.toUtf8(), {u"InfPedidoCancelamento"_s}), QString());
    EXPECT_EQ(c.segredosSalvos(), QStringList());
}

// iiBrasil's replies: a send without "InformacoesNfse" is X202; an empty
// RPS-query reply X201.
TEST(MembrosABRASFv2, iiBrasilReadsTheIssuedNoteFromItsReply)
{
    const QByteArray semInformacoes =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GerarNfseResponse>"
        "<outputXML>&lt;GerarNfseResposta&gt;&lt;ListaMensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
        "&lt;/GerarNfseResposta&gt;</outputXML></GerarNfseResponse></soap:Body></soap:Envelope>";
    CidadeDoMembro c(u"iiBrasil"_s, u"2.04"_s);
    c.responder(semInformacoes);
    c.nota(u"7"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_EQ(e.Erros.size(), 1) << resultado(e, c.nfse).toStdString();
    EXPECT_EQ(e.Erros.first().Codigo, u"X202"_s);
    EXPECT_FALSE(e.Sucesso);

    c.responder(lerArquivo(kDados + u"iiBrasil/envio-unitario/resposta.xml"_s));
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(e.Sucesso) << resultado(e, c.nfse).toStdString();
    EXPECT_EQ(e.NumeroNota, u"1001"_s);
    EXPECT_EQ(e.CodigoVerificacao, u"CV1001"_s);
    EXPECT_EQ(e.Link, u"https://nfse.cidade.gov.br/nota?n=1001&c=CV1001"_s);

    // A bare text from the city reaches the shop as its message.
    c.responder("Chave de acesso inv\xc3\xa1lida");
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    bool achou = false;
    for (const auto &x : e.Erros)
        achou = achou || x.Descricao == u"Chave de acesso inválida"_s;
    EXPECT_TRUE(achou) << resultado(e, c.nfse).toStdString();
    EXPECT_FALSE(e.Sucesso);

    c.responder(QByteArray());
    c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
    QStringList codigos;
    for (const auto &x : c.nfse.WebService().ConsultaNFSeporRps.Erros)
        codigos << x.Codigo;
    EXPECT_FALSE(codigos.isEmpty());
    EXPECT_FALSE(c.nfse.WebService().ConsultaNFSeporRps.Sucesso);
}

// iiBrasil's rooms: none writes no group; a thousand are all written, with
// the alert of the maximum; the RPS id has no separator.
TEST(MembrosABRASFv2, iiBrasilWritesTheRoomsOfALodging)
{
    CidadeDoMembro c(u"iiBrasil"_s, u"2.04"_s);
    for (const int quantos : {0, 2, 1000}) {
        SCOPED_TRACE(quantos);
        TNFSe &n = c.nota(u"R-7"_s);
        for (int i = 0; i < quantos; ++i) {
            TQuartoCollectionItem &q = n.Quartos.New();
            q.CodigoInternoQuarto = 100 + i;
            q.QtdHospedes = 2;
            q.CheckIn = QDateTime(QDate(2026, 12, 20), QTime(14, 0));
            q.QtdDiarias = 3;
            q.ValorDiaria = *Decimal::parse(u"250.5"_s);
        }
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        EXPECT_EQ(xml.count(u"<Quarto>"_s), quantos);
        EXPECT_EQ(xml.contains(u"<Quartos>"_s), quantos > 0);
        EXPECT_EQ(alertas.contains(u"Máximo 999"_s), quantos > 999) << alertas.toStdString();
        if (quantos == 2) {
            EXPECT_TRUE(xml.contains(u"<Quarto><CodigoInternoQuarto>100</CodigoInternoQuarto><QtdHospedes>2</QtdHospedes>"
                                     u"<CheckIn>2026-12-20</CheckIn><QtdDiaria>3</QtdDiaria><ValorDiaria>250.50</ValorDiaria>"
                                     u"</Quarto>"_s))
                << xml.toStdString();
            EXPECT_TRUE(xml.contains(u"</Quarto></Quartos></InfDeclaracaoPrestacaoServico>"_s));
            // No country, demandability, incidence, regime, Simples or incentive; the rate with two places.
            for (const char16_t *fora : {u"<CodigoPais>", u"<ExigibilidadeISS>", u"<MunicipioIncidencia>",
                                         u"<RegimeEspecialTributacao>", u"<OptanteSimplesNacional>", u"<IncentivoFiscal>"})
                EXPECT_FALSE(xml.contains(QString::fromUtf16(fora))) << QString::fromUtf16(fora).toStdString();
            EXPECT_TRUE(xml.contains(u"<Aliquota>5.00</Aliquota>"_s)) << xml.toStdString();
            EXPECT_TRUE(xml.contains(u"<TomadorServico>"_s));
        }
    }
    // The rooms in the INI form, both ways; a first room "FIM" ends the list.
    {
        TNFSe &n = c.nota(u"7"_s);
        for (int i = 0; i < 2; ++i) {
            TQuartoCollectionItem &q = n.Quartos.New();
            q.CodigoInternoQuarto = 100 + i;
            q.QtdHospedes = 1 + i;
            q.CheckIn = QDateTime(QDate(2026, 12, 20), QTime(14, 0));
            q.QtdDiarias = 3;
            q.ValorDiaria = *Decimal::parse(u"250.5"_s);
        }
        const QString ini = c.nfse.Provider()->GerarIni(n);
        EXPECT_TRUE(ini.contains(u"[Quartos001]"_s) && ini.contains(u"[Quartos002]"_s)) << ini.toStdString();
        TNFSe lida;
        ASSERT_TRUE(c.nfse.Provider()->LerIni(ini, lida));
        ASSERT_EQ(lida.Quartos.Count(), 2);
        EXPECT_EQ(lida.Quartos.Items(1).CodigoInternoQuarto, 101);
        EXPECT_EQ(lida.Quartos.Items(1).QtdHospedes, 2);
        EXPECT_EQ(lida.Quartos.Items(1).ValorDiaria, *Decimal::parse(u"250.5"_s));
        TNFSe semQuartos;
        ASSERT_TRUE(c.nfse.Provider()->LerIni(QString(ini).replace(u"CodigoInternoQuarto=100"_s, u"CodigoInternoQuarto=FIM"_s),
                                              semQuartos));
        EXPECT_EQ(semQuartos.Quartos.Count(), 0);
    }
    // The RPS id: "Rps" + the number's digits + the series, no separator.
    TNFSe n;
    n.IdentificacaoRps.Numero = u"R-7"_s;
    n.IdentificacaoRps.Serie = u"A1"_s;
    TNFSeW_iiBrasil204 w(*c.nfse.Provider(), n);
    w.GerarXml();
    EXPECT_EQ(n.InfID.ID, u"Rps7A1"_s);
}

// ISSGoiania: the send's signature becomes the last child of "Rps"; city
// names come from the program's file, looked up without the code's first
// character; a second note of a reply without its RPS is told (X999).
TEST(MembrosABRASFv2, ISSGoianiaMovesTheSignatureAndReadsItsCities)
{
    const QString sig = u"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature>"_s;
    struct Caso
    {
        QString xml, esperado;
    };
    const Caso casos[] = {
        {u"<GerarNfseEnvio><Rps><InfDeclaracaoPrestacaoServico><A/></InfDeclaracaoPrestacaoServico></Rps>"_s + sig
             + u"</GerarNfseEnvio>"_s,
         u"<GerarNfseEnvio><Rps><InfDeclaracaoPrestacaoServico><A/></InfDeclaracaoPrestacaoServico>"_s + sig
             + u"</Rps></GerarNfseEnvio>"_s},
        // Already in place: the same text.
        {u"<GerarNfseEnvio><Rps><InfDeclaracaoPrestacaoServico/></Rps></GerarNfseEnvio>"_s,
         u"<GerarNfseEnvio><Rps><InfDeclaracaoPrestacaoServico/></Rps></GerarNfseEnvio>"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderISSGoiania200::AssinaturaDentroDoRps(k.xml), k.esperado);

    QTemporaryDir d;
    const QString arquivo = d.filePath(u"CidadesISSGoiania.txt"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("520870;Goiânia ;GO\n5208707;Outra;XX\n");
    f.close();
    struct Cidade
    {
        QString codigo, arquivo, nome, uf;
    };
    const Cidade cidades[] = {
        {u"9520870"_s, arquivo, u"Goiânia"_s, u"GO"_s},
        {u"15208707"_s, arquivo, u"Outra"_s, u"XX"_s},
        {u"5208707"_s, arquivo, QString(), u"antes"_s},
        // The same code without its extra digit is not found.
        {u"520870"_s, arquivo, QString(), u"antes"_s},
        {u"5208707"_s, d.filePath(u"falta.txt"_s), QString(), u"antes"_s},
    };
    for (const Cidade &k : cidades) {
        QString nome = u"x"_s, uf = u"antes"_s;
        TVIVoNFSeProviderISSGoiania200::ObterCidadeISSGoiania(k.codigo, nome, uf, k.arquivo);
        EXPECT_EQ(nome, k.nome) << k.codigo.toStdString();
        EXPECT_EQ(uf, k.uf) << k.codigo.toStdString();
    }

    // The send goes signed with the signature inside "Rps", checked by xmlsec1.
    CidadeDoMembro c(u"ISSGoiania"_s, u"2.00"_s);
    c.responder(lerArquivo(kDados + u"ISSGoiania/envio-unitario/resposta.xml"_s));
    c.nota(u"7"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.ArquivoEnvio.contains(u"</Signature></Rps></GerarNfseEnvio>"_s)) << e.ArquivoEnvio.toStdString();
    EXPECT_TRUE(e.ArquivoEnvio.contains(u"<Rps Id=\"rps7A1\">"_s)) << e.ArquivoEnvio.toStdString();
    EXPECT_EQ(vx::test::VerificarComXmlsec1(e.ArquivoEnvio.toUtf8(), {}), QString());
    // "L000" with empty texts is still one alert.
    ASSERT_EQ(e.Alertas.size(), 1) << resultado(e, c.nfse).toStdString();
    EXPECT_EQ(e.Alertas.first().Codigo, u"L000"_s);

    // A second note without its RPS.
    QByteArray duas = lerArquivo(kDados + u"ISSGoiania/envio-unitario/resposta.xml"_s);
    const QByteArray comp = duas.mid(duas.indexOf("&lt;CompNfse&gt;"),
                                     duas.indexOf("&lt;/CompNfse&gt;") + 17 - duas.indexOf("&lt;CompNfse&gt;"));
    QByteArray segunda = comp;
    segunda.replace("1001", "1002");
    segunda.remove(segunda.indexOf("&lt;Rps&gt;"), segunda.indexOf("&lt;/Rps&gt;") + 12 - segunda.indexOf("&lt;Rps&gt;"));
    duas.replace("&lt;/ListaNfse&gt;", segunda + "&lt;/ListaNfse&gt;");
    c.responder(duas);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    QStringList codigos;
    for (const auto &x : e.Erros)
        codigos << x.Codigo;
    EXPECT_EQ(codigos, QStringList{u"X999"_s}) << resultado(e, c.nfse).toStdString();
    EXPECT_FALSE(e.Sucesso);
}

// Actcon: the batch in the city's namespaces with the city's action, each
// version validated against its own schema file (as the system names it) and
// writing the taker and the dates its way; no action without the city's.
TEST(MembrosABRASFv2, ActconSendsItsBatchInTheCitysNamespacesAndValidatesIt)
{
    const struct
    {
        QString versao, caso, schema, tomador, emissao, params;
    } casos[] = {
        {u"2.01"_s, u"envio-lote-201"_s, u"abrasf-2/2.01/nfse_v2_01.xsd"_s, u"TomadorServico"_s, u"2026-12-29<"_s, {}},
        {u"2.02"_s, u"envio-lote-202"_s, u"abrasf-2/2.02/nfse_v2_02.xsd"_s, u"Tomador"_s, u"2026-12-29T10:00:00<"_s, {}},
        {u"2.02"_s, u"envio-lote-202-data"_s, u"abrasf-2/2.02/nfse_v2_02.xsd"_s, u"Tomador"_s, u"2026-12-29<"_s,
         u"DataEmissao:Date"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso.toStdString());
        const QString pasta = kDados + u"Actcon/"_s + k.caso + u'/';
        // The city's schema folder: the published set under the names the system gives it.
        QTemporaryDir schemas;
        const QString origem = QStringLiteral(VX_NFSE_SCHEMAS "/") + k.schema;
        const QString arquivo = k.versao == u"2.01"_s ? u"nfse_v201.xsd"_s : u"nfse_v202.xsd"_s;
        // The system's own file names its taker group its way; the rest is the published set.
        QFile cidade(schemas.filePath(arquivo));
        ASSERT_TRUE(cidade.open(QIODevice::WriteOnly));
        // and dates its RPS with time where the system writes it so.
        QByteArray xsd = lerArquivo(origem).replace("name=\"Tomador\" type=\"tcDadosTomador\"",
                                                    "name=\"" + k.tomador.toUtf8() + "\" type=\"tcDadosTomador\"");
        if (k.emissao.contains(u'T'))
            xsd.replace("name=\"DataEmissao\" type=\"xsd:date\"", "name=\"DataEmissao\" type=\"xsd:dateTime\"");
        cidade.write(xsd);
        cidade.close();
        ASSERT_TRUE(QFile::link(QFileInfo(origem).path() + u"/xmldsig-core-schema20020212.xsd"_s,
                                schemas.filePath(u"xmldsig-core-schema20020212.xsd"_s)));
        CidadeDoMembro c(u"Actcon"_s, k.versao, k.params, kCidadeActcon);
        c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
        c.responder(lerArquivo(kDados + u"Actcon/envio-lote-"_s + k.versao.mid(0, 1) + k.versao.mid(2) +
                               u"/resposta.xml"_s));
        const TNFSeWebserviceResponse &r = executar(c, Operacao::Lote);
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1) << resultado(r, c.nfse).toStdString();
        const vx::test::StandInRequest &p = pedidos.first();
        vx::test::compareWithGolden(pasta + u"pedido.xml"_s, semAssinatura(p.body));
        vx::test::compareWithGolden(pasta + u"acao.txt"_s, p.header("SOAPAction") + '\n' + p.header("Content-Type") + '\n');
        vx::test::compareWithGolden(pasta + u"nota.txt"_s, resultado(r, c.nfse).toUtf8());
        EXPECT_TRUE(p.body.startsWith("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"))
            << p.body.constData();
        EXPECT_EQ(p.header("SOAPAction"), QByteArray("http://nfse.actcon.test/ws/RecepcionarLoteRps"));
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<"_s + k.tomador + u'>')) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<DataEmissao>"_s + k.emissao)) << r.ArquivoEnvio.toStdString();
        const QString cabecalho = c.nfse.Provider()->ConfigMsgDados.DadosCabecalho;
        EXPECT_TRUE(cabecalho.contains(u"versao=\"1.00\""_s)) << cabecalho.toStdString();
        EXPECT_TRUE(cabecalho.contains(u"<versaoDados>"_s + k.versao + u"</versaoDados>"_s)) << cabecalho.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), schemas.filePath(arquivo)), QString());
        EXPECT_TRUE(r.Sucesso) << resultado(r, c.nfse).toStdString();
    }
    // Without the city's action prefix nothing is sent.
    CidadeDoMembro c(u"Actcon"_s, u"2.01"_s, {}, u"HomNameSpace=http://nfse.actcon.test/ws\n"_s);
    c.nota(u"7"_s);
    c.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
    ASSERT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().Emite.Erros.first().Codigo, u"X146"_s);
    EXPECT_EQ(c.recebidos().size(), 0);
}

// Adm: the issuer's key, authorisation and user go into each message after
// its validation, escaped, at the operation's place; the request saved is the
// one sent, with the keys masked; nothing goes without them.
TEST(MembrosABRASFv2, AdmPutsItsCredentialsAtEachOperationsPlace)
{
    const QString chave = u"K<1&a"_s;
    const QString cidade = u"HomNameSpace=http://nfse.adm.test/ws\nProNameSpace=http://nfse.adm.test/ws\n"_s;
    const QString bloco = u"<Key>"_s + chave.toHtmlEscaped() + u"</Key><Auth>"_s + kChaveAutoriz.toHtmlEscaped() +
                          u"</Auth><RequestId>"_s + kUsuario.toHtmlEscaped() + u"</RequestId>"_s;
    const struct
    {
        Operacao operacao;
        QString elemento, depois; // the request element; what follows the block ("" : no block)
    } casos[] = {
        {Operacao::Lote, u"<nfse:RecepcionarLoteRpsRequest xmlns:nfse=\"http://nfse.adm.test/ws\">"_s,
         u"<QuantidadeRps>"_s},
        {Operacao::ConsultaRps, u"<nfse:ConsultarNfseRpsRequest xmlns:nfse=\"http://nfse.adm.test/ws\">"_s,
         u"</Prestador>"_s},
        {Operacao::Cancelamento, u"<nfse:CancelarNfseRequest xmlns:nfse=\"http://nfse.adm.test/ws\">"_s,
         u"<CodigoMunicipio>"_s},
        {Operacao::Unitario, u"<nfse:GerarNfseRequest xmlns:nfse=\"http://nfse.adm.test/ws\">"_s, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.elemento.toStdString());
        CidadeDoMembro c(u"Adm"_s, u"2.01"_s, {}, cidade);
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(chave);
        c.responder("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body/></soap:Envelope>");
        const TNFSeWebserviceResponse &r = executar(c, k.operacao);
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1) << resultado(r, c.nfse).toStdString();
        const QByteArray &corpo = pedidos.first().body;
        EXPECT_TRUE(corpo.contains(k.elemento.toUtf8())) << corpo.constData();
        EXPECT_TRUE(pedidos.first().header("SOAPAction").isEmpty() || pedidos.first().header("SOAPAction") == "\"\"");
        const QString levada = mensagemLevada(corpo);
        // The saved request is the very one sent.
        EXPECT_EQ(levada, r.ArquivoEnvio);
        if (k.depois.isEmpty()) {
            EXPECT_FALSE(levada.contains(u"<Key>"_s)) << levada.toStdString();
        } else {
            EXPECT_TRUE(levada.contains(bloco + k.depois)) << levada.toStdString();
            EXPECT_EQ(levada.count(u"<Key>"_s), 1);
        }
        if (k.operacao == Operacao::Lote) {
            EXPECT_TRUE(levada.contains(u"<Resposta>1</Resposta><ListaRps>"_s)) << levada.toStdString();
            EXPECT_TRUE(levada.contains(u"<TomadorServico>"_s)) << levada.toStdString();
        }
        EXPECT_EQ(c.salvosCom(chave.toUtf8()), 0);
        EXPECT_EQ(c.salvosCom(chave.toHtmlEscaped().toUtf8()), 0);
        EXPECT_EQ(c.salvosCom(kChaveAutoriz.toUtf8()), 0);
    }

    // The first missing credential, and nothing goes out.
    const struct
    {
        QString usuario, chaveDeAcesso, autorizacao, codigo;
    } faltas[] = {
        {QString(), QString(), kChaveAutoriz, u"X119"_s},
        {u"  "_s, chave, kChaveAutoriz, u"X119"_s},
        {kUsuario, QString(), kChaveAutoriz, u"X124"_s},
        {kUsuario, chave, QString(), u"X125"_s},
    };
    for (const auto &k : faltas) {
        SCOPED_TRACE(k.codigo.toStdString());
        CidadeDoMembro c(u"Adm"_s, u"2.01"_s, {}, cidade);
        TEmitenteConfNFSe &e = c.nfse.Configuracoes().Geral().Emitente;
        e.WSUser = k.usuario;
        e.setWSChaveAcesso(k.chaveDeAcesso);
        e.setWSChaveAutoriz(k.autorizacao);
        const TNFSeWebserviceResponse &r = executar(c, Operacao::Lote);
        ASSERT_EQ(r.Erros.size(), 1) << resultado(r, c.nfse).toStdString();
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.recebidos().size(), 0);
    }
}

// AEG: the validated message re-wrapped with MetodoInfo (keys escaped, the
// method named by the request element), its Resultado items read as errors
// in order, and nothing sent without the keys.
TEST(MembrosABRASFv2, AEGWrapsItsMessageWithMetodoInfoAndReadsItsResults)
{
    const QString chave = u"A<9&z"_s;
    const QString seguranca = u"<MetodoInfo><Seguranca><ChaveAcesso>"_s + chave.toHtmlEscaped() +
                              u"</ChaveAcesso><ChaveAutorizacao>"_s + kChaveAutoriz +
                              u"</ChaveAutorizacao></Seguranca><Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>"_s;
    CidadeDoMembro c(u"AEG"_s, u"2.02"_s);
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(chave);
    c.responder("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                "<NS1:RecepcionarLoteRpsResponse xmlns:NS1=\"urn:uWSPortalInteg-IWSPortalInteg\"><return>"
                "&lt;DocumentElement&gt;&lt;Resultado&gt;&lt;ResultadoCodigo&gt;E1&lt;/ResultadoCodigo&gt;"
                "&lt;ResultadoErro&gt;Lote já recebido&lt;/ResultadoErro&gt;&lt;/Resultado&gt;&lt;Resultado&gt;"
                "&lt;ResultadoCodigo&gt;E2&lt;/ResultadoCodigo&gt;&lt;ResultadoErro/&gt;&lt;/Resultado&gt;"
                "&lt;/DocumentElement&gt;</return></NS1:RecepcionarLoteRpsResponse></soap:Body></soap:Envelope>");
    const TNFSeWebserviceResponse &r = executar(c, Operacao::Lote);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1) << resultado(r, c.nfse).toStdString();
    const QByteArray &corpo = pedidos.first().body;
    EXPECT_TRUE(corpo.contains("<urn:RecepcionarLoteRps xmlns:urn=\"urn:uWSPortalInteg-IWSPortalInteg\"><nfseDadosMsg>"))
        << corpo.constData();
    EXPECT_EQ(pedidos.first().header("SOAPAction"), QByteArray("urn:uWSPortalInteg-IWSPortalInteg#RecepcionarLoteRps"));
    const QString levada = mensagemLevada(corpo);
    EXPECT_EQ(levada, r.ArquivoEnvio);
    EXPECT_TRUE(levada.startsWith(u"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps"_s))
        << levada.toStdString();
    EXPECT_TRUE(levada.endsWith(u"</LoteRps>"_s + seguranca + u"EnviarLoteRpsEnvio</VersaoMetodo></Versao></MetodoInfo>"
                                                              u"</EnviarLoteRpsEnvio>"_s))
        << levada.toStdString();
    ASSERT_EQ(r.Erros.size(), 2) << resultado(r, c.nfse).toStdString();
    EXPECT_EQ(r.Erros[0].Codigo, u"E1"_s);
    EXPECT_EQ(r.Erros[0].Descricao, u"Lote já recebido"_s);
    EXPECT_EQ(r.Erros[1].Codigo, u"E2"_s);
    EXPECT_EQ(r.Erros[1].Descricao, QString());
    EXPECT_EQ(c.salvosCom(chave.toUtf8()), 0);
    EXPECT_EQ(c.salvosCom(chave.toHtmlEscaped().toUtf8()), 0);

    for (const auto &[acesso, autoriz, codigo] :
         {std::tuple{QString(), kChaveAutoriz, u"X124"_s}, std::tuple{chave, u" "_s, u"X125"_s}}) {
        SCOPED_TRACE(codigo.toStdString());
        CidadeDoMembro s(u"AEG"_s, u"2.02"_s);
        s.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(acesso);
        s.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(autoriz);
        const TNFSeWebserviceResponse &f = executar(s, Operacao::Lote);
        ASSERT_EQ(f.Erros.size(), 1) << resultado(f, s.nfse).toStdString();
        EXPECT_EQ(f.Erros.first().Codigo, codigo);
        EXPECT_EQ(s.recebidos().size(), 0);
    }
}

// Pronim (the header as the SOAP header, the message in CDATA in
// xmlEnvio, without the ABRASF namespace), SilTecnologia (empty action and
// header, CDATA in "xml", answers in "return"), SimplISS and Tiplan (the
// escaped ABRASF operations under their actions) on their 2.0x layouts.
TEST(MembrosABRASFv2, PronimSilTecnologiaSimplISSAndTiplanCases)
{
    const CasoDoMembro casos[] = {
        {u"Pronim"_s, u"2.02"_s, u"2.02-envio-sincrono"_s, Operacao::LoteSincrono},
        // Simples Nacional without withheld ISS: the rate even at zero, no
        // withholding party; a taker abroad keeps its country.
        {u"Pronim"_s, u"2.02"_s, u"2.02-envio-simples"_s, Operacao::LoteSincrono, {},
         [](TNFSe &n) {
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.Servico.Valores.Aliquota = Decimal();
             n.Servico.Valores.ValorIss = Decimal();
             n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
             n.Tomador.Endereco.CodigoPais = 1058;
         },
         u"Aliquota|CodigoMunicipio"_s},
        {u"Pronim"_s, u"2.02"_s, u"2.02-envio-nao-suprimir"_s, Operacao::LoteSincrono, u"NaoSuprimirDecimais"_s},
        {u"Pronim"_s, u"2.02"_s, u"2.02-consulta-rps"_s, Operacao::ConsultaRps},
        {u"Pronim"_s, u"2.02"_s, u"2.02-cancelamento"_s, Operacao::Cancelamento},
        {u"Pronim"_s, u"2.03"_s, u"2.03-envio-unitario"_s, Operacao::Unitario},
        {u"SilTecnologia"_s, u"2.03"_s, u"2.03-envio-sincrono"_s, Operacao::LoteSincrono},
        // A send answered with a bare text in "return": the city's words as the one error.
        {u"SilTecnologia"_s, u"2.03"_s, u"2.03-envio-retorno-texto"_s, Operacao::LoteSincrono},
        // The city asks for the query signed; the published schema has no place for it.
        {u"SilTecnologia"_s, u"2.03"_s, u"2.03-consulta-rps"_s, Operacao::ConsultaRps, {}, {}, u"Signature"_s},
        {u"SilTecnologia"_s, u"2.03"_s, u"2.03-cancelamento"_s, Operacao::Cancelamento},
        {u"SimplISS"_s, u"2.03"_s, u"2.03-envio-lote"_s, Operacao::Lote},
        // The note's other information in "Servico", which only the city's own schema has.
        {u"SimplISS"_s, u"2.03"_s, u"2.03-envio-outras-informacoes"_s, Operacao::Lote, {},
         [](TNFSe &n) { n.OutrasInformacoes = u"Pedido 42\r\nEntrega & montagem"_s; }, u"OutrasInformacoes"_s},
        {u"SimplISS"_s, u"2.03"_s, u"2.03-consulta-rps"_s, Operacao::ConsultaRps},
        // Confirmed by its own date; a "DataHora" alone confirms nothing.
        {u"SimplISS"_s, u"2.03"_s, u"2.03-cancelamento"_s, Operacao::Cancelamento},
        {u"SimplISS"_s, u"2.03"_s, u"2.03-cancelamento-sem-data"_s, Operacao::Cancelamento},
        // The PIS/COFINS situation and the tax-reform group are Tiplan's own.
        {u"Tiplan"_s, u"2.03"_s, u"2.03-envio-unitario"_s, Operacao::Unitario, {}, {}, u"SituacaoTributariaPISCOFINS"_s},
        // A classification alone brings the whole group; the operation code alone does not.
        {u"Tiplan"_s, u"2.03"_s, u"2.03-envio-ibscbs"_s, Operacao::Unitario, {},
         [](TNFSe &n) {
             n.Servico.Valores.tribFed.CST = TCST::cst01;
             n.IBSCBS.cIndOp = u"100301"_s;
             n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
             n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
             n.Servico.CodigoNBS = u"114052200"_s;
         },
         u"SituacaoTributariaPISCOFINS|IBSCBS|CodigoNbs"_s},
        {u"Tiplan"_s, u"2.03"_s, u"2.03-consulta-rps"_s, Operacao::ConsultaRps},
        {u"Tiplan"_s, u"2.03"_s, u"2.03-cancelamento"_s, Operacao::Cancelamento},
    };
    for (const CasoDoMembro &k : casos)
        conferirCaso(k);
}

// The clean-up chains of the Pronim, SilTecnologia, SimplISS and Tiplan
// rows: an "&" inside a description comes back as one "&" for the reader,
// whichever way the city escaped the answer.
TEST(MembrosABRASFv2, PronimSilTecnologiaSimplISSAndTiplanCleanTheirReplies)
{
    const QString soap = u"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"_s;
    const QString fim = u"</s:Body></s:Envelope>"_s;
    const struct
    {
        QString sistema, versao, retorno, esperado;
    } casos[] = {
        // Escaped inside the result, declared and indented.
        {u"Pronim"_s, u"1.00"_s,
         soap + u"<R xmlns=\"http://tempuri.org/\"><RResult>&lt;?xml version=\"1.0\"?&gt;\n&lt;A&gt;\n  &lt;D&gt;Silva &amp;amp; Filhos&lt;/D&gt;\n&lt;/A&gt;</RResult></R>"_s + fim,
         u"<A><D>Silva &amp; Filhos</D></A>"_s},
        {u"Pronim"_s, u"2.03"_s,
         soap + u"<R xmlns=\"http://tempuri.org/\"><RResult>&lt;A&gt;&lt;D&gt;Silva &amp;amp; Filhos&lt;/D&gt;&lt;/A&gt;</RResult></R>"_s + fim,
         u"<A><D>Silva &amp; Filhos</D></A>"_s},
        {u"SilTecnologia"_s, u"1.00"_s,
         soap + u"<return>&lt;?xml version=\"1.0\"?&gt;&lt;A&gt;&lt;D&gt;P&amp;amp;D&lt;/D&gt;&lt;/A&gt;</return>"_s + fim,
         u"<A><D>P&amp;D</D></A>"_s},
        {u"SilTecnologia"_s, u"2.03"_s,
         soap + u"<return>&lt;A&gt;\n  &lt;D&gt;P&amp;amp;D&lt;/D&gt;\n&lt;/A&gt;</return>"_s + fim,
         u"<A><D>P&amp;D</D></A>"_s},
        // A bare "&" the city left in its text reaches the reader escaped;
        // a reference stays one.
        {u"SimplISS"_s, u"2.03"_s, u"<D>Silva & Filhos</D>"_s, u"<D>Silva &amp; Filhos</D>"_s},
        {u"SimplISS"_s, u"2.03"_s,
         soap + u"<outputXML>&lt;ns2:A xmlns:ns2=\"x\"&gt;&lt;ns2:D&gt;caf&#233; &amp;amp; p&#xE3;o&lt;/ns2:D&gt;&lt;/ns2:A&gt;</outputXML>"_s + fim,
         u"<A xmlns:ns2=\"x\"><D>café &amp; pão</D></A>"_s},
        {u"Tiplan"_s, u"1.00"_s,
         soap + u"<outputXML>&lt;A&gt;&lt;D&gt;Silva &amp;amp; Filhos&lt;/D&gt;&lt;/A&gt;</outputXML>"_s + fim,
         u"<A><D>Silva &amp; Filhos</D></A>"_s},
        {u"Tiplan"_s, u"2.03"_s,
         soap + u"<outputXML>&lt;A&gt;\n&lt;D&gt;Silva &amp;amp; Filhos&lt;/D&gt;&lt;/A&gt;</outputXML>"_s + fim,
         u"<A><D>Silva &amp; Filhos</D></A>"_s},
    };
    for (const auto &c : casos) {
        const MembroABRASF *m = TabelaDeMembrosABRASF::Padrao().Procurar(c.sistema, c.versao);
        ASSERT_NE(m, nullptr) << c.sistema.toStdString();
        const QString limpo = AplicarLimpeza(m->Limpeza, c.retorno, m->Transporte, m->QuebraDeLinha());
        EXPECT_EQ(limpo, c.esperado) << c.sistema.toStdString() << ' ' << c.versao.toStdString() << ": "
                                     << limpo.toStdString();
        // What the reader gets of the description: one "&".
        QXmlStreamReader x(limpo);
        QString texto;
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"D")
                texto = x.readElementText();
        EXPECT_TRUE(texto.contains(u'&') && !texto.contains(u"&amp;"_s)) << texto.toStdString();
    }
}

// ABase reads its answer to the query by RPS its own way: the cancellation
// inline (no confirmation, no reading), the RPS number at "InfNfse", and an
// NFS-e kept even beside errors.
TEST(MembrosABRASFv2, ABaseReadsItsQueryByRpsAnswer)
{
    const QByteArray nfse = "<CompNfse><Nfse versao=\"2.01\"><InfNfse Id=\"N1001\"><Numero>1001</Numero>"
                            "<CodigoVerificacao>AB1001</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
                            "<IdentificacaoRps><Numero>7</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                            "</InfNfse></Nfse>";
    const QByteArray erro = "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já convertido"
                            "</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
    struct Caso
    {
        const char *nome;
        QByteArray corpo; // inside "ConsultarNfseRpsResposta"
        QStringList erros;
        bool sucesso;
        QString numero, situacao;
        bool anexada;
    } casos[] = {
        {"normal em ListaNfse", "<ListaNfse>" + nfse + "</CompNfse></ListaNfse>", {}, true, u"1001"_s, {}, true},
        {"cancelada com Confirmacao",
         nfse + "<NfseCancelamento><Confirmacao><DataHora>2026-12-30T11:00:00</DataHora></Confirmacao>"
                "</NfseCancelamento></CompNfse>",
         {}, true, u"1001"_s, u"Nota Cancelada"_s, true},
        {"cancelada com ConfirmacaoCancelamento",
         nfse + "<NfseCancelamento><ConfirmacaoCancelamento><DataHora>2026-12-30T11:00:00</DataHora>"
                "</ConfirmacaoCancelamento></NfseCancelamento></CompNfse>",
         {}, true, u"1001"_s, u"Nota Cancelada"_s, true},
        {"cancelamento sem confirmação: nada lido",
         nfse + "<NfseCancelamento><Outra/></NfseCancelamento></CompNfse>", {}, true, {}, {}, false},
        {"erros e NFS-e: guardada", erro + nfse + "</CompNfse>", {u"E10"_s}, false, u"1001"_s, {}, true},
        {"sem NFS-e", erro, {u"E10"_s, u"X203"_s}, false, {}, {}, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"ABase"_s, u"2.01"_s);
        const QByteArray interno = "<ConsultarNfseRpsResposta xmlns=\"http://www.abase.com.br/nfse.xsd\">" + k.corpo
                                   + "</ConsultarNfseRpsResposta>";
        c.responder("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                    "<ConsultaNfseRpsResponse><ConsultaNfseRpsResult>"
                    + QString::fromUtf8(interno).toHtmlEscaped().toUtf8()
                    + "</ConsultaNfseRpsResult></ConsultaNfseRpsResponse></soap:Body></soap:Envelope>");
        c.nota(u"7"_s);
        c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
        ASSERT_EQ(c.recebidos().size(), 1);
        EXPECT_EQ(vx::test::CodigosDe(r), k.erros);
        EXPECT_EQ(r.Sucesso, k.sucesso);
        EXPECT_EQ(r.NumeroNota, k.numero);
        EXPECT_EQ(r.DescSituacao, k.situacao);
        if (!k.situacao.isEmpty()) {
            EXPECT_EQ(r.DataCanc, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
        }
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        const QString xml = c.nfse.NotasFiscais().Items(0).XmlNfse();
        EXPECT_EQ(xml.contains(u"AB1001"_s), k.anexada) << xml.toStdString();
        if (k.anexada) {
            EXPECT_EQ(r.CodigoVerificacao, u"AB1001"_s);
        }
    }
}

// Asten: the key as "Token" at each message's place and in every RPS,
// escaped, never in a saved copy; no key, nothing sent; the test send goes
// without batch and without the batch's token.
TEST(MembrosABRASFv2, AstenPutsItsTokenInEveryMessageAndRps)
{
    const QString chave = u"k<&>\"42"_s;
    const QString escapada = u"k&lt;&amp;&gt;\"42"_s;
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        QString raiz;
        int tokens; // in the message the city reads back
    } casos[] = {
        {"lote assíncrono", TmodoEnvio::meLoteAssincrono, u"EnviarLoteRpsEnvio"_s, 2},
        {"lote síncrono", TmodoEnvio::meLoteSincrono, u"EnviarLoteRpsSincronoEnvio"_s, 2},
        {"unitário", TmodoEnvio::meUnitario, u"GerarNfseEnvio"_s, 1},
        {"teste: sem lote", TmodoEnvio::meTeste, u"GerarNfseEnvio"_s, 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Asten"_s, u"2.02"_s);
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(chave);
        c.responder(lerArquivo(kDados + u"Asten/envio-lote/resposta.xml"_s));
        c.nota(u"7"_s);
        c.nfse.Emitir(u"15"_s, k.modo, false);
        ASSERT_EQ(c.recebidos().size(), 1) << resultado(c.nfse.WebService().Emite, c.nfse).toStdString();
        const QString levada = mensagemLevada(c.recebidos().first().body);
        EXPECT_TRUE(levada.startsWith(u"<"_s + k.raiz + u' ')) << levada.toStdString();
        EXPECT_EQ(levada.count(u"<Token>"_s + escapada + u"</Token>"_s), k.tokens) << levada.toStdString();
        EXPECT_EQ(levada.contains(u"<LoteRps"_s), k.tokens == 2);
        EXPECT_TRUE(levada.contains(u"<InscricaoMunicipal>12345</InscricaoMunicipal><Token>"_s + escapada
                                    + u"</Token></Prestador>"_s))
            << levada.toStdString();
        EXPECT_EQ(c.salvosCom(chave.toUtf8()) + c.salvosCom(escapada.toUtf8()), 0);
    }
    // The cancellation names the city of the settings, the token before it.
    {
        CidadeDoMembro c(u"Asten"_s, u"2.02"_s);
        c.responder(lerArquivo(kDados + u"Asten/cancelamento/resposta.xml"_s));
        ASSERT_NO_FATAL_FAILURE(cancelarComOutraCidade(c));
        const QString levada = mensagemLevada(c.recebidos().first().body);
        EXPECT_TRUE(levada.contains(u"<Token>"_s + kChaveAutoriz + u"</Token><CodigoMunicipio>9990007</CodigoMunicipio>"
                                                                   u"</IdentificacaoNfse>"_s))
            << levada.toStdString();
    }
    // Without the key nothing goes out, in any operation.
    for (const QString &vazia : {QString(), u"  "_s}) {
        CidadeDoMembro c(u"Asten"_s, u"2.02"_s);
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(vazia);
        c.nota(u"7"_s);
        c.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), QStringList{u"X125"_s});
        c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().ConsultaNFSeporRps), QStringList{u"X125"_s});
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().CancelaNFSe), QStringList{u"X125"_s});
        EXPECT_EQ(c.recebidos().size(), 0);
    }
}

// Tinus 1.00 renames the root's own tags, never a text that holds its name.
TEST(MembrosABRASFv2, TinusRenamesOnlyTheRootsTags)
{
    const std::pair<QString, QString> casos[] = {
        {u"<EnviarLoteRpsEnvio xmlns=\"u\"><D>EnviarLoteRpsEnvio</D></EnviarLoteRpsEnvio>"_s,
         u"<Arg xmlns=\"u\"><D>EnviarLoteRpsEnvio</D></Arg>"_s},
        {u"<?xml version=\"1.0\"?><p:CancelarNfseEnvio xmlns:p=\"u\"><p:X>&lt;/p:CancelarNfseEnvio&gt;</p:X></p:CancelarNfseEnvio>"_s,
         u"<?xml version=\"1.0\"?><p:Arg xmlns:p=\"u\"><p:X>&lt;/p:CancelarNfseEnvio&gt;</p:X></p:Arg>"_s},
        {u"<ConsultarNfseEnvio/>"_s, u"<Arg/>"_s},
        {u"texto"_s, u"texto"_s},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(TVIVoNFSeProviderTinus::RaizComoArg(de), para) << de.toStdString();
}

// The factory by version, and the writer's switches of versions 1.00 to 1.02.
TEST(MembrosABRASFv2, TinusGetsItsClassByVersionAndWritesItsValues)
{
    struct Caso
    {
        QString versao;
        std::function<bool(TVIVoNFSeXProvider *)> classe;
    } casos[] = {
        {u"1.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderTinus *>(p) && !dynamic_cast<TVIVoNFSeProviderTinus102 *>(p); }},
        {u"1.01"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderTinus *>(p) && !dynamic_cast<TVIVoNFSeProviderTinus102 *>(p); }},
        {u"1.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderTinus102 *>(p) != nullptr; }},
        {u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderTinus203 *>(p) != nullptr; }},
        {u"2.04"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        TVIVoNFSeXProvider *p = nullptr;
        std::unique_ptr<CidadeDoMembro> c;
        try {
            c = std::make_unique<CidadeDoMembro>(u"Tinus"_s, k.versao);
            p = c->nfse.Provider();
        } catch (const std::exception &) {
            p = nullptr;
        }
        EXPECT_TRUE(k.classe(p));
    }
    struct Escrita
    {
        const char *nome;
        TnfseSimNao simples;
        QString params;
        QStringList tem, naoTem;
    } escritas[] = {
        {"fora do Simples: ISS sempre, alíquota dividida", TnfseSimNao::snNao, {},
         {u"<ValorIss>75.00</ValorIss>"_s, u"<Aliquota>0.0500</Aliquota>"_s}, {}},
        {"no Simples: alíquota sem o ISS", TnfseSimNao::snSim, {}, {u"<Aliquota>0.0500</Aliquota>"_s}, {u"<ValorIss>"_s}},
        {"NaoDividir100", TnfseSimNao::snNao, u"NaoDividir100:"_s, {u"<Aliquota>5.0000</Aliquota>"_s}, {}},
    };
    for (const Escrita &k : escritas) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Tinus"_s, u"1.01"_s, k.params);
        TNFSe &n = c.nota(u"7"_s);
        n.OptanteSimplesNacional = k.simples;
        esperarNoRps(c, n, k.tem, k.naoTem);
    }
}

// Tinus 2.03 closes "Servico" with the tax-reform group when the note has
// any of its five marks, and leaves it out otherwise.
TEST(MembrosABRASFv2, Tinus203PutsTheTaxReformGroupInTheService)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajuste;
        bool grupo;
    } casos[] = {
        {"nenhum dos cinco", [](TNFSe &) {}, false},
        {"só o CST", [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1); }, true},
        {"só o destinatário", [](TNFSe &n) { n.IBSCBS.dest.xNome = u"Destino"_s; }, true},
        {"só o CEP do imóvel", [](TNFSe &n) { n.IBSCBS.imovel.ender.CEP = u"01001000"_s; }, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Tinus"_s, u"2.03"_s);
        TNFSe &n = c.nota(u"7"_s);
        k.ajuste(n);
        EXPECT_EQ(TNFSeW_Tinus203::TemReforma(n), k.grupo);
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        const qsizetype fimServico = xml.indexOf(u"</Servico>"_s);
        const qsizetype grupo = xml.indexOf(u"<IBSCBS"_s);
        EXPECT_EQ(grupo >= 0, k.grupo) << xml.toStdString();
        if (k.grupo) {
            // Inside "Servico", as its last child.
            EXPECT_LT(grupo, fimServico);
            EXPECT_TRUE(xml.mid(0, fimServico).endsWith(u"</IBSCBS>"_s)) << xml.toStdString();
        }
    }
}

// ISSJoinville checks every message it sends against the system's schema of
// the environment in use (ISSJoinville/2.04/Producao or Homologacao below the
// schemas' root), which the shop installs: a breach stops before sending;
// without the file the message goes with the alert that says so.
TEST(MembrosABRASFv2, ISSJoinvilleChecksEachMessageAgainstTheSchemaOfItsEnvironment)
{
    struct Caso
    {
        const char *nome;
        QString pastaInstalada; // below ISSJoinville/2.04, empty: none
        bool producao;
        bool enviado;
        QString pastaDoAlerta;
    } casos[] = {
        {"sem o schema, homologação", {}, false, true, u"/Homologacao/"_s},
        {"sem o schema, produção", {}, true, true, u"/Producao/"_s},
        {"o de produção não vale em homologação", u"Producao"_s, false, true, u"/Homologacao/"_s},
        {"schema que recusa, homologação", u"Homologacao"_s, false, false, {}},
        {"schema que recusa, produção", u"Producao"_s, true, false, {}},
    };
    for (const Caso &k : casos) {
        for (Operacao op : {Operacao::Lote, Operacao::ConsultaRps, Operacao::Cancelamento}) {
            SCOPED_TRACE(std::string(k.nome) + " / " + std::to_string(int(op)));
            // A folder per case: the validator keeps what it compiled by file.
            const QTemporaryDir schemas;
            if (!k.pastaInstalada.isEmpty()) {
                const QString pasta = schemas.filePath(u"ISSJoinville/2.04/"_s + k.pastaInstalada);
                ASSERT_TRUE(QDir().mkpath(pasta));
                QFile f(pasta + u"/nfse_v2-04.xsd"_s);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"OutroEnvio\" "
                        "type=\"xs:string\"/></xs:schema>");
            }
            CidadeDoMembro c(u"ISSJoinville"_s, u"2.04"_s, {}, {}, k.producao);
            c.nfse.Configuracoes().Arquivos().setPathSchemas(schemas.path());
            c.responder(lerArquivo(kDados + u"ISSJoinville/envio-lote/resposta.xml"_s));
            const TNFSeWebserviceResponse &r = executar(c, op);
            EXPECT_EQ(c.quantos(), k.enviado ? 1 : 0) << linhasDasMensagens("erro", r.Erros).toStdString();
            QStringList alertas;
            for (const auto &a : r.Alertas)
                if (a.Codigo == u"X800"_s)
                    alertas << a.Descricao;
            if (!k.enviado) {
                ASSERT_FALSE(r.Erros.isEmpty());
                EXPECT_EQ(r.Erros.first().Codigo, u"X800"_s);
                EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro de Validação: "_s))
                    << r.Erros.first().Descricao.toStdString();
                continue;
            }
            ASSERT_EQ(alertas.size(), 1) << linhasDasMensagens("alerta", r.Alertas).toStdString();
            EXPECT_TRUE(alertas.first().contains(k.pastaDoAlerta + u"nfse_v2-04.xsd não instalado"_s))
                << alertas.first().toStdString();
        }
    }
}

// ISSe closes the declaration with the tax-reform group when the note has
// any of its five marks, and reads the issued note's own group beside
// "InfNfse" (never one inside it).
TEST(MembrosABRASFv2, ISSeWritesAndReadsTheTaxReformGroups)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajuste;
        bool grupo;
    } casos[] = {
        {"nenhum dos cinco", [](TNFSe &) {}, false},
        {"só o CST", [](TNFSe &n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; }, true},
        {"só o destinatário", [](TNFSe &n) { n.IBSCBS.dest.xNome = u"Destino"_s; }, true},
        {"só o CIB do imóvel", [](TNFSe &n) { n.IBSCBS.imovel.cCIB = u"12345678"_s; }, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"ISSe"_s, u"2.01"_s, {}, kSoapActionISSe);
        TNFSe &n = c.nota(u"7"_s);
        k.ajuste(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        const qsizetype fim = xml.indexOf(u"</InfDeclaracaoPrestacaoServico>"_s);
        EXPECT_EQ(xml.contains(u"<IBSCBS"_s), k.grupo) << xml.toStdString();
        // The declaration's last child, after the service and the taker.
        if (k.grupo)
            EXPECT_TRUE(xml.left(fim).endsWith(u"</IBSCBS>"_s)) << xml.toStdString();
    }

    const QByteArray grupo = "<IBSCBS><cLocalidadeIncid>9990007</cLocalidadeIncid><xLocalidadeIncid>Cidade ISSe"
                             "</xLocalidadeIncid><pRedutor>10.00</pRedutor></IBSCBS>";
    const struct
    {
        const char *nome;
        QByteArray de, para;
        int localidade;
    } leituras[] = {
        {"ao lado de InfNfse", "</InfNfse></Nfse>", "</InfNfse>" + grupo + "</Nfse>", 9990007},
        {"dentro de InfNfse", "</InfNfse></Nfse>", grupo + "</InfNfse></Nfse>", 0},
    };
    for (const auto &k : leituras) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"ISSe"_s, u"2.01"_s, {}, kSoapActionISSe);
        c.responder(lerArquivo(kDados + u"ISSe/consulta-rps/resposta.xml"_s).replace(k.de, k.para));
        c.nfse.ConsultarNFSeporRps(u"7"_s, u"A1"_s, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.Erros.isEmpty()) << linhasDasMensagens("erro", r.Erros).toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        const TNFSe &lida = c.nfse.NotasFiscais().Items(0).NFSe();
        EXPECT_EQ(lida.Numero, u"1001"_s);
        EXPECT_EQ(lida.infNFSe.IBSCBS.cLocalidadeIncid, k.localidade);
        EXPECT_EQ(lida.infNFSe.IBSCBS.xLocalidadeIncid, k.localidade ? u"Cidade ISSe"_s : QString());
    }
}

// Giss: the prefixes of its queries and cancellation, the company's city in
// the cancellation, a send without prefixes after a query, ISO country codes
// read back as the central bank's, and its class for every version.
TEST(MembrosABRASFv2, GissPrefixesItsQueriesAndSpeaksISOCountryCodes)
{
    const std::pair<QString, QString> prefixos[] = {
        {u"<A xmlns=\"m\"><B><C>x &lt; y</C></B><D Id=\"1\"/></A>"_s,
         u"<ns3:A xmlns:ns3=\"m\" xmlns:ns4=\"t\"><ns3:B><ns4:C>x &lt; y</ns4:C></ns3:B><ns4:D Id=\"1\"/></ns3:A>"_s},
        {u"<A xmlns=\"m\"><A>1</A></A>"_s, u"<ns3:A xmlns:ns3=\"m\" xmlns:ns4=\"t\"><ns3:A>1</ns3:A></ns3:A>"_s},
    };
    for (const auto &[de, para] : prefixos)
        EXPECT_EQ(TVIVoNFSeProviderGiss204::ComPrefixos(de, u"t"_s, {u"B"_s}), para) << de.toStdString();

    CidadeDoMembro c(u"Giss"_s, u"2.04"_s);
    EXPECT_NE(dynamic_cast<TVIVoNFSeProviderGiss204 *>(c.nfse.Provider()), nullptr);
    c.responder(lerArquivo(kDados + u"Giss/cancelamento/resposta.xml"_s));
    ASSERT_NO_FATAL_FAILURE(cancelarComOutraCidade(c));
    const QString cancelamento = mensagemLevada(c.recebidos().last().body);
    EXPECT_TRUE(cancelamento.contains(u"<ns4:CodigoMunicipio>9990007</ns4:CodigoMunicipio>"_s)) << cancelamento.toStdString();
    EXPECT_FALSE(cancelamento.contains(u"3550308"_s));
    // A send after it carries no prefix.
    c.responder(lerArquivo(kDados + u"Giss/envio-lote/resposta.xml"_s));
    c.nota(u"7"_s);
    c.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
    ASSERT_EQ(c.recebidos().size(), 2);
    const QString lote = mensagemLevada(c.recebidos().last().body);
    EXPECT_TRUE(lote.startsWith(u"<EnviarLoteRpsEnvio xmlns="_s)) << lote.toStdString();
    EXPECT_FALSE(lote.contains(u"ns3:"_s) || lote.contains(u"ns4:"_s)) << lote.toStdString();

    // The tax-reform group closes "Valores" when the note has any of it.
    for (const bool reforma : {false, true}) {
        TNFSe &n = c.nota(u"8"_s);
        if (reforma)
            n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1);
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        const qsizetype fimValores = xml.indexOf(u"</Valores>"_s);
        EXPECT_EQ(xml.indexOf(u"<IBSCBS"_s) >= 0, reforma) << xml.toStdString();
        if (reforma) {
            EXPECT_TRUE(xml.mid(0, fimValores).endsWith(u"</IBSCBS>"_s)) << xml.toStdString();
        }
    }

    struct Pais
    {
        QString lido;
        int bacen;
    } paises[] = {{u"0076"_s, 1058}, {u"0032"_s, 639}, {u"9999"_s, 0}};
    for (const Pais &k : paises) {
        SCOPED_TRACE(k.lido.toStdString());
        TNFSe n;
        auto leitor = c.nfse.Provider()->CriarLeitor(n);
        leitor->Arquivo = u"<CompNfse xmlns=\"t\"><Nfse><InfNfse><Numero>1</Numero><DeclaracaoPrestacaoServico>"
                          u"<InfDeclaracaoPrestacaoServico><Servico><Discriminacao>x</Discriminacao><CodigoPais>"_s
                          + k.lido
                          + u"</CodigoPais></Servico></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                            u"</InfNfse></Nfse></CompNfse>"_s;
        ASSERT_TRUE(leitor->LerXml());
        EXPECT_EQ(n.Servico.CodigoPais, k.bacen);
    }
}

// Giss writes the federal taxes and the tax burden in "Valores" when the note
// names its PIS/COFINS situation, and the foreign trade in "Servico" when the
// service has a value in the foreign currency.
TEST(MembrosABRASFv2, GissWritesItsFederalTaxAndForeignTradeGroups)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajuste;
        QStringList tem, naoTem;
    } casos[] = {
        {"sem CST: nenhum grupo", [](TNFSe &) {}, {}, {u"<trib>"_s, u"<comExt>"_s}},
        {"CST 01 sem valores: só o CST",
         [](TNFSe &n) { n.Servico.Valores.tribFed.CST = TCST::cst01; },
         {u"<trib><tribFed><piscofins><CST>01</CST></piscofins></tribFed><totTrib><pTotTribSN>0.00</pTotTribSN></totTrib></trib>"_s},
         {u"<pAliqPis>"_s}},
        {"CST 04 sem valores: as alíquotas zeradas",
         [](TNFSe &n) { n.Servico.Valores.tribFed.CST = TCST::cst04; },
         {u"<CST>04</CST><pAliqPis>0.00</pAliqPis><pAliqCofins>0.00</pAliqCofins>"_s},
         {u"<vPis>"_s, u"<vBCPisCofins>"_s}},
        {"valores e percentuais",
         [](TNFSe &n) {
             auto &f = n.Servico.Valores.tribFed;
             f.CST = TCST::cst01;
             f.vBCPisCofins = *Decimal::parse(u"1500"_s);
             f.pAliqPis = *Decimal::parse(u"0.65"_s);
             f.vPis = *Decimal::parse(u"9.75"_s);
             n.Servico.Valores.totTrib.pTotTribFed = *Decimal::parse(u"4.5"_s);
         },
         {u"<vBCPisCofins>1500.00</vBCPisCofins><pAliqPis>0.65</pAliqPis><vPis>9.75</vPis>"_s,
          u"<totTrib><pTotTrib><pTotTribFed>4.50</pTotTribFed><pTotTribEst>0.00</pTotTribEst><pTotTribMun>0.00</pTotTribMun></pTotTrib></totTrib>"_s},
         {u"<pAliqCofins>"_s, u"<pTotTribSN>"_s}},
        {"comércio exterior",
         [](TNFSe &n) {
             n.Servico.comExt.tpMoeda = 220;
             n.Servico.comExt.vServMoeda = *Decimal::parse(u"300"_s);
             n.Servico.comExt.nDI = u"DI-1"_s;
         },
         {u"<tpMoeda>220</tpMoeda><vServMoeda>300.00</vServMoeda>"_s, u"<nDI>DI-1</nDI><mdic>0</mdic></comExt></Servico>"_s},
         {u"<nRE>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Giss"_s, u"2.04"_s);
        TNFSe &n = c.nota(u"7"_s);
        k.ajuste(n);
        esperarNoRps(c, n, k.tem, k.naoTem);
    }
}

// Giss: a taker abroad goes with "EnderecoExterior" (ISO country, the address
// in one text, and the postcode, city and region when it has a CEP); the
// issued IBS/CBS values close the DPS "valores"; all of it reads back. The
// foreign address is Giss's own: a plain member keeps its "Endereco".
TEST(MembrosABRASFv2, GissWritesTheForeignTakerAndTheIssuedTaxReformValuesAndReadsThemBack)
{
    const auto exterior = [](TNFSe &n) {
        n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
        n.Tomador.Endereco.CodigoPais = 639; // Argentina, ISO 32
        n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
        n.Tomador.Endereco.Endereco = u"Avenida de Mayo"_s;
        n.Tomador.Endereco.Numero = u"1370"_s;
        n.Tomador.Endereco.Bairro.clear();
        n.Tomador.Endereco.CEP = u"C1085ABE"_s;
        n.Tomador.Endereco.xMunicipio = u"Buenos Aires"_s;
        n.Tomador.Endereco.UF = u"CABA"_s;
    };
    struct Caso
    {
        const char *nome;
        QString sistema, versao;
        std::function<void(TNFSe &)> ajuste;
        QStringList tem, naoTem;
    } casos[] = {
        {"Giss, tomador no exterior com CEP", u"Giss"_s, u"2.04"_s, exterior,
         {u"<RazaoSocial>Mercado Bom Preco &amp; Filhos</RazaoSocial><EnderecoExterior><CodigoPais>0032</CodigoPais>"
          u"<EnderecoCompletoExterior>Avenida de Mayo, 1370</EnderecoCompletoExterior><cEndPost>C1085ABE</cEndPost>"
          u"<xCidade>Buenos Aires</xCidade><xEstProvReg>CABA</xEstProvReg></EnderecoExterior></TomadorServico>"_s},
         {u"<Endereco>"_s}},
        {"Giss, tomador no exterior sem CEP", u"Giss"_s, u"2.04"_s,
         [&](TNFSe &n) {
             exterior(n);
             n.Tomador.Endereco.CEP.clear();
         },
         {u"<EnderecoCompletoExterior>Avenida de Mayo, 1370</EnderecoCompletoExterior></EnderecoExterior>"_s},
         {u"<cEndPost>"_s, u"<Endereco>"_s}},
        {"Giss, tomador no exterior sem logradouro", u"Giss"_s, u"2.04"_s,
         [&](TNFSe &n) {
             exterior(n);
             n.Tomador.Endereco.Endereco.clear();
         },
         {u"<Endereco>"_s}, {u"<EnderecoExterior>"_s}},
        {"Giss, tomador no Brasil", u"Giss"_s, u"2.04"_s, [](TNFSe &n) { n.Tomador.Endereco.CodigoPais = 1058; },
         {u"<Endereco><Endereco>Rua das Flores</Endereco>"_s}, {u"<EnderecoExterior>"_s}},
        {"outro sistema, tomador no exterior", u"Futurize"_s, u"2.02"_s, exterior,
         {u"<Endereco><Endereco>Avenida de Mayo</Endereco>"_s}, {u"<EnderecoExterior>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(k.sistema, k.versao);
        TNFSe &n = c.nota(u"7"_s);
        k.ajuste(n);
        esperarNoRps(c, n, k.tem, k.naoTem);
    }

    // Written and read back: the foreign taker and the issued values.
    struct Emitido
    {
        const char *nome;
        int localidade;
        const char *redutor, *base, *trecho;
    } emitidos[] = {
        {"com base", 3550308, "12.5", "1312.5",
         "<cLocalidadeIncid>3550308</cLocalidadeIncid><pRedutor>12.50</pRedutor><vBC>1312.50</vBC></valores>"},
        {"base zero fica de fora", 9990007, "0", "0",
         "<cLocalidadeIncid>9990007</cLocalidadeIncid><pRedutor>0.00</pRedutor></valores>"},
    };
    for (const Emitido &k : emitidos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Giss"_s, u"2.04"_s);
        TNFSe &n = c.nota(u"9"_s);
        exterior(n);
        n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1);
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = u"000001"_s;
        n.infNFSe.IBSCBS.cLocalidadeIncid = k.localidade;
        n.infNFSe.IBSCBS.pRedutor = *Decimal::parse(QString::fromLatin1(k.redutor));
        n.infNFSe.IBSCBS.valores.vBC = *Decimal::parse(QString::fromLatin1(k.base));
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.trecho))) << xml.toStdString();
        vx::test::writeArtifact(u"nfse"_s, u"giss-rps-exterior-%1.xml"_s.arg(k.localidade), xml.toUtf8());

        TNFSe lida;
        auto leitor = c.nfse.Provider()->CriarLeitor(lida);
        leitor->Arquivo = xml;
        ASSERT_TRUE(leitor->LerXml());
        EXPECT_EQ(lida.Tomador.Endereco.CodigoPais, 639);
        EXPECT_EQ(lida.Tomador.Endereco.Endereco, u"Avenida de Mayo, 1370"_s);
        EXPECT_EQ(lida.Tomador.Endereco.CEP, u"C1085ABE"_s);
        EXPECT_EQ(lida.Tomador.Endereco.xMunicipio, u"Buenos Aires"_s);
        EXPECT_EQ(lida.Tomador.Endereco.UF, u"CABA"_s);
        EXPECT_EQ(lida.infNFSe.IBSCBS.cLocalidadeIncid, n.infNFSe.IBSCBS.cLocalidadeIncid);
        EXPECT_EQ(lida.infNFSe.IBSCBS.pRedutor, n.infNFSe.IBSCBS.pRedutor);
        EXPECT_EQ(lida.infNFSe.IBSCBS.valores.vBC, n.infNFSe.IBSCBS.valores.vBC);
    }
}

// A code of the model's enumerations from its text; a text the table does
// not know fails the test.
#define codigoDe(converter, texto)                                                                                \
    [] {                                                                                                           \
        bool ok = false;                                                                                           \
        const auto v = converter(ok, texto);                                                                       \
        EXPECT_TRUE(ok) << #texto;                                                                                 \
        return v;                                                                                                  \
    }()

// Giss's INI form keeps the foreign trade, the federal taxes and the tax
// burden: a note written as INI reads back with every one of their values.
TEST(MembrosABRASFv2, GissIniFormKeepsForeignTradeFederalTaxesAndTaxBurden)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> ajuste;
        QStringList secoes;
    } casos[] = {
        {"nada além dos valores", [](TNFSe &) {}, {u"[Valores]"_s, u"[totTrib]"_s}},
        {"tudo",
         [](TNFSe &n) {
             TComExterior &ce = n.Servico.comExt;
             ce.mdPrestacao = codigoDe(StrTomdPrestacao, u"2"_s);
             ce.vincPrest = codigoDe(StrTovincPrest, u"1"_s);
             ce.tpMoeda = 220;
             ce.vServMoeda = *Decimal::parse(u"300.25"_s);
             ce.mecAFComexP = codigoDe(StrTomecAFComexP, u"02"_s);
             ce.mecAFComexT = codigoDe(StrTomecAFComexT, u"03"_s);
             ce.movTempBens = codigoDe(StrToMovTempBens, u"2"_s);
             ce.nDI = u"DI-1"_s;
             ce.nRE = u"RE-2"_s;
             ce.mdic = 1;
             TtribFed &f = n.Servico.Valores.tribFed;
             f.CST = TCST::cst04;
             f.vBCPisCofins = *Decimal::parse(u"1500"_s);
             f.pAliqPis = *Decimal::parse(u"0.65"_s);
             f.pAliqCofins = *Decimal::parse(u"3"_s);
             f.vPis = *Decimal::parse(u"9.75"_s);
             f.vCofins = *Decimal::parse(u"45"_s);
             f.vRetCP = *Decimal::parse(u"1.1"_s);
             f.vRetIRRF = *Decimal::parse(u"2.2"_s);
             f.vRetCSLL = *Decimal::parse(u"3.3"_s);
             TtotTrib &t = n.Servico.Valores.totTrib;
             t.pTotTribSN = *Decimal::parse(u"6"_s);
             t.vTotTribFed = *Decimal::parse(u"10"_s);
             t.vTotTribEst = *Decimal::parse(u"20"_s);
             t.vTotTribMun = *Decimal::parse(u"30"_s);
             t.pTotTribFed = *Decimal::parse(u"4.5"_s);
             t.pTotTribEst = *Decimal::parse(u"1.25"_s);
             t.pTotTribMun = *Decimal::parse(u"2"_s);
         },
         {u"[ComercioExterior]"_s, u"[Valores]"_s, u"[tribFederal]"_s, u"[totTrib]"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDoMembro c(u"Giss"_s, u"2.04"_s);
        TNFSe &n = c.nota(u"11"_s);
        k.ajuste(n);
        const QString ini = c.nfse.Provider()->GerarIni(n);
        for (const QString &s : k.secoes)
            EXPECT_TRUE(ini.contains(s)) << s.toStdString() << "\n" << ini.toStdString();
        TNFSe lida;
        ASSERT_TRUE(c.nfse.Provider()->LerIni(ini, lida)) << ini.toStdString();
        // Every field of the three groups, through their defaulted comparisons.
        EXPECT_TRUE(lida.Servico.comExt == n.Servico.comExt) << ini.toStdString();
        EXPECT_TRUE(lida.Servico.Valores.tribFed == n.Servico.Valores.tribFed) << ini.toStdString();
        EXPECT_TRUE(lida.Servico.Valores.totTrib == n.Servico.Valores.totTrib) << ini.toStdString();
    }
}

namespace {

// Fisco's answer to an operation: the reply escaped in the operation's
// result, in a SOAP 1.2 envelope.
QByteArray respostaFisco(const QString &operacao, const QString &xml)
{
    const QString ns = u"https://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx"_s;
    return (u"<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
            u"<soap:Body><"_s + operacao + u"Response xmlns=\""_s + ns + u"\"><"_s + operacao + u"Result>"_s
            + (u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s + xml).toHtmlEscaped() + u"</"_s + operacao
            + u"Result></"_s + operacao + u"Response></soap:Body></soap:Envelope>"_s)
        .toUtf8();
}

} // namespace

// The city writes every date day first: the note's and its RPS's issue, the
// competence, the cancellation of a returned note, the cancellation's
// confirmation and the batch's reception.
TEST(MembrosABRASFv2, FiscoReadsItsDatesDayFirst)
{
    const QString ns = u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s;
    {
        SCOPED_TRACE("consulta por RPS");
        CidadeDoMembro c(u"Fisco"_s, u"2.03"_s);
        c.responder(respostaFisco(
            u"consultarNfsePorRps"_s,
            u"<ConsultarNfseRpsResposta"_s + ns
                + u"><CompNfse><Nfse versao=\"2.03\"><InfNfse Id=\"N1001\"><Numero>1001</Numero>"
                  u"<CodigoVerificacao>CV1001</CodigoVerificacao><DataEmissao>25/03/2024 14:30:00</DataEmissao>"
                  u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>7</Numero>"
                  u"<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>24/03/2024</DataEmissao></Rps>"
                  u"<Competencia>01/03/2024</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                  u"</InfNfse></Nfse><NfseCancelamento versao=\"2.03\"><Confirmacao><Pedido><InfPedidoCancelamento>"
                  u"<IdentificacaoNfse><Numero>1001</Numero></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
                  u"</InfPedidoCancelamento></Pedido><DataHora>26/03/2024 09:15:00</DataHora></Confirmacao>"
                  u"</NfseCancelamento></CompNfse></ConsultarNfseRpsResposta>"_s));
        c.nota(u"7"_s);
        const TNFSeWebserviceResponse &r = executar(c, Operacao::ConsultaRps);
        EXPECT_TRUE(r.Erros.isEmpty()) << linhasDasMensagens("Erro", r.Erros).toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        const TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
        EXPECT_EQ(n.Numero, u"1001"_s);
        EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2024, 3, 25), QTime(14, 30)));
        EXPECT_EQ(n.DataEmissaoRps, QDateTime(QDate(2024, 3, 24), QTime(0, 0)));
        EXPECT_EQ(n.Competencia, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        EXPECT_EQ(n.NfseCancelamento.DataHora, QDateTime(QDate(2024, 3, 26), QTime(9, 15)));
        EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
    }
    {
        SCOPED_TRACE("cancelamento");
        CidadeDoMembro c(u"Fisco"_s, u"2.03"_s);
        c.responder(respostaFisco(u"cancelarNfse"_s,
                                  u"<CancelarNfseResposta"_s + ns
                                      + u"><RetCancelamento><NfseCancelamento versao=\"2.03\"><Confirmacao>"
                                        u"<DataHora>26/03/2024 09:15:00</DataHora></Confirmacao></NfseCancelamento>"
                                        u"</RetCancelamento></CancelarNfseResposta>"_s));
        const auto &r = static_cast<const TNFSeCancelaNFSeResponse &>(executar(c, Operacao::Cancelamento));
        EXPECT_TRUE(r.Erros.isEmpty()) << linhasDasMensagens("Erro", r.Erros).toStdString();
        EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2024, 3, 26), QTime(9, 15)));
    }
    {
        SCOPED_TRACE("lote");
        CidadeDoMembro c(u"Fisco"_s, u"2.03"_s);
        c.responder(respostaFisco(u"recepcionarLoteRps"_s,
                                  u"<EnviarLoteRpsResposta"_s + ns
                                      + u"><NumeroLote>15</NumeroLote><DataRecebimento>25/03/2024 08:05:00"
                                        u"</DataRecebimento><Protocolo>PR-77</Protocolo></EnviarLoteRpsResposta>"_s));
        const auto &r = static_cast<const TNFSeEmiteResponse &>(executar(c, Operacao::Lote));
        EXPECT_TRUE(r.Erros.isEmpty()) << linhasDasMensagens("Erro", r.Erros).toStdString();
        EXPECT_EQ(r.Protocolo, u"PR-77"_s);
        EXPECT_EQ(r.Data, QDateTime(QDate(2024, 3, 25), QTime(8, 5)));
    }
    {
        // A reception date in another form leaves the date unread, never
        // the batch: its protocol is what the shop queries it by.
        SCOPED_TRACE("lote com a data recebida noutra forma");
        CidadeDoMembro c(u"Fisco"_s, u"2.03"_s);
        c.responder(respostaFisco(u"recepcionarLoteRps"_s,
                                  u"<EnviarLoteRpsResposta"_s + ns
                                      + u"><NumeroLote>15</NumeroLote><DataRecebimento>2024-03-25T08:05:00"
                                        u"</DataRecebimento><Protocolo>PR-78</Protocolo></EnviarLoteRpsResposta>"_s));
        const auto &r = static_cast<const TNFSeEmiteResponse &>(executar(c, Operacao::Lote));
        EXPECT_TRUE(r.Erros.isEmpty()) << linhasDasMensagens("Erro", r.Erros).toStdString();
        EXPECT_EQ(r.Protocolo, u"PR-78"_s);
        EXPECT_FALSE(r.Data.isValid());
    }
}

// Tinus 1.02 sends the ABRASF 1.0 batch under the 2.0x namespace, as the
// system's documentation has it: with that namespace and the layout's "Id"
// undone, the batch cut out of the body the city received validates under
// the published 1.00 set.
TEST(MembrosABRASFv2, Tinus102SendsThe10BatchUnderThe20xNamespace)
{
    CidadeDoMembro c(u"Tinus"_s, u"1.02"_s);
    c.responder(lerArquivo(kDados + u"Tinus/envio-lote-102/resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, Operacao::Lote);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1) << resultado(r, c.nfse).toStdString();
    const QByteArray lote = vx::test::MensagemRecortada(pedidos.first().body, r.ArquivoEnvio);
    ASSERT_FALSE(lote.isEmpty());
    EXPECT_TRUE(lote.contains("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"")) << lote.toStdString();
    const QString desfeito =
        vx::test::ComIdMinusculo(vx::test::SemVersaoNoLote(vx::test::SemNamespaceDoV2(QString::fromUtf8(lote))));
    EXPECT_EQ(vx::test::ValidarComXmllint(desfeito.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd"))
                  .toStdString(),
              "")
        << desfeito.toStdString();
}

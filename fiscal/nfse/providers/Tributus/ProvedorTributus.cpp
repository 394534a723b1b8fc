#include "fiscal/nfse/providers/Tributus/ProvedorTributus.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QUrl>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

struct OperacaoTributus
{
    QString pedido, resposta;
    bool assinatura; // declares the XML-DSig namespace
};

OperacaoTributus operacaoTributus(const QString &operacao)
{
    static const QHash<QString, OperacaoTributus> tabela{
        {u"RecepcionarLoteRps"_s, {u"RecepcionarLoteRps"_s, u"EnviarLoteRpsResposta"_s, false}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s, false}},
        {u"GerarNfse"_s, {u"GerarNfse"_s, u"GerarNfseResposta"_s, false}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRps"_s, u"ConsultarLoteRpsResposta"_s, true}},
        {u"ConsultarNfsePorFaixa"_s, {u"ConsultarNfsePorFaixa"_s, u"ConsultarNfseFaixaResposta"_s, true}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfsePorRps"_s, u"ConsultarNfseRpsResposta"_s, true}},
        {u"ConsultarNfseServicoPrestado"_s, {u"ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoResposta"_s, true}},
        {u"ConsultarNfseServicoTomado"_s, {u"ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoResposta"_s, true}},
        {u"CancelarNfse"_s, {u"CancelarNfse"_s, u"CancelarNfseResposta"_s, true}},
        {u"SubstituirNfse"_s, {u"SubstituirNfse"_s, u"SubstituirNfseResposta"_s, true}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    return *it;
}

// The operation's URL carries the key: the post goes there, the rest is the
// city's SOAP wire.
class TransporteTributus : public TransporteSoapDaCidade
{
public:
    TransporteTributus(vx::dfe::TDFeSSL &ssl, Montar montar, Extrair extrair, QString chave)
        : TransporteSoapDaCidade(ssl, std::move(montar), std::move(extrair),
                                 {chave, QString::fromLatin1(QUrl::toPercentEncoding(chave))}),
          m_chave(std::move(chave))
    {
    }
    QString Enviar(const ChamadaNFSe &chamada) override
    {
        ChamadaNFSe c = chamada;
        c.URL = TVIVoNFSeProviderTributus204::URLComChave(chamada.URL, m_chave);
        return TransporteSoapDaCidade::Enviar(c);
    }

private:
    QString m_chave;
};

} // namespace

TVIVoNFSeProviderTributus204::TVIVoNFSeProviderTributus204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComCredencial(configuracoes, ssl, definicao)
{
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderTributus204::EnderecoDoServico()
{
    static const QString e = u"http://www.tributus.com.br"_s;
    return e;
}

QString TVIVoNFSeProviderTributus204::URLComChave(const QString &url, const QString &chave)
{
    return url + (url.contains(u'?') ? u"&tokenAuth="_s : u"?tokenAuth="_s)
           + QString::fromLatin1(QUrl::toPercentEncoding(chave.trimmed()));
}

QString TVIVoNFSeProviderTributus204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    // Not validated by the published schema: its identifiers are "id", in lower case.
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"GerarPrestadorLoteRps=1\nRequerChaveAutorizacao=1\n"_s;
    // The identifier attribute of the signed elements in lower case.
    return d.Texto().replace(u"Identificador=Id\n"_s, u"Identificador=id\n"_s);
}

void TVIVoNFSeProviderTributus204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderTributus204>(u"TVIVoNFSeProviderTributus204"_s);
}

bool TVIVoNFSeProviderTributus204::ExigirCredencial(TNFSeWebserviceResponse &r) const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderTributus204 *>(this)->Configuracoes();
    if (c.Geral().Emitente.WSChaveAutoriz().trimmed().isEmpty())
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada: o Tributus identifica o emitente por ela."_s);
    return r.Erros.isEmpty();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderTributus204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const QString chave = Configuracoes().Geral().Emitente.WSChaveAutoriz().trimmed();
    if (chave.isEmpty())
        throw EVIVoNFSeException(u"Emitente.WSChaveAutoriz não informada: o Tributus identifica o emitente por ela."_s);
    using T = TransporteSoapDaCidade;
    return std::make_unique<TransporteTributus>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            const OperacaoTributus o = operacaoTributus(c.Operacao);
            const QString el = u"api:"_s + o.pedido + u"Request"_s;
            DadosDoFio d;
            d.Mensagem = u"<"_s + el + u"><nfseCabecMsg>"_s + EmbalarMensagem(TPortador::CDATA, c.Cabecalho)
                         + u"</nfseCabecMsg><nfseDadosMsg>"_s + EmbalarMensagem(TPortador::CDATA, c.Mensagem)
                         + u"</nfseDadosMsg></"_s + el + u'>';
            d.Acao = EnderecoDoServico() + u"/nfse/api/"_s + o.pedido;
            d.NameSpaces = {u"xmlns:api=\""_s + EnderecoDoServico() + u"/nfse/api/\""_s};
            if (o.assinatura)
                d.NameSpaces << u"xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\""_s;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            const QString resposta = operacaoTributus(c.Operacao).resposta;
            const QString t = T::ConteudoPeloCaminho(corpo, {u"outputXML"_s});
            if (!t.contains(u'<' + resposta) && !t.contains(u':' + resposta))
                throw EVIVoNFSeException(u"Resposta sem o elemento %1 (outputXML/%1)."_s.arg(resposta));
            return t;
        },
        chave);
}

TNFSeW_Tributus204::TNFSeW_Tributus204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Tributus204::Configuracao();
}

void TNFSeW_Tributus204::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
    GerarIDRps = true;
}

} // namespace vx::nfse

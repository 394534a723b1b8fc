#include "fiscal/nfse/providers/comum/DpsPorSoap.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <utility>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The member's SOAP body, action and envelope over the common SOAP wire.
class TransporteDpsPorSoap : public ITransporteNFSe
{
public:
    TransporteDpsPorSoap(const TVIVoNFSeProviderDpsPorSoap &provedor, vx::dfe::TDFeSSL &ssl, QStringList nameSpaces,
                         QString acao)
        : m_provedor(provedor), m_fio(ssl, std::move(nameSpaces), QString(), {}), m_acao(std::move(acao))
    {
    }

    QString Enviar(const ChamadaNFSe &c) override
    {
        QString erro;
        ChamadaNFSe pedido = c;
        pedido.Mensagem = m_provedor.CorpoDoPedido(c.Mensagem, erro);
        if (pedido.Mensagem.isEmpty())
            throw EVIVoNFSeException(erro);
        pedido.SoapAction = m_acao;
        struct Copiar
        {
            TransporteDpsPorSoap &t;
            ~Copiar()
            {
                t.m_envio = t.m_fio.Envio();
                t.m_retorno = t.m_fio.Retorno();
            }
        } copiar{*this};
        return m_fio.Enviar(pedido);
    }

private:
    const TVIVoNFSeProviderDpsPorSoap &m_provedor;
    TransporteSoapProprio m_fio;
    QString m_acao;
};

QString texto(const TVIVoXmlNode *n, const QString &nome) { return TextoDoFilho(n, nome); }

} // namespace

TVIVoNFSeProviderDpsPorSoap::TVIVoNFSeProviderDpsPorSoap(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &d, const QString &identificador)
    : TVIVoNFSeProviderPadraoNacional(c, ssl, d.sections().isEmpty() ? Definicao(c, identificador) : d)
{
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ConsultaLote = false;
    ConfigGeral().Particularidades.AtendeReformaTributaria = true;
    // The systems check the DPS themselves (Betha's names its id "id", which
    // the national schema does not take).
    ConfigSchemas.Validar = false;
}

vx::IniFile TVIVoNFSeProviderDpsPorSoap::Definicao(TConfiguracoesNFSe &c, const QString &identificador)
{
    // The DPS is a national document: its layout version is the national
    // one the city runs (1.00), else the current 1.01, whatever version the
    // city's ABRASF layout has.
    const QString versao = VersaoNFSeToStr(VersaoDaDps(c.Geral().Versao));
    vx::IniFile ini = vx::IniFile::fromText(DefinicaoPadrao(versao));
    ini.setValue(u"Geral"_s, u"Identificador"_s, identificador);
    ini.setValue(u"Geral"_s, u"Servicos"_s, u"EnviarUnitario,EnviarLoteSincrono,EnviarLoteAssincrono"_s);
    // Every send mode issues through the one request the system has.
    for (const QString &secao : {u"Recepcionar"_s, u"RecepcionarSincrono"_s})
        for (const QString &chave : {u"xmlns"_s, u"InfElemento"_s, u"DocElemento"_s, u"Schema"_s})
            ini.setValue(secao, chave, ini.value(u"GerarNFSe"_s, chave));
    return ini;
}

TVersaoNFSe TVIVoNFSeProviderDpsPorSoap::VersaoDaDps(TVersaoNFSe versaoDaCidade)
{
    return versaoDaCidade == TVersaoNFSe::ve100 ? TVersaoNFSe::ve100 : TVersaoNFSe::ve101;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderDpsPorSoap::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderPadraoNacional::CriarEscritor(nfse);
    w->VersaoNFSe = VersaoDaDps(Configuracoes().Geral().Versao);
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDpsPorSoap::CriarTransporte()
{
    // One wire per call: the flag holds for this send only.
    const bool emitindo = std::exchange(m_emitindo, false);
    if (!emitindo)
        throw EVIVoNFSeException(u"Serviço não implementado para este provedor: a interface própria só emite DPS."_s);
    return std::make_unique<TransporteDpsPorSoap>(*this, Ssl(), NameSpacesDoEnvelope(), Acao());
}

void TVIVoNFSeProviderDpsPorSoap::PrepararEmitir(TNFSeEmiteResponse &r)
{
    m_emitindo = false;
    // The system takes no more DPS than its request carries, in every send
    // mode: the others would be reported as sent and never reach the city.
    r.MaxRps = MaximoDeDps(r);
    TVIVoNFSeProviderPadraoNacional::PrepararEmitir(r);
    m_emitindo = r.Erros.isEmpty();
}

void TVIVoNFSeProviderDpsPorSoap::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderPadraoNacional::ValidarSchema(r, mensagem);
    r.ArquivoEnvio.remove(u'\r');
    r.ArquivoEnvio.remove(u'\n');
    if (!m_emitindo || !r.Erros.isEmpty())
        return;
    // A request the body cannot be made of stops here, before the wire.
    QString erro;
    if (CorpoDoPedido(r.ArquivoEnvio, erro).isEmpty()) {
        r.Erro(u"X999"_s, erro);
        m_emitindo = false;
    }
}

void TVIVoNFSeProviderDpsPorSoap::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    r.ArquivoRetorno = AplicarLimpeza({u"base"_s, u"RemoverPrefixosNFSe"_s}, r.ArquivoRetorno);
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = LerRespostaXml(doc, r, [&](const TVIVoXmlNode &n) {
            ProcessarMensagemErros(&n, r, u"listaMensagens"_s, u"mensagem"_s);
        })) {
        if (const QString data = texto(raiz, u"dhRecebimento"_s); !data.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(data);
        r.Protocolo = texto(raiz, u"protocolo"_s);
        r.Situacao = texto(raiz, u"status"_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderDpsPorSoap::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                         const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    const auto itens = [&](const TVIVoXmlNode *l) {
        std::vector<const TVIVoXmlNode *> v;
        // A message item holds its own elements; a "mensagem" holding text
        // is the text of a list that is itself the one message.
        for (const TVIVoXmlNode *m : l->Childrens().FindAllAnyNs(mensagem))
            if (m->Childrens().Count() > 0 && m->Childrens().FindAnyNs(u"mensagem"_s))
                v.push_back(m);
        if (v.empty())
            v.push_back(l);
        return v;
    };
    if (const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(lista)) {
        for (const TVIVoXmlNode *m : itens(l)) {
            const QString codigo = texto(m, u"codigo"_s), descricao = texto(m, u"mensagem"_s);
            if (codigo.isEmpty() && descricao.isEmpty())
                continue;
            const QString correcao = texto(m, u"correcao"_s);
            if (descricao.isEmpty() && correcao.isEmpty())
                continue;
            (codigo.contains(u"L000"_s) ? r.Alertas : r.Erros).append({codigo, descricao, correcao});
        }
    }
    if (const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(u"ListaMensagemAlertaRetorno"_s))
        for (const TVIVoXmlNode *m : itens(l))
            if (const QString descricao = texto(m, u"mensagem"_s); !descricao.isEmpty())
                r.Alertas.append({texto(m, u"codigo"_s), descricao, texto(m, u"correcao"_s)});
}

} // namespace vx::nfse

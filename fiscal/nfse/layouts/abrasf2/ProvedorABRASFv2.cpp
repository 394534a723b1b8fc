#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

#include <QHash>

#include <functional>

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {
const QString kNsABRASFv2 = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

// The layout's messages: section, root element, the element signed by its
// id, and the web-service operation.
struct MensagemDoLeiaute
{
    const char16_t *secao, *doc, *inf;
};
const MensagemDoLeiaute kMensagensV2[] = {
    {u"XmlRps", u"Rps", u"InfDeclaracaoPrestacaoServico"},
    {u"Recepcionar", u"EnviarLoteRpsEnvio", u"LoteRps"},
    {u"RecepcionarSincrono", u"EnviarLoteRpsSincronoEnvio", u"LoteRps"},
    {u"GerarNFSe", u"GerarNfseEnvio", u""},
    {u"ConsultarNFSeRps", u"ConsultarNfseRpsEnvio", u""},
    {u"CancelarNFSe", u"Pedido", u"InfPedidoCancelamento"},
    {u"SubstituirNFSe", u"SubstituirNfseEnvio", u"SubstituicaoNfse"},
    {u"ConsultarLote", u"ConsultarLoteRpsEnvio", u""},
    {u"ConsultarNFSePorFaixa", u"ConsultarNfseFaixaEnvio", u""},
    {u"ConsultarNFSeServicoPrestado", u"ConsultarNfseServicoPrestadoEnvio", u""},
    {u"ConsultarNFSeServicoTomado", u"ConsultarNfseServicoTomadoEnvio", u""},
};

// The default declaration of a namespace, none for an empty one.
QString declaracao(const QString &ns)
{
    return ns.isEmpty() ? QString() : u" xmlns=\""_s + ns + u'"';
}

// An element with its text escaped.
QString simples(const QString &nome, const QString &valor)
{
    return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>';
}

// The services of the layout, each with the message that carries it and its
// name in a row's "Servicos" (a "-" before it takes it away).
using Servicos = TVIVoNFSeXServicosDispobilizados;
struct ServicoDoLeiaute
{
    bool Servicos::*oferecido;
    const char16_t *secao, *nome;
};
const ServicoDoLeiaute kServicosV2[] = {
    {&Servicos::EnviarLoteAssincrono, u"Recepcionar", u"EnviarLoteAssincrono"},
    {&Servicos::EnviarLoteSincrono, u"RecepcionarSincrono", u"EnviarLoteSincrono"},
    {&Servicos::EnviarUnitario, u"GerarNFSe", u"EnviarUnitario"},
    {&Servicos::ConsultarLote, u"ConsultarLote", u"ConsultarLote"},
    {&Servicos::ConsultarRps, u"ConsultarNFSeRps", u"ConsultarRps"},
    {&Servicos::ConsultarFaixaNfse, u"ConsultarNFSePorFaixa", u"ConsultarFaixaNfse"},
    {&Servicos::ConsultarServicoPrestado, u"ConsultarNFSeServicoPrestado", u"ConsultarServicoPrestado"},
    {&Servicos::ConsultarServicoTomado, u"ConsultarNFSeServicoTomado", u"ConsultarServicoTomado"},
    {&Servicos::CancelarNfse, u"CancelarNFSe", u"CancelarNfse"},
    {&Servicos::SubstituirNfse, u"SubstituirNFSe", u"SubstituirNfse"},
};
} // namespace

TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderProprio(linha, configuracoes, ssl, definicao)
{
    ConfigGeral().Layout = TLayout::loABRASF;
    // The layout's batch answered at once; a system without it falls back
    // once every setting is in (ConcluirConfiguracao).
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().ConsultaPorFaixa = true;
    // A definition that names no services has the layout's, as far as its
    // messages go (ConcluirConfiguracao); one that names them keeps its list.
    if (definicao.value(u"Geral"_s, u"Servicos"_s).trimmed().isEmpty())
        for (const ServicoDoLeiaute &sv : kServicosV2)
            ConfigGeral().ServicosDisponibilizados.*sv.oferecido = true;
    aplicarMembro();
}

bool TVIVoNFSeProviderABRASFv2::PodeEnviar(const QString &secao) const
{
    if (!ConfigMsgDados.Mensagem(secao))
        return false;
    // A row that names its operations reaches the city only through them.
    return !m_membro || m_membro->Operacoes.isEmpty() || m_membro->Operacao(secao);
}

void TVIVoNFSeProviderABRASFv2::ConcluirConfiguracao()
{
    // What the screen is told the system offers is exactly what goes out:
    // a service without its message or its row's operation is not offered,
    // one a row gives an operation to is, unless the row takes it away.
    Servicos &s = ConfigGeral().ServicosDisponibilizados;
    for (const ServicoDoLeiaute &sv : kServicosV2) {
        const QString secao = QString::fromUtf16(sv.secao);
        const bool tirado = m_membro && m_membro->Servicos.contains(u'-' + QString::fromUtf16(sv.nome));
        const bool daLinha = m_membro && m_membro->Operacao(secao);
        s.*sv.oferecido = PodeEnviar(secao) && !tirado && (s.*sv.oferecido || daLinha);
    }
    // The batch is queried after an asynchronous send only where the system
    // offers that query: elsewhere the query would be refused after a send
    // that went well.
    if (!s.ConsultarLote)
        ConfigGeral().ConsultaLote = false;
    TmodoEnvio &modo = ConfigGeral().ModoEnvio;
    if (modo == TmodoEnvio::meLoteSincrono && !s.EnviarLoteSincrono)
        modo = s.EnviarLoteAssincrono ? TmodoEnvio::meLoteAssincrono
               : s.EnviarUnitario     ? TmodoEnvio::meUnitario
                                      : modo;
}

void TVIVoNFSeProviderABRASFv2::ServicoSemMensagem(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    static const QHash<QString, QString> foraDoLeiaute{
        {u"ConsultarSituacao"_s, u"Consultar Situação"_s}, {u"ConsultarLinkNFSe"_s, u"Consultar Link NFSe"_s},
        {u"GerarToken"_s, u"Gerar Token"_s},               {u"EnviarEvento"_s, u"Enviar Evento"_s},
        {u"ConsultarEvento"_s, u"Consultar Evento"_s},     {u"ConsultarDFe"_s, u"Consultar DFe"_s},
        {u"ConsultarParam"_s, u"Consultar Parâmetro"_s},   {u"ConsultarSeqRps"_s, u"Consultar Sequencial RPS"_s},
        {u"ObterDANFSE"_s, u"Obter DANFSE"_s}};
    const auto nome = foraDoLeiaute.constFind(mensagem);
    if (nome == foraDoLeiaute.cend()) {
        TVIVoNFSeProviderProprio::ServicoSemMensagem(r, mensagem);
        return;
    }
    NaoImplementado(*nome);
}

QString TVIVoNFSeProviderABRASFv2::NameSpaceDaMensagem(const TDocElement *elemento) const
{
    return elemento && !elemento->xmlns.isEmpty() ? elemento->xmlns : kNsABRASFv2;
}

TVIVoNFSeProviderProprio::Espacos TVIVoNFSeProviderABRASFv2::espacosDaMensagem(const TDocElement *elemento) const
{
    TDocElement e = elemento ? *elemento : TDocElement();
    e.xmlns = NameSpaceDaMensagem(elemento);
    return espacos(e, e.xmlns);
}

bool TVIVoNFSeProviderABRASFv2::Oferecido(TNFSeWebserviceResponse &r, bool oferecido)
{
    if (!oferecido)
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
    return oferecido;
}

void TVIVoNFSeProviderABRASFv2::aplicarMembro()
{
    TConfiguracoesNFSe &cfg = Configuracoes();
    m_membro = TabelaDeMembrosABRASF::Padrao().Procurar(cfg.Geral().xProvedor(), VersaoNFSeToStr(cfg.Geral().Versao));
    if (!m_membro)
        return;
    // A city system served by its row: what the definition leaves out is the
    // layout's, in the ABRASF namespace, each message unsigned until the row
    // says otherwise; the tests validate the messages against the published
    // schemas, the program only where the row asks for it.
    for (const MensagemDoLeiaute &m : kMensagensV2) {
        const QString secao = QString::fromUtf16(m.secao);
        if (ConfigMsgDados.Mensagens.contains(secao))
            continue;
        TDocElement d;
        d.xmlns = kNsABRASFv2;
        d.DocElemento = QString::fromUtf16(m.doc);
        d.InfElemento = QString::fromUtf16(m.inf);
        d.Operacao = secao;
        ConfigMsgDados.Mensagens.insert(secao, d);
    }
    ConfigSchemas.Validar = false;
    TVIVoNFSeXServicosDispobilizados &s = ConfigGeral().ServicosDisponibilizados;
    s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps =
        s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.CancelarNfse =
            s.SubstituirNfse = true;
    m_membro->AplicarEm(*this, cfg.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao);
    FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = m_membro->FormatoData;
    for (auto it = m_membro->Operacoes.cbegin(); it != m_membro->Operacoes.cend(); ++it)
        ConfigMsgDados.Mensagens[it.key()].Operacao = it.key();
    if (ConfigMsgDados.DadosCabecalho.isEmpty())
        ConfigMsgDados.DadosCabecalho = GetDadosCabecalho();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderABRASFv2::CriarTransporte()
{
    if (!m_membro || m_membro->Operacoes.isEmpty())
        return TVIVoNFSeProviderProprio::CriarTransporte();
    return CriarTransporteDoMembro(*m_membro, Configuracoes(), SSL(), ConfigGeral().UseCertificateHTTP,
                                   ConfigTransporte.MimeType, soapActionDaCidade());
}

QString TVIVoNFSeProviderABRASFv2::soapActionDaCidade()
{
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return (producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).SoapAction.trimmed();
}

bool TVIVoNFSeProviderABRASFv2::ChecarLogin(TNFSeWebserviceResponse &r)
{
    if (!m_membro)
        return true;
    const TVIVoNFSeXAutenticacao &a = ConfigGeral().Autenticacao;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (a.RequerLogin && e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    if (a.RequerLogin && e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    if (a.RequerChaveAcesso && e.WSChaveAcesso().trimmed().isEmpty())
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    if (a.RequerChaveAutorizacao && e.WSChaveAutoriz().trimmed().isEmpty())
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
    // A row whose namespace and action are the city's SoapAction cannot
    // reach the city without it.
    bool usaSoapAction = false;
    for (const OperacaoDoMembro &op : m_membro->Operacoes)
        usaSoapAction = usaSoapAction || op.Acao.contains(u"{soapaction}"_s) || op.Elemento.contains(u"{soapaction}"_s)
                        || op.NameSpaces.join(u' ').contains(u"{soapaction}"_s);
    if (usaSoapAction && soapActionDaCidade().isEmpty()) {
        const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
        r.Erro(u"X146"_s, u"A cidade não informa %1SoapAction na tabela de cidades: o sistema %2 usa esse valor como "
                          u"namespace e ação do serviço."_s.arg(producao ? u"Pro"_s : u"Hom"_s, m_membro->Sistema));
    }
    return r.Erros.isEmpty();
}

void TVIVoNFSeProviderABRASFv2::PrepararEmitir(TNFSeEmiteResponse &r)
{
    const Servicos &s = ConfigGeral().ServicosDisponibilizados;
    const bool oferecido = r.ModoEnvio == TmodoEnvio::meLoteAssincrono ? s.EnviarLoteAssincrono
                           : r.ModoEnvio == TmodoEnvio::meLoteSincrono ? s.EnviarLoteSincrono
                           : r.ModoEnvio == TmodoEnvio::meUnitario     ? s.EnviarUnitario
                                                                       : true;
    if (Oferecido(r, oferecido) && ChecarLogin(r))
        TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderABRASFv2::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    if (Oferecido(r, ConfigGeral().ServicosDisponibilizados.SubstituirNfse) && ChecarLogin(r))
        TVIVoNFSeProviderProprio::PrepararSubstituiNFSe(r);
}

void TVIVoNFSeProviderABRASFv2::Registrar()
{
    FabricaDeProvedores::RegistrarFamilia(
        TFamiliaDoLeiaute::faABRASF2, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
            return std::make_unique<TVIVoNFSeProviderABRASFv2>(*c.Geral().Linha(), c, s, d);
        });
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderABRASFv2::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_ABRASFv2>(*this, nfse);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderABRASFv2::CriarEscritor(TNFSe &nfse)
{
    std::unique_ptr<TNFSeW_ABRASFv2> w = NovoEscritor(nfse);
    ConfigurarEscritor(*w);
    if (m_membro) {
        // The plain keys, then those a city parameter switches
        // ("Se.NaoDividir100.DivAliq100").
        QHash<QString, QString> simples, porParametro;
        for (auto it = m_membro->Escritor.cbegin(); it != m_membro->Escritor.cend(); ++it) {
            if (!it.key().startsWith(u"Se."_s))
                simples.insert(it.key(), it.value());
            else if (ConfigGeral().Params.TemParametro(it.key().section(u'.', 1, 1)))
                porParametro.insert(it.key().section(u'.', 2), it.value());
        }
        w->AplicarDeltas(simples);
        w->AplicarDeltas(porParametro);
    }
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderABRASFv2::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ABRASFv2>(*this, nfse);
    ConfigurarLeitor(*r);
    r->FormatoData = FpFormatoDataEmissao;
    return r;
}

QString TVIVoNFSeProviderABRASFv2::AssinarRps(const QString &xml) const
{
    return AssinarXml(xml, u"Rps"_s, u"InfDeclaracaoPrestacaoServico"_s, true);
}

QString TVIVoNFSeProviderABRASFv2::identificacaoDoLote(QString &alerta, const QString &t) const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderABRASFv2 *>(this)->Configuracoes();
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    const QString ident = u"<"_s + t + u"CpfCnpj>"_s + GetCpfCnpj(e.CNPJ, t, &alerta) + u"</"_s + t + u"CpfCnpj>"_s
                          + GetInscMunic(e.InscMun, t);
    return ConfigMsgDados.GerarPrestadorLoteRps ? u"<"_s + t + u"Prestador>"_s + ident + u"</"_s + t + u"Prestador>"_s
                                                : ident;
}

QString TVIVoNFSeProviderABRASFv2::lote(const QString &raiz, const TNFSeParamsResponse &p, const QString &numeroLote,
                                        int quantidade, const QString &identificacao) const
{
    // The message's own elements take its prefix; what the batch holds is
    // of the type schema and takes the type prefix.
    const QString &pr = p.Prefixo, &t = p.Prefixo2;
    return u"<"_s + pr + raiz + p.NameSpace + u"><"_s + pr + u"LoteRps"_s + p.NameSpace2 + p.IdAttr + p.Versao + u"><"_s
           + t + u"NumeroLote>"_s + vx::TextFold::digitsOnly(numeroLote) + u"</"_s + t + u"NumeroLote>"_s
           + identificacao + u"<"_s + t + u"QuantidadeRps>"_s + QString::number(quantidade) + u"</"_s + t
           + u"QuantidadeRps><"_s + t + u"ListaRps>"_s + p.Xml + u"</"_s + t + u"ListaRps></"_s + pr
           + u"LoteRps></"_s + pr + raiz + u'>';
}

QString TVIVoNFSeProviderABRASFv2::GerarLoteRps(const QString &numeroLote, const QStringList &rps) const
{
    QString alerta;
    const QString identificacao = identificacaoDoLote(alerta);
    if (!alerta.isEmpty())
        throw EVIVoNFSeException(alerta);
    TNFSeParamsResponse p;
    p.NameSpace = u" xmlns=\""_s + kNsABRASFv2 + u'"';
    p.IdAttr = GetIdLote(EscaparValor(numeroLote));
    p.Versao = u" versao=\""_s + ConfigWebServices.VersaoDados + u'"';
    for (const QString &r : rps)
        p.Xml += RemoverDeclaracaoXml(r);
    return lote(u"EnviarLoteRpsEnvio"_s, p, numeroLote, int(rps.size()), identificacao);
}

void TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const bool emLote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono
                        || r.ModoEnvio == TmodoEnvio::meTeste;
    QString raiz = params.TagEnvio;
    if (raiz.isEmpty())
        raiz = !emLote ? u"GerarNfseEnvio"_s
               : r.ModoEnvio == TmodoEnvio::meLoteSincrono ? u"EnviarLoteRpsSincronoEnvio"_s
                                                           : u"EnviarLoteRpsEnvio"_s;
    if (!emLote) {
        r.ArquivoEnvio = u"<"_s + params.Prefixo + raiz + params.NameSpace + u'>' + params.Xml + u"</"_s
                         + params.Prefixo + raiz + u'>';
        return;
    }
    QString alerta;
    const QString identificacao = identificacaoDoLote(alerta, params.Prefixo2);
    if (!alerta.isEmpty()) {
        // Sent as it is, the city would take the batch for another provider's.
        r.Erro(u"X113"_s, alerta);
        return;
    }
    TNFSeParamsResponse p = params;
    // The batch's version attribute is required by every 2.0x schema.
    if (p.Versao.isEmpty())
        p.Versao = u" versao=\""_s + ConfigWebServices.VersaoDados + u'"';
    r.ArquivoEnvio = lote(raiz, p, r.NumeroLote, NotasOuFalha().Count(), identificacao);
}

namespace {

std::vector<const TVIVoXmlNode *> todos(const TVIVoXmlNode *raiz)
{
    std::vector<const TVIVoXmlNode *> saida, pilha{raiz};
    while (!pilha.empty()) {
        const TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n)
            continue;
        saida.push_back(n);
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
    return saida;
}

QString textoDe(const TVIVoXmlNode *n, const QString &filho)
{
    const TVIVoXmlNode *t = n ? n->Childrens().FindAnyNs(filho) : nullptr;
    return t ? t->Content().trimmed() : QString();
}

bool dentroDe(const TVIVoXmlNode *n, const QString &nome)
{
    for (const TVIVoXmlNode *p = n->Parent(); p; p = p->Parent())
        if (p->LocalName() == nome)
            return true;
    return false;
}

} // namespace

const TVIVoXmlNode *TVIVoNFSeProviderABRASFv2::lerMensagens(vx::dfe::TVIVoXmlDocument &doc,
                                                             TNFSeWebserviceResponse &r) const
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = doc.Root();
    for (const TVIVoXmlNode *n : todos(raiz)) {
        if (n->LocalName() != u"MensagemRetorno"_s || dentroDe(n, u"CompNfse"_s))
            continue;
        const QString codigo = textoDe(n, u"Codigo"_s), mensagem = textoDe(n, u"Mensagem"_s),
                      correcao = textoDe(n, u"Correcao"_s);
        // A code holding "L000" is the layout's alert. A message with only a
        // code tells nothing and is dropped, but one that gives only its
        // correction is still the city refusing the request. An entry of
        // the alert list is an alert whatever its code, once it has a text;
        // a code the system's row names is its alert, with or without one.
        if (dentroDe(n, u"ListaMensagemAlertaRetorno"_s)) {
            if (!mensagem.isEmpty())
                r.Alertas.append({codigo, mensagem, correcao});
        } else if (m_membro && m_membro->CodigosDeAlerta.contains(codigo))
            r.Alertas.append({codigo, mensagem, correcao});
        else if (mensagem.isEmpty() && correcao.isEmpty())
            continue;
        else if (codigo.contains(u"L000"_s))
            r.Alertas.append({codigo, mensagem, correcao});
        else
            r.Erros.append({codigo, mensagem, correcao});
    }
    // A city system's own message items, for the systems that have them.
    const_cast<TVIVoNFSeProviderABRASFv2 *>(this)->ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s,
                                                                        u"MensagemRetorno"_s);
    return raiz;
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return;
    for (const TVIVoXmlNode *n : todos(raiz)) {
        if (dentroDe(n, u"CompNfse"_s))
            continue;
        const QString nome = n->LocalName();
        if (nome == u"Protocolo"_s)
            r.Protocolo = n->Content().trimmed();
        else if (nome == u"NumeroLote"_s)
            r.NumeroLote = n->Content().trimmed();
        else if (nome == u"DataRecebimento"_s) {
            // The batch's protocol and notes are what the send is about: a
            // reception date in a form the system was not known to use
            // leaves the date empty rather than the batch unread.
            try {
                r.Data = DataNoFormato(n->Content(), FpFormatoDataRecebimento);
            } catch (const std::exception &) {
                r.Data = {};
            }
        }
    }
    // Only a send answered at once returns its notes; the asynchronous
    // batch's come with its query, whatever its reply holds.
    const bool comNotas = r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario;
    if (comNotas) {
        anexarNotas(raiz);
        resumirNotasDoEnvio(raiz, r);
    }
    if (!r.Erros.isEmpty() || (comNotas && vx::dfe::FindInTreeAnyNs(raiz, u"CompNfse"_s)))
        return;
    // A reply with neither a note nor a message confirms nothing: taken as
    // a success, the notes would stay unsent with nothing to query them by.
    // A batch's protocol is what the shop asks by later; a synchronous or
    // unit send answered with its protocol alone is a city still at work
    // on it, and the note is asked for by its RPS.
    if (!r.Protocolo.isEmpty())
        return;
    if (r.ModoEnvio == TmodoEnvio::meLoteAssincrono)
        r.Erro(u"X216"_s, u"A resposta do envio não trouxe o número do protocolo."_s);
    else if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario) {
        if (!vx::dfe::FindInTreeAnyNs(raiz, u"ListaNfse"_s))
            r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        else
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    }
}

void TVIVoNFSeProviderABRASFv2::resumirNotasDoEnvio(const TVIVoXmlNode *raiz, TNFSeEmiteResponse &r)
{
    TNotasFiscais *lista = NotasFiscais();
    for (const TVIVoXmlNode *comp : todos(raiz)) {
        if (comp->LocalName() != u"CompNfse"_s || dentroDe(comp, u"CompNfse"_s))
            continue;
        const TVIVoXmlNode *nfse = comp->Childrens().FindAnyNs(u"Nfse"_s);
        const TVIVoXmlNode *inf = nfse ? nfse->Childrens().FindAnyNs(u"InfNfse"_s) : nullptr;
        if (!inf)
            continue;
        // One line per note the city issued: its number and code, and the
        // RPS it came from where the note names it.
        TNFSeResumoCollectionItem resumo;
        resumo.NumeroNota = textoDe(inf, u"Numero"_s);
        resumo.CodigoVerificacao = textoDe(inf, u"CodigoVerificacao"_s);
        const TVIVoXmlNode *bloco = inf->Childrens().FindAnyNs(u"DeclaracaoPrestacaoServico"_s);
        if (!bloco)
            bloco = inf->Childrens().FindAnyNs(u"Rps"_s);
        const TVIVoXmlNode *declaracao = bloco ? bloco->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
        const TVIVoXmlNode *rps = declaracao ? declaracao->Childrens().FindAnyNs(u"Rps"_s) : nullptr;
        const TVIVoXmlNode *id = rps ? rps->Childrens().FindAnyNs(u"IdentificacaoRps"_s) : nullptr;
        resumo.NumeroRps = textoDe(id, u"Numero"_s);
        resumo.SerieRps = textoDe(id, u"Serie"_s);
        r.NumeroNota = resumo.NumeroNota;
        r.CodigoVerificacao = resumo.CodigoVerificacao;
        // The issue date of the last note is the send's date; one in a form
        // the system was not known to use leaves the reception's.
        if (const QString emissao = textoDe(inf, u"DataEmissao"_s); !emissao.isEmpty()) {
            try {
                r.Data = DataNoFormato(emissao, FpFormatoDataEmissao);
            } catch (const std::exception &) {
            }
        }
        if (lista) {
            const TNotaFiscal *nota = resumo.NumeroRps.isEmpty() ? nullptr : lista->FindByRps(resumo.NumeroRps);
            if (!nota && !resumo.NumeroNota.isEmpty())
                nota = lista->FindByNFSe(resumo.NumeroNota);
            if (nota)
                resumo.NomeArq = nota->NomeArq;
        }
        r.Resumos.append(resumo);
    }
}

void TVIVoNFSeProviderABRASFv2::lerCancelamento(const TVIVoXmlNode *comp, TNFSeWebserviceResponse &r) const
{
    const TVIVoXmlNode *canc = comp->Childrens().FindAnyNs(u"NfseCancelamento"_s);
    if (!canc)
        return;
    const TVIVoXmlNode *conf = canc->Childrens().FindAnyNs(u"Confirmacao"_s);
    if (!conf)
        conf = canc->Childrens().FindAnyNs(u"ConfirmacaoCancelamento"_s);
    const QString dataHora = textoDe(conf, u"DataHora"_s);
    r.DataCanc = dataHora.isEmpty() ? QDateTime() : DataNoFormato(dataHora, FpFormatoDataHora);
    r.SucessoCanc = r.DataCanc.isValid();
    r.DescSituacao = r.SucessoCanc ? u"Nota Cancelada"_s : QString();
}

void TVIVoNFSeProviderABRASFv2::anexarNotas(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse *situacao)
{
    std::vector<const TVIVoXmlNode *> notas;
    for (const TVIVoXmlNode *n : todos(raiz))
        if (n->LocalName() == u"CompNfse"_s && !dentroDe(n, u"CompNfse"_s))
            notas.push_back(n);
    anexarNotas(notas, situacao);
}

bool TVIVoNFSeProviderABRASFv2::anexarNotas(const std::vector<const TVIVoXmlNode *> &notas,
                                            TNFSeWebserviceResponse *situacao)
{
    TNotasFiscais *lista = NotasFiscais();
    for (const TVIVoXmlNode *comp : notas) {
        // Cancellation first: a note both cancelled and replaced is a
        // replaced one.
        if (situacao) {
            lerCancelamento(comp, *situacao);
            LerNfseSubstituidora(comp, *situacao);
        }
        const QString xml = comp->OuterXml();
        TNFSe lida;
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        // A query's "CompNfse" without a note the reader can take (no
        // "Nfse" with its "InfNfse") returned nothing: attached, it would
        // stand in the list as an issued note with no number.
        const bool lidaOk = LerXML(xml, lida, tipo, tratado);
        if (situacao && (!lidaOk || tipo != TtpXML::txmlNFSe)) {
            situacao->Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return false;
        }
        TNotaFiscal *nota = nullptr;
        if (lista) {
            nota = lida.IdentificacaoRps.Numero.isEmpty() ? nullptr : lista->FindByRps(lida.IdentificacaoRps.Numero);
            if (!nota && !lida.Numero.isEmpty())
                nota = lista->FindByNFSe(lida.Numero);
        }
        TNotaFiscal &carregada = CarregarXmlNfse(nota, xml);
        SalvarXmlNfse(carregada);
        if (situacao)
            responderPelaNota(comp, lida, carregada, *situacao);
    }
    return true;
}

void TVIVoNFSeProviderABRASFv2::responderPelaNota(const TVIVoXmlNode *comp, const TNFSe &lida,
                                                  const TNotaFiscal &nota, TNFSeWebserviceResponse &r) const
{
    // The query by RPS answers with the note's number, code and date and the
    // RPS's status; the other queries with the note, its RPS and its link,
    // and one summary line per note. After a list the last note's remain.
    r.NumeroNota = lida.Numero;
    if (auto *porRps = dynamic_cast<TNFSeConsultaNFSeporRpsResponse *>(&r)) {
        porRps->CodigoVerificacao = lida.CodigoVerificacao;
        porRps->Data = lida.DataEmissao;
        const TVIVoXmlNode *nfse = comp->Childrens().FindAnyNs(u"Nfse"_s);
        const TVIVoXmlNode *inf = nfse ? nfse->Childrens().FindAnyNs(u"InfNfse"_s) : nullptr;
        const TVIVoXmlNode *bloco = inf ? inf->Childrens().FindAnyNs(u"DeclaracaoPrestacaoServico"_s) : nullptr;
        if (!bloco && inf)
            bloco = inf->Childrens().FindAnyNs(u"Rps"_s);
        const TVIVoXmlNode *declaracao = bloco ? bloco->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
        if (const TVIVoXmlNode *rps = declaracao ? declaracao->Childrens().FindAnyNs(u"Rps"_s) : nullptr)
            porRps->Status = textoDe(rps, u"Status"_s).toInt();
        return;
    }
    if (auto *lote = dynamic_cast<TNFSeConsultaLoteRpsResponse *>(&r))
        lote->CodigoVerificacao = lida.CodigoVerificacao;
    else
        r.CodigoVerificacao = lida.CodigoVerificacao;
    r.NumeroRps = lida.IdentificacaoRps.Numero;
    r.SerieRps = lida.IdentificacaoRps.Serie;
    r.Link = nota.NFSe().Link;
    TNFSeResumoCollectionItem resumo;
    resumo.NumeroNota = lida.Numero;
    resumo.Data = lida.DataEmissao;
    resumo.CodigoVerificacao = lida.CodigoVerificacao;
    resumo.NumeroRps = lida.IdentificacaoRps.Numero;
    resumo.SerieRps = lida.IdentificacaoRps.Serie;
    resumo.NomeArq = nota.NomeArq;
    resumo.Link = nota.NFSe().Link;
    r.Resumos.append(resumo);
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.ConsultarRps) || !ChecarLogin(r))
        return;
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    const TDocElement *elemento = ConfigMsgDados.Mensagem(u"ConsultarNFSeRps"_s);
    const Espacos esp = espacosDaMensagem(elemento);
    const QString &p = esp.prefixo, &t = esp.prefixoRps;
    QString alerta;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const QString cpfCnpj = GetCpfCnpj(e.CNPJ, t, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return;
    }
    const QString raiz = elemento && !elemento->DocElemento.isEmpty() ? elemento->DocElemento : u"ConsultarNfseRpsEnvio"_s;
    r.ArquivoEnvio = u'<' + p + raiz + esp.nameSpace + u"><"_s + p + u"IdentificacaoRps>"_s
                     + simples(t + u"Numero"_s, r.NumeroRps) + simples(t + u"Serie"_s, r.SerieRps)
                     + simples(t + u"Tipo"_s, r.TipoRps) + u"</"_s + p + u"IdentificacaoRps><"_s + p + u"Prestador><"_s + t
                     + u"CpfCnpj>"_s + cpfCnpj + u"</"_s + t + u"CpfCnpj>"_s + GetInscMunic(e.InscMun, t) + u"</"_s + p
                     + u"Prestador></"_s + p + raiz + u'>';
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return;
    // A quiet reply without the RPS's note found nothing: read as a success,
    // the RPS would look issued with no note to show for it.
    if (r.Erros.isEmpty() && !vx::dfe::FindInTreeAnyNs(raiz, u"CompNfse"_s)) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    anexarNotas(raiz, &r);
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.ConsultarLote))
        return;
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    ConsultaDoLeiaute(r, u"ConsultarLote"_s, true, u"ConsultarLoteRpsEnvio"_s, u"Prestador"_s, [&](const Espacos &e) {
        const QString &p = e.prefixo;
        const QString lote = r.NumeroLote.trimmed();
        return simples(p + u"Protocolo"_s, r.Protocolo.trimmed())
               + (ConfigMsgDados.UsarNumLoteConsLote && !lote.isEmpty() ? simples(p + u"NumeroLote"_s, lote) : QString());
    }, 0);
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // "Processed with errors" until the reply says otherwise: a reply that
    // cannot be read is no batch done.
    r.Situacao = u"3"_s;
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return;
    r.Situacao.clear();
    for (const QString &nome : {u"Situacao"_s, u"SituacaoLoteRps"_s}) {
        for (const TVIVoXmlNode *n : todos(raiz))
            if (n->LocalName() == nome && !dentroDe(n, u"CompNfse"_s)) {
                r.Situacao = n->Content().trimmed();
                break;
            }
        if (!r.Situacao.isEmpty())
            break;
    }
    // A reply that says the batch is done, done with errors it does not
    // name, or says nothing, and holds no note returned none: read as a
    // success, the notes would stay unissued with nothing to tell why. A
    // batch not yet received or processed is the city still at work, asked
    // again later; one refused with the city's own messages says so itself.
    const bool emAndamento = r.Situacao == u"1"_s || r.Situacao == u"2"_s;
    if (r.Erros.isEmpty() && !emAndamento) {
        const TVIVoXmlNode *lista = vx::dfe::FindInTreeAnyNs(raiz, u"ListaNfse"_s);
        if (!lista)
            r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        else if (!vx::dfe::FindInTreeAnyNs(lista, u"CompNfse"_s))
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    }
    // The batch situations of the layout (1 to 4).
    static const QHash<QString, QString> descricoes{{u"1"_s, u"Lote Não Recebido"_s},
                                                    {u"2"_s, u"Lote Não Processado"_s},
                                                    {u"3"_s, u"Lote Processado com Erro"_s},
                                                    {u"4"_s, u"Lote Processado com Sucesso"_s}};
    r.DescSituacao = descricoes.value(r.Situacao);
    anexarNotas(raiz, &r);
}

void TVIVoNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r,
                                                           const TNFSeParamsResponse &params)
{
    const QString raiz = params.TagEnvio.isEmpty() ? u"SubstituirNfseEnvio"_s : params.TagEnvio;
    const QString &p = params.Prefixo;
    r.ArquivoEnvio = u"<"_s + p + raiz + params.NameSpace + u"><"_s + p + u"SubstituicaoNfse"_s + params.IdAttr
                     + u'>' + r.PedCanc + params.Xml + u"</"_s + p + u"SubstituicaoNfse></"_s + p + raiz + u'>';
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return;
    anexarNotas(raiz);
    if (!r.Erros.isEmpty())
        return;
    // A reply without the substitution's notes replaced nothing, however
    // quiet it is.
    const TVIVoXmlNode *ret = vx::dfe::FindInTreeAnyNs(raiz, u"RetSubstituicao"_s);
    if (!ret) {
        r.Erro(u"X205"_s, u"Retorno da Substituição não encontrado."_s);
        return;
    }
    const TVIVoXmlNode *substituida = vx::dfe::FindInTreeAnyNs(ret, u"NfseSubstituida"_s);
    if (!substituida) {
        r.Erro(u"X206"_s, u"Nfse Substituida não encontrada."_s);
        return;
    }
    const auto numeroDoGrupo = [&r](const TVIVoXmlNode *grupo) {
        const TVIVoXmlNode *comp = vx::dfe::FindInTreeAnyNs(grupo, u"CompNfse"_s);
        if (!comp) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return QString();
        }
        const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(comp, u"InfNfse"_s);
        const TVIVoXmlNode *numero = inf ? inf->Childrens().FindAnyNs(u"Numero"_s) : nullptr;
        return numero ? numero->Content().trimmed() : QString();
    };
    r.NumNotaSubstituida = numeroDoGrupo(substituida);
    const TVIVoXmlNode *comp = vx::dfe::FindInTreeAnyNs(substituida, u"CompNfse"_s);
    if (!comp)
        return;
    if (const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(comp, u"InfNfse"_s)) {
        r.CodigoVerificacao = textoDe(inf, u"CodigoVerificacao"_s);
        if (const QString emissao = textoDe(inf, u"DataEmissao"_s); !emissao.isEmpty()) {
            try {
                r.Data = DataNoFormato(emissao, FpFormatoDataEmissao);
            } catch (const std::exception &) {
            }
        }
    }
    if (const TVIVoXmlNode *substituidora = vx::dfe::FindInTreeAnyNs(ret, u"NfseSubstituidora"_s))
        r.NumNotaSubstituidora = numeroDoGrupo(substituidora);
    else
        r.Erro(u"X207"_s, u"Nfse Substituidora não encontrada."_s);
}

void TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.CancelarNfse) || !ChecarLogin(r))
        return;
    if (!CancelamentoIdentificado(r))
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    const TConfigGeral &g = ConfigGeral();
    const auto x = [](const QString &v) { return EscaparValor(v.trimmed()); };
    const TDocElement *elemento = ConfigMsgDados.Mensagem(u"CancelarNFSe"_s);
    const Espacos esp = espacosDaMensagem(elemento);
    const QString &p = esp.prefixo, &t = esp.prefixoRps;
    // The request signed on its own carries the message's namespace, as the
    // root declares it, so it reads the same wherever it is taken.
    const QString nsMensagem = NameSpaceDaMensagem(elemento);
    const QString nameSpace2 = nsMensagem.isEmpty()           ? QString()
                               : ConfigMsgDados.Prefixo.isEmpty() ? declaracao(nsMensagem)
                                                                  : u" xmlns:"_s + ConfigMsgDados.Prefixo + u"=\""_s
                                                                        + nsMensagem + u'"';
    QString serie, motivo, codigo;
    if (g.CancPreencherSerieNfse) {
        if (c.SerieNFSe.trimmed().isEmpty()) {
            r.Erro(u"X112"_s, u"Série da NFSe não informada."_s);
            return;
        }
        serie = simples(t + u"Serie"_s, c.SerieNFSe.trimmed());
    }
    if (g.CancPreencherMotivo) {
        if (c.MotCancelamento.trimmed().isEmpty()) {
            r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
            return;
        }
        motivo = simples(p + u"MotivoCancelamento"_s, c.MotCancelamento.trimmed());
    }
    if (g.CancPreencherCodVerificacao) {
        if (c.CodVerificacao.trimmed().isEmpty()) {
            r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
            return;
        }
        codigo = simples(p + u"CodigoVerificacao"_s, c.CodVerificacao.trimmed());
    }
    TConfiguracoesNFSe &cfg = Configuracoes();
    const TEmitenteConfNFSe &e = cfg.Geral().Emitente;
    QString alerta;
    const QString cpfCnpj = GetCpfCnpj(e.CNPJ, t, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return;
    }
    // A note of no city is no IBGE code the city takes ("0" breaks the
    // layout's seven digits): the cancellation names the shop's own city.
    const int municipio = c.CodMunicipio != 0 ? c.CodMunicipio : cfg.Geral().CodigoMunicipio();
    const QString numero = x(c.NumeroNFSe);
    r.ArquivoEnvio = u'<' + p + u"CancelarNfseEnvio"_s + esp.nameSpace + u"><"_s + t + u"Pedido><"_s + t
                     + u"InfPedidoCancelamento"_s
                     + GetIdCancelamento(vx::TextFold::digitsOnly(e.CNPJ), vx::TextFold::digitsOnly(e.InscMun), numero)
                     + nameSpace2 + u"><"_s + t + u"IdentificacaoNfse>"_s + simples(t + u"Numero"_s, c.NumeroNFSe.trimmed())
                     + serie + u'<' + t + u"CpfCnpj>"_s + cpfCnpj + u"</"_s + t + u"CpfCnpj>"_s + GetInscMunic(e.InscMun, t)
                     + simples(t + u"CodigoMunicipio"_s, QString::number(municipio)) + codigo + u"</"_s + t
                     + u"IdentificacaoNfse>"_s + simples(t + u"CodigoCancelamento"_s, c.CodCancelamento.trimmed())
                     + motivo + u"</"_s + t + u"InfPedidoCancelamento></"_s + t + u"Pedido></"_s + p
                     + u"CancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const bool confirmado = LerRetornoDoCancelamento(r);
    // A refusal tells its reason in the city's own messages, which stay the
    // whole report. A reply without them and without the cancellation's
    // result, its note or its confirmation cancelled nothing: taken as a
    // success, the note would be void here and valid at the city. Each
    // missing level is named.
    if (!r.Erros.isEmpty() || r.ArquivoRetorno.trimmed().isEmpty())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        return; // already told by the reading above
    }
    const TVIVoXmlNode *ret = vx::dfe::FindInTreeAnyNs(doc.Root(), u"RetCancelamento"_s);
    if (!ret)
        ret = vx::dfe::FindInTreeAnyNs(doc.Root(), u"RetornoCancelamento"_s);
    const TVIVoXmlNode *canc = ret ? vx::dfe::FindInTreeAnyNs(ret, u"NfseCancelamento"_s) : nullptr;
    if (!ret)
        r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
    else if (!canc)
        r.Erro(u"X210"_s, u"Nfse do Cancelamento não encontrada."_s);
    else if (!confirmado)
        r.Erro(u"X204"_s, u"Confirmação do Cancelamento não encontrada."_s);
}

bool TVIVoNFSeProviderABRASFv2::LerRetornoDoCancelamento(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return false;
    // Some cities name the confirmation "ConfirmacaoCancelamento"; dated,
    // it is the cancellation done.
    bool confirmado = false;
    for (const TVIVoXmlNode *n : todos(raiz))
        if (n->LocalName() == u"Confirmacao"_s || n->LocalName() == u"ConfirmacaoCancelamento"_s) {
            confirmado = true;
            const QString dataHora = textoDe(n, u"DataHora"_s);
            if (!dataHora.isEmpty()) {
                r.RetCancelamento.DataHora = DataNoFormato(dataHora, FpFormatoDataHora);
                r.RetCancelamento.Sucesso = u"Sim"_s;
                r.RetCancelamento.Situacao = u"Cancelado"_s;
            }
            lerPedidoConfirmado(n, r.RetCancelamento.Pedido);
        }
    if (!r.Erros.isEmpty()) {
        r.RetCancelamento.Sucesso.clear();
        r.RetCancelamento.Situacao.clear();
    } else if (r.RetCancelamento.DataHora.isValid()) {
        // The shop keeps the proof: its request with the city's date.
        r.PathNome = SalvarCancelamentoConfirmado(r, u"DataHora"_s, QString());
    }
    return confirmado;
}

void TVIVoNFSeProviderABRASFv2::lerPedidoConfirmado(const TVIVoXmlNode *confirmacao, TPedidoCancelamento &pedido) const
{
    // The request the city confirms: under "Pedido" or "PedidoCancelamento",
    // or straight in the confirmation.
    const TVIVoXmlNode *base = confirmacao->Childrens().FindAnyNs(u"Pedido"_s);
    if (!base)
        base = confirmacao->Childrens().FindAnyNs(u"PedidoCancelamento"_s);
    if (!base)
        base = confirmacao;
    const TVIVoXmlNode *inf = base->Childrens().FindAnyNs(u"InfPedidoCancelamento"_s);
    if (!inf)
        return;
    const QString atributo = ConfigAssinar.IncluirURI ? ConfigGeral().Identificador : u"ID"_s;
    pedido.InfID.ID = atributo.isEmpty() ? QString() : inf->Attribute(atributo).trimmed();
    pedido.CodigoCancelamento = textoDe(inf, u"CodigoCancelamento"_s);
    const TVIVoXmlNode *id = inf->Childrens().FindAnyNs(u"IdentificacaoNfse"_s);
    if (!id)
        return;
    TIdentificacaoNfse &nfse = pedido.IdentificacaoNfse;
    nfse.Numero = textoDe(id, u"Numero"_s);
    if (const TVIVoXmlNode *doc = id->Childrens().FindAnyNs(u"CpfCnpj"_s)) {
        nfse.Cnpj = textoDe(doc, u"Cnpj"_s);
        if (nfse.Cnpj.isEmpty())
            nfse.Cnpj = textoDe(doc, u"Cpf"_s);
    } else {
        nfse.Cnpj = textoDe(id, u"Cnpj"_s);
    }
    nfse.InscricaoMunicipal = textoDe(id, u"InscricaoMunicipal"_s);
    nfse.CodigoMunicipio = textoDe(id, u"CodigoMunicipio"_s);
}

void TVIVoNFSeProviderABRASFv2::LerNotasDaResposta(TNFSeWebserviceResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerMensagens(doc, r))
        anexarNotas(raiz);
}

QString TVIVoNFSeProviderABRASFv2::IdentificacaoDoEmitente(TNFSeWebserviceResponse &r)
{
    QString alerta;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const QString cpfCnpj = GetCpfCnpj(e.CNPJ, {}, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return {};
    }
    return u"<CpfCnpj>"_s + cpfCnpj + u"</CpfCnpj>"_s + GetInscMunic(e.InscMun, {});
}

// ---------------------------------------------------------------- the note queries

void TVIVoNFSeProviderABRASFv2::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderProprio::DefinirMetodoDaConsultaNFSe(r);
    // The layout has no query by number: a note's number is a range of one,
    // unless the system names a query of its own.
    if (r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorNumero && !ConfigMsgDados.Mensagem(u"ConsultarNFSe"_s))
        r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    DefinirMetodoDaConsultaNFSe(r);
    if (r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorNumero && r.Metodo == TMetodo::tmConsultarNFSePorFaixa) {
        PrepararConsultaNFSeporFaixa(r);
        return;
    }
    TVIVoNFSeProviderProprio::PrepararConsultaNFSe(r);
}


QString TVIVoNFSeProviderABRASFv2::ParteDaConsulta(const QString &grupo, const QString &cpfCnpj, const QString &im,
                                                   const Espacos &e)
{
    const QString doc = GetCpfCnpj(cpfCnpj, e.prefixoRps);
    if (doc.isEmpty())
        return {};
    const QString &p = e.prefixo, &t = e.prefixoRps;
    return u'<' + p + grupo + u"><"_s + t + u"CpfCnpj>"_s + doc + u"</"_s + t + u"CpfCnpj>"_s
           + GetInscMunic(EscaparValor(im.trimmed()), e.prefixoRps) + u"</"_s + p + grupo + u'>';
}

bool TVIVoNFSeProviderABRASFv2::ConsultaDoLeiaute(TNFSeWebserviceResponse &r, const QString &secao, bool oferecido,
                                                  const QString &raizPadrao, const QString &grupoDoEmitente,
                                                  const std::function<QString(const Espacos &)> &filtro, int pagina)
{
    if (!Oferecido(r, oferecido) || !ChecarLogin(r))
        return false;
    const TDocElement *d = ConfigMsgDados.Mensagem(secao);
    TDocElement e = d ? *d : TDocElement();
    e.xmlns = NameSpaceDaMensagem(d);
    const Espacos esp = espacos(e, e.xmlns);
    QString alerta;
    const TEmitenteConfNFSe &em = Configuracoes().Geral().Emitente;
    const QString cpfCnpj = GetCpfCnpj(em.CNPJ, esp.prefixoRps, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return false;
    }
    const QString &p = esp.prefixo, &t = esp.prefixoRps;
    const QString raiz = e.DocElemento.isEmpty() ? raizPadrao : e.DocElemento;
    r.ArquivoEnvio = u'<' + p + raiz + esp.nameSpace + u"><"_s + p + grupoDoEmitente + u"><"_s + t + u"CpfCnpj>"_s
                     + cpfCnpj + u"</"_s + t + u"CpfCnpj>"_s + GetInscMunic(EscaparValor(em.InscMun.trimmed()), t)
                     + u"</"_s + p + grupoDoEmitente + u'>' + filtro(esp)
                     + (pagina > 0 ? u'<' + p + u"Pagina>"_s + QString::number(pagina) + u"</"_s + p + u"Pagina>"_s
                                   : QString())
                     + u"</"_s + p + raiz + u'>';
    return true;
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    const QString inicial = vx::TextFold::digitsOnly(i.NumeroIniNFSe);
    QString final_ = vx::TextFold::digitsOnly(i.NumeroFinNFSe);
    // A range without its end is the one note, written twice where the
    // city asks for both ends.
    if (final_.isEmpty() && ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
        final_ = inicial;
    const bool comFinal = !final_.isEmpty() && (final_ != inicial || ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal);
    ConsultaDoLeiaute(r, u"ConsultarNFSePorFaixa"_s, ConfigGeral().ServicosDisponibilizados.ConsultarFaixaNfse,
                      u"ConsultarNfseFaixaEnvio"_s, u"Prestador"_s, [&](const Espacos &e) {
                          const QString &p = e.prefixo, &t = e.prefixoRps;
                          return u'<' + p + u"Faixa>"_s + simples(t + u"NumeroNfseInicial"_s, inicial)
                                 + (comFinal ? simples(t + u"NumeroNfseFinal"_s, final_) : QString()) + u"</"_s + p
                                 + u"Faixa>"_s;
                      },
                      qMax(1, i.Pagina));
}

QString TVIVoNFSeProviderABRASFv2::NumeroEPeriodo(const TInfConsultaNFSe &i, const Espacos &e)
{
    const QString &p = e.prefixo;
    const QString numero = vx::TextFold::digitsOnly(i.NumeroIniNFSe);
    QString saida = numero.isEmpty() ? QString() : simples(p + u"NumeroNfse"_s, numero);
    if (i.DataInicial.isValid() && i.DataFinal.isValid()) {
        const QString grupo = p + (i.tpPeriodo == TtpPeriodo::tpCompetencia ? u"PeriodoCompetencia"_s : u"PeriodoEmissao"_s);
        saida += u'<' + grupo + u'>' + simples(p + u"DataInicial"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s))
                 + simples(p + u"DataFinal"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s)) + u"</"_s + grupo + u'>';
    }
    return saida;
}

bool TVIVoNFSeProviderABRASFv2::PeriodoDaConsulta(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    const bool inicio = i.DataInicial.isValid(), fim = i.DataFinal.isValid();
    if (inicio != fim) {
        r.Erro(inicio ? u"X116"_s : u"X115"_s, inicio ? u"Data Final não informada."_s : u"Data Inicial não informada."_s);
        return false;
    }
    if (!inicio && vx::TextFold::digitsOnly(i.NumeroIniNFSe).isEmpty()) {
        r.Erro(u"X115"_s, u"Data Inicial não informada: informe o período ou o número da NFS-e."_s);
        return false;
    }
    return true;
}

bool TVIVoNFSeProviderABRASFv2::ConteudoDaConsultaDePrestados(TNFSeConsultaNFSeResponse &r,
                                                              const std::function<QString()> &prestador, QString &saida)
{
    if (!PeriodoDaConsulta(r))
        return false;
    const QString p = prestador();
    if (p.isEmpty())
        return false;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    saida = u"<Prestador>"_s + p + u"</Prestador>"_s + NumeroEPeriodo(i) + ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador)
            + ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter);
    return true;
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.ConsultarServicoPrestado) || !PeriodoDaConsulta(r))
        return;
    ConsultaDoLeiaute(r, u"ConsultarNFSeServicoPrestado"_s, ConfigGeral().ServicosDisponibilizados.ConsultarServicoPrestado,
                      u"ConsultarNfseServicoPrestadoEnvio"_s, u"Prestador"_s, [&](const Espacos &e) {
                          return NumeroEPeriodo(i, e) + ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador, e)
                                 + ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter, e);
                      },
                      qMax(1, i.Pagina));
}

void TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.ConsultarServicoTomado) || !PeriodoDaConsulta(r))
        return;
    ConsultaDoLeiaute(r, u"ConsultarNFSeServicoTomado"_s, ConfigGeral().ServicosDisponibilizados.ConsultarServicoTomado,
                      u"ConsultarNfseServicoTomadoEnvio"_s, u"Consulente"_s, [&](const Espacos &e) {
                          return NumeroEPeriodo(i, e) + ParteDaConsulta(u"Prestador"_s, i.CNPJPrestador, i.IMPrestador, e)
                                 + ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador, e)
                                 + ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter, e);
                      },
                      qMax(1, i.Pagina));
}

void TVIVoNFSeProviderABRASFv2::LerNotasDaConsulta(TNFSeConsultaNFSeResponse &r, bool listaObrigatoria)
{
    // The notes the city returns are the list: none of the earlier ones stays.
    if (TNotasFiscais *lista = NotasFiscais())
        lista->Clear();
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerMensagens(doc, r);
    if (!raiz)
        return;
    // The list is the reply's own child (deeper only in a system that wraps
    // the layout's reply in an element of its own, as AEG's
    // "DocumentElement") and the notes are the list's children (the
    // root's, for a services-taken reply without a list): a "CompNfse"
    // deeper down belongs to something else the city tells.
    const TVIVoXmlNode *lista = raiz->Childrens().FindAnyNs(u"ListaNfse"_s);
    if (!lista)
        lista = vx::dfe::FindInTreeAnyNs(raiz, u"ListaNfse"_s);
    if (listaObrigatoria && !lista) {
        r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
        return;
    }
    std::vector<const TVIVoXmlNode *> notas;
    const TVIVoXmlNode *pai = lista ? lista : raiz;
    for (int i = 0; i < pai->Childrens().Count(); ++i)
        if (const TVIVoXmlNode *n = pai->Childrens().Items(i); n->LocalName() == u"CompNfse"_s)
            notas.push_back(n);
    if (notas.empty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    anexarNotas(notas, &r);
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaConsulta(r, true);
}
void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaConsulta(r, true);
}
void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaConsulta(r, true);
}
void TVIVoNFSeProviderABRASFv2::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaConsulta(r, false);
}

} // namespace vx::nfse

#include "fiscal/nfse/providers/EloTech/ProvedorEloTech.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/ConfirmacaoDoCancelamento.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

const QString kNsEloTech = u"http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd"_s;

QString x(const QString &t) { return t.trimmed().toHtmlEscaped(); }

const TVIVoXmlNode *filho(const TVIVoXmlNode *n, const QString &nome)
{
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

QString textoDe(const TVIVoXmlNode *n, const QString &nome)
{
    const TVIVoXmlNode *f = filho(n, nome);
    return f ? f->Content().trimmed() : QString();
}

} // namespace

TVIVoNFSeProviderEloTech203::TVIVoNFSeProviderEloTech203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    TConfigGeral &g = ConfigGeral();
    g.UseCertificateHTTP = false;
    g.Identificador.clear();
    g.CancPreencherCodVerificacao = true;
    g.DetalharServico = true;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.Particularidades.PermiteMaisDeUmServico = true;
    g.ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

QString TVIVoNFSeProviderEloTech203::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderEloTech203"));
}

void TVIVoNFSeProviderEloTech203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderEloTech203>(u"TVIVoNFSeProviderEloTech203"_s);
}

QString TVIVoNFSeProviderEloTech203::nameSpace(const QString &mensagem) const
{
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    return d && !d->xmlns.isEmpty() ? d->xmlns : kNsEloTech;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderEloTech203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    // The message itself is the SOAP body; the action is empty; the whole
    // body is the reply.
    const QString ns = nameSpace(u"XmlRps"_s);
    return std::make_unique<TransporteSoapDaCidade>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            d.Mensagem = RemoverDeclaracaoXml(c.Mensagem);
            d.NameSpaces = {u"xmlns:nfse=\""_s + ns.toHtmlEscaped() + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return RemoverDeclaracaoXml(corpo.trimmed()).trimmed(); },
        QStringList{Configuracoes().Geral().Emitente.WSSenha()});
}

QString TVIVoNFSeProviderEloTech203::GerarIdentificacaoRequerente() const
{
    auto &c = const_cast<TVIVoNFSeProviderEloTech203 *>(this)->Configuracoes();
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    const QString doc = vx::TextFold::digitsOnly(e.CNPJ);
    const QString tag = doc.size() == 11 ? u"Cpf"_s : u"Cnpj"_s;
    const bool homologacao = c.WebServices().Ambiente != vx::dfe::TVIVoTipoAmbiente::taProducao;
    return u"<IdentificacaoRequerente><CpfCnpj><"_s + tag + u'>' + doc + u"</"_s + tag
           + u"></CpfCnpj><InscricaoMunicipal>"_s + x(e.InscMun) + u"</InscricaoMunicipal><Senha>"_s
           + e.WSSenha().toHtmlEscaped() + u"</Senha><Homologa>"_s + (homologacao ? u"true"_s : u"false"_s)
           + u"</Homologa></IdentificacaoRequerente>"_s;
}

QString TVIVoNFSeProviderEloTech203::GrupoDoPedido(const QString &cancelamento)
{
    const qsizetype inicio = cancelamento.indexOf(u"<Pedido>"_s);
    if (inicio < 0)
        return {};
    const qsizetype fim = cancelamento.indexOf(u"</Pedido>"_s, inicio);
    return fim < 0 ? QString() : cancelamento.mid(inicio, fim + 9 - inicio);
}

QString TVIVoNFSeProviderEloTech203::TipoDeducaoToStr(TTipoDeducao t) const
{
    switch (t) {
    case TTipoDeducao::tdMateriais: return u"M"_s;
    case TTipoDeducao::tdSubEmpreitada: return u"S"_s;
    case TTipoDeducao::tdEquipamento: return u"E"_s;
    default: return {};
    }
}

TTipoDeducao TVIVoNFSeProviderEloTech203::StrToTipoDeducao(bool &ok, QStringView s) const
{
    ok = true;
    const QStringView t = s.trimmed();
    if (t.compare(u"M", Qt::CaseInsensitive) == 0)
        return TTipoDeducao::tdMateriais;
    if (t.compare(u"S", Qt::CaseInsensitive) == 0)
        return TTipoDeducao::tdSubEmpreitada;
    if (t.compare(u"E", Qt::CaseInsensitive) == 0)
        return TTipoDeducao::tdEquipamento;
    ok = false;
    return TTipoDeducao::tdMateriais;
}

void TVIVoNFSeProviderEloTech203::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const bool sincrono = r.ModoEnvio == TmodoEnvio::meLoteSincrono;
    if (!sincrono && r.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, params);
        return;
    }
    const QString raiz = sincrono ? u"EnviarLoteRpsSincronoEnvio"_s : u"EnviarLoteRpsEnvio"_s;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    QString alerta;
    const QString cpfCnpj = GetCpfCnpj(e.CNPJ, {}, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return;
    }
    r.ArquivoEnvio = u"<"_s + raiz + u" xmlns=\""_s + nameSpace(sincrono ? u"RecepcionarSincrono"_s : u"Recepcionar"_s)
                     + u"\">"_s + GerarIdentificacaoRequerente() + u"<LoteRps versao=\""_s
                     + ConfigWebServices.VersaoDados + u"\"><NumeroLote>"_s
                     + vx::TextFold::digitsOnly(r.NumeroLote) + u"</NumeroLote><CpfCnpj>"_s + cpfCnpj
                     + u"</CpfCnpj>"_s + GetInscMunic(x(e.InscMun)) + u"<QuantidadeRps>"_s
                     + QString::number(NotasOuFalha().Count()) + u"</QuantidadeRps><ListaRps>"_s + params.Xml
                     + u"</ListaRps></LoteRps></"_s + raiz + u'>';
}

void TVIVoNFSeProviderEloTech203::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ConsultarNfseRpsEnvio xmlns=\""_s + nameSpace(u"ConsultarNFSeRps"_s)
                     + u"\"><IdentificacaoRps><Numero>"_s + x(r.NumeroRps) + u"</Numero><Serie>"_s + x(r.SerieRps)
                     + u"</Serie><Tipo>"_s + x(r.TipoRps) + u"</Tipo></IdentificacaoRps>"_s
                     + GerarIdentificacaoRequerente() + u"</ConsultarNfseRpsEnvio>"_s;
}

void TVIVoNFSeProviderEloTech203::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (!Oferecido(r, ConfigGeral().ServicosDisponibilizados.ConsultarLote) || !ChecarLogin(r))
        return;
    const QString lote = vx::TextFold::digitsOnly(r.NumeroLote);
    if (lote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ConsultarLoteRpsEnvio xmlns=\""_s + nameSpace(u"ConsultarLote"_s) + u"\">"_s
                     + GerarIdentificacaoRequerente() + u"<NumeroLote>"_s + lote + u"</NumeroLote></ConsultarLoteRpsEnvio>"_s;
}

void TVIVoNFSeProviderEloTech203::comRequerente(TNFSeConsultaNFSeResponse &r, const QString &grupo) const
{
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    // The base writes the issuer's group first, right inside the root.
    QString &t = r.ArquivoEnvio;
    const QString fecho = u"</"_s + grupo + u'>';
    const qsizetype inicio = t.indexOf(u'<' + grupo + u'>');
    const qsizetype fim = inicio < 0 ? -1 : t.indexOf(fecho, inicio);
    if (fim < 0) {
        r.Erro(u"X999"_s, u"Consulta sem o grupo %1 a trocar pela identificação do requerente."_s.arg(grupo));
        return;
    }
    t.replace(inicio, fim + fecho.size() - inicio, GerarIdentificacaoRequerente());
}

void TVIVoNFSeProviderEloTech203::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporFaixa(r);
    comRequerente(r, u"Prestador"_s);
}

void TVIVoNFSeProviderEloTech203::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoPrestado(r);
    comRequerente(r, u"Prestador"_s);
}

void TVIVoNFSeProviderEloTech203::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeServicoTomado(r);
    comRequerente(r, u"Consulente"_s);
}

void TVIVoNFSeProviderEloTech203::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The base's checks (number, code, verification code, series and
    // reason where asked); its message is replaced by the system's.
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    const TConfigGeral &g = ConfigGeral();
    TConfiguracoesNFSe &cfg = Configuracoes();
    const TEmitenteConfNFSe &e = cfg.Geral().Emitente;
    const QString serie = g.CancPreencherSerieNfse ? u"<Serie>"_s + x(c.SerieNFSe) + u"</Serie>"_s : QString();
    const QString motivo =
        g.CancPreencherMotivo ? u"<MotivoCancelamento>"_s + x(c.MotCancelamento) + u"</MotivoCancelamento>"_s : QString();
    r.ArquivoEnvio = u"<CancelarNfseEnvio xmlns=\""_s + nameSpace(u"CancelarNFSe"_s) + u"\">"_s
                     + GerarIdentificacaoRequerente()
                     + u"<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>"_s + x(c.NumeroNFSe)
                     + u"</Numero>"_s + serie + u"<CpfCnpj>"_s + GetCpfCnpj(e.CNPJ) + u"</CpfCnpj>"_s
                     + GetInscMunic(x(e.InscMun)) + u"<CodigoMunicipio>"_s
                     + QString::number(cfg.Geral().CodigoMunicipio())
                     + u"</CodigoMunicipio></IdentificacaoNfse><ChaveAcesso>"_s + x(c.ChaveNFSe)
                     + u"</ChaveAcesso><CodigoCancelamento>"_s + x(c.CodCancelamento) + u"</CodigoCancelamento>"_s
                     + motivo + u"</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderEloTech203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    LerConfirmacaoDoCancelamento(filho(doc.Root(), u"tcRetCancelamento"_s), u"ConfirmacaoCancelamento"_s, r);
}

void TVIVoNFSeProviderEloTech203::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r,
                                                             const TNFSeParamsResponse &params)
{
    const QString pedido = GrupoDoPedido(r.PedCanc);
    if (pedido.isEmpty()) {
        r.Erro(u"X107"_s, u"Pedido de cancelamento da NFS-e substituída não informado."_s);
        return;
    }
    r.PedCanc = pedido;
    r.ArquivoEnvio = u"<SubstituirNfseEnvio xmlns=\""_s + nameSpace(u"SubstituirNFSe"_s) + u"\">"_s
                     + GerarIdentificacaoRequerente() + u"<SubstituicaoNfse>"_s + pedido + params.Xml
                     + u"</SubstituicaoNfse></SubstituirNfseEnvio>"_s;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderEloTech203::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_EloTech203>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderEloTech203::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Elotech203>(*this, nfse);
}

TNFSeW_Elotech203::TNFSeW_Elotech203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Elotech203::Configuracao();
}

void TNFSeW_Elotech203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = TVIVoTipoCampo::tcDe4;
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrCodigoMunic_2 = 1;
    NrOcorrOptanteSimplesNacional = NrOcorrItemListaServico = NrOcorrCodigoCNAE = NrOcorrCodTribMun_1 =
        NrOcorrCodigoMunic_1 = NrOcorrRespRetencao = -1;
    NrOcorrValorDeducoes = NrOcorrDescIncond = NrOcorrDescCond = NrOcorrOutrasRet = 1;
    // Each federal tax with its rate and whether it is withheld; the CPP and
    // the taker's state registration when the note has them.
    NrOcorrAliquotaPis = NrOcorrRetidoPis = NrOcorrAliquotaCofins = NrOcorrRetidoCofins = NrOcorrAliquotaInss =
        NrOcorrRetidoInss = NrOcorrAliquotaIr = NrOcorrRetidoIr = NrOcorrAliquotaCsll = NrOcorrRetidoCsll = 1;
    NrOcorrInscEstTomador_2 = NrOcorrValorCpp = NrOcorrAliquotaCpp = NrOcorrRetidoCpp = 0;
    GerarIDDeclaracao = false;
    GerargReeRepRes = false;
    TagIBSCBS = u"InfIbsCbs"_s;
    TagCST = u"Cst"_s;
    TagCSTReg = u"CstReg"_s;
}

bool TNFSeW_Elotech203::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (servico)
        servico->AppendChild(GerarListaItensServico());
    return ok;
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_Elotech203::GerarListaItensServico()
{
    auto lista = CriarElemento(u"ListaItensServico"_s);
    const auto &itens = NFSe.Servico.ItemServico;
    if (itens.Count() > 10)
        AdicionarAlerta(u"#54"_s, u"ItemServico"_s, u"Item de Serviço"_s,
                        u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
    const TVIVoNFSeXProvider &p = Provider();
    for (int i = 0; i < itens.Count(); ++i) {
        const auto &it = itens.Items(i);
        auto item = CriarElemento(u"ItemServico"_s);
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#55"_s, u"ItemListaServico"_s, 1, 6, 1,
                                     it.ItemListaServico, u"Código do item da lista de serviço"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#56"_s, u"CodigoCnae"_s, 1, 7, 0, it.CodigoCnae,
                                     u"Código CNAE"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#57"_s, u"Descricao"_s, 1, 4000, 0, it.Descricao,
                                     u"Descrição do serviço"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#58"_s, u"Tributavel"_s, 1, 1, 0,
                                     p.SimNaoToStr(it.Tributavel), u"Tributável"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe5, u"#59"_s, u"Quantidade"_s, 1, 17, 1,
                                     QVariant::fromValue(it.Quantidade), u"Quantidade"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe5, u"#60"_s, u"ValorUnitario"_s, 1, 17, 1,
                                     QVariant::fromValue(it.ValorUnitario), u"Valor unitário"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#61"_s, u"ValorDesconto"_s, 1, 17, 1,
                                     QVariant::fromValue(it.DescontoIncondicionado), u"Valor do desconto"_s));
        item->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#62"_s, u"ValorLiquido"_s, 1, 17, 1,
                                     QVariant::fromValue(it.ValorTotal), u"Valor líquido"_s));
        if (it.DadosDeducao.TipoDeducao != TTipoDeducao::tdNenhum)
            item->AppendChild(GerarDadosDeducao(it.DadosDeducao));
        lista->AppendChild(std::move(item));
    }
    return lista;
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_Elotech203::GerarDadosDeducao(const TDadosDeducao &d)
{
    auto n = CriarElemento(u"DadosDeducao"_s);
    n->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#63"_s, u"TipoDeducao"_s, 1, 1, 1,
                              Provider().TipoDeducaoToStr(d.TipoDeducao), u"Tipo de dedução"_s));
    const QString doc = vx::TextFold::digitsOnly(d.CpfCnpj);
    if (doc.size() > 11)
        n->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#64"_s, u"Cnpj"_s, 14, 14, 1, doc, u"CNPJ(MF)"_s));
    else
        n->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#64"_s, u"Cpf"_s, 11, 11, 1, doc, u"CPF"_s));
    n->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#65"_s, u"NumeroNotaFiscalReferencia"_s, 1, 15, 0,
                              d.NumeroNotaFiscalReferencia, u"Número da nota fiscal de referência"_s));
    n->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#66"_s, u"ValorTotalNotaFiscal"_s, 1, 15, 1,
                              QVariant::fromValue(d.ValorTotalNotaFiscal), u"Valor total da nota fiscal"_s));
    n->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#67"_s, u"PercentualADeduzir"_s, 1, 15, 0,
                              QVariant::fromValue(d.PercentualADeduzir), u"Percentual a deduzir"_s));
    n->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#68"_s, u"ValorADeduzir"_s, 1, 15, 0,
                              QVariant::fromValue(d.ValorADeduzir), u"Valor a deduzir"_s));
    return n;
}

TNFSeR_EloTech203::TNFSeR_EloTech203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeR_ABRASFv2(provedor, nfse) {}

namespace {

// A value the city wrote with its decimals; empty or unreadable is zero.
Decimal decimalDoFilho(const TVIVoXmlNode &pai, const QString &nome)
{
    return Decimal::parse(TextoDoFilho(pai, nome)).value_or(Decimal());
}

} // namespace

bool TNFSeR_EloTech203::LerXml()
{
    CarregarIniParamsTab(true); // the services' descriptions of the items
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    const TVIVoXmlNode *inf = ProcurarElemento(Document().Root(), u"InfDeclaracaoPrestacaoServico"_s);
    const TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (const TVIVoXmlNode *lista = servico ? servico->Childrens().FindAnyNs(u"ListaItensServico"_s) : nullptr)
        LerServicos(*lista);
    return true;
}

void TNFSeR_EloTech203::LerServicos(const TVIVoXmlNode &lista)
{
    TVIVoNFSeXProvider &p = Provider();
    // The list read is the note's: a reply read over the note that was sent
    // gives its items once, not a second time.
    NFSe.Servico.ItemServico.Clear();
    for (const TVIVoXmlNode *no : lista.Childrens().FindAllAnyNs(u"ItemServico"_s)) {
        TItemServicoCollectionItem &it = NFSe.Servico.ItemServico.New();
        it.ItemListaServico = NormatizarItemListaServico(TextoDoFilho(*no, u"ItemListaServico"_s));
        it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
        it.CodigoCnae = TextoDoFilho(*no, u"CodigoCnae"_s);
        it.Descricao = TextoDoFilho(*no, u"Descricao"_s);
        if (!QuebradeLinha.isEmpty())
            it.Descricao.replace(QuebradeLinha, u"\r\n"_s);
        bool ok = false;
        const QString tributavel = TextoDoFilho(*no, u"Tributavel"_s);
        if (!tributavel.isEmpty())
            it.Tributavel = p.StrToSimNao(ok, tributavel);
        it.Quantidade = decimalDoFilho(*no, u"Quantidade"_s);
        it.ValorUnitario = decimalDoFilho(*no, u"ValorUnitario"_s);
        it.DescontoIncondicionado = decimalDoFilho(*no, u"ValorDesconto"_s);
        it.ValorTotal = decimalDoFilho(*no, u"ValorLiquido"_s);
        if (const TVIVoXmlNode *d = no->Childrens().FindAnyNs(u"DadosDeducao"_s))
            LerDadosDeducao(*d, it.DadosDeducao);
    }
}

void TNFSeR_EloTech203::LerDadosDeducao(const TVIVoXmlNode &dados, TDadosDeducao &d)
{
    bool ok = false;
    d.TipoDeducao = Provider().StrToTipoDeducao(ok, TextoDoFilho(dados, u"TipoDeducao"_s));
    const QString cnpj = TextoDoFilho(dados, u"Cnpj"_s);
    d.CpfCnpj = cnpj.isEmpty() ? TextoDoFilho(dados, u"Cpf"_s) : cnpj;
    d.NumeroNotaFiscalReferencia = TextoDoFilho(dados, u"NumeroNotaFiscalReferencia"_s);
    d.ValorTotalNotaFiscal = decimalDoFilho(dados, u"ValorTotalNotaFiscal"_s);
    d.PercentualADeduzir = decimalDoFilho(dados, u"PercentualADeduzir"_s);
    d.ValorADeduzir = decimalDoFilho(dados, u"ValorADeduzir"_s);
}

} // namespace vx::nfse

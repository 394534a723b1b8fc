#include "fiscal/nfse/core/ComponenteNFSeX.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

TVIVoNFSeX::TVIVoNFSeX(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl)
{
    m_configuracoes.Geral().AoSelecionarProvedor = [this](const LinhaDoProvedor *) { SetProvider(); };
}

TVIVoNFSeX::~TVIVoNFSeX()
{
    m_configuracoes.Geral().AoSelecionarProvedor = {};
}

void TVIVoNFSeX::SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao)
{
    TGeralConfNFSe &g = m_configuracoes.Geral();
    g.Provedor = provedor;
    g.Versao = versao;
    // The selection tells SetProvider through AoSelecionarProvedor.
    if (provedor != TnfseProvedor::proNenhum)
        g.SelecionarProvedor();
}

void TVIVoNFSeX::SetProvider()
{
    // The old provider goes first: a failed selection must not leave the
    // previous city's provider answering for the new one.
    m_provider.reset();
    TGeralConfNFSe &g = m_configuracoes.Geral();
    const LinhaDoProvedor *linha = g.Linha();
    if (!linha)
        return;
    const vx::IniFile definicao = DefinicaoDoProvedor ? DefinicaoDoProvedor(*linha) : vx::IniFile();
    // A definition the provider cannot take raises, and no provider stays.
    m_provider = FabricaDeProvedores::Criar(m_configuracoes, m_ssl, definicao);
    TConfigGeral &cg = m_provider->ConfigGeral();
    cg.TabServicosExt = m_configuracoes.Arquivos().TabServicosExt;
    g.Autenticacao = cg.Autenticacao;
    g.ServicosDisponibilizados = static_cast<const TServicosDispobilizados &>(cg.ServicosDisponibilizados);
    g.Particularidades = cg.Particularidades;
    m_provider->AoMudarStatus = [this](TStatusVIVoNFSe s) { SetStatus(s); };
}

TVIVoNFSeXProvider &TVIVoNFSeX::provedorOuFalha()
{
    if (!m_provider)
        throw EVIVoNFSeException(u"Nenhum provedor selecionado"_s);
    return *m_provider;
}

void TVIVoNFSeX::SetStatus(TStatusVIVoNFSe s)
{
    if (s == m_status)
        return;
    m_status = s;
    if (OnStatusChange)
        OnStatusChange(s);
}

void TVIVoNFSeX::ConsultarNFSeporRps(const QString &numero, const QString &serie, const QString &tipo,
                                     const QString &codigoVerificacao, const QString &cnpjTomador,
                                     const QString &lote)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultaNFSeporRpsResponse &r = m_webService.ConsultaNFSeporRps;
    r.Clear();
    r.NumeroRps = numero;
    r.SerieRps = serie;
    r.TipoRps = tipo;
    r.CodigoVerificacao = codigoVerificacao;
    r.CNPJCPFTomador = cnpjTomador;
    r.NumeroLote = lote;
    p.ConsultaNFSeporRps(r);
}

void TVIVoNFSeX::ConsultarSituacao(const QString &protocolo, const QString &lote)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultaSituacaoResponse &r = m_webService.ConsultaSituacao;
    r.Clear();
    r.Protocolo = protocolo;
    r.NumeroLote = lote;
    p.ConsultaSituacao(r);
}

void TVIVoNFSeX::ConsultarLoteRps(const QString &protocolo, const QString &lote)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultaLoteRpsResponse &r = m_webService.ConsultaLoteRps;
    r.Clear();
    r.Protocolo = protocolo;
    r.NumeroLote = lote;
    p.ConsultaLoteRps(r);
}

void TVIVoNFSeX::ConsultarNFSe()
{
    provedorOuFalha().ConsultaNFSe(m_webService.ConsultaNFSe);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave)
{
    ConsultarEvento(chave, TtpEvento::teNenhum);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave, TtpEvento tipo)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultarEventoResponse &r = m_webService.ConsultarEvento;
    r.Clear();
    r.ChaveNFSe = chave;
    r.tpEvento = tipo;
    r.nSeqEvento = 0;
    p.ConsultarEvento(r);
}

void TVIVoNFSeX::ConsultarEvento(const QString &chave, TtpEvento tipo, int sequencia)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultarEventoResponse &r = m_webService.ConsultarEvento;
    r.Clear();
    r.ChaveNFSe = chave;
    r.tpEvento = tipo;
    r.nSeqEvento = sequencia < 1 ? 1 : sequencia;
    p.ConsultarEvento(r);
}

void TVIVoNFSeX::ConsultarDFe(int nsu)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultarDFeResponse &r = m_webService.ConsultarDFe;
    r.Clear();
    r.NSU = nsu;
    r.ChaveNFSe.clear();
    p.ConsultarDFe(r);
}

void TVIVoNFSeX::ConsultarDFe(const QString &chave)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultarDFeResponse &r = m_webService.ConsultarDFe;
    r.Clear();
    r.NSU = -1;
    r.ChaveNFSe = chave;
    p.ConsultarDFe(r);
}

void TVIVoNFSeX::ConsultarParametros(TParamMunic tipo, const QString &codigoServico, const QDateTime &competencia,
                                     const QString &numeroBeneficio)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultarParamResponse &r = m_webService.ConsultarParam;
    r.Clear();
    r.tpParamMunic = tipo;
    r.CodigoServico = codigoServico;
    r.Competencia = competencia;
    r.NumeroBeneficio = numeroBeneficio;
    r.CodigoMunicipio = m_configuracoes.Geral().CodigoMunicipio();
    p.ConsultarParam(r);
}

void TVIVoNFSeX::ConsultarLinkNFSe(const TInfConsultaLinkNFSe &consulta)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultaLinkNFSeResponse &r = m_webService.ConsultaLinkNFSe;
    r.Clear();
    r.InfConsultaLinkNFSe = consulta;
    p.ConsultaLinkNFSe(r);
}

void TVIVoNFSeX::ConsultarSeqRps()
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    m_webService.ConsultarSeqRps.Clear();
    p.ConsultarSeqRps(m_webService.ConsultarSeqRps);
}

void TVIVoNFSeX::GerarToken()
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    m_webService.GerarToken.Clear();
    p.GerarToken(m_webService.GerarToken);
}

void TVIVoNFSeX::ObterDANFSE(const QString &chave)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeObterDANFSEResponse &r = m_webService.ObterDANFSE;
    r.Clear();
    r.ChaveNFSe = chave;
    p.ObterDANFSE(r);
}

void TVIVoNFSeX::GerarLote(const QString &lote, int maxRps, TmodoEnvio modo)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeEmiteResponse &r = m_webService.Gerar;
    r.Clear();
    r.NumeroLote = lote;
    r.MaxRps = maxRps;
    r.ModoEnvio = modo;
    p.GeraLote(r);
}

void TVIVoNFSeX::CancelarNFSe(const TInfCancelamento &pedido)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeCancelaNFSeResponse &r = m_webService.CancelaNFSe;
    r.Clear();
    r.InfCancelamento = pedido;
    p.CancelaNFSe(r);
}

} // namespace vx::nfse

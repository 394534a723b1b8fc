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
                                     const QString &codigoVerificacao)
{
    TVIVoNFSeXProvider &p = provedorOuFalha();
    TNFSeConsultaNFSeporRpsResponse &r = m_webService.ConsultaNFSeporRps;
    r.Clear();
    r.NumeroRps = numero;
    r.SerieRps = serie;
    r.TipoRps = tipo;
    r.CodigoVerificacao = codigoVerificacao;
    p.ConsultaNFSeporRps(r);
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

/*
 * Answers the questions of a print by asking a component held by reference, which must therefore
 * outlive this object. Documents, events and settings are read straight from it, while the
 * disablement is copied field by field into a member here. The printing link runs the other way: a
 * change of the linked DANFE is passed on to the component, and the destructor takes it back.
 */
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"

#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"

namespace vx::nfe {

TComponenteVIVoNFe::~TComponenteVIVoNFe()
{
    // Must happen here: once the base destructor runs, virtual calls no longer reach this class's
    // DANFEAlterado. The comparison spares a DANFE that was set on the component by another route.
    if (DANFE() && m_componente.DANFE() == DANFE())
        m_componente.SetDANFE(nullptr);
}

void TComponenteVIVoNFe::DANFEAlterado(TVIVoDFeDANFeReport *danfe)
{
    // A null pointer is passed on as well, so unlinking here also unlinks the component.
    m_componente.SetDANFE(danfe);
}

int TComponenteVIVoNFe::NotasCount() const
{
    return m_componente.NotasFiscais().Count();
}

const TNFe &TComponenteVIVoNFe::Nota(int index) const
{
    return m_componente.NotasFiscais().Items(index).NFe();
}

const vx::dfe::TInfEventoCollection &TComponenteVIVoNFe::EventoNFe() const
{
    return m_componente.EventoNFe().Evento;
}

const TInutilizacaoDANFe &TComponenteVIVoNFe::InutNFe() const
{
    // The request as it was sent, with the authority's answer.
    const TNFeInutilizacao &w = m_componente.WebServices().Inutilizacao;
    // The result refers to this one member, so a later call overwrites what an earlier caller
    // still refers to; copy it to keep the old values.
    TInutilizacaoDANFe &i = m_inutilizacao;
    i.ID = w.ID();
    i.CNPJ = w.CNPJ;
    i.versao = w.versao();
    i.verAplic = w.verAplic();
    i.tpAmb = w.TpAmb();
    i.cUF = w.cUF();
    // Keeps the last two digits of the year: 2024 becomes 24, and 24 stays 24.
    i.ano = w.Ano % 100;
    i.Modelo = w.Modelo;
    i.Serie = w.Serie;
    i.nNFIni = w.NumeroInicial;
    i.nNFFin = w.NumeroFinal;
    i.cStat = w.cStat();
    i.xMotivo = w.xMotivo();
    i.nProt = w.Protocolo();
    i.dhRecbto = w.dhRecbto();
    i.xJust = w.Justificativa();
    return i;
}

QString TComponenteVIVoNFe::QuebradeLinha() const
{
    return m_componente.Configuracoes().WebServices().QuebradeLinha;
}

QString TComponenteVIVoNFe::GerarChaveContingencia(const TNFe &nfe) const
{
    return TVIVoNFe::GerarChaveContingencia(nfe);
}

QString TComponenteVIVoNFe::GetURLQRCode(const TNFe &nfe) const
{
    return m_componente.GetURLQRCode(nfe);
}

QString TComponenteVIVoNFe::GetURLConsultaNFCe(int cUF, TVIVoTipoAmbiente ambiente, double versao) const
{
    return m_componente.GetURLConsultaNFCe(cUF, ambiente, versao);
}

bool TComponenteVIVoNFe::EmissaoPathNFe() const
{
    return m_componente.Configuracoes().Arquivos().EmissaoPathNFe;
}

bool TComponenteVIVoNFe::AdicionarLiteral() const
{
    return m_componente.Configuracoes().Arquivos().AdicionarLiteral;
}

QString TComponenteVIVoNFe::NomeModeloDFe() const
{
    return m_componente.GetNomeModeloDFe();
}

QString TComponenteVIVoNFe::GetPath(const QString &path, const QString &literal, const QString &cnpj,
                                    const QString &ie, const QDateTime &data, const QString &modelo) const
{
    return m_componente.Configuracoes().Arquivos().GetPath(path, literal, cnpj, ie, data, modelo);
}

} // namespace vx::nfe

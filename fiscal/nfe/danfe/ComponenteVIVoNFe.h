#pragma once

#include "fiscal/nfe/danfe/ComponenteNFe.h"

namespace vx::nfe {

class TVIVoNFe;

// The NF-e component as its prints see it: its documents, its event batch
// (as sent, with the authority's answers), the line-break marker and the
// file settings of its configuration, its contingency data, and the last
// disablement of its web services.
class TComponenteVIVoNFe final : public IComponenteNFe
{
public:
    explicit TComponenteVIVoNFe(TVIVoNFe &componente) : m_componente(componente) {}
    // The component's documents stop printing through this link's DANFE.
    ~TComponenteVIVoNFe() override;

    int NotasCount() const override;
    const TNFe &Nota(int index) const override;
    const vx::dfe::TInfEventoCollection &EventoNFe() const override;
    const TInutilizacaoDANFe &InutNFe() const override;
    QString QuebradeLinha() const override;
    QString GerarChaveContingencia(const TNFe &nfe) const override;
    QString GetURLQRCode(const TNFe &nfe) const override;
    QString GetURLConsultaNFCe(int cUF, TVIVoTipoAmbiente ambiente, double versao) const override;
    bool EmissaoPathNFe() const override;
    bool AdicionarLiteral() const override;
    QString NomeModeloDFe() const override;
    QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                    const QDateTime &data, const QString &modelo) const override;

protected:
    // The component's documents print through the linked DANFE.
    void DANFEAlterado(TVIVoDFeDANFeReport *danfe) override;

private:
    TVIVoNFe &m_componente;
    mutable TInutilizacaoDANFe m_inutilizacao;
};

} // namespace vx::nfe

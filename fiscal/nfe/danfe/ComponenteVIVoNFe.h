#pragma once

#include "fiscal/nfe/danfe/ComponenteNFe.h"

namespace vx::nfe {

class TVIVoNFe;

// The NF-e component as its prints see it: its documents, the line-break
// marker and the file settings of its configuration, its contingency data,
// and the last disablement of its web services. Until the component keeps
// an event batch of its own, the events to print are held here.
class TComponenteVIVoNFe final : public IComponenteNFe
{
public:
    explicit TComponenteVIVoNFe(TVIVoNFe &componente) : m_componente(componente) {}

    vx::dfe::TInfEventoCollection Eventos;

    int NotasCount() const override;
    const TNFe &Nota(int index) const override;
    const vx::dfe::TInfEventoCollection &EventoNFe() const override { return Eventos; }
    const TInutilizacaoDANFe &InutNFe() const override;
    QString QuebradeLinha() const override;
    QString GerarChaveContingencia(const TNFe &nfe) const override;
    bool EmissaoPathNFe() const override;
    bool AdicionarLiteral() const override;
    QString NomeModeloDFe() const override;
    QString GetPath(const QString &path, const QString &literal, const QString &cnpj, const QString &ie,
                    const QDateTime &data, const QString &modelo) const override;

private:
    TVIVoNFe &m_componente;
    mutable TInutilizacaoDANFe m_inutilizacao;
};

} // namespace vx::nfe

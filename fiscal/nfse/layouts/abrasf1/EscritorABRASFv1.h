#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/layouts/abrasf1/CamposABRASFv1.h"

#include <QHash>

namespace vx::nfse {

// The RPS of ABRASF 1.0: a root "Rps" holding one "InfRps", written element
// by element from the layout's field table. A city's writer changes the
// switches in its Configuracao.
class TNFSeW_ABRASFv1 : public TNFSeWClass, public TOcorrenciasABRASFv1
{
public:
    TNFSeW_ABRASFv1(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // An empty "Tomador" element for a note without taker data.
    bool GerarTagTomadorMesmoVazia = false;
    // The namespace of the RPS root (the city's XmlRps one), with PrefixoPadrao.
    QString NameSpaceRps;

    // Always true: a broken field rule is an alert, never a cut value.
    bool GerarXml() override;

    // A city row's writer keys (the switches by name, DivAliq100,
    // FormatoItemListaServico, FormatoAliq, PrefixoPadrao,
    // GerarTagTomadorMesmoVazia);
    // an unknown key or value raises naming it.
    void AplicarDeltas(const QHash<QString, QString> &deltas);

    // The layout's groups named (the first step of their path, "" for the
    // elements straight below InfRps) written below `pai` by the same field
    // rules: a city document that carries the RPS's groups (a rebuilt NFS-e)
    // writes them without repeating the table.
    void EscreverGrupos(vx::dfe::TVIVoXmlNode &pai, const QStringList &grupos);
    // The rows `filtro` accepts (all without one) below `inf`, in the
    // table's order, groups opened as the rows need them.
    void EscreverCampos(vx::dfe::TVIVoXmlNode &inf, const std::function<bool(const TCampoABRASFv1 &)> &filtro = {});

protected:
    void Configuracao() override;
};

} // namespace vx::nfse

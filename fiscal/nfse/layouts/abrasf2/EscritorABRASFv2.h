#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/layouts/abrasf2/CamposABRASFv2.h"

namespace vx::nfse {

// The RPS of ABRASF 2.0x (versions 2.00 to 2.04): a root "Rps" holding one
// "InfDeclaracaoPrestacaoServico", written element by element from the
// layout's field table. A city's writer changes the switches, the taker's
// and intermediary's tag names and the namespace in its Configuracao.
class TNFSeW_ABRASFv2 : public TNFSeWClass, public TOcorrenciasABRASFv2
{
public:
    TNFSeW_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // Empty: by the version ("TomadorServico" in 2.04, "Tomador" before).
    QString TagTomador;
    QString TagIntermediario = QStringLiteral("Intermediario");
    bool GerarIDDeclaracao = true;
    bool GerarTagRps = true;
    // Off: "Servico" holds "Valores" alone.
    bool GerarTagServicos = true;
    // "NifTomador" for a taker abroad ("EX") with a tax number; GerarXml
    // sets it by version (2.03 and 2.04 have it).
    bool GerarTagNifTomador = false;
    // The namespace of the RPS root (the city's XmlRps one), written with
    // PrefixoPadrao when GerarNSRps is set.
    QString NameSpaceRps;
    // The element between the root and "InfDeclaracaoPrestacaoServico",
    // where a system wraps its declaration (and signs it inside the
    // wrapper); empty: the declaration sits under the root.
    QString TagDeclaracao;
    // A taker abroad (a country other than Brazil, 1058, and an address
    // line) goes with "EnderecoExterior" (country and the address in one
    // text) in place of "Endereco". Off unless the system turns it on, so
    // the systems that never wrote it keep their output.
    bool GerarEnderecoExterior = false;

    // Always true: a broken field rule is an alert, never a cut value.
    bool GerarXml() override;

    // A city row's writer keys over the switches: the NrOcorr... switches,
    // DivAliq100, FormatoAliq (tcDe2, tcDe4), FormatoItemListaServico and
    // TagTomador, GerarEnderecoExterior; an unknown key or value raises
    // naming it.
    void AplicarDeltas(const QHash<QString, QString> &deltas);

protected:
    void Configuracao() override;
    // For the systems whose declaration closes with the tax-reform group
    // (IBS/CBS): appends it when the note carries any of it.
    void AcrescentarGrupoIBSCBSNaDeclaracao();
    // The namespace URI of "InfDeclaracaoPrestacaoServico"; none here.
    virtual QString DefinirNamespaceDeclaracao() { return {}; }
    // Whether the note's taker gets "EnderecoExterior" (see the switch).
    bool TomadorNoExterior() const;
    // "EnderecoExterior": "CodigoPais" (CodigoPaisTomadorExterior) and
    // "EnderecoCompletoExterior" (street, number, complement and district).
    virtual std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarEnderecoExteriorTomador();
    // The country code the foreign address carries; the model's code here.
    virtual int CodigoPaisTomadorExterior() const;
    // The declaration's rows and groups; a system with its own nesting
    // gives its table.
    virtual const std::vector<TCampoABRASFv2> &Campos() const { return CamposRpsABRASFv2(); }
    virtual const std::vector<TGrupoABRASFv2> &Grupos() const { return GruposRpsABRASFv2(); }

private:
    QString nomeDoGrupo(const QString &parte) const;
};

} // namespace vx::nfse

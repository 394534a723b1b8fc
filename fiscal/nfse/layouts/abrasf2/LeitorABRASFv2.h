#pragma once

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/layouts/abrasf2/CamposABRASFv2.h"

namespace vx::nfse {

// Reads an ABRASF 2.0x RPS, or an NFS-e ("CompNfse") with the declaration it
// was issued from, back into the note through the same field table the
// writer uses: every element by its local name, whatever prefix it carries.
class TNFSeR_ABRASFv2 : public TNFSeRClass
{
public:
    TNFSeR_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // The taker and intermediary tags a city writes ("Tomador" and
    // "TomadorServico" are both read).
    QStringList TagsTomador{QStringLiteral("Tomador"), QStringLiteral("TomadorServico")};
    QStringList TagsIntermediario{QStringLiteral("Intermediario"), QStringLiteral("IntermediarioServico")};
    // Rates held as fractions, by the rule of the system's own writer.
    bool DivAliq100 = false;
    // The form of every date the city writes in a note (issue of the note
    // and of its RPS, competence, the cancellation's date and time): the
    // layout's year first unless the system says otherwise.
    vx::dfe::TVIVoTipoCampo FormatoData = vx::dfe::TVIVoTipoCampo::tcDatHor;

    // False when the text holds neither a declaration nor an NFS-e; a text
    // that is no XML raises with the parser's reason.
    bool LerXml() override;

protected:
    // The declaration's rows; a system with its own nesting gives its table.
    virtual const std::vector<TCampoABRASFv2> &Campos() const { return CamposRpsABRASFv2(); }

    // The free text with CR LF where the city's line-break marker stands.
    QString comQuebras(QString texto) const;

private:
    // What an NFS-e's "InfNfse" tells beside its declaration: its id,
    // texts, competence, retained ISS, the values the city worked out, the
    // provider with its address, the issuing body, the access key and the
    // RPS number; over the declaration's, where both say it.
    void lerDaNfse(const vx::dfe::TVIVoXmlNode *inf);
    // A returned NFS-e's situation (cancelled by its confirmation or its
    // RPS status, replaced when a substituting note is named) and its link.
    void lerSituacaoDaNfse(const vx::dfe::TVIVoXmlNode *infNfse, const vx::dfe::TVIVoXmlNode *raiz);
    void lerNfseCancelamento(const vx::dfe::TVIVoXmlNode *comp);
    // Each service of the declaration's list ("ListaServicos") as an item
    // with its values and codes; the note's service takes the codes of the
    // last one. False for a list without any service.
    bool lerListaServicos(const vx::dfe::TVIVoXmlNode *declaracao);
    // What the note's values give once they are read: the ISS the taker
    // retains, the federal retentions, the net value, the note's total and
    // how its ISS is collected (the list alone adds no tourist tax to the
    // total and tells no collection).
    // `liquidoPorValor`: the value of the services is the city's net value
    // standing in for one the declaration lacks.
    void derivarValores(bool daLista, bool liquidoPorValor);
    const vx::dfe::TVIVoXmlNode *grupo(const vx::dfe::TVIVoXmlNode *inf, const QString &caminho) const;
};

} // namespace vx::nfse

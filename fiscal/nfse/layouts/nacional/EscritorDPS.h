#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/layouts/nacional/CamposDPS.h"

namespace vx::nfse {

// The DPS of the national standard: a root "DPS" (attribute "versao", the
// standard's namespace) holding one "infDPS" whose id is "DPS" and the
// 42-digit key. Every element comes from the field table of TabelaDaDPS;
// a broken field rule is an alert, never a cut or dropped value. A key
// that cannot be built (a part longer than its place, a series or number
// with letters) leaves InfID.ID empty and says why in IdInvalido, so the
// provider stops the note before it is signed.
class TNFSeW_PadraoNacional : public TNFSeWClass
{
public:
    TNFSeW_PadraoNacional(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // Always true: the document is produced in any case.
    bool GerarXml() override;
    // The national INI form (IniNacional), the IBS/CBS sections after it.
    QString GerarIni() override;

    // The code and message of the key that could not be built; empty when built.
    QString CodigoIdInvalido, IdInvalido;

    // The standard's namespace.
    static QString NameSpace();

    // The complete NFS-e of the note: "NFSe" (attribute "versao", the
    // standard's namespace) holding "infNFSe", whose id is "NFS" and the
    // 50-digit key and whose last child is the note's DPS (which sets
    // InfID.ID again). The element is not attached to the document; the
    // API variants of some city systems make it the root.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarDocumentoNFSe();
    // As GerarXml, with the complete NFS-e as the document's root; the
    // alerts of both the NFS-e and its DPS. Always true.
    bool GerarXmlDaNFSe();

    // The code and message of the NFS-e key that could not be built; empty when built.
    QString CodigoIdNFSeInvalido, IdNFSeInvalido;

protected:
    TContextoDPS Contexto();
    // "infNFSe" below "tpAmb" only when a city's switch asks for it: the
    // national schema has none there.
    void Configuracao() override;

private:
    // The "DPS" element of the note, its key stored in InfID.ID.
    std::unique_ptr<vx::dfe::TVIVoXmlNode> MontarDPS();
    // A fresh document (settings reloaded, alerts cleared) whose root `montar` builds.
    bool ComoRaiz(std::unique_ptr<vx::dfe::TVIVoXmlNode> (TNFSeW_PadraoNacional::*montar)());
    // The namespace of the documents: the provider's message namespace, else the standard's.
    QString NamespaceDoDocumento();
};

} // namespace vx::nfse

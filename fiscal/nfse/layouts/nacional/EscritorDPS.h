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

protected:
    TContextoDPS Contexto();
};

} // namespace vx::nfse

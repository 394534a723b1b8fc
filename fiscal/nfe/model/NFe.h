#pragma once

#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/nfe/model/NFeDet.h"
#include "fiscal/nfe/model/NFeIde.h"
#include "fiscal/nfe/model/NFeTotal.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

// One NF-e (model 55) or NFC-e (model 65) of layout 4.00 in memory, with the
// groups of the tax reform. The whole tree below it is owned: every group is
// present from construction, every list starts empty, and destroying the
// document frees everything. It is filled by the program or the reader and
// turned into XML by TNFeXmlWriter; it has no behaviour of its own.
class TNFe
{
public:
    TNFe();
    TNFe(const TNFe &) = delete;
    TNFe &operator=(const TNFe &) = delete;

    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
};

} // namespace vx::nfe

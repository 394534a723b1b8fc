/*
 * Value classes that nest by composition into two trees: TIBSCBSDPS, the group declared in the
 * DPS, and TinfNFSe, the data of the issued NFS-e with its own TIBSCBSNfse. Nothing is validated
 * or computed here; rates, amounts and totals are stored side by side, and whoever changes one
 * must update the others. Parts are held by value, so a group exists even when nobody filled it,
 * and code that needs to know whether it is in use has to look at its contents. Defaulted
 * comparisons cover new fields automatically, base classes included.
 */
#pragma once

#include "fiscal/nfse/model/NFSeServico.h"

namespace vx::nfse {

// The national-standard groups: the DPS's IBS/CBS group and the data of a
// national NFS-e. Namesakes of the NF-e model (TgIBSCBS, TgDif, …) are other
// classes with other fields and live in vx::nfe.

class TgRefNFSeCollectionItem
{
public:
    QString refNFSe;
    bool operator==(const TgRefNFSeCollectionItem &) const = default;
};
using TgRefNFSeCollection = TNFSeList<TgRefNFSeCollectionItem>;

class TendNac
{
public:
    int cMun = 0;
    // Text keeps leading zeros: 01310100 as a number would become 1310100.
    QString CEP;
    bool operator==(const TendNac &) const = default;
};

class TendExt
{
public:
    int cPais = 0;
    QString cEndPost;
    QString xCidade;
    QString xEstProvReg;
    bool operator==(const TendExt &) const = default;
};

// The street part of an address, the same for the person's and the property's.
class TLogradouro
{
public:
    // Sits in the shared base, so a property's address carries a foreign part too.
    TendExt endExt;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    QString UF;
    QString DescricaoMunicipio;
    bool operator==(const TLogradouro &) const = default;
};

// Holds the national and the foreign part at once, with no flag saying which one applies.
class Tender : public TLogradouro
{
public:
    TendNac endNac;
    bool operator==(const Tender &) const = default;
};

// Who a person is: a Brazilian document, a foreign tax id or the reason for none, and the name.
class TIdentificacaoDaPessoa
{
public:
    QString CNPJCPF;
    QString NIF;
    // Keeps this start value even when CNPJCPF or NIF is filled, so alone it does not show that
    // the person lacks a document.
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
    QString xNome;
    bool operator==(const TIdentificacaoDaPessoa &) const = default;
};

// Not to be confused with TDadosPessoa, the type of TinfNFSe::Emit; this one describes the
// recipient in TIBSCBSDPS.
class TDadosdaPessoa : public TIdentificacaoDaPessoa
{
public:
    Tender ender;
    QString fone;
    QString email;
    QString IE;
    QString IM;
    QString xPais;
    QString TipoServico;
    bool operator==(const TDadosdaPessoa &) const = default;
};

// Keeps the postal code and the municipality directly, where Tender puts them in endNac.
class TenderImovel : public TLogradouro
{
public:
    QString CEP;
    int CodigoMunicipio = 0;
    bool operator==(const TenderImovel &) const = default;
};

class TDadosimovel
{
public:
    QString inscImobFisc;
    QString cCIB;
    TenderImovel ender;
    bool operator==(const TDadosimovel &) const = default;
};

class TdFeNacional
{
public:
    // Starts at a real kind, so an empty ChaveDFe is the better sign of an unused reference.
    TtipoChaveDFe tipoChaveDFe = TtipoChaveDFe::tcNFSe;
    QString xtipoChaveDFe; // the DPS element is xTipoChaveDFe
    QString ChaveDFe;
    bool operator==(const TdFeNacional &) const = default;
};

class TdocFiscalOutro
{
public:
    int cMunDocFiscal = 0;
    QString nDocFiscal;
    QString xDocFiscal;
    bool operator==(const TdocFiscalOutro &) const = default;
};

class TdocOutro
{
public:
    QString nDoc;
    QString xDoc;
    bool operator==(const TdocOutro &) const = default;
};

// Adds no data to its base; comparing two of these compares the identification alone.
class Tfornec : public TIdentificacaoDaPessoa
{
public:
    bool operator==(const Tfornec &) const = default;
};

// The document references stand side by side, and no member names the one in use.
class TdocumentosCollectionItem
{
public:
    TdFeNacional dFeNacional;
    TdocFiscalOutro docFiscalOutro;
    TdocOutro docOutro;
    Tfornec fornec;
    QDateTime dtEmiDoc;
    QDateTime dtCompDoc;
    // There is no neutral start here: an untouched item looks the same as one set to trrr01.
    TtpReeRepRes tpReeRepRes = TtpReeRepRes::trrr01;
    QString xTpReeRepRes;
    Decimal vlrReeRepRes;
    bool operator==(const TdocumentosCollectionItem &) const = default;
};
using TdocumentosCollection = TNFSeList<TdocumentosCollectionItem>;

class TgReeRepRes
{
public:
    TdocumentosCollection documentos;
    bool operator==(const TgReeRepRes &) const = default;
};

class TgTribRegular
{
public:
    // cstNenhum means no code was set, apart from the main CST in TgIBSCBS.
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    QString cClassTribReg;
    bool operator==(const TgTribRegular &) const = default;
};

class TgDif
{
public:
    Decimal pDifUF, pDifMun, pDifCBS;
    bool operator==(const TgDif &) const = default;
};

class TgIBSCBS
{
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    QString cClassTrib;
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    TgTribRegular gTribRegular;
    TgDif gDif;
    bool operator==(const TgIBSCBS &) const = default;
};

class Ttrib
{
public:
    TgIBSCBS gIBSCBS;
    bool operator==(const Ttrib &) const = default;
};

class Tvalorestrib
{
public:
    TgReeRepRes gReeRepRes;
    Ttrib trib;
    // Carried by one city layout of its own and the INI form only.
    Decimal ValorIbsMunicipal;
    // Independent of ValorCbs and of the trib group: setting one leaves the others unchanged.
    Decimal Cbs;
    Decimal IbsEstadual;
    Decimal ValorCbs;
    Decimal ValorIbsEstadual;
    Decimal IbsMunicipal;
    bool operator==(const Tvalorestrib &) const = default;
};

// The note's own IBSCBS member has this type, while infNFSe.IBSCBS is a TIBSCBSNfse; the equal
// names hide two different structures.
class TIBSCBSDPS
{
public:
    TfinNFSe finNFSe = TfinNFSe::fnfsRegular;
    TindFinal indFinal = TindFinal::ifSim;
    QString cIndOp;
    TtpOperGovNFSe tpOper = TtpOperGovNFSe::togNenhum;
    TgRefNFSeCollection gRefNFSe;
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    // Starts by saying the recipient is the taker. Filling dest does not change it, so both have
    // to be set together.
    TindDest indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
    TDadosdaPessoa dest;
    TDadosimovel imovel;
    Tvalorestrib valores;
    // Carried by some city layouts of their own and the INI form only.
    TIndicador OperExterior = TIndicador::tiSim;
    QString OperUF;
    QString OperxCidade;
    // A new object already answers yes here, as OperExterior does; a reader must assign the no
    // explicitly.
    TIndicador ConsumoPessoal = TIndicador::tiSim;
    bool operator==(const TIBSCBSDPS &) const = default;
};

class TUF
{
public:
    // The effective rate is stored as given; changing pIBSUF or pRedAliqUF does not recalculate
    // it.
    Decimal pIBSUF, pRedAliqUF, pAliqEfetUF;
    bool operator==(const TUF &) const = default;
};

class TMun
{
public:
    Decimal pIBSMun, pRedAliqMun, pAliqEfetMun;
    bool operator==(const TMun &) const = default;
};

class TFed
{
public:
    Decimal pCBS, pRedAliqCBS, pAliqEfetCBS;
    bool operator==(const TFed &) const = default;
};

class TvaloresIBSCBS
{
public:
    Decimal vBC;
    Decimal vCalcReeRepRes;
    TUF uf;
    TMun mun;
    TFed fed;
    bool operator==(const TvaloresIBSCBS &) const = default;
};

// Rates and amounts of the issued note; the DPS counterpart, TgTribRegular, has only the code and
// the classification.
class TgTribRegularNFSe
{
public:
    Decimal pAliqEfeRegIBSUF, vTribRegIBSUF, pAliqEfeRegIBSMun, vTribRegIBSMun, pAliqEfeRegCBS, vTribRegCBS;
    bool operator==(const TgTribRegularNFSe &) const = default;
};

class TgTribCompraGov
{
public:
    // vIBSUF, vIBSMun and vCBS share names with fields of TgIBSUFTot, TgIBSMunTot and TgCBS but
    // are separate values.
    Decimal pIBSUF, vIBSUF, pIBSMun, vIBSMun, pCBS, vCBS;
    bool operator==(const TgTribCompraGov &) const = default;
};

class TgIBSCredPres
{
public:
    Decimal pCredPresIBS, vCredPresIBS;
    bool operator==(const TgIBSCredPres &) const = default;
};

class TgIBSUFTot
{
public:
    Decimal vDifUF, vIBSUF;
    bool operator==(const TgIBSUFTot &) const = default;
};

class TgIBSMunTot
{
public:
    Decimal vDifMun, vIBSMun;
    bool operator==(const TgIBSMunTot &) const = default;
};

class TgIBS
{
public:
    // Not summed from gIBSUFTot.vIBSUF and gIBSMunTot.vIBSMun; it can disagree with them if only
    // one side is updated.
    Decimal vIBSTot;
    TgIBSCredPres gIBSCredPres;
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    bool operator==(const TgIBS &) const = default;
};

class TgCBSCredPres
{
public:
    Decimal pCredPresCBS, vCredPresCBS;
    bool operator==(const TgCBSCredPres &) const = default;
};

class TgCBS
{
public:
    TgCBSCredPres gCBSCredPres;
    Decimal vDifCBS;
    Decimal vCBS;
    bool operator==(const TgCBS &) const = default;
};

class TtotCIBS
{
public:
    Decimal vTotNF;
    TgTribRegularNFSe gTribRegular;
    TgTribCompraGov gTribCompraGov;
    TgIBS gIBS;
    TgCBS gCBS;
    bool operator==(const TtotCIBS &) const = default;
};

class TIBSCBSNfse
{
public:
    int cLocalidadeIncid = 0;
    QString xLocalidadeIncid;
    Decimal pRedutor;
    TvaloresIBSCBS valores;
    TtotCIBS totCIBS;
    bool operator==(const TIBSCBSNfse &) const = default;
};

class TinfNFSe
{
public:
    // LinkNFSe fills %ID% from this field, not from the note's InfID.
    QString ID;
    QString xLocEmi;
    QString xLocPrestacao;
    QString nNFSe;
    int cLocIncid = 0;
    QString xLocIncid;
    QString xTribNac;
    QString xTribMun;
    QString xNBS;
    QString verAplic;
    TambGer ambGer = TambGer::agPrefeitura;
    TtpEmis tpEmis = TtpEmis::tePadraoNacional;
    TprocEmi procEmi = TprocEmi::peWebService;
    int cStat = 0;
    // Invalid until assigned, which FormatarDataHora turns into empty text.
    QDateTime dhProc;
    QString nDFSe;
    // The element "emit"; Qt keeps that word as a keyword, as the NF-e model does.
    TDadosPessoa Emit;
    // ValoresDosGruposDeTributos takes the withheld ISS amount from the ValorIss in here, so it
    // must be filled before that call.
    TValoresNfse valores; // a second object, apart from the document's ValoresNfse
    TIBSCBSNfse IBSCBS;
    bool operator==(const TinfNFSe &) const = default;
};

} // namespace vx::nfse

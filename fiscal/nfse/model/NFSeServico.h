/*
 * Groups the data of the rendered service into one tree: TDadosServico is the root and embeds
 * TValores, the item, deduction and tax lists, and the smaller DPS groups. TValores in turn
 * carries the deduction documents and the municipal, federal and total tax groups. The same kind
 * of fact can sit in several places, as with deductions or the amounts of a federal tax, and each
 * place is filled by itself. TValoresNfse stands apart from that tree, so filling it leaves the
 * entered values as they are.
 */
#pragma once

#include "fiscal/nfse/model/NFSePartes.h"

namespace vx::nfse {

// The service half of the document: what was rendered, its items, deductions
// and values, and the national-standard groups that describe it further.
// Nothing here keeps a total in step with the items: the totals hold what the
// screen or a reader put there.

class TDadosDeducao
{
public:
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    QString CpfCnpj;
    QString NumeroNotaFiscalReferencia;
    Decimal ValorTotalNotaFiscal;
    // Percentage and amount are both stored and neither is derived from the other, so one can be 0
    // while the other is set.
    Decimal PercentualADeduzir;
    Decimal ValorADeduzir;
    bool operator==(const TDadosDeducao &) const = default;
};

class TDadosProfissionalParceiro
{
public:
    TIdentificacao IdentificacaoParceiro;
    QString RazaoSocial;
    Decimal PercentualProfissionalParceiro;
    bool operator==(const TDadosProfissionalParceiro &) const = default;
};

class TItemServicoCollectionItem
{
public:
    QString CodServ;
    QString CodLCServ;
    QString ItemListaServico;
    QString xItemListaServico;
    QString Descricao;
    // A new item already has text here, so it does not compare equal to one whose Unidade was
    // emptied. TipoUnidade is a separate field and its tuHora default does not follow this text.
    QString Unidade = QStringLiteral("UN");
    TUnidade TipoUnidade = TUnidade::tuHora;
    Decimal Quantidade;
    Decimal ValorUnitario;
    // Stored, not computed: with Quantidade at 3 and ValorUnitario at 50 this stays 0 until
    // someone writes 150 into it.
    Decimal ValorTotal;
    Decimal BaseCalculo;
    Decimal ValorDeducoes;
    QString xJustDeducao;
    Decimal DescontoCondicionado;
    Decimal DescontoIncondicionado;
    Decimal QtdeDiaria;
    Decimal ValorTaxaTurismo;
    Decimal AliqReducao;
    Decimal ValorReducao;
    Decimal Aliquota;
    Decimal ValorISS;
    Decimal ValorISSRetido;
    // Withheld amounts alone, without base or rate. The groups further down give CSLL, PIS,
    // COFINS, INSS and IRRF a base, a rate and an amount each; CPP has no such group, so its
    // withheld amount is found only here.
    Decimal ValorPisRetido, ValorCofinsRetido, ValorInssRetido, ValorIrRetido, ValorCsllRetido, ValorCppRetido;
    Decimal AliqISSST;
    Decimal ValorISSST;
    Decimal ValorBCCSLL, AliqRetCSLL, ValorCSLL;
    Decimal ValorBCPIS, AliqRetPIS, ValorPIS;
    Decimal ValorBCCOFINS, AliqRetCOFINS, ValorCOFINS;
    Decimal ValorBCINSS, AliqRetINSS, ValorINSS;
    Decimal ValorBCRetIRRF, AliqRetIRRF, ValorIRRF;
    TnfseSimNao Tributavel = TnfseSimNao::snSim;
    QString CodigoCnae;
    // Embedded by value, so an item carries exactly one deduction, present even when unused
    // (TipoDeducao is then tdNenhum). Several deductions need the lists TDadosServico::Deducao or
    // TValores::DocDeducao.
    TDadosDeducao DadosDeducao;
    TnfseSimNao TribMunPrestador = TnfseSimNao::snSim;
    QString CodMunPrestacao;
    int SituacaoTributaria = 0;
    QString CodCNO;
    Decimal ValorTributavel;
    TDadosProfissionalParceiro DadosProfissionalParceiro;
    QString idCnae;
    Decimal totalAproxTribServ;
    bool operator==(const TItemServicoCollectionItem &) const = default;
};
using TItemServicoCollection = TNFSeList<TItemServicoCollectionItem>;

// Close to TDadosDeducao, but with field names of its own and DeducaoPor besides, so data passes
// between the two field by field.
class TDeducaoCollectionItem
{
public:
    TDeducaoPor DeducaoPor = TDeducaoPor::dpNenhum;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    QString CpfCnpjReferencia;
    QString NumeroNFReferencia;
    Decimal ValorTotalReferencia;
    Decimal PercentualDeduzir;
    Decimal ValorDeduzir;
    bool operator==(const TDeducaoCollectionItem &) const = default;
};
using TDeducaoCollection = TNFSeList<TDeducaoCollectionItem>;

class TImpostoCollectionItem
{
public:
    int Codigo = 0;
    QString Descricao;
    Decimal Aliquota;
    Decimal Valor;
    bool operator==(const TImpostoCollectionItem &) const = default;
};
using TImpostoCollection = TNFSeList<TImpostoCollectionItem>;

class TNFSeMun
{
public:
    QString cMunNFSeMun;
    QString nNFSeMun;
    QString cVerifNFSeMun;
    bool operator==(const TNFSeMun &) const = default;
};

class TNFNFS
{
public:
    QString nNFS;
    QString modNFS;
    QString serieNFS;
    bool operator==(const TNFNFS &) const = default;
};

// A deduction or reduction document (DPS docDedRed).
class TDocDeducaoCollectionItem
{
public:
    // The keys, the two embedded groups and the two plain numbers are different ways to point at a
    // document. No field tells which one is in use and nothing stops several being filled, so code
    // has to look at which are not empty.
    QString chNFSe;
    QString chNFe;
    TNFSeMun NFSeMun;
    TNFNFS NFNFS;
    QString nDocFisc;
    QString nDoc;
    // A new record already names a kind, drAlimentacao; there is no neutral start here, so an
    // unset kind cannot be told from a chosen one.
    TtpDedRed tpDedRed = TtpDedRed::drAlimentacao;
    QString xDescOutDed;
    QDateTime dtEmiDoc;
    Decimal vDedutivelRedutivel;
    Decimal vDeducaoReducao;
    TInfoPessoa fornec;
    bool operator==(const TDocDeducaoCollectionItem &) const = default;
};
using TDocDeducaoCollection = TNFSeList<TDocDeducaoCollectionItem>;

// DPS tribMun.
class TtribMun
{
public:
    TtribISSQN tribISSQN = TtribISSQN::tiOperacaoTributavel;
    int cPaisResult = 0;
    // Starts at tbIsencao, a real kind, while tpSusp and tpImunidade start at their "Nenhum"
    // members. This field by itself therefore cannot show whether a benefit was given.
    TtpBM tpBM = TtpBM::tbIsencao;
    QString nBM;
    Decimal vRedBCBM;
    Decimal pRedBCBM;
    TtpSusp tpSusp = TtpSusp::tsNenhum;
    QString nProcesso;
    TtpImunidade tpImunidade = TtpImunidade::timNenhum;
    Decimal pAliq;
    TtpRetISSQN tpRetISSQN = TtpRetISSQN::trNaoRetido;
    bool operator==(const TtribMun &) const = default;
};

// DPS tribFed.
class TtribFed
{
public:
    TCST CST = TCST::cstVazio;
    Decimal vBCPisCofins;
    Decimal pAliqPis;
    Decimal pAliqCofins;
    Decimal vPis;
    Decimal vCofins;
    // Starts as withheld, the opposite of TtribMun::tpRetISSQN, which starts at trNaoRetido. The
    // withheld amounts are separate fields and stay 0 until set.
    TtpRetPisCofins tpRetPisCofins = TtpRetPisCofins::trpcRetido;
    Decimal vRetCP;
    Decimal vRetIRRF;
    Decimal vRetCSLL;
    bool operator==(const TtribFed &) const = default;
};

// DPS totTrib.
class TtotTrib
{
public:
    // Amounts and percentages per level of government are stored side by side, along with
    // indTotTrib and pTotTribSN. Setting one form does not clear or fill another, so a writer has
    // to choose which to use.
    Decimal vTotTribFed, vTotTribEst, vTotTribMun;
    Decimal pTotTribFed, pTotTribEst, pTotTribMun;
    TindTotTrib indTotTrib = TindTotTrib::indNao;
    Decimal pTotTribSN;
    bool operator==(const TtotTrib &) const = default;
};

class TValores
{
public:
    Decimal ValorServicos;
    Decimal ValorDeducoes;
    // PIS and COFINS amounts also exist as tribFed.vPis and tribFed.vCofins. The two sets are
    // independent: writing one leaves the other unchanged, so code that fills values for both uses
    // must write both.
    Decimal ValorPis;
    Decimal ValorCofins;
    Decimal ValorInss;
    Decimal ValorIr;
    Decimal ValorCsll;
    Decimal ValorCpp;
    // stNormal, not the first member: a service withholds nothing until told.
    TnfseSituacaoTributaria IssRetido = TnfseSituacaoTributaria::stNormal;
    Decimal ValorIss;
    Decimal OutrasRetencoes;
    Decimal BaseCalculo;
    Decimal Aliquota;
    Decimal AliquotaSN;
    Decimal AliquotaPis, AliquotaCofins, AliquotaInss, AliquotaIr, AliquotaCsll, AliquotaCpp;
    Decimal OutrosDescontos;
    Decimal ValorLiquidoNfse;
    // Separate from the IssRetido setting above: changing that one to stRetencao moves no amount
    // from ValorIss into this field.
    Decimal ValorIssRetido;
    Decimal DescontoCondicionado;
    Decimal DescontoIncondicionado;
    QString JustificativaDeducao;
    QString dsImpostos;
    // A different field from OutrasRetencoes, despite the near-identical name; a value put in one
    // is not seen through the other.
    Decimal valorOutrasRetencoes;
    QString DescricaoOutrasRetencoes;
    Decimal ValorRepasse;
    Decimal ValorDespesasNaoTributaveis;
    Decimal ValorTotalRecebido;
    Decimal ValorTotalTributos;
    Decimal IrrfIndenizacao;
    // These flags start at snSim while the matching amounts start at 0, so a flag alone does not
    // prove that something was withheld. IssRetido differs, starting at stNormal.
    TnfseSimNao RetidoPis = TnfseSimNao::snSim;
    TnfseSimNao RetidoCofins = TnfseSimNao::snSim;
    TnfseSimNao RetidoInss = TnfseSimNao::snSim;
    TnfseSimNao RetidoIr = TnfseSimNao::snSim;
    TnfseSimNao RetidoCsll = TnfseSimNao::snSim;
    TnfseSimNao RetidoCpp = TnfseSimNao::snSim;
    Decimal QtdeDiaria;
    Decimal ValorTaxaTurismo;
    Decimal ValorRecebido;
    Decimal AliquotaDeducoes;
    // A list held by value: copying a TValores copies its documents, and operator== on the whole
    // compares them as well.
    TDocDeducaoCollection DocDeducao;
    TtribMun tribMun;
    TtribFed tribFed;
    TtotTrib totTrib;
    TTipoDeducao TipoDeducao = TTipoDeducao::tdNenhum;
    Decimal RetencoesFederais;
    Decimal ValorTotalNotaFiscal;
    Decimal totalAproxTrib;
    Decimal ValorMulta;
    Decimal ValorJuros;
    Decimal ValorIPI;
    QString UnidadeServico;
    bool operator==(const TValores &) const = default;
};

// DPS comExt.
class TComExterior
{
public:
    TmdPrestacao mdPrestacao = TmdPrestacao::mpDesconhecido;
    TvincPrest vincPrest = TvincPrest::vpSemVinculo;
    int tpMoeda = 0;
    // Independent of TValores::ValorServicos: no conversion links the two, and tpMoeda is only
    // stored beside it.
    Decimal vServMoeda;
    TmecAFComexP mecAFComexP = TmecAFComexP::mapsDesconhecido;
    TmecAFComexT mecAFComexT = TmecAFComexT::matsDesconhecido;
    TMovTempBens movTempBens = TMovTempBens::mtDesconhecido;
    QString nDI;
    QString nRE;
    int mdic = 0;
    bool operator==(const TComExterior &) const = default;
};

// DPS lsadppu.
class TLocacao
{
public:
    // Both enumerations start at real values, so an untouched group looks like a cLocacao of
    // oFerrovia. Only an empty extensao and nPostes at 0 hint that nothing was filled.
    Tcateg categ = Tcateg::cLocacao;
    Tobjeto objeto = Tobjeto::oFerrovia;
    QString extensao;
    int nPostes = 0;
    bool operator==(const TLocacao &) const = default;
};

// DPS atvEvento.
class TEvento
{
public:
    QString xNome;
    // Both dates start invalid and their order is not checked here; test isValid() before
    // formatting or comparing them.
    QDateTime dtIni;
    QDateTime dtFim;
    QString idAtvEvt;
    TEndereco Endereco;
    bool operator==(const TEvento &) const = default;
};

// DPS explRod.
class TExplRod
{
public:
    TcategVeic categVeic = TcategVeic::cvDesconhecido;
    int nEixos = 0;
    Trodagem rodagem = Trodagem::trSimples;
    QString sentido;
    QString placa;
    QString codAcessoPed;
    QString codContrato;
    bool operator==(const TExplRod &) const = default;
};

// DPS infoCompl.
class TinfoCompl
{
public:
    QString idDocTec;
    QString docRef;
    QString xInfComp;
    bool operator==(const TinfoCompl &) const = default;
};

// The root of the service data. Its groups are embedded, so an unused comExt or Evento still
// exists with its defaults, and a writer must decide from the contents whether to emit it.
class TDadosServico
{
public:
    TValores Valores;
    // The items carry an ItemListaServico too. Changing this one does not reach them, nor the
    // reverse.
    QString ItemListaServico;
    QString CodigoCnae;
    QString CodigoTributacaoMunicipio;
    QString xCodigoTributacaoMunicipio;
    QString Discriminacao;
    QString CodigoMunicipio;
    QString MunicipioPrestacaoServico;
    int CodigoPais = 0;
    QString xPais;
    TnfseExigibilidadeISS ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    // An int, like CodigoMunicipioLocalPrestacao, while CodigoMunicipio and
    // MunicipioPrestacaoServico are texts; comparing across the two forms needs a conversion.
    int MunicipioIncidencia = 0;
    QString NumeroProcesso;
    QString xItemListaServico;
    TItemServicoCollection ItemServico;
    TnfseResponsavelRetencao ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    QString Descricao;
    TDeducaoCollection Deducao;
    TOperacao Operacao = TOperacao::toSemDeducao;
    TTributacao Tributacao = TTributacao::ttIsentaISS;
    QString UFPrestacao;
    Decimal ValorCargaTributaria;
    Decimal PercentualCargaTributaria;
    QString FonteCargaTributaria;
    // Also present as Valores.ValorTotalRecebido; the two are stored separately and may differ.
    Decimal ValorTotalRecebido;
    bool PrestadoEmViasPublicas = false;
    TLocalPrestacao LocalPrestacao = TLocalPrestacao::lpMunicipio;
    TTipoLancamento TipoLancamento = TTipoLancamento::tlDevidoNoMunicPrestador;
    QString CodigoNBS;
    QString CodigoInterContr;
    TComExterior comExt;
    TLocacao Locacao;
    TEvento Evento;
    TExplRod ExplRod;
    TinfoCompl infoCompl;
    TImpostoCollection Imposto;
    QString IdentifNaoExigibilidade;
    QString xMunicipioIncidencia;
    QString CFPS;
    TEndereco Endereco;
    QString InfAdicional;
    QString xFormaPagamento;
    QString CodigoNCM;
    QString cClassTrib;
    QString INDOP;
    QString CodigoServicoNacional;
    int CodigoMunicipioLocalPrestacao = 0;
    QString xPed;
    QString nItemPed;
    bool operator==(const TDadosServico &) const = default;
};

// The values of an NFS-e as the city or the national system computed them.
class TValoresNfse
{
public:
    // BaseCalculo, Aliquota, ValorIss and ValorLiquidoNfse repeat names found in TValores, but the
    // types are unrelated, so entered and computed values are compared field by field.
    Decimal BaseCalculo;
    Decimal Aliquota;
    Decimal ValorIss;
    Decimal ValorLiquidoNfse;
    Decimal vCalcDR;
    QString tpBM; // the benefit kind's code text, as the answer carries it
    Decimal vCalcBM;
    Decimal vTotalRet;
    bool operator==(const TValoresNfse &) const = default;
};

} // namespace vx::nfse

#pragma once

#include "fiscal/nfse/model/NFSeNacional.h"

namespace vx::nfse {

class TInfID
{
public:
    QString ID;
    bool operator==(const TInfID &) const = default;
};

class TIdentificacaoRps
{
public:
    QString Numero;
    QString Serie;
    TTipoRPS Tipo = TTipoRPS::trRPS;
    bool operator==(const TIdentificacaoRps &) const = default;
};

class TIdentificacaoNfse
{
public:
    QString Numero;
    QString Cnpj;
    QString InscricaoMunicipal;
    QString CodigoMunicipio;
    bool operator==(const TIdentificacaoNfse &) const = default;
};

class TSubstituicao
{
public:
    QString chSubstda;
    TcMotivo cMotivo = TcMotivo::cmDesenquadramento;
    QString xMotivo;
    bool operator==(const TSubstituicao &) const = default;
};

class TPedidoCancelamento
{
public:
    TInfID InfID;
    TIdentificacaoNfse IdentificacaoNfse;
    QString CodigoCancelamento;
    bool operator==(const TPedidoCancelamento &) const = default;
};

class TConfirmacaoCancelamento
{
public:
    QString ID;
    TInfID InfID;
    TPedidoCancelamento Pedido;
    bool Sucesso = false;
    QDateTime DataHora;
    bool operator==(const TConfirmacaoCancelamento &) const = default;
};

class TIdentificacaoOrgaoGerador
{
public:
    QString CodigoMunicipio;
    QString Uf;
    bool operator==(const TIdentificacaoOrgaoGerador &) const = default;
};

class TGenericosCollectionItem
{
public:
    QString Titulo;
    QString Descricao;
    bool operator==(const TGenericosCollectionItem &) const = default;
};
using TGenericosCollection = TNFSeList<TGenericosCollectionItem>;

class TemailCollectionItem
{
public:
    QString emailCC;
    bool operator==(const TemailCollectionItem &) const = default;
};
using TemailCollection = TNFSeList<TemailCollectionItem>;

class TQuartoCollectionItem
{
public:
    int CodigoInternoQuarto = 0;
    int QtdHospedes = 0;
    QDateTime CheckIn;
    int QtdDiarias = 0;
    Decimal ValorDiaria;
    bool operator==(const TQuartoCollectionItem &) const = default;
};
using TQuartoCollection = TNFSeList<TQuartoCollectionItem>;

class TDespesaCollectionItem
{
public:
    QString nItemDesp;
    QString xDesp;
    QDateTime dDesp;
    Decimal vDesp;
    bool operator==(const TDespesaCollectionItem &) const = default;
};
using TDespesaCollection = TNFSeList<TDespesaCollectionItem>;

// The input of LinkNFSe. Empty fields are filled from the document, in this
// object, so the caller sees what the link was built from.
class TLinkNFSeParam
{
public:
    int Ambiente = 0; // 0 production, anything else homologation
    QString ProLinkURL;
    QString HomLinkURL;
    QString NumNFSe;
    QString CodVerificacao;
    QString ChaveAcesso;
    QString ValorServico;
    QString CNPJ;
    QString InscMun;
    QString xMunicipio;
    QString ID;
};

// One service invoice: an RPS, an NFS-e as a city returns it, or the DPS and
// NFS-e of the national standard. A plain value: copies are deep and
// independent, == compares every field.
class TNFSe
{
public:
    int Situacao = 0;
    TStatusNFSe SituacaoNfse = TStatusNFSe::snNormal;
    QString NomeArq;
    TInfID InfID;
    TIdentificacaoRps IdentificacaoRps;
    QDateTime DataEmissao;
    TnfseNaturezaOperacao NaturezaOperacao = TnfseNaturezaOperacao::no1;
    TnfseRegimeEspecialTributacao RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    TnfseSimNao OptanteSimplesNacional = TnfseSimNao::snNao;
    TnfseSimNao OptanteMEISimei = TnfseSimNao::snNao;
    QDateTime DataEmissaoRps;
    QDateTime DataOptanteSimplesNacional;
    TLogradouroLocalPrestacaoServico LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
    TnfseSimNao IncentivadorCultural = TnfseSimNao::snNao;
    TnfseSimNao Producao = TnfseSimNao::snSim;
    TStatusRPS StatusRps = TStatusRPS::srNormal;
    TIdentificacaoRps RpsSubstituido;
    QString SeriePrestacao;
    TDadosServico Servico;
    TQuartoCollection Quartos;
    TDadosPrestador Prestador;
    TDadosTomador Tomador;
    TDadosIntermediario Intermediario;
    TDadosConstrucaoCivil ConstrucaoCivil;
    TnfseSimNao DeducaoMateriais = TnfseSimNao::snSim;
    TCondicaoPagamento CondicaoPagamento;
    QDateTime DataPagamento;
    QString Numero;
    QString CodigoVerificacao;
    QDateTime Competencia;
    QString NfseSubstituida;
    QString OutrasInformacoes;
    Decimal ValorCredito;
    TIdentificacaoOrgaoGerador OrgaoGerador;
    TValoresNfse ValoresNfse;
    QString ChaveAcesso;
    QString Link;
    TDespesaCollection Despesa;
    QString NumeroLote;
    QDateTime dhRecebimento;
    TConfirmacaoCancelamento NfseCancelamento;
    QString NfseSubstituidora;
    QString MotivoCancelamento;
    QString JustificativaCancelamento;
    QString CodigoCancelamento;
    QString IdentificacaoRemessa;
    int cNFSe = 0;
    TTipoEmissao TipoEmissao = TTipoEmissao::teNormalNFSe;
    TEmpreitadaGlobal EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
    QString ModeloNFSe;
    TDadosTransportadora Transportadora;
    TnfseCanhoto Canhoto = TnfseCanhoto::tcNenhum;
    TnfseSimNao infAdicAT = TnfseSimNao::snSim;
    TemailCollection email;
    QString TipoRecolhimento;
    TRegRec RegRec = TRegRec::regNenhum;
    TFrmRec FrmRec = TFrmRec::frmNenhum;
    TTipoTributacaoRPS TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
    QString Assinatura;
    TnfseSimNao Transacao = TnfseSimNao::snSim;
    QString InformacoesComplementares;
    QDateTime DataFatoGerador;
    Decimal PercentualCargaTributaria;
    Decimal ValorCargaTributaria;
    Decimal PercentualCargaTributariaMunicipal;
    Decimal ValorCargaTributariaMunicipal;
    Decimal PercentualCargaTributariaEstadual;
    Decimal ValorCargaTributariaEstadual;
    int TipoNota = 0;
    QString SiglaUF;
    int EspecieDocumento = 0;
    int SerieTalonario = 0;
    int FormaPagamento = 0;
    int NumeroParcelas = 0;
    int id_sis_legado = 0;
    TSituacaoTrib SituacaoTrib = TSituacaoTrib::tsTributadaNoPrestador;
    QString refNF;
    TGenericosCollection Genericos;
    QString verAplic;
    TtpEmit tpEmit = TtpEmit::tePrestador;
    TOptanteSN OptanteSN = TOptanteSN::osnNaoOptante;
    TRegimeApuracaoSN RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
    TSubstituicao subst;
    TcMotivoEmisTI cMotivoEmisTI = TcMotivoEmisTI::meNenhum;
    QString cLocEmi;
    TIBSCBSDPS IBSCBS;
    TinfNFSe infNFSe;
    QString DescricaoCodigoTributacaoMunicipio;
    QString EqptoRecibo;
    QDateTime Vencimento;
    TtpXML tpXML = TtpXML::txmlRPS;
    TDadosPrestador Emitente;

    // Back to the state of a new document, every part and list included: a
    // reader that refills a document must not inherit the previous one's
    // taker, RPS number or national groups.
    void Clear();

    // The document's address on the city's site, from the template of
    // `param` (production when Ambiente is 0). Empty parameters are filled
    // from the document first; null gives the empty text.
    [[nodiscard]] QString LinkNFSe(TLinkNFSeParam *param) const;

    bool operator==(const TNFSe &) const = default;
};

// A date-time in the pattern language of the stored settings and templates
// (yyyy, yy, mm/m month, dd/d day, hh/h hour, nn/n minute, ss/s second, mm
// right after an hour is minutes; text in quotes and other characters copied).
[[nodiscard]] QString FormatarDataHora(const QString &padrao, const QDateTime &valor);

} // namespace vx::nfse

#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What every NFS-e operation sent and got back, and the request parameters a
// caller fills for the longer requests. Data only: Clear, the derived
// Cancelada flag and LerFromIni are the whole behaviour. An empty QDateTime
// stands for a date not set.
namespace vx::nfse {

// One message of a reply or of a step: code, text and the correction hint.
struct TNFSeEventoCollectionItem
{
    QString Codigo;
    QString Descricao;
    QString Correcao;
};
using TNFSeEventoCollection = QList<TNFSeEventoCollectionItem>;

// One summary line of a reply.
struct TNFSeResumoCollectionItem
{
    QString NumeroNota, CodigoVerificacao, NumeroRps, SerieRps, Situacao, DescSituacao, Link, Protocolo,
        SerieNota;
    QDateTime Data;
    int NSU = 0;
    QString ChaveDFe, TipoDoc, TipoEvento, idNota, idRps, NomeArq;
    int nSeqEvento = 0;
    QString idEvento;
    TtpEvento tpEvento = TtpEvento::teCancelamento;
    QString XmlRetorno;
};
using TNFSeResumoCollection = QList<TNFSeResumoCollectionItem>;

struct TNotasCanceladasCollectionItem
{
    QString NumeroNota;
    QString CodigoVerficacao; // the peers' spelling
    QString InscricaoMunicipalPrestador;
};
using TNotasCanceladasCollection = QList<TNotasCanceladasCollectionItem>;

struct TRetCancelamento
{
    QString NumeroLote, Situacao;
    QDateTime DataHora;
    QString MsgCanc;
    QString Sucesso; // a text in the replies, not a flag
    QString Link, NumeroNota;
    TPedidoCancelamento Pedido;
    TNotasCanceladasCollection NotasCanceladas;
};

struct TNFSeCancelamento
{
    QDateTime DataHora;
    QString Motivo;
    // A cancellation needs both its moment and a reason that is not blank.
    [[nodiscard]] bool Cancelada() const { return DataHora.isValid() && !Motivo.trimmed().isEmpty(); }
};

// The texts a preparation step hands to its message-building step.
struct TNFSeParamsResponse
{
    QString Xml, TagEnvio, Prefixo, Prefixo2, NameSpace, NameSpace2, IdAttr, Versao, Serie, Motivo,
        CodigoVerificacao;
    void Clear() { *this = {}; }
};

// Request parameters. LerFromIni takes INI text (it has "[", "]" and "=") or
// the name of an INI file and replaces every field it lists: an absent key
// gives the field's default. Bad input raises vx::Error with the reason.
struct TInfConsultaNFSe
{
    TtpConsulta tpConsulta = TtpConsulta::tcPorNumero;
    TtpPeriodo tpPeriodo = TtpPeriodo::tpEmissao;
    TtpRetorno tpRetorno = TtpRetorno::trXml;
    QString NumeroIniNFSe, NumeroFinNFSe, SerieNFSe, NumeroLote;
    QDateTime DataInicial, DataFinal;
    QString CNPJPrestador, IMPrestador, CNPJTomador, IMTomador, CNPJInter, IMInter, RazaoInter, CadEconomico,
        CodServ, CodVerificacao, ChaveNFSe;
    int Pagina = 1;
    QString NumeroRps;
    QDateTime DataRecibo;
    bool LerFromIni(const QString &AIniStr);
};

struct TInfConsultaLinkNFSe
{
    QDateTime Competencia, DtEmissao;
    QString NumeroNFSe, SerieNFSe;
    int NumeroRps = 0;
    QString SerieRps, TipoRps;
    int Pagina = 0;
    QString CnpjCpfToma;
    bool LerFromIni(const QString &AIniStr);
};

struct TInfCancelamento
{
    QString NumeroNFSe, SerieNFSe, ChaveNFSe;
    QDateTime DataEmissaoNFSe;
    QString CodCancelamento, MotCancelamento, NumeroLote;
    int NumeroRps = 0;
    QString SerieRps;
    double ValorNFSe = 0;
    QString CodVerificacao, email, NumeroNFSeSubst, SerieNFSeSubst, CodServ;
    int CodMunicipio = 0;
    QString CNPJCPFTomador;
    bool LerFromIni(const QString &AIniStr);
};

struct TpedRegEvento
{
    QString ID;
    int tpAmb = 0;
    QString verAplic;
    QDateTime dhEvento;
    QString chNFSe;
    int nPedRegEvento = 0;
    TtpEvento tpEvento = TtpEvento::teCancelamento;
    int cMotivo = 0;
    QString xMotivo, chSubstituta;
};

struct TInfEvento
{
    QString ID, verAplic;
    int ambGer = 0, nSeqEvento = 0;
    QDateTime dhProc;
    QString nDFe;
    TpedRegEvento pedRegEvento;
    // Fills pedRegEvento only; the event's own fields keep their values.
    bool LerFromIni(const QString &AIniStr);
};

// The base of every response. Clear empties what describes one run and
// keeps DataCanc, Status, CodigoVerificacao, NumNotaSubstituidora and
// PathNome, which callers carry from one run to the next.
struct TNFSeWebserviceResponse
{
    virtual ~TNFSeWebserviceResponse() = default;
    QString Situacao, DescSituacao, NumeroLote;
    bool Sucesso = false;
    QString NumeroNota, SerieNota;
    QDateTime Data, DataCanc;
    bool SucessoCanc = false;
    QString idNota, idRps, Link;
    int Status = 0;
    QString Protocolo, NumeroRps, SerieRps, CodigoVerificacao, idEvento;
    TtpEvento tpEvento = TtpEvento::teCancelamento;
    int nSeqEvento = 0;
    QString NumNotaSubstituidora, PathNome;
    TNFSeEventoCollection Alertas, Erros;
    TNFSeResumoCollection Resumos;
    QString HtmlRetorno, EnvelopeEnvio, EnvelopeRetorno, ArquivoEnvio, ArquivoRetorno;

    // The request and reply messages under their other names.
    [[nodiscard]] const QString &XmlEnvio() const { return ArquivoEnvio; }
    void setXmlEnvio(const QString &v) { ArquivoEnvio = v; }
    [[nodiscard]] const QString &XmlRetorno() const { return ArquivoRetorno; }
    void setXmlRetorno(const QString &v) { ArquivoRetorno = v; }

    void Erro(const QString &codigo, const QString &descricao, const QString &correcao = {})
    {
        Erros.append({codigo, descricao, correcao});
    }
    virtual void Clear();
};

struct TNFSeEmiteResponse : TNFSeWebserviceResponse
{
    int MaxRps = 0, MinRps = 0;
    TmodoEnvio ModoEnvio = TmodoEnvio::meAutomatico;
    QString CodigoVerificacao, NomeArq;
    void Clear() override;
};

struct TNFSeConsultaSituacaoResponse : TNFSeWebserviceResponse
{
};

struct TNFSeConsultaLoteRpsResponse : TNFSeWebserviceResponse
{
    QString CodigoVerificacao;
    void Clear() override;
};

struct TNFSeConsultaNFSeporRpsResponse : TNFSeWebserviceResponse
{
    QString NumeroRps, SerieRps, TipoRps, CodigoVerificacao;
    TNFSeCancelamento Cancelamento;
    QString CNPJCPFTomador;
    TInfConsultaNFSe InfConsultaNFSe;
    void Clear() override;
};

struct TNFSeConsultaNFSeResponse : TNFSeWebserviceResponse
{
    TMetodo Metodo = TMetodo::tmConsultarNFSe;
    TInfConsultaNFSe InfConsultaNFSe;
    void Clear() override;
};

struct TNFSeConsultaLinkNFSeResponse : TNFSeWebserviceResponse
{
    TMetodo Metodo = TMetodo::tmConsultarLinkNFSe;
    TInfConsultaLinkNFSe InfConsultaLinkNFSe;
    void Clear() override;
};

struct TNFSeCancelaNFSeResponse : TNFSeWebserviceResponse
{
    QString CodigoVerificacao;
    TInfCancelamento InfCancelamento;
    TRetCancelamento RetCancelamento;
    void Clear() override;
};

// Only the cancellation part is cleared: the substitution's own texts are
// what the caller asked for and stay.
struct TNFSeSubstituiNFSeResponse : TNFSeCancelaNFSeResponse
{
    QString NumeroRps, SerieRps, TipoRps, CodigoVerificacao, PedCanc, NumNotaSubstituida, NumNotaSubstituidora;
};

struct TNFSeGerarTokenResponse : TNFSeWebserviceResponse
{
    QString Token;
    QDateTime DataExpiracao;
    void Clear() override;
};

struct TNFSeAbreSessaoResponse : TNFSeWebserviceResponse
{
    QString HashIdent;
};

struct TNFSeFechaSessaoResponse : TNFSeWebserviceResponse
{
    QString HashIdent;
};

struct TNFSeEnviarEventoResponse : TNFSeWebserviceResponse
{
    QString Token;
    QDateTime DataExpiracao;
    TInfEvento InfEvento; // survives Clear
    void Clear() override;
};

struct TNFSeConsultarEventoResponse : TNFSeWebserviceResponse
{
    QString ChaveNFSe;
    void Clear() override;
};

struct TNFSeConsultarDFeResponse : TNFSeWebserviceResponse
{
    int NSU = 0;
    QString ChaveNFSe;
    void Clear() override;
};

struct TNFSeConsultarParamResponse : TNFSeWebserviceResponse
{
    TParamMunic tpParamMunic = TParamMunic::pmAliquota;
    int CodigoMunicipio = 0;
    QString CodigoServico;
    QDateTime Competencia;
    QString NumeroBeneficio;
    QStringList Parametros;
    void Clear() override;
};

struct TNFSeConsultarSeqRpsResponse : TNFSeWebserviceResponse
{
    QString CodCid, IMPrestador, CPFCNPJRemetente;
    int NroUltimoRps = 0;
    void Clear() override;
};

struct TNFSeObterDANFSEResponse : TNFSeWebserviceResponse
{
    TMetodo Metodo = TMetodo::tmObterDANFSE;
    QString ChaveNFSe;
    void Clear() override;
};

// One response per operation kind, owned by the component.
struct TWebServices
{
    TNFSeEmiteResponse Gerar, Emite;
    TNFSeConsultaSituacaoResponse ConsultaSituacao;
    TNFSeConsultaLoteRpsResponse ConsultaLoteRps;
    TNFSeConsultaNFSeporRpsResponse ConsultaNFSeporRps;
    TNFSeConsultaNFSeResponse ConsultaNFSe;
    TNFSeConsultaLinkNFSeResponse ConsultaLinkNFSe;
    TNFSeCancelaNFSeResponse CancelaNFSe;
    TNFSeSubstituiNFSeResponse SubstituiNFSe;
    TNFSeGerarTokenResponse GerarToken;
    TNFSeEnviarEventoResponse EnviarEvento;
    TNFSeConsultarEventoResponse ConsultarEvento;
    TNFSeConsultarDFeResponse ConsultarDFe;
    TNFSeConsultarParamResponse ConsultarParam;
    TNFSeConsultarSeqRpsResponse ConsultarSeqRps;
    TNFSeObterDANFSEResponse ObterDANFSE;
};

} // namespace vx::nfse

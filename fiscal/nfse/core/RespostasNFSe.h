#pragma once

#include <QList>
#include <QString>

namespace vx::nfse {

// One message of a reply or of a step: code, text and the correction hint.
struct TNFSeEventoCollectionItem
{
    QString Codigo;
    QString Descricao;
    QString Correcao;
};
using TNFSeEventoCollection = QList<TNFSeEventoCollectionItem>;

// What one operation sent and got back. The component clears it before
// each run; the pipeline fills it.
struct TNFSeWebserviceResponse
{
    virtual ~TNFSeWebserviceResponse() = default;
    bool Sucesso = false;
    TNFSeEventoCollection Erros, Alertas, Resumos;
    QString ArquivoEnvio, ArquivoRetorno, EnvelopeEnvio, EnvelopeRetorno, HtmlRetorno;

    void Erro(const QString &codigo, const QString &descricao, const QString &correcao = {})
    {
        Erros.append({codigo, descricao, correcao});
    }
    // Everything back to its state before a run (request fields included).
    virtual void Clear()
    {
        Sucesso = false;
        Erros.clear();
        Alertas.clear();
        Resumos.clear();
        ArquivoEnvio.clear();
        ArquivoRetorno.clear();
        EnvelopeEnvio.clear();
        EnvelopeRetorno.clear();
        HtmlRetorno.clear();
    }
};

struct TNFSeConsultaNFSeporRpsResponse : TNFSeWebserviceResponse
{
    QString NumeroRps, SerieRps, TipoRps;
    // Read from the reply.
    QString NumeroNota, CodigoVerificacao, Data;
    void Clear() override
    {
        TNFSeWebserviceResponse::Clear();
        NumeroRps.clear();
        SerieRps.clear();
        TipoRps.clear();
        NumeroNota.clear();
        CodigoVerificacao.clear();
        Data.clear();
    }
};

struct TInfCancelamento
{
    QString NumeroNFSe, SerieNFSe, ChaveNFSe, CodCancelamento, MotCancelamento, NumeroLote, CodVerificacao,
        NumeroNFSeSubst, CodMunicipio;
};

struct TNFSeCancelaNFSeResponse : TNFSeWebserviceResponse
{
    TInfCancelamento InfCancelamento;
    // Read from the reply.
    QString DataHora;
    void Clear() override
    {
        TNFSeWebserviceResponse::Clear();
        InfCancelamento = {};
        DataHora.clear();
    }
};

} // namespace vx::nfse

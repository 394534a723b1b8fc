#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfse/codes/NFSeTipos.h"
#include "fiscal/nfse/model/NFSe.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// The occurrence switches of the ABRASF 2.0x RPS: a negative value writes
// nothing, 0 writes a value that is not empty, 1 always writes. A city's
// writer changes them in its Configuracao; the reader reads whatever it
// finds, so one table serves both.
struct TOcorrenciasABRASFv2
{
    int NrOcorrID = -1;
    int NrOcorrCompetencia = 1;
    int NrOcorrSerieRPS = 1;
    int NrOcorrTipoRPS = 1;
    int NrOcorrValorDeducoes = 0;
    int NrOcorrValorPis = 0;
    int NrOcorrValorCofins = 0;
    int NrOcorrValorInss = 0;
    int NrOcorrValorIr = 0;
    int NrOcorrValorCsll = 0;
    int NrOcorrOutrasRet = 0;
    int NrOcorrValTotTrib = -1;
    int NrOcorrValorIss = 0;
    int NrOcorrAliquota = 0;
    int NrOcorrDescIncond = 0;
    int NrOcorrDescCond = 0;
    int NrOcorrIssRetido = 1;
    int NrOcorrRespRetencao = 0;
    int NrOcorrCodigoCNAE = 0;
    int NrOcorrCodTribMun_1 = 0;
    int NrOcorrCodTribMun_2 = -1;
    int NrOcorrCodigoNBS = 0;
    int NrOcorrDiscriminacao_1 = 1;
    int NrOcorrDiscriminacao_2 = -1;
    int NrOcorrCodigoMunic_1 = 1;
    int NrOcorrCodigoMunic_2 = -1;
    int NrOcorrCodigoPaisServico = 0;
    int NrOcorrExigibilidadeISS = 1;
    int NrOcorrMunIncid = 0;
    int NrOcorrNumProcesso = 0;
    int NrOcorrRazaoSocialPrest = -1;
    int NrOcorrInscMunTomador = 0;
    int NrOcorrEndereco = 0;
    int NrOcorrComplTomador = 0;
    int NrOcorrUFTomador = 0;
    int NrOcorrCepTomador = 0;
    int NrOcorrCepTomador_2 = -1;
    int NrOcorrCodigoPaisTomador = 0;
    int NrOcorrFoneTomador = 0;
    int NrOcorrEmailTomador = 0;
    int NrOcorrRazaoSocialInterm = 0;
    int NrOcorrInscEstInter = 0;
    int NrOcorrCodigoMunicInterm = -1;
    int NrOcorrRegimeEspecialTributacao = 0;
    int NrOcorrOptanteSimplesNacional = 1;
    int NrOcorrIncentCultural = 1;
    int NrOcorrInformacoesComplemetares = -1;
    // A city that authenticates inside the RPS: the note's production flag
    // and the provider's password and secret phrase (never read back).
    int NrOcorrProducao = -1;
    int NrOcorrSenha = -1;
    int NrOcorrFraseSecreta = -1;
    int NrOcorrToken = -1;
    // The elements a city's layout adds to the generic one; none is written
    // until the city's writer or row turns it on.
    int NrOcorrNaturezaOperacao = -1;
    int NrOcorrOutrasInformacoes = -1;
    int NrOcorrOutrasInformacoes_2 = -1;
    int NrOcorrIdCidade = -1;
    int NrOcorrPercCargaTrib = -1;
    int NrOcorrValorCargaTrib = -1;
    int NrOcorrPercCargaTribMun = -1;
    int NrOcorrValorCargaTribMun = -1;
    int NrOcorrPercCargaTribEst = -1;
    int NrOcorrValorCargaTribEst = -1;
    int NrOcorrTipoNota = -1;
    int NrOcorrSiglaUF = -1;
    int NrOcorrEspDoc = -1;
    int NrOcorrSerieTal = -1;
    int NrOcorrFormaPag = -1;
    int NrOcorrNumParcelas = -1;
    int NrOcorrDataPagamento = -1;
    int NrOcorrInfAdicional = -1;
    int NrOcorrBaseCalcCRS = -1;
    int NrOcorrIrrfInd = -1;
    int NrOcorrAliquotaPis = -1;
    int NrOcorrRetidoPis = -1;
    int NrOcorrAliquotaCofins = -1;
    int NrOcorrRetidoCofins = -1;
    int NrOcorrAliquotaInss = -1;
    int NrOcorrRetidoInss = -1;
    int NrOcorrAliquotaIr = -1;
    int NrOcorrRetidoIr = -1;
    int NrOcorrAliquotaCsll = -1;
    int NrOcorrRetidoCsll = -1;
    int NrOcorrAliquotaCpp = -1;
    int NrOcorrRetidoCpp = -1;
    int NrOcorrValorCpp = -1;
    int NrOcorrValorTTS = -1;
    int NrOcorrQuantDiarias = -1;
    int NrOcorrTipoLogradouro = -1;
    int NrOcorrLogradouro = -1;
    int NrOcorrDDD = -1;
    int NrOcorrTipoTelefone = -1;
    int NrOcorrInscEstTomador_1 = -1;
    int NrOcorrInscEstTomador_2 = -1;
    int NrOcorrAtualizaTomador = -1;
    int NrOcorrTomadorExterior = -1;
    // Kept for a city's writer; the base layout has no "ValorTotalRecebido".
    int NrOcorrValorTotalRecebido = -1;
};

// What a row's value is made from and read into: the note, the provider's
// code hooks and the writer's formats.
struct TContextoABRASFv2
{
    TNFSe &NFSe;
    TVIVoNFSeXProvider &Provedor;
    vx::dfe::TVIVoTipoCampo FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe4;
    bool DivAliq100 = false;
    TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    // The writer's line-break marker and the city's, which replaces it in
    // the free texts.
    QString QuebraOpcoes, QuebraProvedor;
    // The emitter's password and secret phrase, for a city that wants them
    // in "Prestador".
    QString Senha = {}, FraseSecreta = {};
    // The authorisation key, for a city that wants it as "Token".
    QString Token = {};
    // The form of the dates the city writes in the notes it returns; the
    // layout's own is year first.
    vx::dfe::TVIVoTipoCampo FormatoData = vx::dfe::TVIVoTipoCampo::tcDatHor;
};

// A date of a reply or a returned note in the city's form (tcDatHor and
// tcDat year first, tcDatVcto day first, tcDatUSA month first), with its
// time when it has one; no date for an empty text. A text in another form
// raises "... não é um valor de data válido".
QDateTime DataNoFormato(const QString &texto, vx::dfe::TVIVoTipoCampo formato);

// A free text with the city's line-break marker where the writer's own marker
// or a real line break stands, as the table's free texts are written; for a
// city's writer that adds a free text of its own.
QString TextoComMarcador(const TContextoABRASFv2 &c, const QString &texto);

// One element of the RPS: where it goes, its field rule and the note's field
// it is made from and read back into.
struct TCampoABRASFv2
{
    enum class Forma { Valor, CpfCnpj, Aliquota };
    // The groups below InfDeclaracaoPrestacaoServico, by "/"; the taker
    // group is "Tomador" whatever the city names it.
    QString grupo;
    QString tag;
    vx::dfe::TVIVoTipoCampo tipo = vx::dfe::TVIVoTipoCampo::tcStr;
    int min = 0, max = 0;
    int TOcorrenciasABRASFv2::*ocorrencia = nullptr; // null: `fixa`
    int fixa = 1;
    QString id, descricao;
    std::function<QVariant(const TContextoABRASFv2 &)> valor;
    std::function<void(TContextoABRASFv2 &, const QString &)> ler;
    Forma forma = Forma::Valor;
    // The length bounds and the occurrence of the writer base's own switches
    // (NrMinExigISS, NrMaxExigISS; NrOcorrItemListaServico).
    bool limitesDasOcorrencias = false;
    bool ocorrenciaDoItem = false;
    // Written only when the note has what it needs (an empty test: always).
    std::function<bool(const TNFSe &)> quando = {};

    int Ocorrencia(const TOcorrenciasABRASFv2 &o) const { return ocorrencia ? o.*ocorrencia : fixa; }
};

// A group that is written only when its note has something for it.
struct TGrupoABRASFv2
{
    QString caminho;
    std::function<bool(const TNFSe &)> presente;
};

// The RPS of ABRASF 2.0x, element by element in the order of the layout.
const std::vector<TCampoABRASFv2> &CamposRpsABRASFv2();
const std::vector<TGrupoABRASFv2> &GruposRpsABRASFv2();

} // namespace vx::nfse

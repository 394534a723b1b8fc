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

// The occurrence switches of the ABRASF 1.0 RPS: a negative value writes
// nothing, 0 writes a value that is not empty, 1 always writes. A city's
// writer changes them in its Configuracao; the reader reads whatever it
// finds, so one table serves both.
struct TOcorrenciasABRASFv1
{
    int NrOcorrComplTomador = 0;
    int NrOcorrOutrasRet = 0;
    int NrOcorrAliquota = 0;
    int NrOcorrBaseCalc = 0;
    int NrOcorrDescIncond = 0;
    int NrOcorrDescCond = 0;
    int NrOcorrFoneTomador = 0;
    int NrOcorrEmailTomador = 0;
    int NrOcorrValLiq = 0;
    int NrOcorrOptanteSN = 1;
    int NrOcorrIncentCult = 1;
    int NrOcorrCodigoCnae = 0;
    int NrOcorrCodTribMun = 0;
    int NrOcorrValorISSRetido_1 = 0;
    int NrOcorrValorISSRetido_2 = -1;
    int NrOcorrValorTotalRecebido = -1;
    int NrOcorrInformacoesComplemetares = -1;
    int NrOcorrInscEstTomador = -1;
    int NrOcorrOutrasInformacoes = -1;
    int NrOcorrNaturezaOperacao = 1;
    int NrOcorrRegimeEspecialTributacao = 0;
    int NrOcorrValorDeducoes = 0;
    // Not read by the base layout; a city's writer may read them.
    int NrOcorrRazaoSocialInterm = 0;
    int NrOcorrRespRetencao = -1;
    int NrOcorrMunIncid = 0;
    int NrOcorrIdCidade = -1;
    int NrOcorrCodigoPaisTomador = 0;
    int NrOcorrStatus = 1;
    int NrOcorrValorPis = 0;
    int NrOcorrValorInss = 0;
    int NrOcorrValorIr = 0;
    int NrOcorrValorCsll = 0;
    int NrOcorrValorIss = 0;
    int NrOcorrValorCofins = 0;
    int NrOcorrInscMunTomador = 0;
};

// What a row's value is made from and read into.
struct TContextoABRASFv1
{
    TNFSe &NFSe;
    TVIVoNFSeXProvider &Provedor;
    vx::dfe::TVIVoTipoCampo FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe4;
    bool DivAliq100 = false;
    TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    vx::dfe::TVIVoTipoCampo FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    QString QuebraOpcoes, QuebraProvedor;
};

// One element of the RPS "InfRps": where it goes, its field rule and the
// note's field it is made from and read back into.
struct TCampoABRASFv1
{
    enum class Forma { Valor, Cnpj, CpfCnpj, Aliquota, Emissao };
    // The groups below InfRps, by "/".
    QString grupo;
    QString tag;
    vx::dfe::TVIVoTipoCampo tipo = vx::dfe::TVIVoTipoCampo::tcStr;
    int min = 0, max = 0;
    int TOcorrenciasABRASFv1::*ocorrencia = nullptr; // null: `fixa`
    int fixa = 1;
    QString id, descricao;
    std::function<QVariant(const TContextoABRASFv1 &)> valor;
    std::function<void(TContextoABRASFv1 &, const QString &)> ler;
    Forma forma = Forma::Valor;
    // The writer base's own switch (NrOcorrItemListaServico).
    bool ocorrenciaDoItem = false;
    // Written only when this holds (the special regime "none" is no element).
    std::function<bool(const TNFSe &)> quando{};

    int Ocorrencia(const TOcorrenciasABRASFv1 &o) const { return ocorrencia ? o.*ocorrencia : fixa; }
};

// A group that is written only when its note has something for it.
struct TGrupoABRASFv1
{
    QString caminho;
    std::function<bool(const TNFSe &)> presente;
};

// The RPS of ABRASF 1.0, element by element in the order of the layout.
const std::vector<TCampoABRASFv1> &CamposRpsABRASFv1();
const std::vector<TGrupoABRASFv1> &GruposRpsABRASFv1();

// Tax ids read from a 1.0 document: longer than 11 characters they are a
// CNPJ, padded on the left with zeros to 14 (cut to 14); CPFs stay as read.
QString CpfCnpjLidoABRASFv1(const QString &valor);

} // namespace vx::nfse

#pragma once

#include <QtGlobal>

namespace vx::devices {

// The label component's enumerations; their ordinals are stored in the
// terminal settings and a USB printer's language number is a TVIVoETQModelo.
enum class TVIVoETQModelo { etqNenhum, etqPpla, etqPplb, etqZPLII, etqEpl2, etqEscLabel, etqTSPL };
enum class TVIVoETQUnidade { etqMilimetros, etqPolegadas, etqDots, etqDecimoDeMilimetros };
enum class TVIVoETQDPI { dpi203, dpi300, dpi600 };
enum class TVIVoETQOrientacao { orNormal, or270, or180, or90 };
enum class TVIVoETQBarraExibeCodigo { becPadrao, becSIM, becNAO };
enum class TVIVoETQBackFeed { bfNone, bfOn, bfOff };
enum class TVIVoETQOrigem { ogNone, ogTop, ogBottom };
enum class TVIVoETQPaginaCodigo { pceNone, pce437, pce850, pce852, pce860, pce1250, pce1252 };
enum class TVIVoETQDeteccaoEtiqueta { mdeNone, mdeGap, mdeBlackMark };
enum class TVIVoTipoCodBarra {
    barEAN13, barEAN8, barSTANDARD, barINTERLEAVED, barCODE128, barCODE39, barCODE93, barUPCA, barCODABAR, barMSI, barCODE11
};

const char *NomeDoModelo(TVIVoETQModelo m);
const char *NomeDoTipoBarras(TVIVoTipoCodBarra t);

// A colour with its opacity; Color is 0x00BBGGRR.
struct TVIVoETQCor
{
    quint8 R = 0, G = 0, B = 0;
    quint8 Opacidade = 0;

    quint32 Color() const { return quint32(B) << 16 | quint32(G) << 8 | R; }
    void setColor(quint32 c)
    {
        R = quint8(c & 0xFF);
        G = quint8((c >> 8) & 0xFF);
        B = quint8((c >> 16) & 0xFF);
    }
    void Clear() { *this = {}; }
};

// Label dimensions in the caller's unit; -1 means "not set".
struct TVIVoETQDimensoes
{
    int Largura = -1, Altura = -1, EspacoEsquerda = -1, EspacoEntreEtiquetas = -1;
    void Clear() { *this = {}; }
};

} // namespace vx::devices

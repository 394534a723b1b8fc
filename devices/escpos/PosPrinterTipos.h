#pragma once

#include "core/util/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>

namespace vx::devices {

// The receipt-printer component's failures carry the Portuguese message
// the user reads.
class EPosPrinterException : public vx::Error
{
public:
    using vx::Error::Error;
};

// Command sets, in the order of the model number kept in the terminal settings.
enum class TVIVoPosPrinterModelo {
    ppTexto, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
    ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno
};
QString NomeDoModelo(TVIVoPosPrinterModelo modelo);

enum class TVIVoPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };

enum TVIVoPosTipoFonte {
    ftNormal, ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftInvertido, ftItalico, ftFonteB, ftAlturaDupla
};

// A set of font styles.
class TVIVoPosFonte
{
public:
    TVIVoPosFonte() = default;
    TVIVoPosFonte(std::initializer_list<TVIVoPosTipoFonte> estilos)
    {
        for (TVIVoPosTipoFonte e : estilos)
            incluir(e);
    }
    bool contem(TVIVoPosTipoFonte e) const { return m_bits & bit(e); }
    void incluir(TVIVoPosTipoFonte e) { m_bits |= bit(e); }
    void excluir(TVIVoPosTipoFonte e) { m_bits &= ~bit(e); }
    bool operator==(const TVIVoPosFonte &o) const = default;

private:
    static quint16 bit(TVIVoPosTipoFonte e) { return quint16(1u << int(e)); }
    quint16 m_bits = 0;
};

enum class TVIVoPosTipoAlinhamento { alEsquerda, alCentro, alDireita };
enum class TVIVoPosDirecao { dirEsquerdaParaDireita, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };

enum TVIVoPosTipoStatus {
    stErro, stApenasEscrita, stPoucoPapel, stSemPapel, stGavetaAberta, stImprimindo, stOffLine, stTampaAberta,
    stErroLeitura, stSlip, stMICR, stAguardandoSlip, stTOF, stBOF
};
QString NomeDoStatus(TVIVoPosTipoStatus s);

class TVIVoPosPrinterStatus
{
public:
    TVIVoPosPrinterStatus() = default;
    TVIVoPosPrinterStatus(std::initializer_list<TVIVoPosTipoStatus> estados)
    {
        for (TVIVoPosTipoStatus e : estados)
            incluir(e);
    }
    bool contem(TVIVoPosTipoStatus e) const { return m_bits & bit(e); }
    void incluir(TVIVoPosTipoStatus e) { m_bits |= bit(e); }
    void excluir(TVIVoPosTipoStatus e) { m_bits &= ~bit(e); }
    void alternar(TVIVoPosTipoStatus e) { m_bits ^= bit(e); }
    void limpar() { m_bits = 0; }
    bool vazio() const { return m_bits == 0; }
    bool operator==(const TVIVoPosPrinterStatus &o) const = default;
    // The names of the states present, separated by ", ".
    QString texto() const;

private:
    static quint16 bit(TVIVoPosTipoStatus e) { return quint16(1u << int(e)); }
    quint16 m_bits = 0;
};

enum class TVIVoPosTipoCorte { ctTotal, ctParcial };
enum class TVIVoPosOperacaoCheque { agcCancelado, agcConcluido, agcSleep, agcImpressao, agcLerCMC7 };

struct TVIVoECFConfigBarras
{
    bool MostrarCodigo = false;
    int LarguraLinha = 0;
    int Altura = 0;
    int Margem = 0;
};

// QR settings; the setters keep each value in the range printers accept.
class TVIVoConfigQRCode
{
public:
    int Tipo() const { return m_tipo; }
    int LarguraModulo() const { return m_largura; }
    int ErrorLevel() const { return m_erro; }
    void setTipo(int v) { m_tipo = qBound(1, v, 2); }
    void setLarguraModulo(int v) { m_largura = qBound(1, v, 16); }
    void setErrorLevel(int v) { m_erro = qBound(0, v, 3); }

private:
    int m_tipo = 2;
    int m_largura = 4;
    int m_erro = 0;
};

struct TVIVoConfigLogo
{
    bool IgnorarLogo = false;
    quint8 KeyCode1 = 32;
    quint8 KeyCode2 = 32;
    quint8 FatorX = 1;
    quint8 FatorY = 1;
};

struct TVIVoConfigGaveta
{
    bool SinalInvertido = false;
    quint8 TempoON = 50;
    quint8 TempoOFF = 200;
};

struct TVIVoConfigModoPagina
{
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    TVIVoPosDirecao Direcao = TVIVoPosDirecao::dirEsquerdaParaDireita;
    quint8 EspacoEntreLinhas = 0;
};

// The fixed byte strings of a command set; an empty string is a command the
// model does not have.
struct TVIVoPosComandos
{
    QByteArray Zera, EspacoEntreLinhas, EspacoEntreLinhasPadrao, LigaNegrito, DesligaNegrito, LigaExpandido,
        DesligaExpandido, LigaAlturaDupla, DesligaAlturaDupla, LigaSublinhado, DesligaSublinhado, LigaItalico,
        DesligaItalico, LigaCondensado, DesligaCondensado, LigaInvertido, DesligaInvertido, FonteNormal, FonteA,
        FonteB, AlinhadoEsquerda, AlinhadoDireita, AlinhadoCentro, Beep, CorteTotal, CorteParcial, PuloDeLinha,
        PuloDePagina, LigaModoPagina, DesligaModoPagina, ImprimePagina;

    // Empties every command but the line and page feeds (0A and 0C).
    void Clear()
    {
        *this = TVIVoPosComandos();
        PuloDeLinha = QByteArray(1, '\x0A');
        PuloDePagina = QByteArray(1, '\x0C');
    }
};

struct TVIVoPosRazaoColunaFonte
{
    double Condensada = 0.75;
    double Expandida = 2.0;
};

// The 16 tags of the barcode group, "<ean8>" to "<qrcode>", in list order.
const QList<QByteArray> &TagsDeCodigoDeBarras();

// Bytes written as hexadecimal pairs ("1B 40"), for the command tables.
QByteArray Hex(const char *pares);
// v as two bytes, low byte first; and as four.
QByteArray LE2(int v);
QByteArray LE4(qint64 v);

} // namespace vx::devices

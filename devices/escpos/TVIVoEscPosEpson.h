#pragma once

#include "devices/escpos/TVIVoPosPrinterClass.h"

namespace vx::devices {

// Epson's ESC/POS, and the base of the families that speak a dialect of it.
class TVIVoEscPosEpson : public TVIVoPosPrinterClass
{
public:
    explicit TVIVoEscPosEpson(TVIVoPosPrinter *owner);

    QByteArray ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar) override;
    QByteArray ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QByteArray ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo) override;
    QByteArray ComandoGaveta(int NumGaveta) override;
    QByteArray ComandoConfiguraModoPagina() override;
    QByteArray ComandoPosicionaModoPagina(QPoint APoint) override;
    QByteArray ComandoCarregaCheque(bool LerCMC7, int SegundosEspera) override;
    QByteArray ComandoEjetarCheque() override;
    void LerStatus(TVIVoPosPrinterStatus &AStatus) override;
    QString LerInfo() override;
    QByteArray ComandoLerCMC7(int SegundosEspera) override;
    QString LeituraCheque() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoApagarLogo() override;
    // Refuses key codes the printer does not take.
    virtual void VerificarKeyCodes();

protected:
    // One ESC ! with every style of the component's font state after the
    // change; `italicoBit6` and `fonteBCondensa` are the Custom and Sunmi dialects.
    QByteArray comandoFonteCombinada(TVIVoPosTipoFonte TipoFonte, bool Ligar, bool italicoBit6, bool fonteBCondensa);
    // Only KeyCode1 "1" with KeyCode2 0, else "<prefixo> apenas aceitas KeyCode1=1, KeyCode2=0".
    void exigirLogoLegado(const QString &prefixo);
};

// Building blocks shared by several families.
QByteArray ComandoCodBarrasEscPos(const QByteArray &ATag, const QByteArray &ACodigo, bool MostrarCodigo,
                                  int LarguraBarras, int Altura);
QByteArray ComandoCodBarrasEscPosNo128(const QByteArray &ATag, const QByteArray &ACodigo, bool MostrarCodigo,
                                       int LarguraBarras, int Altura);
QByteArray ComandoImprimirImagemColumnStr(TVIVoPosPrinterClass &printer, const QByteArray &RasterStr, int AWidth,
                                          int AHeight, bool AddLF);
quint8 NumeroLogoLegado(quint8 keyCode);
QByteArray ComandoGravarLogoLegado(const QByteArray &ARasterStr, int AWidth, int AHeight, int ANumero);
QByteArray ComandoAguardarCheque(int SegundosEspera);
// ESC/POS code-page number of a page (no command for pcNone and UTF-8).
QByteArray ComandoPaginaCodigoEscPos(TVIVoPosPaginaCodigo APagCodigo);
// A "( k"-style function: the prefix, the parameters' length (two bytes,
// low first) and the parameters.
QByteArray BlocoComTamanho(const QByteArray &prefixo, const QByteArray &parametros);
// The QR sequence of ESC/POS after its first (model) step: module size,
// error level as a digit, store and print; `prefixo` is "GS ( k" or, on
// Diebold, "ESC ( k".
QByteArray QrCodeEscPos(const QByteArray &prefixo, const QByteArray &primeiroPasso, int larguraModulo, int nivel,
                        const QByteArray &dados);
// Delphi's Trim of a printer's answer: bytes up to the blank cut at both ends.
QString AparaResposta(const QByteArray &resposta);
// One rule of a status answer: when the bits of `mascara` in answer byte
// `byte` are all set (`ligado`) or all clear, the printer is in `estado`.
struct BitDeStatus
{
    int byte;
    quint8 mascara;
    bool ligado;
    TVIVoPosTipoStatus estado;
};
// Applies the rules to an answer; bytes the answer lacks add nothing.
void AplicarBitsDeStatus(const QByteArray &resposta, std::initializer_list<BitDeStatus> regras,
                         TVIVoPosPrinterStatus &status);

// The level letter of the QR commands: "L", "M", "Q", "H".
char LetraNivelQR(int ErrorLevel);

} // namespace vx::devices

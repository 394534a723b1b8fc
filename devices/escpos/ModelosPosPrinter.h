/*
 * Gives each printer family its own overrides for building commands and reading answers back. The
 * Comando functions return their bytes as a QByteArray, LerStatus fills a structure passed by
 * reference, and LerInfo returns text. A function that a class does not list comes from its
 * parent, so a change in TVIVoEscPosEpson or TVIVoEscBematech also reaches the classes built on
 * it. CriarComandos picks the class by model number and hands ownership of the object to its
 * caller, while owner goes in as a plain pointer.
 */
#pragma once

#include "devices/escpos/TVIVoEscPosEpson.h"

#include <memory>

namespace vx::devices {

// The command sets of the printer families besides plain text and ESC/POS.
// Each changes only what its printers do differently from its parent.

// Dot-matrix printers with Epson's ESC/P: text styles only.
class TVIVoEscEpsonP2 : public TVIVoPosPrinterClass
{
public:
    // No function is overridden here, so whatever sets this family apart from TVIVoPosPrinterClass
    // has to be set up by the constructor.
    explicit TVIVoEscEpsonP2(TVIVoPosPrinter *owner);
};

// Derives straight from TVIVoPosPrinterClass, so a command not overridden here falls back to that
// base and not to the Epson ESC/POS version.
class TVIVoEscBematech : public TVIVoPosPrinterClass
{
public:
    explicit TVIVoEscBematech(TVIVoPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QByteArray ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo) override;
    QByteArray ComandoGaveta(int NumGaveta) override;
    QByteArray ComandoInicializa() override;
    void LerStatus(TVIVoPosPrinterStatus &AStatus) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoApagarLogo() override;

protected:
    void exigirLogo1();
};

// Model ppEscVox.
class TVIVoEscElgin : public TVIVoEscBematech
{
public:
    // Barcode, code page, raster and logo commands, as well as LerInfo, stay those of
    // TVIVoEscBematech; check this family too when changing them there.
    explicit TVIVoEscElgin(TVIVoPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QByteArray ComandoGaveta(int NumGaveta) override;
    void LerStatus(TVIVoPosPrinterStatus &AStatus) override;
};

class TVIVoEscDaruma : public TVIVoPosPrinterClass
{
public:
    explicit TVIVoEscDaruma(TVIVoPosPrinter *owner);
    // Starts false in every new object, so the state is not carried over when one command set
    // object replaces another.
    bool Configurado = false;
    // The printer's set-up command: 1B C6, thirty "X", c, nine "X".
    static QByteArray ConfigurarDaruma(char c);
    void Configurar() override;
    QByteArray ComandoInicializa() override;
    QByteArray ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGaveta(int NumGaveta) override;
    void LerStatus(TVIVoPosPrinterStatus &AStatus) override;
    QString LerInfo() override;
};

// Only printing the logo is replaced; recording and erasing it are inherited, so the two sides
// must keep agreeing on which logo is meant.
class TVIVoEscDiebold : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscDiebold(TVIVoPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QByteArray ComandoLogo() override;
    QString LerInfo() override;
};

// The reverse of TVIVoEscDiebold: recording and erasing the logo are replaced here, while
// ComandoLogo, which prints it, is inherited.
class TVIVoEscCustomPos : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscCustomPos(TVIVoPosPrinter *owner);
    QByteArray ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    // An empty array replaces the inherited page mode set-up, so a caller that appends the result
    // adds no bytes.
    QByteArray ComandoConfiguraModoPagina() override { return {}; }
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoApagarLogo() override;
    QString LerInfo() override;
    void VerificarKeyCodes() override;
};

class TVIVoEscPosStar : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscPosStar(TVIVoPosPrinter *owner);
    QByteArray ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo) override;
    QByteArray ComandoGaveta(int NumGaveta) override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    void LerStatus(TVIVoPosPrinterStatus &AStatus) override;
};

class TVIVoEscZJiang : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscZJiang(TVIVoPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    void VerificarKeyCodes() override;
};

// Takes every command from TVIVoEscPosEpson unchanged; only the constructor can make a difference.
class TVIVoEscGPrinter : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscGPrinter(TVIVoPosPrinter *owner);
};

class TVIVoEscDatecs : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscDatecs(TVIVoPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    QString LerInfo() override;
    void VerificarKeyCodes() override;
};

class TVIVoEscSunmi : public TVIVoEscPosEpson
{
public:
    explicit TVIVoEscSunmi(TVIVoPosPrinter *owner);
    QByteArray ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar) override;
    QByteArray ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo) override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) override;
    QByteArray ComandoQrCode(const QByteArray &ACodigo) override;
    // The three logo commands are emptied together, so that none of the inherited ones is sent
    // alone. Raster images are separate and keep their own override.
    QByteArray ComandoLogo() override { return {}; }
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &, int, int) override { return {}; }
    QByteArray ComandoApagarLogo() override { return {}; }
    QString LerInfo() override;
};

// The command set of a model number (ppExterno has none of its own: nullptr).
std::unique_ptr<TVIVoPosPrinterClass> CriarComandos(TVIVoPosPrinterModelo modelo, TVIVoPosPrinter *owner);

} // namespace vx::devices

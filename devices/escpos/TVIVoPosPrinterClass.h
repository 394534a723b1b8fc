#pragma once

#include "core/util/QtForward.h"
#include "devices/escpos/PosPrinterTipos.h"

#include <QPoint>
#include <QStringList>

namespace vx::devices {

class TVIVoPosPrinter;

// One printer family's commands. The base is the plain-text model: its
// commands are empty but the line and page feeds, so tags print nothing.
// The families override the operations whose bytes depend on the settings.
class TVIVoPosPrinterClass
{
public:
    explicit TVIVoPosPrinterClass(TVIVoPosPrinter *owner);
    virtual ~TVIVoPosPrinterClass() = default;
    TVIVoPosPrinterClass(const TVIVoPosPrinterClass &) = delete;
    TVIVoPosPrinterClass &operator=(const TVIVoPosPrinterClass &) = delete;

    TVIVoPosComandos Cmd;
    TVIVoPosRazaoColunaFonte RazaoColunaFonte;
    QStringList TagsNaoSuportadas;
    QStringList Info; // name=value lines filled by LerInfo
    QString ModeloStr = QStringLiteral("Texto");
    TVIVoPosPrinter *PosPrinter() const { return m_posPrinter; }
    void setPosPrinter(TVIVoPosPrinter *p) { m_posPrinter = p; }

    // Decoding hooks: no command set of the program changes the text here.
    virtual void AntesDecodificar(QByteArray &ABinaryString) {}
    virtual void AdicionarBlocoResposta(const QByteArray &ConteudoBloco) {}
    virtual void DepoisDecodificar(QByteArray &ABinaryString) {}
    virtual bool TraduzirTag(const QByteArray &ATag, QByteArray &TagTraduzida) { return false; }
    virtual bool TraduzirTagBloco(const QByteArray &ATag, const QByteArray &ConteudoBloco, QByteArray &BlocoTraduzido)
    {
        return false;
    }

    virtual QByteArray ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo) { return ACodigo; }
    virtual QByteArray ComandoQrCode(const QByteArray &ACodigo) { return ACodigo; }
    virtual QByteArray ComandoEspacoEntreLinhas(quint8 Espacos);
    virtual QByteArray ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo) { return {}; }
    virtual QByteArray ComandoGaveta(int NumGaveta) { return {}; }
    virtual QByteArray ComandoInicializa();
    virtual QByteArray ComandoPuloLinhas(int NLinhas);
    virtual QByteArray ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar);
    virtual QByteArray ComandoConfiguraModoPagina() { return {}; }
    virtual QByteArray ComandoPosicionaModoPagina(QPoint APoint) { return {}; }
    virtual QByteArray ComandoCarregaCheque(bool LerCMC7, int SegundosEspera) { return {}; }
    virtual QByteArray ComandoEjetarCheque() { return {}; }
    virtual void Configurar() {}
    virtual void LerStatus(TVIVoPosPrinterStatus &AStatus) {}
    virtual QString LerInfo() { return {}; }
    virtual QByteArray ComandoLerCMC7(int SegundosEspera) { return {}; }
    virtual QString LeituraCheque() { return {}; }
    virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) { return {}; }
    virtual QByteArray ComandoLogo() { return {}; }
    virtual QByteArray ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight) { return {}; }
    virtual QByteArray ComandoApagarLogo() { return {}; }

    // Pictures by file or BMP stream, through the raster form.
    QByteArray ComandoImprimirImagemArquivo(const QString &ArquivoBMP);
    QByteArray ComandoGravarLogoArquivo(const QString &ArquivoBMP);
    QByteArray ComandoImprimirImagemStream(const QByteArray &ABMPStream);
    QByteArray ComandoGravarLogoStream(const QByteArray &ABMPStream);
    // Nothing for an empty name; "Arquivo: %s não encontrado" for a missing file.
    static void ArquivoImagemToRasterStr(const QString &ArquivoImagem, int &AWidth, int &AHeight, QByteArray &ARasterStr);

protected:
    // name=value when the value, trimmed and without one leading ":" or "_", is not empty.
    void AdicionarInfo(const QString &nome, const QString &valor);
    void AdicionarInfo(const QString &nome, bool valor);
    // The exchange of the owning component (see TVIVoPosPrinter::TxRx).
    QByteArray TxRx(const QByteArray &cmd, int bytesToRead = 1, int timeOut = 0, bool waitForTerminator = false);

    TVIVoPosPrinter *m_posPrinter;
};

} // namespace vx::devices

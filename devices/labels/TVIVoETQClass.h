#pragma once

#include "devices/labels/EtqTipos.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vx::devices {

class TVIVoETQ;

// The language driver of the label component. This base knows no language:
// it converts units, builds the start and end blocks from the pieces a
// language supplies, and refuses every drawing operation. A driver only
// returns commands as 8-bit strings; the component alone talks to the port.
// A refused argument throws vx::Error naming the field and its range.
class TVIVoETQClass
{
public:
    explicit TVIVoETQClass(TVIVoETQ &owner);
    virtual ~TVIVoETQClass();
    TVIVoETQClass(const TVIVoETQClass &) = delete;
    TVIVoETQClass &operator=(const TVIVoETQClass &) = delete;

    bool LimparMemoria = true;
    TVIVoETQOrigem Origem = TVIVoETQOrigem::ogNone;
    TVIVoETQDeteccaoEtiqueta DeteccaoEtiqueta = TVIVoETQDeteccaoEtiqueta::mdeGap;
    TVIVoETQBackFeed BackFeed = TVIVoETQBackFeed::bfNone;
    bool Guilhotina = false;
    TVIVoETQPaginaCodigo PaginaDeCodigo = TVIVoETQPaginaCodigo::pceNone;
    TVIVoETQUnidade Unidade = TVIVoETQUnidade::etqDecimoDeMilimetros;
    int Temperatura = 10;
    int Velocidade = -1;
    TVIVoETQDPI DPI = TVIVoETQDPI::dpi203;
    int Avanco = 0;
    TVIVoETQCor CorFrente;
    TVIVoETQCor CorFundo;
    TVIVoETQDimensoes Dimensoes;

    QString ModeloStr() const { return m_modeloStr; }
    int LimiteCopias() const { return m_limiteCopias; }
    TVIVoETQ &Owner() const { return m_owner; }

    virtual int ConverterUnidade(TVIVoETQUnidade destino, int valor) const;
    virtual QByteArray ComandoAbertura() const { return {}; }
    virtual QByteArray ComandoBackFeed() const { return {}; }
    virtual QByteArray ComandoDeteccao() const { return {}; }
    virtual QByteArray ComandoGuilhotina() const { return {}; }
    virtual QByteArray ComandoDimensoes() const { return {}; }
    virtual QByteArray ComandoUnidade() const { return {}; }
    virtual QByteArray ComandoTemperatura() const { return {}; }
    virtual QByteArray ComandoPaginaDeCodigo() const { return {}; }
    virtual QByteArray ComandoResolucao() const { return {}; }
    virtual QByteArray ComandoOrigemCoordenadas() const { return {}; }
    virtual QByteArray ComandoVelocidade() const { return {}; }
    virtual QByteArray ConverterQRCodeErrorLevel(int errorLevel) const;
    virtual QByteArray TratarComandoAntesDeEnviar(const QByteArray &aCmd) const;
    virtual QByteArray ComandoLimparMemoria() const { return {}; }
    virtual QByteArray ComandoCopias(int numCopias) const;
    virtual QByteArray ComandoImprimir() const { return {}; }
    virtual QByteArray ComandoAvancarEtiqueta(int /*aAvancoEtq*/) const { return {}; }
    virtual QByteArray ComandosIniciarEtiqueta() const;
    virtual QByteArray ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) const;
    virtual QByteArray ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte, int aMultHorizontal,
                                            int aMultVertical, int aVertical, int aHorizontal, const QByteArray &aTexto,
                                            int aSubFonte, bool aImprimirReverso);
    virtual QByteArray ConverterTipoBarras(TVIVoTipoCodBarra tipo) const;
    virtual QByteArray ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras,
                                             int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                             const QByteArray &aTexto, int aAlturaBarras,
                                             TVIVoETQBarraExibeCodigo aExibeCodigo) const;
    virtual QByteArray ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto,
                                             int aLarguraModulo, int aErrorLevel, int aTipo) const;
    virtual QByteArray ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const;
    virtual QByteArray ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                            int aEspVertical, int aEspHorizontal, int aCanto) const;
    virtual QByteArray ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                             const QString &aNomeImagem) const;
    virtual QByteArray ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool aFlipped,
                                             const QString &aTipo) const;
    virtual QByteArray ComandoApagarImagem(const QString &nomeImagem) const;
    virtual QByteArray ComandoGravaRFIDHexaDecimal(const QString &aValue) const;
    virtual QByteArray ComandoGravaRFIDASCII(const QString &aValue) const;

    // Appends a command to a block, CR LF between commands; empty ones are skipped.
    static void AdicionarComando(QByteArray &bloco, const QByteArray &cmd);
    void ValidarNumCopias(int numCopias) const;
    // For "PCX", "PNG" and "BMP" the stream must hold a monochrome image of that format.
    static void VerificarImagemMonocromatica(const QByteArray &stream, const QString &tipo);

protected:
    [[noreturn]] void naoImplementada(const char *operacao) const;
    // A value in the component's unit in dots.
    int dots(int valor) const { return ConverterUnidade(TVIVoETQUnidade::etqDots, valor); }

    TVIVoETQ &m_owner;
    QString m_modeloStr;
    int m_limiteCopias = 999;
};

// The driver of a model (the base driver for etqNenhum).
std::unique_ptr<TVIVoETQClass> CriarDriverEtq(TVIVoETQModelo modelo, TVIVoETQ &owner);

// Shared by the drivers: a number refused outside its range with
// "<campo> deve ser de <min> a <max>".
void ValidarFaixa(int valor, int minimo, int maximo, const QString &mensagem);
QByteArray Num(qint64 v);
// Control bytes as blanks, for a text field and an RFID value.
QByteArray SemControles(QByteArray bytes);
// CR and LF as blanks: in the languages whose commands end at a line break,
// one in a barcode's data would end the command there. So are the bytes in
// `inicios` that open a command of their own in the driver's language (one
// the printer runs as it arrives), so that the data of a product's code
// cannot command the printer. Every other byte, a GS1 group separator among
// them, is data and goes as it is.
QByteArray SemQuebras(QByteArray bytes, QByteArrayView inicios = {});
QByteArray Zeros(qint64 v, int digitos);
// Letters and digits of a name, the first n, upper case.
QString NomeReduzido(const QString &nome, int n);

} // namespace vx::devices

/*
 * Supplies the behaviour that label language drivers share, plus small helpers for building
 * command bytes. The start and end blocks are assembled by calling the virtual pieces in a fixed
 * order and joining the non-empty results, so a driver usually overrides pieces and leaves the
 * assembly alone. Pieces that are optional return nothing here, while drawing, image and RFID
 * operations throw. The settings are plain fields read when a block is built, so a change affects
 * only blocks built afterwards.
 */
#include "devices/labels/TVIVoETQClass.h"

#include "core/util/Error.h"
#include "devices/escpos/ImagemRaster.h"

#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vx::devices {

const char *NomeDoModelo(TVIVoETQModelo m)
{
    // The enum's value is the index, so the names must stay in the enum's order and a new model
    // needs an entry here.
    static const char *const nomes[] = {"etqNenhum", "etqPpla", "etqPplb", "etqZPLII", "etqEpl2", "etqEscLabel", "etqTSPL"};
    return nomes[int(m)];
}

const char *NomeDoTipoBarras(TVIVoTipoCodBarra t)
{
    static const char *const nomes[] = {"barEAN13", "barEAN8",  "barSTANDARD", "barINTERLEAVED", "barCODE128", "barCODE39",
                                        "barCODE93", "barUPCA", "barCODABAR",  "barMSI",         "barCODE11"};
    return nomes[int(t)];
}

// Both bounds are accepted. The message is thrown exactly as given, so the caller must already
// have put the field and its range in it.
void ValidarFaixa(int valor, int minimo, int maximo, const QString &mensagem)
{
    if (valor < minimo || valor > maximo)
        throw Error(mensagem);
}

QByteArray Num(qint64 v)
{
    return QByteArray::number(v);
}

QByteArray SemControles(QByteArray bytes)
{
    // The cast to quint8 matters where char is signed: without it, bytes from 128 up would compare
    // as negative and accented letters of a code page would be blanked.
    for (char &c : bytes)
        if (quint8(c) < 32 || quint8(c) == 127)
            c = ' ';
    return bytes;
}

QByteArray SemQuebras(QByteArray bytes, QByteArrayView inicios)
{
    // Bytes are replaced one for one, so the length is kept and a CR LF becomes two blanks.
    for (char &c : bytes)
        if (c == '\r' || c == '\n' || inicios.contains(c))
            c = ' ';
    return bytes;
}

QByteArray Zeros(qint64 v, int digitos)
{
    // Pads but never cuts: 7 with three digits gives "007", and 1234 stays "1234".
    return QByteArray::number(v).rightJustified(digitos, '0');
}

QString NomeReduzido(const QString &nome, int n)
{
    QString r;
    // Accented letters are dropped, not converted, and the cut to n comes after the filtering:
    // "Maçã 10.bmp" with n = 6 gives "MA10BM". A name without ASCII letters or digits gives an
    // empty string.
    for (QChar c : nome)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            r += c.toUpper();
    return r.left(n);
}

TVIVoETQClass::TVIVoETQClass(TVIVoETQ &owner)
    : m_owner(owner), m_modeloStr(u"Não Definida"_s)
{
    CorFrente.Opacidade = 255;
    CorFundo.R = CorFundo.G = CorFundo.B = 255;
}

TVIVoETQClass::~TVIVoETQClass() = default;

void TVIVoETQClass::naoImplementada(const char *operacao) const
{
    throw Error(u"Metodo: %1 não implementada em: %2"_s.arg(QLatin1String(operacao), m_modeloStr));
}

int TVIVoETQClass::ConverterUnidade(TVIVoETQUnidade destino, int valor) const
{
    // Returning here avoids any rounding, and lets the last branch of each conversion below stand
    // for the one unit left over.
    if (destino == Unidade)
        return valor;
    const long double dpi = DPI == TVIVoETQDPI::dpi203 ? 203.0L : DPI == TVIVoETQDPI::dpi300 ? 300.0L : 600.0L;
    // Dots per millimetre, about 7.99 at 203 dpi. A value of 100 tenths of a millimetre becomes
    // 100 / 10 * 7.99 = 79.9, hence 80 dots.
    const long double d = dpi / 2.54L / 10.0L;
    const long double v = valor;
    long double r = v;
    using U = TVIVoETQUnidade;
    switch (Unidade) {
    case U::etqMilimetros:
        r = destino == U::etqPolegadas ? v / 10.0L / 2.54L : destino == U::etqDots ? v * d : v * 10.0L;
        break;
    case U::etqPolegadas:
        r = destino == U::etqMilimetros ? v * 10.0L * 2.54L : destino == U::etqDots ? v * dpi : v * 100.0L * 2.54L;
        break;
    case U::etqDots:
        r = destino == U::etqMilimetros ? v / d : destino == U::etqPolegadas ? v / dpi : v / d * 10.0L;
        break;
    case U::etqDecimoDeMilimetros:
        r = destino == U::etqMilimetros ? v / 10.0L : destino == U::etqPolegadas ? v / 100.0L / 2.54L : v / 10.0L * d;
        break;
    }
    // Halves go to the even neighbour, as the printers' own tools round.
    const int modo = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set first and the caller's is
    // restored afterwards. From tenths to millimetres, 25 gives 2.5 and then 2, while 35 gives 3.5
    // and then 4.
    std::fesetround(FE_TONEAREST);
    const long double arredondado = std::nearbyint(r);
    std::fesetround(modo);
    return int(arredondado);
}

QByteArray TVIVoETQClass::ConverterQRCodeErrorLevel(int errorLevel) const
{
    switch (errorLevel) {
    case 1: return "M";
    case 2: return "Q";
    case 3: return "H";
    // Level 0 and any value outside 1 to 3 fall back to L instead of being refused.
    default: return "L";
    }
}

namespace {

// Every line break (CR LF, lone CR, lone LF) as `quebra`.
QByteArray trocarQuebras(const QByteArray &cmd, const QByteArray &quebra)
{
    QByteArray r;
    r.reserve(cmd.size());
    for (qsizetype i = 0; i < cmd.size(); ++i) {
        const char c = cmd.at(i);
        if (c == '\r') {
            // Skipping the LF of a pair keeps CR LF as one break: "A\r\nB\rC" with "\n" gives
            // "A\nB\nC".
            if (i + 1 < cmd.size() && cmd.at(i + 1) == '\n')
                ++i;
            r += quebra;
        } else if (c == '\n') {
            r += quebra;
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace

QByteArray TVIVoETQClass::TratarComandoAntesDeEnviar(const QByteArray &aCmd) const
{
    // A command made only of whitespace goes out unchanged, so a bare CR LF keeps both bytes.
    if (aCmd.trimmed().isEmpty())
        return aCmd;
    return trocarQuebras(aCmd, "\n");
}

void TVIVoETQClass::ValidarNumCopias(int numCopias) const
{
    if (numCopias < 1 || numCopias > m_limiteCopias)
        throw Error(u"NumCopias deve ser de 1 a %1"_s.arg(m_limiteCopias));
}

QByteArray TVIVoETQClass::ComandoCopias(int numCopias) const
{
    // The count is checked even though no command results, so a driver without a copies command
    // still refuses an excessive number.
    ValidarNumCopias(numCopias);
    return {};
}

void TVIVoETQClass::AdicionarComando(QByteArray &bloco, const QByteArray &cmd)
{
    if (cmd.isEmpty())
        return;
    // The break precedes each command except the first, so a finished block has no trailing CR LF.
    if (!bloco.isEmpty())
        bloco += "\r\n";
    bloco += cmd;
}

QByteArray TVIVoETQClass::ComandosIniciarEtiqueta() const
{
    QByteArray b;
    AdicionarComando(b, ComandoBackFeed());
    AdicionarComando(b, ComandoAbertura());
    AdicionarComando(b, ComandoDeteccao());
    AdicionarComando(b, ComandoGuilhotina());
    AdicionarComando(b, ComandoDimensoes());
    AdicionarComando(b, ComandoUnidade());
    if (LimparMemoria)
        AdicionarComando(b, ComandoLimparMemoria());
    AdicionarComando(b, ComandoTemperatura());
    AdicionarComando(b, ComandoResolucao());
    AdicionarComando(b, ComandoOrigemCoordenadas());
    AdicionarComando(b, ComandoVelocidade());
    if (PaginaDeCodigo != TVIVoETQPaginaCodigo::pceNone)
        AdicionarComando(b, ComandoPaginaDeCodigo());
    return b;
}

QByteArray TVIVoETQClass::ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) const
{
    // Zero or less means the Avanco field, so a call cannot ask for zero while that field is
    // positive. Copies of zero or less likewise become 1 before validation, which leaves only
    // counts above the limit to be refused.
    const int avanco = aAvancoEtq <= 0 ? Avanco : aAvancoEtq;
    QByteArray b;
    AdicionarComando(b, ComandoCopias(numCopias <= 0 ? 1 : numCopias));
    AdicionarComando(b, ComandoImprimir());
    AdicionarComando(b, ComandoAvancarEtiqueta(avanco));
    return b;
}

// The parameters are unnamed because nothing is drawn here. No return is needed, as
// naoImplementada is declared noreturn; the stubs below work the same way.
QByteArray TVIVoETQClass::ComandoImprimirTexto(TVIVoETQOrientacao, const QString &, int, int, int, int,
                                               const QByteArray &, int, bool)
{
    naoImplementada("ComandoImprimirTexto");
}

QByteArray TVIVoETQClass::ConverterTipoBarras(TVIVoTipoCodBarra tipo) const
{
    return Num(int(tipo));
}

QByteArray TVIVoETQClass::ComandoImprimirBarras(TVIVoETQOrientacao, const QByteArray &, int, int, int, int,
                                                const QByteArray &, int, TVIVoETQBarraExibeCodigo) const
{
    naoImplementada("ComandoImprimirBarras");
}

QByteArray TVIVoETQClass::ComandoImprimirQRCode(int, int, const QByteArray &, int, int, int) const
{
    naoImplementada("ComandoImprimirQRCode");
}

QByteArray TVIVoETQClass::ComandoImprimirLinha(int, int, int, int) const
{
    naoImplementada("ComandoImprimirLinha");
}

QByteArray TVIVoETQClass::ComandoImprimirCaixa(int, int, int, int, int, int, int) const
{
    naoImplementada("ComandoImprimirCaixa");
}

QByteArray TVIVoETQClass::ComandoImprimirImagem(int, int, int, const QString &) const
{
    naoImplementada("ComandoImprimirImagem");
}

QByteArray TVIVoETQClass::ComandoCarregarImagem(const QByteArray &, QString &, bool, const QString &) const
{
    naoImplementada("ComandoCarregarImagem");
}

QByteArray TVIVoETQClass::ComandoApagarImagem(const QString &) const
{
    naoImplementada("ComandoApagarImagem");
}

QByteArray TVIVoETQClass::ComandoGravaRFIDHexaDecimal(const QString &) const
{
    naoImplementada("ComandoGravaRFIDHexaDecimal");
}

QByteArray TVIVoETQClass::ComandoGravaRFIDASCII(const QString &) const
{
    naoImplementada("ComandoGravaRFIDASCII");
}

namespace {

bool ehPcxMonocromatico(const QByteArray &s)
{
    // Header: manufacturer 0x0A, 1 bit per pixel, 1 plane.
    return s.size() >= 128 && quint8(s.at(0)) == 0x0A && s.at(3) == 1 && s.at(65) == 1;
}

bool ehPngMonocromatico(const QByteArray &s)
{
    // Signature, then IHDR: one bit per pixel, greyscale or a two-colour palette.
    return s.size() >= 33 && s.startsWith("\x89PNG\r\n\x1a\n") && s.mid(12, 4) == "IHDR" && s.at(24) == 1
        && (s.at(25) == 0 || s.at(25) == 3);
}

} // namespace

// The type is matched exactly, in upper case; any other text passes without a check.
void TVIVoETQClass::VerificarImagemMonocromatica(const QByteArray &stream, const QString &tipo)
{
    if (tipo == u"PCX"_s && !ehPcxMonocromatico(stream))
        throw Error(u"Imagem não é PCX Monocromática"_s);
    if (tipo == u"PNG"_s && !ehPngMonocromatico(stream))
        throw Error(u"Imagem não é PNG Monocromático"_s);
    if (tipo == u"BMP"_s && !ImagemRaster::EhBMPMonocromatico(stream))
        throw Error(u"Imagem não é BMP Monocromática"_s);
}

} // namespace vx::devices

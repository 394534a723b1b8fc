/*
 * Chooses the driver for a printer model and builds the commands of ZPL II and of ESC/Label, which
 * derives from it. A printed item is a chain that starts at ComandoCoordenadas, goes on with
 * colour, font or bar settings, and ends in a field closed by ^FS. ComandoAbertura and
 * ComandoImprimir put ^XA and ^XZ around the label. Text, bar code and QR data go through
 * FormatarTexto, so that their bytes can't be read as commands, and image names through
 * NomeImagem, so that upload, print and delete name the same object. The ESC/Label class replaces
 * setup commands, colour and PNG upload, and leaves the rest to its parent.
 */
#include "devices/labels/LinguagensEtq.h"

#include "core/util/Error.h"
#include "devices/escpos/ImagemRaster.h"
#include "devices/labels/TVIVoETQ.h"

using namespace Qt::StringLiterals;

namespace vx::devices {

// Does not return null: etqNenhum, or a number outside the enumeration, ends at the base class.
// PPLB and EPL2 share one driver. The drivers here go back to the owner for state, as
// ComandoApagarImagem does, so the owner must outlive the result.
std::unique_ptr<TVIVoETQClass> CriarDriverEtq(TVIVoETQModelo modelo, TVIVoETQ &owner)
{
    using namespace Internal;
    switch (modelo) {
    case TVIVoETQModelo::etqPpla: return std::make_unique<TVIVoETQPpla>(owner);
    case TVIVoETQModelo::etqPplb:
    case TVIVoETQModelo::etqEpl2: return std::make_unique<TVIVoETQEpl2>(owner);
    case TVIVoETQModelo::etqZPLII: return std::make_unique<TVIVoETQZplII>(owner);
    case TVIVoETQModelo::etqTSPL: return std::make_unique<TVIVoETQTspl>(owner);
    case TVIVoETQModelo::etqEscLabel: return std::make_unique<TVIVoETQEscLabel>(owner);
    case TVIVoETQModelo::etqNenhum: break;
    }
    return std::make_unique<TVIVoETQClass>(owner);
}

} // namespace vx::devices

namespace vx::devices::Internal {

namespace {

const char *const letrasOrientacao[] = {"N", "B", "I", "R"};

bool digitoOuMaiuscula(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

} // namespace

TVIVoETQZplII::TVIVoETQZplII(TVIVoETQ &owner)
    : TVIVoETQClass(owner)
{
    m_modeloStr = u"ZPLII"_s;
    m_limiteCopias = 999;
}

// Splits a name at its last dot and returns base and extension in the form the printer stores. An
// extension in the name wins over tipo, an absent one is taken from tipo, and if that is empty too
// it becomes GRF. The type finally used is written back to tipo, and callers rely on that.
QString TVIVoETQZplII::NomeImagem(const QString &nome, QString &tipo)
{
    QString base = nome;
    QString ext;
    const qsizetype ponto = nome.lastIndexOf(u'.');
    if (ponto >= 0) {
        base = nome.left(ponto);
        ext = nome.mid(ponto + 1, 3).toUpper();
    } else {
        ext = NomeReduzido(tipo, 3);
        if (ext.isEmpty())
            ext = u"GRF"_s;
    }
    // A BMP is stored in the printer as a GRF, so both the name and the type change here.
    if (ext == u"BMP"_s)
        ext = u"GRF"_s;
    tipo = ext;
    return NomeReduzido(base, 8) + u'.' + ext;
}

// Wraps data in a ^FD field, writing unsafe bytes as a backslash and two hexadecimal digits. "A^B"
// becomes "^FH\^FDA\5EB^FS", while "AB" needs no ^FH and gives "^FDAB^FS".
QByteArray TVIVoETQZplII::FormatarTexto(const QByteArray &texto)
{
    QByteArray r;
    bool mudou = false;
    for (char ch : texto) {
        const quint8 c = quint8(ch);
        // ^ and ~ would start a command, and the backslash is the escape mark itself, so a plain
        // one has to be escaped as well. The test is per byte: a character of several bytes
        // becomes several escapes.
        if (ch == '\\' || ch == '^' || ch == '~' || c < 32 || c > 127) {
            r += '\\' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
            mudou = true;
        } else {
            r += ch;
        }
    }
    return (mudou ? "^FH\\^FD" : "^FD") + r + "^FS";
}

QByteArray TVIVoETQZplII::ComandoAbertura() const { return "^XA"; }
QByteArray TVIVoETQZplII::ComandoBackFeed() const
{
    // bfNone sends nothing and leaves the printer's own behaviour.
    return BackFeed == TVIVoETQBackFeed::bfOn ? "~JSA" : BackFeed == TVIVoETQBackFeed::bfOff ? "~JSO" : "";
}
QByteArray TVIVoETQZplII::ComandoGuilhotina() const { return Guilhotina ? "^MMC" : "^MMT"; }
QByteArray TVIVoETQZplII::ComandoTemperatura() const
{
    ValidarFaixa(Temperatura, 0, 30, u"Temperatura deve ser de 0 a 30"_s);
    // Zero is sent too, as "~SD00"; it does not mean "keep the printer's setting" as it does in
    // the PPLA driver.
    return "~SD" + Zeros(Temperatura, 2);
}
QByteArray TVIVoETQZplII::ConverterPaginaDeCodigo(TVIVoETQPaginaCodigo pagina) const
{
    // Indexed by the ordinal of TVIVoETQPaginaCodigo. The empty first entry makes
    // ComandoPaginaDeCodigo send nothing for pceNone.
    static const char *const args[] = {"", "0", "13", "13", "13", "27", "27"};
    return args[int(pagina)];
}
QByteArray TVIVoETQZplII::ComandoPaginaDeCodigo() const
{
    const QByteArray a = ConverterPaginaDeCodigo(PaginaDeCodigo);
    return a.isEmpty() ? a : "^CI" + a;
}
QByteArray TVIVoETQZplII::ComandoOrigemCoordenadas() const
{
    return Origem == TVIVoETQOrigem::ogBottom ? "^POI" : "^PON";
}
QByteArray TVIVoETQZplII::ComandoVelocidade() const
{
    if (Velocidade <= 0)
        return {};
    if (Velocidade > 12)
        throw Error(u"Velocidade deve ser de 2 a 12 "_s);
    // A speed of 1 is raised to 2, the lowest value sent; zero or less has already returned
    // without a command.
    return "^PR" + Num(std::max(Velocidade, 2));
}
QByteArray TVIVoETQZplII::TratarComandoAntesDeEnviar(const QByteArray &aCmd) const
{
    QByteArray r = TVIVoETQClass::TratarComandoAntesDeEnviar(aCmd);
    // The test looks at the command as received: one made up of nothing but white space keeps the
    // form the base class gave it, without the CR added below.
    if (aCmd.trimmed().isEmpty())
        return r;
    return r.replace("\n", "\r\n");
}
QByteArray TVIVoETQZplII::ComandoLimparMemoria() const { return "^MCY"; }
QByteArray TVIVoETQZplII::ComandoCopias(int numCopias) const
{
    ValidarNumCopias(numCopias);
    return "^PQ" + Num(numCopias);
}
QByteArray TVIVoETQZplII::ComandoImprimir() const { return "^XZ"; }
// Here the advance is a yes or no: any positive amount gives a single ^PH and the number itself is
// not sent.
QByteArray TVIVoETQZplII::ComandoAvancarEtiqueta(int aAvancoEtq) const { return aAvancoEtq > 0 ? "^PH" : ""; }

QByteArray TVIVoETQZplII::ComandoLarguraBarras(int aBarraFina, int, int aAlturaBarras) const
{
    // The field between the two commas is the ratio of wide to narrow bars. It stays empty, so the
    // ratio in force is kept and the wide bar argument goes unused.
    return "^BY" + Num(aBarraFina) + ",," + Num(aAlturaBarras);
}

// The range is checked on the caller's numbers, before dots converts them. ^FO takes the
// horizontal value first, the reverse of the parameter order.
QByteArray TVIVoETQZplII::ComandoCoordenadas(int aVertical, int aHorizontal) const
{
    ValidarFaixa(aVertical, 0, 32000, u"Vertical deve estar entre 0 e 32000"_s);
    ValidarFaixa(aHorizontal, 0, 32000, u"Horizontal deve estar entre 0 e 32000"_s);
    return "^FO" + Num(dots(aHorizontal)) + "," + Num(dots(aVertical));
}

QByteArray TVIVoETQZplII::ComandoReverso(bool aImprimirReverso) const { return aImprimirReverso ? "^FR" : ""; }

QByteArray TVIVoETQZplII::ComandoFonteZPL(const QString &aFonte, int aMultVertical, TVIVoETQOrientacao aOrientacao,
                                          int aMultHorizontal) const
{
    if (aMultVertical > 32000)
        throw Error(u"Multiplicador Vertical deve estar entre 10 e 32000"_s);
    if (aMultHorizontal > 32000)
        throw Error(u"Multiplicador Horizontal deve estar entre 10 e 32000"_s);
    const char f = aFonte.isEmpty() ? 'A' : char(aFonte.at(0).unicode());
    if (!digitoOuMaiuscula(f))
        throw Error(u"Fonte deve \"0\" a \"9\" e \"A\" a \"Z\""_s);
    // The height goes before the width, and zero or negative multipliers are raised to 1.
    return "^A" + QByteArray(1, f) + letrasOrientacao[int(aOrientacao)] + "," + Num(std::max(aMultVertical, 1)) + ","
        + Num(std::max(aMultHorizontal, 1));
}

QByteArray TVIVoETQZplII::ComandoTipoBarras(const QByteArray &aTipo, TVIVoETQOrientacao aOrientacao,
                                            int aAlturaBarras, TVIVoETQBarraExibeCodigo aExibeCodigo) const
{
    // An empty type is replaced by a space, which fails the check and throws, so at(0) is not
    // reached on an empty array.
    if (!digitoOuMaiuscula(aTipo.isEmpty() ? ' ' : aTipo.at(0)))
        throw Error(u"Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""_s);
    // becSIM alone prints the readable text; becPadrao counts as no, unlike in the PPLA driver.
    return "^B" + aTipo + letrasOrientacao[int(aOrientacao)] + "," + Num(dots(aAlturaBarras)) + ","
        + (aExibeCodigo == TVIVoETQBarraExibeCodigo::becSIM ? "Y" : "N") + ",N";
}

QByteArray TVIVoETQZplII::ComandoCaixa(int aAltura, int aLargura, int aEspessura, int aArredondamento) const
{
    // Takes height before width but writes width first, as ^GB expects. The thickness is at least
    // one dot, so a thin value that converts to zero still draws, and the corner rounding is held
    // to 0 to 8.
    return "^GB" + Num(dots(aLargura)) + "," + Num(dots(aAltura)) + "," + Num(std::max(dots(aEspessura), 1)) + ",B,"
        + Num(std::clamp(aArredondamento, 0, 8)) + "^FS";
}

// CRC-16 with polynomial 0x1021, starting at zero and taking the high bit first, given as four
// hexadecimal digits. "123456789" gives "31C3" and empty data "0000".
QByteArray TVIVoETQZplII::CalcularCRC(const QByteArray &dados) const
{
    quint16 crc = 0;
    for (char ch : dados) {
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QByteArray::number(crc, 16).rightJustified(4, '0').toUpper();
}

QByteArray TVIVoETQZplII::ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte,
                                               int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                               const QByteArray &aTexto, int, bool aImprimirReverso)
{
    // The limit counts the bytes received; escaping can make the field up to three times as long.
    if (aTexto.size() > 255)
        throw Error(u"Tamanho máximo para o texto 255 caracteres"_s);
    // ^FR affects just the field it stands in, so reverse printing is repeated for each reversed
    // text and no mode has to be remembered between calls.
    return ComandoCoordenadas(aVertical, aHorizontal) + ComandoFonteZPL(aFonte, aMultVertical, aOrientacao, aMultHorizontal)
        + ComandoReverso(aImprimirReverso) + ComandoCor() + FormatarTexto(aTexto);
}

QByteArray TVIVoETQZplII::ConverterTipoBarras(TVIVoTipoCodBarra tipo) const
{
    // Indexed by the ordinal of TVIVoTipoCodBarra, so a type added to the enumeration needs an
    // entry at the same place here.
    static const char *const codigos[] = {"E", "8", "J", "2", "C", "3", "A", "U", "K", "M", "1"};
    return codigos[int(tipo)];
}

QByteArray TVIVoETQZplII::ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras,
                                                int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                                const QByteArray &aTexto, int aAlturaBarras,
                                                TVIVoETQBarraExibeCodigo aExibeCodigo) const
{
    return ComandoCoordenadas(aVertical, aHorizontal) + ComandoCor()
        + ComandoLarguraBarras(aBarraFina, aBarraLarga, aAlturaBarras)
        + ComandoTipoBarras(aTipoBarras, aOrientacao, aAlturaBarras, aExibeCodigo) + FormatarTexto(aTexto);
}

QByteArray TVIVoETQZplII::ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto,
                                                int aLarguraModulo, int aErrorLevel, int aTipo) const
{
    // The correction level and "A," are part of the field data, ahead of the text, and so pass
    // through FormatarTexto together with it.
    return ComandoCoordenadas(aVertical, aHorizontal) + ComandoCor() + "^BQN," + Num(aTipo) + ","
        + Num(aLarguraModulo) + "," + FormatarTexto(ConverterQRCodeErrorLevel(aErrorLevel) + "A," + aTexto);
}

// A line is a box whose thickness equals its shorter side, which fills it completely: 200 by 3 is
// drawn with thickness 3.
QByteArray TVIVoETQZplII::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const
{
    return ComandoCoordenadas(aVertical, aHorizontal) + ComandoCor()
        + ComandoCaixa(aAltura, aLargura, std::min(aAltura, aLargura), 0);
}

QByteArray TVIVoETQZplII::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                               int aEspVertical, int aEspHorizontal, int aCanto) const
{
    // ^GB has one thickness for all four sides, so the larger of the two is used.
    return ComandoCoordenadas(aVertical, aHorizontal) + ComandoCor()
        + ComandoCaixa(aAltura, aLargura, std::max(aEspVertical, aEspHorizontal), aCanto) + "^FS";
}

QByteArray TVIVoETQZplII::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                                const QString &aNomeImagem) const
{
    const int mult = std::max(aMultImagem, 1);
    if (mult > 10)
        throw Error(u"Multiplicador Imagem deve ser de 1 a 10"_s);
    // Left empty on purpose of the lookup: a name without an extension is then searched as GRF. An
    // image uploaded as PNG or PCX has to be printed with the name that ComandoCarregarImagem
    // returned.
    QString tipo;
    return ComandoCoordenadas(aVertical, aHorizontal) + "^XG" + MemoriaImagem() + NomeImagem(aNomeImagem, tipo).toLatin1()
        + "," + Num(mult) + "," + Num(mult) + "^FS";
}

QByteArray TVIVoETQZplII::ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool,
                                                const QString &aTipo) const
{
    QString tipo = aTipo;
    // Rewrites both the caller's name and the local type, and the branches below depend on the
    // latter: a BMP arrives there as GRF.
    aNomeImagem = NomeImagem(aNomeImagem, tipo);
    if (!u"PCX,BMP,GRF,PNG"_s.split(u',').contains(tipo))
        throw Error(u"Formato de Imagem deve ser: PNG, BMP, GRF ou PCX e Monocromática"_s);
    VerificarImagemMonocromatica(aStream, tipo);
    const QByteArray nome = MemoriaImagem() + aNomeImagem.toLatin1();
    QByteArray cmd;
    // The stream is read as a BMP and sent as hexadecimal rows, preceded by the total size and the
    // bytes per row. An image of 16 by 10 dots has 2 bytes per row and 20 in total.
    if (tipo == u"GRF"_s) {
        QByteArray raster;
        int largura = 0, altura = 0;
        if (!ImagemRaster::BMPMonocromaticoParaRaster(aStream, raster, largura, altura))
            throw Error(u"Imagem não é BMP Monocromática"_s);
        cmd = "~DG" + nome + "," + Num(raster.size()) + "," + Num(ImagemRaster::BytesPorLinha(largura)) + ","
            + raster.toHex().toUpper();
    } else if (tipo == u"PNG"_s) {
        // The checksum covers the Base64 text, not the PNG bytes, so it must be taken after the
        // encoding.
        const QByteArray b64 = aStream.toBase64();
        cmd = "~DY" + nome + ",P,P," + Num(aStream.size() + 6) + ",0,:B64:" + b64 + ":" + CalcularCRC(b64);
    } else {
        cmd = "~DY" + nome + ",B,X," + Num(aStream.size()) + ",0," + aStream;
    }
    // Any object stored under the same name is deleted before the new one is sent.
    return "^ID" + nome + "^FS" + cmd;
}

QByteArray TVIVoETQZplII::ComandoApagarImagem(const QString &nomeImagem) const
{
    QByteArray cmd;
    if (nomeImagem == u"*"_s) {
        cmd = "^ID" + MemoriaImagem() + "*.*^FS";
    } else {
        QString tipo;
        cmd = "^ID" + MemoriaImagem() + NomeImagem(nomeImagem, tipo).toLatin1() + "^FS";
    }
    // ^ID has to stand inside a label format. If one is already open the bare command joins it;
    // otherwise it gets its own ^XA and ^XZ.
    return m_owner.EtqInicializada() ? cmd : "^XA" + cmd + "^XZ";
}

QByteArray TVIVoETQZplII::ComandoGravaRFIDHexaDecimal(const QString &aValue) const
{
    // H marks the value as hexadecimal digits; ComandoGravaRFIDASCII differs by the A, for plain
    // characters.
    return "^RFW,H^FD" + TextoDeCampo(aValue) + "^FS";
}

QByteArray TVIVoETQZplII::ComandoGravaRFIDASCII(const QString &aValue) const
{
    return "^RFW,A^FD" + TextoDeCampo(aValue) + "^FS";
}

// ---- ESC/Label

TVIVoETQEscLabel::TVIVoETQEscLabel(TVIVoETQ &owner)
    : TVIVoETQZplII(owner)
{
    m_modeloStr = u"EscLabel"_s;
    m_limiteCopias = 99999999;
}

// mdeNone gives N and mdeBlackMark M; the remaining value, mdeGap, gives W.
QByteArray TVIVoETQEscLabel::ComandoDeteccao() const
{
    const char *modo = DeteccaoEtiqueta == TVIVoETQDeteccaoEtiqueta::mdeNone       ? "N"
                     : DeteccaoEtiqueta == TVIVoETQDeteccaoEtiqueta::mdeBlackMark ? "M"
                                                                                   : "W";
    return QByteArray("^S(CLM,D,") + modo;
}

QByteArray TVIVoETQEscLabel::ComandoDimensoes() const
{
    QByteArray b;
    const QList<QPair<int, const char *>> partes{{Dimensoes.Largura, "^S(CLS,P,"},
                                                 {Dimensoes.Altura, "^S(CLS,L,"},
                                                 {Dimensoes.EspacoEntreEtiquetas, "^S(CLS,C,"},
                                                 {Dimensoes.EspacoEsquerda, "^S(CLS,G,"}};
    // A dimension that is not set is -1 and is skipped, and so is zero; the printer then keeps its
    // own value for it.
    for (const auto &[valor, cmd] : partes)
        if (valor > 0)
            AdicionarComando(b, cmd + Num(dots(valor)));
    return b;
}

QByteArray TVIVoETQEscLabel::ComandoResolucao() const
{
    // The language names the 203 dpi head "200". The same density goes out in three commands, one
    // per line, within one array.
    const QByteArray d = DPI == TVIVoETQDPI::dpi203 ? "200" : DPI == TVIVoETQDPI::dpi300 ? "300" : "600";
    return "^S(CLR,R," + d + "\r\n^S(CLR,P," + d + "\r\n^S(CLR,Z," + d;
}

QByteArray TVIVoETQEscLabel::ComandoVelocidade() const
{
    if (Velocidade <= 0)
        return {};
    if (Velocidade > 14)
        throw Error(u"Velocidade deve ser de 1 a 14"_s);
    return "^S(CMP,S," + Num(Velocidade);
}

QByteArray TVIVoETQEscLabel::ConverterPaginaDeCodigo(TVIVoETQPaginaCodigo pagina) const
{
    // Just pce1250 differs, with 31 in place of 27; the other pages keep the parent's numbers.
    return pagina == TVIVoETQPaginaCodigo::pce1250 ? "31" : TVIVoETQZplII::ConverterPaginaDeCodigo(pagina);
}

// Sends the front colour and then the background colour, each as red, green, blue and opacity. The
// parent's methods for text, bars, lines and boxes put it after the coordinates.
QByteArray TVIVoETQEscLabel::ComandoCor() const
{
    return "^F(C" + Num(CorFrente.R) + "," + Num(CorFrente.G) + "," + Num(CorFrente.B) + "," + Num(CorFrente.Opacidade)
        + ",D," + Num(CorFundo.R) + "," + Num(CorFundo.G) + "," + Num(CorFundo.B) + "," + Num(CorFundo.Opacidade) + ",D";
}

// Handles PNG itself and hands the other types to the parent. The name is worked out on local
// copies, so the parent receives the caller's original name and type and resolves them again.
QByteArray TVIVoETQEscLabel::ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool aFlipped,
                                                   const QString &aTipo) const
{
    QString tipo = aTipo;
    const QString nome = NomeImagem(aNomeImagem, tipo);
    if (tipo != u"PNG"_s)
        return TVIVoETQZplII::ComandoCarregarImagem(aStream, aNomeImagem, aFlipped, aTipo);
    aNomeImagem = nome;
    // The type comes from a name or an argument, so the eight-byte PNG signature is checked before
    // the stream is sent as PNG.
    if (!aStream.startsWith("\x89PNG\r\n\x1a\n"))
        throw Error(u"Imagem não é PNG"_s);
    // The bytes go out raw, with their exact count ahead of them and no Base64 or checksum, unlike
    // the parent's PNG upload. Both the delete and the upload name memory R directly.
    return "^IDR:" + nome.toLatin1() + "^FS~DYR:" + nome.toLatin1() + ",B,P," + Num(aStream.size()) + ",0," + aStream;
}

} // namespace vx::devices::Internal

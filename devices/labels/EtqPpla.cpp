/*
 * Builds the byte strings of the PPLA language, one command per method, and returns them without
 * sending anything. Printer settings go behind STX, while the records of a label are runs of
 * fixed-width fields between ComandoAbertura and ComandoImprimir. Because those fields have no
 * separators, ranges are checked before digits are written: one digit too many would shift
 * whatever follows. Positions pass through unidadesDaImpressora and posicao, whose scale must
 * agree with the unit ComandoUnidade announces. Reverse printing is remembered in m_reverso from
 * one text to the next, so the output of ComandoImprimirTexto depends on the texts before it.
 */
#include "devices/labels/LinguagensEtq.h"

#include "core/util/Error.h"
#include "devices/escpos/ImagemRaster.h"
#include "devices/labels/TVIVoETQ.h"

using namespace Qt::StringLiterals;

namespace vx::devices::Internal {

namespace {

constexpr char STX = '\x02';
// SOH opens a command the printer runs the moment it arrives (a reset among
// them) and STX one of the printer's own settings: in a code's data neither
// is data.
constexpr QByteArrayView iniciosDeComando("\x01\x02");

// Packs a number into the single character a record field has room for: 0 to 9 stay digits and 10
// to 24 become letters. 10 gives 55 + 10 = 65, 'A', and 24 gives 79, 'O'.
QByteArray umCaractere(int v)
{
    if (v < 0 || v > 24)
        throw Error(u"Informe um valor entre 0 e 24"_s);
    return QByteArray(1, v <= 9 ? char('0' + v) : char(55 + v));
}

QByteArray comSTX(const char *cmd)
{
    return QByteArray(1, STX) + cmd;
}

} // namespace

TVIVoETQPpla::TVIVoETQPpla(TVIVoETQ &owner)
    : TVIVoETQClass(owner)
{
    m_modeloStr = u"PPLA"_s;
    // The largest count that fits the four digits ComandoCopias writes.
    m_limiteCopias = 9999;
}

// Scales a caller's value to the integer the printer reads: tenths of a millimetre, or hundredths
// of an inch when the unit is etqPolegadas. 12 mm becomes 120 and 3 inches become 300. Dots have
// no unit of their own here, so they are turned into millimetres first and then scaled like them.
int TVIVoETQPpla::unidadesDaImpressora(int v) const
{
    switch (Unidade) {
    case TVIVoETQUnidade::etqMilimetros: return v * 10;
    case TVIVoETQUnidade::etqDecimoDeMilimetros: return v;
    case TVIVoETQUnidade::etqPolegadas: return v * 100;
    case TVIVoETQUnidade::etqDots: return ConverterUnidade(TVIVoETQUnidade::etqMilimetros, v) * 10;
    }
    return v;
}

// Gives eight digits, vertical before horizontal, with the range applied after scaling. In
// millimetres, 12 and 5 become 120 and 50, so the result is "01200050"; the largest whole
// millimetre accepted is 999, sent as 9990.
QByteArray TVIVoETQPpla::posicao(int vertical, int horizontal) const
{
    const int linha = unidadesDaImpressora(vertical);
    const int coluna = unidadesDaImpressora(horizontal);
    ValidarFaixa(linha, 0, 9999, u"Vertical deve ser de 0 a 9999"_s);
    ValidarFaixa(coluna, 0, 9999, u"Horizontal deve ser de 0 a 9999"_s);
    return Zeros(linha, 4) + Zeros(coluna, 4);
}

QByteArray TVIVoETQPpla::ComandoAbertura() const { return comSTX("L"); }
QByteArray TVIVoETQPpla::ComandoGuilhotina() const { return comSTX(Guilhotina ? "V1" : "V0"); }
// Must follow unidadesDaImpressora: inches select "n" and the other three units "m", because those
// are all scaled to tenths of a millimetre. A new unit has to be added in both places.
QByteArray TVIVoETQPpla::ComandoUnidade() const
{
    return comSTX(Unidade == TVIVoETQUnidade::etqPolegadas ? "n" : "m");
}

QByteArray TVIVoETQPpla::ComandoTemperatura() const
{
    ValidarFaixa(Temperatura, 0, 20, u"Temperatura deve ser de 0 a 20"_s);
    // Zero sends no command, which leaves the printer's own heat setting in force; 7 gives "H07".
    return Temperatura == 0 ? QByteArray() : "H" + Zeros(Temperatura, 2);
}

QByteArray TVIVoETQPpla::ComandoPaginaDeCodigo() const
{
    // Every page other than pce437, pceNone included, selects the second table.
    return comSTX(PaginaDeCodigo == TVIVoETQPaginaCodigo::pce437 ? "KI<0" : "KI<2");
}

QByteArray TVIVoETQPpla::ComandoResolucao() const { return "D11"; }

// Speeds 1 to 4 map to the letters A to D, so 3 gives "PC". Zero or less sends nothing and keeps
// the printer's current speed.
QByteArray TVIVoETQPpla::ComandoVelocidade() const
{
    if (Velocidade <= 0)
        return {};
    if (Velocidade > 4)
        throw Error(u"Velocidade deve ser de 1 a 4 "_s);
    return "P" + QByteArray(1, char('A' + Velocidade - 1));
}

QByteArray TVIVoETQPpla::TratarComandoAntesDeEnviar(const QByteArray &aCmd) const
{
    // Every break, also in a blank text: a CR LF left whole would reach the
    // printer as two CRs.
    QByteArray r = aCmd;
    // The pair has to go before the lone LF; in the opposite order its LF would already have
    // become a second CR.
    r.replace("\r\n", "\r");
    r.replace('\n', '\r');
    return r;
}

QByteArray TVIVoETQPpla::ComandoLimparMemoria() const { return comSTX("Q"); }

// Without STX this Q is a label record holding the copy count, such as "Q0003"; the Q behind STX
// in ComandoLimparMemoria is a different command.
QByteArray TVIVoETQPpla::ComandoCopias(int numCopias) const
{
    ValidarNumCopias(numCopias);
    return "Q" + Zeros(numCopias, 4);
}

QByteArray TVIVoETQPpla::ComandoImprimir() const { return "E"; }

QByteArray TVIVoETQPpla::ComandoAvancarEtiqueta(int aAvancoEtq) const
{
    return aAvancoEtq <= 0 ? QByteArray() : comSTX("f") + Zeros(aAvancoEtq, 3);
}

QByteArray TVIVoETQPpla::ComandosFinalizarEtiqueta(int numCopias, int aAvancoEtq) const
{
    // The upper limit follows from the 220 added below: 779 + 220 = 999, the most that the three
    // digits of ComandoAvancarEtiqueta can hold. Changing one number means changing the other.
    ValidarFaixa(aAvancoEtq, 0, 779, u"Avanço de Etiquetas deve ser de 0 a 779"_s);
    // The printer's stop position comes first; the component's Avanco never applies.
    return TVIVoETQClass::ComandosFinalizarEtiqueta(numCopias, aAvancoEtq + 220);
}

// Field order is orientation, font, the two multipliers, subfont, position, text. With orNormal,
// font 2, multipliers of 1 and a position of 10 mm by 5 mm, the record starts "1211000" and goes
// on with "01000050". The subfont counts just for font 9; the other fonts send "000" and ignore
// the argument.
QByteArray TVIVoETQPpla::ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte,
                                              int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                              const QByteArray &aTexto, int aSubFonte, bool aImprimirReverso)
{
    const char fonte = aFonte.isEmpty() ? '0' : char(aFonte.at(0).unicode());
    if (fonte < '0' || fonte > '9')
        throw Error(u"Fonte deve ser de 0 a 9"_s);
    if (aTexto.size() >= 256)
        throw Error(u"Tamanho máximo para o texto 255 caracteres"_s);
    QByteArray sub = "000";
    if (fonte == '9') {
        ValidarFaixa(aSubFonte, 0, 999, u"Subfonte deve ser de 0 a 999"_s);
        sub = Zeros(aSubFonte, 3);
    }
    // Built before m_reverso is touched, since umCaractere can throw: a refused text then leaves
    // the remembered mode equal to what the printer was last told.
    const QByteArray registro = Num(int(aOrientacao) + 1) + fonte + umCaractere(aMultHorizontal)
        + umCaractere(aMultVertical) + sub + posicao(aVertical, aHorizontal) + aTexto;
    if (aImprimirReverso == m_reverso)
        return registro;
    // The mode is the printer's until told otherwise, so it is sent only on a change.
    m_reverso = aImprimirReverso;
    return QByteArray(aImprimirReverso ? "A5" : "A1") + "\r\n" + registro;
}

QByteArray TVIVoETQPpla::ConverterTipoBarras(TVIVoTipoCodBarra tipo) const
{
    // Indexed by the ordinal of TVIVoTipoCodBarra, so the entries must keep the order of that
    // enumeration. An empty entry is a type without a letter here.
    static const char *const codigos[] = {"F", "G", "", "D", "E", "A", "O", "B", "I", "K", ""};
    return codigos[int(tipo)];
}

QByteArray TVIVoETQPpla::ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras,
                                               int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                               const QByteArray &aTexto, int aAlturaBarras,
                                               TVIVoETQBarraExibeCodigo aExibeCodigo) const
{
    char tipo = aTipoBarras.isEmpty() ? 'a' : aTipoBarras.at(0);
    // The case of the letter says whether the readable digits are printed: becNAO gives lower
    // case, becSIM and becPadrao upper case.
    tipo = aExibeCodigo == TVIVoETQBarraExibeCodigo::becNAO ? char(QChar::toLower(uint(tipo)))
                                                             : char(QChar::toUpper(uint(tipo)));
    if (!((tipo >= 'A' && tipo <= 'T') || (tipo >= 'a' && tipo <= 't')))
        throw Error(u"Tipo Cod.Barras deve ser de \"A\" a \"T\""_s);
    // The limit applies to the scaled height, so in millimetres 99 passes as 990 and 100 is
    // refused as 1000.
    const int altura = unidadesDaImpressora(aAlturaBarras);
    ValidarFaixa(altura, 0, 999, u"Altura Barras deve ser de 0 a 999"_s);
    // Data beyond 255 bytes is cut here, whereas ComandoImprimirTexto refuses it.
    return Num(int(aOrientacao) + 1) + tipo + umCaractere(aBarraLarga) + umCaractere(aBarraFina) + Zeros(altura, 3)
        + posicao(aVertical, aHorizontal) + SemQuebras(aTexto.left(255), iniciosDeComando);
}

QByteArray TVIVoETQPpla::ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto,
                                               int aLarguraModulo, int aErrorLevel, int aTipo) const
{
    // The same character fills both multiplier fields, which keeps the modules square.
    const QByteArray modulo = umCaractere(aLarguraModulo);
    return "1W1D" + modulo + modulo + "000" + posicao(aVertical, aHorizontal) + Num(aTipo) + ","
        + ConverterQRCodeErrorLevel(aErrorLevel) + "A," + SemQuebras(aTexto, iniciosDeComando);
}

namespace {

// Width comes before height, the opposite of posicao, which puts the vertical value first. 200 by
// 5 gives "200005".
QByteArray tamanho(int largura, int altura)
{
    ValidarFaixa(largura, 0, 999, u"Largura deve ser de 0 a 999"_s);
    ValidarFaixa(altura, 0, 999, u"Altura deve ser de 0 a 999"_s);
    return Zeros(largura, 3) + Zeros(altura, 3);
}

} // namespace

QByteArray TVIVoETQPpla::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const
{
    const QByteArray t = tamanho(aLargura, aAltura);
    return "1X11000" + posicao(aVertical, aHorizontal) + "L" + t;
}

// The thicknesses arrive vertical first but are written horizontal first. The last parameter is
// unnamed because this record has no field for it.
QByteArray TVIVoETQPpla::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                              int aEspVertical, int aEspHorizontal, int) const
{
    const QByteArray t = tamanho(aLargura, aAltura);
    ValidarFaixa(aEspHorizontal, 0, 999, u"Espessura Horizontal deve ser de 0 a 999"_s);
    ValidarFaixa(aEspVertical, 0, 999, u"Espessura Vertical deve ser de 0 a 999"_s);
    return "1X11000" + posicao(aVertical, aHorizontal) + "B" + t + Zeros(aEspHorizontal, 3) + Zeros(aEspVertical, 3);
}

QByteArray TVIVoETQPpla::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                               const QString &aNomeImagem) const
{
    // Zero or a negative multiplier prints at normal size; the cap of 99 comes from the two digits
    // of the field.
    const int mult = std::max(aMultImagem, 1);
    if (mult >= 100)
        throw Error(u"Multiplicador Imagem deve ser de 0 a 99"_s);
    // The name is shortened to 16 as in ComandoCarregarImagem and ComandoApagarImagem; the three
    // must use the same length or they would refer to different images.
    return "1Y" + Zeros(mult, 2) + "000" + posicao(aVertical, aHorizontal) + NomeReduzido(aNomeImagem, 16).toLatin1();
}

// Turns an image file into an upload command and writes the shortened name back to aNomeImagem.
// The type is read from the last three characters of aTipo, so ".bmp" works like "BMP", and an
// empty type counts as BMP. PCX, IMG and HEX contents go out as received, while a BMP is rewritten
// as lines of hexadecimal text.
QByteArray TVIVoETQPpla::ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool aFlipped,
                                               const QString &aTipo) const
{
    const QString tipo = aTipo.isEmpty() ? u"BMP"_s : aTipo.right(3).toUpper();
    QByteArray dados = aStream;
    char formato = 0;
    if (tipo == u"PCX"_s) {
        VerificarImagemMonocromatica(aStream, tipo);
        formato = 'p';
    } else if (tipo == u"BMP"_s) {
        VerificarImagemMonocromatica(aStream, tipo);
        formato = 'F';
        QByteArray raster;
        int largura = 0, altura = 0;
        // A header can claim one bit per pixel over a compressed or cut
        // raster: uploading no rows would leave the printer without the image.
        if (!ImagemRaster::BMPMonocromaticoParaRaster(aStream, raster, largura, altura))
            throw Error(u"Imagem não é BMP Monocromática"_s);
        const int porLinha = ImagemRaster::BytesPorLinha(largura);
        // The raster marks a printed dot with 1 (padding 0): that is the
        // inverted form of the BMP rows, which a flipped upload keeps as stored.
        dados.clear();
        // Rows go out from the bottom up, the order in which a BMP usually stores them.
        for (int y = altura - 1; y >= 0; --y) {
            QByteArray linha = raster.mid(qsizetype(y) * porLinha, porLinha);
            if (aFlipped) {
                for (char &c : linha)
                    c = char(~c);
                // Padding bits at the end of the row must be 1 once inverted, or they would read
                // as the opposite colour. With 12 dots in 2 bytes, 4 bits are spare and the mask
                // is 0x0F.
                const int sobra = porLinha * 8 - largura;
                if (sobra > 0)
                    linha[porLinha - 1] = char(linha.at(porLinha - 1) | ((1 << sobra) - 1));
            }
            // A row is "80", its byte count in hexadecimal, the bytes and a CR: two bytes F0 A0
            // give "8002F0A0".
            dados += "80" + QByteArray::number(porLinha, 16).rightJustified(2, '0').toUpper()
                + linha.toHex().toUpper() + "\r";
        }
        dados += "FFFF\r";
    } else if (tipo == u"IMG"_s) {
        formato = 'i';
    } else if (tipo == u"HEX"_s) {
        formato = 'F';
    } else {
        throw Error(u"Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática"_s);
    }
    // Upper case asks the printer for the flipped form of PCX and IMG. The letter of BMP and HEX
    // is already upper case and stays the same, which is why a BMP has its rows changed above
    // instead.
    if (aFlipped)
        formato = char(QChar::toUpper(uint(formato)));
    aNomeImagem = NomeReduzido(aNomeImagem, 16);
    return comSTX("IA") + formato + aNomeImagem.toLatin1() + "\r" + dados;
}

// An asterisk clears all images with a command of its own; any other name deletes one image and
// needs the closing CR to end the name.
QByteArray TVIVoETQPpla::ComandoApagarImagem(const QString &nomeImagem) const
{
    if (nomeImagem == u"*"_s)
        return comSTX("qA");
    return comSTX("xAG") + NomeReduzido(nomeImagem, 16).toLatin1() + "\r";
}

} // namespace vx::devices::Internal

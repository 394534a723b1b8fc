/*
 * Builds printer commands as bytes for two line-based label languages, EPL2 and TSPL; nothing is
 * sent from here. A shared base forms the commands that differ only in keyword or limit, taking
 * both from a constant profile per language. The two derived classes write the commands whose
 * syntax differs and supply the quote escaping that the base's quoting calls back. Positions
 * arrive vertical first and leave horizontal first, in dots.
 */
#include "devices/labels/LinguagensEtq.h"

#include "core/util/Error.h"
#include "devices/labels/TVIVoETQ.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace vx::devices::Internal {

namespace {

// The initialisers are positional, so a new field in Perfil must be filled at the same place in
// both profiles. The seven pages are picked by the number of PaginaDeCodigo and must keep its
// order. The turns "3", "2", "1" are the same angles as "270", "180", "90" in TSPL.
const TVIVoETQLinhas::Perfil epl2{
    "EPL2", 65535, "R0,0", "JF", "JB", "OC", "O", "D", "I", "ZT", "ZB", "S", "N", "P", {"0", "3", "2", "1"}, '5', '3', "E80;E82;E85;E30;E32;E35;UA0;UA2;UA5;UE0;UE2;UE5;2G", "2G",
    {"E30", "E80", "", "2", "1", "3", "9", "UA0", "K", "L", ""},
    {"", "8,0,001", "8,1,001", "8,2,001", "8,3,001", "8,B,001", "8,A,001"}, 6, 15, 8};

// Keywords followed by a number keep their closing blank, as the number is appended directly:
// "DENSITY " and 10 give "DENSITY 10", where EPL2 writes "D10".
const TVIVoETQLinhas::Perfil tspl{
    "TSPL", 65535, "AUTODETECT", "SET BACK ON", "SET BACK OFF", "SET CUTTER BATCH", "SET CUTTER OFF", "DENSITY ",
    "CODEPAGE ", "DIRECTION 0", "DIRECTION 1", "SPEED ", "CLS", "PRINT ", {"0", "270", "180", "90"}, '8', '3', "CODE128;CODE128M;EAN128;CODE39;CODE39C;CODE39S;CODE93;CODE93EXT",
    "CODE128M", {"EAN13", "EAN8", "", "25", "128", "39", "99", "UPCA", "CODA", "MSI", ""},
    {"", "437", "850", "852", "860", "1250", "1252"}, 6, 15, 8};

} // namespace

TVIVoETQLinhas::TVIVoETQLinhas(TVIVoETQ &owner, const Perfil &perfil)
    : TVIVoETQClass(owner), m_perfil(perfil)
{
    m_modeloStr = QString::fromLatin1(perfil.nome);
    m_limiteCopias = perfil.limiteCopias;
}

// Swaps the order, as both languages want the horizontal value first: 80 dots down and 40 across
// become "40,80".
QByteArray TVIVoETQLinhas::ponto(int vertical, int horizontal) const
{
    return Num(dots(horizontal)) + "," + Num(dots(vertical));
}

// Only the first character counts, and empty text takes the profile's default font. "0" passes for
// both languages; EPL2 replaces it afterwards.
char TVIVoETQLinhas::fonte(const QString &aFonte) const
{
    const char f = aFonte.isEmpty() ? m_perfil.fontePadrao : char(aFonte.at(0).unicode());
    if (f < '0' || f > m_perfil.fonteMaxima)
        throw Error(u"Fonte deve ser de \"0\" a \"%1\""_s.arg(QLatin1Char(m_perfil.fonteMaxima)));
    return f;
}

QByteArray TVIVoETQLinhas::larguras(const QByteArray &tipo, int aBarraFina, int aBarraLarga) const
{
    // The narrow bar is held to its type's range first (1-10 for a type not
    // listed), so the message names the type. The type is looked up anywhere
    // in the list, as the printers' manuals group them: "3" (CODE 39) falls
    // under "E30", "39" under "CODE39".
    const bool listado = !tipo.isEmpty() && QByteArray(m_perfil.tiposDeBarraFina).contains(tipo);
    // With EPL2, "E30" and "3" need a narrow bar of 2 to 4, "2G" one of 3 or 4, and the unlisted
    // "9" may have 1 to 10.
    const int minimo = !listado ? 1 : tipo == m_perfil.tipoBarraFinaTres ? 3 : 2;
    const int maximo = listado ? 4 : 10;
    if (aBarraFina < minimo || aBarraFina > maximo)
        throw Error(u"Barra Fina para o Cod.Barras %1 deve ser de %2 a %3"_s.arg(QString::fromLatin1(tipo))
                        .arg(minimo)
                        .arg(maximo));
    // The widths keep their own bounds, whatever range a type is given.
    ValidarFaixa(aBarraFina, 1, 10, u"Barra Fina deve ser de 1 a 10"_s);
    ValidarFaixa(aBarraLarga, 2, 30, u"Barra Larga deve ser de 2 a 30"_s);
    if (aBarraFina > aBarraLarga)
        throw Error(u"Barra Fina deve ser inferior ou Igual a Barra Larga"_s);
    return Num(aBarraFina) + "," + Num(aBarraLarga);
}

// Text that already comes quoted is kept only if its inside is properly escaped; otherwise a bare
// quote would end the data early and the rest would be read as parameters. In EPL2, 5" TUBO
// becomes "5\" TUBO", and "A"B" is escaped whole, outer quotes included. The size test keeps a
// lone quote from serving as both ends.
QByteArray TVIVoETQLinhas::aspas(const QByteArray &texto) const
{
    if (texto.startsWith('"') && texto.size() >= 2 && texto.endsWith('"') && bemFormado(texto.mid(1, texto.size() - 2)))
        return texto;
    return '"' + escaparAspas(texto) + '"';
}

// Only the last three letters of the type count, in either case, so ".pcx" passes, and a missing
// type stands for PCX. The bytes themselves are checked as well.
QString TVIVoETQLinhas::nomeDoPcx(const QByteArray &stream, const QString &nome, const QString &tipo) const
{
    // Both languages store only monochrome PCX pictures.
    if ((tipo.isEmpty() ? u"PCX"_s : tipo.right(3).toUpper()) != u"PCX"_s)
        throw Error(u"Imagem não é PCX Monocromática"_s);
    VerificarImagemMonocromatica(stream, u"PCX"_s);
    return reduzido(nome);
}

QByteArray TVIVoETQLinhas::ComandoBackFeed() const
{
    return BackFeed == TVIVoETQBackFeed::bfOn ? m_perfil.backOn : BackFeed == TVIVoETQBackFeed::bfOff ? m_perfil.backOff : "";
}

QByteArray TVIVoETQLinhas::ComandoTemperatura() const
{
    ValidarFaixa(Temperatura, 0, m_perfil.temperaturaMaxima,
                 u"Temperatura deve ser de 0 a %1"_s.arg(m_perfil.temperaturaMaxima));
    return m_perfil.temperatura + Num(Temperatura);
}

QByteArray TVIVoETQLinhas::ComandoPaginaDeCodigo() const
{
    // The index must be 0 to 6, which LerConfiguracaoEtiquetas ensures for values read from the
    // settings file. Number 2 gives "I8,1,001" in EPL2 and "CODEPAGE 850" in TSPL.
    return m_perfil.pagina + QByteArray(m_perfil.paginas[int(PaginaDeCodigo)]);
}

// Every origin but ogTop, ogNone included, gets the other command, so an orientation is always
// sent.
QByteArray TVIVoETQLinhas::ComandoOrigemCoordenadas() const
{
    return Origem == TVIVoETQOrigem::ogTop ? m_perfil.origemTopo : m_perfil.origemOutra;
}

QByteArray TVIVoETQLinhas::ComandoVelocidade() const
{
    // A negative speed, such as the -1 used for a box without a number, sends nothing and leaves
    // the printer's own setting; 0 is sent.
    if (Velocidade < 0)
        return {};
    if (Velocidade > m_perfil.velocidadeMaxima)
        throw Error(u"Velocidade deve ser de 0 a %1"_s.arg(m_perfil.velocidadeMaxima));
    return m_perfil.velocidade + Num(Velocidade);
}

QByteArray TVIVoETQLinhas::ComandoCopias(int numCopias) const
{
    ValidarNumCopias(numCopias);
    return m_perfil.copias + Num(numCopias);
}

// ---- EPL2

namespace {

// Font 5 has capitals only. The text is already in the printer's page, where
// an upper-casing of its bytes would leave "ç" small: it is read back from
// that page, upper-cased and converted again ("Ç", or "C" where the page
// lacks the capital).
QByteArray emMaiusculas(const TVIVoETQClass &driver, const QByteArray &texto)
{
    // Same order as the page lists in the profiles; they must change together, or the bytes would
    // be read in the wrong page.
    static const char *const paginas[] = {nullptr,  "IBM437",       "IBM850",      "IBM852",
                                          "IBM860", "windows-1250", "windows-1252"};
    const char *pagina = paginas[int(driver.PaginaDeCodigo)];
    if (!pagina)
        return texto.toUpper();
    QStringDecoder leitor(pagina);
    // Which pages Qt knows by name depends on its build. Without the page only a to z are raised,
    // and accented letters stay small.
    if (!leitor.isValid())
        return texto.toUpper();
    const QString lido = leitor.decode(texto);
    return driver.Owner().ConverterTexto(lido.toUpper());
}

} // namespace

TVIVoETQEpl2::TVIVoETQEpl2(TVIVoETQ &owner)
    : TVIVoETQLinhas(owner, epl2)
{
}

QByteArray TVIVoETQEpl2::escaparAspas(const QByteArray &texto) const
{
    QByteArray r = texto;
    // Backslashes go first. Were quotes replaced first, the backslash in each \" would be doubled
    // and the quote after it would be bare again.
    r.replace("\\", "\\\\");
    r.replace("\"", "\\\"");
    return r;
}

bool TVIVoETQEpl2::bemFormado(const QByteArray &interior) const
{
    // Every quote and backslash inside is escaped by a backslash.
    for (qsizetype i = 0; i < interior.size(); ++i) {
        if (interior.at(i) == '"')
            return false;
        if (interior.at(i) == '\\') {
            // A backslash at the very end is refused too, as it would escape the closing quote
            // that aspas keeps.
            if (i + 1 >= interior.size() || (interior.at(i + 1) != '"' && interior.at(i + 1) != '\\'))
                return false;
            // Steps over the escaped character, so that in \\" the second backslash does not pass
            // for the escape of the quote.
            ++i;
        }
    }
    return true;
}

QByteArray TVIVoETQEpl2::ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte,
                                              int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                              const QByteArray &aTexto, int, bool aImprimirReverso)
{
    char f = fonte(aFonte);
    // EPL2 numbers its fonts from 1, so "0" takes the default font's number.
    if (f == '0')
        f = '3';
    ValidarFaixa(aMultHorizontal, 1, 24, u"Multiplicador deve ser de 1 a 24"_s);
    ValidarFaixa(aMultVertical, 1, 24, u"Multiplicador deve ser de 1 a 24"_s);
    const QByteArray texto = f == '5' ? emMaiusculas(*this, aTexto) : aTexto;
    return "A" + ponto(aVertical, aHorizontal) + "," + rotacao(aOrientacao) + "," + f + "," + Num(aMultHorizontal)
        + "," + Num(aMultVertical) + "," + (aImprimirReverso ? "R" : "N") + "," + aspas(texto);
}

QByteArray TVIVoETQEpl2::ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras,
                                               int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                               const QByteArray &aTexto, int aAlturaBarras,
                                               TVIVoETQBarraExibeCodigo aExibeCodigo) const
{
    const QByteArray l = larguras(aTipoBarras, aBarraFina, aBarraLarga);
    // The code is printed in readable figures only for becSIM; becPadrao, which the 33 x 22 labels
    // pass, gives "N" here. The data goes through SemQuebras because a line break would end the
    // command.
    return "B" + ponto(aVertical, aHorizontal) + "," + rotacao(aOrientacao) + "," + aTipoBarras + "," + l + ","
        + Num(dots(aAlturaBarras)) + "," + (aExibeCodigo == TVIVoETQBarraExibeCodigo::becSIM ? "B" : "N") + ","
        + aspas(SemQuebras(aTexto));
}

QByteArray TVIVoETQEpl2::ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto,
                                               int aLarguraModulo, int aErrorLevel, int aTipo) const
{
    return "b" + ponto(aVertical, aHorizontal) + ",Q,m" + Num(aTipo) + ",s" + Num(aLarguraModulo) + ",e"
        + ConverterQRCodeErrorLevel(aErrorLevel) + ",iA," + aspas(SemQuebras(aTexto));
}

QByteArray TVIVoETQEpl2::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const
{
    return "LO" + ponto(aVertical, aHorizontal) + "," + Num(dots(aLargura)) + "," + Num(dots(aAltura));
}

QByteArray TVIVoETQEpl2::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                              int aEspVertical, int aEspHorizontal, int) const
{
    // The command takes the opposite corner, not a size: a box at 10 with a height of 5 ends at
    // 15. The sum is made before the conversion to dots.
    return "X" + ponto(aVertical, aHorizontal) + "," + Num(espessura(aEspVertical, aEspHorizontal)) + ","
        + ponto(aVertical + aAltura, aHorizontal + aLargura);
}

QByteArray TVIVoETQEpl2::ComandoImprimirImagem(int, int aVertical, int aHorizontal, const QString &aNomeImagem) const
{
    return "GG" + ponto(aVertical, aHorizontal) + ",\"" + reduzido(aNomeImagem).toLatin1() + "\"";
}

QByteArray TVIVoETQEpl2::ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool,
                                               const QString &aTipo) const
{
    // The caller's name is replaced by the shortened one before any command is built; printing and
    // deleting shorten theirs too, so that all of them name the same picture.
    aNomeImagem = nomeDoPcx(aStream, aNomeImagem, aTipo);
    const QByteArray gk = "GK\"" + aNomeImagem.toLatin1() + "\"\n";
    // Any picture of that name is deleted before the new one is stored. The size must be the exact
    // byte count, as the printer relies on it to find the end of the raw data.
    return gk + gk + "GM\"" + aNomeImagem.toLatin1() + "\"" + Num(aStream.size()) + "\n" + aStream;
}

QByteArray TVIVoETQEpl2::ComandoApagarImagem(const QString &nomeImagem) const
{
    // "*" stands for all pictures and is sent as it is, without being shortened like a name.
    if (nomeImagem == u"*"_s)
        return "GK\"*\"\n";
    const QByteArray gk = "GK\"" + reduzido(nomeImagem).toLatin1() + "\"\n";
    return gk + gk;
}

// ---- TSPL

namespace {

// ESC opens the commands a TSPL printer runs as they arrive, whatever it is
// doing (a reset among them): in a code's data it is no data.
constexpr QByteArrayView escTspl("\x1B");

} // namespace

TVIVoETQTspl::TVIVoETQTspl(TVIVoETQ &owner)
    : TVIVoETQLinhas(owner, tspl)
{
}

QByteArray TVIVoETQTspl::escaparAspas(const QByteArray &texto) const
{
    QByteArray r = texto;
    // TSPL writes a quote inside a string as \["], so 5" TUBO becomes 5\["] TUBO. Backslashes are
    // left alone.
    r.replace("\"", "\\[\"]");
    return r;
}

bool TVIVoETQTspl::bemFormado(const QByteArray &interior) const
{
    // A quote inside is only ever part of the escape \["].
    QByteArray resto = interior;
    // Complete escapes are cut out first, so any quote still there is bare, as in A"B.
    resto.replace("\\[\"]", "");
    return !resto.contains('"');
}

QByteArray TVIVoETQTspl::ComandoImprimirTexto(TVIVoETQOrientacao aOrientacao, const QString &aFonte,
                                              int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                              const QByteArray &aTexto, int, bool aImprimirReverso)
{
    const char f = fonte(aFonte);
    ValidarFaixa(aMultHorizontal, 1, 10, u"Multiplicador deve ser de 1 a 10"_s);
    ValidarFaixa(aMultVertical, 1, 10, u"Multiplicador deve ser de 1 a 10"_s);
    QByteArray r;
    if (aImprimirReverso)
        r = "REVERSE " + ponto(aVertical, aHorizontal) + "," + Num(qint64(aTexto.size()) * 8 * aMultHorizontal) + ","
            + Num(aMultVertical * 16) + "\n";
    return r + "TEXT " + ponto(aVertical, aHorizontal) + ",\"" + f + "\"," + rotacao(aOrientacao) + ","
        + Num(aMultHorizontal) + "," + Num(aMultVertical) + "," + aspas(aTexto);
}

QByteArray TVIVoETQTspl::ComandoImprimirBarras(TVIVoETQOrientacao aOrientacao, const QByteArray &aTipoBarras,
                                               int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                               const QByteArray &aTexto, int aAlturaBarras,
                                               TVIVoETQBarraExibeCodigo aExibeCodigo) const
{
    const QByteArray l = larguras(aTipoBarras, aBarraFina, aBarraLarga);
    // The same parts as in EPL2 but in another order: the height and the readable-text flag come
    // before the rotation and the widths.
    return "BARCODE " + ponto(aVertical, aHorizontal) + ",\"" + aTipoBarras + "\"," + Num(dots(aAlturaBarras)) + ","
        + (aExibeCodigo == TVIVoETQBarraExibeCodigo::becSIM ? "1" : "0") + "," + rotacao(aOrientacao) + "," + l + ","
        + aspas(SemQuebras(aTexto, escTspl));
}

QByteArray TVIVoETQTspl::ComandoImprimirQRCode(int aVertical, int aHorizontal, const QByteArray &aTexto,
                                               int aLarguraModulo, int, int) const
{
    return "QRCODE " + ponto(aVertical, aHorizontal) + ",7," + Num(aLarguraModulo) + ",A,0," + aspas(SemQuebras(aTexto, escTspl));
}

QByteArray TVIVoETQTspl::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) const
{
    return "BAR" + ponto(aVertical, aHorizontal) + "," + Num(dots(aLargura)) + "," + Num(dots(aAltura));
}

QByteArray TVIVoETQTspl::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                              int aEspVertical, int aEspHorizontal, int) const
{
    // Both corners come first and the thickness last, where EPL2 puts the thickness between them.
    return "BOX " + ponto(aVertical, aHorizontal) + "," + ponto(aVertical + aAltura, aHorizontal + aLargura) + ","
        + Num(espessura(aEspVertical, aEspHorizontal));
}

QByteArray TVIVoETQTspl::ComandoImprimirImagem(int, int aVertical, int aHorizontal, const QString &aNomeImagem) const
{
    return "PUTPCX" + ponto(aVertical, aHorizontal) + ",\"" + reduzido(aNomeImagem).toLatin1() + "\"";
}

QByteArray TVIVoETQTspl::ComandoCarregarImagem(const QByteArray &aStream, QString &aNomeImagem, bool,
                                               const QString &aTipo) const
{
    aNomeImagem = nomeDoPcx(aStream, aNomeImagem, aTipo);
    const QByteArray nome = "\"" + aNomeImagem.toLatin1() + "\"";
    // KILL first removes a file of the same name. The picture starts right after the last comma,
    // so the count must equal its bytes; the closing line break is not part of it.
    return "KILL F," + nome + "\nDOWNLOAD F," + nome + "," + Num(aStream.size()) + "," + aStream + "\n";
}

QByteArray TVIVoETQTspl::ComandoApagarImagem(const QString &nomeImagem) const
{
    const QString nome = nomeImagem == u"*"_s ? nomeImagem : reduzido(nomeImagem);
    return "KILL F,\"" + nome.toLatin1() + "\"\n";
}

} // namespace vx::devices::Internal

/*
 * Builds the byte commands of ESC/POS printers and interprets their answers. The free functions at
 * the top hold pieces that take their settings as arguments; the class methods fetch those
 * settings from the owning printer and return bytes without sending them. LerStatus, LerInfo and
 * LeituraCheque are the ones that exchange data with the device, through TxRx. Logo and image
 * commands come in two families, chosen by whether ConfigLogo.KeyCode2 is zero.
 */
#include "devices/escpos/TVIVoEscPosEpson.h"

#include "core/util/TextFold.h"
#include "devices/escpos/ImagemRaster.h"
#include "devices/escpos/TVIVoPosPrinter.h"

using namespace Qt::StringLiterals;


namespace vx::devices {

// ------------------------------------------------------------------ shared blocks

QByteArray BlocoComTamanho(const QByteArray &prefixo, const QByteArray &parametros)
{
    // The length covers the parameters alone, low byte first: "31 43 04" is sent as 03 00 31 43
    // 04. Two bytes hold at most 65535, so larger blocks need a command with a four-byte length,
    // as the image methods below use.
    return prefixo + LE2(int(parametros.size())) + parametros;
}

// The caller supplies the command prefix and the first block; the other four blocks are the same
// for every caller. `nivel` is a number from 0 to 3, sent as the digit character.
QByteArray QrCodeEscPos(const QByteArray &prefixo, const QByteArray &primeiroPasso, int larguraModulo, int nivel,
                        const QByteArray &dados)
{
    // The order is fixed: symbol type, module size, error level, data, print. The settings and
    // data must be stored before the last block prints them. For 10 bytes of data the fourth block
    // has length 13 (0D 00), as its three leading bytes count too.
    return BlocoComTamanho(prefixo, primeiroPasso) + BlocoComTamanho(prefixo, Hex("31 43") + char(larguraModulo)) +
           BlocoComTamanho(prefixo, Hex("31 45") + char('0' + nivel)) + BlocoComTamanho(prefixo, Hex("31 50 30") + dados) +
           BlocoComTamanho(prefixo, Hex("31 51 30"));
}

// Drops every byte up to 32 at both ends, so the NUL that closes many answers goes as well as
// spaces and line breaks. An answer made only of such bytes gives an empty string.
QString AparaResposta(const QByteArray &resposta)
{
    qsizetype ini = 0, fim = resposta.size();
    // Without the cast to uchar, bytes from 0x80 up would be negative where char is signed and
    // would be cut as if they were blanks.
    while (ini < fim && uchar(resposta[ini]) <= 32)
        ++ini;
    while (fim > ini && uchar(resposta[fim - 1]) <= 32)
        --fim;
    return QString::fromLatin1(resposta.mid(ini, fim - ini));
}

// States are only added, never removed, so the answers to several questions can build up in one
// status.
void AplicarBitsDeStatus(const QByteArray &resposta, std::initializer_list<BitDeStatus> regras,
                         TVIVoPosPrinterStatus &status)
{
    for (const BitDeStatus &r : regras) {
        // An answer too short for a rule decides nothing. Otherwise a missing byte read as zero
        // would satisfy the rules that wait for a clear bit.
        if (r.byte >= resposta.size())
            continue;
        const quint8 bits = quint8(resposta[r.byte]) & r.mascara;
        // With `ligado` every bit of the mask must be set; without it every one must be clear. For
        // mask 0x0C, an answer of 0x04 matches neither way, while 0x0C matches the first.
        if (r.ligado ? bits == r.mascara : bits == 0)
            status.incluir(r.estado);
    }
}

// For commands that want the level as a letter; QrCodeEscPos sends a digit instead. Level 0 and
// anything out of range give 'L'.
char LetraNivelQR(int ErrorLevel)
{
    switch (ErrorLevel) {
    case 1: return 'M';
    case 2: return 'Q';
    case 3: return 'H';
    default: return 'L';
    }
}

QByteArray ComandoCodBarrasEscPos(const QByteArray &ATag, const QByteArray &ACodigo, bool MostrarCodigo,
                                  int LarguraBarras, int Altura)
{
    // The four Code 128 tags share one system number; what tells them apart is the subset prefix
    // added below. Tags are compared exactly, so they must arrive in lower case.
    static const QList<QPair<QByteArray, char>> sistemas{
        {"<upca>", 0x41},    {"<upce>", 0x42},    {"<ean13>", 0x43},    {"<ean8>", 0x44},     {"<code39>", 0x45},
        {"<inter>", 0x46},   {"<codabar>", 0x47}, {"<code93>", 0x48},   {"<code128>", 0x49},  {"<code128b>", 0x49},
        {"<code128a>", 0x49}, {"<code128c>", 0x49}, {"<msi>", 0x52}};
    char m = 0;
    for (const auto &[tag, sistema] : sistemas)
        if (tag == ATag)
            m = sistema;
    // A tag outside the table returns the code itself, with no command around it.
    if (m == 0)
        return ACodigo;

    QByteArray codigo = ACodigo;
    QByteArray prefixo;
    // Subset C packs two digits into each byte. "12345" has an odd count, so it becomes "012345"
    // and is sent as the bytes 1, 23 and 45. Anything that is not a digit is dropped first.
    if (ATag == "<code128c>") {
        QByteArray digitos = TextFold::digitsOnly(QString::fromLatin1(ACodigo)).toLatin1();
        if (digitos.size() % 2)
            digitos.prepend('0');
        codigo.clear();
        for (qsizetype i = 0; i < digitos.size(); i += 2)
            codigo += char(digitos.mid(i, 2).toInt());
        prefixo = "{C";
    } else if (ATag == "<code128a>") {
        prefixo = "{A";
    } else if (m == 0x49) {
        prefixo = "{B";
    }
    // A code that already begins with '{' brings its own subset and is left alone. Packed pairs
    // reach at most 99, so they cannot be confused with '{', which is 123.
    if (m == 0x49 && !codigo.startsWith('{'))
        codigo.prepend(prefixo);

    // Zero means "not configured" and takes the default, 2 for the width and 50 for the height.
    // Other values are limited, so a height of 300 becomes 255.
    const int largura = LarguraBarras == 0 ? 2 : qBound(1, LarguraBarras, 4);
    const int altura = Altura == 0 ? 50 : qBound(1, Altura, 255);
    // Width, height and text position come first because they apply to the barcode that follows.
    // The length is a single byte, so the code with its prefix must fit in 255.
    // ComandoCodBarrasEscPosNo128 relies on exactly 12 bytes standing before that length.
    return Hex("1D 77") + char(largura) + Hex("1D 68") + char(altura) + Hex("1D 48") + char(MostrarCodigo ? 2 : 0) +
           Hex("1D 6B") + m + char(codigo.size()) + codigo;
}

QByteArray ComandoCodBarrasEscPosNo128(const QByteArray &ATag, const QByteArray &ACodigo, bool MostrarCodigo,
                                       int LarguraBarras, int Altura)
{
    const bool code128 = ATag == "<code128>" || ATag == "<code128a>" || ATag == "<code128b>" || ATag == "<code128c>";
    if (!code128)
        return ComandoCodBarrasEscPos(ATag, ACodigo, MostrarCodigo, LarguraBarras, Altura);
    // Code 128 goes without a subset prefix: the printer picks the subsets.
    const QByteArray r = ComandoCodBarrasEscPos("<code128>", "{B" + ACodigo, MostrarCodigo, LarguraBarras, Altura);
    constexpr int Cabecalho = 12; // GS w, GS h, GS H and GS k m, three bytes each
    // Keeps the settings and the system number, then writes length and data again without the
    // prefix: for "ABC" the length goes from 5 to 3.
    return r.left(Cabecalho) + char(ACodigo.size()) + ACodigo;
}

// Prints an image as successive bands of 24 rows, each with its own column command. AddLF ends
// each band with a line feed.
QByteArray ComandoImprimirImagemColumnStr(TVIVoPosPrinterClass &printer, const QByteArray &RasterStr, int AWidth,
                                          int AHeight, bool AddLF)
{
    QByteArray r = printer.ComandoEspacoEntreLinhas(16);
    const QList<QByteArray> bandas = ImagemRaster::RasterParaColunas(RasterStr, AWidth, AHeight, 24);
    // The column count sent is the one the band holds (the width rounded up
    // to whole bytes), so the printer reads exactly the bytes that follow.
    const int colunas = ImagemRaster::BytesPorLinha(AWidth) * 8;
    for (const QByteArray &banda : bandas) {
        r += Hex("1B 2A 21") + LE2(colunas) + banda;
        if (AddLF)
            r += '\x0A';
    }
    // Puts back the owner's line spacing; otherwise the text after the image would keep the 16 set
    // for the bands.
    return r + printer.ComandoEspacoEntreLinhas(printer.PosPrinter()->EspacoEntreLinhas);
}

// Accepts the number as a digit character or as a plain value: '1' (49) and 1 both give 1. Values
// outside '0' to '9' pass unchanged.
quint8 NumeroLogoLegado(quint8 keyCode) { return keyCode >= '0' && keyCode <= '9' ? quint8(keyCode - '0') : keyCode; }

QByteArray ComandoGravarLogoLegado(const QByteArray &ARasterStr, int AWidth, int AHeight, int ANumero)
{
    if (ANumero != 1)
        throw EPosPrinterException(
            u"VIVoPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""_s);
    // Rows are rounded up to whole bytes: a height of 50 gives 7 bytes, or 56 rows. With that as
    // the band height the entire image falls into a single band.
    const int linhasDeBytes = (AHeight + 7) / 8;
    const QList<QByteArray> bandas = ImagemRaster::RasterParaColunas(ARasterStr, AWidth, AHeight, linhasDeBytes * 8);
    QByteArray dados = bandas.isEmpty() ? QByteArray() : bandas.first();
    // The size follows from the two dimensions announced in the command. Short data is filled with
    // zeros up to it, because the printer would otherwise take the bytes of the next command as
    // image. For the 1 by 1 image of ComandoApagarLogo this is 8 bytes.
    const qsizetype total = qsizetype(AWidth) * linhasDeBytes * 8;
    if (dados.size() < total)
        dados += QByteArray(total - dados.size(), '\0');
    return Hex("1C 71 01") + LE2(AWidth) + LE2(linhasDeBytes) + dados;
}

QByteArray ComandoAguardarCheque(int SegundosEspera)
{
    // The wait goes out in tenths of a second in one byte: 5 seconds is 50, and 25 seconds (250)
    // is the longest whole number of seconds that fits.
    return Hex("1B 3D 01 1B 66 00") + char((SegundosEspera * 10) & 0xFF) + Hex("1B 4A 00");
}

QByteArray ComandoPaginaCodigoEscPos(TVIVoPosPaginaCodigo APagCodigo)
{
    switch (APagCodigo) {
    case TVIVoPosPaginaCodigo::pc437: return Hex("1B 74 00");
    case TVIVoPosPaginaCodigo::pc850: return Hex("1B 74 02");
    case TVIVoPosPaginaCodigo::pc852: return Hex("1B 74 12");
    case TVIVoPosPaginaCodigo::pc860: return Hex("1B 74 03");
    case TVIVoPosPaginaCodigo::pc1252: return Hex("1B 74 10");
    // pcNone and pcUTF8 have no command here, so nothing is sent and the printer keeps its current
    // page.
    default: return {};
    }
}

// ------------------------------------------------------------------ ESC/POS

TVIVoEscPosEpson::TVIVoEscPosEpson(TVIVoPosPrinter *owner) : TVIVoPosPrinterClass(owner)
{
    ModeloStr = u"EscPosEpson"_s;
    // The italic tags are listed here and the italic commands stay empty in the table below, which
    // is how a command set marks what the model lacks.
    TagsNaoSuportadas = {u"<msi>"_s, u"<i>"_s, u"</i>"_s};
    Cmd.Zera = Hex("1B 40");
    Cmd.PuloDeLinha = Hex("0A");
    Cmd.PuloDePagina = Hex("0C");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    // Incomplete by itself: ESC 3 expects the spacing as one more byte.
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    Cmd.FonteNormal = Hex("1B 21 00");
    Cmd.FonteA = Hex("1B 4D 00");
    Cmd.FonteB = Hex("1B 4D 01");
    Cmd.LigaNegrito = Hex("1B 45 01");
    Cmd.DesligaNegrito = Hex("1B 45 00");
    // Double width and double height share GS !, which sets both at once, so either "off" command
    // clears the other style too. ComandoFonte avoids this by sending the combined state.
    Cmd.LigaExpandido = Hex("1D 21 10");
    Cmd.DesligaExpandido = Hex("1D 21 00");
    Cmd.LigaAlturaDupla = Hex("1D 21 01");
    Cmd.DesligaAlturaDupla = Hex("1D 21 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaInvertido = Hex("1D 42 01");
    Cmd.DesligaInvertido = Hex("1D 42 00");
    Cmd.LigaCondensado = Hex("0F");
    Cmd.DesligaCondensado = Hex("12");
    Cmd.AlinhadoEsquerda = Hex("1B 61 00");
    Cmd.AlinhadoCentro = Hex("1B 61 01");
    Cmd.AlinhadoDireita = Hex("1B 61 02");
    Cmd.CorteTotal = Hex("1D 56 00");
    Cmd.CorteParcial = Hex("1D 56 01");
    Cmd.Beep = Hex("1B 28 41 05 00 61 64 01 32 32");
    Cmd.LigaModoPagina = Hex("1B 4C");
    Cmd.DesligaModoPagina = Hex("1B 53");
    Cmd.ImprimePagina = Hex("1B 0C");
}

// ESC ! sets several styles with one byte, so the styles already on must be sent again with the
// one that changes. With bold on, switching expanded on gives 0x08 + 0x20, that is 1B 21 28. The
// last two parameters adapt the byte to models that have an italic bit or treat font B as
// condensed.
QByteArray TVIVoEscPosEpson::comandoFonteCombinada(TVIVoPosTipoFonte TipoFonte, bool Ligar, bool italicoBit6,
                                                   bool fonteBCondensa)
{
    // A copy: the method works out the state after the change and leaves the owner's FonteStatus
    // as it is.
    TVIVoPosFonte estado = m_posPrinter->FonteStatus;
    Ligar ? estado.incluir(TipoFonte) : estado.excluir(TipoFonte);
    quint8 n = 0;
    if (estado.contem(ftCondensado) || (fonteBCondensa && estado.contem(ftFonteB)))
        n |= 0x01;
    if (estado.contem(ftNegrito))
        n |= 0x08;
    if (estado.contem(ftAlturaDupla))
        n |= 0x10;
    if (estado.contem(ftExpandido))
        n |= 0x20;
    if (italicoBit6 && estado.contem(ftItalico))
        n |= 0x40;
    if (estado.contem(ftSublinhado))
        n |= 0x80;
    QByteArray r = Hex("1B 21") + char(n);
    // Inverted has no bit in the byte above, so it is repeated with its own command while it is
    // on. The same goes for italic when the model has no bit for it.
    if (estado.contem(ftInvertido))
        r += Cmd.LigaInvertido;
    if (!italicoBit6 && estado.contem(ftItalico))
        r += Cmd.LigaItalico;
    return r;
}

QByteArray TVIVoEscPosEpson::ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar)
{
    switch (TipoFonte) {
    case ftCondensado:
    case ftExpandido:
    case ftNegrito:
    case ftSublinhado:
    case ftAlturaDupla:
        return comandoFonteCombinada(TipoFonte, Ligar, false, false);
    // The remaining styles are not part of the ESC ! byte and are left to the base class.
    default:
        return TVIVoPosPrinterClass::ComandoFonte(TipoFonte, Ligar);
    }
}

QByteArray TVIVoEscPosEpson::ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo)
{
    const TVIVoECFConfigBarras &c = m_posPrinter->ConfigBarras;
    return ComandoCodBarrasEscPos(ATag, ACodigo, c.MostrarCodigo, c.LarguraLinha, c.Altura);
}

QByteArray TVIVoEscPosEpson::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    // Tipo goes as a digit followed by a zero byte, so type 2 is 31 41 32 00. The setters of
    // TVIVoConfigQRCode keep type, width and level in the range these blocks can carry.
    return QrCodeEscPos(Hex("1D 28 6B"), Hex("31 41") + char('0' + q.Tipo()) + '\0', q.LarguraModulo(), q.ErrorLevel(),
                        ACodigo);
}

QByteArray TVIVoEscPosEpson::ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo)
{
    return ComandoPaginaCodigoEscPos(APagCodigo);
}

QByteArray TVIVoEscPosEpson::ComandoGaveta(int NumGaveta)
{
    const TVIVoConfigGaveta &g = m_posPrinter->ConfigGaveta;
    // Drawer numbers below 2 select the first output and all others the second. With the default
    // times, drawer 1 gives 1B 70 00 32 C8.
    return Hex("1B 70") + char(NumGaveta < 2 ? 0 : 1) + char(g.TempoON) + char(g.TempoOFF);
}

QByteArray TVIVoEscPosEpson::ComandoConfiguraModoPagina()
{
    const TVIVoConfigModoPagina &mp = m_posPrinter->ConfigModoPagina;
    // The printer numbers the directions differently from the enum, where top to bottom is 1 but
    // must be sent as 3. A plain cast would swap the two vertical directions.
    char d = 0;
    switch (mp.Direcao) {
    case TVIVoPosDirecao::dirEsquerdaParaDireita: d = 0; break;
    case TVIVoPosDirecao::dirTopoParaBaixo: d = 3; break;
    case TVIVoPosDirecao::dirDireitaParaEsquerda: d = 2; break;
    case TVIVoPosDirecao::dirBaixoParaTopo: d = 1; break;
    }
    // The print area goes as left, top, width and height, two bytes each with the low byte first.
    return Hex("1B 54") + d + ComandoEspacoEntreLinhas(mp.EspacoEntreLinhas) + Hex("1B 57") + LE2(mp.Esquerda) +
           LE2(mp.Topo) + LE2(mp.Largura) + LE2(mp.Altura);
}

QByteArray TVIVoEscPosEpson::ComandoPosicionaModoPagina(QPoint APoint)
{
    return Hex("1B 24") + LE2(APoint.x()) + Hex("1D 24") + LE2(APoint.y());
}

QByteArray TVIVoEscPosEpson::ComandoCarregaCheque(bool LerCMC7, int SegundosEspera)
{
    // When the CMC-7 line is to be read the wait is sent as 0 and SegundosEspera is not used.
    return (LerCMC7 ? ComandoLerCMC7(0) : ComandoAguardarCheque(SegundosEspera)) + Hex("1D 28 47 02 00 30 04") +
           Hex("1D 28 47 02 00 54 01");
}

QByteArray TVIVoEscPosEpson::ComandoEjetarCheque()
{
    return Hex("10 05 03 18") + Cmd.DesligaModoPagina + Hex("1C 61 32") + Cmd.PuloDePagina;
}

QByteArray TVIVoEscPosEpson::ComandoLerCMC7(int SegundosEspera)
{
    // Only asks for the reading; LeituraCheque collects the result afterwards.
    return ComandoAguardarCheque(SegundosEspera) + Hex("1C 28 66 08 00 00 FF 01 01 02 01 03 00") + Hex("1C 61 30 01");
}

QString TVIVoEscPosEpson::LeituraCheque()
{
    // Waits at least two seconds even if the port's own time limit is shorter.
    const int prazo = qMax(m_posPrinter->Device().TimeOutMilissegundos, 2000);
    const QByteArray r = TxRx(Hex("1C 62"), 0, prazo, true);
    // `h` is the length of the header before the data. With '=' the first byte already belongs to
    // the line, so nothing is skipped; an answer with any other start leaves `h` at 0 and the
    // result empty.
    int h = 0;
    if (r.startsWith('_'))
        h = 2;
    else if (r.startsWith("7*"))
        h = 3;
    else if (r.startsWith('='))
        h = 1;
    QString leitura;
    // For the longer headers the last header byte is a status, and bit 0x20 set there means there
    // is no usable reading.
    if (h == 1)
        leitura = AparaResposta(r);
    else if (h > 1 && r.size() >= h && !(uchar(r[h - 1]) & 0x20))
        leitura = AparaResposta(r.mid(h));
    if (!leitura.isEmpty()) {
        // The line starts at its first '=': "12=34 5=" loses its spaces and then the "12", and
        // becomes "=345=".
        leitura.remove(u' ');
        const qsizetype igual = leitura.indexOf(u'=');
        if (igual >= 0)
            leitura = leitura.mid(igual);
    }
    return leitura;
}

// Adds what the printer reports to AStatus without clearing it first. A failure at any step adds
// stErroLeitura and keeps the states found before it.
void TVIVoEscPosEpson::LerStatus(TVIVoPosPrinterStatus &AStatus)
{
    try {
        m_posPrinter->Ativar();
        // The drawer rule works the other way round from the rest: a clear bit means open. An
        // empty answer sets no state at all.
        AplicarBitsDeStatus(TxRx(Hex("10 04 01"), 1, 0),
                            {{0, 0x04, false, stGavetaAberta}, {0, 0x08, true, stOffLine}, {0, 0x20, true, stErro},
                             {0, 0x40, true, stImprimindo}},
                            AStatus);
        AplicarBitsDeStatus(TxRx(Hex("10 04 02"), 1, 0),
                            {{0, 0x04, true, stTampaAberta}, {0, 0x08, true, stImprimindo}, {0, 0x20, true, stSemPapel},
                             {0, 0x40, true, stErro}},
                            AStatus);
        // Both bits of each mask must be set, so a single one of them does not report low or
        // missing paper.
        AplicarBitsDeStatus(TxRx(Hex("10 04 04"), 1, 0), {{0, 0x0C, true, stPoucoPapel}, {0, 0x60, true, stSemPapel}},
                            AStatus);
        if (m_posPrinter->TemCheque() == 1) {
            // Asked only of printers with a cheque station. Slip and MICR answer with the same
            // layout, so one set of rules serves both and only the state for bit 0x04 differs.
            for (const auto &[pedido, estacao] : {std::pair{"10 04 05", stSlip}, std::pair{"10 04 08 01", stMICR}})
                AplicarBitsDeStatus(TxRx(Hex(pedido), 1, 0),
                                    {{0, 0x04, false, estacao}, {0, 0x08, true, stAguardandoSlip},
                                     {0, 0x20, false, stTOF}, {0, 0x40, false, stBOF}},
                                    AStatus);
        }
    } catch (const std::exception &) {
        AStatus.incluir(stErroLeitura);
    }
}

QString TVIVoEscPosEpson::LerInfo()
{
    // Info belongs to the object, so without this a second call would repeat the lines of the
    // first.
    Info.clear();
    auto perguntar = [&](const char *cmd, const QString &nome) {
        try {
            QByteArray r = TxRx(Hex(cmd), 0, 0, true);
            // An empty serial number is asked for once more with the last argument of TxRx
            // changed; the other questions are asked once.
            if (nome == QLatin1String("Serial") && r.isEmpty())
                r = TxRx(Hex(cmd), 0, 0, false);
            AdicionarInfo(nome, AparaResposta(r));
        } catch (const std::exception &) {
            // a printer that does not answer a question leaves it out
        }
    };
    perguntar("1D 49 42", u"Fabricante"_s);
    perguntar("1D 49 41", u"Firmware"_s);
    perguntar("1D 49 43", u"Modelo"_s);
    perguntar("1D 49 44", u"Serial"_s);
    try {
        const QByteArray b = TxRx(Hex("1D 49 32"), 1, 0);
        if (!b.isEmpty()) {
            const auto v = uchar(b[0]);
            // One byte carries all the features. An answer of 0x0A reports a cutter, cheque and
            // MICR but no authentication; cheque and MICR come from the same bit and so agree.
            AdicionarInfo(u"Guilhotina"_s, bool(v & 0x02));
            AdicionarInfo(u"Cheque"_s, bool(v & 0x08));
            AdicionarInfo(u" MICR"_s, bool(v & 0x08));
            AdicionarInfo(u"Autenticacao"_s, bool(v & 0x40));
        }
    } catch (const std::exception &) {
    }
    return Info.join(u'\n');
}

// With KeyCode2 at 0 the image goes out in column bands; any other value, including the default
// 32, uses the raster commands.
QByteArray TVIVoEscPosEpson::ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    if (m_posPrinter->ConfigLogo.KeyCode2 == 0)
        return ComandoImprimirImagemColumnStr(*this, RasterStr, AWidth, AHeight, true);
    const QByteArray p = Hex("30 70 30 01 01 31") + LE2(AWidth) + LE2(AHeight) + RasterStr;
    // Ten bytes of parameters stand before the image and count in the length. An image of 384 by
    // 100 has 4800 bytes, so the length is 4810, sent as CA 12. Beyond 65535 the command with a
    // four-byte length takes over.
    const QByteArray guardar = p.size() <= 65535 ? Hex("1D 28 4C") + LE2(int(p.size())) + p
                                                 : Hex("1D 38 4C") + LE4(p.size()) + p;
    // The first command only stores the image; this one prints it, so the two must stay together
    // and in this order.
    return guardar + Hex("1D 28 4C 02 00 30 32");
}

// Applies to logos addressed by two key codes. Callers test KeyCode2 for zero first, since that
// value selects the legacy commands and would be refused here.
void TVIVoEscPosEpson::VerificarKeyCodes()
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    if (l.KeyCode1 < 32 || l.KeyCode1 > 126)
        throw EPosPrinterException(u"KeyCode1 deve estar entre 32 a 126"_s);
    if (l.KeyCode2 < 32 || l.KeyCode2 > 126)
        throw EPosPrinterException(u"KeyCode2 deve estar entre 32 a 126"_s);
}

void TVIVoEscPosEpson::exigirLogoLegado(const QString &prefixo)
{
    // Stricter than NumeroLogoLegado: KeyCode1 must be the value 1, and the character '1' is
    // refused. `prefixo` opens the message.
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException(prefixo + u" apenas aceitas KeyCode1=1, KeyCode2=0"_s);
}

QByteArray TVIVoEscPosEpson::ComandoLogo()
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    if (l.KeyCode2 != 0) {
        VerificarKeyCodes();
        return Hex("1D 28 4C 06 00 30 45") + char(l.KeyCode1) + char(l.KeyCode2) + char(l.FatorX) + char(l.FatorY);
    }
    // The legacy command knows only normal and double size, so any factor above 1 counts as
    // double. X = 3 with Y = 1 gives 1, and both above 1 give 3.
    return Hex("1C 70") + char(NumeroLogoLegado(l.KeyCode1)) + char((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
}

QByteArray TVIVoEscPosEpson::ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    // In legacy mode KeyCode1 must stand for position 1, or ComandoGravarLogoLegado throws.
    if (l.KeyCode2 == 0)
        return ComandoGravarLogoLegado(RasterStr, AWidth, AHeight, NumeroLogoLegado(l.KeyCode1));
    VerificarKeyCodes();
    const QByteArray p = Hex("30 43 30") + char(l.KeyCode1) + char(l.KeyCode2) + Hex("01") + LE2(AWidth) + LE2(AHeight) +
                         Hex("31") + RasterStr + Hex("01");
    return p.size() <= 65535 ? Hex("1D 28 4C") + LE2(int(p.size())) + p : Hex("1D 38 4C") + LE4(p.size()) + p;
}

QByteArray TVIVoEscPosEpson::ComandoApagarLogo()
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    // The legacy logo is erased by storing a blank image of 1 by 1 over it, so the same limit to
    // position 1 applies.
    if (l.KeyCode2 == 0)
        return ComandoGravarLogoLegado(QByteArray(1, '\0'), 1, 1, NumeroLogoLegado(l.KeyCode1));
    VerificarKeyCodes();
    return Hex("1D 28 4C 04 00 30 42") + char(l.KeyCode1) + char(l.KeyCode2);
}

} // namespace vx::devices

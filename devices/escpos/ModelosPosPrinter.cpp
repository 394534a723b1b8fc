/*
 * Holds the command bytes and replies of each supported receipt printer family, one class per
 * family. A constructor fills the fixed commands in Cmd and lists the tags the family cannot
 * handle, while the overrides build commands that depend on data or on the owner's configuration,
 * such as bar codes, QR codes, logos and the cash drawer. Status and information queries go
 * through TxRx, and a failed read becomes stErroLeitura or a missing entry instead of an error for
 * the caller. CriarComandos chooses the class for a model.
 */
#include "devices/escpos/ModelosPosPrinter.h"

#include "devices/escpos/CodePages.h"
#include "devices/escpos/TVIVoPosPrinter.h"

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Bit 0 is the lowest. The index is not checked, so callers test the reply's size first.
bool bitDe(const QByteArray &b, int byte, int k) { return (uchar(b[byte]) >> k) & 1; }

// The MSI bar code and both italic tags are in each list built here; a family adds its own.
QStringList tagsEscPosMais(const QStringList &mais)
{
    return QStringList{u"<msi>"_s, u"<i>"_s, u"</i>"_s} + mais;
}

// Shared by the families without page mode, which put these tags on their unsupported list.
const QStringList &tagsDoModoPagina()
{
    static const QStringList tags{u"<mp>"_s,          u"</mp>"_s,
                                  u"</mp_imprimir>"_s, u"<mp_direcao>"_s,
                                  u"<mp_esquerda>"_s,  u"<mp_topo>"_s,
                                  u"<mp_largura>"_s,   u"<mp_altura>"_s,
                                  u"<mp_espaco>"_s,    u"</mp_configurar>"_s};
    return tags;
}

// Two key-code characters read as a decimal number ("0" and "5" give 5).
bool keyCodesComoNumero(const TVIVoConfigLogo &l, int &numero)
{
    bool ok = false;
    // A failed conversion sets numero to 0, so callers put back a default of their own after a
    // false result.
    numero = QString(QChar(l.KeyCode1)).append(QChar(l.KeyCode2)).toInt(&ok);
    return ok;
}

} // namespace

// ------------------------------------------------------------------ Epson ESC/P

TVIVoEscEpsonP2::TVIVoEscEpsonP2(TVIVoPosPrinter *owner) : TVIVoPosPrinterClass(owner)
{
    ModeloStr = u"EscEpsonP2"_s;
    // Every bar code tag is refused, along with alignment, cuts, drawer, beep and page mode; the
    // commands below cover text styles and line spacing.
    for (const QByteArray &t : TagsDeCodigoDeBarras())
        TagsNaoSuportadas << QString::fromLatin1(t);
    TagsNaoSuportadas << u"<ad>"_s << u"<ae>"_s << u"<ce>"_s
                      << u"<in>"_s << u"</in>"_s << u"</corte_parcial>"_s
                      << u"</corte_total>"_s << u"<logo_imprimir>"_s
                      << u"</abre_gaveta>"_s << u"<abre_gaveta>"_s << u"</beep>"_s
                      << u"<mp>"_s;
    // The reset is followed by 0F, the same byte as FonteNormal, so the printer comes out of a
    // reset in condensed type.
    Cmd.Zera = Hex("1B 40 0F");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 30");
    Cmd.FonteNormal = Hex("0F");
    // Font A and "condensed off" are the same byte, as are font B and "condensed on": on this
    // family choosing a font means switching condensed type.
    Cmd.FonteA = Hex("12");
    Cmd.FonteB = Hex("0F");
    Cmd.LigaNegrito = Hex("1B 47");
    Cmd.DesligaNegrito = Hex("1B 48");
    Cmd.LigaExpandido = Hex("1B 57 31");
    Cmd.DesligaExpandido = Hex("1B 57 30");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
    Cmd.LigaCondensado = Hex("0F");
    Cmd.DesligaCondensado = Hex("12");
}

// ------------------------------------------------------------------ Bematech

TVIVoEscBematech::TVIVoEscBematech(TVIVoPosPrinter *owner) : TVIVoPosPrinterClass(owner)
{
    ModeloStr = u"EscBematech"_s;
    TagsNaoSuportadas = {u"<msi>"_s, u"<code128c>"_s, u"<mp>"_s};
    Cmd.Zera = Hex("1B 40");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    // Three commands in one: besides 1B 21 00 it carries the bytes of DesligaCondensado and
    // DesligaItalico, so going back to normal also ends those two styles.
    Cmd.FonteNormal = Hex("1B 21 00 1B 48 1B 35");
    Cmd.FonteA = Hex("1B 48");
    Cmd.FonteB = Hex("1B 0F");
    Cmd.LigaNegrito = Hex("1B 45");
    Cmd.DesligaNegrito = Hex("1B 46");
    Cmd.LigaExpandido = Hex("1B 57 01");
    Cmd.DesligaExpandido = Hex("1B 57 00");
    Cmd.LigaAlturaDupla = Hex("1B 64 01");
    Cmd.DesligaAlturaDupla = Hex("1B 64 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
    // The same bytes as FonteB, and the line below the same as FonteA, so condensed type and font
    // selection undo each other.
    Cmd.LigaCondensado = Hex("1B 0F");
    Cmd.DesligaCondensado = Hex("1B 48");
    Cmd.AlinhadoEsquerda = Hex("1B 61 00");
    Cmd.AlinhadoCentro = Hex("1B 61 01");
    Cmd.AlinhadoDireita = Hex("1B 61 02");
    Cmd.CorteTotal = Hex("1B 77");
    Cmd.CorteParcial = Hex("1B 6D");
    Cmd.Beep = Hex("1B 28 41 04 00 01 02 01 00");
}

// Uses the shared ESC/POS builder that leaves out code 128, with the width and height passed on
// exactly as configured.
QByteArray TVIVoEscBematech::ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo)
{
    const TVIVoECFConfigBarras &c = m_posPrinter->ConfigBarras;
    return ComandoCodBarrasEscPosNo128(ATag, ACodigo, c.MostrarCodigo, c.LarguraLinha, c.Altura);
}

// The module width is sent doubled, so 4 goes out as 8, and the error level goes out as a number,
// not a letter. The data follows its length, low byte first: 300 bytes are announced as 2C 01.
QByteArray TVIVoEscBematech::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    return Hex("1D 6B 51") + char(q.ErrorLevel()) + char(q.LarguraModulo() * 2) + Hex("00 01") +
           LE2(int(ACodigo.size())) + ACodigo;
}

QByteArray TVIVoEscBematech::ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo)
{
    switch (APagCodigo) {
    case TVIVoPosPaginaCodigo::pc437: return Hex("1B 74 03");
    case TVIVoPosPaginaCodigo::pc850: return Hex("1B 74 02");
    case TVIVoPosPaginaCodigo::pc860: return Hex("1B 74 04");
    case TVIVoPosPaginaCodigo::pcUTF8: return Hex("1B 74 08");
    // A page without a number here gives no bytes, so no page change is sent.
    default: return {};
    }
}

QByteArray TVIVoEscBematech::ComandoGaveta(int NumGaveta)
{
    const TVIVoConfigGaveta &g = m_posPrinter->ConfigGaveta;
    // The command has a single time byte, so the longer of the two times is used: 50 and 200 send
    // 200.
    const char t = char(qMax(g.TempoON, g.TempoOFF));
    return (NumGaveta < 2 ? Hex("1B 76") : Hex("1B 80")) + t;
}

// The prefix has to go out ahead of the base class's initialisation, which holds the reset.
QByteArray TVIVoEscBematech::ComandoInicializa() { return Hex("1D F9 20 00") + TVIVoPosPrinterClass::ComandoInicializa(); }

// Reads one status reply and maps its bits to states by byte index and mask; for example, mask
// 0x04 of byte 1 stands for stSemPapel.
void TVIVoEscBematech::LerStatus(TVIVoPosPrinterStatus &AStatus)
{
    try {
        const QByteArray b = TxRx(Hex("1D F8 31"), 5, 0);
        // The table below reads bytes 0 and 1. A shorter reply is raised as an error here so that
        // it ends in the same handler as a failed read.
        if (b.size() < 2)
            throw EPosPrinterException(u"Leitura Status, retorno inválido"_s);
        AplicarBitsDeStatus(b,
                            {{0, 0x04, true, stImprimindo}, {0, 0x08, true, stOffLine}, {0, 0x10, true, stImprimindo},
                             {1, 0x02, true, stPoucoPapel}, {1, 0x04, true, stSemPapel}, {1, 0x10, false, stGavetaAberta},
                             {1, 0x20, true, stSemPapel}, {1, 0x40, true, stErro}, {1, 0x80, false, stTampaAberta}},
                            AStatus);
    } catch (const std::exception &) {
        AStatus.incluir(stErroLeitura);
    }
}

// Info is emptied first so that a second call does not repeat entries. Each query has its own
// handler, so a printer that ignores one still reports the others.
QString TVIVoEscBematech::LerInfo()
{
    Info.clear();
    auto perguntar = [&](const char *cmd, int bytes, const QString &nome) {
        try {
            AdicionarInfo(nome, AparaResposta(TxRx(Hex(cmd), bytes, 0)));
        } catch (const std::exception &) {
        }
    };
    perguntar("1D F9 27 00", 10, u"Modelo"_s);
    perguntar("1D F9 27 01", 0, u"Serial"_s);
    perguntar("1D F9 27 03", 3, u"Firmware"_s);
    try {
        const QByteArray b = TxRx(Hex("1D F8 31"), 5, 0);
        if (b.size() > 2)
            AdicionarInfo(u"Guilhotina"_s, !bitDe(b, 2, 2));
    } catch (const std::exception &) {
    }
    return Info.join(u'\n');
}

// Pictures go out as column bands, not as a raster command.
QByteArray TVIVoEscBematech::ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColumnStr(*this, RasterStr, AWidth, AHeight, true);
}

// With KeyCode2 set, the two codes are read as digits, so "0" and "5" select logo 5, and anything
// unreadable selects logo 1. With KeyCode2 at zero, KeyCode1 alone decides. The last byte holds
// the scale: 1 doubles the width, 2 the height and 3 both, so a factor of 3 has the same effect as
// 2.
QByteArray TVIVoEscBematech::ComandoLogo()
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    int n = 1;
    if (l.KeyCode2 != 0) {
        if (!keyCodesComoNumero(l, n))
            n = 1;
    } else {
        n = NumeroLogoLegado(l.KeyCode1);
    }
    return Hex("1C 70") + char(n) + char((l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0));
}

void TVIVoEscBematech::exigirLogo1()
{
    const TVIVoConfigLogo &l = m_posPrinter->ConfigLogo;
    // KeyCode1 is compared with the number 1, not the character "1", so a code of 49 is refused.
    if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
        throw EPosPrinterException(u"Bematech apenas aceitas KeyCode1=1, KeyCode2=0"_s);
}

QByteArray TVIVoEscBematech::ComandoGravarLogoRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    // Checked before building anything, since the command below always writes logo number 1.
    exigirLogo1();
    return ComandoGravarLogoLegado(RasterStr, AWidth, AHeight, 1);
}

QByteArray TVIVoEscBematech::ComandoApagarLogo()
{
    exigirLogo1();
    // Erases by overwriting logo 1 with a blank picture one dot wide and one high, for which a
    // single zero byte is the whole raster.
    return ComandoGravarLogoLegado(QByteArray(1, '\0'), 1, 1, 1);
}

// ------------------------------------------------------------------ Elgin (Vox)

TVIVoEscElgin::TVIVoEscElgin(TVIVoPosPrinter *owner) : TVIVoEscBematech(owner) { ModeloStr = u"EscElgin"_s; }

// Two commands: the first sets module width and type, the second sends the level letter, "A," and
// the data. No length is sent; a zero byte closes the data, unlike the counted form of the parent
// class.
QByteArray TVIVoEscElgin::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    return Hex("1D 6F 00") + char(q.LarguraModulo()) + '\0' + char(q.Tipo()) + Hex("1D 6B 0B") +
           LetraNivelQR(q.ErrorLevel()) + Hex("41 2C") + ACodigo + '\0';
}

// The drawer number is ignored, so each drawer gets the same pulse, timed by the longer of the two
// configured times.
QByteArray TVIVoEscElgin::ComandoGaveta(int)
{
    const TVIVoConfigGaveta &g = m_posPrinter->ConfigGaveta;
    return Hex("1B 76 6E") + char(qMax(g.TempoON, g.TempoOFF));
}

void TVIVoEscElgin::LerStatus(TVIVoPosPrinterStatus &AStatus)
{
    try {
        // This family answers a one-byte query with a single byte, so the parent's five-byte
        // status table does not apply.
        AplicarBitsDeStatus(TxRx(Hex("05"), 1, 0),
                            {{0, 0x01, false, stOffLine}, {0, 0x02, true, stSemPapel}, {0, 0x04, true, stGavetaAberta},
                             {0, 0x08, false, stTampaAberta}, {0, 0x10, true, stPoucoPapel}},
                            AStatus);
    } catch (const std::exception &) {
        AStatus.incluir(stErroLeitura);
    }
}

// ------------------------------------------------------------------ Daruma

TVIVoEscDaruma::TVIVoEscDaruma(TVIVoPosPrinter *owner) : TVIVoPosPrinterClass(owner)
{
    ModeloStr = u"EscDaruma"_s;
    TagsNaoSuportadas = {u"<code128c>"_s, u"<mp>"_s};
    // The starting ratio, which Configurar replaces once it has asked the printer for its model.
    RazaoColunaFonte.Condensada = 0.8421;
    Cmd.Zera = Hex("1B 40");
    Cmd.EspacoEntreLinhasPadrao = Hex("1B 32");
    Cmd.EspacoEntreLinhas = Hex("1B 33");
    Cmd.FonteNormal = Hex("1B 21 00 12");
    Cmd.FonteA = Hex("14");
    Cmd.FonteB = Hex("1B 0F");
    Cmd.LigaNegrito = Hex("1B 45");
    Cmd.DesligaNegrito = Hex("1B 46");
    Cmd.LigaExpandido = Hex("1B 57 01");
    Cmd.DesligaExpandido = Hex("1B 57 00");
    Cmd.LigaAlturaDupla = Hex("1B 77 01");
    Cmd.DesligaAlturaDupla = Hex("1B 77 00");
    Cmd.LigaSublinhado = Hex("1B 2D 01");
    Cmd.DesligaSublinhado = Hex("1B 2D 00");
    Cmd.LigaItalico = Hex("1B 34 01");
    Cmd.DesligaItalico = Hex("1B 34 00");
    Cmd.LigaCondensado = Hex("1B 0F");
    Cmd.DesligaCondensado = Hex("12");
    Cmd.AlinhadoEsquerda = Hex("1B 6A 00");
    Cmd.AlinhadoCentro = Hex("1B 6A 01");
    Cmd.AlinhadoDireita = Hex("1B 6A 02");
    Cmd.CorteTotal = Hex("1B 6D");
    // The same bytes as the full cut, so both kinds of cut give the same result on this family.
    Cmd.CorteParcial = Hex("1B 6D");
    Cmd.Beep = Hex("07");
}

// Builds a configuration string of 40 characters after 1B C6, in which the 31st is the one given
// and the rest are "X". The count must stay at 30 + 1 + 9 for the value to keep its position.
QByteArray TVIVoEscDaruma::ConfigurarDaruma(char c) { return Hex("1B C6") + QByteArray(30, 'X') + c + QByteArray(9, 'X'); }

// Asks the printer for its columns and model and adapts to the answer. On ports other than serial,
// TCP or a hook it returns early with Configurado false, and ComandoInicializa then adds a default
// configuration itself.
void TVIVoEscDaruma::Configurar()
{
    Configurado = false;
    TVIVoDevice &d = m_posPrinter->Device();
    if (!d.IsSerialPort() && !d.IsTCPPort() && d.DeviceType() != TVIVoDeviceType::dtHook)
        return;
    // Called for the entries it leaves in Info; the returned text is not used. The names compared
    // below must match those LerInfo adds.
    LerInfo();
    // Without a "Colunas" entry the printer keeps its present number of columns.
    int colunas = m_posPrinter->ColunasFonteNormal;
    int modelo = 0;
    for (const QString &linha : Info) {
        const QString nome = linha.section(u'=', 0, 0);
        const QString valor = linha.section(u'=', 1);
        if (nome == QLatin1String("Colunas"))
            colunas = valor.toInt();
        else if (nome == QLatin1String("Modelo"))
            modelo = valor.toInt();
    }
    m_posPrinter->ColunasFonteNormal = colunas;
    // A model that did not answer, or answered without a number, counts as 0 and so as small:
    // 20000 is still small, 20001 is not.
    const bool pequena = modelo <= 20000;
    RazaoColunaFonte.Condensada = pequena ? 0.8421 : 0.75;
    // The character sent and the ratio above must agree: "1" goes with 0.8421 and "0" with 0.75.
    d.EnviaString(ConfigurarDaruma(pequena ? '1' : '0'));
    // Set last, so if sending fails the default configuration is still sent at initialisation.
    Configurado = true;
}

QByteArray TVIVoEscDaruma::ComandoInicializa()
{
    return (Configurado ? QByteArray() : ConfigurarDaruma('1')) + TVIVoPosPrinterClass::ComandoInicializa();
}

QByteArray TVIVoEscDaruma::ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo)
{
    static const QList<QPair<QByteArray, char>> tipos{
        {"<ean13>", 1},    {"<ean8>", 2},      {"<std>", 3},       {"<inter>", 4},     {"<code128>", 5},
        {"<code128a>", 5}, {"<code128b>", 5},  {"<code128c>", 5},  {"<code39>", 6},    {"<code93>", 7},
        {"<upca>", 8},     {"<codabar>", 9},   {"<msi>", 10},      {"<code11>", 11}};
    char t = 0;
    for (const auto &[tag, tipo] : tipos)
        if (tag == ATag)
            t = tipo;
    // A tag missing from the table returns the code unchanged, so it goes out as plain text. The
    // code 128 variants all share type 5.
    if (t == 0)
        return ACodigo;
    const TVIVoECFConfigBarras &c = m_posPrinter->ConfigBarras;
    // Zero means the default, and other values are clamped: a line width of 9 becomes 5, and a
    // height of 30 becomes 50.
    const int w = c.LarguraLinha == 0 ? 2 : qBound(2, c.LarguraLinha, 5);
    const int h = c.Altura == 0 ? 50 : qBound(50, c.Altura, 200);
    return Hex("1B 62") + t + char(w) + char(h) + char(c.MostrarCodigo ? 1 : 0) + ACodigo + '\0';
}

// A module width of 0 means 5, other widths are held between 3 and 7, and error level 0 is sent as
// a zero byte. For 300 bytes with width 3 and level 0, the module becomes 4, the level "M" and the
// length field 302, sent as 2E 01.
QByteArray TVIVoEscDaruma::ComandoQrCode(const QByteArray &ACodigo)
{
    TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    int tamanho = q.LarguraModulo() == 0 ? 5 : qBound(3, q.LarguraModulo(), 7);
    char nivel = q.ErrorLevel() == 0 ? '\0' : LetraNivelQR(q.ErrorLevel());
    if (ACodigo.size() > 256) {
        // Long data needs bigger modules and some error correction to be read.
        tamanho = qMax(tamanho, 4);
        if (q.LarguraModulo() < 4)
            q.setLarguraModulo(4);
        if (nivel == '\0')
            nivel = 'M';
    }
    // The length counts the module and level bytes too, hence the 2 added.
    return Hex("1B 81") + LE2(int(ACodigo.size()) + 2) + char(tamanho) + nivel + ACodigo;
}

// A fixed command: the configured key codes and scale have no effect, nor do the drawer's number
// and times in the method below.
QByteArray TVIVoEscDaruma::ComandoLogo() { return Hex("16 08 16 09"); }
QByteArray TVIVoEscDaruma::ComandoGaveta(int) { return Hex("1B 70"); }

// Two queries, each with its own bit table. If the second fails, the states found by the first are
// kept and stErroLeitura is added to them.
void TVIVoEscDaruma::LerStatus(TVIVoPosPrinterStatus &AStatus)
{
    try {
        AplicarBitsDeStatus(TxRx(Hex("05"), 1, 0),
                            {{0, 0x01, true, stImprimindo}, {0, 0x08, true, stErro}, {0, 0x10, false, stOffLine},
                             {0, 0x20, true, stSemPapel}, {0, 0x80, true, stTampaAberta}},
                            AStatus);
        AplicarBitsDeStatus(TxRx(Hex("1D 05"), 1, 0),
                            {{0, 0x01, true, stPoucoPapel}, {0, 0x02, true, stSemPapel}, {0, 0x08, true, stOffLine},
                             {0, 0x10, false, stTampaAberta}, {0, 0x40, true, stErro}, {0, 0x80, true, stGavetaAberta}},
                            AStatus);
    } catch (const std::exception &) {
        AStatus.incluir(stErroLeitura);
    }
}

QString TVIVoEscDaruma::LerInfo()
{
    Info.clear();
    AdicionarInfo(u"Fabricante"_s, u"Daruma"_s);
    auto perguntar = [&](const char *cmd) -> QString {
        try {
            return AparaResposta(TxRx(Hex(cmd), 0x0D, 0, true));
        } catch (const std::exception &) {
            return {};
        }
    };
    AdicionarInfo(u"Firmware"_s, perguntar("1B C7"));
    AdicionarInfo(u"Modelo"_s, perguntar("1B C3"));
    const QString r = perguntar("1B E5");
    if (!r.isEmpty()) {
        // Positions count from 1, and one past the end of the reply gives an empty text.
        auto caractere = [&](int n) { return r.size() >= n ? r.mid(n - 1, 1) : QString(); };
        AdicionarInfo(u"Guilhotina"_s, caractere(9));
        const QString c12 = caractere(12);
        // "2" stands for 34 columns, "1" for 52, and anything else, including a reply too short to
        // have a 12th character, for 48. Configurar reads this entry back.
        AdicionarInfo(u"Colunas"_s, c12 == QLatin1String("2") ? u"34"_s
                                                  : c12 == QLatin1String("1") ? u"52"_s
                                                                   : u"48"_s);
        AdicionarInfo(u"CodPage"_s, caractere(40));
    }
    return Info.join(u'\n');
}

// ------------------------------------------------------------------ Diebold

TVIVoEscDiebold::TVIVoEscDiebold(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscDiebold"_s;
    // Replaces the list inherited from the Epson class instead of adding to it. Italic is left off
    // the list because its commands are set below.
    TagsNaoSuportadas = {u"<msi>"_s, u"<code128c>"_s};
    Cmd.DesligaExpandido = Hex("1B 21 00");
    Cmd.LigaItalico = Hex("1B 34");
    Cmd.DesligaItalico = Hex("1B 35");
}

QByteArray TVIVoEscDiebold::ComandoCodBarras(const QByteArray &ATag, const QByteArray &ACodigo)
{
    const TVIVoECFConfigBarras &c = m_posPrinter->ConfigBarras;
    return ComandoCodBarrasEscPosNo128(ATag, ACodigo, c.MostrarCodigo, c.LarguraLinha, c.Altura);
}

QByteArray TVIVoEscDiebold::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    // Alignment is part of this printer's QR command: "0" for left, "1" for both centred and
    // right.
    const char alinhamento = m_posPrinter->Alinhamento == TVIVoPosTipoAlinhamento::alEsquerda ? '0' : '1';
    return QrCodeEscPos(Hex("1B 28 6B"), Hex("31 42") + alinhamento, q.LarguraModulo(), q.ErrorLevel(), ACodigo);
}

QByteArray TVIVoEscDiebold::ComandoLogo()
{
    int n = 0;
    if (!keyCodesComoNumero(m_posPrinter->ConfigLogo, n))
        n = 0;
    // One digit selects the logo: key codes "1" and "2" read as 12 and are held to 9, while
    // unreadable codes select 0.
    return Hex("1D 30 39") + char(qBound(0, n, 9));
}

// The maker is the only entry, and the printer is not asked anything.
QString TVIVoEscDiebold::LerInfo()
{
    Info.clear();
    AdicionarInfo(u"Fabricante"_s, u"Diebold"_s);
    return Info.join(u'\n');
}

// ------------------------------------------------------------------ Custom

TVIVoEscCustomPos::TVIVoEscCustomPos(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscCustomPos"_s;
    TagsNaoSuportadas = QStringList{u"<msi>"_s, u"</beep>"_s} + tagsDoModoPagina();
    Cmd.CorteTotal = Hex("1B 69");
    Cmd.CorteParcial = Hex("1B 6D");
    // Clears commands inherited from the Epson class so that none of them reaches this printer.
    // Italic and condensed type are still handled, through ComandoFonte.
    for (QByteArray *c : {&Cmd.Beep, &Cmd.ImprimePagina, &Cmd.LigaModoPagina, &Cmd.DesligaModoPagina, &Cmd.LigaItalico,
                          &Cmd.DesligaItalico, &Cmd.LigaCondensado, &Cmd.DesligaCondensado})
        c->clear();
}

QByteArray TVIVoEscCustomPos::ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar)
{
    switch (TipoFonte) {
    case ftCondensado:
    case ftExpandido:
    case ftNegrito:
    case ftSublinhado:
    case ftItalico:
    case ftAlturaDupla:
        // These styles are built by the shared combined command, not from the on and off strings,
        // some of which are empty here.
        return comandoFonteCombinada(TipoFonte, Ligar, true, false);
    default:
        return TVIVoEscPosEpson::ComandoFonte(TipoFonte, Ligar);
    }
}

// Five blocks, each with its own length, in the order the printer needs: model, module size, error
// level, data, print. The data must be stored before the last block prints it. Type 2 is sent as 0
// and any other as 1, and the module is never smaller than 2.
QByteArray TVIVoEscCustomPos::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    const QByteArray k = Hex("1D 28 6B");
    return BlocoComTamanho(k, Hex("31 41") + char(q.Tipo() == 2 ? 0 : 1)) +
           BlocoComTamanho(k, Hex("31 42") + char(qMax(2, q.LarguraModulo()))) +
           BlocoComTamanho(k, Hex("31 45") + char(q.ErrorLevel())) + BlocoComTamanho(k, Hex("31 50 31") + ACodigo) +
           BlocoComTamanho(k, Hex("31 51 31"));
}

QByteArray TVIVoEscCustomPos::ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColumnStr(*this, RasterStr, AWidth, AHeight, true);
}

QByteArray TVIVoEscCustomPos::ComandoGravarLogoRasterStr(const QByteArray &, int, int)
{
    // Storing and erasing logos both raise an error here, so the caller must be ready for it.
    throw EPosPrinterException(u"Comando GravarLogoRasterStr ainda não suportado na CustomPos"_s);
}

QByteArray TVIVoEscCustomPos::ComandoApagarLogo()
{
    throw EPosPrinterException(u"Comando ApagarLogo ainda não suportado na CustomPos"_s);
}

void TVIVoEscCustomPos::VerificarKeyCodes() { exigirLogoLegado(u"Custom"_s); }

// The first byte of the model reply decides whether a second, more detailed query follows and
// which one. Queries that fail give an empty reply, so reading goes on with the next.
QString TVIVoEscCustomPos::LerInfo()
{
    Info.clear();
    AdicionarInfo(u"Fabricante"_s, u"CUSTOM"_s);
    auto perguntar = [&](const char *cmd, int bytes) -> QByteArray {
        try {
            return TxRx(Hex(cmd), bytes, 0);
        } catch (const std::exception &) {
            return {};
        }
    };
    AdicionarInfo(u"Firmware"_s, AparaResposta(perguntar("1D 49 03", 4)));
    QByteArray ultima = perguntar("1D 49 01", 1);
    QString nome;
    if (!ultima.isEmpty()) {
        const auto a = uchar(ultima[0]);
        if (a == 0x8E || a == 0xFF) {
            // Overwrites the first reply, so the name is looked up from the detailed one.
            ultima = perguntar("1D 49 FF", 2);
            if (ultima == Hex("02 0A"))
                nome = u"K3"_s;
            else if (ultima == Hex("02 29"))
                nome = u"Q3X"_s;
            else if (ultima == Hex("02 4F"))
                nome = u"Q3X ETH"_s;
        } else if (a == '_' || a == 'e') {
            ultima = perguntar("1D 49 05", 1);
            if (ultima == Hex("BC"))
                nome = u"KUBE II"_s;
            else if (ultima == Hex("A6"))
                nome = u"KUBE II ETH"_s;
        }
    }
    // When no name matches, the last reply received is shown in readable form in its place, so an
    // unlisted model can still be told apart.
    AdicionarInfo(u"Modelo"_s, nome.isEmpty() ? NomearControles(ultima) : nome);
    const QByteArray b = perguntar("1D 49 02", 1);
    if (!b.isEmpty())
        AdicionarInfo(u"Guilhotina"_s, bitDe(b, 0, 1));
    return Info.join(u'\n');
}

// ------------------------------------------------------------------ Star

TVIVoEscPosStar::TVIVoEscPosStar(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscPosStar"_s;
    Cmd.Beep = Hex("1B 1D 07 01 02 05");
}

QByteArray TVIVoEscPosStar::ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo)
{
    // 1C 2E leaves the two-byte character mode first; in that mode, accented letters of a one-byte
    // page could be read in pairs.
    return Hex("1C 2E") + ComandoPaginaCodigoEscPos(APagCodigo);
}

// The drawer number is ignored, and the signal inversion chooses the pin byte. The off time is
// divided by 31 without rounding, so 200 gives 6 and anything under 31 gives 0.
QByteArray TVIVoEscPosStar::ComandoGaveta(int)
{
    const TVIVoConfigGaveta &g = m_posPrinter->ConfigGaveta;
    return Hex("10 14 01") + char(g.SinalInvertido ? 1 : 0) + char(g.TempoOFF / 31);
}

QByteArray TVIVoEscPosStar::ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    return ComandoImprimirImagemColumnStr(*this, RasterStr, AWidth, AHeight, false);
}

void TVIVoEscPosStar::LerStatus(TVIVoPosPrinterStatus &AStatus)
{
    try {
        // The port is opened inside the try, so a printer that cannot be reached is reported as
        // stErroLeitura as well.
        m_posPrinter->Ativar();
        // Two bits each stand for low paper and for no paper, so either one is enough to report
        // the state.
        AplicarBitsDeStatus(TxRx(Hex("1D 72 01"), 1, 0),
                            {{0, 0x01, true, stPoucoPapel}, {0, 0x02, true, stPoucoPapel}, {0, 0x04, true, stSemPapel},
                             {0, 0x08, true, stSemPapel}},
                            AStatus);
        AplicarBitsDeStatus(TxRx(Hex("1D 72 02"), 1, 0), {{0, 0x01, true, stGavetaAberta}}, AStatus);
    } catch (const std::exception &) {
        AStatus.incluir(stErroLeitura);
    }
}

// ------------------------------------------------------------------ ZJiang, GPrinter, Datecs

TVIVoEscZJiang::TVIVoEscZJiang(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscZJiang"_s;
    TagsNaoSuportadas = tagsEscPosMais(tagsDoModoPagina());
    Cmd.CorteTotal = Hex("1D 56 01");
    Cmd.Beep = Hex("1B 42 01 03");
    // Page mode is left out twice, by its tags above and by these empty commands, and the two
    // should change together.
    Cmd.LigaModoPagina.clear();
    Cmd.DesligaModoPagina.clear();
    Cmd.ImprimePagina.clear();
}

QByteArray TVIVoEscZJiang::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    // The module is capped at 8, the level goes out as a letter, and the data follows its two-byte
    // length.
    return Hex("1B 5A 00") + LetraNivelQR(q.ErrorLevel()) + char(qMin(8, q.LarguraModulo())) +
           LE2(int(ACodigo.size())) + ACodigo;
}

void TVIVoEscZJiang::VerificarKeyCodes() { exigirLogoLegado(ModeloStr); }

TVIVoEscGPrinter::TVIVoEscGPrinter(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    // The beep is the one command that differs from the Epson set; everything else is inherited.
    ModeloStr = u"EscGPrinter"_s;
    Cmd.Beep = Hex("1B 42 01 03");
}

TVIVoEscDatecs::TVIVoEscDatecs(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscDatecs"_s;
    Cmd.Beep = Hex("07");
}

QByteArray TVIVoEscDatecs::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    // Levels are numbered from 1 on this printer, so level 0 is sent as 1, and the module is
    // capped at 14.
    return Hex("1D 53 00 1D 51 06") + char(qMin(14, q.LarguraModulo())) + char(q.ErrorLevel() + 1) +
           LE2(int(ACodigo.size())) + ACodigo;
}

void TVIVoEscDatecs::VerificarKeyCodes() { exigirLogoLegado(ModeloStr); }

// One reply holds both model and firmware at fixed positions: the first 22 characters are the
// model and the next 3 the firmware. A shorter reply simply gives empty texts. The cutter is
// always reported as absent, without asking.
QString TVIVoEscDatecs::LerInfo()
{
    Info.clear();
    AdicionarInfo(u"Fabricante"_s, u"Datecs"_s);
    try {
        const QString r = QString::fromLatin1(TxRx(Hex("1B 5A"), 0, 0));
        AdicionarInfo(u"Firmware"_s, r.mid(22, 3).trimmed());
        AdicionarInfo(u"Modelo"_s, r.left(22).trimmed());
    } catch (const std::exception &) {
    }
    try {
        AdicionarInfo(u"Serial"_s, AparaResposta(TxRx(Hex("1B 4E"), 0, 0)));
    } catch (const std::exception &) {
    }
    AdicionarInfo(u"Guilhotina"_s, false);
    return Info.join(u'\n');
}

// ------------------------------------------------------------------ Sunmi

TVIVoEscSunmi::TVIVoEscSunmi(TVIVoPosPrinter *owner) : TVIVoEscPosEpson(owner)
{
    ModeloStr = u"EscSunmi"_s;
    TagsNaoSuportadas = tagsEscPosMais({u"</logo>"_s, u"<logo_kc1>"_s,
                                        u"<logo_kc2>"_s, u"<logo_fatorx>"_s,
                                        u"<logo_fatory>"_s});
    Cmd.FonteA = Hex("1B 4D 00");
    // The reset is followed by the bytes of FonteA, so a reset also puts the printer back in font
    // A.
    Cmd.Zera = Hex("1B 40 1B 4D 00");
    Cmd.Beep = Hex("1B 1D 07 31 02 05");
    Cmd.LigaCondensado.clear();
    Cmd.DesligaCondensado.clear();
}

QByteArray TVIVoEscSunmi::ComandoFonte(TVIVoPosTipoFonte TipoFonte, bool Ligar)
{
    // Normal and inverted keep the Epson commands; every other style goes through the combined
    // command, which is why the condensed strings can be empty.
    if (TipoFonte == ftNormal || TipoFonte == ftInvertido)
        return TVIVoEscPosEpson::ComandoFonte(TipoFonte, Ligar);
    return comandoFonteCombinada(TipoFonte, Ligar, true, true);
}

QByteArray TVIVoEscSunmi::ComandoPaginaCodigo(TVIVoPosPaginaCodigo APagCodigo)
{
    return Hex("1C 2E") + ComandoPaginaCodigoEscPos(APagCodigo);
}

QByteArray TVIVoEscSunmi::ComandoImprimirImagemRasterStr(const QByteArray &RasterStr, int AWidth, int AHeight)
{
    // Sent as column bands, in the same form as for the Star family.
    return ComandoImprimirImagemColumnStr(*this, RasterStr, AWidth, AHeight, false);
}

QByteArray TVIVoEscSunmi::ComandoQrCode(const QByteArray &ACodigo)
{
    const TVIVoConfigQRCode &q = m_posPrinter->ConfigQRCode;
    return QrCodeEscPos(Hex("1D 28 6B"), Hex("31 41 00 00"), q.LarguraModulo(), q.ErrorLevel(), ACodigo);
}

QString TVIVoEscSunmi::LerInfo()
{
    Info.clear();
    auto perguntar = [&](const char *cmd) -> QString {
        try {
            return AparaResposta(TxRx(Hex(cmd), 0, 0, true));
        } catch (const std::exception &) {
            return {};
        }
    };
    const QString firmware = perguntar("1D 49 41");
    // The firmware query doubles as a test of whether the printer answers: without a reply, the
    // three other queries are skipped and Info stays empty.
    if (firmware.isEmpty())
        return {};
    AdicionarInfo(u"Firmware"_s, firmware);
    const QString fabricante = perguntar("1D 49 42");
    const QString modelo = perguntar("1D 49 43");
    AdicionarInfo(u"Fabricante"_s, fabricante);
    AdicionarInfo(u"Modelo"_s, modelo);
    AdicionarInfo(u"Serial"_s, perguntar("1D 49 44"));
    // The cutter is deduced from the names, not asked for: the maker must contain "sunmi" and the
    // model "nt", in upper or lower case.
    AdicionarInfo(u"Guilhotina"_s, fabricante.toLower().contains(QLatin1String("sunmi")) &&
                                                    modelo.toLower().contains(QLatin1String("nt")));
    return Info.join(u'\n');
}

// ------------------------------------------------------------------ factory

std::unique_ptr<TVIVoPosPrinterClass> CriarComandos(TVIVoPosPrinterModelo modelo, TVIVoPosPrinter *owner)
{
    using M = TVIVoPosPrinterModelo;
    // There is no default case, so a model added to the enumeration gives a null pointer until it
    // gets a line here.
    switch (modelo) {
    case M::ppTexto: {
        auto texto = std::make_unique<TVIVoPosPrinterClass>(owner);
        // Plain text has no narrower or wider fonts, so both column ratios are 1.
        texto->RazaoColunaFonte = {1.0, 1.0};
        return texto;
    }
    case M::ppEscPosEpson: return std::make_unique<TVIVoEscPosEpson>(owner);
    case M::ppEscBematech: return std::make_unique<TVIVoEscBematech>(owner);
    case M::ppEscDaruma: return std::make_unique<TVIVoEscDaruma>(owner);
    case M::ppEscVox: return std::make_unique<TVIVoEscElgin>(owner);
    case M::ppEscDiebold: return std::make_unique<TVIVoEscDiebold>(owner);
    case M::ppEscEpsonP2: return std::make_unique<TVIVoEscEpsonP2>(owner);
    case M::ppCustomPos: return std::make_unique<TVIVoEscCustomPos>(owner);
    case M::ppEscPosStar: return std::make_unique<TVIVoEscPosStar>(owner);
    case M::ppEscZJiang: return std::make_unique<TVIVoEscZJiang>(owner);
    case M::ppEscGPrinter: return std::make_unique<TVIVoEscGPrinter>(owner);
    case M::ppEscDatecs: return std::make_unique<TVIVoEscDatecs>(owner);
    case M::ppEscSunmi: return std::make_unique<TVIVoEscSunmi>(owner);
    case M::ppExterno: break;
    }
    // Reached for ppExterno, which has no command class of its own here, so the caller must expect
    // a null pointer.
    return nullptr;
}

} // namespace vx::devices
